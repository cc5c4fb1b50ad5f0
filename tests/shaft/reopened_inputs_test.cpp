// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft windows computed on the saved template project, closed, and reopened after the main window
// changed one of the inputs their results came from: the results are emptied and the change named, as
// recomputing then shows; a change that touches none of them leaves every figure as it was.
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/test_stage.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::TextBox;

/// What a window showed as it opened, and after its calculations were pressed again.
struct Shown {
    std::string tip, recomputedTip;
    std::vector<std::string> results, recomputed;
    /// The main window's air-change box, set to "-1" before the window opened, as the window opened.
    std::string exchangeBox;
};

/// How a window is opened: on step 2's case at `casePosition`, computed or not, the shaft station typed
/// before computing and after it, before the window is closed ("" for none).
struct Opening {
    int casePosition = 0;
    bool compute = true;
    std::string pileBefore, pileAfter;
};
using Reopen = std::function<Shown(frmReq&, const Opening&)>;

/// Opens scheme W, notes its hint and `results`, then, when asked, presses `compute` and notes them again.
template <class W>
Reopen reopen(int scheme, std::function<void(W&)> compute, std::function<std::vector<TextBox*>(W&)> results) {
    return [=](frmReq& req, const Opening& o) {
        Shown shown;
        const auto texts = [&](W& w) {
            std::vector<std::string> t;
            for (const TextBox* box : results(w)) {
                t.push_back(box->Text());
            }
            return t;
        };
        EXPECT_TRUE(test_support::openScheme<W>(
            req, scheme,
            [&](W& w, frmVentParam&) {
                shown.exchangeBox = req.txtQQ_req_exchange.Text();
                shown.tip = w.lblTip.Caption();
                shown.results = texts(w);
                if (!o.pileBefore.empty()) {
                    w.txtShaftPile.userType(o.pileBefore);
                }
                if (o.compute) {
                    compute(w);
                }
                shown.recomputedTip = w.lblTip.Caption();
                shown.recomputed = texts(w);
                if (!o.pileAfter.empty()) {
                    w.txtShaftPile.userType(o.pileAfter);
                }
            },
            [&](frmVentParam& step2) {
                step2.lstCase.setListIndex(o.casePosition);
                req.txtQQ_req_exchange.setSilently("-1");
            }));
        return shown;
    };
}

const Reopen kShaftAndJet = reopen<frmShaftAndJet>(
    3,
    [](frmShaftAndJet& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.cmdCalPower.userClick();
    },
    [](frmShaftAndJet& w) {
        return std::vector<TextBox*>{
            &w.txtQQ_req1,   &w.txtQQ_req2,        &w.txtQQ_req_VI,      &w.txtQQ_r1,
            &w.txtQQ_r2,     &w.txtdeltap_e,       &w.txtdeltap_r1,      &w.txtdeltap_t2,
            &w.txtCC_3,      &w.txttotaldeltap_j1, &w.txttotaldeltap_j2, &w.txtjetcount1,
            &w.txtjetcount2, &w.txtp_tote,         &w.txtMM1_b,          &w.txtTotalPower};
    });

const Reopen kShaftExhaust = reopen<frmShaftEject>(
    2,
    [](frmShaftEject& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
    },
    [](frmShaftEject& w) {
        return std::vector<TextBox*>{&w.txtQQ_req1, &w.txtQQ_req2,   &w.txtQQ_r1,   &w.txtQQ_r2,
                                     &w.txtv_1,     &w.txtdeltap_t1, &w.txtp_tot22, &w.txtp_tot23,
                                     &w.txtp_tot3,  &w.txtp_tot,     &w.txtAA_tot,  &w.txtSS_tot};
    });

struct Row {
    const char* window;
    const char* change;
    std::function<void(frmReq&)> apply = {};
    /// The hint the reopened window gives; "" for a change its results do not come from.
    std::string hint = "";
    int casePosition = 0;
    /// The shaft station typed before computing and after it, before the window closed ("" for none).
    std::string pileBefore = "", pileAfter = "";
    /// The window opened on its template, never computed.
    bool fromTemplate = false;
    /// Message boxes computing answers with OK.
    int okBoxes = 0;
    /// How many of the window's figures, from the first, the row holds when nothing it reads changed.
    std::size_t figures = SIZE_MAX;
};

/// Page `page` of the main window, shown, for the engineer to type into.
void page(frmReq& req, int page) {
    req.Show();
    req.pgMain.userClick(page);
}

/// The template's last slope row, where the tunnel ends, moved to `pile`.
void endAt(frmReq& req, const char* pile) {
    page(req, 2);
    req.lstSlope.userItemClick(req.lstSlope.ListItems.Count());
    req.txtSlopePile.userType(pile);
    req.cmdUpdateSlope.userClick();
}

/// The area of the template's one section row.
void sectionArea(frmReq& req, const char* area) {
    page(req, 2);
    req.lstSection.userItemClick(1);
    req.txtSectionArea.userType(area);
    req.cmdUpdateSection.userClick();
}

/// The 1 km window typed where the program searched it.
void blockWindow(frmReq& req) {
    page(req, 6);
    if (req.chkBlock.Value() == 1) {
        req.chkBlock.userClick();
    }
    req.txtBlockStartPile.userType("11000");
    req.txtBlockEndPile.userType("12000");
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.window << ", " << row.change;
}

class ShaftReopened : public ::testing::TestWithParam<Row> {};

TEST_P(ShaftReopened, EmptiesItsResultsAndNamesTheChangeOnlyWhenItsInputsChanged) {
    const Row& row = GetParam();
    frmReq& req = platform::Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const Reopen& open = std::string(row.window) == "shaft and jet" ? kShaftAndJet : kShaftExhaust;
    for (int i = 0; i < row.okBoxes; ++i) {
        platform::msgbox::script(platform::vbOK);
    }
    Shown computed;
    if (!row.fromTemplate) {
        computed = open(req, {row.casePosition, true, row.pileBefore, row.pileAfter});
    }
    if (row.apply) {
        row.apply(req);
    }
    const Shown reopened = open(req, {row.casePosition, !row.fromTemplate});
    // Comparing computes the demands without touching the main window.
    EXPECT_EQ(reopened.exchangeBox, "-1");
    EXPECT_EQ(reopened.tip, row.hint.empty() ? computed.recomputedTip : row.hint);
    if (row.hint.empty()) {
        const auto held = [&row](std::vector<std::string> figures) {
            figures.resize(std::min(figures.size(), row.figures));
            return figures;
        };
        // Every figure as it was, and, for the shaft it was computed at, as recomputing gives it.
        if (!row.fromTemplate) {
            EXPECT_EQ(held(reopened.results), held(computed.recomputed));
        }
        if (row.pileAfter.empty()) {
            EXPECT_EQ(held(reopened.results), held(reopened.recomputed));
            EXPECT_EQ(reopened.tip, reopened.recomputedTip);
        }
        return;
    }
    EXPECT_EQ(reopened.results, std::vector<std::string>(reopened.results.size()));
    // A demand named is named as recomputing takes it.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& was = computed.recomputed[i];
        const std::string& is = reopened.recomputed[i];
        EXPECT_EQ(reopened.tip.find("已由" + was + "变为" + is) != std::string::npos, was != is)
            << was << " " << is;
    }
}

const std::string kTail = "，原计算结果已清空，请重新计算。";

void altitude(frmReq& req) {
    req.txtElevation.userType("2500");
}

void density(frmReq& req) {
    req.txtRHO.userType("1.2");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShaftReopened,
    ::testing::Values(
        // What touches none of the results' inputs.
        Row{.window = "shaft and jet", .change = "nothing"},
        Row{.window = "shaft exhaust", .change = "nothing"},
        Row{.window = "shaft and jet", .change = "template", .fromTemplate = true},
        Row{.window = "shaft exhaust", .change = "template", .fromTemplate = true},
        Row{.window = "shaft and jet", .change = "shaft moved after computing", .pileAfter = "12000"},
        Row{.window = "shaft exhaust", .change = "shaft moved after computing", .pileAfter = "12000"},
        // A shaft outside the tunnel has no demands, then as now.
        // (The opening fans 动力计算 sizes on the refused balance stay out of this row.)
        Row{.window = "shaft and jet",
            .change = "shaft outside",
            .pileBefore = "9000",
            .okBoxes = 4,
            .figures = 13},
        Row{.window = "shaft exhaust", .change = "shaft outside", .pileBefore = "9000", .okBoxes = 4},
        Row{.window = "shaft and jet", .change = "1 km window, one-way case", .apply = blockWindow},
        Row{.window = "shaft exhaust", .change = "1 km window, one-way case", .apply = blockWindow},
        // One input of the main window each.
        Row{.window = "shaft and jet",
            .change = "altitude",
            .apply = altitude,
            .hint = "进口区段需风量Qreq1已由175.62变为226.21，出口区段需风量Qreq2已由155.27变为229.26，"
                    "稀释烟雾的需风量Qreq(VI)已由3.54变为5.22" +
                    kTail},
        Row{.window = "shaft exhaust",
            .change = "altitude",
            .apply = altitude,
            .hint = "第I区段需风量Qreq1已由176.65变为227.74，第II区段需风量Qreq2已由154.24变为227.74" +
                    kTail},
        Row{.window = "shaft and jet",
            .change = "tunnel end",
            .apply = [](frmReq& r) { endAt(r, "14500"); },
            .hint = "隧道终点桩号已由15235变为14500，出口区段需风量Qreq2已由155.27变为111.96" + kTail,
            .okBoxes = 1}, // the template's last groups now hang beyond the exit
        Row{.window = "shaft exhaust",
            .change = "tunnel end",
            .apply = [](frmReq& r) { endAt(r, "14500"); },
            .hint = "隧道终点桩号已由15235变为14500，第II区段需风量Qreq2已由154.24变为110.93" + kTail},
        Row{.window = "shaft and jet",
            .change = "density",
            .apply = density,
            .hint = "空气密度ρ已由1.01变为1.2" + kTail},
        Row{.window = "shaft exhaust",
            .change = "density",
            .apply = density,
            .hint = "空气密度ρ已由1.01变为1.2" + kTail},
        Row{.window = "shaft and jet",
            .change = "section area",
            .apply = [](frmReq& r) { sectionArea(r, "70"); },
            .hint = "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,70,31.21,8.971" + kTail},
        Row{.window = "shaft exhaust",
            .change = "section area",
            .apply = [](frmReq& r) { sectionArea(r, "70"); },
            .hint = "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,70,31.21,8.971" + kTail},
        Row{.window = "shaft and jet",
            .change = "1 km window, 1 km case",
            .apply = blockWindow,
            .hint = "1km阻滞区段起点桩号已由10000变为11000，1km阻滞区段终点桩号已由11000变为12000，"
                    "进口区段需风量Qreq1已由81.34变为58.93" +
                    kTail,
            .casePosition = 3},
        Row{.window = "shaft exhaust",
            .change = "1 km window, 1 km case",
            .apply = blockWindow,
            .hint = "1km阻滞区段起点桩号已由10000变为11000，1km阻滞区段终点桩号已由11000变为12000，"
                    "第I区段需风量Qreq1已由81.34变为58.93" +
                    kTail,
            .casePosition = 3}),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string name = std::string(info.param.window) + "_" + info.param.change;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

} // namespace

namespace {

// The words that the groups hold other fans than the balance counts stand out from a refused balance's, in
// red as in the other windows with jet-fan groups.
TEST(ShaftJetHintLine, TheGroupsMismatchIsRed) {
    frmReq& req = platform::Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    EXPECT_TRUE(test_support::openScheme<frmShaftAndJet>(req, 3, [](frmShaftAndJet& w, frmVentParam&) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.MultiPage1.userClick(2);
        w.txtPile.userType("10500");
        w.txtJetNumPerTeam.userType("2");
        w.cmdAdd.userClick();
        EXPECT_NE(w.lblTip.Caption().find("不符"), std::string::npos) << w.lblTip.Caption();
        EXPECT_EQ(w.lblTip.ForeColor(), platform::vbRed);
    }));
}

} // namespace

namespace {

// A window opened without step 2 (no case to take demands under) keeps what its file says and opens no
// step 2 of its own to compare.
TEST(ShaftReopenedWithoutStep2, KeepsItsResultsAndLeavesStep2Closed) {
    frmReq& req = platform::Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    const Shown computed = kShaftExhaust(req, {});
    kShaftAndJet(req, {});
    ASSERT_FALSE(platform::Forms::isLoaded<frmVentParam>());
    frmShaftEject& se = platform::Forms::instance<frmShaftEject>();
    EXPECT_EQ(se.txtp_tot.Text(), computed.recomputed[9]);
    EXPECT_NE(platform::Forms::instance<frmShaftAndJet>().txtQQ_req1.Text(), "");
    EXPECT_FALSE(platform::Forms::isLoaded<frmVentParam>());
}

} // namespace
