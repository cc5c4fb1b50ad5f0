// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/frmAxialFanDesign.h"

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/scheme_file.h"
#include "platform/text_file.h"
#include "platform/textcodec.h"
#include "tests/support/shown_texts.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tests/support/written_files.h"
#include "tests/support/list_rows.h"
#include "tests/support/refused_report.h"
#include "tests/tools/own_file_sweep.h"
#include "tools/axial_fan_file.h"
#include "ventparam/frmZeta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <tuple>

using platform::Forms;
using test_support::Row;
using test_support::rowsOf;

namespace {

namespace fs = std::filesystem;

// Each test starts with the main window made, a project named tunnel.vnt in the application folder
// and an empty fan list. Each fan's file then lands beside it, and no fan from an earlier test is
// listed.
class AxialFanWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Forms::instance<frmReq>();
        modPublic::ProjectFile = test_stage::appFolder() + "/tunnel.vnt";
        // Tests that want saved fans pass their numbers to open(), which replaces this list before
        // the window exists.
        modPublic::AxialFanList.items.clear();
    }

    // A fan's own file is the project name, an underscore and the fan number with extension .afd.
    // Fan "A1" gives tunnel_A1.afd, and an empty number gives tunnel_.afd, which several tests
    // check is never written.
    std::string fanFile(const std::string& fanNo) const {
        return test_stage::appFolder() + "/tunnel_" + fanNo + ".afd";
    }

    // Writes a fan file through the file format alone, without the window, so a test can open on
    // saved fans. Supply and Exhaust are set opposite so that one option is on. The ASSERT inside
    // this void helper ends only the helper, not the calling test.
    void writeFan(const std::string& fanNo, const std::string& Q, bool supply = true) {
        tools::AxialFanTexts fan;
        fan.Q = Q;
        fan.N = "1";
        fan.RHO = "1.2";
        fan.Supply = supply;
        fan.Exhaust = !supply;
        fan.p_s = "300";
        fan.t = "273";
        fan.P = "101.32";
        fan.eta = "0.8";
        fan.etam = "0.925";
        fan.k = "1.15";
        ASSERT_TRUE(textfile::WriteAtomically(fanFile(fanNo), tools::AxialFanFileBytes(fan)));
    }

    // The list is replaced before the window instance is made, because the window takes its fans
    // from this list as it opens and shows the first of them.
    frmAxialFanDesign& open(std::vector<std::string> fans = {}) {
        modPublic::AxialFanList.items = std::move(fans);
        return Forms::instance<frmAxialFanDesign>();
    }

    // Adds one straight piece. The diameter is typed after area and perimeter because typing those
    // two recomputes the diameter box, and the typed D must be the one the row stores.
    static void addStraight(frmAxialFanDesign& w, const std::string& L, const std::string& A,
                            const std::string& P, const std::string& D, const std::string& lambda) {
        w.txtSectionPile.userType(L);
        // A ticked check box makes the next row a tapered piece that keeps only its length, so it
        // is cleared before the section boxes are read.
        if (w.chkKS.Value() == 1) {
            w.chkKS.userClick();
        }
        test_support::TypeInto{
            {w.txtSectionArea, A}, {w.txtSectionPerimeter, P}, {w.txtSectionD, D}, {w.txtlambdra, lambda}};
        w.cmdAddSection.userClick();
    }

    /// The hand-worked fan: one straight piece L 100, A 10, D 3.5, λ 0.02; Q 100, ρ 1.2, v_o 10, p_s 300,
    /// Disc 1, N 2, t 273, P 101.32, η 0.8, ηm 0.925, k 1.15.
    static void typeHandFan(frmAxialFanDesign& w) {
        // Typed in this order, the flow, one step up from the template's single fan (N 1 to 2),
        // the outlet speed, the parallel factor and then the piece.
        w.txtQ.userType("100");
        w.udN.userUp();
        w.txtv.userType("10");
        w.txtDisc.userType("1");
        // The perimeter 11.4286 is 4 × 10 / 3.5, so the diameter the window works from area and
        // perimeter agrees with the typed 3.5.
        addStraight(w, "100", "10", "11.4286", "3.5", "0.02");
    }

    // An unreadable file becomes one "<unreadable>" line, so the searches and size checks that
    // follow fail as test failures instead of throwing from value().
    static std::vector<std::string> fileLines(const std::string& path) {
        return textfile::ReadLines(path).value_or(std::vector<std::string>{"<unreadable>"});
    }
};

} // namespace

TEST_F(AxialFanWindow, OpensWithNoFansOnDesignTextsAndWritesNothing) {
    frmAxialFanDesign& w = open();
    EXPECT_EQ(w.Caption(), "轴流风机动力设计");
    EXPECT_EQ(w.lstFanNo.ListItems.Count(), 0);
    EXPECT_EQ(w.lstFanNo.ColumnHeaders(1).Text(), "风机编号");
    EXPECT_EQ(w.lstSection.ColumnHeaders.Count(), 8);
    EXPECT_EQ(w.lstSection.ColumnHeaders(2).Text(), "渐扩|缩");
    test_support::ExpectTexts{{w.txtFanNo, ""},   {w.txtRHO, "1.2"}, {w.txtp_s, "300"},    {w.txtt, "273"},
                              {w.txtP, "101.32"}, {w.txteta, "0.8"}, {w.txtetam, "0.925"}, {w.txtk, "1.15"}};
    EXPECT_TRUE(w.optFanType1.Value());
    EXPECT_EQ(w.lbl1.Caption(), "送风口风速vb(m/s):");
    EXPECT_EQ(w.lbl4.Caption(), "送风机设计风压ptotb(Pa):");
    EXPECT_EQ(w.txtQ.BackColor(), platform::RGB(255, 255, 192));
    EXPECT_FALSE(w.Tables.TabA03_1B.empty());
    // Closing a window that never had a fan number writes no tunnel_.afd and leaves the project's
    // fan list empty.
    w.cmdClose.userClick();
    EXPECT_FALSE(fs::exists(fanFile("")));
    EXPECT_TRUE(modPublic::AxialFanList.empty());
}

TEST_F(AxialFanWindow, ANewFanComputesOnTheTemplatesDefaults) {
    // One fan alone runs without a parallel-operation loss: the template's factor is 1. With the flow and
    // outlet speed the template leaves to the engineer, an empty duct gives (60 + 0 + 300)·1.1 = 396.00 Pa.
    frmAxialFanDesign& w = open();
    // The first pass works on the window as opened, with no number. The second works on fan "2",
    // put straight into the list control without a file of its own.
    for (const char* fanNo : {"", "2"}) {
        SCOPED_TRACE(fanNo);
        // A non-empty number is the second pass.
        if (*fanNo != 0) {
            // A number without a file of its own shows the template fan.
            w.txtDisc.userType("");
            w.lstFanNo.ListItems.Add(fanNo);
            w.lstFanNo.userItemClick(1);
        }
        EXPECT_EQ(w.txtDisc.Text() + "|" + w.txtQ.Text(), "1|");
        test_support::TypeInto{{w.txtQ, "100"}, {w.txtv, "10"}};
        w.cmdCalculate.userClick();
        EXPECT_TRUE(platform::msgbox::log().empty());
        test_support::ExpectTexts{{w.txtp_d, "0.00"}, {w.txtp_tot, "396.00"}};
    }
}

TEST_F(AxialFanWindow, OpeningASavedProjectLoadsTheFirstFan) {
    // Fan 2 is saved as an exhaust fan, so selecting it must also switch the option and the
    // exhaust wording of the labels.
    writeFan("1", "80");
    writeFan("2", "60", false);
    frmAxialFanDesign& w = open({"1", "2"});
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"1"}, {"2"}}));
    EXPECT_EQ(w.txtFanNo.Text(), "1");
    EXPECT_EQ(w.txtQ.Text(), "80");
    // No content is written under the empty number before a fan is shown.
    EXPECT_FALSE(fs::exists(fanFile("")));

    w.lstFanNo.userItemClick(2);
    EXPECT_EQ(w.txtFanNo.Text(), "2");
    EXPECT_EQ(w.txtQ.Text(), "60");
    EXPECT_TRUE(w.optFanType2.Value());
    EXPECT_EQ(w.lbl3.Caption(), "排风口处总升压力pse(Pa):");
}

TEST_F(AxialFanWindow, MenuShowsTheWindowModallyOverTheMainWindow) {
    bool shown = false;
    // The callback runs while the window is shown modally by the menu click below. The fan it adds
    // must reach the project list and its own file once it closes.
    test_stage::onModal<frmAxialFanDesign>([&](frmAxialFanDesign& w) {
        shown = true;
        EXPECT_TRUE(w.IsModal());
        w.txtFanNo.userType("A1");
        w.cmdAddFan.userClick();
        w.cmdClose.userClick();
    });
    Forms::instance<frmReq>().mnuToolsmnuFanPowerAnalysis.userClick();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Forms::isLoaded<frmAxialFanDesign>());
    EXPECT_EQ(modPublic::AxialFanList.items, std::vector<std::string>{"A1"});
    EXPECT_TRUE(fs::exists(fanFile("A1")));
}

TEST_F(AxialFanWindow, ComputesTheHandWorkedFan) {
    frmAxialFanDesign& w = open();
    typeHandFan(w);
    EXPECT_EQ(w.txtN.Text(), "2");
    w.cmdCalculate.userClick();
    // 0.02·100·0.6·10²/3.5 = 34.29; (60 + 34.29 + 300)·1.1 = 433.72;
    // 50·433.72·293·101.32/(1000·0.8·273·101.325) = 29.09; 29.09·1.15/0.925 = 36.17.
    test_support::ExpectTexts{
        {w.txtp_d, "34.29"}, {w.txtp_tot, "433.72"}, {w.txtSSkw, "29.09"}, {w.txtMM, "36.17"}};

    w.optFanType2.userClick();
    EXPECT_EQ(w.lbl2.Caption(), "排风口,排风井及连接风道总压力损失pde(Pa):");
    // The negative design pressure raises one message box; OK is queued for it.
    platform::msgbox::script(platform::vbOK);
    w.cmdCalculate.userClick();
    // (60 + 34.29 − 300)·1.1 = −226.28, shown with its sign; the opening's pressure drives the air, so
    // no fan power is worked from it (not −15.18 and −18.87 kW).
    EXPECT_EQ(w.txtp_tot.Text(), "-226.28");
    EXPECT_EQ(w.txtSSkw.Text(), "");
    EXPECT_EQ(w.txtMM.Text(), "");
    test_support::expectOneMessage(
        {.prompt = "设计风压为负：风道在该方向不需要风机升压，不计算风机功率和电机功率。"});

    // Empty lists: p_d 0.00 and p_tot = (60 − 300)·1.1 = −264.00.
    w.cmdDeleteSection.userClick();
    platform::msgbox::script(platform::vbOK);
    w.cmdCalculate.userClick();
    EXPECT_EQ(w.txtp_d.Text(), "0.00");
    EXPECT_EQ(w.txtp_tot.Text(), "-264.00");
    // With no pieces left there is no speed to take at any position.
    EXPECT_NEAR(w.GetSpeedAtPosition(1), 0, 0);
}

TEST_F(AxialFanWindow, AStepThatCannotBeFormedLeavesNoStaleResults) {
    frmAxialFanDesign& w = open();
    // A numbered fan is added first, so the report later in this test has a fan to print.
    w.txtFanNo.userType("1");
    w.cmdAddFan.userClick();
    typeHandFan(w);
    w.cmdCalculate.userClick();
    ASSERT_EQ(w.txtMM.Text(), "36.17");

    // A blank parallel factor refuses the design pressure. The friction loss, which does not rest
    // on that factor, keeps 34.29, while the pressure and both powers built on it are emptied.
    w.txtDisc.userType("");
    platform::msgbox::script(platform::vbOK);
    w.cmdCalculate.userClick();
    test_support::ExpectTexts{{w.txtp_d, "34.29"}, {w.txtp_tot, ""}, {w.txtSSkw, ""}, {w.txtMM, ""}};
    test_support::expectOneMessage(
        {.prompt = "多台风机并列运行效率损失不能为0或空，设计风压无法计算。", .title = "轴流风机动力设计"});
    // No later step works from the refused pressure, nor does the report print one.
    w.cmdReport.userClick();
    const auto report = fileLines(test_stage::appFolder() + "/tunnel_轴流风机动力设计.rpt");
    for (const char* line :
         {"送风机设计风压ptotb(Pa):\t未计算", "风机功率Skw(kW): 未计算", "电机功率M1(kW):      未计算",
          "多台风机并列运行效率损失不能为0或空，设计风压无法计算。"}) {
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
    }

    // With the pressure restored, a zero fan efficiency leaves 433.72 standing but empties fan and
    // motor power, since each rests on the step before.
    w.txtDisc.userType("1");
    w.txteta.userType("0");
    platform::msgbox::script(platform::vbOK);
    w.cmdCalculate.userClick();
    EXPECT_EQ(w.txtp_tot.Text(), "433.72");
    EXPECT_EQ(w.txtSSkw.Text(), "");
    EXPECT_EQ(w.txtMM.Text(), "");
    EXPECT_EQ(platform::msgbox::log().back().prompt, "风机效率η不能为0或空，风机功率无法计算。");

    w.txteta.userType("0.8");
    // A blank motor efficiency keeps the fan power 29.09 and empties only the motor power, the
    // last step of the chain.
    w.txtetam.userType("");
    platform::msgbox::script(platform::vbOK);
    w.cmdCalculate.userClick();
    EXPECT_EQ(w.txtSSkw.Text(), "29.09");
    EXPECT_EQ(w.txtMM.Text(), "");
    EXPECT_EQ(platform::msgbox::log().back().prompt, "电机效率ηm不能为0或空，电机功率无法计算。");
}

// A box read blank is marked; a fan's flow, density or speed left blank is refused by its name and stays
// blank. Missing tables are named as the window opens, and a duct that needs one is refused by its name.
TEST_F(AxialFanWindow, ABlankBoxOrAMissingTableIsMarkedOrRefusedByItsName) {
    using W = frmAxialFanDesign;
    // Each row gives the box, the text typed into it, the expected number mark followed by the box
    // text, and the last message expected after adding and calculating. An empty message means
    // none was expected.
    const std::tuple<platform::TextBox W::*, const char*, const char*, const char*> rows[] = {
        {&W::txtQ, "", "未填", "流量不能为0或空，风道压力损失无法计算。"},
        {&W::txtRHO, "", "未填", "空气密度不能为0或空，风道压力损失无法计算。"},
        {&W::txtv, "", "未填", "送风口风速vb不能为0或空，设计风压无法计算。"},
        {&W::txtP, "", "未填", "环境大气压p1不能为0或空，风机功率无法计算。"},
        {&W::txtk, "", "未填", "容量安全系数k不能为0或空，电机功率无法计算。"},
        {&W::txteta, "", "未填", "风机效率η不能为0或空，风机功率无法计算。"},
        {&W::txtetam, "0.9x", "不是数0.9x", "电机效率ηm不是数，电机功率无法计算。"},
        // Not from the leading number (58.18 kW for 29.09 at "1x"), nor a negative power.
        {&W::txtN, "1x", "不是数1x", "风机数量不是数，风机功率无法计算。"},
        {&W::txteta, "0.7x", "不是数0.7x", "风机效率η不是数，风机功率无法计算。"},
        {&W::txtt, "300x", "不是数300x", "环境温度t1不是数，风机功率无法计算。"},
        {&W::txtN, "-5", "不大于0-5", "风机数量不大于0，风机功率无法计算。"},
        {&W::txteta, "-5", "不大于0-5", "风机效率η不大于0，风机功率无法计算。"},
        {&W::txtp_s, "-5", "小于0-5", "送风口处总升压力psb小于0，设计风压无法计算。"},
        // A row's cell is typed, a 0 too: a blank one is no row.
        {&W::txtzeta, "", "未填", "损失系数ξ未填，该行未添加。"},
        {&W::txtSectionPile, "", "未填", "区段长度未填，该行未添加。"},
        {&W::txtSectionArea, "5", "5",
         "系数表文件中没有风道局部损失系数表 TabA03_1A，风道压力损失无法计算。"}};
    for (const auto& [box, typed, shown, refusal] : rows) {
        // Each row starts with an empty message log and every question answered, so the last
        // prompt is the one this row raised.
        platform::msgbox::reset(), platform::msgbox::setAutoAnswer(true);
        // Only the last row renames the headers of both coefficient tables to [oldTabA03_1A] and
        // [oldTabA03_1B]. The window opened next therefore finds neither table, and no earlier row
        // is affected.
        if (box == &W::txtSectionArea) {
            const std::string tables = test_stage::appFolder() + "/ConfigFiles/autocadconfig.txt";
            test_support::writeBytes(tables,
                                     std::regex_replace(test_support::bytesOf(tables),
                                                        std::regex("\\[(TabA03_1[AB])\\]"), "[old$1]"));
        }
        W& w = open();
        typeHandFan(w);
        (w.*box).userType(typed);
        // The ξ and length boxes only feed rows: a loss row at position 5 is added, and the
        // refusal comes as the row is added, not from the calculation.
        const bool row = box == &W::txtzeta || box == &W::txtSectionPile;
        if (row) {
            w.txtzetapile.userType("5"), w.cmdAddZeta.userClick();
        }
        w.cmdAddSection.userClick(), w.cmdCalculate.userClick();
        EXPECT_EQ(platform::msgbox::log().empty() ? "" : platform::msgbox::log().back().prompt, refusal);
        EXPECT_EQ((w.*box).NumberMark() + (w.*box).Text(), shown);
        // The motor power is empty exactly when a refusal is expected and the box is not a row
        // editor. A refused row leaves the hand fan's duct intact, so its powers still come out.
        EXPECT_EQ(w.txtMM.Text().empty(), *refusal != 0 && !row);
        Forms::unload(w);
    }
    // The log was reset for the last row, so it holds just two prompts: the missing-tables notice
    // raised as the window opened, and that row's refusal.
    EXPECT_EQ(platform::msgbox::log().size() == 2 ? platform::msgbox::log()[0].prompt : "",
              "系数表文件 configfiles\\autocadconfig.txt 中以下系数表未能读入: "
              "TabA03_1A, TabA03_1B\r\n需要这些系数的风道压力损失将不予计算.");
    platform::msgbox::setAutoAnswer(false);
}

// After 计算, a change of an input empties the results from the step it feeds on and names itself; the
// boxes that only edit a row reach nothing until the row is written.
TEST_F(AxialFanWindow, EachInputEmptiesTheResultsRestingOnIt) {
    using W = frmAxialFanDesign;
    const struct {
        std::function<void(W&)> change;
        // Steps are numbered 0 for the friction loss, 1 for the design pressure, 2 for fan power
        // and 3 for motor power; 4 empties none of them.
        std::size_t from; // the first step emptied
        // The text of the change in the tip label. "" means a tip whose exact wording is not
        // checked, and nullptr means no tip at all.
        const char* named;
        const char* p_d = nullptr; // what 计算 then gives
    } rows[] = {
        {[](W& w) { w.txtQ.userType("110"); }, 0, "流量(m^3/s)已由100变为110", "41.49"}, // not 34.29
        {[](W& w) { addStraight(w, "50", "5", "8", "2.5", "0.02"); }, 0, "沿程损失管段已由1行变为2行"},
        {[](W& w) { w.lstSection.userItemClick(1), w.cmdDeleteSection.userClick(); }, 0, ""},
        {[](W& w) {
             w.lstSection.userItemClick(1), w.txtSectionPile.userType("90"), w.cmdUpdateSection.userClick();
         },
         0, ""},
        {[](W& w) { w.txtzetapile.userType("10"), w.txtzeta.userType("0.5"), w.cmdAddZeta.userClick(); }, 0,
         "局部损失已由0行变为1行"},
        {[](W& w) { w.optFanType2.userClick(); }, 1, "风机类型已由送风机变为排风机"},
        {[](W& w) { w.txtp_s.userType("200"); }, 1, "送风口处总升压力psb(Pa)已由300变为200"},
        {[](W& w) { w.udN.userUp(); }, 2, "风机数量(台)已由2变为3"},
        {[](W& w) { w.txtetam.userType("0.9"); }, 3, "效率ηm(0.90-0.95)已由0.925变为0.9"},
        {[](W& w) { w.txtSectionPile.userType("7"), w.chkKS.userClick(); }, 4, nullptr},
    };
    for (const auto& row : rows) {
        W& w = open();
        typeHandFan(w);
        w.cmdCalculate.userClick();
        platform::TextBox* results[] = {&w.txtp_d, &w.txtp_tot, &w.txtSSkw, &w.txtMM};
        SCOPED_TRACE(row.named == nullptr ? "editor" : row.named);
        row.change(w);
        for (std::size_t k = 0; k < 4; ++k) {
            // Result box k is empty exactly when its step is at or after the first emptied step.
            EXPECT_EQ(results[k]->Text().empty(), k >= row.from) << k;
        }
        EXPECT_EQ(w.lblTip.Caption().empty(), row.named == nullptr);
        // Where the exact tip is not checked, the label is compared with itself, so only the tip's
        // presence counts.
        const bool exact = row.named != nullptr && *row.named != 0;
        EXPECT_EQ(w.lblTip.Caption(),
                  exact ? std::string(row.named) + "，原计算结果已清空，请重新计算。" : w.lblTip.Caption());
        // Every message during the new calculation is answered, for the exhaust-fan row whose
        // negative pressure raises one.
        platform::msgbox::setAutoAnswer(true);
        w.cmdCalculate.userClick();
        EXPECT_EQ(w.lblTip.Caption(), "");
        EXPECT_EQ(w.txtp_d.Text(), row.p_d != nullptr ? row.p_d : w.txtp_d.Text());
        Forms::unload(w);
    }
}

TEST_F(AxialFanWindow, SectionAndLossEditors) {
    frmAxialFanDesign& w = open();
    // Area 0.5 and perimeter 2.0 give the diameter 1.000; a zero perimeter keeps it.
    w.txtSectionArea.userType("0.5");
    w.txtSectionPerimeter.userType("2.0");
    // D = 4 × 0.5 / 2.0 = 1.000. A perimeter of 0 would divide by zero, so the diameter shown
    // stays as it was.
    EXPECT_EQ(w.txtSectionD.Text(), "1.000");
    w.txtSectionPerimeter.userType("0");
    EXPECT_EQ(w.txtSectionD.Text(), "1.000");

    // "水泥浆壁面(粗糙)": Δ 4.7 and λ = 1/(1.1138 − 2·log10(0.0047))² = 0.0302 → "0.030"; the list hides.
    w.cmdSectionDelta.userClick();
    EXPECT_TRUE(w.lstWallMaterial.Visible());
    // Entry 3 fills no roughness and leaves the list open; entry 6 fills both Δ and λ, using the
    // diameter 1.000 above, and hides it.
    w.lstWallMaterial.userClick(3);
    EXPECT_EQ(w.txtSectionDelta.Text(), "");
    EXPECT_TRUE(w.lstWallMaterial.Visible());
    w.lstWallMaterial.userClick(6);
    EXPECT_EQ(w.txtSectionDelta.Text(), "4.7");
    EXPECT_EQ(w.txtlambdra.Text(), "0.030");
    EXPECT_FALSE(w.lstWallMaterial.Visible());
    // Without a diameter no λ can be formed: the box shows none.
    w.txtSectionD.userType("");
    w.cmdSectionDelta.userClick();
    // With the diameter box blank, entry 0 still closes the list but cannot form λ.
    w.lstWallMaterial.userClick(0);
    EXPECT_EQ(w.txtlambdra.Text(), "");

    // Each of these rows stores the Δ left in its box by the last material choice, shown as 0.5 in
    // the rows below.
    addStraight(w, "10", "1", "4", "1", "0.02");
    addStraight(w, "20", "2", "4", "2", "0.02");
    addStraight(w, "30", "3", "4", "3", "0.02");
    // A tapered piece keeps its length and "1" only, and disables the section frame.
    w.lstSection.userItemClick(2);
    w.txtSectionPile.userType("5");
    w.chkKS.userClick();
    EXPECT_FALSE(w.frmSectionData.Enabled());
    // Inserting puts the new tapered piece before the selected second row, which moves down to
    // third.
    w.cmdInsertSection.userClick();
    EXPECT_EQ(rowsOf(w.lstSection, 8), (std::vector<Row>{{"10", "0", "1", "4", "1", "0.5", "0.02", ""},
                                                         {"5", "1", "", "", "", "", "", ""},
                                                         {"20", "0", "2", "4", "2", "0.5", "0.02", ""},
                                                         {"30", "0", "3", "4", "3", "0.5", "0.02", ""}}));
    // Selecting a row ends with its stored diameter although area and perimeter recompute it first.
    w.lstSection.userItemClick(4);
    EXPECT_EQ(w.chkKS.Value(), 0);
    EXPECT_TRUE(w.frmSectionData.Enabled());
    EXPECT_EQ(w.txtSectionD.Text(), "3");
    EXPECT_EQ(w.txtlambdra.Text(), "0.02");

    w.txtzetapile.userType("15");
    w.txtzeta.userType("0.5");
    w.txtZetaDisc.userType("弯头");
    w.cmdAddZeta.userClick();
    // The loss dialog is driven while modal: type 5 chosen, calculated and confirmed. Its
    // coefficient 0.550 lands in the ξ box and the dialog unloads.
    test_stage::onModal<frmZeta>([](frmZeta& z) {
        z.lstZetaType.userClick(5);
        z.cmdCalculate.userClick();
        z.cmdOK.userClick();
    });
    w.cmdZeta.userClick();
    EXPECT_EQ(w.txtzeta.Text(), "0.550");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());
    // Updating writes the ξ box into the selected loss row.
    w.cmdUpdateZeta.userClick();
    EXPECT_EQ(rowsOf(w.lstzeta, 3), (std::vector<Row>{{"15", "0.550", "弯头"}}));
    // The close box of the loss dialog leaves the coefficient as it was.
    test_stage::onModal<frmZeta>([](frmZeta& z) { Forms::unload(z, platform::vbFormControlMenu); });
    w.cmdZeta.userClick();
    EXPECT_EQ(w.txtzeta.Text(), "0.550");

    // Editors of empty lists do nothing.
    w.cmdDeleteZeta.userClick();
    w.cmdDeleteZeta.userClick();
    w.cmdUpdateZeta.userClick();
    // Five deletions on three pieces: the last two run on an empty list and must do nothing.
    for (int i = 0; i < 5; ++i) {
        w.cmdDeleteSection.userClick();
    }
    w.cmdInsertSection.userClick();
    w.cmdUpdateSection.userClick();
    EXPECT_EQ(w.lstSection.ListItems.Count(), 0);
    EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);
}

TEST_F(AxialFanWindow, AFanFileIsWrittenAndReadBackWhole) {
    frmAxialFanDesign& w = open();
    w.txtFanNo.userType("1");
    w.cmdAddFan.userClick();
    typeHandFan(w);
    w.optFanType2.userClick();
    // An exhaust fan that has a pressure to make, so that every result box holds a figure.
    w.txtp_s.userType("0");
    // A tapered piece of 5 m is added as the second row, to check that its blank cells survive the
    // file.
    w.txtSectionPile.userType("5");
    w.chkKS.userClick();
    w.cmdAddSection.userClick();
    w.txtzetapile.userType("50");
    w.txtzeta.userType("0.3");
    w.cmdAddZeta.userClick();
    w.cmdCalculate.userClick();
    const auto before = rowsOf(w.lstSection, 8);

    // Adding fan 2 and going back to fan 1 makes the window save fan 1 and read it back from its
    // file.
    w.txtFanNo.userType("2");
    w.cmdAddFan.userClick();
    w.lstFanNo.userItemClick(1);
    EXPECT_EQ(w.txtFanNo.Text(), "1");
    // The flow is changed and recalculated on fan 1. Switching away and back must then show the
    // same inputs, rows and results, so the file keeps the results beside the inputs.
    w.txtQ.userType("1");
    w.cmdCalculate.userClick(); // the results of Q 1, which its file keeps beside it
    const std::string p_tot = w.txtp_tot.Text();
    const std::string motor = w.txtMM.Text();
    ASSERT_NE(motor, "");
    w.lstFanNo.userItemClick(2);
    w.lstFanNo.userItemClick(1);
    EXPECT_EQ(w.txtQ.Text(), "1");
    EXPECT_EQ(w.txtN.Text(), "2");
    EXPECT_TRUE(w.optFanType2.Value());
    EXPECT_EQ(w.lbl1.Caption(), "排风口风速ve(m/s):");
    EXPECT_EQ(rowsOf(w.lstSection, 8), before);
    EXPECT_EQ(rowsOf(w.lstzeta, 3), (std::vector<Row>{{"50", "0.3", ""}}));
    EXPECT_EQ(w.txtp_tot.Text(), p_tot);
    EXPECT_EQ(w.txtMM.Text(), motor);

    const auto lines = fileLines(fanFile("1"));
    ASSERT_EQ(lines.size(), 13u);
    // The first line holds flow, fan count, density, supply and exhaust options, outlet speed and
    // parallel factor, in that order. Text is quoted and the options are written as #FALSE# and
    // #TRUE#.
    EXPECT_EQ(lines[0], "\"1\",\"2\",\"1.2\",#FALSE#,#TRUE#,\"10\",\"1\"");
    EXPECT_EQ(lines[1], "\"[沿程损失计算]\"");
    // The piece count stands on its own line right after the header, here 2 for the straight and
    // the tapered piece.
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(lines[4], "\"5\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\"");
    EXPECT_EQ(lines[5], "\"[局部损失计算]\"");
    const auto bytes = textfile::ReadBytes(fanFile("1")).value_or("");
    // The file has CRLF line ends and its Chinese headers are stored as GBK bytes.
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(textcodec::ToGbk("[沿程损失计算]")), std::string::npos);
}

TEST_F(AxialFanWindow, AddingAFanKeepsTheShownFansEditsInItsOwnFile) {
    writeFan("2", "60");
    frmAxialFanDesign& w = open({"2"});
    // The shown fan 2 gets a typed flow of 75 that is not yet saved when fan 3 is added.
    w.txtQ.userType("75");
    w.txtFanNo.userType("3");
    w.cmdAddFan.userClick();
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"2"}, {"3"}}));
    EXPECT_EQ(w.lstFanNo.SelectedIndex(), 2);
    EXPECT_EQ(w.ShownFanNo(), "3");
    // Both files hold 75: fan 2 was saved with its edit before the new fan was made, and the new
    // fan starts from the shown boxes.
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("3"))).Q, "75");
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("2"))).Q, "75");

    // A row edit saves the shown fan and renames no fan of the list.
    w.txtQ.userType("90");
    addStraight(w, "10", "1", "4", "1", "0.02");
    w.lstSection.userItemClick(1);
    w.cmdUpdateSection.userClick();
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"2"}, {"3"}}));
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("3"))).Q, "90");
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("2"))).Q, "75");
}

TEST_F(AxialFanWindow, FanNumbersThatCannotNameAFileAreRefused) {
    writeFan("2", "60");
    frmAxialFanDesign& w = open({"2"});
    const std::pair<const char*, const char*> refused[] = {
        {"", "请输入风机编号。"},
        {"2", "风机编号2已存在，请换一个编号。"},
        {"..\\x", "风机编号用作文件名，不能含有字符 \\ / : * ? \" < > | 。"},
        {"..", "风机编号不能为\"..\"。"},
    };
    // Each refused number raises one message, answered OK, and adds no fan.
    for (const auto& [fanNo, message] : refused) {
        w.txtFanNo.userType(fanNo);
        platform::msgbox::script(platform::vbOK);
        w.cmdAddFan.userClick();
        EXPECT_EQ(platform::msgbox::log().back().prompt, message) << fanNo;
    }
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"2"}}));

    // "更新" renames the selected fan; its old file stays. Its own number is no duplicate of itself.
    w.txtFanNo.userType("2");
    // Updating with the selected fan's own number is accepted and is not counted as a duplicate.
    w.cmdUpdateFan.userClick();
    w.txtFanNo.userType("5");
    w.cmdUpdateFan.userClick();
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"5"}}));
    EXPECT_TRUE(fs::exists(fanFile("5")));
    EXPECT_TRUE(fs::exists(fanFile("2")));
    // A number holding a slash is refused on rename as well, and the list keeps "5".
    w.txtFanNo.userType("a/b");
    platform::msgbox::script(platform::vbOK);
    w.cmdUpdateFan.userClick();
    EXPECT_EQ(rowsOf(w.lstFanNo, 1), (std::vector<Row>{{"5"}}));
}

TEST_F(AxialFanWindow, CloseReplacesTheProjectsFanList) {
    writeFan("1", "80");
    writeFan("2", "60");
    frmAxialFanDesign& w = open({"1", "2"});
    // Fan 1's typed flow 81 must be saved by the add and by the close, while the new fan 7 joins
    // the end of the list.
    w.txtQ.userType("81");
    w.txtFanNo.userType("7");
    w.cmdAddFan.userClick();
    w.cmdClose.userClick();
    EXPECT_FALSE(Forms::isLoaded<frmAxialFanDesign>());
    EXPECT_EQ(modPublic::AxialFanList.items, (std::vector<std::string>{"1", "2", "7"}));
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("1"))).Q, "81");

    // Deleting every fan empties the list: the deleted fans do not come back. No file is deleted.
    frmAxialFanDesign& again = open({"1", "2", "7"});
    // Four deletions on three fans; the last runs on an empty list.
    for (int i = 0; i < 4; ++i) {
        again.cmdDeleteFan.userClick();
    }
    again.cmdClose.userClick();
    EXPECT_TRUE(modPublic::AxialFanList.empty());
    EXPECT_TRUE(fs::exists(fanFile("1")));
}

TEST_F(AxialFanWindow, TheCloseBoxKeepsTheFanAndTheList) {
    writeFan("1", "80");
    frmAxialFanDesign& w = open({"1"});
    w.txtQ.userType("99");
    // The fan is deleted from the list, then the window is unloaded by its close box with Yes
    // queued for the question asked. The project keeps its fan list as it was, and the typed flow
    // still reaches fan 1's file.
    w.cmdDeleteFan.userClick();
    platform::msgbox::script(platform::vbYes);
    Forms::unload(w, platform::vbFormControlMenu);
    EXPECT_FALSE(Forms::isLoaded<frmAxialFanDesign>());
    EXPECT_EQ(modPublic::AxialFanList.items, std::vector<std::string>{"1"});
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("1"))).Q, "99");
}

TEST_F(AxialFanWindow, MissingAndDamagedFanFilesNeverStopTheWindow) {
    // A new number loads the template.
    frmAxialFanDesign& w = open({"9"});
    // Fan 9 has no file, so the template's fan count, outlet pressure and supply option are shown.
    EXPECT_EQ(w.txtN.Text(), "1");
    EXPECT_EQ(w.txtp_s.Text(), "300");
    EXPECT_TRUE(w.optFanType1.Value());
    w.cmdClose.userClick();

    // A truncated file fills what it holds, rubbish and an empty file leave empty boxes; each named, once.
    std::ofstream(fanFile("t"), std::ios::binary)
        << "\"42\",\"2\",\"1.2\",#FALSE#,#TRUE#,\"\",\"\"\r\n\"[h]\"\r\n2\r\n\"1\",\"0\",\"1\"";
    std::ofstream(fanFile("r"), std::ios::binary) << "\x01\xff,,\"\r\n9999999999999\r\n,,#";
    std::ofstream(fanFile("e"), std::ios::binary);
    // Every message is answered, so opening and switching fans never waits.
    platform::msgbox::setAutoAnswer(true);
    frmAxialFanDesign& d = open({"t", "r", "e"});
    EXPECT_EQ(d.txtQ.Text(), "42");
    EXPECT_TRUE(d.optFanType2.Value());
    EXPECT_EQ(d.lstSection.ListItems.Count(), 0);
    EXPECT_EQ(d.txtk.Text(), "");
    // The empty file's fan is selected twice. Only three messages are raised in all, one for each
    // damaged file, so a fan already named is not named again.
    d.lstFanNo.userItemClick(2);
    d.lstFanNo.userItemClick(3);
    d.lstFanNo.userItemClick(3);
    EXPECT_EQ(platform::msgbox::log().size(), 3u);
    platform::msgbox::reset();
    EXPECT_EQ(d.txtQ.Text(), "");
    EXPECT_EQ(d.txtRHO.Text(), "");
    platform::msgbox::script(platform::vbOK);
    // The flow box is blank after the empty file, so the friction loss is refused and stays empty.
    d.cmdCalculate.userClick();
    EXPECT_EQ(d.txtp_d.Text(), ""); // no flow, refused

    // Unnamed project: the template is read and nothing is written.
    d.cmdClose.userClick();
    // With no project name there is no place for fan files: the template is still read, and no
    // file is written under a bare underscore.
    modPublic::ProjectFile = "";
    frmAxialFanDesign& u = open({"1"});
    EXPECT_EQ(u.txtp_s.Text(), "300");
    u.txtFanNo.userType("8");
    u.cmdAddFan.userClick();
    u.cmdClose.userClick();
    EXPECT_FALSE(fs::exists(test_stage::appFolder() + "/_8.afd"));
}

TEST_F(AxialFanWindow, AListCountAboveTheCapIsRefusedInTheErrorBoxAndTheFileIsKept) {
    for (const bool losses : {false, true}) {
        SCOPED_TRACE(losses ? "local losses" : "duct pieces");
        tools::AxialFanTexts fan;
        fan.Q = "42";
        // In the first pass the pieces exceed the cap of 1000. In the second the pieces are 2 and
        // the losses 1001.
        fan.Sections.assign(losses ? 2 : 1001, {"10", "#FALSE#", "1", "4", "1", "0", "0.02", ""});
        fan.Zetas.assign(1001, {"5", "0.5", ""});
        fan.p_s = "300";
        const std::string bytes = tools::AxialFanFileBytes(fan);
        ASSERT_TRUE(textfile::WriteAtomically(fanFile("big"), bytes));

        platform::msgbox::reset();
        platform::msgbox::script(platform::vbOK);
        // The counter of fields read shows that reading stops at the refused count rather than
        // reading the 1001 rows before refusing.
        const std::size_t read = scheme::FieldsRead();
        frmAxialFanDesign& w = open({"big"});
        EXPECT_LT(scheme::FieldsRead() - read, 1001u) << "no field of the refused rows read";
        test_support::expectOneMessage({.prompt = std::string(losses ? "局部损失" : "风道分段") +
                                                  "的数量 1001 超过上限 1000，请检查输入或文件。",
                                        .title = "出错"});
        EXPECT_EQ(w.txtQ.Text(), "42") << "what comes before the count is read";
        // The two pieces before a refused loss count are kept, but nothing after the count is
        // read, which leaves the outlet pressure blank.
        EXPECT_EQ(w.lstSection.ListItems.Count(), losses ? 2 : 0);
        EXPECT_EQ(w.lstzeta.ListItems.Count(), 0);
        EXPECT_EQ(w.txtp_s.Text(), "") << "nothing after the count";
        w.cmdClose.userClick();
        // Closing after a refused read must leave the file's bytes untouched.
        EXPECT_EQ(textfile::ReadBytes(fanFile("big")), bytes) << "what was read is no edit of the engineer's";
    }
}

TEST_F(AxialFanWindow, AFullListTakesNoRowThatItsFileCouldNotReadBack) {
    // Exactly 1000 pieces and 1000 losses, the most a file is read back with, are loaded.
    tools::AxialFanTexts fan;
    fan.Sections.assign(1000, {"10", "#FALSE#", "1", "4", "1", "0", "0.02", ""});
    fan.Zetas.assign(1000, {"5", "0.5", ""});
    ASSERT_TRUE(textfile::WriteAtomically(fanFile("full"), tools::AxialFanFileBytes(fan)));
    frmAxialFanDesign& w = open({"full"});
    // The append, insert and loss-add buttons each raise one message and add no row, since a
    // 1001st row could not be read back from the file.
    for (platform::CommandButton* add : {&w.cmdAddSection, &w.cmdInsertSection, &w.cmdAddZeta}) {
        const char* what = add == &w.cmdAddZeta ? "局部损失" : "风道分段";
        test_support::expectOneMessageOf([add] { add->userClick(); },
                                         {.prompt = std::string(what) + "的数量已达上限 1000，不能再添加。"});
    }
    EXPECT_EQ(w.lstSection.ListItems.Count(), 1000);
    EXPECT_EQ(w.lstzeta.ListItems.Count(), 1000);
    w.cmdClose.userClick();
}

TEST_F(AxialFanWindow, TheReportRecalculatesEveryFanAndOpensInTheViewer) {
    Forms::instance<frmReq>().txtProjectName.set("某隧道");
    frmAxialFanDesign& w = open();
    w.txtFanNo.userType("1");
    w.cmdAddFan.userClick();
    typeHandFan(w);
    w.cmdCalculate.userClick();
    w.txtFanNo.userType("2");
    w.cmdAddFan.userClick();
    w.optFanType2.userClick();
    // Fan 1 is shown again and its outlet pressure changed after its last calculation.
    w.lstFanNo.userItemClick(1);
    // Changed after the last calculation: the report prints results of what it prints beside them.
    w.txtp_s.userType("200");
    // The report works every fan again, so fan 1 prints 323.72, worked from p_s 200, rather than
    // the 433.72 computed before the change.
    w.cmdReport.userClick();

    const std::string report = test_stage::appFolder() + "/tunnel_轴流风机动力设计.rpt";
    // The viewer is opened once, on the report file named after the project.
    EXPECT_EQ(platform::textviewer::log(), std::vector<std::string>{report});
    const auto bytes = textfile::ReadBytes(report).value_or("");
    // The title line is written as GBK bytes ending in CRLF.
    EXPECT_NE(bytes.find(textcodec::ToGbk("轴流风机动力设计计算书") + "\r\n"), std::string::npos);
    const auto lines = fileLines(report);
    ASSERT_GE(lines.size(), 66u);
    EXPECT_EQ(lines[0], std::string(16, ' ') + "某隧道轴流风机动力设计计算书");
    EXPECT_EQ(lines[2], "风机编号:1");
    EXPECT_EQ(
        lines[14],
        "    100.00          0          10.000    11.429      03.500      00.000          00.020      ");
    // (60 + 34.29 + 200)·1.1 = 323.72
    EXPECT_EQ(lines[22], "送风机设计风压ptotb(Pa):\t323.72");
    EXPECT_EQ(lines[35], "风机编号:2");
    EXPECT_EQ(lines[41], "风机类型:        \t排风机");
    // After the report the window shows fan 2, the last in the list, and not fan 1 that was shown
    // before it.
    EXPECT_EQ(w.txtFanNo.Text(), "2");
    EXPECT_EQ(w.lstFanNo.SelectedIndex(), 2);
    // The recalculated pressure is also written into fan 1's own file.
    EXPECT_EQ(tools::ParseAxialFanFile(*textfile::ReadBytes(fanFile("1"))).p_tot, "323.72");
}

TEST_F(AxialFanWindow, AnUnnamedProjectGetsNoReport) {
    modPublic::ProjectFile = "";
    frmAxialFanDesign& w = open();
    // An unnamed project gives no report path; the report button asks for the project to be saved
    // first.
    refused_report::expectAskedToSaveFirst(w.cmdReport);
}

// Each field of a fan's file blank, "abc" or cut off; a piece deleted by hand: named, nothing shifted.
TEST_F(AxialFanWindow, EachFieldOfAFanFileIsShownAsItStands) {
    // Fan 1 is built with the hand fan, one loss row and results, then closed, so its file holds
    // every field before the sweep.
    frmAxialFanDesign& w = open();
    w.txtFanNo.userType("1"), w.cmdAddFan.userClick(), typeHandFan(w);
    test_support::TypeInto{{w.txtzetapile, "50"}, {w.txtzeta, "0.3"}};
    w.cmdAddZeta.userClick(), w.cmdCalculate.userClick(), w.cmdClose.userClick();
    // The sweep is given the fan file, a way to reopen the window on fan 1, a way to calculate,
    // and the four result boxes whose figures it reads.
    own_file::sweep<frmAxialFanDesign>(
        {.path = fanFile("1"),
         .open = [this]() -> frmAxialFanDesign& { return open({"1"}); },
         .calculate = [](frmAxialFanDesign& w) { w.cmdCalculate.userClick(); },
         .figures =
             [](frmAxialFanDesign& w) {
                 return own_file::texts({&w.txtp_d, &w.txtp_tot, &w.txtSSkw, &w.txtMM});
             }});
    // Its piece deleted by hand, the count left: named, and no later value taken from another's place.
    std::vector<std::string> lines = fileLines(fanFile("1"));
    lines.erase(lines.begin() + 3);
    ASSERT_TRUE(textfile::WriteLines(fanFile("1"), lines));
    // Opening then raises one error message titled 出错.
    test_support::expectOneMessageOf([&] { open({"1"}); }, {.title = "出错"});
    // No loss rows and a blank temperature show that nothing after the missing piece was read from
    // a shifted place.
    EXPECT_EQ(open({"1"}).lstzeta.ListItems.Count() + open({"1"}).txtt.Text().size(), 0u);
}
