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
#include <string>
#include <type_traits>
#include <vector>

namespace {

using test_support::moveTunnelEnd, test_support::onPage, test_support::Seen, test_support::typeSectionArea;

/// The hint line, the two section demands and the last result of a window.
using Shown = std::vector<std::string>;
Shown shown(frmShaftAndJet& w) {
    return {w.lblTip.Caption(), w.txtQQ_req1.Text(), w.txtQQ_req2.Text(), w.txtjetcount2.Text()};
}
Shown shown(frmShaftEject& w) {
    return {w.lblTip.Caption(), w.txtQQ_req1.Text(), w.txtQQ_req2.Text(), w.txtSS_tot.Text()};
}

/// One change of the main window, what the hint names of it in each window ("" when no hint is due), step
/// 2's case, the shaft the results are computed for ("" for the template's; "-" for none: the template
/// opened as it comes), the message boxes computing asks OK of in each window, and whether the air-change
/// demand governs where larger.
struct Case {
    const char* change;
    void (*apply)(frmReq&);
    std::string named[2];
    int casePosition = 0;
    std::string pile = "";
    int boxes[2] = {0, 0};
    bool exchangeGoverns = false;
};

/// Window W opened from step 2 on `c`'s case, the shaft `pile` typed ("" for none), and computed. The main
/// window's air-change box, set to "-1" just before, is read, never worked out again.
template <class W> Seen open(frmReq& req, const Case& c, const std::string& pile) {
    constexpr bool withJet = std::is_same_v<W, frmShaftAndJet>;
    const auto computing = [&](W& w) {
        EXPECT_EQ(req.txtQQ_req_exchange.Text(), "-1");
        if (!pile.empty()) {
            w.txtShaftPile.userType(pile);
        }
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        if constexpr (withJet) { // its groups' words stand out in red, as in the other windows with jet fans
            EXPECT_EQ(w.lblTip.ForeColor(), platform::vbRed);
            w.cmdCalPower.userClick();
        }
    };
    return test_support::shownThenComputed<W>(
        req, withJet ? 3 : 2, [](W& w) { return shown(w); }, computing,
        [&](frmVentParam& step2) {
            step2.lstCase.setListIndex(c.casePosition);
            step2.chkExchange.set(c.exchangeGoverns ? 1 : 0);
            req.txtQQ_req_exchange.setSilently("-1");
        });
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
// clang-format off
const Case kCases[] = {
    {"the template", {}, {}, 0, "-"},
    {"a shaft outside the tunnel", {}, {}, 0, "9000", {6, 4}},
    {"the 1 km window, one-way case", blockWindow},
    {"altitude", [](frmReq& r) { onPage(r, 1).txtElevation.userType("2500"); },
     {"Qreq1已由175.62变为226.21", "Qreq1已由176.65变为227.74"}},
    // The template's last groups hang beyond the new end.
    {"the tunnel's end", [](frmReq& r) { moveTunnelEnd(r, "14500", false); }, {kEnd, kEnd}, 0, "", {1, 0}},
    {"density", [](frmReq& r) { onPage(r, 1).txtRHO.userType("1.2"); }, {kRho, kRho}},
    {"the section's area", [](frmReq& r) { typeSectionArea(r, "70"); }, {kArea, kArea}},
    {"the 1 km window, 1 km case", blockWindow, {kBlock, kBlock}, 3},
    {"air changes an hour, the air-change demand governing",
     [](frmReq& r) { onPage(r, 7).txtExchangeNum.userType("10"); },
     {"Qreq1已由175.62变为461.93", "Qreq1已由176.65变为465.04"}, 0, "", {0, 0}, true},
};
// clang-format on

TEST(ShaftReopened, EmptiesItsResultsAndNamesTheChangeOnlyWhenItsInputsChanged) {
    for (const Case& c : kCases) {
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(c.change) + (k == 0 ? ", shaft and jet" : ", shaft exhaust"));
            platform::Forms::destroyAll();
            frmReq& req = platform::Forms::instance<frmReq>();
            test_support::saveTemplateProject(req);
            std::filesystem::remove(test_support::projectFile(k == 0 ? ".sj" : ".se"));
            std::filesystem::remove(test_support::projectFile(".par"));
            for (int i = 0; i < c.boxes[k]; ++i) {
                platform::msgbox::script(platform::vbOK);
            }
            const auto opening = [&](const std::string& pile) {
                return k == 0 ? open<frmShaftAndJet>(req, c, pile) : open<frmShaftEject>(req, c, pile);
            };
            const Seen computed = c.pile == "-" ? Seen{{}, "", Shown(4)} : opening(c.pile);
            if (c.apply) {
                c.apply(req);
            }
            const Seen re = opening("");
            if (c.named[k].empty()) {
                EXPECT_EQ(re.opened, computed.computed);
                if (c.pile.empty()) { // recomputing says the same
                    EXPECT_EQ(re.computed, computed.computed);
                }
                continue;
            }
            EXPECT_EQ(re.opened, (Shown{re.tip, "", "", ""}));
            test_support::expectNamed(re.tip, c.named[k]);
            // Nor are its groups judged against the fans of the results it empties.
            EXPECT_EQ(re.tip.find("不符"), std::string::npos) << re.tip;
            // A demand is named as recomputing takes it.
            for (std::size_t i = 1; i <= 2; ++i) {
                const std::string &was = computed.computed[i], &is = re.computed[i];
                EXPECT_EQ(re.tip.find("已由" + was + "变为" + is) != std::string::npos, was != is) << re.tip;
            }
        }
    }
}

// Without step 2 there is no case to take demands under: the results stand and no step 2 is opened.
TEST(ShaftReopened, WithoutStep2KeepsItsResultsAndLeavesStep2Closed) {
    frmReq& req = platform::Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const Shown exhaust = open<frmShaftEject>(req, {}, "").computed;
    const Shown jet = open<frmShaftAndJet>(req, {}, "").computed;
    EXPECT_EQ(shown(platform::Forms::instance<frmShaftEject>()), exhaust);
    EXPECT_EQ(shown(platform::Forms::instance<frmShaftAndJet>()), jet);
    EXPECT_FALSE(platform::Forms::isLoaded<frmVentParam>());
}

} // namespace
