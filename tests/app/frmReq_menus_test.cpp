// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools and Help menus of the main window: the stretch air-demand dialog that the calculations fill
// while it is open, the about box and its text file, and the congestion page's warning.
#include "app/dlgSectionQreq.h"
#include "app/about_text.h"
#include "app/frmAbout.h"
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "jetfan/dlgJetPressure.h"
#include "platform/FileDialog.h"
#include "platform/Forms.h"
#include "platform/text_file.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/reopened_tunnel.h"
#include "tests/support/shown_texts.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/dlgSectionPm.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/par_file.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Forms;

// The lines a multi-line box shows, whatever line end it keeps.
std::vector<std::string> shownLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Every test starts from the template project as start-up leaves it: stations 10000 to 15235, one
// cross-section of 63.96 m², segment 1 10000–10420 at +1.56 %, segment 2 10420–15235 at −1.84 %.
class MenusWindow : public ::testing::Test {
protected:
    void SetUp() override { modPublic::AppFolder = test_stage::appFolder(); }

    // The stretch 11000–12000 lies inside segment 2 and inside the one cross-section.
    dlgSectionQreq& openStretch(const std::string& sp = "11000", const std::string& ep = "12000") {
        w.mnuToolSectionQreq.userClick();
        dlgSectionQreq& d = Forms::instance<dlgSectionQreq>();
        d.txtSectionSP.userType(sp);
        d.txtSectionEP.userType(ep);
        return d;
    }

    fs::path aboutFile() const { return fs::path(test_stage::appFolder()) / "ConfigFiles" / "About.txt"; }

    std::string aboutText() {
        std::string text;
        test_stage::onModal<frmAbout>([&](frmAbout& a) {
            text = a.txtAbout.Text();
            a.cmdClose.userClick();
        });
        w.mnuHelpAbout.userClick();
        return text;
    }

    frmReq& w = Forms::instance<frmReq>();
};

// ---- Stretch air-demand dialog ----

TEST_F(MenusWindow, TheStretchDialogOpensOnceAndRaisesTheFlag) {
    EXPECT_FALSE(w.bShowSectionQreq);
    w.mnuToolSectionQreq.userClick();
    dlgSectionQreq* first = &Forms::instance<dlgSectionQreq>();
    w.mnuToolSectionQreq.userClick();

    EXPECT_TRUE(w.bShowSectionQreq);
    EXPECT_EQ(&Forms::instance<dlgSectionQreq>(), first);
    int dialogs = 0;
    for (platform::Form* f : Forms::loaded()) {
        dialogs += dynamic_cast<dlgSectionQreq*>(f) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), "任意区段需风量计算");
    EXPECT_EQ(first->cmdClose.Caption(), "关闭(&C)");
    EXPECT_EQ(first->txtSectionQreq.Text(), "");
}

TEST_F(MenusWindow, PagesSevenThenFourFillTheDialogWithTheirDemandOfTheStretch) {
    w.txtExchangeNum.setSilently("5");
    dlgSectionQreq& d = openStretch();

    // Air changes: 1000 m × 63.96 m² = 63960 m³, changed 5 times an hour: 63960 × 5 / 3600 = 88.833.
    w.pgMain.userClick(7);
    EXPECT_EQ(d.txtSectionQreq.Text(), "88.83");

    // One-way: segment 2 is uniform, so the stretch carries 1000/4815 of segment 2's demand of the gas
    // that governs the whole tunnel. Segment 2 picked shows that demand on page 4.
    w.pgMain.userClick(4);
    const std::string oneWay = d.txtSectionQreq.Text();
    EXPECT_NE(oneWay, "88.83");
    w.lstCalSegment.userItemClick(2);
    const bool coGoverns = std::strtod(w.txtQQ_req_CO.Text().c_str(), nullptr) >=
                           std::strtod(w.txtQQ_req_VI.Text().c_str(), nullptr);
    const double segment2 =
        std::strtod((coGoverns ? w.txtQQ_req_CO_SEGMENT : w.txtQQ_req_VI_SEGMENT).Text().c_str(), nullptr);
    ASSERT_GT(segment2, 0);
    EXPECT_NEAR(std::strtod(d.txtSectionQreq.Text().c_str(), nullptr), segment2 * 1000 / 4815, 0.006);
    EXPECT_EQ(d.txtSectionQreq.Text(), oneWay);
    EXPECT_TRUE(w.bShowSectionQreq);
}

// The demand shown is that of the page the engineer showed: a save, a save under another name, a visit to
// step 2 and a save from page 1 compute every page's totals and leave it.
TEST_F(MenusWindow, ASaveOrStep2KeepsTheDemandTheDialogShows) {
    dlgSectionQreq& d = openStretch();
    w.pgMain.userClick(4);
    ASSERT_EQ(d.txtSectionQreq.Text(), "58.93"); // page 7's air changes, left empty, would show 0.00
    modPublic::ProjectFile = test_stage::appFolder() + "/proj.vnt";
    w.mnuFileSave.userClick();
    platform::filedialog::script(test_stage::appFolder() + "/again.vnt");
    w.mnuFileSaveAs.userClick();
    test_stage::onModal<frmVentParam>([](frmVentParam& step2) { step2.cmdReturn.userClick(); });
    w.cmdNextStep.userClick();
    w.pgMain.userClick(1);
    w.mnuFileSave.userClick();
    EXPECT_EQ(d.txtSectionQreq.Text(), "58.93");
}

TEST_F(MenusWindow, TwoWayAndCongestionWriteTheirOwnCaseAndStationsThatAreNoNumbersAreRefused) {
    dlgSectionQreq& d = openStretch();
    // Two-way: again 1000/4815 of segment 2's demand of the governing gas, here with segment 2 picked.
    w.pgMain.userClick(5);
    w.cmdCalculateQQ_bidrection_Click(2);
    const bool coGoverns = std::strtod(w.txtQQ_req_CO_Bidirection.Text().c_str(), nullptr) >=
                           std::strtod(w.txtQQ_req_VI_Bidirection.Text().c_str(), nullptr);
    const double segment2 = std::strtod(
        (coGoverns ? w.txtQQ_req_CO_Bidirection_SEGMENT : w.txtQQ_req_VI_Bidirection_SEGMENT).Text().c_str(),
        nullptr);
    ASSERT_GT(segment2, 0);
    EXPECT_NEAR(std::strtod(d.txtSectionQreq.Text().c_str(), nullptr), segment2 * 1000 / 4815, 0.006);

    // Congestion writes the full-length case: the 1 km window the page searches is 10000–11000, which the
    // stretch only touches, so the 1 km case would show 0.00.
    w.pgMain.userClick(6);
    w.cmdCalculateQQ_block_Click();
    ASSERT_EQ(w.txtBlockStartPile.Text(), "10000");
    ASSERT_EQ(w.txtBlockEndPile.Text(), "11000");
    EXPECT_GT(std::strtod(d.txtSectionQreq.Text().c_str(), nullptr), 0);

    // "abc" to "xyz" is no stretch: never the stretch 0 to 0 of their leading numbers.
    d.txtSectionSP.userType("abc");
    d.txtSectionEP.userType("xyz");
    w.pgMain.userClick(5);
    w.cmdCalculateQQ_bidrection_Click();
    EXPECT_EQ(d.txtSectionQreq.Text() + d.lblTip.Caption(), "起始桩号不是数,需风量未计算.");
}

TEST_F(MenusWindow, AfterTheCloseBoxTheCalculationsLeaveTheDialogAlone) {
    dlgSectionQreq& d = openStretch();
    w.pgMain.userClick(4);
    w.cmdCalculateQQ_CO_Click();
    EXPECT_NE(d.txtSectionQreq.Text(), "");

    ASSERT_TRUE(Forms::unload(d, platform::vbFormControlMenu));
    EXPECT_FALSE(w.bShowSectionQreq);
    w.cmdCalculateQQ_CO_Click();
    w.CalQQ_req_exchange(-1);
    w.cmdCalculateQQ_block_Click();
    EXPECT_FALSE(Forms::isLoaded<dlgSectionQreq>());
    EXPECT_FALSE(w.bShowSectionQreq);

    // Opened again it starts empty; its own button closes it the same way.
    w.mnuToolSectionQreq.userClick();
    dlgSectionQreq& again = Forms::instance<dlgSectionQreq>();
    EXPECT_EQ(again.txtSectionSP.Text(), "");
    EXPECT_EQ(again.txtSectionQreq.Text(), "");
    EXPECT_TRUE(w.bShowSectionQreq);
    again.cmdClose.userClick();
    Forms::collectGarbage();
    EXPECT_FALSE(Forms::isLoaded<dlgSectionQreq>());
    EXPECT_FALSE(w.bShowSectionQreq);
}

TEST_F(MenusWindow, ClosingTheDialogAfterTheMainWindowDoesNotBringTheMainWindowBack) {
    w.mnuToolSectionQreq.userClick();
    Forms::unload<frmReq>();
    Forms::collectGarbage();
    ASSERT_FALSE(Forms::isLoaded<frmReq>());
    Forms::unload<dlgSectionQreq>(platform::vbFormControlMenu);
    EXPECT_FALSE(Forms::isLoaded<frmReq>());
}

// Asked again after ρ (1.01 → 1.20) and both base emissions (doubled) changed on page 1, each tool gives what
// the main window holds; with the values a page last published they gave 172.64, 13.61 and 81.34.
TEST_F(MenusWindow, TheToolsAskedAgainTakeTheMainWindowAsItStands) {
    w.mnuSectionPressure.userClick();
    w.mnuJetPressure.userClick();
    dlgSectionPm& pm = Forms::instance<dlgSectionPm>();
    dlgJetPressure& jet = Forms::instance<dlgJetPressure>();
    dlgSectionQreq& stretch = openStretch("10000", "1100");
    test_support::TypeInto{{pm.txtSectionSP, "10000"}, {pm.txtSectionEP, "15235"}, {pm.txtQ, "330.89"}};
    test_support::TypeInto{
        {jet.cmbJetModel, "1120型射流风机"}, {jet.txtQ, "330.89"}, {jet.txtPile, "12000"}, {jet.txtZ, "1.2"}};
    w.pgMain.userClick(4);
    w.pgMain.userClick(1);
    test_support::TypeInto{{w.txtRHO, "1.20"}, {w.txtq_co, "0.02"}, {w.txtq_VI, "5"}};
    pm.OKButton.userClick();
    jet.OKButton.userClick();
    stretch.txtSectionEP.userType("11000"); // the stretch demand is asked by typing its station
    test_support::ExpectTexts{{pm.txtPm, "205.11"}, {jet.txtPj, "16.17"}, {stretch.txtSectionQreq, "162.69"}};
}

// A density or λr that is not there is no 0: each tool refuses and names it, and shows no figure.
TEST_F(MenusWindow, TheToolsRefuseADensityOrFrictionThatIsNotThere) {
    w.mnuSectionPressure.userClick();
    w.mnuJetPressure.userClick();
    dlgSectionPm& pm = Forms::instance<dlgSectionPm>();
    dlgJetPressure& jet = Forms::instance<dlgJetPressure>();
    test_support::TypeInto{{pm.txtSectionSP, "10200"}, {pm.txtSectionEP, "14000"}, {pm.txtQ, "330.89"}};
    test_support::TypeInto{{jet.cmbJetModel, "1120型射流风机"},
                           {jet.txtQ, "330.89"},
                           {jet.txtPile, "10200"},
                           {jet.txtZ, "0.876"}};
    const struct {
        const char *rho, *lambda, *said;
        bool jetRefuses;
    } cases[] = {
        {"", "0.02", "主窗口第1页的空气密度ρ未填，无法计算！", true},
        {"1,01", "0.02", "主窗口第1页的空气密度ρ不是数，无法计算！", true},
        {"1.01", "", "第2步的隧道壁面摩阻系数λr未填，无法计算！", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        w.txtRHO.userType(c.rho);
        ventparam::ParameterTexts step2;
        step2.lambda_r = c.lambda;
        ventparam::Publish(ventparam::PublishedFromTexts(step2), 1);
        test_support::expectOneMessageOf([&] { pm.OKButton.userClick(); }, {.prompt = c.said});
        EXPECT_EQ(pm.txtPm.Text(), "");
        if (c.jetRefuses) {
            platform::msgbox::script(platform::vbOK);
        }
        jet.OKButton.userClick();
        EXPECT_EQ(jet.txtPj.Text().empty(), c.jetRefuses);
    }
}

// A project saved from the template into a folder of its own has no step 2 file: opened in a new program,
// the stretch resistance rests on the λr step 2 shows for it (0.02), not on 0.
TEST_F(MenusWindow, AProjectNeverTakenToStep2HasStep2sFriction) {
    fs::create_directories(test_stage::appFolder() + "/新工程");
    platform::filedialog::script(test_stage::appFolder() + "/新工程/新工程.vnt");
    w.mnuFileSaveAs_Click();
    ASSERT_FALSE(fs::exists(test_stage::appFolder() + "/新工程/新工程.par"));
    test_support::reopenProgram(test_stage::appFolder() + "/新工程/新工程.vnt");
    Forms::instance<frmReq>().mnuSectionPressure.userClick();
    dlgSectionPm& pm = Forms::instance<dlgSectionPm>();
    test_support::TypeInto{{pm.txtSectionSP, "10200"}, {pm.txtSectionEP, "14000"}, {pm.txtQ, "330.89"}};
    pm.OKButton.userClick();
    EXPECT_EQ(pm.txtPm.Text(), "125.31");
}

TEST_F(MenusWindow, TheStretchDemandFollowsTheMainWindowWithoutBeingAsked) {
    dlgSectionQreq& stretch = openStretch("10000", "11000");
    w.pgMain.userClick(4);
    w.pgMain.userClick(1);
    EXPECT_EQ(stretch.txtSectionQreq.Text(), "81.34");
    test_support::TypeInto{{w.txtq_co, "0.02"}, {w.txtq_VI, "5"}};
    QApplication::processEvents();
    EXPECT_EQ(stretch.txtSectionQreq.Text(), "162.69");
    // An emission factor emptied: no demand from it, and the box named.
    w.txtq_VI.userType("");
    QApplication::processEvents();
    EXPECT_EQ(stretch.txtSectionQreq.Text() + stretch.lblTip.Caption(),
              "烟雾基准排放量qvi未填或不是数,需风量未计算,请在第一个表单正确输入.");
}

// ---- About box ----

TEST_F(MenusWindow, TheAboutBoxSplitsALineAtItsCommasUnlessItIsQuoted) {
    ASSERT_TRUE(textfile::WriteLines(aboutFile().string(),
                                     {"隧道通风,照明设计", "\"许可证:GPL, 第3版\"", "  版本 1.1  "}));
    const std::string text = aboutText();
    EXPECT_EQ(shownLines(text),
              (std::vector<std::string>{"隧道通风", "照明设计", "许可证:GPL, 第3版", "版本 1.1"}));
    // Every field ends its line, the last one too.
    EXPECT_TRUE(text.back() == '\r' || text.back() == '\n');
    EXPECT_FALSE(Forms::isLoaded<frmAbout>());

    // Each opening reads the file anew.
    ASSERT_TRUE(textfile::WriteLines(aboutFile().string(), {"新的说明"}));
    EXPECT_EQ(shownLines(aboutText()), std::vector<std::string>{"新的说明"});
}

TEST_F(MenusWindow, TheAboutBoxShowsABoundedNumberOfLinesAndSaysTheTextIsCut) {
    std::vector<std::string> lines(500'000, "x");
    lines[0] = "第一行";
    ASSERT_TRUE(textfile::WriteLines(aboutFile().string(), lines));
    const std::optional<std::string> before = textfile::ReadBytes(aboutFile().string());
    const std::vector<std::string> shown = shownLines(aboutText());
    ASSERT_EQ(shown.size(), app::kAboutMaxLines + 1);
    EXPECT_EQ(shown.front(), "第一行");
    EXPECT_EQ(shown[app::kAboutMaxLines - 1], "x");
    EXPECT_EQ(shown.back(), app::kAboutCutNote);
    EXPECT_EQ(textfile::ReadBytes(aboutFile().string()), before);
    // A text of exactly the bound is whole: no note.
    lines.resize(app::kAboutMaxLines);
    ASSERT_TRUE(textfile::WriteLines(aboutFile().string(), lines));
    EXPECT_EQ(shownLines(aboutText()), lines);
}

TEST_F(MenusWindow, TheAboutBoxShowsItsFixedLinesAndIsEmptyWithoutItsFile) {
    fs::remove(aboutFile());
    std::string label1;
    std::string label2;
    std::string close;
    std::string text = "not read";
    test_stage::onModal<frmAbout>([&](frmAbout& a) {
        label1 = a.Label1.Caption();
        label2 = a.Label2.Caption();
        close = a.cmdClose.Caption();
        text = a.txtAbout.Text();
        a.cmdClose.userClick();
    });
    w.mnuHelpAbout.userClick();
    EXPECT_EQ(label1, "Aridane      v1.1");
    EXPECT_EQ(label2, "Aridane");
    EXPECT_EQ(close, "关闭");
    EXPECT_EQ(text, "");
}

// The box's own line names the version; the shipped text must not name another.
TEST_F(MenusWindow, TheShippedAboutTextNamesTheVersionOfTheBoxsLine) {
    std::string label1;
    std::string text;
    test_stage::onModal<frmAbout>([&](frmAbout& a) {
        label1 = a.Label1.Caption();
        text = a.txtAbout.Text();
        a.cmdClose.userClick();
    });
    w.mnuHelpAbout.userClick();
    const std::regex version("Aridane\\s+v?([0-9]+(\\.[0-9]+)+)");
    std::smatch own;
    ASSERT_TRUE(std::regex_search(label1, own, version)) << label1;
    int named = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), version); it != std::sregex_iterator();
         ++it, ++named) {
        EXPECT_EQ((*it)[1].str(), own[1].str()) << it->str();
    }
    EXPECT_GT(named, 0) << text;
}

// ---- Congestion page warning ----

TEST_F(MenusWindow, TheCongestionPageNamesTheDemandsThatCountZeroOrTheBoxItRefuses) {
    w.cmdCalculateQQ_block_Click();
    EXPECT_FALSE(w.lblWarning6.Visible());
    EXPECT_EQ(w.lblWarning6.Caption(), "");

    // A typed congestion δ or K of 0, or a design pressure of 0, is no value: the page refuses by name and
    // shows no demand.
    w.chkDeltaBlock.set(0);
    w.chkKKBlock.set(0);
    w.txtDelta_block.set("300");
    w.txtKK_block.set("0.009");
    for (const auto& [box, typed, said] :
         {std::tuple{&w.txtDelta_block, "0", "CO设计浓度δ不大于0,需风量未计算,请在第六"},
          std::tuple{&w.txtKK_block, "0", "VI设计浓度K不大于0,需风量未计算,请在第六"},
          std::tuple{&w.txtP, "0", "隧址设计气压P不大于0,需风量未计算,请在第一"}}) {
        const std::string was = box->Text();
        box->set(typed);
        w.cmdCalculateQQ_block_Click();
        EXPECT_EQ(w.txtQQ_req_CO_block.Text() + w.txtQQ_req_CO_1kmblock.Text(), "") << said;
        EXPECT_EQ(w.lblWarning6.Caption(), std::string(said) + "个表单正确输入.");
        box->set(was);
    }

    // Fresh air as polluted as the typed δ leaves no CO to dilute: the full length and the 1 km window count
    // 0 for CO alike, and say so.
    w.txtDelta_block.set("300");
    w.txtCO_in_Air.set("300");
    w.cmdCalculateQQ_block_Click();
    EXPECT_EQ(w.txtQQ_req_CO_block.Text(), "0.00");
    EXPECT_EQ(w.txtQQ_req_CO_1kmblock.Text(), "0.0");
    EXPECT_TRUE(w.lblWarning6.Visible());
    EXPECT_EQ(w.lblWarning6.Caption(), "全程及1km阻滞: δ、气压、气温或新风CO浓度不可用, CO需风量按0计.");

    // A typed 1 km window of 0 to 0 holds nothing to compute: only the full length is named.
    w.chkBlock.set(0);
    w.txtBlockStartPile.set("0");
    w.txtBlockEndPile.set("0");
    w.cmdCalculateQQ_block_Click();
    EXPECT_EQ(w.lblWarning6.Caption(), "全程阻滞: δ、气压、气温或新风CO浓度不可用, CO需风量按0计.");

    w.txtCO_in_Air.set("0");
    w.chkDeltaBlock.set(1);
    w.chkKKBlock.set(1);
    w.cmdCalculateQQ_block_Click();
    EXPECT_FALSE(w.lblWarning6.Visible());
}

TEST_F(MenusWindow, AStretchStationBeyondWhatATunnelReachesIsMarkedAndRefused) {
    w.txtExchangeNum.setSilently("5");
    dlgSectionQreq& d = openStretch("11000", "15235");
    w.pgMain.userClick(7);
    const std::string toThePortal = d.txtSectionQreq.Text();
    w.mnuSectionPressure.userClick();
    dlgSectionPm& pm = Forms::instance<dlgSectionPm>();
    pm.txtQ.userType("200");
    for (const auto& [start, end] :
         {std::pair{&d.txtSectionSP, &d.txtSectionEP}, std::pair{&pm.txtSectionSP, &pm.txtSectionEP}}) {
        end->userType("1e308");
        EXPECT_EQ(end->NumberMark(), "桩号超出范围");
        start->userType("-1e18");
        EXPECT_EQ(start->NumberMark(), "桩号超出范围");
        start->userType("11000");
        EXPECT_EQ(start->NumberMark(), "");
    }
    // A station beyond any tunnel is no station: the stretch demand is refused by name, not cut to the
    // portal.
    w.pgMain.userClick(7);
    EXPECT_NE(toThePortal, "");
    EXPECT_EQ(d.txtSectionQreq.Text() + d.lblTip.Caption(), "终止桩号超出范围,需风量未计算.");
    test_support::expectOneMessageOf([&pm] { pm.OKButton.userClick(); },
                                     {.prompt = "终止桩号超出范围，无法计算！"});
    EXPECT_EQ(pm.txtPm.Text(), "");
}

} // namespace
