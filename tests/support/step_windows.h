// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "fire/frmFire.h"
#include "jetfan/dlgJetPressure.h"
#include "jetfan/frmJet.h"
#include "jetfan/frmSetJetPile.h"
#include "lighting/frmBrightness.h"
#include "lighting/frmDefineLamp.h"
#include "lighting/frmLighting.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "multishaft/frmSetMSJetPile.h"
#include "platform/Forms.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/typed_boxes.h"
#include "tools/frmAxialFanDesign.h"
#include "tools/frmConstructionVent.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral1.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmCalculatePd.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/frmZeta.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

/// The windows whose steps compute, with the buttons that run them.
namespace test_support {

using platform::Forms;

/// The buttons of a window that compute (not those that only open another window), clicked where the
/// engineer can reach them, on each of the window's pages in turn.
struct Steps {
    std::vector<platform::CommandButton*> buttons;
    /// The window itself.
    platform::Form* form = nullptr;
    /// Shows page i (from 0) of the window; false past its last page.
    std::function<bool(int)> page = [](int i) { return i == 0; };
};
inline std::function<bool(int)> pagesOf(platform::MultiPage& pages) {
    return [&pages](int i) { return i < pages.PageCount() && (pages.userClick(i), true); };
}
inline std::function<bool(int)> pagesOf(platform::TabStrip& tabs) {
    return [&tabs](int i) { return i < tabs.Tabs.Count() && (tabs.userClick(i + 1), true); };
}
struct StepsOf {
    const char* where;
    std::function<Steps()> open;
};
/// Window W shown, its steps `first` and `more`, clicked on its one page.
template <class W, class... More>
StepsOf stepsOf(const char* where, platform::CommandButton W::*first, More... more) {
    return {where, [=] {
                W& w = Forms::instance<W>();
                w.Show();
                return Steps{{&(w.*first), &(w.*more)...}, &w};
            }};
}

/// As stepsOf, the steps clicked on each of the pages `pages`.
template <class W, class Pages, class... Buttons>
StepsOf pagedStepsOf(const char* where, Pages W::*pages, Buttons... buttons) {
    return {where, [open = stepsOf(where, buttons...).open, pages] {
                Steps steps = open();
                steps.page = pagesOf(Forms::instance<W>().*pages);
                return steps;
            }};
}

/// The windows whose steps read the boxes the engineer types into, each opened on the saved template.
inline const std::vector<StepsOf>& stepWindows() {
    static const std::vector<StepsOf> windows = {
        pagedStepsOf("main window", &frmReq::pgMain, &frmReq::cmdAddSlope, &frmReq::cmdAddSection,
                     &frmReq::cmdRefreshSegment, &frmReq::cmdAdd, &frmReq::cmdRefreshTraffic,
                     &frmReq::cmdCalculateTraffic, &frmReq::cmdAddBlock, &frmReq::cmdCalQQ_req_exchange),
        stepsOf("step 2", &frmVentParam::cmdAdd),
        stepsOf("lighting step 1", &frmBrightness::cmdCalculate),
        stepsOf("lighting step 2", &frmDefineLamp::cmdAddSection),
        stepsOf("lighting step 3", &frmLighting::cmdAdd, &frmLighting::cmdCalculate),
        stepsOf("fire", &frmFire::cmdControlScheme),
        {"jet fans",
         [open = stepsOf("jet fans", &frmJet::cmdCalculateJet, &frmJet::cmdDrawPressCurve).open] {
             // Step 2 as the main window's hand-off leaves it: the template's file holds no design flow.
             frmVentParam& step2 = Forms::instance<frmVentParam>();
             step2.txtQQ_req.set("330.89"), step2.txtv_r.set("5.173");
             return open();
         }},
        pagedStepsOf("shaft and jet", &frmShaftAndJet::MultiPage1, &frmShaftAndJet::cmdCalculateSectionQQ_req,
                     &frmShaftAndJet::cmdCalculatePtot3, &frmShaftAndJet::cmdCalPower,
                     &frmShaftAndJet::cmdAdd, &frmShaftAndJet::cmdDrawPressCurve),
        pagedStepsOf("several shafts", &frmMultiShaftAndJet::pgMain, &frmMultiShaftAndJet::cmdAddShaft,
                     &frmMultiShaftAndJet::cmdAdd, &frmMultiShaftAndJet::cmdShaftSection,
                     &frmMultiShaftAndJet::cmdAxialFanDesign, &frmMultiShaftAndJet::cmdDrawPressCurve),
        stepsOf("shaft exhaust", &frmShaftEject::cmdCalculateSectionQQ_req, &frmShaftEject::cmdBalanceLength,
                &frmShaftEject::cmdCalculatePtot3, &frmShaftEject::cmdDrawCurve),
        {"concentrated supply",
         [open = stepsOf("concentrated supply", &frmConcentrate::cmdCalculateJet).open] {
             // Step 2 as the main window's hand-off leaves it: the template's file holds no design flow.
             frmVentParam& step2 = Forms::instance<frmVentParam>();
             step2.txtQQ_req.set("330.89"), step2.txtv_r.set("5.173");
             return open();
         }},
        stepsOf("full transverse", &frmLateral1::cmdCalculatePtot3),
        stepsOf("semi-transverse", &frmLateral3::cmdCalculatePtot3),
        stepsOf("construction", &frmConstructionVent::cmdP100, &frmConstructionVent::cmdLambda,
                &frmConstructionVent::cmdCal),
        {"axial fan",
         [] {
             // A fan of the project's list: only a numbered fan keeps a file.
             if (modPublic::AxialFanList.empty()) {
                 modPublic::AxialFanList.items = {"1"};
             }
             frmAxialFanDesign& w = Forms::instance<frmAxialFanDesign>();
             w.Show();
             return Steps{{&w.cmdCalculate}, &w};
         }},
        stepsOf("duct loss", &frmCalculatePd::cmdCalculate),
        {"local loss",
         [] {
             frmZeta& w = Forms::instance<frmZeta>();
             w.Show();
             w.lstZetaType.userClick(0);
             return Steps{{&w.cmdCalculate}, &w};
         }},
        stepsOf("jet-fan pressure", &dlgJetPressure::OKButton),
        stepsOf("jet-fan layout", &frmSetJetPile::ccmdOK),
        stepsOf("several shafts' layout", &frmSetMSJetPile::ccmdOK),
    };
    return windows;
}

/// A test's name for the window at `info.param` of stepWindows: its description, letters and digits kept.
inline std::string stepWindowName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    for (char c : std::string(stepWindows().at(info.param).where)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

/// Clicks each of the window's steps the engineer can reach, on each of its pages.
inline void clickSteps(const Steps& steps) {
    for (int page = 0; steps.page(page); ++page) {
        for (platform::CommandButton* button : steps.buttons) {
            if (test_support::reachable(*button)) {
                button->userClick();
            }
        }
    }
}

} // namespace test_support
