// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft-exhaust window reached as a designer reaches it: the template project saved into the test
// folder, step 2 opened from the main window, Next with the shaft-exhaust scheme. Section flows, pressures,
// the balancing shaft station, the .se file, the report and the curves.
#include "shaft/frmShaftEject.h"

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "platform/Cad.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/text_file.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "shaft/eject_file.h"
#include "shaft/shaft_eject.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/shown_texts.h"
#include "tests/support/template_out.h"
#include "tests/support/test_stage.h"
#include "tests/support/written_files.h"
#include "ventparam/frmVentParam.h"
#include "jetfan/CPressionCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Forms;

std::string sePath() {
    return test_stage::appFolder() + "/proj.se";
}

class ShaftEjectWindow : public ::testing::Test {
protected:
    void SetUp() override { test_support::saveTemplateProjectWithDemand(req); }

    /// Step 2 from the main window with the case at `casePosition`, Next with the shaft-exhaust scheme;
    /// `script` acts on the window, which is then left by its back button.
    void open(const std::function<void(frmShaftEject&)>& script, int casePosition = 0) {
        EXPECT_TRUE(test_support::openScheme<frmShaftEject>(
            req, 2, [&](frmShaftEject& w, frmVentParam&) { script(w); },
            [&](frmVentParam& step2) { step2.lstCase.setSelected(casePosition, true); }));
        EXPECT_FALSE(Forms::isLoaded<frmShaftEject>());
    }

    shaft::SeFileContents stored() {
        scheme::SchemeReader in;
        EXPECT_TRUE(in.Open(sePath()));
        return shaft::ReadSeFile(in);
    }

    frmReq& req = Forms::instance<frmReq>();
};

// Writes the template ConfigFiles/Normal.se (ARIDANE_TEMPLATE_OUT names the folder) and holds it to the
// shipped file.
TEST(ShaftEjectTemplate, MakeTemplate) {
    frmReq& req = Forms::instance<frmReq>();
    const std::string dir = test_support::templateOutFolder("Normal.se");
    modPublic::StartPile = vb::Val(req.txtStartPile.Text());
    frmShaftEject& w = Forms::instance<frmShaftEject>();
    // A shaft in the middle of the tunnel, calm weather at both portals, junction losses of a shaft drawn
    // off the tunnel crown, a shaft of 40 m² and 26 m perimeter, 250 Pa of shaft and duct loss, a fan
    // efficiency of 0.8; the results are left to the calculations.
    // No shaft flow Qr3 and no shaft station of this tunnel closes the exit balance within 10 Pa. A
    // scratch program drove this window on the template (one-way traffic at 10 km/h, calm weather) with
    // the station every 20 m from 10010 to 15230 and Qr3 every 5 m³/s from 0 to 700, pressing
    // 求各区段的需风量 and 计算 each time: p_tot22 stayed at least 222 Pa below the p_tot23 the exit portal
    // asks for (closest 5 m inside the exit portal with Qr3 245), and 233.52 Pa below it with no shaft
    // flow at all. The traffic, slower than the design flow, brakes the air, calm weather drives none,
    // and no fan of this scheme pushes the flow through 5.2 km. So the template keeps the shaft in the
    // middle with 100 m³/s, and the manual says why the window's hint stays.
    w.txtShaftPile.set(vb::Format(vb::Val(req.txtStartPile.Text()) + req.GetTunnelLength() / 2, "0.00"));
    w.txtdeltap_g1.set("0");
    w.txtdeltap_g2.set("0");
    w.txtzeta_13.set("0.8");
    w.txtzeta_23.set("0.8");
    w.txtzeta_12.set("0.28");
    w.txtShaftAA_r.set("40");
    w.txtShaftPP_r.set("26");
    w.txtQQ_r3.set("100");
    w.txtdeltap_d.set("250");
    w.txteta.set("0.8");
    ASSERT_EQ(w.txtShaftDD_r.Text(), "6.15");
    ASSERT_TRUE(w.SaveFile());
    Forms::destroyAll();
    test_support::expectShippedTemplate(dir, "Normal.se");
}

TEST_F(ShaftEjectWindow, OneWayOpensAsSplitTypeFromTheTemplateAndLeavesItsOwnFile) {
    ASSERT_FALSE(fs::exists(sePath()));
    open([](frmShaftEject& w) {
        EXPECT_EQ(w.Caption(), "Step3: 竖井排出通风方式");
        EXPECT_TRUE(w.IsModal());
        EXPECT_FALSE(w.optPresModel1.Value());
        EXPECT_TRUE(w.optPresModel2.Value());
        EXPECT_EQ(w.optPresModel1.Caption(), "双向交通隧道合流型竖井");
        EXPECT_FALSE(w.optPresModel1.Enabled());
        EXPECT_FALSE(w.cmdBalanceLength.Enabled());
        EXPECT_TRUE(w.txtzeta_12.Enabled());
        EXPECT_TRUE(w.lblp_tot23.Enabled());
        EXPECT_FALSE(w.txtp_tot3a.Enabled());
        EXPECT_FALSE(w.lblp_tot3a.Enabled());
        EXPECT_FALSE(w.txtv_t.Enabled());
        EXPECT_EQ(w.txtShaftPile.BackColor(), platform::RGB(255, 255, 192));
        EXPECT_EQ(w.txteta.BackColor(), platform::RGB(255, 255, 192));
        EXPECT_EQ(w.txtQQ_r3.BackColor(), w.txtShaftPile.BackColor());
        EXPECT_NE(w.txtp_tot.BackColor(), platform::RGB(255, 255, 192));
        // The flows and pressures take no typing: a figure typed there would be printed as the window's.
        for (const platform::TextBox* box :
             {&w.txtQQ_r1, &w.txtv_3, &w.txtp_tot3, &w.txtAA_tot, &w.txtSS_tot}) {
            EXPECT_TRUE(box->Locked());
        }
        // The picture of the model, from the installation.
        EXPECT_TRUE(w.Image1.Picture().ends_with("/图片/shaft2.bmp")) << w.Image1.Picture();
        EXPECT_EQ(w.cmdCalculateSectionQQ_req.Caption(), "求各区段的需风量");
        EXPECT_EQ(w.cmdTable.Caption(), "运营控制表");
        EXPECT_EQ(w.lblp_tot3.Caption(), "竖井底部合流全压力(按照规范公式3.5.7-1)ptot3(Pa):");
        // The template's boxes, the stored diameter standing.
        test_support::ExpectTexts{
            {w.txtShaftPile, "12617.50"}, {w.txtShaftAA_r, "40"}, {w.txtShaftDD_r, "6.15"}, {w.txtQQ_r1, ""}};
        w.txtShaftPP_r.userType("32");
        w.txtShaftAA_r.userType("60");
        EXPECT_EQ(w.txtShaftDD_r.Text(), "7.50");
        // A perimeter of 0 gives no diameter, and no figure for it.
        w.txtShaftPP_r.userType("0");
        EXPECT_EQ(w.txtShaftDD_r.Text(), "");
        w.txtShaftPP_r.userType("32");
    });
    ASSERT_TRUE(fs::exists(sePath()));
    const shaft::SeFileContents se = stored();
    EXPECT_EQ(se.Boxes[shaft::kSeShaftPile], "12617.50");
    EXPECT_EQ(se.Boxes[shaft::kSeShaftDD_r], "7.50");
    EXPECT_EQ(se.Merge, false);
    EXPECT_TRUE(platform::msgbox::log().empty());
}

TEST_F(ShaftEjectWindow, SplitTypeFlowsPressuresAndFanFromTheBoxes) {
    open([&](frmShaftEject& w) {
        w.txtQQ_r3.userType("60");
        w.cmdCalculateSectionQQ_req.userClick();
        ASSERT_GT(w.QQ_req1, 0);
        const shaft::DesignFlows f = shaft::SplitFlows(w.QQ_req1, w.QQ_req2, 60);
        test_support::ExpectTexts{{w.txtQQ_req1, vb::Format(w.QQ_req1, "0.00")},
                                  {w.txtQQ_r1, vb::Format(f.Qr1, "0.00")},
                                  {w.txtQQ_r2, vb::Format(f.Qr2, "0.00")},
                                  {w.txtQQ_r3, "60.00"}};
        const double area = req.GetAA_r(12617.5);
        EXPECT_EQ(w.txtv_1.Text(), vb::Format(f.Qr1 / area, "0.00"));
        EXPECT_EQ(w.txtv_3.Text(), vb::Format(60.0 / 40, "0.00"));
        EXPECT_EQ(w.txtv_t.Text(), vb::Format(req.workv_t / 3.6, "0.00"));
        EXPECT_DOUBLE_EQ(w.QQ_r1, f.Qr1);
        // A flow typed after the section calculation is kept by the pressure calculation.
        w.txtQQ_r3.userType("65");
        w.cmdCalculatePtot3.userClick();
        EXPECT_EQ(w.txtQQ_r3.Text(), "65.00");
        // The fan from the shaft-bottom pressure and the 250 Pa duct loss at 0.8.
        const shaft::FanPower fan = shaft::ExhaustFan(w.p_tot3, 250, 65, 0.8);
        test_support::ExpectTexts{{w.txtp_tot, vb::Format(fan.p_tot, "0.00")},
                                  {w.txtAA_tot, vb::Format(fan.AA_tot, "0.00")},
                                  {w.txtSS_tot, vb::Format(fan.SS_tot, "0.00")},
                                  {w.txtp_tot3a, "0.00"}};
        EXPECT_EQ(w.txtp_tot3.Text(),
                  vb::Format(w.p_tot1 - 0.8 * 0.5 * modPublic::rho * w.v_1 * w.v_1, "0.00"));
        EXPECT_EQ(w.lblTip.Caption(),
                  shaft::ExitImbalance(w.p_tot22, w.p_tot23) ? "提示：出口端压力不平衡，请检查！" : "");
        EXPECT_NE(w.txtdeltap_t1.Text(), "");
        // The efficiency is the fan's only: the flows stand.
        const std::string flow = w.txtQQ_r1.Text();
        w.txteta.userType("0.7");
        test_support::ExpectTexts{{w.txtQQ_r1, flow}, {w.txtp_tot3, ""}};
    });
    EXPECT_TRUE(platform::msgbox::log().empty());
}

// Also in a window reopened with flows and pressures: those of a flow not worked out would be of no flow.
TEST_F(ShaftEjectWindow, PressuresBeforeTheFlowsComputeTheFlowsFirst) {
    std::string computed;
    for (int opened = 0; opened < 2; ++opened) {
        open([&](frmShaftEject& w) {
            w.cmdCalculatePtot3.userClick();
            EXPECT_NE(w.txtQQ_r1.Text(), "0.00");
            EXPECT_NE(w.txtQQ_req1.Text(), "0.00");
            EXPECT_GT(w.QQ_r1, 0);
            if (opened == 1) {
                EXPECT_EQ(w.txtp_tot.Text(), computed);
            }
            computed = w.txtp_tot.Text();
        });
    }
}

TEST_F(ShaftEjectWindow, AShaftOutsideTheTunnelAndAZeroEfficiencyAreSaid) {
    platform::msgbox::setAutoAnswer(true);
    open([](frmShaftEject& w) {
        w.txtShaftPile.userType("9000");
        w.cmdCalculateSectionQQ_req.userClick();
        EXPECT_EQ(w.txtQQ_r1.Text(), "");
        w.txtShaftPile.userType("12000");
        w.txteta.userType("0");
        w.cmdCalculatePtot3.userClick();
        EXPECT_EQ(w.txtSS_tot.Text() + w.txtAA_tot.Text(), ""); // refused: nothing worked from an η of 0
        w.txtQQ_r3.userType("");
        w.cmdCalculatePtot3.userClick();
        EXPECT_EQ(w.txtQQ_r3.Text() + w.txtQQ_r3.NumberMark() + w.txtAA_tot.Text(), "未填");
    });
    const auto& log = platform::msgbox::log();
    ASSERT_EQ(log.size(), 3U);
    EXPECT_EQ(log[2].prompt, "竖井设计风量Qr3不能为0或空，请检查！");
    EXPECT_EQ(log[0].prompt, "竖井桩号9000超出隧道桩号范围，请检查！");
    EXPECT_EQ(log[0].title, "出错！");
    EXPECT_EQ(log[1].prompt, "送风机效率η不大于0，无法计算！");
}

TEST_F(ShaftEjectWindow, TwoWayCaseIsTheMergeTypeAndFindsTheBalancingShaft) {
    open(
        [&](frmShaftEject& w) {
            EXPECT_TRUE(w.optPresModel1.Value());
            EXPECT_FALSE(w.optPresModel2.Value());
            EXPECT_TRUE(w.cmdBalanceLength.Enabled());
            EXPECT_TRUE(w.txtp_tot3a.Enabled());
            EXPECT_FALSE(w.txtzeta_12.Enabled());
            EXPECT_FALSE(w.lblp_tot1.Enabled());
            EXPECT_EQ(w.txtQQ_r3.BackColor(), w.txtv_t.BackColor());
            EXPECT_TRUE(w.txtQQ_r3.Locked()); // the sum of the section flows, never typed
            w.txtp_tot1.set("999");
            w.cmdCalculateSectionQQ_req.userClick();
            EXPECT_EQ(w.txtQQ_r1.Text(), vb::Format(w.QQ_req1, "0.00"));
            EXPECT_EQ(w.txtQQ_r3.Text(), vb::Format(w.QQ_req1 + w.QQ_req2, "0.00"));
            w.cmdCalculatePtot3.userClick();
            EXPECT_EQ(w.txtp_tot1.Text(), "0.00");
            EXPECT_EQ(w.txtp_tot23.Text(), "0.00");
            w.cmdBalanceLength.userClick();
            const double station = vb::Val(w.txtShaftPile.Text());
            EXPECT_GT(station, modPublic::StartPile);
            EXPECT_LT(station, modPublic::EndPile);
            EXPECT_EQ(w.txtShaftPile.Text(), vb::Format(station, "0.00"));
            if (platform::msgbox::log().empty()) {
                EXPECT_LT(std::fabs(w.p_tot3 - w.p_tot3a), 0.1);
            }
        },
        1);
    EXPECT_EQ(stored().Merge, true);
}

// A merge shaft's file with a loss coefficient left blank: one the merge reads takes the stored results with
// it, as they were not computed with the 0 a blank is taken as; the split's, greyed out, takes nothing.
TEST_F(ShaftEjectWindow, StoredResultsBesideABlankTheMergeReadsAreEmptied) {
    open([](frmShaftEject& w) { w.cmdCalculateSectionQQ_req.userClick(), w.cmdCalculatePtot3.userClick(); },
         1);
    const shaft::SeFileContents computed = stored();
    ASSERT_FALSE(computed.Boxes[shaft::kSeP_tot]->empty());
    for (const auto& [blank, shown] : {std::pair{shaft::kSeZeta_12, *computed.Boxes[shaft::kSeP_tot]},
                                       {shaft::kSeZeta_13, std::string()}}) {
        shaft::SeFileContents se = computed;
        se.Boxes[blank] = "";
        ASSERT_TRUE(shaft::WriteSeFile(se).Save(sePath()));
        open([&](frmShaftEject& w) { EXPECT_EQ(w.txtp_tot.Text(), shown) << blank; }, 1);
    }
}

TEST_F(ShaftEjectWindow, BoxesComeBackFromTheSeFile) {
    open([](frmShaftEject& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.txtShaftDD_r.userType("7.00");
        w.txtShaftPile.userType("12000"); // the results stand for the shaft they were computed for
    });
    const shaft::SeFileContents first = stored();
    open([&](frmShaftEject& w) {
        test_support::ExpectTexts{{w.txtShaftDD_r, "7.00"},
                                  {w.txtQQ_req2, *first.Boxes[shaft::kSeQQ_req2]},
                                  {w.txtp_tot23, *first.Boxes[shaft::kSeP_tot23]},
                                  {w.txtSS_tot, *first.Boxes[shaft::kSeSS_tot]}};
    });
    EXPECT_EQ(stored().Boxes, first.Boxes);
}

TEST_F(ShaftEjectWindow, MissingTruncatedAndFuzzedSeFilesNeverStopTheWindow) {
    // A truncated file: the boxes it holds whole ("0.8" may be "0.85" cut), the rest empty, the file named
    // and, closed untouched, left as it is; the template is not read in its place.
    const std::string cut = textcodec::ToGbk("\"[x]\"\r\n\"\",\"11000\"\r\n\"[y]\"\r\n\"5\",\"0.8");
    const test_support::Message damaged{.prompt = "竖井排出式通风方案文件不完整或已损坏:\r\n" + sePath() +
                                                  "\r\n文件中未能读入的数据为空.",
                                        .title = "出错"};
    textfile::WriteAtomically(sePath(), cut);
    platform::msgbox::script(platform::vbOK);
    open([&](frmShaftEject& w) {
        test_support::expectOneMessage(damaged);
        EXPECT_EQ(w.txtShaftPile.Text(), "11000");
        EXPECT_EQ(w.txtdeltap_g1.Text(), "5");
        EXPECT_EQ(w.txtzeta_13.Text(), "");
        EXPECT_EQ(w.txteta.Text(), "");
    });
    EXPECT_EQ(textfile::ReadBytes(sePath()), cut);
    // The window's own file cut inside its last record, the tunnel its results were computed in: no change
    // of the tunnel is read from what is left of it.
    fs::remove(sePath());
    open([](frmShaftEject& w) { w.cmdCalculatePtot3.userClick(); });
    const std::string computed = *textfile::ReadBytes(sePath());
    textfile::WriteAtomically(sePath(), computed.substr(0, computed.rfind('|') + 4)); // one demand of three
    platform::msgbox::reset();
    platform::msgbox::script(platform::vbOK);
    open([&](frmShaftEject& w) {
        test_support::expectOneMessage(damaged);
        EXPECT_EQ(w.lblTip.Caption().find("原计算结果已清空"), std::string::npos) << w.lblTip.Caption();
        EXPECT_NE(w.txtp_tot3.Text(), "");
    });
    platform::msgbox::setAutoAnswer(true);
    std::mt19937 rng(11);
    for (int n = 0; n < 5; ++n) {
        std::string junk(static_cast<std::size_t>(rng() % 600), '\0');
        for (char& ch : junk) {
            ch = static_cast<char>(rng() % 256);
        }
        textfile::WriteAtomically(sePath(), junk);
        open([](frmShaftEject& w) { EXPECT_EQ(w.Caption(), "Step3: 竖井排出通风方式"); });
    }
    platform::msgbox::setAutoAnswer(false);
    // Neither the project's file nor the template: every box empty.
    fs::remove(sePath());
    fs::remove(fs::path(test_stage::appFolder()) / "ConfigFiles" / "Normal.se");
    open([](frmShaftEject& w) {
        EXPECT_EQ(w.txtShaftPile.Text(), "");
        EXPECT_EQ(w.txtShaftAA_r.Text(), "");
    });
}

TEST_F(ShaftEjectWindow, ReportPrintsTheBoxesInGbkAndOpensInTheViewer) {
    const std::string rpt = test_stage::appFolder() + "/proj_竖井排出式通风.rpt";
    open([](frmShaftEject& w) {
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.cmdReport.userClick();
    });
    const auto bytes = textfile::ReadBytes(rpt);
    ASSERT_TRUE(bytes);
    const std::string text = textcodec::FromGbk(*bytes);
    EXPECT_NE(
        text.find("\r\n\r\n压力模式:         单向交通隧道分流型竖井\r\n竖井桩号(m):         12617.50\r\n"),
        std::string::npos);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_NE(text.find("竖井排出通风方式计算报告"), std::string::npos);
    ASSERT_FALSE(platform::textviewer::log().empty());
    EXPECT_EQ(platform::textviewer::log().back(), rpt);
    // An unnamed project is refused.
    platform::msgbox::script(platform::vbOK);
    open([](frmShaftEject& w) {
        modPublic::ProjectFile.clear();
        w.cmdReport.userClick();
    });
    ASSERT_FALSE(platform::msgbox::log().empty());
    EXPECT_EQ(platform::msgbox::log().back().prompt, "请先保存项目！");
}

TEST_F(ShaftEjectWindow, AStepRefusedForAShaftOutsideTheTunnelLeavesNoEarlierResult) {
    // Each step refused after a calculation at the template's shaft, and the later steps after the section
    // step refused: each says why, nothing is drawn, and the report says each of its 15 results is not
    // computed (the split type's second ptot3 it never computes).
    using W = frmShaftEject;
    const std::vector<std::vector<platform::CommandButton W::*>> presses = {
        {&W::cmdCalculateSectionQQ_req},
        {&W::cmdCalculatePtot3},
        {&W::cmdCalculateSectionQQ_req, &W::cmdCalculatePtot3, &W::cmdDrawCurve}};
    for (const auto& row : presses) {
        SCOPED_TRACE(row.size());
        fs::remove(sePath());
        open([&](W& w) {
            w.cmdCalculatePtot3.userClick();
            ASSERT_NE(w.txtSS_tot.Text(), "");
            w.txtShaftPile.userType("9000");
            platform::msgbox::reset();
            for (auto press : row) {
                platform::msgbox::script(platform::vbOK);
                (w.*press).userClick();
                EXPECT_EQ(platform::msgbox::log().back().prompt, "竖井桩号9000超出隧道桩号范围，请检查！");
            }
            EXPECT_EQ(platform::msgbox::log().size(), row.size());
            test_support::ExpectTexts{
                {w.txtQQ_req1, ""}, {w.txtv_3, ""}, {w.txtp_tot3, ""}, {w.txtSS_tot, ""}};
            EXPECT_FALSE(w.PressCurve);
            w.cmdReport.userClick();
        });
        platform::msgbox::reset();
        EXPECT_EQ(test_support::notComputedLines(test_support::viewedReport()).size(), 15u);
    }
}

TEST_F(ShaftEjectWindow, CurveDrawsThreeChartsFromTheWalk) {
    int losses = 0;
    open([&](frmShaftEject& w) {
        losses = Forms::instance<frmVentParam>().lstzeta.ListItems.Count();
        w.cmdCalculateSectionQQ_req.userClick();
        w.cmdCalculatePtot3.userClick();
        w.cmdDrawCurve.userClick();
        EXPECT_EQ(w.dPressPoints.size(), static_cast<std::size_t>(2 * losses + 6));
        EXPECT_EQ(w.dCPoints.size(), 3U);
        EXPECT_DOUBLE_EQ(w.dPressPoints.front().station, modPublic::StartPile);
        EXPECT_DOUBLE_EQ(w.dPressPoints.back().station, modPublic::EndPile);
        ASSERT_TRUE(w.PressCurve);
        EXPECT_TRUE(w.PressCurve->bIsCanDraw);
    });
    platform::cad::Application* app = platform::cad::Application::Attach();
    ASSERT_NE(app, nullptr);
    const auto& entities = app->activeDocument().modelSpace().entities();
    int titles = 0;
    for (const auto& e : entities) {
        if (e.type == platform::cad::Entity::Type::Text &&
            (e.text == "压力(Pa)" || e.text == "速度(m/s)" || e.text == "浓度C(%)")) {
            ++titles;
        }
    }
    EXPECT_EQ(titles, 3);
}

} // namespace
