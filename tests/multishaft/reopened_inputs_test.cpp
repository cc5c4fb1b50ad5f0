// SPDX-License-Identifier: GPL-3.0-or-later
// The several-shafts and the transverse windows reopened after the main window changed under their
// results: the template project computed, one input of the main window changed, the window opened again.
#include "multishaft/frmMultiShaftAndJet.h"

#include "app/frmReq.h"
#include "platform/Forms.h"
#include "tests/support/scheme_step.h"
#include "tests/support/test_stage.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::Forms;

/// What a window showed as it opened, and what it showed after computing again there.
struct Shown {
    std::string result, tip, portals, recomputed;
};

/// Opens the window on step 2's case `casePosition`, notes what it shows and computes when asked.
using Open = std::function<Shown(frmReq&, int casePosition, bool compute)>;

template <class W>
Open opener(int scheme, const std::function<void(W&)>& compute, const std::function<std::string(W&)>& result,
            const std::function<std::string(W&)>& portals) {
    return [=](frmReq& req, int casePosition, bool calc) {
        Shown shown;
        EXPECT_TRUE(test_support::openScheme<W>(
            req, scheme,
            [&](W& w, frmVentParam&) {
                if constexpr (requires { w.lblTip; }) {
                    shown.tip = w.lblTip.Caption();
                } else {
                    shown.tip = w.lblUnbalanced.Caption();
                }
                shown.portals = portals(w);
                if (calc) {
                    compute(w);
                }
                shown.result = result(w);
                compute(w);
                shown.recomputed = result(w);
            },
            [&](frmVentParam& step2) { step2.lstCase.setSelected(casePosition, true); }));
        return shown;
    };
}

const Open kSeveralShafts = opener<frmMultiShaftAndJet>(
    4, [](frmMultiShaftAndJet& w) { w.cmdShaftSection.userClick(); },
    // The first section's demand and resistance; the stations the sections took from the portals.
    [](frmMultiShaftAndJet& w) {
        platform::ListItem& first = w.lstShaftSection.ListItems(1);
        return first.SubItems(2) + "/" + first.SubItems(10);
    },
    [](frmMultiShaftAndJet& w) {
        const int n = w.lstShaftSection.ListItems.Count();
        return w.lstShaftSection.ListItems(1).Text() + "–" + w.lstShaftSection.ListItems(n).SubItems(1);
    });

/// Supply semi-transverse, so that the neutral point is computed too.
const Open kTransverse = opener<frmLateral3>(
    5,
    [](frmLateral3& w) {
        w.OptionButton2.userClick();
        w.cmdCalculatePtot3.userClick();
    },
    [](frmLateral3& w) { return w.txtQQ_req.Text() + "/" + w.txtp_tot.Text() + "/" + w.txtPC.Text(); },
    [](frmLateral3& w) { return w.txtStartPile.Text() + "–" + w.txtEndPile.Text(); });

/// Full transverse computes no neutral point: it keeps the one its semi-transverse calculation found.
const Open kFullTransverse = opener<frmLateral3>(
    5,
    [](frmLateral3& w) {
        if (!w.txtPileC.Text().empty()) {
            return;
        }
        w.OptionButton2.userClick();
        w.cmdCalculatePtot3.userClick();
        w.optTranverse.userClick();
        w.cmdCalculatePtot3.userClick();
    },
    [](frmLateral3& w) { return w.txtPileC.Text() + "/" + w.txtPC.Text(); },
    [](frmLateral3& w) { return w.txtStartPile.Text() + "–" + w.txtEndPile.Text(); });

struct Row {
    const char* name;
    const Open* window;
    int casePosition;
    std::function<void(frmReq&)> change;
    /// The words of the hint that names the change; "" for a window that shows what computing again gives,
    /// or for a change its results do not rest on (`kept`).
    const char* named;
    bool kept = false;
    /// The portals' stations the sections show after it; "" when they are not looked at.
    const char* portals = "";
};

void setSlope(frmReq& req, int row, const char* station, const char* slope) {
    platform::ListItem& item = req.lstSlope.ListItems(row);
    item.setText(station);
    item.setSubItems(1, slope);
}

const Row kRows[] = {
    {"SeveralShaftsSectionArea", &kSeveralShafts, 0,
     [](frmReq& req) { req.lstSection.ListItems(1).setSubItems(1, "70"); },
     "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,70,31.21,8.197"},
    {"SeveralShaftsDensity", &kSeveralShafts, 0, [](frmReq& req) { req.txtRHO.userType("1.2"); },
     "空气密度ρ已由1.01变为1.2"},
    // Higher up the same traffic needs more air: the demands the sections took are not those of now.
    {"SeveralShaftsAltitude", &kSeveralShafts, 0, [](frmReq& req) { req.txtElevation.userType("2500"); },
     "区段1需风量已由126.71变为154.00"},
    {"SeveralShaftsSlope", &kSeveralShafts, 0, [](frmReq& req) { setSlope(req, 1, "10420", "2.5"); },
     "隧道纵坡第1行已由10420,1.56变为10420,2.5"},
    // The last section ended at the old end: that station goes with the results.
    {"SeveralShaftsEnd", &kSeveralShafts, 0, [](frmReq& req) { setSlope(req, 2, "14500", "-1.84"); },
     "隧道终点桩号已由15235变为14500", false, "10000–"},
    {"SeveralShaftsStart", &kSeveralShafts, 0, [](frmReq& req) { req.txtStartPile.set("10100"); },
     "隧道起点桩号已由10000变为10100", false, "–15235"},
    {"SeveralShaftsLine", &kSeveralShafts, 0, [](frmReq& req) { req.optLeftLine.userClick(); },
     "隧道线别已由右线变为左线"},
    {"SeveralShafts1kmWindow", &kSeveralShafts, 3,
     [](frmReq& req) {
         // Typed by the engineer instead of searched by the program.
         req.chkBlock.set(0);
         req.txtBlockStartPile.set("10200");
     },
     "1km阻滞区段起点桩号已由10000变为10200"},
    {"SeveralShaftsProjectName", &kSeveralShafts, 0,
     [](frmReq& req) { req.txtProjectName.userType("别的隧道"); }, "", true, "10000–15235"},
    {"TransverseAltitude", &kTransverse, 1, [](frmReq& req) { req.txtElevation.userType("2500"); }, ""},
    {"TransverseEnd", &kTransverse, 1, [](frmReq& req) { setSlope(req, 2, "14500", "-1.84"); }, "", false,
     "10000–14500"},
    {"TransverseSectionArea", &kTransverse, 1,
     [](frmReq& req) { req.lstSection.ListItems(1).setSubItems(3, "9"); }, ""},
    {"TransverseDensity", &kTransverse, 1, [](frmReq& req) { req.txtRHO.userType("1.2"); }, ""},
    {"FullTransverseAltitude", &kFullTransverse, 1, [](frmReq& req) { req.txtElevation.userType("2500"); },
     "区段需风量Qreq已由181.998323693316变为231.879345742595"},
    {"FullTransverseSectionArea", &kFullTransverse, 1,
     [](frmReq& req) { req.lstSection.ListItems(1).setSubItems(3, "9"); },
     "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,63.96,31.21,9"},
    {"FullTransverseDensity", &kFullTransverse, 1, [](frmReq& req) { req.txtRHO.userType("1.2"); },
     "空气密度ρ已由1.01变为1.2"},
    {"FullTransverseEnd", &kFullTransverse, 1, [](frmReq& req) { setSlope(req, 2, "14500", "-1.84"); },
     "隧道终点桩号已由15235变为14500"},
    {"FullTransverseProjectName", &kFullTransverse, 1,
     [](frmReq& req) { req.txtProjectName.userType("别的隧道"); }, "", true},
};

class ReopenedAfterTheMainWindow : public ::testing::TestWithParam<Row> {};

TEST_P(ReopenedAfterTheMainWindow, ShowsNoResultOfTheOldInputs) {
    const Row& row = GetParam();
    frmReq& req = Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const Open& open = *row.window;
    const std::string computed = open(req, row.casePosition, true).result;
    row.change(req);
    const Shown reopened = open(req, row.casePosition, false);
    if (*row.portals != '\0') {
        EXPECT_EQ(reopened.portals, row.portals);
    }
    if (row.kept) {
        EXPECT_EQ(reopened.result, computed);
        EXPECT_EQ(reopened.tip.find("原计算结果已清空"), std::string::npos) << reopened.tip;
        return;
    }
    if (*row.named == '\0') {
        // Worked again at opening from the main window as it stands: what computing again gives, and not
        // what it gave before.
        EXPECT_EQ(reopened.result, reopened.recomputed);
        EXPECT_NE(reopened.result, computed);
        return;
    }
    EXPECT_EQ(reopened.result, "/");
    EXPECT_NE(reopened.tip.find(row.named), std::string::npos) << reopened.tip;
    EXPECT_NE(reopened.tip.find("原计算结果已清空，请重新计算。"), std::string::npos) << reopened.tip;
}

INSTANTIATE_TEST_SUITE_P(Windows, ReopenedAfterTheMainWindow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
