// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off to step 2: the design case and demand preset in the ventilation parameters window.
#include "app/frmReq.h"

#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "reqair/frmReq_inputs.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/ventparam_formulas.h"

#include <optional>
#include <string>

using app::guarded;

void frmReq::cmdNextStep_Click() {
    guarded([this] { RefreshData(true); });
    if (modPublic::ProjectFile.empty()) {
        platform::MsgBox("请先保存项目！", platform::vbOKOnly, "保存");
        return;
    }
    // Step 2 is handed the design demand: none is worked out from an input the window refuses.
    std::optional<std::string> refusal;
    guarded([&] {
        refusal = reqair::window::demandRefusal(*this, "设计需风量");
        if (const auto exchange = refusal ? std::nullopt : reqair::window::exchangeInputs(*this)) {
            refusal = exchange->sentence("设计需风量");
        }
    });
    if (refusal) {
        platform::MsgBox(*refusal, platform::vbOKOnly, "出错");
        return;
    }
    guarded([this] { UpdateTotals(); });

    // The demands of the cases as the pages show them; one that is no number is handed over by no case.
    // (A case the pages compute nothing for, without segments, shows none: it governs nothing.)
    const auto shown = [](const platform::TextBox& box) {
        return platform::ReadNumber(box.Text(), platform::Domain::ZeroOrAbove).value;
    };
    const auto demand = [&](const platform::TextBox& co,
                            const platform::TextBox& vi) -> std::optional<double> {
        const std::optional<double> a = shown(co), b = shown(vi);
        return a && b ? std::optional<double>(modPublic::MaxOf(*a, *b)) : std::nullopt;
    };
    const std::optional<double> oneWay = demand(txtQQ_req_CO, txtQQ_req_VI);
    const std::optional<double> twoWay = demand(txtQQ_req_CO_Bidirection, txtQQ_req_VI_Bidirection);
    const std::optional<double> congestion = demand(txtQQ_req_CO_block, txtQQ_req_VI_block);
    const std::optional<double> airChanges = shown(txtQQ_req_exchange);
    if (!oneWay || !twoWay || !congestion || !airChanges) {
        platform::MsgBox("需风量未能计算,设计需风量未计算,请检查第四至第七个表单.", platform::vbOKOnly,
                         "出错");
        return;
    }

    frmVentParam* step2 = nullptr;
    guarded([&] { step2 = &platform::Forms::instance<frmVentParam>(); });
    if (step2 == nullptr) {
        return;
    }
    frmVentParam& w = *step2;
    auto preset = [&w](vb::Integer position, double q) {
        // Each change of the case runs step 2's case handler, which rewrites the demand of the case.
        w.txtQQ_req.set(vb::CStr(q));
        w.lstCase.setListIndex(position);
    };
    // What step 2's box holds as the case handlers leave it.
    const auto handed = [&w] {
        return platform::ReadNumber(w.txtQQ_req.Text(), platform::Domain::Any).value.value_or(0);
    };

    // One-way, two-way and full-length congestion in this order: a case gives way only to a strictly
    // larger demand, so on a tie the earlier case keeps the place.
    guarded([&] {
        w.txtQQ_req.set(vb::CStr(*oneWay));
        w.lstCase.setListIndex(0);
    });
    guarded([&] {
        if (handed() < *twoWay) {
            preset(1, *twoWay);
        }
    });
    guarded([&] {
        if (handed() < *congestion) {
            preset(2, *congestion);
        }
    });
    // A larger air-change demand governs under the one-way case. The case is switched first: its handler
    // rewrites the demand with the one-way figure, which must not replace the larger air-change demand,
    // nor leave a demand below the traffic case that governed.
    guarded([&] {
        const double q = *airChanges;
        if (handed() < q) {
            w.lstCase.setListIndex(0);
            if (handed() < q) {
                w.txtQQ_req.set(vb::CStr(q));
            }
        }
    });
    // The one-way demand handed over is that of the working speed on page 4, the two-way demand that of
    // page 5's speed; for each, the speed of its page's list that needs the most air is handed over too, so
    // that step 2 can say when it is another one.
    guarded([&] {
        double speed = 0, most = -1;
        for (const vb::Integer v : modPublic::WorkSpeeds) {
            const double q = OneWayDemandAt(v);
            if (q > most) {
                speed = v;
                most = q;
            }
        }
        if (most >= 0) {
            w.SetGoverningSpeed(0, speed, most);
        }
    });
    guarded([&] {
        double speed = 0, most = -1;
        for (int i = 0; i < cmbWorkVt_Bidirection.ListCount(); ++i) {
            const double v =
                *platform::ReadNumber(cmbWorkVt_Bidirection.List(i), platform::Domain::AboveZero);
            const double q = TwoWayDemandAt(v);
            if (q > most) {
                speed = v;
                most = q;
            }
        }
        if (most >= 0) {
            w.SetGoverningSpeed(1, speed, most);
        }
    });
    guarded([&] {
        if (lstSection.ListItems.Count() < 1) {
            return;
        }
        const auto v =
            ventparam::DesignAirSpeed(handed(), *platform::ReadNumber(lstSection.ListItems(1).SubItems(1),
                                                                      platform::Domain::AboveZero));
        if (v) {
            w.txtv_r.set(vb::Format(*v, "0.000"));
        }
    });
    guarded([&] { w.setCaption("Step 2: 通风分析参数设置,特征年:" + txtYear.Text()); });
    guarded([&] { w.ShowModal(this); });
    // Step 2 is unloaded when it closes; the next hand-off creates it anew from its file.
    guarded([] { platform::Forms::unload<frmVentParam>(); });
}
