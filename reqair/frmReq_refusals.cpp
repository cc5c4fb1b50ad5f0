// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes without which the main window computes no demand: a factor, a coefficient, a density, a
// temperature, a heat release or a station for which 0 is no value it can have is never read as 0 from an
// empty box; the calculation refuses and names the box and its page.
#include "app/frmReq.h"

#include "platform/vb.h"
#include "reqair/frmReq_inputs.h"

#include <optional>
#include <string>
#include <vector>

namespace {

bool holdsNumber(const std::string& text) {
    return vb::StrictNumber(text).has_value();
}

} // namespace

std::string reqair::window::refusalText(const std::string& name, const std::string& what,
                                        const std::string& page) {
    return name + "未填或不是数," + (what.empty() ? "" : what + "未计算,") + "请在第" + page +
           "个表单正确输入.";
}

std::optional<std::string> reqair::window::refusalFor(const std::vector<NeededBox>& boxes,
                                                      const std::string& what) {
    std::optional<std::string> refusal;
    for (const NeededBox& b : boxes) {
        if (!holdsNumber(b.box->Text()) && !refusal) {
            refusal = refusalText(b.name, what, b.page);
        }
    }
    return refusal;
}

std::optional<std::string> reqair::window::rowRefusal(platform::ListView& list, int column,
                                                      const std::string& name, const std::string& cell,
                                                      const std::string& what, const char* page) {
    for (int i = 1; i <= list.ListItems.Count(); ++i) {
        platform::ListItem& row = list.ListItems(i);
        if (!holdsNumber(column == 0 ? row.Text() : row.SubItems(column))) {
            return refusalText(name + "第" + std::to_string(i) + "行的" + cell, what, page);
        }
    }
    return std::nullopt;
}

std::optional<std::string> reqair::window::demandRefusal(frmReq& w, const std::string& what) {
    std::vector<NeededBox> boxes{{&w.txtq_co, "CO基准排放量qco", "一"},
                                 {&w.txtq_VI, "烟雾基准排放量qvi", "一"},
                                 {&w.txtTrafficRatio, "预测交通量缩放系数", "三"}};
    // The directional factor divides the traffic only where the design years hold both directions.
    if (w.chkTrafficTotal.Value() == 1) {
        boxes.push_back({&w.txtMainDirectionRatio, "方向不均匀系数", "三"});
    }
    boxes.push_back({&w.txtTraffic2, "设计小时交通量系数", "三"});
    std::optional<std::string> refusal = refusalFor(boxes, what);
    // The tunnel is cut into its segments at the stations of the slopes and sections, as an older file may
    // bring them.
    if (!refusal) {
        refusal = rowRefusal(w.lstSlope, 0, "坡度分段", "桩号", what, "二");
    }
    if (!refusal) {
        refusal = rowRefusal(w.lstSection, 0, "横断面分段", "桩号", what, "二");
    }
    return refusal;
}

std::optional<std::string> reqair::window::fireRefusal(frmReq& w) {
    const char* what = "火灾需风量";
    std::optional<std::string> refusal = refusalFor(
        {{&w.txtHRR, "火灾释热量", "七"}, {&w.txtAT, "环境温度", "七"}, {&w.txtRHO, "空气密度", "一"}}, what);
    // The critical velocity takes the area of the section at the fire.
    if (!refusal && w.optQsMethod1(0).Value()) {
        refusal = rowRefusal(w.lstSection, 0, "横断面分段", "桩号", what, "二");
        if (!refusal) {
            refusal = rowRefusal(w.lstSection, 1, "横断面分段", "面积", what, "二");
        }
    }
    return refusal;
}
