// SPDX-License-Identifier: GPL-3.0-or-later
// The local loss coefficient, duct pressure loss and stretch resistance dialogs, driven as a user would.
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/test_stage.h"
#include "tests/support/list_rows.h"
#include "tests/support/shown_texts.h"
#include "tests/support/written_files.h"
#include "tests/support/typed_boxes.h"
#include "ventparam/dlgSectionPm.h"
#include "ventparam/frmCalculatePd.h"
#include "ventparam/frmZeta.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <vector>

using platform::Forms;

namespace {

frmZeta& zetaDialog() {
    return Forms::instance<frmZeta>();
}

void calculate(frmZeta& z, int type, const std::vector<std::pair<platform::TextBox*, std::string>>& inputs) {
    z.lstZetaType.userClick(type);
    for (const auto& [box, text] : inputs) {
        box->userType(text);
    }
    z.cmdCalculate.userClick();
}

} // namespace

TEST(frmZeta, LoadsEmptyWithTheFirstFittingShown) {
    frmZeta& z = zetaDialog();
    EXPECT_EQ(z.Caption(), "局部损失系数计算");
    EXPECT_NEAR(z.Width(), 7860, 15);
    EXPECT_NEAR(z.Height(), 6800, 15); // whole pixels
    ASSERT_EQ(z.lstZetaType.ListCount(), 8);
    EXPECT_EQ(z.lstZetaType.List(4), "带翼型导流叶片圆形形弯曲管段");
    EXPECT_EQ(z.lstZetaType.List(6), "出入口隔栅损失");
    EXPECT_EQ(z.lstZetaType.ListIndex(), 0);
    EXPECT_EQ(z.frmZetaType(5).Caption(), "入口损失系数");
    EXPECT_EQ(z.frmZetaType(6).Caption(), "入口隔栅损失系数");
    EXPECT_TRUE(z.frmZetaType(0).Visible());
    for (int i = 1; i < 8; ++i) {
        EXPECT_FALSE(z.frmZetaType(i).Visible()) << i;
    }
    EXPECT_EQ(z.txtD(0).Text(), "");
    EXPECT_EQ(z.txtzeta.Text(), "");
    EXPECT_TRUE(z.optZhuanwan1.Value());
    EXPECT_TRUE(z.optRK1.Value());
    EXPECT_TRUE(z.optGS1.Value());
    EXPECT_EQ(z.optRK2.Caption(), "圆缘,倒角");
    ASSERT_EQ(z.lstVaneType(3).ListCount(), 3);
    EXPECT_EQ(z.lstVaneType(3).List(2), "最少叶片数");
    EXPECT_EQ(z.lstVaneType(3).ListIndex(), 0);
    EXPECT_EQ(z.lstVaneType(4).ListCount(), 2);
    EXPECT_EQ(z.cmdCalculate.Caption(), "计算");
    EXPECT_EQ(z.cmdOK.Caption(), "OK");

    z.lstZetaType.userClick(3);
    EXPECT_FALSE(z.frmZetaType(0).Visible());
    EXPECT_TRUE(z.frmZetaType(3).Visible());
    EXPECT_EQ(z.frmZetaType(3).Left(), 3360);
    EXPECT_EQ(z.frmZetaType(3).Top(), 360);
}

TEST(frmZeta, BendsAndEntranceByTheirFormulas) {
    frmZeta& z = zetaDialog();
    // (0.131 + 0.1623)·1 = 0.2933
    calculate(z, 0, {{&z.txtD(0), "1"}, {&z.txtr(0), "1"}, {&z.txttheta(0), "90"}});
    EXPECT_EQ(z.txtzeta.Text(), "0.293");
    // s ≈ 0.5: 0.946·0.25 + 2.05·0.0625 = 0.3646
    calculate(z, 1, {{&z.txttheta(1), "60"}});
    EXPECT_EQ(z.txtzeta.Text(), "0.365");
    calculate(z, 5, {});
    EXPECT_EQ(z.txtzeta.Text(), "0.550");
    z.optRK2.userClick();
    z.cmdCalculate.userClick();
    EXPECT_EQ(z.txtzeta.Text(), "0.040");
    EXPECT_EQ(z.lblTableNote.Caption(), "");
}

// A box of the fitting shown that is blank, no number or outside its domain gives no coefficient, and is
// named.
TEST(frmZeta, MissingInputsGiveNoCoefficient) {
    frmZeta& z = zetaDialog();
    z.cmdCalculate.userClick();
    EXPECT_EQ(z.txtzeta.Text() + z.lblTableNote.Caption(), "管道当量直径D未填，局部损失系数无法计算。");
    for (const auto& [type, box, typed, said] : {std::tuple{0, &z.txtD(0), "abc", "管道当量直径D不是数"},
                                                 {0, &z.txtr(0), "0", "内壁半径r不大于0"},
                                                 {1, &z.txttheta(1), "-5", "转角θ不大于0"},
                                                 {7, &z.txtAreaRatio(7), "12m", "有效面积比不是数"}}) {
        test_support::SetSilently{{z.txtD(0), "1"},
                                  {z.txtr(0), "1"},
                                  {z.txttheta(0), "90"},
                                  {z.txttheta(1), "60"},
                                  {z.txtAreaRatio(7), "50"}};
        calculate(z, type, {});
        EXPECT_NE(z.txtzeta.Text(), "");
        calculate(z, type, {{box, typed}});
        EXPECT_EQ(z.txtzeta.Text() + z.lblTableNote.Caption(),
                  std::string(said) + "，局部损失系数无法计算。");
    }
}

TEST(frmZeta, AFittingWhoseTableIsNotInTheTableFileSaysSo) {
    frmZeta& z = zetaDialog();
    ASSERT_TRUE(z.ZetaTables.TabA02_3.empty()); // not shipped: no published values
    // D 2, r 1, n 1.8 → minimum vane count, shown in the list.
    calculate(z, 2,
              {{&z.txtD(2), "2"},
               {&z.txtr(2), "1"},
               {&z.txttheta(2), "90"},
               {&z.txtVaneNum(2), "1.8"},
               {&z.txtRe(2), "2"}});
    EXPECT_EQ(z.txtzeta.Text(), "0.000");
    EXPECT_EQ(z.lstVaneType(2).ListIndex(), 2);
    EXPECT_EQ(z.lblTableNote.Caption(),
              "表文件中没有系数表TabA02_3, 查表值未能计入, 此系数不可作为设计依据。");
    // Far from every candidate: no vane-count type is shown.
    z.txtVaneNum(2).userType("200000");
    z.cmdCalculate.userClick();
    EXPECT_EQ(z.lstVaneType(2).ListIndex(), -1);

    // The wire screen's table is shipped: 50 % → 1.650, and the note goes.
    calculate(z, 7, {{&z.txtAreaRatio(7), "50"}});
    EXPECT_EQ(z.txtzeta.Text(), "1.650");
    EXPECT_EQ(z.lblTableNote.Caption(), "");

    // Without the Reynolds table the round bend keeps only its friction term 1.28·0.0197604.
    z.ZetaTables.TabA02_6 = CoefTable{};
    calculate(z, 4, {{&z.txtD(4), "1"}, {&z.txtDelta, "1"}, {&z.txtRe(4), "2"}});
    EXPECT_EQ(z.txtzeta.Text(), "0.025");
    EXPECT_NE(z.lblTableNote.Caption().find("TabA02_6"), std::string::npos);
}

// The shipped grille table at 50 % free area: inlet (1.707 − 0.5)² / 0.5² = 5.827, outlet
// [1 + 0.707·0.5^0.375]² / 0.5² = 9.550. The bends with vanes still lack their ζ0 tables and say so, even
// below Re = 10^5 where the shipped Reynolds correction is now found. The round bend with vanes (reduced
// count preselected, c = 0.15) takes kRe at every Re: 1.00 at 2·10^5 gives 0.15 + 1.28·0.0197604 = 0.1753,
// 1.51 at 0.5·10^5 gives 0.15·1.51 + 0.0252933 = 0.2518.
TEST(frmZeta, ShippedTablesGiveTheGrilleAndTheReynoldsCorrection) {
    frmZeta& z = zetaDialog();
    ASSERT_FALSE(z.ZetaTables.TabA05_2.empty());
    ASSERT_FALSE(z.ZetaTables.TabA02_6.empty());
    calculate(z, 6, {{&z.txtAreaRatio(6), "50"}});
    EXPECT_EQ(z.txtzeta.Text(), "5.827");
    EXPECT_EQ(z.lblTableNote.Caption(), "");
    z.optGS2.userClick();
    z.cmdCalculate.userClick();
    EXPECT_EQ(z.txtzeta.Text(), "9.550");
    EXPECT_EQ(z.lblTableNote.Caption(), "");

    for (const auto& [type, key] : {std::pair{2, "TabA02_3"}, std::pair{3, "TabA02_4"}}) {
        SCOPED_TRACE(type);
        calculate(z, type,
                  {{&z.txtD(type), "2"},
                   {&z.txtr(type), "1"},
                   {&z.txttheta(type), "90"},
                   {&z.txtVaneNum(type), "1.8"},
                   {&z.txtRe(type), "0.5"}});
        EXPECT_EQ(z.txtzeta.Text(), "0.000");
        EXPECT_EQ(z.lblTableNote.Caption(),
                  std::string("表文件中没有系数表") + key + ", 查表值未能计入, 此系数不可作为设计依据。");
    }

    calculate(z, 4, {{&z.txtD(4), "1"}, {&z.txtDelta, "1"}, {&z.txtRe(4), "2"}});
    EXPECT_EQ(z.txtzeta.Text(), "0.175");
    EXPECT_EQ(z.lblTableNote.Caption(), "");
    z.txtRe(4).userType("0.5");
    z.cmdCalculate.userClick();
    EXPECT_EQ(z.txtzeta.Text(), "0.252");
}

TEST(frmZeta, RoundBendVaneListFollowsTheTurnOptionAndPreselects) {
    frmZeta& z = zetaDialog();
    z.lstZetaType.userClick(4);
    // D 1, t1 0.25: normal 11, reduced 8.
    z.txtD(4).userType("1");
    z.txtt1.userType("0.25");
    z.txtVaneNum(4).userType("10");
    EXPECT_EQ(z.lstVaneType(4).ListIndex(), 0);
    z.txtVaneNum(4).userType("8");
    EXPECT_EQ(z.lstVaneType(4).ListIndex(), 1);

    z.optZhuanwan2.userClick();
    ASSERT_EQ(z.lstVaneType(4).ListCount(), 3);
    EXPECT_EQ(z.lstVaneType(4).List(2), "减少叶片数(从外壁拿掉第1,2个叶片)");
    EXPECT_EQ(z.lstVaneType(4).ListIndex(), 1);
    z.lstVaneType(4).userSelect(2);
    z.optZhuanwan1.userClick();
    EXPECT_EQ(z.lstVaneType(4).ListCount(), 2);
    EXPECT_EQ(z.lstVaneType(4).ListIndex(), 1);

    // The type-2 diameter box does not touch the round bend's list.
    z.lstVaneType(4).userSelect(0);
    z.lstZetaType.userClick(2);
    z.txtD(2).userType("5");
    EXPECT_EQ(z.lstVaneType(4).ListIndex(), 0);
}

// The caller's side of the exchange, as the duct pressure loss dialog's ">>" runs it.
TEST(frmZeta, OkHandsTheCoefficientToTheCallerAndTheNextUseStartsAfresh) {
    frmCalculatePd& pd = Forms::instance<frmCalculatePd>();
    test_stage::onModal<frmZeta>([](frmZeta& z) {
        z.lstZetaType.userClick(5);
        z.cmdCalculate.userClick();
        z.cmdOK.userClick();
    });
    pd.cmdZeta.userClick();
    EXPECT_EQ(pd.txtzeta.Text(), "0.550");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());

    test_stage::onModal<frmZeta>([](frmZeta& z) {
        EXPECT_EQ(z.lstZetaType.ListIndex(), 0);
        EXPECT_EQ(z.txtzeta.Text(), "");
        EXPECT_TRUE(z.optRK1.Value());
        z.lstZetaType.userClick(1);
        z.txttheta(1).userType("90");
        z.cmdCalculate.userClick();
        z.cmdOK.userClick();
    });
    pd.cmdZeta.userClick();
    // With π = 3.1415926, s² = 0.49999996: 0.946·s² + 2.05·s⁴ = 0.98549996.
    EXPECT_EQ(pd.txtzeta.Text(), "0.985");
}

TEST(frmZeta, CancellingLeavesTheCallersCoefficient) {
    frmCalculatePd& pd = Forms::instance<frmCalculatePd>();
    pd.txtzeta.setSilently("0.7");
    // Closed with the close box after a calculation.
    test_stage::onModal<frmZeta>([](frmZeta& z) {
        z.lstZetaType.userClick(5);
        z.cmdCalculate.userClick();
        Forms::unload(z, platform::vbFormControlMenu);
    });
    pd.cmdZeta.userClick();
    EXPECT_EQ(pd.txtzeta.Text(), "0.7");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());
    // "OK" before anything was computed.
    test_stage::onModal<frmZeta>([](frmZeta& z) { z.cmdOK.userClick(); });
    pd.cmdZeta.userClick();
    EXPECT_EQ(pd.txtzeta.Text(), "0.7");
    EXPECT_FALSE(Forms::isLoaded<frmZeta>());
}

namespace {

class DuctDialog : public ::testing::Test {
protected:
    /// Appends a piece through the editor as a user types it.
    void addPiece(const std::string& length, bool tapered, const std::string& area = "",
                  const std::string& perimeter = "", const std::string& delta = "") {
        pd.txtSectionPile.userType(length);
        if ((pd.chkKS.Value() == 1) != tapered) {
            pd.chkKS.userClick();
        }
        if (!tapered) {
            pd.txtSectionArea.userType(area);
            pd.txtSectionPerimeter.userType(perimeter);
            pd.txtSectionDelta.userType(delta);
        }
        pd.cmdAddSection.userClick();
    }

    std::vector<std::string> lengths() {
        std::vector<std::string> out;
        for (int i = 1; i <= pd.lstSection.ListItems.Count(); ++i) {
            out.push_back(pd.lstSection.ListItems(i).Text());
        }
        return out;
    }

    frmCalculatePd& pd = Forms::instance<frmCalculatePd>();
};

} // namespace

TEST_F(DuctDialog, LoadsEmptyWithItsColumnsAndTables) {
    EXPECT_EQ(pd.Caption(), "风道压力损失计算");
    EXPECT_EQ(pd.txtRHO.Text(), "1.2");
    EXPECT_EQ(pd.txtQ.Text(), "");
    ASSERT_EQ(pd.lstSection.ColumnHeaders.Count(), 6);
    EXPECT_EQ(pd.lstSection.ColumnHeaders(2).Text(), "是否渐扩,渐缩段");
    EXPECT_EQ(pd.lstSection.ColumnHeaders(1).Width(), 1200);
    EXPECT_EQ(pd.lstSection.ColumnHeaders(6).Text(), "平均壁面粗糙度(mm)");
    ASSERT_EQ(pd.lstzeta.ColumnHeaders.Count(), 2);
    EXPECT_EQ(pd.lstzeta.ColumnHeaders(1).Text(), "位置(距起点长度)(m)");
    EXPECT_EQ(pd.lstzeta.ColumnHeaders(1).Width(), 2000);
    EXPECT_EQ(pd.lstzeta.ColumnHeaders(2).Text(), "损失系数ξ:");
    EXPECT_EQ(pd.Frame1.Caption(), "沿程损失计算(含渐扩,渐缩管段)");
    EXPECT_EQ(pd.chkKS.Caption(), "渐扩,减缩管段");
    EXPECT_EQ(pd.cmdSectionDelta.Caption(), "▼");
    EXPECT_EQ(pd.cmdClose.Caption(), "完成");
    EXPECT_FALSE(pd.lstWallMaterial.Visible());
    EXPECT_EQ(pd.lstWallMaterial.ListCount(), 9);
    EXPECT_EQ(pd.lstWallMaterial.List(3), std::string(22, '-'));
    EXPECT_EQ(pd.lstWallMaterial.List(7), std::string(20, '-'));
    EXPECT_FALSE(pd.DuctTables.TabA03_1.empty());
    EXPECT_FALSE(pd.DuctTables.TabA03_2.empty());
    EXPECT_FALSE(pd.DuctTables.TabA03_3.empty());
    test_support::expectOneMessageOf([&] { pd.cmdCalculate.userClick(); },
                                     {.prompt = "流量未填，风道压力损失无法计算。"});
    EXPECT_EQ(pd.txtp_d.Text(), "");
    EXPECT_TRUE(pd.txtp_d.Locked()); // the result handed to the caller, never a typed figure
}

TEST_F(DuctDialog, DiameterFollowsAreaAndPerimeter) {
    pd.txtSectionArea.userType("10");
    pd.txtSectionPerimeter.userType("12");
    EXPECT_EQ(pd.txtSectionD.Text(), "3.333");
    pd.txtSectionPerimeter.userType("0");
    EXPECT_EQ(pd.txtSectionD.Text(), "3.333");
}

TEST_F(DuctDialog, TotalOfStraightTaperedAndLocalLosses) {
    pd.txtQ.userType("10");
    // Straight 100 m of 2 m², perimeter 5 → D 1.600, no roughness: 0.022·100·0.6·25/1.6 = 20.625 Pa.
    addPiece("100", false, "2", "5");
    EXPECT_EQ(pd.lstSection.ListItems(1).SubItems(1), "0");
    EXPECT_EQ(pd.lstSection.ListItems(1).SubItems(4), "1.600");
    pd.cmdCalculate.userClick();
    EXPECT_EQ(pd.txtp_d.Text(), "20.63");

    // ζ = 1 at 50 m: 1·0.6·5² = 15 Pa.
    pd.txtzetapile.userType("50");
    pd.txtzeta.userType("1");
    pd.cmdAddZeta.userClick();
    // At 400 m, beyond the duct: adds nothing.
    pd.txtzetapile.userType("400");
    pd.cmdAddZeta.userClick();
    pd.cmdCalculate.userClick();
    EXPECT_EQ(pd.txtp_d.Text(), "35.63");

    // A tapered piece to a duct of 4 m², perimeter 8 (D 2.000), 100 m: the piece widens from D 1.6 to 2.0
    // over 10 m: θ = −atan(0.02) = −1.1458°, below the first key → TabA03_1 = 0.14; ζ = 0.14·(2 − 1)² =
    // 0.14 at v = 2.5: 0.525 Pa. The last piece: 0.022·100·0.6·6.25/2 = 4.125 Pa.
    addPiece("10", true);
    EXPECT_EQ(pd.lstSection.ListItems(2).SubItems(1), "1");
    EXPECT_EQ(pd.lstSection.ListItems(2).SubItems(2), "");
    addPiece("100", false, "4", "8");
    pd.cmdCalculate.userClick();
    EXPECT_EQ(pd.txtp_d.Text(), "40.28"); // 20.625 + 15 + 0.525 + 4.125 = 40.275

    // A flow of 0 and a row no editor would write (a piece without its area) give no total.
    pd.txtQ.userType("0");
    test_support::expectOneMessageOf([&] { pd.cmdCalculate.userClick(); },
                                     {.prompt = "流量不大于0，风道压力损失无法计算。"});
    EXPECT_EQ(pd.txtp_d.Text(), "");
    pd.txtQ.userType("10");
    pd.lstSection.ListItems(3).setSubItems(2, "");
    test_support::expectOneMessageOf([&] { pd.cmdCalculate.userClick(); },
                                     {.prompt = "沿程损失区段第3行的面积未填，风道压力损失无法计算。"});
    EXPECT_EQ(pd.txtp_d.Text(), "");
}

TEST_F(DuctDialog, EditingThePieceList) {
    for (const char* length : {"1", "2", "3", "4"}) {
        addPiece(length, false, "2", "5");
    }
    pd.lstSection.userItemClick(2);
    addPiece("9", true);             // appends
    pd.cmdDeleteSection.userClick(); // the selected row 2
    EXPECT_EQ(lengths(), (std::vector<std::string>{"1", "3", "4", "9"}));
    pd.lstSection.userItemClick(4);
    EXPECT_EQ(pd.txtSectionPile.Text(), "9");
    EXPECT_EQ(pd.chkKS.Value(), 1);
    EXPECT_FALSE(pd.frmSectionData.Enabled());
    pd.lstSection.userItemClick(1);
    EXPECT_EQ(pd.chkKS.Value(), 0);
    EXPECT_TRUE(pd.frmSectionData.Enabled());
    pd.cmdDeleteSection.userClick();
    EXPECT_EQ(lengths(), (std::vector<std::string>{"3", "4", "9"}));

    // Insert before the second of four rows.
    pd.txtSectionPile.userType("5");
    pd.cmdAddSection.userClick();
    pd.lstSection.userItemClick(2);
    pd.txtSectionPile.userType("7");
    pd.txtSectionArea.userType("6");
    pd.txtSectionPerimeter.userType("12");
    pd.cmdInsertSection.userClick();
    EXPECT_EQ(lengths(), (std::vector<std::string>{"3", "7", "4", "9", "5"}));
    EXPECT_EQ(pd.lstSection.ListItems(2).SubItems(4), "2.000");
    EXPECT_EQ(pd.lstSection.ListItems(3).SubItems(2), "2");
    EXPECT_EQ(pd.lstSection.ListItems(4).SubItems(1), "1");

    // A row whose diameter was typed over keeps its own diameter when clicked back.
    pd.lstSection.ListItems(3).setSubItems(4, "1.5");
    pd.lstSection.userItemClick(3);
    EXPECT_EQ(pd.txtSectionArea.Text(), "2");
    EXPECT_EQ(pd.txtSectionD.Text(), "1.5");
    pd.txtSectionPile.userType("44");
    pd.cmdUpdateSection.userClick();
    EXPECT_EQ(pd.lstSection.ListItems(3).Text(), "44");

    pd.lstSection.ListItems.Clear();
    pd.cmdUpdateSection.userClick();
    pd.cmdDeleteSection.userClick();
    pd.cmdInsertSection.userClick();
    EXPECT_EQ(pd.lstSection.ListItems.Count(), 0);
}

// The editors write no row with a cell outside its column's domain, and say which.
TEST_F(DuctDialog, ARowWithACellOfNoValueIsNeitherAddedNorWritten) {
    addPiece("100", false, "2", "5");
    pd.txtzetapile.userType("10");
    pd.txtzeta.userType("0.5");
    pd.cmdAddZeta.userClick();
    for (const auto& [box, typed, said] : {std::tuple{&pd.txtSectionPile, "abc", "风道分段的区段长度不是数"},
                                           {&pd.txtSectionArea, "0", "风道分段的面积不大于0"},
                                           {&pd.txtSectionD, "-5", "风道分段的当量直径不大于0"},
                                           {&pd.txtSectionDelta, "-1", "风道分段的平均壁面粗糙度小于0"},
                                           {&pd.txtzetapile, "1O", "局部损失的位置不是数"},
                                           {&pd.txtzeta, "", "局部损失的损失系数ξ未填"}}) {
        const std::string was = box->Text();
        box->userType(typed);
        const bool piece = box != &pd.txtzetapile && box != &pd.txtzeta;
        for (platform::CommandButton* press : piece ? std::vector{&pd.cmdAddSection, &pd.cmdUpdateSection}
                                                    : std::vector{&pd.cmdAddZeta, &pd.cmdUpdateZeta}) {
            test_support::expectOneMessageOf([&] { press->userClick(); },
                                             {.prompt = std::string(said) + ", 请检查!"});
        }
        box->userType(was);
    }
    EXPECT_EQ(lengths(), std::vector<std::string>{"100"});
    EXPECT_EQ(pd.lstSection.ListItems(1).SubItems(2), "2");
    EXPECT_EQ(test_support::rowsOf(pd.lstzeta, 2), (std::vector<test_support::Row>{{"10", "0.5"}}));
}

TEST_F(DuctDialog, EditingTheLocalLossList) {
    pd.txtzetapile.userType("10");
    pd.txtzeta.userType("0.5");
    pd.cmdAddZeta.userClick();
    pd.txtzetapile.userType("20");
    pd.txtzeta.userType("1.5");
    pd.cmdAddZeta.userClick();
    pd.lstzeta.userItemClick(1);
    EXPECT_EQ(pd.txtzetapile.Text(), "10");
    EXPECT_EQ(pd.txtzeta.Text(), "0.5");
    pd.txtzeta.userType("0.8");
    pd.cmdUpdateZeta.userClick();
    EXPECT_EQ(pd.lstzeta.ListItems(1).SubItems(1), "0.8");
    pd.cmdDeleteZeta.userClick();
    ASSERT_EQ(pd.lstzeta.ListItems.Count(), 1);
    EXPECT_EQ(pd.lstzeta.ListItems(1).Text(), "20");
}

TEST_F(DuctDialog, WallMaterialWritesItsRoughness) {
    pd.cmdSectionDelta.userClick();
    EXPECT_TRUE(pd.lstWallMaterial.Visible());
    pd.lstWallMaterial.userClick(3); // a separator line
    EXPECT_TRUE(pd.lstWallMaterial.Visible());
    EXPECT_EQ(pd.txtSectionDelta.Text(), "");
    pd.lstWallMaterial.userClick(2);
    EXPECT_EQ(pd.txtSectionDelta.Text(), "6");
    EXPECT_FALSE(pd.lstWallMaterial.Visible());
    pd.txtSectionDelta.userType("1");
    pd.cmdSectionDelta.userClick();
    pd.lstWallMaterial.userClick(2); // the same entry again
    EXPECT_EQ(pd.txtSectionDelta.Text(), "6");
    pd.cmdSectionDelta.userClick();
    pd.lstWallMaterial.userClick(6);
    EXPECT_EQ(pd.txtSectionDelta.Text(), "4.7");
}

TEST(frmCalculatePd, HandsItsTotalToTheCallerAndKeepsTheCallersBoxOnCancel) {
    // Any text box of a window stands for a scheme window's duct-loss box here.
    dlgSectionPm& caller = Forms::instance<dlgSectionPm>();
    caller.txtPm.setSilently("12.00");

    Forms::instance<frmCalculatePd>().txtQ.set("10");
    test_stage::onModal<frmCalculatePd>([](frmCalculatePd& pd) {
        pd.cmdClose.userClick(); // nothing computed
    });
    EXPECT_FALSE(frmCalculatePd::ShowFor(caller.txtPm, &caller));
    EXPECT_EQ(caller.txtPm.Text(), "12.00");
    EXPECT_FALSE(Forms::isLoaded<frmCalculatePd>());

    Forms::instance<frmCalculatePd>().txtQ.set("10");
    test_stage::onModal<frmCalculatePd>([](frmCalculatePd& pd) {
        pd.cmdCalculate.userClick();
        Forms::unload(pd, platform::vbFormControlMenu);
    });
    EXPECT_FALSE(frmCalculatePd::ShowFor(caller.txtPm, &caller));
    EXPECT_EQ(caller.txtPm.Text(), "12.00");

    Forms::instance<frmCalculatePd>().txtQ.set("10");
    test_stage::onModal<frmCalculatePd>([](frmCalculatePd& pd) {
        EXPECT_EQ(pd.lstzeta.ListItems.Count(), 0); // a fresh dialog
        test_support::TypeInto{{pd.txtSectionPile, "100"},
                               {pd.txtSectionArea, "2"},
                               {pd.txtSectionPerimeter, ""},
                               {pd.txtSectionD, "1"}};
        pd.cmdAddSection.userClick();
        pd.txtzetapile.userType("0");
        pd.txtzeta.userType("1");
        pd.cmdAddZeta.userClick();
        pd.cmdCalculate.userClick(); // 0.022·100·0.6·25/1 + 15 = 48
        // A local loss added after it empties the total: 48 + 2·0.6·25 = 78 with it.
        pd.txtzeta.userType("2");
        pd.cmdAddZeta.userClick();
        EXPECT_EQ(pd.txtp_d.Text() + pd.lblTip.Caption(),
                  "局部损失已由1行变为2行，原计算结果已清空，请重新计算。");
        pd.cmdCalculate.userClick();
        pd.cmdClose.userClick();
    });
    EXPECT_TRUE(frmCalculatePd::ShowFor(caller.txtPm, &caller));
    EXPECT_EQ(caller.txtPm.Text(), "78.00");
    EXPECT_FALSE(Forms::isLoaded<frmCalculatePd>());

    // A total of another flow is not handed over: the flow changed after 计算 empties it, and says so.
    Forms::instance<frmCalculatePd>().txtQ.set("10");
    test_stage::onModal<frmCalculatePd>([](frmCalculatePd& pd) {
        pd.cmdCalculate.userClick();
        pd.txtQ.userType("20");
        EXPECT_EQ(pd.txtp_d.Text() + pd.lblTip.Caption(),
                  "流量(m^3/s)已由10变为20，原计算结果已清空，请重新计算。");
        pd.cmdClose.userClick();
    });
    EXPECT_FALSE(frmCalculatePd::ShowFor(caller.txtPm, &caller));
    EXPECT_EQ(caller.txtPm.Text(), "78.00");
}

namespace {

// Tunnel from station 1000 to 1600 (right line): sections .. 1300 A 60 m², D 8 m; .. 1600 A 70 m², D 8.75 m.
// λ = 0.02, ρ = 1.2, Q = 600 m³/s. Stretch 1100 → 1400:
//   friction 0.02·200/8·0.6·10² = 30 + 0.02·100/8.75·0.6·(600/70)² = 10.07580 → 40.07580 Pa
//   entrance at A1 = 60: 0.6·0.6·100 = 36; both at A1: 1.6·0.6·100 = 96;
//   exit at A2 = 70 (just inside 1400): 1·0.6·73.46939 = 44.08163.
class StretchResistance : public ::testing::Test {
protected:
    void SetUp() override {
        w.lstBlock.ListItems.Clear();
        w.optRightLine.setSilently(true);
        w.txtStartPile.setSilently("1000");
        test_support::setRows(w.lstSlope, {{"1600", "2"}});
        test_support::setRows(w.lstSection, {{"1300", "60", "30", "8"}, {"1600", "70", "32", "8.75"}});
        modPublic::lambda_r = 0.02;
        w.txtRHO.setSilently("1.2");
        w.mnuSectionPressure.userClick();
        d.txtSectionSP.userType("1100");
        d.txtSectionEP.userType("1400");
        d.txtQ.userType("600");
    }

    std::string pm() {
        d.OKButton.userClick();
        return d.txtPm.Text();
    }

    frmReq& w = Forms::instance<frmReq>();
    dlgSectionPm& d = Forms::instance<dlgSectionPm>();
};

} // namespace

TEST_F(StretchResistance, MenuShowsItBesideTheMainWindow) {
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(d.IsModal());
    EXPECT_EQ(d.Caption(), "区段通风阻抗力计算");
    EXPECT_EQ(d.OKButton.Caption(), "计算");
    EXPECT_EQ(d.CancelButton.Caption(), "关闭");
    EXPECT_EQ(d.chkEntrance.Caption(), "入口");
    EXPECT_EQ(d.chkExit.Caption(), "出口");
    EXPECT_TRUE(d.txtPm.Locked()); // the result only, never a typed figure
    d.CancelButton.userClick();
    EXPECT_FALSE(Forms::isLoaded<dlgSectionPm>());
}

TEST_F(StretchResistance, EndLossesByTheChecks) {
    EXPECT_EQ(pm(), "40.08");
    d.chkEntrance.userClick();
    EXPECT_EQ(pm(), "76.08");
    d.chkExit.userClick();
    EXPECT_EQ(pm(), "136.08");
    d.chkEntrance.userClick();
    EXPECT_EQ(pm(), "84.16");
    d.chkExit.set(2); // grey counts as clear
    EXPECT_EQ(pm(), "40.08");
}

TEST_F(StretchResistance, StationsInEitherOrderAndEmptyBoxes) {
    d.chkExit.userClick();
    d.txtSectionSP.userType("1400");
    d.txtSectionEP.userType("1100");
    EXPECT_EQ(pm(), "84.16");
    // The main window's density as it stands at each press.
    w.txtRHO.userType("2.4");
    EXPECT_EQ(pm(), "168.31"); // 2·84.15744
    d.txtQ.userType("");
    test_support::expectOneMessageOf([&] { EXPECT_EQ(pm(), ""); }, {.prompt = "设计风量Q未填，无法计算！"});
}

// Without the tapered pieces' tables the dialog says so as it opens, and a duct with a tapered piece gives no
// loss worked out with a coefficient of 0.
TEST(frmCalculatePd, MissingTaperTablesAreNamedAndRefuseATaperedDuct) {
    const std::string tables = test_stage::appFolder() + "/ConfigFiles/autocadconfig.txt";
    test_support::writeBytes(tables, std::regex_replace(test_support::bytesOf(tables),
                                                        std::regex("\\[(TabA03_[12])\\]"), "[old$1]"));
    test_support::expectOneMessageOf([] { Forms::instance<frmCalculatePd>().Show(); },
                                     {.prompt =
                                          "系数表文件 configfiles\\autocadconfig.txt 中以下系数表未能读入: "
                                          "TabA03_1, TabA03_2\r\n需要这些系数的风道压力损失将不予计算."});
    frmCalculatePd& pd = Forms::instance<frmCalculatePd>();
    test_support::TypeInto{{pd.txtQ, "10"}, {pd.txtSectionPile, "10"}};
    pd.chkKS.userClick();
    pd.cmdAddSection.userClick();
    test_support::expectOneMessageOf(
        [&] { pd.cmdCalculate.userClick(); },
        {.prompt = "系数表文件中没有渐变段的局部损失系数表 TabA03_1, TabA03_2，风道压力损失无法计算。"});
    EXPECT_EQ(pd.txtp_d.Text(), "");
}
