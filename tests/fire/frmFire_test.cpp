// SPDX-License-Identifier: GPL-3.0-or-later
// The fire window on the template project saved into the test folder, as an engineer drives it.
#include "fire/frmFire.h"

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "fire/fire_file.h"
#include "jetfan/frmJet.h"
#include "jetfan/jet_file.h"
#include "platform/Forms.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/text_file.h"
#include "platform/textcodec.h"
#include "shaft/sj_file.h"
#include "ventparam/frmVentParam.h"
#include "tests/support/list_rows.h"
#include "tests/support/reopened_tunnel.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/shown_texts.h"
#include "tests/support/template_out.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tests/support/written_files.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <regex>

namespace {

namespace fs = std::filesystem;
using platform::Forms;

std::vector<std::string> rows(platform::ListView& list) {
    std::vector<std::string> out;
    for (const auto& r : test_support::rowsOf(list, 1)) {
        out.push_back(r[0]);
    }
    return out;
}

class FireWindow : public ::testing::Test {
protected:
    void SetUp() override { test_support::saveTemplateProject(req); }

    std::string file(const std::string& ext) const { return test_stage::appFolder() + "/proj" + ext; }

    void writeJet(const std::string& model, const std::string& eta) {
        jetfan::JetFileContents jet;
        jet.Record2 = {model, "34.305", "0.985", "1.12", "1.2", eta, "", "33.79", "42"};
        ASSERT_TRUE(jetfan::WriteJetFile(jet).Save(file(".jet")));
    }

    frmFire& open() { return Forms::instance<frmFire>(); }

    /// The inlet portal's fans at the fire point 10200 (the template's first), as clicking it shows them.
    static std::string fansAt10200(frmFire& w) {
        w.lstFireLoc.userItemClick(1);
        std::smatch m;
        const std::string r = w.txtResult.Text();
        return std::regex_search(r, m, std::regex("进洞口风机开启台数[^0-9]*([0-9]+)")) ? m[1].str() : r;
    }

    /// The window with the template's fire points deleted by its Delete button (a list with rows always
    /// has one selected).
    frmFire& openWithoutFirePoints() {
        frmFire& w = open();
        while (w.lstFireLoc.ListItems.Count() > 0) {
            w.cmdFireLocDelete.userClick();
        }
        return w;
    }

    /// Closes and opens the window again, as the menu does it twice.
    frmFire& reopen(frmFire& w) {
        w.cmdClose.userClick();
        Forms::collectGarbage();
        EXPECT_FALSE(Forms::isLoaded<frmFire>());
        return open();
    }

    frmReq& req = Forms::instance<frmReq>();
};

// ---- The window itself ----

TEST_F(FireWindow, OpensFromTheTemplateWithItsInitialStates) {
    frmFire& w = open();
    EXPECT_EQ(w.Caption(), "火灾分析模块(适用于纵向排烟和半横向集中排烟模式)");
    EXPECT_EQ(w.lstFireLoc.ColumnHeaders(1).Text(), "火灾点桩号");
    EXPECT_EQ(w.lstExsmokePile.ColumnHeaders(1).Text(), "排烟口桩号");
    EXPECT_EQ(w.cmbJetModel.ListCount(), static_cast<int>(modPublic::JetModels.UBound()));
    EXPECT_EQ(w.cmbJetModel.List(0), "630型射流风机");
    EXPECT_EQ(w.cmbJetModel.Text(), "1120型射流风机");
    EXPECT_EQ(w.txteta.Text(), "0.876");
    EXPECT_EQ(w.chkUseJetOnly.Value(), 1);
    EXPECT_FALSE(w.chkUseJetOnly.Enabled());
    EXPECT_FALSE(w.txtRatio.Enabled());
    EXPECT_EQ(w.txtRatio.Text(), "70");
    EXPECT_EQ(w.udRatio.Value(), 70);
    EXPECT_TRUE(w.optVentMode1.Value());
    EXPECT_TRUE(w.optTrafficMode1.Value());
    EXPECT_FALSE(w.frmBidirectionVent.Enabled());
    EXPECT_FALSE(w.frmNaturalWind.Enabled());
    EXPECT_FALSE(w.frmExsmokeRange.Enabled());
    EXPECT_EQ(rows(w.lstFireLoc), (std::vector<std::string>{"10200", "12617.5", "15035"}));
}

TEST_F(FireWindow, EnablingRulesFollowTheSwitches) {
    frmFire& w = open();
    w.chkAirExpand.userClick();
    EXPECT_TRUE(w.txtRatio.Enabled());
    EXPECT_TRUE(w.lblRatio.Enabled());
    w.chkTranverse.userClick();
    EXPECT_TRUE(w.frmExsmokeRange.Enabled());
    EXPECT_FALSE(w.chkAirExpand.Enabled());
    EXPECT_EQ(w.chkAirExpand.Value(), 1) << "the tick is kept while disabled";
    w.chkTranverse.userClick();
    EXPECT_FALSE(w.frmExsmokeRange.Enabled());
    EXPECT_TRUE(w.chkAirExpand.Enabled());
    w.chkNaturalWind.userClick();
    EXPECT_TRUE(w.frmNaturalWind.Enabled());
    w.optTrafficMode2.userClick();
    EXPECT_TRUE(w.frmBidirectionVent.Enabled());
    w.optTrafficMode1.userClick();
    EXPECT_FALSE(w.frmBidirectionVent.Enabled());
}

TEST_F(FireWindow, SpinnersWriteTheirBoxes) {
    frmFire& w = open();
    w.udvn.set(25);
    EXPECT_EQ(w.txtvn.Text(), "2.5");
    w.udvn.set(3);
    EXPECT_EQ(w.txtvn.Text(), "0.3");
    w.udMW.set(35);
    EXPECT_EQ(w.txtMW.Text(), "35");
    EXPECT_EQ(req.txtHRR.Text(), "35");
}

TEST_F(FireWindow, FireSizeWithoutFirePointsOnlyCopiesTheSmokeFlow) {
    frmFire& w = openWithoutFirePoints();
    req.txtQs.set("123.45");
    w.txtMW.userType("30");
    EXPECT_EQ(req.txtHRR.Text(), "30");
    EXPECT_EQ(req.txtQs.Text(), "123.45") << "no station to recompute for";
    EXPECT_EQ(w.txtQ.Text(), "123.45");
}

TEST_F(FireWindow, StationListEditors) {
    frmFire& w = openWithoutFirePoints();
    w.txtFirePile.userType("12000");
    w.cmdFireLocAdd.userClick();
    w.cmdFireLocAdd.userClick();
    w.txtFirePile.userType("");
    test_support::expectOneMessageOf([&] { w.cmdFireLocAdd.userClick(); },
                                     {.prompt = "火灾点桩号未填，未添加火灾点。"});
    w.txtFirePile.userType("11000");
    w.cmdFireLocAdd.userClick();
    EXPECT_EQ(rows(w.lstFireLoc), (std::vector<std::string>{"12000", "12000", "11000"}));
    w.lstFireLoc.select(1);
    w.cmdFireLocDelete.userClick();
    w.lstFireLoc.select(1);
    w.txtFirePile.userType("13000");
    w.cmdFireLocUpdate.userClick();
    EXPECT_EQ(rows(w.lstFireLoc), (std::vector<std::string>{"13000", "11000"}));

    // The exhaust ports keep ascending order, so that the nearest port beyond a fire is found first.
    for (const char* p : {"15235", "10000", "12500"}) {
        w.txtExsmokePile.userType(p);
        w.cmdExsmokeAdd.userClick();
    }
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "12500", "15235"}));
    w.lstExsmokePile.userItemClick(2);
    EXPECT_EQ(w.txtExsmokePile.Text(), "12500");
    w.txtExsmokePile.userType("15500");
    w.cmdExsmokeUpdate.userClick();
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235", "15500"}));
    EXPECT_EQ(w.lstExsmokePile.SelectedItem()->Text(), "15500");
    w.cmdExsmokeDelete.userClick();
    w.cmdExsmokeDelete.userClick();
    w.cmdExsmokeDelete.userClick();
    w.cmdExsmokeDelete.userClick(); // on an empty list: nothing
    w.cmdExsmokeUpdate.userClick();
    EXPECT_EQ(w.lstExsmokePile.ListItems.Count(), 0);
}

// ---- Collecting the inputs ----

TEST_F(FireWindow, CollectTakesTheProjectAndTheJetScheme) {
    writeJet("900型射流风机", "0.85");
    frmFire& w = open();
    req.txtHRR.set("30");
    // A portal the engineer listed already is not listed twice.
    w.txtExsmokePile.userType("15235");
    w.cmdExsmokeAdd.userClick();
    w.cmdCollect.userClick();
    EXPECT_EQ(w.txtMW.Text(), "30");
    EXPECT_EQ(w.udMW.Value(), 30);
    EXPECT_EQ(w.txtQ.Text(), req.txtQs.Text());
    EXPECT_EQ(w.chkTranverse.Value(), 0) << "the template has one cross-section row";
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235"}));
    EXPECT_TRUE(w.optBDVentDirection1.Value());
    EXPECT_TRUE(w.optNaturalWindDirection2.Value());
    EXPECT_EQ(w.cmbJetModel.Text(), "900型射流风机");
    EXPECT_EQ(w.txteta.Text(), "0.85");
    // Collecting again replaces the ports it collected: a moved portal leaves none behind, the engineer's
    // own port stays.
    w.cmdCollect.userClick();
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235"}));
    w.txtExsmokePile.userType("12600");
    w.cmdExsmokeAdd.userClick();
    req.pgMain.userClick(2);
    req.txtStartPile.userType("10100");
    w.cmdCollect.userClick();
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10100", "12600", "15235"}));
}

TEST_F(FireWindow, CollectKeepsAFractionalFireSizeAndWindAsTheProjectHoldsThem) {
    frmFire& w = open();
    req.txtHRR.set("12.5");
    modPublic::v_n = 2.53;
    w.cmdCollect.userClick();
    EXPECT_EQ(w.txtMW.Text(), "12.5");
    EXPECT_EQ(req.txtHRR.Text(), "12.5");
    EXPECT_EQ(w.udMW.Value(), 12);
    EXPECT_EQ(w.txtvn.Text(), "2.53");
    EXPECT_EQ(w.udvn.Value(), 25);
}

TEST_F(FireWindow, CollectOnTheLeftLineWithOneShaft) {
    shaft::SjFileContents sj;
    sj.ShaftPile = "2000";
    sj.Passage[0] = "30";
    sj.Inlet[8] = "1000型射流风机";
    sj.Inlet[10] = "0.9";
    ASSERT_TRUE(shaft::WriteSjFile(sj).Save(file(".sj")));
    frmFire& w = open();
    req.optLeftLine.set(true);
    w.optVentMode2.userClick();
    w.cmdCollect.userClick();
    EXPECT_TRUE(w.optBDVentDirection2.Value());
    EXPECT_TRUE(w.optNaturalWindDirection1.Value());
    EXPECT_EQ(rows(w.lstExsmokePile)[0], "1970");
    EXPECT_EQ(w.cmbJetModel.Text(), "1000型射流风机");
    EXPECT_EQ(w.txteta.Text(), "0.9");
    // Another ventilation mode chosen afterwards: the table names what collecting would change now.
    w.optVentMode1.userClick();
    w.cmdControlScheme.userClick();
    EXPECT_EQ(w.lblTip.Caption(), "收集的排烟口桩号已由10000、15235、1970变为10000、15235，"
                                  "本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。");
}

TEST_F(FireWindow, CollectWithAMissingSchemeFileKeepsModelEtaAndPorts) {
    frmFire& w = open();
    w.optVentMode3.userClick();
    w.cmdCollect.userClick();
    EXPECT_EQ(w.cmbJetModel.Text(), "1120型射流风机");
    EXPECT_EQ(w.txteta.Text(), "0.876");
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235"}));
    w.optVentMode2.userClick();
    w.cmdCollect.userClick();
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235"})) << "no port at station 0";
}

// The jet scheme, step 2 and the tunnel change after 收集信息 (the tester's figures at 10200): the reopened
// window names every change of what collecting takes, keeps its own figures but the demand, which is the
// tunnel's as it stands; 收集信息 takes the rest and the hint goes.
TEST_F(FireWindow, WhatChangedSinceCollectingIsNamedUntilCollectedAgain) {
    const std::string keep = "，本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。";
    const auto jet = [this](std::function<void(frmJet&, frmVentParam&)> change) {
        return
            [this, change](bool on) { ASSERT_TRUE(!on || test_support::openScheme<frmJet>(req, 0, change)); };
    };
    // Natural wind ticked or not, the change (made, then undone for the next row when it can be), the hint,
    // the fans before and after 收集信息.
    const std::tuple<bool, std::function<void(bool)>, std::string, std::string> cases[] = {
        {true,
         [this](bool on) {
             req.pgMain.userClick(1);
             (on ? req.optLeftLine : req.optRightLine).userClick();
         },
         "双向交通正常通风方向已由从小桩号到大桩号变为从大桩号到小桩号，洞内自然风方向已由从大桩号到小桩号变"
         "为从小"
         "桩号到大桩号" +
             keep,
         "0511"},
        {false,
         [this](bool on) {
             req.pgMain.userClick(2);
             req.lstSection.userItemClick(1);
             req.txtSectionArea.userType(on ? "80" : "63.96");
             req.cmdUpdateSection.userClick();
         },
         "火灾需风量已由229.30变为292.10，取自主窗口第7页。", "0909"},
        {true, jet([](frmJet&, frmVentParam& s) { s.txtv_n.userType("4.5"); }),
         "隧道内自然风速vn已由2.5变为4.5" + keep, "1118"},
        {false, jet([](frmJet& j, frmVentParam&) { j.cmbJetModel.userSelect(0); }),
         "射流风机型号已由1120型射流风机变为630型射流风机，位置摩阻损失折减系数已由0.876变为0.910" + keep,
         "0822"},
        // No box of the window holds λr: the scheme takes it as step 2 holds it, before collecting and after.
        {false, jet([](frmJet&, frmVentParam& s) { s.txtlambda_r.userType("0.03"); }),
         "隧道壁面摩阻系数λr已由0.02变为0.03，原计算结果已清空，请重新计算。", "3131"},
    };
    for (const auto& [wind, change, hint, fans] : cases) {
        SCOPED_TRACE(hint);
        frmFire& w = open();
        w.chkNaturalWind.set(wind ? 1 : 0);
        w.cmdCollect.userClick();
        w.cmdClose.userClick();
        change(true);
        frmFire& again = open();
        EXPECT_EQ(again.lblTip.Caption(), hint);
        const std::string before = fansAt10200(again);
        again.cmdCollect.userClick();
        EXPECT_EQ(again.lblTip.Caption() + before + fansAt10200(again), fans);
        again.cmdClose.userClick();
        change(false);
    }
}

// A fire point's scheme stands only beside the inputs it was computed with: a change empties its line and
// names the change; a click computes it again.
TEST_F(FireWindow, AChangedInputEmptiesTheSchemeAndNamesIt) {
    const std::pair<std::function<void(frmFire&)>, std::string> cases[] = {
        {[](frmFire& w) { w.txtMW.userType("30"); }, "火灾规模(MW)已由50变为30"},
        {[](frmFire& w) { w.cmbJetModel.userSelect(0); }, "射流风机型号已由1120型射流风机变为630型射流风机"},
        // Picked in the list itself with the keys: Qt's own pick (activated), not the control's call.
        {[](frmFire& w) {
             QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
             QApplication::sendEvent(w.cmbJetModel.widget(), &up);
         },
         "射流风机型号已由1120型射流风机变为1000型射流风机"},
        {[](frmFire& w) { w.txteta.userType("0.7"); }, "位置摩阻损失折减系数已由0.876变为0.7"},
        {[](frmFire& w) { w.txtBlockVehNum.userType("40"); }, "阻塞车辆数已由0变为40"},
        {[](frmFire& w) { w.chkAirExpand.userClick(); }, "考虑空气升温后体积膨胀已由不勾选变为勾选"},
        {[](frmFire& w) {
             w.txtExsmokePile.userType("12000");
             w.cmdExsmokeAdd.userClick();
         },
         "排烟口桩号已由2行变为3行"},
    };
    for (const auto& [change, named] : cases) {
        frmFire& w = open();
        w.cmdCollect.userClick();
        fansAt10200(w);
        change(w);
        EXPECT_EQ(w.txtResult.Text() + w.lblTip.Caption(), named + "，原计算结果已清空，请重新计算。");
        EXPECT_EQ(w.txtResult.NumberMark(), "") << "an emptied result is no input left blank";
        w.lstFireLoc.userItemClick(1);
        EXPECT_EQ(w.lblTip.Caption(), "");
        EXPECT_NE(w.txtResult.Text(), "");
        w.cmdClose.userClick();
        fs::remove(file(".fir"));
    }
}

// No scheme and no table on a smoke flow that cannot carry one: both say why and leave nothing.
TEST_F(FireWindow, NoSchemeOrTableOnARefusedDemand) {
    frmFire& w = open();
    w.cmdCollect.userClick();
    fansAt10200(w);
    w.txtMW.userType("0");
    const std::string why = "火灾规模(MW)不大于0，不能计算火灾点的设备控制方案。";
    test_support::expectOneMessageOf([&] { w.lstFireLoc.userItemClick(1); }, {.prompt = why});
    test_support::expectOneMessageOf([&] { w.cmdControlScheme.userClick(); }, {.prompt = why});
    EXPECT_EQ(w.txtResult.Text(), "");
    EXPECT_FALSE(fs::exists(test_stage::appFolder() + "/proj_火灾设备控制表.rpt"));
}

// A box of the window holding no value it can have gives no scheme and no table: the box is named, the
// shown scheme emptied, no table written.
TEST_F(FireWindow, ARefusedInputOfTheWindowGivesNoSchemeAndNoTable) {
    struct Case {
        platform::CheckBox frmFire::*tick; // what makes the box read, nullptr for none
        platform::TextBox frmFire::*box;
        const char *typed, *named;
    };
    const Case cases[] = {
        {nullptr, &frmFire::txtBlockVehNum, "-5", "阻塞车辆数小于0"},
        {nullptr, &frmFire::txteta, "0", "位置摩阻损失折减系数不大于0"},
        {&frmFire::chkAirExpand, &frmFire::txtRatio, "abc", "空气吸热占火灾规模比例不是数"},
        {&frmFire::chkNaturalWind, &frmFire::txtvn, "-5", "洞内自然风速小于0"},
        {&frmFire::chkTranverse, &frmFire::txtExsmokePile2, "12m", "横向排烟区段终止桩号不是数"},
    };
    frmFire& w = open();
    w.cmdCollect.userClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        fansAt10200(w);
        if (c.tick != nullptr) {
            (w.*c.tick).userClick();
        }
        const std::string was = (w.*c.box).Text();
        (w.*c.box).userType(c.typed);
        test_support::expectOneMessageOf([&] { w.cmdControlScheme.userClick(); },
                                         {.prompt = std::string(c.named) + "，未生成火灾设备控制表！"});
        test_support::expectOneMessageOf(
            [&] { w.lstFireLoc.userItemClick(1); },
            {.prompt = std::string(c.named) + "，不能计算火灾点的设备控制方案。"});
        EXPECT_EQ(w.txtResult.Text(), "");
        EXPECT_FALSE(fs::exists(test_stage::appFolder() + "/proj_火灾设备控制表.rpt"));
        (w.*c.box).userType(was);
        if (c.tick != nullptr) {
            (w.*c.tick).userClick();
        }
    }
    // A station that is none is no row.
    w.txtExsmokePile.userType("1e999");
    test_support::expectOneMessageOf([&] { w.cmdExsmokeAdd.userClick(); },
                                     {.prompt = "排烟口桩号不是数，未添加排烟口。"});
    EXPECT_EQ(rows(w.lstExsmokePile), (std::vector<std::string>{"10000", "15235"}));
}

// A new project saved from the template as a new user does it: its fire window, whose template holds no
// fire size, works with page 7's; a size emptied in the window is refused and never reaches page 7.
TEST_F(FireWindow, ANewProjectsWindowWorksWithPage7sFireSize) {
    fs::create_directories(test_stage::appFolder() + "/新工程");
    platform::filedialog::script(test_stage::appFolder() + "/新工程/新工程.vnt");
    req.mnuFileSaveAs_Click();
    const std::string page7 = req.txtHRR.Text() + " " + req.txtQs.Text() + " " + req.txtvcr.Text();
    test_stage::onModal<frmFire>([](frmFire& w) {
        EXPECT_EQ(w.txtMW.Text() + " " + w.txtQ.Text(), "50 229.30");
        w.txtMW.userType("");
        test_support::expectOneMessageOf([&] { w.cmdControlScheme.userClick(); },
                                         {.prompt = "火灾规模(MW)未填，不能计算火灾点的设备控制方案。"});
        w.cmdClose.userClick();
    });
    req.mnuToolsmnuFire.userClick();
    EXPECT_EQ(page7.substr(0, 9) + page7,
              "50 229.30" + req.txtHRR.Text() + " " + req.txtQs.Text() + " " + req.txtvcr.Text());
}

// A page 7 box the fire demand cannot do without, emptied: the control scheme is refused with page 7's own
// sentence naming the box.
TEST_F(FireWindow, AnEmptiedPage7BoxIsNamedWhenTheSchemeIsRefused) {
    req.txtAT.set("");
    test_stage::onModal<frmFire>([](frmFire& w) {
        test_support::expectOneMessageOf(
            [&] { w.cmdControlScheme.userClick(); },
            {.prompt = "火灾需风量未能算出，不能计算火灾点的设备控制方案：环境温度未填或"
                       "不是数,火灾需风量未计算,请在第七个表单正确输入."});
        w.cmdClose.userClick();
    });
    req.mnuToolsmnuFire.userClick();
}

// What step 2 and page 1 hand the fire window, on a project closed and opened in a new program: a project
// never taken to step 2 counts with what step 2 shows for it (λr 0.02, vn 2.5, Am worked out: the template
// holds Am "0"); a figure its file or page 1 lacks counts no fans and says which.
TEST_F(FireWindow, CountsWithWhatStep2ShowsAndNeverWithAMissingFigure) {
    // The template's step 2 file with its second record `record2` (and third, the vehicles), cut after it
    // with `cut`.
    const auto par = [this](const std::string& record2, bool cut = false,
                            const char* vehicles = "\"2.13\",\"0.5\",\"5.37\",\"1\"") {
        return [this, record2, cut, vehicles](frmReq&) {
            std::vector<std::string> lines = {"\"[通风计算]\"", record2};
            if (!cut) {
                lines.insert(lines.end(), {"\"0\",\"0\"," + std::string(vehicles) + ",\"0\",\"0\"", "0",
                                           "\"0\",\"0\"", "0", "#FALSE#"});
            }
            ASSERT_TRUE(textfile::WriteLines(file(".par"), lines));
        };
    };
    struct Case {
        const char* name;
        std::function<void(frmReq&)> make;
        const char *blocked, *table;
        bool wind = false;
        const char* opening = nullptr; // the hint on opening, then after 收集信息
    };
    const std::vector<Case> cases = {
        {"never in step 2", [this](frmReq&) { fs::remove(file(".par")); }, "0", "08 09 08"},
        {"blocked vehicles", [this](frmReq&) { fs::remove(file(".par")); }, "10", "08 10 08"},
        {"natural wind", [this](frmReq&) { fs::remove(file(".par")); }, "0",
         "05 07 08 09 10 06 08 09 10 11 05 07 08 09 10", true},
        // Collected at 2.5 just before: a vn that is no number is refused, never the speed of before; a
        // blank one is a still wind, as step 2 takes it.
        {"vn no number", par("\"0.6\",\"0.02\",\"\",\"abc\""), "0", "第2步的隧道内自然风速vn不是数 ×3", true,
         "|第2步的隧道内自然风速vn不是数，未收集信息，请返回第2步检查！"},
        {"blank vn", par("\"0.6\",\"0.02\",\"\",\"\""), "0", "08 09 08", true,
         "隧道内自然风速vn已由2.5变为0，本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。|"
         "第2步的隧道内自然风速vn未填，按 0 计算。"},
        {"no vehicle areas", par("\"0.6\",\"0.02\",\"\",\"2.5\"", false, "\"\",\"0.5\",\"\",\"1\""), "10",
         "第2步的车辆等效阻抗面积Am(单向)未填 ×3"},
        {"cut step 2 file", par("\"0.6\"", true), "0", "第2步的隧道壁面摩阻系数λr未填 ×3"},
        {"blank λr", par("\"0.6\",\"\",\"\",\"2.5\""), "0", "第2步的隧道壁面摩阻系数λr未填 ×3"},
        {"λr no number", par("\"0.6\",\"a\",\"\",\"2.5\""), "0", "第2步的隧道壁面摩阻系数λr不是数 ×3"},
        {"blank temperature",
         [this](frmReq& r) {
             fs::remove(file(".par"));
             r.txtTT.userType("");
         },
         "0", "主窗口第1页的夏季设计气温T未填 ×3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Forms::instance<frmReq>());
        Forms::instance<frmReq>().mnuFileSave_Click();
        platform::msgbox::setAutoAnswer(true);
        test_support::reopenProgram(modPublic::ProjectFile);
        // A cut step 2 file is said as the project opens.
        const auto& said = platform::msgbox::log();
        EXPECT_EQ(
            std::count_if(said.begin(), said.end(),
                          [](const auto& m) { return m.prompt.starts_with("通风参数文件不完整或已损坏"); }),
            std::string(c.name) == "cut step 2 file" ? 1 : 0);
        platform::msgbox::reset();
        platform::msgbox::setAutoAnswer(true);
        test_stage::onModal<frmFire>([&](frmFire& w) {
            const std::string opening = w.lblTip.Caption();
            w.cmdCollect.userClick();
            const std::string collected = said.empty() ? w.lblTip.Caption() : said.back().prompt;
            EXPECT_EQ(c.opening ? opening + "|" + collected : "", c.opening ? c.opening : "");
            w.txtBlockVehNum.userType(c.blocked);
            w.chkNaturalWind.set(c.wind ? 1 : 0);
            w.cmdControlScheme.userClick();
            w.cmdClose.userClick();
        });
        Forms::instance<frmReq>().mnuToolsmnuFire.userClick();
        std::vector<std::string> counts;
        std::string refused;
        const std::string table =
            textcodec::FromGbk(textfile::ReadBytes(file("_火灾设备控制表.rpt")).value_or(""));
        const std::regex count("开启台数[^0-9?]*([0-9?]+)|    ([^ ]+)，未计算设备控制方案");
        for (auto m = std::sregex_iterator(table.begin(), table.end(), count); m != std::sregex_iterator();
             ++m) {
            counts.push_back((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
        }
        std::string shown;
        for (const std::string& n : counts) {
            shown += (shown.empty() ? "" : " ") + n;
        }
        if (!counts.empty() && counts.front().find("第") != std::string::npos) {
            shown = counts.front() + " ×" + std::to_string(counts.size());
        }
        EXPECT_EQ(shown, c.table);
    }
}

// Closed with its second fire point selected (264.39 m³/s; 229.30 in the first cross-section) and opened in
// a new program, also from a file of the last release: that point is selected and nothing named; an
// untouched close writes nothing, and a demand page 7 really changed (80 m²: 0.4·√(9.8·8.72)·80 = 295.82)
// is named again after a close.
TEST_F(FireWindow, AReopenedWindowComparesTheDemandWhereItWasComputed) {
    const auto sections = [](const char* area) {
        test_support::setRows(Forms::instance<frmReq>().lstSection,
                              {{"12600", "63.96", "31.21", "8.197"}, {"15235", area, "32.8", "8.72"}});
        Forms::instance<frmReq>().mnuFileSave_Click();
    };
    sections("71.5");
    open().lstFireLoc.userItemClick(2); // 12617.5, in the second cross-section
    open().cmdClose.userClick();
    const auto fir = [this] { return textfile::ReadBytes(file(".fir")).value_or(""); };
    const std::string hints[] = {"", "", "火灾需风量已由264.39变为295.82，取自主窗口第7页。"};
    for (int i = 0; i < 3; ++i) {
        fire::FirSettings last = fire::ReadFirBytes(fir());
        last.FirePoint.reset(); // as the last release wrote it
        ASSERT_TRUE(i != 1 || fire::WriteFirFile(last).Save(file(".fir")));
        if (i == 2) {
            sections("80");
        }
        const std::string kept = fir();
        for (int round = 0; round < 3; ++round) { // closed untouched, after a tick, looked at once more
            test_support::reopenProgram(modPublic::ProjectFile);
            test_stage::onModal<frmFire>([&](frmFire& again) {
                EXPECT_EQ(std::to_string(again.lstFireLoc.SelectedIndex()) + again.lblTip.Caption(),
                          "2" + hints[i]);
                if (round == 1) {
                    again.chkAirExpand.userClick();
                }
                again.cmdClose.userClick();
            });
            Forms::instance<frmReq>().mnuToolsmnuFire.userClick();
            EXPECT_TRUE(round > 0 || fir() == kept);
        }
    }
}

// Page 7's fire size is the engineer's: opening the fire window takes it and names the stored one.
TEST_F(FireWindow, OpeningTakesPage7sFireSizeAndNamesTheStoredOne) {
    frmFire& w = open();
    w.cmdCollect.userClick();
    req.pgMain.userClick(7);
    req.txtHRR.userType("30");
    req.cmdCalQQ_req_exchange.userClick();
    frmFire& again = reopen(w);
    test_support::ExpectTexts{
        {req.txtHRR, "30"}, {req.txtQs, "212.22"}, {again.txtMW, "30"}, {again.txtQ, "212.22"}};
    EXPECT_EQ(again.lblTip.Caption(),
              "火灾规模已由50变为30，火灾需风量已由229.30变为212.22，取自主窗口第7页。");
}

// Opening the fire window and looking at a fire point in another cross-section than the tunnel start's
// (264.39 m³/s there, 229.30 at the start) leave page 7 as saved: leaving asks nothing.
TEST_F(FireWindow, LeavingAfterOnlyLookingAtTheFireWindowAsksNothing) {
    test_support::setRows(req.lstSection,
                          {{"12600", "63.96", "31.21", "8.197"}, {"15235", "71.5", "32.8", "8.72"}});
    frmFire& w = openWithoutFirePoints();
    w.cmdCollect.userClick();
    w.txtFirePile.userType("14000");
    w.cmdFireLocAdd.userClick();
    w.cmdClose.userClick();
    req.mnuFileSave_Click();
    test_stage::onModal<frmFire>([](frmFire& f) {
        f.lstFireLoc.userItemClick(1);
        f.cmdClose.userClick();
    });
    req.mnuToolsmnuFire_Click();
    req.mnuFileExit_Click();
    EXPECT_TRUE(platform::msgbox::log().empty());
}

TEST_F(FireWindow, CollectDoesNothingForAnUnnamedProject) {
    frmFire& w = open();
    modPublic::ProjectFile.clear();
    w.cmdCollect.userClick();
    EXPECT_EQ(w.lstExsmokePile.ListItems.Count(), 0);
}

// ---- The scheme of a fire point ----

TEST_F(FireWindow, ClickingFirePointsShowsTheirSchemes) {
    writeJet("1120型射流风机", "0.876");
    frmFire& w = openWithoutFirePoints();
    req.txtHRR.set("20");
    w.cmdCollect.userClick();
    for (const char* p : {"11000", "14000.5"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
    }
    req.txtQs.set("");
    w.lstFireLoc.userItemClick(2);
    EXPECT_EQ(w.txtFirePile.Text(), "14000.5");
    EXPECT_FALSE(req.txtQs.Text().empty()) << "the smoke flow is recomputed for the station";
    EXPECT_EQ(w.txtQ.Text(), req.txtQs.Text());
    const std::string result = w.txtResult.Text();
    const std::size_t crlf = result.find("\r\n");
    ASSERT_NE(crlf, std::string::npos) << result;
    // One-way, right line, no duct: case L3, the end portal is the first port beyond the fire.
    EXPECT_TRUE(std::regex_match(result.substr(0, crlf),
                                 std::regex("火灾点桩号:14000\\.5    排烟口桩号:15235\\.    "
                                            "进洞口风机开启台数(:      |\\(逆转\\):)[0-9][0-9]")))
        << result;
    EXPECT_EQ(result.substr(crlf + 2).rfind("通风阻抗力:", 0), 0u);
    EXPECT_NE(result.find("    火风压:"), std::string::npos);

    // A model the table lacks gives no count instead of 00.
    w.cmbJetModel.userType("无此型号");
    w.lstFireLoc.userItemClick(1);
    EXPECT_NE(w.txtResult.Text().find("进洞口风机开启台数:      ??"), std::string::npos)
        << w.txtResult.Text();
}

// ---- The .fir file ----

TEST_F(FireWindow, SettingsSurviveClosingAndOpening) {
    frmFire& w = openWithoutFirePoints();
    for (const char* p : {"12000", "11000"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
    }
    w.txtExsmokePile.userType("10000");
    w.cmdExsmokeAdd.userClick();
    w.chkAirExpand.userClick();
    w.txtRatio.userType("65");
    w.chkTranverse.userClick();
    w.chkNaturalWind.userClick();
    w.optVentMode2.userClick();
    w.optTrafficMode2.userClick();
    w.optBDVentDirection2.userClick();
    w.optNaturalWindDirection2.userClick();
    EXPECT_TRUE(w.txtQ.Locked()) << "the demand is worked out at the fire point, never typed";
    test_support::TypeInto{{w.txtMW, "12.5"},  {w.cmbJetModel, "900型射流风机"}, {w.txtBlockVehNum, "20"},
                           {w.txteta, "0.85"}, {w.txtExsmokePile1, "11000"},     {w.txtExsmokePile2, "12000"},
                           {w.txtvn, "2.53"}};

    frmFire& again = reopen(w);
    ASSERT_TRUE(fs::exists(file(".fir")));
    EXPECT_EQ(rows(again.lstFireLoc), (std::vector<std::string>{"12000", "11000"}));
    EXPECT_EQ(rows(again.lstExsmokePile), (std::vector<std::string>{"10000"}));
    EXPECT_EQ(again.chkTranverse.Value(), 1);
    EXPECT_EQ(again.chkAirExpand.Value(), 1);
    EXPECT_FALSE(again.chkAirExpand.Enabled());
    EXPECT_EQ(again.chkNaturalWind.Value(), 1);
    EXPECT_TRUE(again.frmNaturalWind.Enabled());
    EXPECT_TRUE(again.optVentMode2.Value());
    EXPECT_TRUE(again.optTrafficMode2.Value());
    EXPECT_TRUE(again.frmBidirectionVent.Enabled());
    EXPECT_TRUE(again.optBDVentDirection2.Value()) << "the two-way direction is stored";
    EXPECT_TRUE(again.optNaturalWindDirection2.Value());
    EXPECT_EQ(again.txtMW.Text(), "12.5");
    EXPECT_EQ(again.udMW.Value(), 12);
    test_support::ExpectTexts{{req.txtHRR, "12.5"},
                              {again.txtQ, "158.52"},
                              {again.cmbJetModel, "900型射流风机"},
                              {again.txtBlockVehNum, "20"},
                              {again.txteta, "0.85"},
                              {again.txtExsmokePile1, "11000"},
                              {again.txtExsmokePile2, "12000"},
                              {again.txtvn, "2.53"}};
    EXPECT_EQ(again.udvn.Value(), 25);
    EXPECT_EQ(again.txtRatio.Text(), "65");
    EXPECT_EQ(again.udRatio.Value(), 65);
    const std::string bytes = textfile::ReadBytes(file(".fir")).value_or("");
    EXPECT_EQ(bytes.rfind(textcodec::ToGbk("\"[火灾位置]\"\r\n2\r\n\"12000\"\r\n"), 0), 0u);
}

TEST_F(FireWindow, AnUnnamedProjectWritesNoFileAndOpensTheTemplateAgain) {
    modPublic::ProjectFile.clear();
    frmFire& w = open();
    w.txtFirePile.userType("12000");
    w.cmdFireLocAdd.userClick();
    frmFire& again = reopen(w);
    EXPECT_EQ(rows(again.lstFireLoc), (std::vector<std::string>{"10200", "12617.5", "15035"}));
    EXPECT_FALSE(fs::exists(file(".fir")));
}

TEST_F(FireWindow, BrokenSettingsFilesNeverStopTheWindow) {
    // Truncated after the fire points: the points are read, the rest stays as the window starts.
    test_support::writeGbk(file(".fir"), "\"[火灾位置]\"\r\n5\r\n\"11000\"\r\n");
    platform::msgbox::script(platform::vbOK);
    frmFire& w = open();
    EXPECT_EQ(rows(w.lstFireLoc), (std::vector<std::string>{"11000"}));
    EXPECT_EQ(w.txtRatio.Text(), "");
    EXPECT_EQ(w.chkUseJetOnly.Value(), 1);
    Forms::destroyAll();

    // Text in numbers and Booleans; a missing template as well.
    test_support::writeGbk(file(".fir"), "x\r\nx\r\nx\r\nx\r\nx,x,x,x\r\nx,x,x\r\nx,x\r\n");
    fs::remove(fs::path(test_stage::appFolder()) / "ConfigFiles" / "Normal.fir");
    platform::msgbox::script(platform::vbOK);
    frmFire& w2 = open();
    EXPECT_TRUE(w2.optVentMode1.Value());
    EXPECT_EQ(w2.chkTranverse.Value(), 0);
    Forms::destroyAll();
    fs::remove(file(".fir"));
    frmFire& w3 = open();
    EXPECT_EQ(w3.lstFireLoc.ListItems.Count(), 0);
    EXPECT_EQ(w3.txtMW.Text(), "");
    EXPECT_EQ(platform::msgbox::log().size(), 2u) << "neither file to read: nothing to name";
}

// The file the window writes after a calculation, each field in turn emptied, made "abc" or cut right
// before it; opened and computed: no scheme or table line differs from the whole file's unless the window
// says why (the file named damaged, a refusal naming the box, a marked box, a count it cannot give), and
// the untouched close leaves the file as it is. The cases of note name what they must.
TEST_F(FireWindow, EachFieldOfItsFileBlankJunkOrCutIsNamedRefusedOrKept) {
    open().cmdCollect.userClick();
    fansAt10200(open());
    open().cmdClose.userClick();
    const std::string whole = test_support::bytesOf(file(".fir")), table = file("_火灾设备控制表.rpt");
    const auto computed = [&](const std::string& bytes, std::string& said) {
        test_support::writeBytes(file(".fir"), bytes);
        platform::msgbox::setAutoAnswer(true);
        open().cmdClose.userClick();
        EXPECT_EQ(test_support::bytesOf(file(".fir")), bytes) << "an untouched close rewrote the file";
        frmFire& w = open();
        std::string got;
        for (int i = 1; i <= w.lstFireLoc.ListItems.Count(); ++i) {
            w.lstFireLoc.userItemClick(i);
            got += w.txtResult.Text();
        }
        fs::remove(table);
        w.cmdControlScheme.userClick();
        for (const auto& m : platform::msgbox::log()) {
            said += m.prompt + "|";
        }
        for (const platform::TextBox* b : {&w.txtMW, &w.txteta, &w.txtBlockVehNum, &w.txtRatio, &w.txtvn}) {
            said += b->NumberMark();
        }
        // The share is greyed out with the expansion unticked, yet the fire pressure takes it: it is marked.
        said += w.txtRatio.Enabled() || w.txtRatio.NumberMark().empty()
                    ? ""
                    : "(greyed " + w.txtRatio.NumberMark() + ")";
        w.cmdClose.userClick();
        platform::msgbox::reset();
        return got + test_support::readUtf8(table);
    };
    std::string said;
    const std::string figures = computed(whole, said);
    EXPECT_EQ(said, "");
    // Line, field of the line and what is done to it (blank, "abc", cut): what is said, and whether the
    // figures stay.
    const std::map<std::tuple<int, int, int>, std::pair<const char*, bool>> named = {
        {{16, 2, 0}, {"空气吸热占火灾规模比例未填，未生成火灾设备控制表！|未填(greyed 未填)", false}},
        {{16, 2, 1}, {"空气吸热占火灾规模比例不是数，未生成火灾设备控制表！|不是数(greyed 不是数)", false}},
        {{9, 1, 0}, {"排烟口桩号第2行未填，不能计算火灾点的设备控制方案。", false}},
        {{2, 1, 0}, {"火灾工况设置文件不完整或已损坏", true}},
        {{7, 1, 1}, {"火灾工况设置文件不完整或已损坏", true}},
        {{11, 2, 1}, {"火灾工况设置文件不完整或已损坏", true}},
    };
    for (std::size_t at = 0, line = 1, field = 1; at < whole.size(); ++field) {
        const std::size_t end = whole.find_first_of(",\r", at);
        const bool quoted = whole[at] == '"';
        for (int how = 0; how < 3; ++how) {
            const std::string value =
                how == 2 ? "" : std::string(quoted ? "\"" : "") + (how ? "abc" : "") + (quoted ? "\"" : "");
            const std::string bytes = whole.substr(0, at) + (how == 2 ? "" : value + whole.substr(end));
            SCOPED_TRACE("line " + std::to_string(line) + " field " + std::to_string(field) + " way " +
                         std::to_string(how));
            said.clear();
            const std::string got = computed(bytes, said);
            if (const auto it = named.find({line, field, how}); it != named.end()) {
                EXPECT_NE(said.find(it->second.first), std::string::npos) << said;
                EXPECT_EQ(got == figures, it->second.second);
            } else if (got != figures) {
                EXPECT_TRUE(
                    std::regex_search(said + got, std::regex("不完整或已损坏|不能计算|未生成|未填|无法确定")))
                    << said << got;
            }
        }
        at = end + 1;
        if (whole[end] == '\r') {
            ++at, ++line, field = 0;
        }
    }
}

// A file cut inside a record is named in one box, a station cut in two is not taken for another, a cut
// collection names no change, and closing leaves the file as it is.
TEST_F(FireWindow, ACutSettingsFileIsNamedAndItsWholeRecordsRead) {
    const std::string bytes =
        fire::WriteFirFile({.FireLocs = {"11000", "12500.5"},
                            .Collected = fire::CollectedRecord{{fire::kCollectedPorts, "10000、15235"}}})
            .Bytes();
    const std::pair<std::size_t, std::vector<std::string>> cuts[] = {
        {bytes.find("12500") + 3, {"11000"}}, {bytes.rfind("15235") + 1, {"11000", "12500.5"}}};
    for (const auto& [at, fires] : cuts) {
        const std::string cut = bytes.substr(0, at);
        ASSERT_TRUE(textfile::WriteAtomically(file(".fir"), cut));
        test_support::expectOneMessageOf([&] { open(); },
                                         {.prompt = "火灾工况设置文件不完整或已损坏:\r\n" + file(".fir") +
                                                    "\r\n文件中未能读入的数据为窗口的初始值.",
                                          .title = "出错"});
        EXPECT_EQ(rows(open().lstFireLoc), fires);
        EXPECT_EQ(open().lblTip.Caption(), "");
        open().cmdClose.userClick();
        Forms::collectGarbage();
        EXPECT_EQ(textfile::ReadBytes(file(".fir")), cut);
    }
}

TEST_F(FireWindow, AnUnwritableSettingsFileIsSaid) {
    fs::create_directory(file(".fir"));
    frmFire& w = open();
    platform::msgbox::script(platform::vbOK);
    w.cmdClose.userClick();
    ASSERT_EQ(platform::msgbox::log().size(), 1u);
    EXPECT_EQ(platform::msgbox::log()[0].title, "出错");
    EXPECT_NE(platform::msgbox::log()[0].prompt.find("火灾工况设置文件未能保存"), std::string::npos);
}

TEST_F(FireWindow, TheMenuShowsTheWindowModallyAndUnloadsIt) {
    bool shown = false;
    test_stage::onModal<frmFire>([&](frmFire& w) {
        shown = true;
        w.txtFirePile.userType("12000");
        w.cmdFireLocAdd.userClick();
    });
    req.mnuToolsmnuFire_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Forms::isLoaded<frmFire>());
    EXPECT_TRUE(fs::exists(file(".fir")));
}

// ---- The control table ----

class FireTable : public FireWindow {
protected:
    std::string table() const { return test_stage::appFolder() + "/proj_火灾设备控制表.rpt"; }
    std::vector<std::string> lines() const {
        return textfile::ReadLines(table()).value_or(std::vector<std::string>{});
    }
};

TEST_F(FireTable, WithoutNaturalWindTheTableEndsAfterItsHead) {
    req.txtProjectName.set("A");
    frmFire& w = openWithoutFirePoints();
    w.cmdCollect.userClick();
    w.chkTranverse.userClick();
    w.txtExsmokePile1.userType("1000");
    w.txtExsmokePile2.userType("1500");
    const std::vector<std::string> want = {std::string(16, ' ') + "A火灾设备控制表(不考虑洞内自然风)",
                                           "",
                                           "■■基本设计参数■■",
                                           "火灾规模(MW):\t" + w.txtMW.Text(),
                                           "火灾需风量(m^3/s):\t" + w.txtQ.Text(),
                                           "射流风机型号:\t1120型射流风机",
                                           "阻塞车辆数:\t0",
                                           "",
                                           "排烟方式: 采用独立排烟道横向排烟",
                                           "排烟道起始桩号:\t1000\t终止桩号:\t1500",
                                           "",
                                           "交通模式: 单向交通",
                                           "",
                                           "不考虑空气升温后体积膨胀",
                                           "",
                                           "仅利用射流风机进行气流控制",
                                           "可用的排烟口桩号(包括进出洞口桩号)",
                                           "1\t10000",
                                           "2\t15235",
                                           "",
                                           "",
                                           "",
                                           "■■各火灾点的设备控制表■■",
                                           "不考虑洞内自然风(洞口两端气压差)",
                                           "火灾位置列表中没有火灾点，火灾设备控制表未列出设备控制方案。"};
    platform::msgbox::script(platform::vbOK);
    w.cmdControlScheme.userClick();
    EXPECT_EQ(lines(), want);
    ASSERT_EQ(platform::msgbox::log().size(), 1u) << "a table without a fire point is said in one box";
    EXPECT_EQ(platform::msgbox::log()[0].prompt, want.back() + "请在火灾位置列表中添加火灾点桩号后再生成。");
    ASSERT_EQ(platform::textviewer::log().size(), 1u);
    EXPECT_EQ(platform::textviewer::log()[0], table());
    const std::string bytes = textfile::ReadBytes(table()).value_or("");
    EXPECT_NE(bytes.find(textcodec::ToGbk("火灾设备控制表(不考虑洞内自然风)\r\n")), std::string::npos);
    EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
    // Without a fire size there is no demand: the table prints none as a figure.
    w.txtMW.userType("");
    platform::msgbox::script(platform::vbOK);
    w.cmdControlScheme.userClick();
    EXPECT_EQ(lines()[4], "火灾需风量(m^3/s):\t未计算");
}

TEST_F(FireTable, EveryFirePointAtEverySpeedInBothDirectionsAndTheWindSettingsComeBack) {
    writeJet("1120型射流风机", "0.876");
    frmFire& w = openWithoutFirePoints();
    w.cmdCollect.userClick();
    for (const char* p : {"11000", "14000"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
    }
    w.chkNaturalWind.userClick();
    w.txtvn.userType("2.5");
    w.optNaturalWindDirection2.userClick();
    w.cmdControlScheme.userClick();
    const std::vector<std::string> got = lines();
    const auto head = std::find(got.begin(), got.end(), "考虑洞内自然风(洞口两端气压差)");
    ASSERT_NE(head, got.end());
    std::vector<std::string> prefixes;
    for (auto it = head + 1; it != got.end(); ++it) {
        prefixes.push_back(it->substr(0, it->find("    火灾点桩号:")));
    }
    const std::string up = "洞内自然风方向:从小桩号到大桩号; 风速(m/s):";
    const std::string down = "洞内自然风方向:从大桩号到小桩号; 风速(m/s):";
    EXPECT_EQ(prefixes, (std::vector<std::string>{"", "火灾点：1", up + "2.5", up + "1.5", up + "0.5",
                                                  down + "1.0", down + "2.0", "", "火灾点：2", up + "2.5",
                                                  up + "1.5", up + "0.5", down + "1.0", down + "2.0"}));
    EXPECT_NE(got.back().find("    火灾点桩号:14000.    排烟口桩号:15235."), std::string::npos) << got.back();
    // The engineer's speed and direction are back, so closing stores them and not the table's last ones.
    EXPECT_EQ(w.txtvn.Text(), "2.5");
    EXPECT_TRUE(w.optNaturalWindDirection2.Value());
    // A second run overwrites the first.
    w.lstFireLoc.select(2);
    w.cmdFireLocDelete.userClick();
    w.cmdControlScheme.userClick();
    EXPECT_EQ(lines().size(), got.size() - 7);
}

// A tunnel of two cross-sections: each fire point's line in the table is the one clicking it shows, with
// the smoke flow of its own section (Q* > 0.2, by hand 0.4·√(9.8·8.197)·63.96 = 229.30 and
// 0.4·√(9.8·8.72)·71.5 = 264.39 m³/s); both windows show afterwards what they showed before.
TEST_F(FireTable, EachFirePointIsComputedWithItsOwnSmokeFlow) {
    test_support::setRows(req.lstSection,
                          {{"12600", "63.96", "31.21", "8.197"}, {"15235", "71.5", "32.8", "8.72"}});
    frmFire& w = openWithoutFirePoints();
    w.cmdCollect.userClick();
    std::vector<std::string> flows, clicked;
    for (const char* p : {"11000", "14000"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
        w.lstFireLoc.userItemClick(w.lstFireLoc.ListItems.Count());
        flows.push_back(w.txtQ.Text());
        clicked.push_back(w.txtResult.Text().substr(0, w.txtResult.Text().find("\r\n")));
    }
    EXPECT_EQ(flows, (std::vector<std::string>{"229.30", "264.39"}));
    w.lstFireLoc.userItemClick(1);
    const std::string shown = w.txtQ.Text() + req.txtQs.Text() + req.txtTunnelH.Text();
    w.cmdControlScheme.userClick();
    const std::vector<std::string> got = lines();
    // The heading gives the flow shown in the window (point 1's); point 2 names its own.
    const std::vector<std::string> heads{"火灾点：1", "火灾点：2    火灾需风量(m^3/s):264.39"};
    for (std::size_t i = 0; i < clicked.size(); ++i) {
        const auto at = std::find(got.begin(), got.end(), heads[i]);
        ASSERT_NE(at, got.end());
        EXPECT_EQ(*(at + 1), "洞内自然风风速(m/s):0.0    " + clicked[i]);
    }
    EXPECT_EQ(w.txtQ.Text() + req.txtQs.Text() + req.txtTunnelH.Text(), shown);
}

TEST_F(FireTable, AFirePointOutsideThePortalsIsNamedAndGetsNoFans) {
    frmFire& w = openWithoutFirePoints();
    w.cmdCollect.userClick();
    for (const char* p : {"9990", "12000", "15300"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
    }
    const std::string outside = "    火灾点不在隧道内(10000至15235)，未计算设备控制方案。";
    w.lstFireLoc.userItemClick(3);
    EXPECT_EQ(w.txtResult.Text(), "火灾点桩号:15300." + outside + "\r\n");
    w.cmdControlScheme.userClick();
    const std::vector<std::string> got = lines();
    for (const char* p : {"9990.", "15300."}) {
        EXPECT_NE(std::find(got.begin(), got.end(), "洞内自然风风速(m/s):0.0    火灾点桩号:" + (p + outside)),
                  got.end());
    }
    const auto inside = std::find(got.begin(), got.end(), "火灾点：2");
    ASSERT_NE(inside, got.end());
    EXPECT_NE((inside + 1)->find("进洞口风机开启台数"), std::string::npos);
    // A cross-section without area gives its fire point no demand: no line is computed from one.
    test_support::setRows(req.lstSection, {{"12600", "63.96", "31.21", "8.197"},
                                           {"14500", "0", "31.21", "8.197"},
                                           {"15235", "63.96", "31.21", "8.197"}});
    w.txtFirePile.userType("14000");
    w.cmdFireLocAdd.userClick();
    test_support::expectOneMessageOf(
        [&w] { w.cmdControlScheme.userClick(); },
        {.prompt = "火灾需风量未能算出，不能计算火灾点的设备控制方案：横断面分段第2行的面积"
                   "不大于0,火灾需风量未计算,请在第二个表单正确输入."});
    EXPECT_EQ(lines(), got);
}

TEST_F(FireTable, AWindBeyondTheSpinnerRangeAndAnUnnamedProjectAreRefused) {
    frmFire& w = open();
    w.chkNaturalWind.userClick();
    w.txtvn.userType("1e17");
    platform::msgbox::script(platform::vbOK);
    w.cmdControlScheme.userClick();
    ASSERT_EQ(platform::msgbox::log().size(), 1u);
    EXPECT_EQ(platform::msgbox::log()[0].prompt, "洞内自然风速超出0～10m/s，未生成火灾设备控制表！");
    EXPECT_FALSE(fs::exists(table()));

    modPublic::ProjectFile.clear();
    platform::msgbox::script(platform::vbOK);
    w.cmdControlScheme.userClick();
    ASSERT_EQ(platform::msgbox::log().size(), 2u);
    EXPECT_EQ(platform::msgbox::log()[1].prompt, "请先保存项目！");
    EXPECT_TRUE(platform::textviewer::log().empty());
}

/// Writes the template `Normal.fir` into the folder named by ARIDANE_TEMPLATE_OUT (else the test's own
/// folder) through the window's own controls and SaveFile, and holds it to the shipped file:
///   ARIDANE_TEMPLATE_OUT=<source>/ConfigFiles firevent_window_tests --gtest_filter='*MakeTemplate*'
TEST(FireTemplate, MakeTemplate) {
    Forms::instance<frmReq>();
    const std::string dir = test_support::templateOutFolder("Normal.fir");
    frmFire& w = Forms::instance<frmFire>();
    // No fire size and no smoke flow of its own: a new project's fire window takes them from the main
    // window by 收集信息, or from the first fire size typed. The model and η are those of Normal.jet.
    w.txtMW.setSilently("");
    w.txtQ.setSilently("");
    w.cmbJetModel.setText("1120型射流风机");
    w.txteta.set("0.876");
    w.txtBlockVehNum.set("0");
    w.txtvn.set("0");
    w.txtRatio.set("70");
    // The fire points an engineer checks first on the template tunnel (10000–15235, +1.56 % to 10420, then
    // −1.84 %), with the smoke driven to the exit portal: 10200 on the entrance's rising grade, where the
    // smoke runs almost the whole tunnel; 12617.5, the middle of the falling grade, where the hot smoke
    // flows downhill against its own buoyancy and the most fans must run; 15035, 200 m before the exit,
    // the shortest way out. The exhaust ports are left to 收集信息, which adds the two portals.
    for (const char* p : {"10200", "12617.5", "15035"}) {
        w.txtFirePile.userType(p);
        w.cmdFireLocAdd.userClick();
    }
    w.txtFirePile.userType("");
    ASSERT_TRUE(w.SaveFile());
    Forms::destroyAll();
    test_support::expectShippedTemplate(dir, "Normal.fir");
}

} // namespace
