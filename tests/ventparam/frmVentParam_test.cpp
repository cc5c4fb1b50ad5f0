// SPDX-License-Identifier: GPL-3.0-or-later
// Step 2 driven as a user would: start-up from the .par file, the design case, the vehicle resistance
// areas, the local-loss list, Next into the scheme windows, Return and the close box.
#include "ventparam/frmVentParam.h"

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "jetfan/frmJet.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/text_file.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/list_rows.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/shown_texts.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmZeta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::Forms;
using test_support::Row;

std::string projectPath() {
    return test_stage::appFolder() + "/proj.vnt";
}
std::string parPath() {
    return test_stage::appFolder() + "/proj.par";
}

void writePar(const std::vector<std::string>& lines) {
    ASSERT_TRUE(textfile::WriteLines(parPath(), lines));
}

// A tunnel from station 1000 to 2000 with one 90 m² cross-section; large vehicles (classes 3 and 5) make
// 0.3 of the traffic; one-way demands 50 (CO) and 30 (smoke), two-way 60 and 20, full-length congestion 40
// and 10, 1 km congestion 35 and 36; air changes 1.8 an hour: 90 000 m³ · 1.8 / 3600 = 45.00 m³/s.
class Step2 : public ::testing::Test {
protected:
    void SetUp() override {
        req.txtStartPile.setSilently("1000");
        test_support::setRows(req.lstSlope, {{"2000", "0"}});
        test_support::setRows(req.lstSection, {{"2000", "90", "36", "10.000"}});
        const char* shares[7] = {"0", "0", "0.2", "0.7", "0.1", "0", "0"};
        for (int j = 1; j <= 7 && j <= req.lstTrafficAnalysis.ListItems.Count(); ++j) {
            req.lstTrafficAnalysis.ListItems(j).setSubItems(1, shares[j - 1]);
        }
        demands("50", "30", "60", "20", "40", "10");
        test_support::SetSilently{{req.txtQQ_req_CO_1kmblock, "35"},
                                  {req.txtQQ_req_VI_1kmblock, "36"},
                                  {req.txtExchangeNum, "1.8"},
                                  {req.txtYear, "2030"}};
        modPublic::StartPile = 1000;
        modPublic::EndPile = 2000;
        modPublic::ProjectFile = projectPath();
    }

    void demands(const char* co, const char* vi, const char* coTwoWay, const char* viTwoWay,
                 const char* coBlock, const char* viBlock) {
        req.txtQQ_req_CO.setSilently(co);
        req.txtQQ_req_VI.setSilently(vi);
        req.txtQQ_req_CO_Bidirection.setSilently(coTwoWay);
        req.txtQQ_req_VI_Bidirection.setSilently(viTwoWay);
        req.txtQQ_req_CO_block.setSilently(coBlock);
        req.txtQQ_req_VI_block.setSilently(viBlock);
    }

    frmVentParam& step2() { return Forms::instance<frmVentParam>(); }

    frmReq& req = Forms::instance<frmReq>();
};

// ---- Start-up and the .par file ----

TEST_F(Step2, StartsFromTheTemplateWhenTheProjectHasNoParFile) {
    frmVentParam& w = step2();
    test_support::ExpectTexts{{w.txtzeta_e, "0.6"}, {w.txtlambda_r, "0.02"}, {w.txtv_n, "2.5"},
                              {w.txtAA_cs, "2.13"}, {w.txtxi_cs, "0.5"},     {w.txtAA_cl, "5.37"},
                              {w.txtxi_cl, "1"}};
    // r1 and Am are recomputed as the vehicle boxes fill, then take the file's texts.
    EXPECT_EQ(w.txtr_1.Text(), "0");
    EXPECT_EQ(w.txtAA_m.Text(), "0");
    EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);
    EXPECT_EQ(w.cmbNextStep.ListIndex(), 0);
    EXPECT_EQ(w.cmbNextStep.Text(), "射流风机通风方式");
    EXPECT_EQ(w.chkExchange.Value(), 0);
    EXPECT_EQ(w.lstCase.ListIndex(), -1);

    // The lists and captions of the window.
    ASSERT_EQ(w.lstCase.ListCount(), 4);
    EXPECT_EQ(w.lstCase.List(0), "单向正常交通");
    EXPECT_EQ(w.lstCase.List(1), "双向交通");
    EXPECT_EQ(w.lstCase.List(2), "单向全阻滞");
    EXPECT_EQ(w.lstCase.List(3), "1km阻滞");
    ASSERT_EQ(w.cmbNextStep.ListCount(), 6);
    EXPECT_EQ(w.cmbNextStep.List(4), "多竖井与射流风机组合通风方式");
    EXPECT_EQ(w.cmbNextStep.List(5), "全(半)横向通风方式");
    ASSERT_EQ(w.lstzeta.ColumnHeaders.Count(), 2);
    EXPECT_EQ(w.lstzeta.ColumnHeaders(1).Text(), "桩号");
    EXPECT_EQ(w.lstzeta.ColumnHeaders(2).Text(), "损失系数");
    EXPECT_EQ(w.chkExchange.Caption(), "如果小于换气需风量，则按换气需风量控制");
    EXPECT_EQ(w.cmdNextStep.Caption(), "下一步 -->");
    EXPECT_EQ(w.cmdReturn.Caption(), "<-- 上一步");
    EXPECT_EQ(w.txtzeta_e.BackColor(), platform::RGB(255, 255, 192));
    EXPECT_EQ(w.txtAA_cl.BackColor(), platform::RGB(255, 255, 192));
    EXPECT_NE(w.txtAA_m.BackColor(), platform::RGB(255, 255, 192));
}

TEST_F(Step2, ReadsTheProjectsParFile) {
    writePar({"\"[通风计算]\"", "\"0.5\",\"0.025\",\"x\",\"3\"",
              "\"55\",\"0.611\",\"2\",\"0.4\",\"6\",\"0.9\",\"0.123\",\"9.99\"", "2", "\"1000\",\"0.5\"",
              "\"1500\",\"1.25\"", "\"0.456\",\"8.88\"", "4", "#TRUE#"});
    frmVentParam& w = step2();
    test_support::ExpectTexts{{w.txtzeta_e, "0.5"}, {w.txtlambda_r, "0.025"}, {w.txtv_n, "3"},
                              {w.txtQQ_req, "55"},  {w.txtv_r, "0.611"},      {w.txtxi_cl, "0.9"},
                              {w.txtr_1, "0.123"},  {w.txtAA_m, "9.99"}};
    EXPECT_EQ(test_support::rowsOf(w.lstzeta, 2), (std::vector<Row>{{"1000", "0.5"}, {"1500", "1.25"}}));
    EXPECT_EQ(w.txtr_1_Bidirection.Text(), "0.456");
    EXPECT_EQ(w.txtAA_m_Bidirection.Text(), "8.88");
    EXPECT_EQ(w.cmbNextStep.Text(), "多竖井与射流风机组合通风方式");
    EXPECT_EQ(w.chkExchange.Value(), 1);
}

TEST_F(Step2, ATruncatedParFileFillsWhatItHoldsAndNothingElse) {
    // Ends inside the second loss row: the first row is read, the boxes after it keep what start-up put in.
    writePar({"\"[通风计算]\"", "\"0.5\",\"0.025\",\"\",\"3\"",
              "\"55\",\"0.611\",\"2\",\"0.4\",\"6\",\"0.9\",\"0.123\",\"9.99\"", "5", "\"1000\",\"0.5\"",
              "\"1500\""});
    platform::msgbox::setAutoAnswer(true);
    frmVentParam& w = step2();
    EXPECT_EQ(w.txtv_n.Text(), "3");
    EXPECT_EQ(test_support::rowsOf(w.lstzeta, 2), (std::vector<Row>{{"1000", "0.5"}}));
    // Two-way r1 as computed at start-up (0.300 of large vehicles), Am from the vehicle boxes:
    // 0.7·2·0.4 + 0.3·6·0.9 = 0.56 + 1.62 = 2.18.
    EXPECT_EQ(w.txtr_1_Bidirection.Text(), "0.300");
    EXPECT_EQ(w.txtAA_m_Bidirection.Text(), "2.18");
    EXPECT_EQ(w.cmbNextStep.ListIndex(), 0);
    EXPECT_EQ(w.chkExchange.Value(), 0);
}

TEST_F(Step2, ACutParFileIsNamedByBothReadersShowsNoShortenedValueAndAnUntouchedCloseKeepsIt) {
    writePar({"\"[通风计算]\"", "\"0.5\",\"0.025\",\"\",\"3\"",
              "\"55\",\"1\",\"2\",\"0.4\",\"6\",\"0.9\",\"0.1\",\"9\"", "0", "\"0.456\",\"8.88\"", "4",
              "#TRUE#", "\"交通工况\",2"});
    const std::string whole = textfile::ReadBytes(parPath()).value();
    platform::msgbox::setAutoAnswer(true);
    for (const std::size_t cut : {whole.find("8.88") + 1, whole.find("4\r\n"), whole.size() - 3}) {
        ASSERT_TRUE(textfile::WriteAtomically(parPath(), whole.substr(0, cut)));
        EXPECT_NE(step2().txtAA_m_Bidirection.Text(), "8") << cut;
        ASSERT_TRUE(Forms::unload(step2()));
        EXPECT_EQ(textfile::ReadBytes(parPath()), whole.substr(0, cut)) << cut;
        req.ReadParameter(); // as a project opens: named too, and no Am of 8
        EXPECT_NE(modPublic::AA_m_Bidirection, 8) << cut;
    }
    EXPECT_EQ(platform::msgbox::log().size(), 6u);
}

TEST_F(Step2, ADamagedParFileNeverStopsTheWindow) {
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, std::vector<std::string>{"\"[通风计算]\""},
          std::vector<std::string>{"\"[通风计算]\"", "\"0.5\"", "garbage", "-3", "\"1\"", "99", "#MAYBE#"},
          std::vector<std::string>{"\"unclosed"}}) {
        writePar(lines);
        platform::msgbox::setAutoAnswer(true);
        frmVentParam& w = step2();
        EXPECT_EQ(w.lstCase.ListCount(), 4);
        EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);
        EXPECT_EQ(w.cmbNextStep.ListIndex(), 0);
        ASSERT_TRUE(Forms::unload(w));
    }
}

TEST_F(Step2, WithNeitherFileTheBoxesItFeedsAreEmpty) {
    modPublic::ProjectFile.clear();
    std::filesystem::remove(test_stage::appFolder() + "/ConfigFiles/Normal.par");
    frmVentParam& w = step2();
    EXPECT_EQ(w.txtzeta_e.Text(), "");
    EXPECT_EQ(w.txtAA_cs.Text(), "");
    EXPECT_EQ(w.txtAA_m_Bidirection.Text(), "");
    EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);
    EXPECT_EQ(w.cmbNextStep.ListIndex(), 0);
}

TEST_F(Step2, ClosingWritesTheParFileInItsLayout) {
    frmVentParam& w = step2();
    w.txtzeta_e.userType("0.55");
    w.txtzetapile.userType("1200");
    w.txtzeta.userType("0.8");
    w.cmdAdd.userClick();
    w.cmbNextStep.userSelect(2);
    w.chkExchange.userClick();
    w.txtQQ_req.userType("66");
    ASSERT_TRUE(Forms::unload(w));
    const auto lines = textfile::ReadLines(parPath());
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"\"[通风计算]\"", "\"0.55\",\"0.02\",\"\",\"2.5\"",
                                                "\"66\",\"0\",\"2.13\",\"0.5\",\"5.37\",\"1\",\"0\",\"0\"",
                                                "1", "\"1200\",\"0.8\"", "\"0\",\"0\"", "2", "#TRUE#"}));

    // Read back by step 2 and by the main window.
    frmVentParam& again = step2();
    EXPECT_EQ(again.txtzeta_e.Text(), "0.55");
    EXPECT_EQ(again.txtQQ_req.Text(), "66");
    EXPECT_EQ(test_support::rowsOf(again.lstzeta, 2), (std::vector<Row>{{"1200", "0.8"}}));
    EXPECT_EQ(again.cmbNextStep.ListIndex(), 2);
    EXPECT_EQ(again.chkExchange.Value(), 1);
}

TEST_F(Step2, AnUnnamedProjectWritesNoFile) {
    modPublic::ProjectFile.clear();
    ASSERT_TRUE(Forms::unload(step2()));
    EXPECT_FALSE(std::filesystem::exists(parPath()));
}

TEST_F(Step2, AParFileThatCannotBeWrittenIsReported) {
    modPublic::ProjectFile = test_stage::appFolder() + "/no such folder/proj.vnt";
    frmVentParam& w = step2();
    platform::msgbox::script(platform::vbOK);
    ASSERT_TRUE(Forms::unload(w));
    ASSERT_EQ(platform::msgbox::log().size(), 1u);
    EXPECT_EQ(platform::msgbox::log()[0].title, "出错");
    EXPECT_EQ(platform::msgbox::log()[0].prompt.rfind("通风参数文件未能保存:", 0), 0u);
}

// ---- Design case, demand and resistance areas ----

TEST_F(Step2, VehicleBoxesRecomputeTheResistanceAreas) {
    // r1 = 0.2 + 0.1 = 0.300 for both kinds of traffic; Am = 0.7·2.13·0.5 + 0.3·5.37·1.0 = 2.3565 → 2.36.
    frmVentParam& w = step2();
    test_support::TypeInto{
        {w.txtAA_cs, "2.13"}, {w.txtxi_cs, "0.50"}, {w.txtAA_cl, "5.37"}, {w.txtxi_cl, "1.0"}};
    test_support::ExpectTexts{{w.txtr_1, "0.300"},
                              {w.txtAA_m, "2.36"},
                              {w.txtr_1_Bidirection, "0.300"},
                              {w.txtAA_m_Bidirection, "2.36"}};
    // Small vehicles only: 2.13·0.5 = 1.065 → 1.07 (rounded from its decimal text).
    for (int j = 1; j <= 7; ++j) {
        req.lstTrafficAnalysis.ListItems(j).setSubItems(1, j == 4 ? "1" : "0");
    }
    EXPECT_DOUBLE_EQ(w.GetAA_m(), 1.07);
    EXPECT_EQ(w.txtr_1.Text(), "0.000");
    EXPECT_EQ(w.txtAA_m.Text(), "1.07");
}

TEST_F(Step2, ACaseTakesTheLargerOfItsTwoDemands) {
    frmVentParam& w = step2();
    w.lstCase.userClick(1);
    EXPECT_EQ(w.txtQQ_req.Text(), "60");
    EXPECT_EQ(w.txtv_r.Text(), "0.667"); // 60 / 90
    w.lstCase.userClick(3);
    EXPECT_EQ(w.txtQQ_req.Text(), "36");
    EXPECT_EQ(w.txtv_r.Text(), "0.400");
    // The air-change demand runs along with the case.
    EXPECT_EQ(req.txtQQ_req_exchange.Text(), "45.00");
    EXPECT_EQ(w.lblQreqTip.Caption(), "");
    // A case whose demands were not computed gives no demand and no speed, not 0.
    req.txtQQ_req_CO_block.setSilently("");
    w.lstCase.userClick(2);
    EXPECT_EQ(w.txtQQ_req.Text() + w.txtv_r.Text(), "");
}

TEST_F(Step2, TheAirChangeDemandGovernsOnlyWhenAllowed) {
    // Air changes 3.2 an hour: 90 000 · 3.2 / 3600 = 80.00, above every traffic case.
    req.txtExchangeNum.setSilently("3.2");
    frmVentParam& w = step2();
    w.lstCase.userClick(0);
    EXPECT_EQ(w.txtQQ_req.Text(), "50");
    EXPECT_EQ(w.lblQreqTip.Caption(), "");
    w.chkExchange.userClick();
    w.lstCase.userClick(1);
    EXPECT_EQ(w.txtQQ_req.Text(), "80.00");
    EXPECT_EQ(w.lblQreqTip.Caption(), "由换气次数要求需风量控制！");
    EXPECT_EQ(w.txtv_r.Text(), "0.889");
}

// What step 2 publishes is lacking, named, and 0 where its box holds no value of its domain: a vehicle
// refused leaves no resistance area (its boxes emptied, not worked out from it). A blank natural wind or
// entrance loss is 0 and can be used.
TEST_F(Step2, WhatItPublishesIsLackingOutsideItsDomain) {
    modPublic::ProjectFile.clear(); // each opens on the template, none saved
    for (const auto& [box, typed, value, lacking] :
         {std::tuple{&frmVentParam::txtAA_cs, "0", &modPublic::AA_m, "小型车正面投影面积Acs不大于0"},
          {&frmVentParam::txtxi_cl, "-5", &modPublic::AA_m_Bidirection, "大型车空气阻力系数ξcl不大于0"},
          {&frmVentParam::txtQQ_req, "0", &modPublic::QQ_req, "设计需风量Qreq不大于0"},
          {&frmVentParam::txtv_r, "-5", &modPublic::v_r, "设计风速vr不大于0"},
          {&frmVentParam::txtzeta_e, "-5", &modPublic::zeta_e, "隧道入口损失系数ζe小于0"},
          {&frmVentParam::txtv_n, "", &modPublic::v_n, ""}}) {
        frmVentParam& w = step2();
        w.lstCase.userClick(0);
        (w.*box).userType(typed);
        const bool vehicle = value == &modPublic::AA_m || value == &modPublic::AA_m_Bidirection;
        EXPECT_EQ(w.txtAA_m.Text() + w.txtAA_m_Bidirection.Text() == "", vehicle) << typed;
        w.cmdReturn.userClick();
        EXPECT_EQ(modPublic::LackingOf({value}).value_or(""),
                  *lacking ? std::string("第2步的") + lacking : "");
        EXPECT_EQ(*value, 0) << typed;
    }
}

TEST_F(Step2, MovingOverTheSpeedShowsItsTip) {
    frmVentParam& w = step2();
    w.txtv_r.userMouseMove();
    EXPECT_EQ(w.lblTip.Caption(),
              "隧道设计风速横断面有变化的隧道中是变化的,本处值为第一个横断面对应的设计风速!");
}

// ---- Local losses ----

TEST_F(Step2, LocalLossRowsAreAddedPickedUpdatedAndDeleted) {
    frmVentParam& w = step2();
    w.cmdUpdate.userClick(); // no rows: nothing
    w.cmdDelete.userClick();
    EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);

    w.txtzetapile.userType("1500");
    w.txtzeta.userType("0.5");
    w.cmdAdd.userClick();
    // A station outside the tunnel (1000 to 2000) or a coefficient that is no value is neither added nor
    // written over the selected row; a coefficient of 0 is one.
    for (const auto& [pile, zeta, why] : {std::tuple{"1100", "abc", "损失系数不是数"},
                                          {"1100", "-5", "损失系数小于0"},
                                          {"900", "1", "桩号超过了隧道范围"},
                                          {"12m", "1", "桩号不是数"},
                                          {"", "1", "桩号未填"}}) {
        test_support::TypeInto{{w.txtzetapile, pile}, {w.txtzeta, zeta}};
        for (platform::CommandButton* press : {&w.cmdAdd, &w.cmdUpdate}) {
            test_support::expectOneMessageOf([&] { press->userClick(); },
                                             {.prompt = std::string("局部压力损失的") + why + ", 请检查!"});
        }
    }
    w.txtzetapile.userType("1100");
    w.txtzeta.userType("0");
    w.cmdAdd.userClick();
    // Rows stay in the order added.
    EXPECT_EQ(test_support::rowsOf(w.lstzeta, 2), (std::vector<Row>{{"1500", "0.5"}, {"1100", "0"}}));

    w.lstzeta.userItemClick(1);
    EXPECT_EQ(w.txtzetapile.Text(), "1500");
    EXPECT_EQ(w.txtzeta.Text(), "0.5");
    w.txtzeta.userType("0.75");
    w.cmdUpdate.userClick();
    EXPECT_EQ(test_support::rowsOf(w.lstzeta, 2), (std::vector<Row>{{"1500", "0.75"}, {"1100", "0"}}));

    w.lstzeta.userItemClick(2);
    w.cmdDelete.userClick();
    EXPECT_EQ(test_support::rowsOf(w.lstzeta, 2), (std::vector<Row>{{"1500", "0.75"}}));
}

TEST_F(Step2, TheCoefficientDialogFillsTheCoefficientUnlessCancelled) {
    frmVentParam& w = step2();
    w.txtzeta.userType("0.9");
    // Closed with its close box: the coefficient typed before stays.
    test_stage::onModal<frmZeta>([](frmZeta& z) { Forms::unload(z, platform::vbFormControlMenu); });
    w.cmdZeta.userClick();
    EXPECT_EQ(w.txtzeta.Text(), "0.9");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());

    // A mitred elbow of 90°: s = sin 45° with π as 3.1415926, just under √½, so 0.946·s² + 2.05·s⁴ falls
    // just under 0.9855 → "0.985".
    test_stage::onModal<frmZeta>([](frmZeta& z) {
        z.lstZetaType.userClick(1);
        z.txttheta(1).userType("90");
        z.cmdCalculate.userClick();
        z.cmdOK.userClick();
    });
    w.cmdZeta.userClick();
    EXPECT_EQ(w.txtzeta.Text(), "0.985");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());
}

// ---- Next, Return and the close box ----

TEST_F(Step2, NextRefusesALocalLossOutsideTheTunnel) {
    frmVentParam& w = step2();
    w.lstCase.userClick(1);
    for (const char* pile : {"1000", "2000", "2000.01", "900"}) {
        w.lstzeta.ListItems.Add(pile).setSubItems(1, "0.5");
    }
    // A row as no editor writes it (a file edited by hand) is named first.
    w.lstzeta.ListItems(2).setSubItems(1, "0.5x");
    test_support::expectOneMessageOf([&] { w.cmdNextStep.userClick(); },
                                     {.prompt = "局部压力损失第2行的损失系数不是数, 请检查!"});
    w.lstzeta.ListItems(2).setSubItems(1, "0.5");
    platform::msgbox::reset();
    platform::msgbox::script(platform::vbOK);
    w.cmdNextStep.userClick();
    // Only the first row outside is reported; the parameters are published all the same.
    ASSERT_EQ(platform::msgbox::log().size(), 1u);
    EXPECT_EQ(platform::msgbox::log()[0].prompt,
              "局部压力损失系数说对应的桩号2000.01超过了隧道范围, 请检查!");
    EXPECT_EQ(platform::msgbox::log()[0].buttons, platform::vbOKOnly);
    EXPECT_FALSE(Forms::isLoaded<frmJet>());
    EXPECT_EQ(modPublic::CaseIndex, 2);
    EXPECT_DOUBLE_EQ(modPublic::QQ_req, 60);
    EXPECT_DOUBLE_EQ(modPublic::lambda_r, 0.02);

    // The rows at the tunnel's two ends pass.
    w.lstzeta.ListItems.Remove(4);
    w.lstzeta.ListItems.Remove(3);
    bool opened = false;
    test_stage::onModal<frmJet>([&](frmJet& jet) {
        opened = jet.IsModal();
        jet.cmdBack.userClick();
    });
    w.cmdNextStep.userClick();
    EXPECT_TRUE(opened);
}

template <class T> void expectScheme(frmVentParam& w, int position, const std::string& caption) {
    SCOPED_TRACE(caption);
    std::string shown;
    bool modal = false;
    test_stage::onModal<T>([&](T& scheme) {
        shown = scheme.Caption();
        modal = scheme.IsModal();
    });
    w.cmbNextStep.userSelect(position);
    w.cmdNextStep.userClick();
    EXPECT_EQ(shown, caption);
    EXPECT_TRUE(modal);
    // Unloaded when the modal call returns; step 2 stays.
    EXPECT_FALSE(Forms::isLoaded<T>());
    EXPECT_TRUE(Forms::isLoaded<frmVentParam>());
}

TEST_F(Step2, EachSchemeOpensItsWindowModallyAndUnloadsIt) {
    frmVentParam& w = step2();
    w.lstCase.userClick(1);
    expectScheme<frmJet>(w, 0, "Step 3: 射流风机通风方式");
    expectScheme<frmConcentrate>(w, 1, "Step 3: 集中送入通风方式");
    expectScheme<frmShaftEject>(w, 2, "Step3: 竖井排出通风方式");
    expectScheme<frmShaftAndJet>(w, 3, "Step 3: 单竖井与射流风机组合通风方式");
    expectScheme<frmMultiShaftAndJet>(w, 4, "Step 3: 多竖井送排式与射流风机组合通风方式");
    expectScheme<frmLateral3>(w, 5, "全横向式通风计算");
    // The shaft-exhaust window sees the case published just before it opened.
    EXPECT_EQ(modPublic::CaseIndex, 2);
}

TEST_F(Step2, SchemeWindowsLeaveByTheirBackButtons) {
    frmVentParam& w = step2();
    w.lstCase.userClick(1);
    test_stage::onModal<frmMultiShaftAndJet>([](frmMultiShaftAndJet& s) { s.cmdBack.userClick(); });
    w.cmbNextStep.userSelect(4);
    w.cmdNextStep.userClick();
    test_stage::onModal<frmLateral3>([](frmLateral3& s) { s.cmdClose.userClick(); });
    w.cmbNextStep.userSelect(5);
    w.cmdNextStep.userClick();
    EXPECT_FALSE(Forms::isLoaded<frmMultiShaftAndJet>());
    EXPECT_FALSE(Forms::isLoaded<frmLateral3>());
}

TEST_F(Step2, TheTransverseSchemeServesTwoWayTrafficOnly) {
    frmVentParam& w = step2();
    w.lstCase.userClick(0);
    w.cmbNextStep.userSelect(5);
    platform::msgbox::script(platform::vbOK);
    w.cmdNextStep.userClick();
    test_support::expectOneMessage({.prompt = "全(半)横向通风方式计算仅适用于双向交通工况！"});
    EXPECT_FALSE(Forms::isLoaded<frmLateral3>());
    EXPECT_EQ(modPublic::CaseIndex, 1);
    EXPECT_EQ(w.txtQQ_req.Text(), "50");
}

TEST_F(Step2, ReturnAndTheCloseBoxBothPublish) {
    frmVentParam& w = step2();
    w.lstCase.userClick(2);
    w.txtv_n.userType("1.5");
    w.cmdReturn.userClick();
    EXPECT_FALSE(Forms::isLoaded<frmVentParam>());
    EXPECT_DOUBLE_EQ(modPublic::v_n, 1.5);
    EXPECT_DOUBLE_EQ(modPublic::QQ_req, 40);
    EXPECT_DOUBLE_EQ(modPublic::zeta_e, 0.6);
    EXPECT_EQ(modPublic::CaseIndex, 3);
    EXPECT_DOUBLE_EQ(modPublic::v_r, 0.444); // 40 / 90 → "0.444"

    frmVentParam& again = step2();
    EXPECT_EQ(again.txtv_n.Text(), "1.5");
    again.txtv_n.userType("4");
    ASSERT_TRUE(Forms::unload(again, platform::vbFormControlMenu));
    EXPECT_DOUBLE_EQ(modPublic::v_n, 4);
    EXPECT_EQ(step2().txtv_n.Text(), "4");
}

// ---- Scheme windows reopened after step 2 changed ----

/// What a scheme window showed of one result and in its hint line as it opened.
struct Reopened {
    std::string result, tip;
};
using Reopen = std::function<Reopened(frmReq&, const std::string& lambda, bool compute)>;

/// Opens scheme window W from step 2 on `caseIndex` with λr `lambda`, notes what it shows, and computes
/// with `compute` first when asked.
template <class W>
Reopen reopen(int scheme, int caseIndex, std::function<void(W&)> compute,
              std::function<std::string(W&)> result) {
    return [=](frmReq& req, const std::string& lambda, bool calc) {
        Reopened shown;
        EXPECT_TRUE(test_support::openScheme<W>(
            req, scheme,
            [&](W& w, frmVentParam&) {
                shown.tip = w.lblTip.Caption();
                if (calc) {
                    compute(w);
                }
                shown.result = result(w);
            },
            [&](frmVentParam& step2) {
                step2.lstCase.setListIndex(caseIndex);
                step2.txtlambda_r.set(lambda);
            }));
        return shown;
    };
}

TEST(SchemeReopened, UnderAnotherFrictionShowsNoneOfItsResults) {
    // Each window, and whether its template keeps the inputs its results were computed with.
    const std::vector<std::tuple<const char*, bool, Reopen>> windows = {
        {"concentrated supply", false,
         reopen<frmConcentrate>(
             1, 0, [](frmConcentrate& w) { w.cmdCalculateJet.userClick(); },
             [](frmConcentrate& w) { return w.txtdeltap_b.Text(); })},
        {"shaft exhaust", false,
         reopen<frmShaftEject>(
             2, 0,
             [](frmShaftEject& w) {
                 w.cmdCalculateSectionQQ_req.userClick();
                 w.cmdCalculatePtot3.userClick();
             },
             [](frmShaftEject& w) { return w.txtp_tot3.Text(); })},
        {"shaft and jet", true,
         reopen<frmShaftAndJet>(
             3, 0,
             [](frmShaftAndJet& w) {
                 w.cmdCalculateSectionQQ_req.userClick();
                 w.cmdCalculatePtot3.userClick();
             },
             [](frmShaftAndJet& w) { return w.txtdeltap_r1.Text(); })},
        {"several shafts", true,
         reopen<frmMultiShaftAndJet>(
             4, 0, [](frmMultiShaftAndJet& w) { w.cmdShaftSection.userClick(); },
             [](frmMultiShaftAndJet& w) {
                 return w.lstShaftSection.ListItems.Count() > 0 ? w.lstShaftSection.ListItems(1).SubItems(10)
                                                                : std::string("no section");
             })},
    };
    const std::string hint = "隧道壁面摩阻系数λr已由0.02变为0.025，原计算结果已清空，请重新计算。";
    for (const auto& [name, templateSays, open] : windows) {
        SCOPED_TRACE(name);
        frmReq& req = Forms::instance<frmReq>();
        test_support::saveTemplateProject(req);
        // Nor are the template's results, computed under 0.02 like the project's below.
        if (templateSays) {
            const Reopened fromTemplate = open(req, "0.025", false);
            EXPECT_EQ(fromTemplate.result, "");
            EXPECT_NE(fromTemplate.tip.find(hint), std::string::npos) << fromTemplate.tip;
        }
        const std::string computed = open(req, "0.02", true).result;
        ASSERT_FALSE(computed.empty());
        // Under the inputs it was computed with: the figure and no line of it.
        const Reopened same = open(req, "0.02", false);
        EXPECT_EQ(same.result, computed);
        EXPECT_EQ(same.tip.find("原计算结果已清空"), std::string::npos) << same.tip;
        const Reopened other = open(req, "0.025", false);
        EXPECT_EQ(other.result, "");
        EXPECT_NE(other.tip.find(hint), std::string::npos) << other.tip;
        Forms::destroyAll();
        std::filesystem::remove_all(test_stage::appFolder() + "/proj.par");
    }
}

// ---- Scheme windows reopened after the main window's tunnel changed ----

using test_support::moveTunnelEnd, test_support::onPage, test_support::Seen, test_support::shownThenComputed,
    test_support::texts, test_support::typeSectionArea;

Seen jet(frmReq& req) {
    return shownThenComputed<frmJet>(req, 0,
                                     texts(&frmJet::txtdeltap_r, &frmJet::txti, &frmJet::txtTotalPower),
                                     [](frmJet& w) { w.cmdCalculateJet.userClick(); });
}

Seen concentrate(frmReq& req) {
    using W = frmConcentrate;
    return shownThenComputed<W>(req, 1, texts(&W::txtdeltap_r, &W::txtPP_tot, &W::txtSS_tot),
                                [](W& w) { w.cmdCalculateJet.userClick(); });
}

/// Its first section's demand and resistance, and its portals' stations, on the 1 km case.
Seen severalShafts(frmReq& req) {
    const auto shown = [](frmMultiShaftAndJet& w) {
        auto& rows = w.lstShaftSection.ListItems;
        return Row{rows(1).SubItems(2), rows(1).SubItems(10), rows(1).Text(), rows(rows.Count()).SubItems(1)};
    };
    return shownThenComputed<frmMultiShaftAndJet>(
        req, 4, shown, [](frmMultiShaftAndJet& w) { w.cmdShaftSection.userClick(); },
        [](frmVentParam& step2) { step2.lstCase.setSelected(3, true); });
}

/// The neutral point of transverse (two-way), semi-transverse computed, then with `full` full transverse.
Seen transverse(frmReq& req, bool full = true) {
    const auto compute = [full](frmLateral3& w) {
        w.OptionButton2.userClick();
        w.cmdCalculatePtot3.userClick();
        if (full) {
            w.optTranverse.userClick();
            w.cmdCalculatePtot3.userClick();
        }
    };
    return shownThenComputed<frmLateral3>(req, 5, texts(&frmLateral3::txtPileC, &frmLateral3::txtPC), compute,
                                          [](frmVentParam& step2) { step2.lstCase.setSelected(1, true); });
}

/// The tunnel ending at 14500 with a density of 1.20, and `change` made on step 2, which is left by Return.
void endDensityAndStep2(frmReq& r, const std::function<void(frmVentParam&)>& change) {
    moveTunnelEnd(r, "14500");
    r.txtRHO.set("1.20");
    test_stage::onModal<frmVentParam>([&](frmVentParam& step2) {
        change(step2);
        step2.cmdReturn.userClick();
    });
    r.cmdNextStep.userClick();
}

void severalShaftsInputs(frmReq& r) {
    r.txtStartPile.set("10100");
    r.chkBlock.set(0);
    r.txtBlockStartPile.set("10200");
    endDensityAndStep2(r, [](frmVentParam& s) { s.lstzeta.ListItems.Add("12000").setSubItems(1, "0.5"); });
}

void transverseInputs(frmReq& r) {
    endDensityAndStep2(r, [](frmVentParam& step2) { step2.txtlambda_r.set("0.025"); });
}

TEST(SchemeReopened, UnderAnotherTunnelShowsNoneOfItsResults) {
    const struct {
        const char* what;
        Seen (*open)(frmReq&);
        bool computeFirst; // the template's file keeps no inputs of its own
        void (*change)(frmReq&);
        const char* named; // each change the case makes, "|" between them
        Row computed;
    } cases[] = {
        // clang-format off
        {"jet, a section's area", jet, false, [](frmReq& r) { typeSectionArea(r, "80"); },
         "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,80,31.21,10.253", {"102.04", "14.0", "588.00"}},
        {"jet, the density", jet, false, [](frmReq& r) { onPage(r, 1).txtRHO.userType("1.20"); },
         "空气密度ρ已由1.01变为1.2", {"230.81", "20.0", "840.00"}},
        {"jet, the tunnel's end", jet, false, [](frmReq& r) { moveTunnelEnd(r, "14500"); },
         "隧道终点桩号已由15235变为14500", {"170.02", "18.0", "756.00"}},
        {"concentrated supply, a section's area", concentrate, true,
         [](frmReq& r) { typeSectionArea(r, "80"); }, "隧道断面第1行已由15235,63.96,31.21,8.197变为",
         {"101.71", "1007.80", "528.05"}},
        {"concentrated supply, the density", concentrate, true,
         [](frmReq& r) { onPage(r, 1).txtRHO.userType("1.20"); }, "空气密度ρ已由1.01变为1.2",
         {"231.89", "1459.69", "905.86"}},
        // The template's opening stands at 10100: a start there would refuse it.
        {"concentrated supply, the start station", concentrate, true,
         [](frmReq& r) { r.txtStartPile.set("10050"); }, "隧道起点桩号已由10000变为10050",
         {"194.90", "1298.43", "813.21"}},
        {"several shafts, the portals, the density and the 1 km window", severalShafts, true,
         severalShaftsInputs, "局部压力损失已由空变为12000:0.5|隧道起点桩号已由10000变为10100|"
         "隧道终点桩号已由15235变为14500|隧道纵坡第2行|隧道断面第1行|空气密度ρ已由1.01变为1.2|"
         "1km阻滞区段起点桩号已由10000变为10200|区段1需风量已由", {"58.88", "42.16", "10100", "14500"}},
        {"full transverse, the tunnel's end and the density", [](frmReq& r) { return transverse(r); }, true,
         transverseInputs, "隧道壁面摩阻系数λr已由0.02变为0.025|隧道终点桩号已由15235变为14500|隧道断面第1行|"
         "空气密度ρ已由1.01变为1.2|区段需风量Qreq已由", {"14429.69", "57.57"}},
        // Step 2 works Am(双向) out of the large vehicles' area; the demand stays as it was.
        {"full transverse, step 2's Am(双向)", [](frmReq& r) { return transverse(r); }, true,
         [](frmReq& r) { test_stage::onModal<frmVentParam>([](frmVentParam& s) { s.txtAA_cl.userType("8.055");
             s.cmdReturn.userClick(); }); r.cmdNextStep.userClick(); },
         "车辆等效阻抗面积Am(双向)已由2.41变为3.25", {"14135.85", "48.30"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmReq& req = Forms::instance<frmReq>();
        test_support::saveTemplateProject(req);
        const Seen first = c.open(req);
        if (c.computeFirst) {
            c.open(req);
        }
        // Reopened with nothing of its inputs changed: the results stand and nothing is named.
        req.txtProjectName.set("另一隧道");
        const Seen same = c.open(req);
        EXPECT_EQ(same.opened, c.computeFirst ? same.computed : first.opened);
        EXPECT_EQ(same.tip.find("原计算结果已清空"), std::string::npos) << same.tip;
        c.change(req);
        const Seen changed = c.open(req);
        EXPECT_EQ(changed.opened, Row(changed.opened.size())) << "stale results shown";
        test_support::expectNamed(changed.tip, c.named);
        EXPECT_EQ(changed.computed, c.computed);
        Forms::destroyAll();
        for (const char* ext : {".par", ".jet", ".con", ".msj", ".tra"}) {
            std::filesystem::remove(test_support::projectFile(ext));
        }
    }
}

TEST(SchemeReopened, SemiTransverseWorksItsResultsAgainFromTheTunnelAsItStands) {
    frmReq& req = Forms::instance<frmReq>();
    test_support::saveTemplateProject(req);
    EXPECT_EQ(transverse(req, false).computed, (Row{"14457.93", "46.50"}));
    moveTunnelEnd(req, "14500");
    const Seen semi = transverse(req, false);
    EXPECT_EQ(semi.opened, semi.computed);
    EXPECT_EQ(semi.opened, (Row{"14166.02", "39.97"}));
}

} // namespace
