// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft windows computed on the saved template project and reopened after the main window changed one
// input of their results: emptied, the change named as recomputing takes it, the main window untouched; a
// change none of their inputs comes from leaves the figures and the hint as they were.
#include "app/frmReq.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The hint line, the two section demands and the last result of a window.
using Shown = std::vector<std::string>;
Shown shown(frmShaftAndJet& w) {
    return {w.lblTip.Caption(), w.txtQQ_req1.Text(), w.txtQQ_req2.Text(), w.txtjetcount2.Text()};
}
Shown shown(frmShaftEject& w) {
    return {w.lblTip.Caption(), w.txtQQ_req1.Text(), w.txtQQ_req2.Text(), w.txtSS_tot.Text()};
}
void compute(frmShaftAndJet& w) {
    // Its groups' words stand out in red, as in the other windows with jet-fan groups.
    EXPECT_EQ(w.lblTip.ForeColor(), platform::vbRed);
    w.cmdCalculateSectionQQ_req.userClick();
    w.cmdCalculatePtot3.userClick();
    w.cmdCalPower.userClick();
}
void compute(frmShaftEject& w) {
    w.cmdCalculateSectionQQ_req.userClick();
    w.cmdCalculatePtot3.userClick();
}

/// Window W, scheme `scheme` of step 2 on the case at `casePosition` (with `governs`, the air-change demand
/// governing where larger): what it shows as it opens, after the main window's air-change box (set to "-1"
/// just before), and after the shaft `pile` is typed ("" for none) and it computes.
template <class W>
std::pair<Shown, Shown> open(frmReq& req, int scheme, int casePosition, const std::string& pile,
                             bool governs) {
    std::pair<Shown, Shown> s;
    const auto script = [&](W& w, frmVentParam&) {
        s.first = shown(w);
        s.first.insert(s.first.begin(), req.txtQQ_req_exchange.Text());
        if (!pile.empty()) {
            w.txtShaftPile.userType(pile);
        }
        compute(w);
        s.second = shown(w);
    };
    EXPECT_TRUE(test_support::openScheme<W>(req, scheme, script, [&](frmVentParam& step2) {
        step2.lstCase.setListIndex(casePosition);
        step2.chkExchange.set(governs ? 1 : 0);
        req.txtQQ_req_exchange.setSilently("-1");
    }));
    return s;
}

/// One change of the main window, what the hint names of it in each window ("" when no hint is due), step
/// 2's case, the shaft the results are computed for ("" for the template's; "-" for none: the template
/// opened as it comes), the message boxes computing asks OK of in each window, and whether the air-change
/// demand governs where larger.
struct Row {
    const char* change;
    std::function<void(frmReq&)> apply;
    std::string named[2];
    int casePosition = 0;
    std::string pile = "";
    int boxes[2] = {0, 0};
    bool exchangeGoverns = false;
};

frmReq& onPage(frmReq& req, int page) {
    req.Show();
    req.pgMain.userClick(page);
    return req;
}

/// The 1 km window typed where the program searched it.
void blockWindow(frmReq& req) {
    if (onPage(req, 6).chkBlock.Value() == 1) {
        req.chkBlock.userClick();
    }
    req.txtBlockStartPile.userType("11000");
    req.txtBlockEndPile.userType("12000");
}

const std::string kEnd = "隧道终点桩号已由15235变为14500", kRho = "空气密度ρ已由1.01变为1.2",
                  kArea = "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,70,31.21,8.971",
                  kBlock = "1km阻滞区段终点桩号已由11000变为12000";
const Row kRows[] = {
    {"the template", {}, {}, 0, "-"},
    {"a shaft outside the tunnel", {}, {}, 0, "9000", {4, 4}},
    {"the 1 km window, one-way case", blockWindow},
    {"altitude",
     [](frmReq& r) { onPage(r, 1).txtElevation.userType("2500"); },
     {"Qreq1已由175.62变为226.21", "Qreq1已由176.65变为227.74"}},
    {"the tunnel's end",
     [](frmReq& r) {
         onPage(r, 2).lstSlope.userItemClick(r.lstSlope.ListItems.Count());
         r.txtSlopePile.userType("14500");
         r.cmdUpdateSlope.userClick();
     },
     {kEnd, kEnd},
     0,
     "",
     {1, 0}}, // the template's last groups hang beyond the new end
    {"density", [](frmReq& r) { onPage(r, 1).txtRHO.userType("1.2"); }, {kRho, kRho}},
    {"the section's area",
     [](frmReq& r) {
         onPage(r, 2).lstSection.userItemClick(1);
         r.txtSectionArea.userType("70");
         r.cmdUpdateSection.userClick();
     },
     {kArea, kArea}},
    {"the 1 km window, 1 km case", blockWindow, {kBlock, kBlock}, 3},
    {"air changes an hour, the air-change demand governing",
     [](frmReq& r) { onPage(r, 7).txtExchangeNum.userType("10"); },
     {"Qreq1已由175.62变为461.93", "Qreq1已由176.65变为465.04"},
     0,
     "",
     {0, 0},
     true},
};

TEST(ShaftReopened, EmptiesItsResultsAndNamesTheChangeOnlyWhenItsInputsChanged) {
    for (const Row& row : kRows) {
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(row.change) + (k == 0 ? ", shaft and jet" : ", shaft exhaust"));
            platform::Forms::destroyAll();
            frmReq& req = platform::Forms::instance<frmReq>();
            test_support::saveTemplateProject(req);
            std::filesystem::remove(test_support::projectFile(k == 0 ? ".sj" : ".se"));
            std::filesystem::remove(test_support::projectFile(".par"));
            for (int i = 0; i < row.boxes[k]; ++i) {
                platform::msgbox::script(platform::vbOK);
            }
            const auto opening = [&](const std::string& pile) {
                return k == 0 ? open<frmShaftAndJet>(req, 3, row.casePosition, pile, row.exchangeGoverns)
                              : open<frmShaftEject>(req, 2, row.casePosition, pile, row.exchangeGoverns);
            };
            const auto computed = row.pile == "-" ? std::pair{Shown{}, Shown(4)} : opening(row.pile);
            if (row.apply) {
                row.apply(req);
            }
            const auto [reopened, recomputed] = opening("");
            const std::string& tip = reopened[1];
            if (row.named[k].empty()) {
                Shown expected = computed.second;
                expected.insert(expected.begin(), "-1");
                EXPECT_EQ(reopened, expected);
                if (row.pile.empty()) { // recomputing says the same
                    EXPECT_EQ(recomputed, computed.second);
                }
                continue;
            }
            EXPECT_EQ(reopened, (Shown{"-1", tip, "", "", ""}));
            EXPECT_NE(tip.find(row.named[k]), std::string::npos) << tip;
            EXPECT_TRUE(tip.ends_with("，原计算结果已清空，请重新计算。")) << tip;
            // A demand is named as recomputing takes it.
            for (std::size_t i = 1; i <= 2; ++i) {
                const std::string &was = computed.second[i], &is = recomputed[i];
                EXPECT_EQ(tip.find("已由" + was + "变为" + is) != std::string::npos, was != is) << tip;
            }
        }
    }
}

// Without step 2 there is no case to take demands under: the results stand and no step 2 is opened.
TEST(ShaftReopened, WithoutStep2KeepsItsResultsAndLeavesStep2Closed) {
    frmReq& req = platform::Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const Shown exhaust = open<frmShaftEject>(req, 2, 0, "", false).second;
    const Shown jet = open<frmShaftAndJet>(req, 3, 0, "", false).second;
    EXPECT_EQ(shown(platform::Forms::instance<frmShaftEject>()), exhaust);
    EXPECT_EQ(shown(platform::Forms::instance<frmShaftAndJet>()), jet);
    EXPECT_FALSE(platform::Forms::isLoaded<frmVentParam>());
}

} // namespace
