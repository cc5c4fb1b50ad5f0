// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs without which the main window computes nothing: a box or a cell of its lists that is left
// empty where 0 is no value it can have, that is no number, or that lies outside what it can hold is never
// read as 0 or by its leading number; the calculation refuses and names the box and its page.
#include "app/frmReq.h"

#include "app/geometry.h"
#include "platform/vb.h"
#include "reqair/design_concentration.h"
#include "reqair/frmReq_inputs.h"
#include "reqair/stretch_demand.h"
#include "reqair/traffic_analysis.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using platform::Domain;

namespace {

bool ticked(const platform::CheckBox& box) {
    return box.Value() == 1;
}

// The page's number as another window names it ("主窗口第3页").
std::string pageDigit(const std::string& page) {
    static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七"};
    for (int i = 0; i < 7; ++i) {
        if (page == numerals[i]) {
            return std::to_string(i + 1);
        }
    }
    return page;
}

// A station's own problem once more after a name that ends in "桩号" reads badly: "起始桩号超出范围".
std::string afterName(const std::string& name, const std::string& why) {
    const std::string station = "桩号";
    if (name.ends_with(station) && why.starts_with(station)) {
        return why.substr(station.size());
    }
    return why;
}

} // namespace

platform::Reading reqair::window::readingOf(const platform::Control& box) {
    if (const auto* text = dynamic_cast<const platform::TextBox*>(&box)) {
        return text->number();
    }
    if (const auto* list = dynamic_cast<const platform::ComboBox*>(&box)) {
        return list->number();
    }
    throw std::logic_error("no number box");
}

double reqair::window::numberOf(const platform::Control& box) {
    return *readingOf(box);
}

std::string reqair::window::Refusal::sentence(const std::string& what, const std::string& undone) const {
    // An empty box and a text that is no number were always said as one.
    const std::string said =
        why == "未填" || why == "不是数" ? std::string("未填或不是数") : afterName(name, why);
    return name + said + "," + (what.empty() ? "" : what + undone + ",") + "请在第" + page +
           "个表单正确输入.";
}

std::string reqair::window::Refusal::reason() const {
    return name + afterName(name, why);
}

std::string reqair::window::Refusal::lacking() const {
    return "主窗口第" + pageDigit(page) + "页的" + name + afterName(name, why);
}

std::string reqair::window::refusalText(const std::string& name, const std::string& what,
                                        const std::string& page) {
    return Refusal{name, "未填", page}.sentence(what);
}

std::optional<reqair::window::Refusal> reqair::window::firstRefused(const std::vector<NeededBox>& boxes) {
    std::optional<Refusal> refusal;
    for (const NeededBox& b : boxes) {
        const platform::Reading reading = readingOf(*b.box);
        if (!reading && !refusal) {
            refusal = Refusal{b.name, reading.why, b.page};
        }
    }
    return refusal;
}

std::optional<std::string> reqair::window::refusalFor(const std::vector<NeededBox>& boxes,
                                                      const std::string& what) {
    if (const std::optional<Refusal> refusal = firstRefused(boxes)) {
        return refusal->sentence(what);
    }
    return std::nullopt;
}

namespace {

// The first of the rows (1-based) whose cell `column` is no number of `domain`, and why; 0 for none.
std::pair<int, std::string> firstRowOutside(platform::ListView& list, int column, Domain domain,
                                            bool blankAsZero, int rows) {
    const int count = rows < 0 ? list.ListItems.Count() : std::min(rows, list.ListItems.Count());
    for (int i = 1; i <= count; ++i) {
        platform::ListItem& row = list.ListItems(i);
        const platform::Reading reading =
            platform::ReadNumber(column == 0 ? row.Text() : row.SubItems(column), domain, blankAsZero);
        if (!reading) {
            return {i, reading.why};
        }
    }
    return {0, {}};
}

reqair::window::Refusal cellRefusal(const std::string& name, int row, const std::string& cell,
                                    std::string why, const char* page) {
    return {name + "第" + std::to_string(row) + "行的" + cell, std::move(why), page};
}

} // namespace

std::optional<reqair::window::Refusal> reqair::window::rowRefused(platform::ListView& list, int column,
                                                                  Domain domain, const std::string& name,
                                                                  const std::string& cell, const char* page,
                                                                  bool blankAsZero, int rows) {
    auto [row, why] = firstRowOutside(list, column, domain, blankAsZero, rows);
    if (row == 0) {
        return std::nullopt;
    }
    return cellRefusal(name, row, cell, std::move(why), page);
}

std::optional<reqair::window::Refusal> reqair::window::rowRefused(frmReq& w, platform::ListView& list,
                                                                  int column, Domain domain,
                                                                  const std::string& name,
                                                                  const std::string& cell, const char* page,
                                                                  bool blankAsZero) {
    frmReq::RowCheck& check = w.rowChecks_[{&list, column, static_cast<int>(domain), blankAsZero}];
    // Revision + 1: 0 stands for a check never made.
    if (check.revision != list.Revision() + 1) {
        std::tie(check.row, check.why) = firstRowOutside(list, column, domain, blankAsZero, -1);
        check.revision = list.Revision() + 1;
    }
    if (check.row == 0) {
        return std::nullopt;
    }
    return cellRefusal(name, check.row, cell, check.why, page);
}

std::optional<std::string> reqair::window::tunnelStationProblem(frmReq& w, double station) {
    if (std::optional<std::string> beyond = app::station_range_problem(station)) {
        return beyond;
    }
    // Every row ends a stretch that begins after the tunnel start, on either line.
    const platform::QuietReads quiet;
    const platform::Reading start = w.txtStartPile.number();
    if (start && !(station > *start)) {
        return std::string("不在隧道内");
    }
    return std::nullopt;
}

namespace {

using reqair::window::NeededBox;
using reqair::window::Refusal;
using reqair::window::rowRefused;

// The first refusal of a list of checks, each run only while none refused before it.
template <class... Checks> std::optional<Refusal> firstOf(Checks&&... checks) {
    std::optional<Refusal> refusal;
    ((refusal = refusal ? refusal : checks()), ...);
    return refusal;
}

// The tunnel's stations, slopes and sections as the segments are cut from them.
std::optional<Refusal> tunnelInputs(frmReq& w, bool diameters) {
    return firstOf(
        [&] {
            return reqair::window::firstRefused({{&w.txtStartPile, "隧道起点桩号", "二"}});
        },
        [&] { return rowRefused(w, w.lstSlope, 0, Domain::Any, "坡度分段", "桩号", "二", false); },
        [&] { return rowRefused(w, w.lstSlope, 1, Domain::Any, "坡度分段", "坡度", "二"); },
        [&] { return rowRefused(w, w.lstSection, 0, Domain::Any, "横断面分段", "桩号", "二", false); },
        [&] { return rowRefused(w, w.lstSection, 1, Domain::AboveZero, "横断面分段", "面积", "二"); },
        [&]() -> std::optional<Refusal> {
            if (!diameters) {
                return std::nullopt;
            }
            return rowRefused(w, w.lstSection, 3, Domain::AboveZero, "横断面分段", "当量直径", "二");
        });
}

// The design concentrations a case takes as typed where the program does not compute them.
std::vector<NeededBox> typedConcentrations(const platform::CheckBox& deltaComputed,
                                           const platform::TextBox& delta,
                                           const platform::CheckBox& kkComputed, const platform::TextBox& kk,
                                           const char* page) {
    std::vector<NeededBox> boxes;
    if (!ticked(deltaComputed)) {
        boxes.push_back({&delta, "CO设计浓度δ", page});
    }
    if (!ticked(kkComputed)) {
        boxes.push_back({&kk, "VI设计浓度K", page});
    }
    return boxes;
}

std::optional<Refusal> caseInputs(frmReq& w, int caseId) {
    std::vector<NeededBox> boxes;
    const auto add = [&boxes](const std::vector<NeededBox>& more) {
        boxes.insert(boxes.end(), more.begin(), more.end());
    };
    if (caseId == reqair::kCaseOneWay) {
        boxes.push_back({&w.txtworkv_t, "工况车速", "四"});
        add(typedConcentrations(w.chkDelta, w.txtDelta, w.chkKK, w.txtKK, "四"));
    } else if (caseId == reqair::kCaseTwoWay) {
        boxes.push_back({&w.cmbWorkVt_Bidirection, "双向行车工况车速vt", "五"});
        add(typedConcentrations(w.chkDeltaBi, w.txtDelta_Bi, w.chkKKBi, w.txtKK_Bi, "五"));
        if (w.optBiDirectionMethod1.Value()) {
            boxes.push_back({&w.txtBiDirection, "计算交通量系数", "五"});
        } else {
            // The allowed classes' traffic of one direction is divided out of the two.
            boxes.push_back({&w.txtMainDirectionRatio, "方向不均匀系数", "三"});
        }
    } else {
        add(typedConcentrations(w.chkDeltaBlock, w.txtDelta_block, w.chkKKBlock, w.txtKK_block, "六"));
        if (!ticked(w.chkBlock)) {
            boxes.push_back({&w.txtBlockStartPile, "1km阻滞起始桩号", "六"});
            boxes.push_back({&w.txtBlockEndPile, "1km阻滞终止桩号", "六"});
        }
    }
    return firstOf(
        [&] { return reqair::window::firstRefused(boxes); },
        [&]() -> std::optional<Refusal> {
            if (caseId != reqair::kCaseCongestion) {
                return std::nullopt;
            }
            return firstOf(
                [&] { return rowRefused(w, w.lstBlock, 0, Domain::AboveZero, "阻塞区段", "区段长度", "六"); },
                [&] { return rowRefused(w, w.lstBlock, 1, Domain::AboveZero, "阻塞区段", "车速", "六"); });
        });
}

} // namespace

std::optional<Refusal> reqair::window::segmentInputs(frmReq& w) {
    return firstOf(
        [&] {
            return firstRefused({{&w.cmbvt, "设计时速vt", "一"}});
        },
        [&] { return tunnelInputs(w, true); });
}

std::optional<Refusal> reqair::window::trafficInputs(frmReq& w) {
    // The total row below the classes is the analysis's own.
    constexpr int kClasses = reqair::kVehicleClasses;
    std::vector<NeededBox> boxes{{&w.txtTrafficRatio, "预测交通量缩放系数", "三"}};
    // The directional factor divides the traffic only where the design years hold both directions.
    if (ticked(w.chkTrafficTotal)) {
        boxes.push_back({&w.txtMainDirectionRatio, "方向不均匀系数", "三"});
    }
    boxes.push_back({&w.txtTraffic2, "设计小时交通量系数", "三"});
    boxes.push_back({&w.txtPcu, "预测交通量(pcu/d)", "三"});
    if (ticked(w.chkPetrol)) {
        boxes.push_back({&w.txtPetrol, "汽油车烟雾排放系数", "三"});
    }
    return firstOf([&] { return firstRefused(boxes); },
                   [&] {
                       return rowRefused(w.lstTrafficAnalysis, 1, Domain::ZeroOrAbove, "交通组成", "比例",
                                         "三", true, kClasses);
                   },
                   [&] {
                       return rowRefused(w.lstTrafficAnalysis, 2, Domain::ZeroOrAbove, "交通组成", "换算比例",
                                         "三", true, kClasses);
                   },
                   [&] {
                       return rowRefused(w.lstTrafficAnalysis, 4, Domain::ZeroOrAbove, "交通组成",
                                         "柴油车占有率", "三", true, kClasses);
                   });
}

std::optional<Refusal> reqair::window::demandInputs(frmReq& w, int caseId) {
    // Page 1 first, where most demands begin; the factors page 4 shows follow the boxes they are worked out
    // from, so that the box the engineer typed is the one named.
    const std::vector<NeededBox> site{{&w.cmbvt, "设计时速vt", "一"},
                                      {&w.txtElevation, "计算海拔E", "一"},
                                      {&w.txtTT, "夏季设计气温T", "一"},
                                      {&w.txtP, "隧址设计气压P", "一"},
                                      {&w.txtCO_in_Air, "空气中CO平均浓度", "一"},
                                      {&w.txtq_co, "CO基准排放量qco", "一"},
                                      {&w.txtq_VI, "烟雾基准排放量qvi", "一"},
                                      {&w.txtDescRatio, "排放量折减率", "一"},
                                      {&w.txtDescYear, "排放量折减率起算特征年", "一"},
                                      {&w.txtYear, "特征年", "三"}};
    const std::vector<NeededBox> factors{{&w.txtq_co_at_Year, "特征年CO基准排放量qco", "四"},
                                         {&w.txtq_VI_at_Year, "特征年VI基准排放量qvi", "四"},
                                         {&w.txtf_a, "车况系数fa", "四"},
                                         {&w.txtf_h, "海拔高度系数fh", "四"},
                                         {&w.txtf_a_VI, "车况系数fa(vi)", "四"},
                                         {&w.txtf_h_VI, "海拔高度系数fh(VI)", "四"}};
    std::optional<Refusal> refusal =
        firstOf([&] { return firstRefused(site); }, [&] { return trafficInputs(w); },
                [&] { return tunnelInputs(w, true); }, [&] { return firstRefused(factors); });
    for (const int c : {reqair::kCaseOneWay, reqair::kCaseTwoWay, reqair::kCaseCongestion}) {
        if (!refusal && (caseId == 0 || caseId == c)) {
            refusal = caseInputs(w, c);
        }
    }
    return refusal;
}

std::optional<std::string> reqair::window::demandRefusal(frmReq& w, const std::string& what, int caseId) {
    if (const std::optional<Refusal> refusal = demandInputs(w, caseId)) {
        return refusal->sentence(what);
    }
    return std::nullopt;
}

std::optional<Refusal> reqair::window::exchangeInputs(frmReq& w) {
    return firstOf(
        [&] {
            return firstRefused({{&w.txtExchangeNum, "换气频率", "七"}});
        },
        [&] {
            return firstRefused({{&w.txtStartPile, "隧道起点桩号", "二"}});
        },
        [&] { return rowRefused(w, w.lstSection, 0, Domain::Any, "横断面分段", "桩号", "二", false); },
        [&] { return rowRefused(w, w.lstSection, 1, Domain::AboveZero, "横断面分段", "面积", "二"); });
}

std::optional<Refusal> reqair::window::fireInputs(frmReq& w) {
    std::vector<NeededBox> boxes{
        {&w.txtHRR, "火灾释热量", "七"}, {&w.txtAT, "环境温度", "七"}, {&w.txtRHO, "空气密度", "一"}};
    const bool criticalVelocity = w.optQsMethod1(0).Value();
    if (criticalVelocity) {
        // Wu-Bakar takes the equivalent diameter of the section at the fire for H.
        if (!w.optCrMehthod(2).Value()) {
            boxes.push_back({&w.txtTunnelH, "隧道(水力)高度H", "七"});
        }
    } else {
        boxes.insert(boxes.end(), {{&w.txtFireSize, "火源面积", "七"},
                                   {&w.txtPerimeter, "火源周长", "七"},
                                   {&w.txtCH, "排烟道(天花板)高度", "七"},
                                   {&w.txtDSL, "烟气层厚度", "七"},
                                   {&w.txtPRL, "热辐射率", "七"}});
    }
    std::optional<Refusal> refusal = firstRefused(boxes);
    // The critical velocity takes the area of the section at the fire and the tunnel's slopes.
    if (!refusal && criticalVelocity) {
        refusal = tunnelInputs(w, w.optCrMehthod(2).Value());
    }
    return refusal;
}

std::optional<std::string> reqair::window::fireRefusal(frmReq& w) {
    if (const std::optional<Refusal> refusal = fireInputs(w)) {
        return refusal->sentence("火灾需风量");
    }
    return std::nullopt;
}
