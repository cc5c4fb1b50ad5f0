// SPDX-License-Identifier: GPL-3.0-or-later
// The several-shafts window reached as a designer reaches it: the template project saved into the test
// folder, step 2 opened from the main window, Next with the several-shafts scheme. The shaft list, the
// sections and their air demand, and the .msj file.
#include "multishaft/frmMultiShaftAndJet.h"

#include "app/frmReq.h"
#include "app/modPublic.h"
#include "multishaft/frmSetMSJetPile.h"
#include "multishaft/multishaft.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "tests/support/list_rows.h"
#include "tests/support/reopened_tunnel.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shared_module_reset.h"
#include "tests/support/shown_texts.h"
#include "tests/support/template_out.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tests/support/written_files.h"
#include "ventparam/frmVentParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Forms;
using test_support::Row;
using test_support::rowsOf;

std::string msjPath() {
    return test_stage::appFolder() + "/proj.msj";
}

std::string templatePath() {
    return test_stage::appFolder() + "/ConfigFiles/Normal.msj";
}

class MultiShaftWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The template project (start 10000, end 15235), saved under a name.
        test_support::saveTemplateProject(req);
    }

    /// Opens step 2 from the main window and this window from step 2 with its Next (scheme 4); `before`
    /// acts on step 2 first, `script` on the window, which is then left by "<-- 上一步".
    void open(const std::function<void(frmMultiShaftAndJet&)>& script,
              const std::function<void(frmVentParam&)>& before = {}) {
        EXPECT_TRUE(test_support::openScheme<frmMultiShaftAndJet>(
            Forms::instance<frmReq>(), 4, [&](frmMultiShaftAndJet& w, frmVentParam&) { script(w); }, before));
        EXPECT_FALSE(Forms::isLoaded<frmMultiShaftAndJet>());
    }

    /// Adds a shaft through the boxes of page 1.
    static void addShaft(frmMultiShaftAndJet& w, const std::string& station, const std::string& ds) {
        w.txtShaftPile.userType(station);
        w.txtds.userType(ds);
        w.cmdAddShaft.userClick();
    }

    static std::vector<Row> sections(frmMultiShaftAndJet& w) { return rowsOf(w.lstShaftSection, 3); }

    frmReq& req = Forms::instance<frmReq>();
};

// ---- Opening ----

TEST_F(MultiShaftWindow, OpensFromTheTemplateAndLeavesItsOwnFile) {
    ASSERT_FALSE(fs::exists(msjPath()));
    open([](frmMultiShaftAndJet& w) {
        EXPECT_EQ(w.Caption(), "Step 3: 多竖井送排式与射流风机组合通风方式");
        EXPECT_TRUE(w.IsModal());
        ASSERT_EQ(w.lstShaft.ColumnHeaders.Count(), 39);
        EXPECT_EQ(w.lstShaft.ColumnHeaders(1).Text(), "桩号(m)");
        EXPECT_EQ(w.lstShaft.ColumnHeaders(35).Text(), "短道长度ds(m)");
        EXPECT_EQ(w.lstShaft.ColumnHeaders(39).Text(), "送风机数量");
        ASSERT_EQ(w.lstShaftSection.ColumnHeaders.Count(), 16);
        EXPECT_EQ(w.lstShaftSection.ColumnHeaders(5).Text(), "新鲜空气两Qf(m^3/s)");
        EXPECT_EQ(w.lstShaftSection.ColumnHeaders(16).Width(),
                  w.lstShaftSection.ColumnHeaders(15).Width() / 2);
        ASSERT_EQ(w.lstJet.ColumnHeaders.Count(), 3);
        EXPECT_EQ(w.lstJet.ColumnHeaders(3).Text(), "升压力");
        for (platform::ComboBox* box : {&w.cmbCounte, &w.cmbCountb}) {
            ASSERT_EQ(box->ListCount(), 5);
            EXPECT_EQ(box->List(0), "0");
            EXPECT_EQ(box->List(4), "4");
            EXPECT_EQ(box->Text(), "");
        }
        ASSERT_EQ(w.cmbJetModel.ListCount(), static_cast<int>(modPublic::JetModels.UBound()));
        // The template's two shafts are listed; the boxes keep a new shaft's typed values, and those a
        // shaft's calculation fills show nothing until a shaft is chosen, then its own.
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 2);
        EXPECT_EQ(w.lstShaft.ListItems(1).Text(), "11800");
        EXPECT_EQ(w.lstShaft.ListItems(2).SubItems(34), "60");
        test_support::ExpectTexts{{w.txtShaftPile, ""}, {w.txtQQ_e, ""},     {w.txtv_e, "6"},
                                  {w.txtKK_e, "0.9"},   {w.txtdeltap_b, ""}, {w.txtSSkw_e, ""},
                                  {w.txtSSkw_b, ""},    {w.txtQe, "120"},    {w.txtds, "60"},
                                  {w.txtZZ_j, "1.2"}};
        w.lstShaft.userItemClick(1);
        test_support::ExpectTexts{
            {w.txtQQ_e, "240"}, {w.txtSSkw_e, "42.26"}, {w.txtSSkw_b, "95.25"}, {w.txtdeltap_b, "79.19"}};
        EXPECT_EQ(w.chkKnowQr1.Value(), 0);
        EXPECT_EQ(w.txtShaftPile.BackColor(), platform::RGB(255, 255, 192));
        EXPECT_EQ(w.cmbJetModel.BackColor(), platform::RGB(255, 255, 192));
        EXPECT_NE(w.txtQQ_e.BackColor(), platform::RGB(255, 255, 192));
        // What forming the sections, the jet sizing and the fan design write takes no typing.
        for (platform::TextBox* box :
             {&w.txtp_se, &w.txtp_sb, &w.txtdeltap_r, &w.txtv_r, &w.txtjetcount, &w.txtTotalPower}) {
            EXPECT_TRUE(box->Locked() && box->BackColor() != platform::RGB(255, 255, 192));
        }
        EXPECT_EQ(w.pgMain.Pages(0).Caption(), "竖井及风机信息");
        EXPECT_EQ(w.pgMain.Pages(1).Caption(), "通风区段");
        EXPECT_EQ(w.pgMain.Pages(2).Caption(), "射流风机布置");
        EXPECT_EQ(w.cmdShaftSection.Caption(), "形成通风区段");
        EXPECT_EQ(w.cmdAxialFanDesign.Caption(), "轴流风机动力设计");
        EXPECT_EQ(w.chkKnowQr1.Caption(), "第I区段设计风量已知");
    });
    // Leaving wrote the template's content under the project's name.
    EXPECT_EQ(textfile::ReadBytes(msjPath()), textfile::ReadBytes(templatePath()));
    EXPECT_TRUE(platform::msgbox::log().empty());
}

// The template's three groups of two, as the dialog proposes them, hold one fan more than section 1's five.
TEST_F(MultiShaftWindow, TheGroupsAreJudgedAgainstTheirSection) {
    open([](frmMultiShaftAndJet& w) {
        EXPECT_EQ(w.lblTip.Caption(), "区段1：布置6台与所需5台不符！");
        w.pgMain.userClick(1);
        w.lstShaftSection.userItemClick(1);
        w.cmbJetModel.userSelect(1);
        // The 900 fan gives 9.395 Pa: 62.48 / 9.395 asks 7 fans of groups laid out for 14.22 Pa each; the
        // total power counted the 1120 fans.
        const std::string emptied =
            " 区段1射流风机型号已由1120型射流风机变为900型射流风机，原计算结果已清空，请重新计算。";
        EXPECT_EQ(w.lblTip.Caption(),
                  "区段1：布置6台与所需7台不符，3组升压力与本组台数×Δpj=9.395Pa不符！" + emptied);
        // Edited by hand, judged at once: a group deleted, another given 5 fans, all cleared.
        w.pgMain.userClick(2);
        w.lstJet.userItemClick(1);
        w.cmdDelete.userClick();
        EXPECT_EQ(w.lblTip.Caption(),
                  "区段1：布置4台与所需7台不符，2组升压力与本组台数×Δpj=9.395Pa不符！" + emptied);
        w.lstJet.userItemClick(1);
        w.txtJetNumPerTeam.userType("5");
        w.cmdUpdate.userClick();
        EXPECT_EQ(w.lblTip.Caption(), "区段1：2组升压力与本组台数×Δpj=9.395Pa不符！" + emptied);
        w.cmdClearAll.userClick();
        EXPECT_EQ(w.lblTip.Caption(), emptied.substr(1));
    });
}

// ---- Shaft list editing ----

TEST_F(MultiShaftWindow, TotalFlowFromOneFanAndTheCount) {
    open([](frmMultiShaftAndJet& w) {
        w.cmbCounte.userType("2");
        EXPECT_EQ(w.txtQQ_e.Text(), "240");
        w.cmbCounte.userSelect(3);
        EXPECT_EQ(w.txtQQ_e.Text(), "360");
        w.cmbCounte.userType("");
        EXPECT_EQ(w.txtQQ_e.Text(), "0");
        w.txtQb.userType("33.5");
        w.cmbCountb.userType("3");
        EXPECT_EQ(w.txtQQ_b.Text(), "100.5");
    });
}

TEST_F(MultiShaftWindow, AddUpdateDeleteKeepTheOrderTyped) {
    open([](frmMultiShaftAndJet& w) {
        w.lstShaft.ListItems.Clear();
        // Every box empty: a row of empty cells.
        w.txtShaftPile.userType("");
        w.txtds.userType("");
        w.txtQQ_e.userType("");
        w.cmdAddShaft.userClick();
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 1);
        EXPECT_EQ(w.lstShaft.ListItems(1).Text(), "");
        EXPECT_EQ(w.lstShaft.ListItems(1).SubItems(1), "");
        EXPECT_EQ(w.lstShaft.ListItems(1).SubItems(34), "");
        w.lstShaft.ListItems.Clear();
        // An empty list has no selected row: update and delete change nothing.
        w.cmdUpdateShaft.userClick();
        w.cmdDeleteShaft.userClick();
        EXPECT_EQ(w.lstShaft.ListItems.Count(), 0);

        w.cmbCounte.userType("2");
        addShaft(w, "3000", "40");
        w.cmbCounte.userType("3");
        addShaft(w, "2000", "60");
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 2);
        // A k of 0 never enters the list.
        const std::string k = w.txtk_e.Text();
        w.txtk_e.userType("0");
        test_support::expectOneMessageOf([&w] { w.cmdAddShaft.userClick(); },
                                         {.prompt = "排风机电机容量安全系数k不大于0，该竖井未添加！"});
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 2);
        w.txtk_e.userType(k);
        EXPECT_EQ(w.lstShaft.ListItems(1).Text(), "3000");
        EXPECT_EQ(w.lstShaft.ListItems(1).SubItems(1), "240");
        EXPECT_EQ(w.lstShaft.ListItems(1).SubItems(36), "2");
        EXPECT_EQ(w.lstShaft.ListItems(2).Text(), "2000");
        EXPECT_EQ(w.lstShaft.ListItems(2).SubItems(1), "360");
        EXPECT_EQ(w.lstShaft.ListItems(2).SubItems(3), "6");
        EXPECT_EQ(w.lstShaft.ListItems(2).SubItems(35), "120");

        // Showing row 1 copies it back; the count and flow give the total again.
        w.lstShaft.userItemClick(1);
        test_support::ExpectTexts{
            {w.txtShaftPile, "3000"}, {w.txtds, "40"}, {w.cmbCounte, "2"}, {w.txtQQ_e, "240"}};
        w.txtv_e.userType("7");
        w.cmdUpdateShaft.userClick();
        EXPECT_EQ(w.lstShaft.ListItems(1).SubItems(3), "7");
        EXPECT_EQ(w.lstShaft.ListItems(2).SubItems(3), "6");
        w.cmdDeleteShaft.userClick();
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 1);
        EXPECT_EQ(w.lstShaft.ListItems(1).Text(), "2000");
    });
}

TEST_F(MultiShaftWindow, PassageRatiosByLineDirection) {
    auto check = [&](bool leftLine, const char* qe, const char* qb) {
        open([&](frmMultiShaftAndJet& w) {
            // Ratios are of computed flows only: the sections are computed on the line as it stands.
            w.cmdShaftSection.userClick();
            // Before any section: the ratios keep their text.
            w.lstShaftSection.ListItems.Clear();
            w.txtratio_Qe_Qr1.set("x");
            w.lstShaft.userItemClick(1);
            EXPECT_EQ(w.txtratio_Qe_Qr1.Text(), "x");
            for (int r = 1; r <= 5; ++r) {
                w.lstShaftSection.ListItems.Add(std::to_string(r));
            }
            w.lstShaftSection.ListItems(1).setSubItems(3, "480.00");
            w.lstShaftSection.ListItems(3).setSubItems(3, "500.00");
            // The shaft's flows staged beside the flows set: no change the window is to hear of.
            const platform::ResultSteps::Quiet staging(*platform::ResultSteps::Of(w.window()));
            w.lstShaft.ListItems(1).setSubItems(1, "240");
            w.lstShaft.ListItems(1).setSubItems(17, "250");
            // 120 × 2 and 125 × 2: the copied counts differ from the empty combos, so the totals are their
            // products, 240 and 250.
            w.lstShaft.ListItems(1).setSubItems(35, "120");
            w.lstShaft.ListItems(1).setSubItems(36, "2");
            w.lstShaft.ListItems(1).setSubItems(37, "125");
            w.lstShaft.ListItems(1).setSubItems(38, "2");
            w.lstShaft.userItemClick(1);
            EXPECT_EQ(w.txtratio_Qe_Qr1.Text(), qe);
            EXPECT_EQ(w.txtratio_Qb_Qr2.Text(), qb);
            // Shaft 2 on the right line: row 5 has Qr 0, so Qb/Qr2 keeps its text.
            w.lstShaftSection.ListItems.Clear();
        });
    };
    req.optRightLine.set(true);
    check(false, "0.5", "0.5");
    req.optLeftLine.set(true);
    // Qr1 from row 3 (500) and Qr2 from row 1 (480).
    check(true, "0.48", "0.520833333333333");
}

// ---- Sections and their air demand ----

TEST_F(MultiShaftWindow, SectionsFromTheShaftsOfTheTemplateTunnel) {
    for (bool leftLine : {false, true}) {
        (leftLine ? req.optLeftLine : req.optRightLine).set(true);
        open([](frmMultiShaftAndJet& w) {
            w.lstShaft.ListItems.Clear();
            addShaft(w, "12000", "40");
            addShaft(w, "13000", "60");
            platform::msgbox::script(platform::vbOK); // no flows of shafts without their fans' flows
            w.cmdShaftSection.userClick();
            const std::vector<Row> rows = rowsOf(w.lstShaftSection, 2);
            const std::vector<Row> want = {{"10000", "11980"},
                                           {"11980", "12020"},
                                           {"12020", "12970"},
                                           {"12970", "13030"},
                                           {"13030", "15235"}};
            EXPECT_EQ(rows, want);
            EXPECT_EQ(w.lstShaftSection.ListItems(2).SubItems(8), "");
        });
        test_support::expectOneMessage({.prompt = "第1个竖井(桩号12000)排风量Qe(m^3/s)未填，无法计算！"});
        platform::msgbox::reset();
    }
}

TEST_F(MultiShaftWindow, ShaftsThatCannotFormSectionsAreNamed) {
    open([](frmMultiShaftAndJet& w) {
        w.lstShaft.ListItems.Clear();
        addShaft(w, "12000", "40");
        platform::msgbox::script(platform::vbOK); // no flows of a shaft without them
        w.cmdShaftSection.userClick();
        platform::msgbox::reset();
        const std::vector<Row> formed = rowsOf(w.lstShaftSection, 3);
        ASSERT_EQ(formed.size(), 3u);
        addShaft(w, "11000", "40");
        platform::msgbox::script(platform::vbOK);
        w.cmdShaftSection.userClick();
        test_support::expectOneMessage(
            {.prompt = "第2个竖井的桩号不大于前一个竖井的桩号，请按桩号从小到大的顺序输入竖井！",
             .title = "出错！"});
        EXPECT_EQ(rowsOf(w.lstShaftSection, 3), std::vector<Row>(3, Row(3)));
        EXPECT_EQ(w.lblTip.Caption(), "竖井已由1个变为2个，原计算结果已清空，请重新计算。");
    });
}

// Each change empties what rests on it, named; no later step, curve, dialog or report reads it, reopened.
TEST_F(MultiShaftWindow, AChangeEmptiesWhatRestsOnItUntilComputedAgain) {
    using W = frmMultiShaftAndJet;
    const auto sectionOne = [](W& w) { return test_support::rowOf(w.lstShaftSection, 1, 4); };
    const std::pair<const char*, std::function<void(W&)>> cases[] = {
        {"射流风机组已由3组变为2组",
         [](W& w) { w.pgMain.userClick(2), w.lstJet.userItemClick(1), w.cmdDelete.userClick(); }},
        {"射流风机组1台数已由2变为3",
         [](W& w) {
             w.pgMain.userClick(2), w.lstJet.userItemClick(1), w.txtJetNumPerTeam.userType("3");
             w.cmdUpdate.userClick();
         }},
        {"竖井2风机处环境温度t1(℃)已由20变为25",
         [](W& w) { w.lstShaft.userItemClick(2), w.txtt1_e.userType("25"), w.cmdUpdateShaft.userClick(); }},
        {"悬挂高度Z(m)已由1.2变为0.9", [](W& w) { w.pgMain.userClick(1), w.txtZZ_j.userType("0.9"); }},
        {"区段1射流风机型号已由1120型射流风机变为900型射流风机",
         [](W& w) {
             w.pgMain.userClick(1), w.lstShaftSection.userItemClick(1), w.cmbJetModel.userSelect(1);
         }},
        {"第I区段设计风量已由480变为520",
         [](W& w) {
             w.pgMain.userClick(1), w.chkKnowQr1.userClick(), w.txtCertanQr1.userType("480");
             w.pgMain.userClick(0), w.cmdShaftSection.userClick(), w.cmdAxialFanDesign.userClick();
             ASSERT_EQ(w.lstShaftSection.ListItems(1).SubItems(3), "480");
             ASSERT_EQ(w.txtTotalPower.Text(), "2196.72");
             w.pgMain.userClick(1), w.txtCertanQr1.userType("520");
         }},
        {"区段1射流风机型号已由1120型射流风机变为自定风机",
         [](W& w) {
             w.pgMain.userClick(1), w.lstShaftSection.userItemClick(1), w.cmbJetModel.userType("自定风机");
             test_support::TypeInto{{w.txtFlow, "30"}, {w.txtDD_j, "1"}, {w.txtPower, "20"}};
         }},
        {"竖井1桩号已由11800变为11300", [](W& w) {
             w.lstShaft.userItemClick(1), w.txtShaftPile.userType("11300"), w.cmdUpdateShaft.userClick();
         }}};
    const auto modelData = [](W& w) {
        return w.cmbJetModel.Text() + " " + w.txtFlow.Text() + " " + w.txtDD_j.Text() + " " +
               w.txtPower.Text();
    };
    for (const auto& [named, change] : cases) {
        fs::remove(msjPath());
        std::string typed;
        open([&](W& w) {
            ASSERT_EQ(sectionOne(w), (Row{"10000", "11770", "126.71", "248.25"}));
            change(w);
            EXPECT_EQ(w.txtTotalPower.Text(), "");
            EXPECT_NE(w.lblTip.Caption().find(std::string(named) + "，原计算结果已清空"), std::string::npos)
                << w.lblTip.Caption();
            const std::string what = named;
            // Data typed for a model the catalogue lacks feed the flows.
            EXPECT_EQ(sectionOne(w)[3].empty(), what.find("桩号") != std::string::npos ||
                                                    what.find("设计风量") != std::string::npos ||
                                                    what.find("自定") != std::string::npos);
            typed = modelData(w);
        });
        // Reopened in a new program, the file's results name what they were computed with.
        test_support::reopenProgram(test_support::projectFile(".vnt"));
        const auto saved = textfile::ReadBytes(msjPath());
        open([&](W& w) {
            test_support::expectNamed(w.lblTip.Caption(), named);
            EXPECT_EQ(modelData(w), typed);
        });
        EXPECT_EQ(textfile::ReadBytes(msjPath()), saved);
    }
    open([&](W& w) {
        EXPECT_EQ(sectionOne(w), Row(4));
        EXPECT_EQ(w.lblTip.Caption(), "竖井1桩号已由11800变为11300，原计算结果已清空，请重新计算。");
        for (auto* later : {&w.cmdAxialFanDesign, &w.cmdDrawPressCurve, &w.cmdAutoLayout}) {
            w.pgMain.userClick(later == &w.cmdAutoLayout ? 2 : 0);
            test_support::expectOneMessageOf([&] { later->userClick(); },
                                             {.prompt = "请先进行形成通风区段！"});
        }
        w.cmdReport.userClick();
        const std::string report = test_support::readUtf8(platform::textviewer::log().back());
        for (const char* line :
             {"竖井桩号(m):11300\r\n", "需风量Qreq(m^3/s):  未计算", "风机数量(台):      未计算"}) {
            EXPECT_NE(report.find(line), std::string::npos) << line;
        }
        w.pgMain.userClick(0);
        w.cmdShaftSection.userClick();
        EXPECT_EQ(sectionOne(w), (Row{"10000", "11270", "97.25", "248.79"}));
    });
}

TEST_F(MultiShaftWindow, DemandOfEveryRowByTheCaseOfStep2) {
    std::vector<Row> normal;
    open(
        [&](frmMultiShaftAndJet& w) {
            w.cmdShaftSection.userClick();
            normal = sections(w);
            ASSERT_EQ(normal.size(), 5u);
            for (const Row& row : normal) {
                double dsp = vb::Val(row[0]);
                double dep = vb::Val(row[1]);
                EXPECT_EQ(row[2], vb::Format(req.GetSectionQreq(dsp, dep, 1), "0.00"));
            }
            EXPECT_GT(vb::Val(normal[0][2]), 0);
        },
        [](frmVentParam& step2) {
            step2.lstCase.setListIndex(0);
            step2.chkExchange.set(0);
        });
    // 1 km congestion from 10100 to 11100, typed instead of searched: only the first row (10000 to 11770)
    // holds part of it.
    req.chkBlock.set(0);
    req.txtBlockStartPile.set("10100");
    req.txtBlockEndPile.set("11100");
    open(
        [&](frmMultiShaftAndJet& w) {
            w.cmdShaftSection.userClick();
            const std::vector<Row> rows = sections(w);
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[0][2], vb::Format(req.GetSectionQreq(10100.0, 11100.0, 4), "0.00"));
            EXPECT_NE(rows[0][2], "0.00");
            for (std::size_t r = 1; r < rows.size(); ++r) {
                EXPECT_EQ(rows[r][2], "0.00");
            }
            // The rows keep their own stations.
            EXPECT_EQ(rows[0][0], "10000");
        },
        [](frmVentParam& step2) { step2.lstCase.setListIndex(3); });
}

TEST_F(MultiShaftWindow, AirChangeDemandReplacesEveryRowOnlyWhenLarger) {
    // A high air-change rate makes the tunnel's air-change demand govern.
    std::vector<Row> rows;
    open(
        [&](frmMultiShaftAndJet& w) {
            const double exchange = req.GetExchangeSectionQreq(modPublic::StartPile, modPublic::EndPile);
            w.cmdShaftSection.userClick();
            rows = sections(w);
            double traffic = 0;
            for (const Row& row : rows) {
                traffic += req.GetSectionQreq(vb::Val(row[0]), vb::Val(row[1]), 1);
            }
            const bool governs = traffic < exchange;
            for (const Row& row : rows) {
                const double q = governs ? req.GetExchangeSectionQreq(vb::Val(row[0]), vb::Val(row[1]))
                                         : req.GetSectionQreq(vb::Val(row[0]), vb::Val(row[1]), 1);
                EXPECT_EQ(row[2], vb::Format(q, "0.00"));
            }
        },
        [](frmVentParam& step2) {
            step2.lstCase.setListIndex(0);
            step2.chkExchange.set(1);
        });
}

// ---- The scheme file ----

TEST_F(MultiShaftWindow, EverythingComesBackAndIsWrittenAgainUnchanged) {
    open([](frmMultiShaftAndJet& w) {
        w.cmbCountb.userType("3");
        addShaft(w, "14000", "0"); // without its exhaust flow: no flows of the sections, said twice
        platform::msgbox::script(platform::vbOK), platform::msgbox::script(platform::vbOK);
        w.cmdShaftSection.userClick();
        w.pgMain.userClick(1);
        w.chkKnowQr1.userClick();
        w.txtCertanQr1.userType("480");
        test_support::setRows(w.lstJet, {{"10500", "2", "24.5"}});
        // Results kept beside the inputs they rest on: computed with them, then emptied by a change typed
        // back, as the last open below leaves them.
        w.pgMain.userClick(0), w.cmdShaftSection.userClick();
        w.pgMain.userClick(1), w.chkKnowQr1.userClick(), w.chkKnowQr1.userClick();
        w.txtTotalPower.set("812.5"), w.txtdeltap_j.set("12.25"), w.txtjetcount.set("4"); // after the inputs
    });
    const auto first = textfile::ReadBytes(msjPath());
    ASSERT_TRUE(first);
    open([](frmMultiShaftAndJet& w) {
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 3);
        EXPECT_EQ(w.lstShaft.ListItems(3).Text(), "14000");
        EXPECT_EQ(w.lstShaft.ListItems(3).SubItems(34), "0");
        EXPECT_EQ(w.lstShaft.ListItems(3).SubItems(17), "360");
        ASSERT_EQ(w.lstShaftSection.ListItems.Count(), 7);
        EXPECT_EQ(w.lstShaftSection.ListItems(6).Text(), "14000");
        EXPECT_EQ(w.txtTotalPower.Text() + w.txtdeltap_j.Text() + w.txtjetcount.Text(), ""); // beside no Qe
        EXPECT_TRUE(w.lblTip.Caption().ends_with(
            "第3个竖井(桩号14000)排风量Qe(m^3/s)未填，原计算结果已清空，请重新计算。"));
        EXPECT_EQ(w.chkKnowQr1.Value(), 1);
        EXPECT_EQ(w.txtCertanQr1.Text(), "480");
        ASSERT_EQ(w.lstJet.ListItems.Count(), 1);
        EXPECT_EQ(w.lstJet.ListItems(1).SubItems(2), "24.5");
        w.pgMain.userClick(1);
        w.chkKnowQr1.userClick();
    });
    open([](frmMultiShaftAndJet& w) { EXPECT_EQ(w.chkKnowQr1.Value(), 0); });
    open([](frmMultiShaftAndJet& w) {
        w.pgMain.userClick(1);
        w.chkKnowQr1.userClick();
        w.txtTotalPower.set("812.5"), w.txtdeltap_j.set("12.25"), w.txtjetcount.set("4");
    });
    EXPECT_EQ(textfile::ReadBytes(msjPath()), first);
}

TEST_F(MultiShaftWindow, AReopenedWindowShowsTheStoredDesign) {
    std::string eta, rise;
    open([&](frmMultiShaftAndJet& w) {
        // The 1120 model chosen in the three sections, the short passages left without one, then the
        // sections formed again.
        w.cmdShaftSection.userClick();
        w.pgMain.userClick(1);
        for (int r : {1, 3, 5}) {
            w.lstShaftSection.userItemClick(r);
            w.cmbJetModel.userType("1120型射流风机");
        }
        w.pgMain.userClick(0);
        w.cmdShaftSection.userClick();
        for (int r : {2, 4}) {
            EXPECT_EQ(w.lstShaftSection.ListItems(r).SubItems(13), "") << r;
            EXPECT_NE(w.lstShaftSection.ListItems(r).SubItems(15), "1") << r;
        }
        eta = w.txteta.Text();
        rise = w.lstShaftSection.ListItems(5).SubItems(14);
        ASSERT_EQ(w.txtdeltap_j.Text(), rise);
    });
    const auto saved = textfile::ReadBytes(msjPath());
    open([&](frmMultiShaftAndJet& w) {
        // The last section shown, as it was computed: its model, position factor and rise.
        EXPECT_EQ(w.lstShaftSection.SelectedIndex(), 5);
        test_support::ExpectTexts{{w.txtPile1, w.lstShaftSection.ListItems(5).Text()},
                                  {w.cmbJetModel, "1120型射流风机"},
                                  {w.txtDD_j, "1.12"},
                                  {w.txteta, eta},
                                  {w.txtdeltap_j, rise}};
        EXPECT_EQ(eta, "0.876");
    });
    EXPECT_EQ(textfile::ReadBytes(msjPath()), saved);
}

TEST_F(MultiShaftWindow, AReopenedWindowShowsTheSectionItWasLeftOn) {
    // Sections 3 and 5 of the template hold the same rise and count: the figures alone cannot tell them.
    for (int shown : {3, 5, 1}) {
        open([&](frmMultiShaftAndJet& w) {
            w.pgMain.userClick(1);
            w.lstShaftSection.userItemClick(shown);
        });
        open([&](frmMultiShaftAndJet& w) {
            EXPECT_EQ(w.lstShaftSection.SelectedIndex(), shown);
            EXPECT_EQ(w.txtPile1.Text(), w.lstShaftSection.ListItems(shown).Text()) << shown;
        });
    }
    // A file written before the shown section was stored ends with the groups: its section is found by
    // the figures in the jet-fan boxes, as before.
    std::string older = textfile::ReadBytes(templatePath()).value();
    older.erase(older.rfind("1\r\n"));
    ASSERT_TRUE(textfile::WriteAtomically(msjPath(), older));
    open([](frmMultiShaftAndJet& w) { EXPECT_EQ(w.lstShaftSection.SelectedIndex(), 1); });
}

TEST_F(MultiShaftWindow, TheCloseBoxWritesTheFileToo) {
    test_stage::onModal<frmVentParam>([&](frmVentParam& step2) {
        step2.cmbNextStep.setListIndex(4);
        test_stage::onModal<frmMultiShaftAndJet>([&](frmMultiShaftAndJet& w) {
            addShaft(w, "14500", "30");
            Forms::unload(w);
        });
        step2.cmdNextStep.userClick();
        step2.cmdReturn.userClick();
    });
    req.cmdNextStep.userClick();
    open([](frmMultiShaftAndJet& w) {
        ASSERT_EQ(w.lstShaft.ListItems.Count(), 3);
        EXPECT_EQ(w.lstShaft.ListItems(3).Text(), "14500");
    });
}

TEST_F(MultiShaftWindow, AMissingTemplateLeavesTheListsEmpty) {
    fs::remove(templatePath());
    open([](frmMultiShaftAndJet& w) {
        EXPECT_EQ(w.lstShaft.ListItems.Count(), 0);
        EXPECT_EQ(w.lstShaftSection.ListItems.Count(), 0);
        test_support::ExpectTexts{{w.txtQQ_e, ""}, {w.txtv_e, "6"}};
    });
    // Leaving writes the empty scheme: eight records.
    const auto bytes = textfile::ReadBytes(msjPath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\n'), 8);
}

TEST_F(MultiShaftWindow, ShortAndDamagedFilesNeverStopTheWindow) {
    const std::string whole = textfile::ReadBytes(templatePath()).value();
    std::mt19937 random(20240612);
    std::vector<std::string> damaged;
    for (std::size_t n = 0; n < whole.size(); n += 23) {
        damaged.push_back(whole.substr(0, n));
    }
    for (int k = 0; k < 20; ++k) {
        std::string bytes = whole;
        for (int j = 0; j < 8; ++j) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        damaged.push_back(bytes);
    }
    damaged.push_back("\"t\"\r\n30000\r\n\"1\"\r\n");
    damaged.push_back(std::string(3000, '"'));
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(textfile::WriteAtomically(msjPath(), bytes));
        // A damaged file is named in a box (see the test below), answered here.
        platform::msgbox::setAutoAnswer(true);
        open([](frmMultiShaftAndJet& w) { EXPECT_LE(w.lstShaft.ListItems.Count(), 2); });
        platform::msgbox::reset();
    }
}

// A file cut inside its last record is named, not read as a changed tunnel, and stays as it is.
TEST_F(MultiShaftWindow, ACutFileIsNamedAndLeftAsItIs) {
    const std::string whole = textfile::ReadBytes(templatePath()).value();
    const std::string cut = whole.substr(0, whole.find("126.71;") + 6);
    ASSERT_TRUE(textfile::WriteAtomically(msjPath(), cut));
    platform::msgbox::script(platform::vbOK);
    open([](frmMultiShaftAndJet& w) {
        test_support::expectOneMessage({.prompt = "多竖井通风方案文件不完整或已损坏:\r\n" + msjPath() +
                                                  "\r\n文件中未能读入的数据为窗口的初始值.",
                                        .title = "出错"});
        EXPECT_EQ(w.lblTip.Caption().find("原计算结果已清空"), std::string::npos);
    });
    EXPECT_EQ(textfile::ReadBytes(msjPath()), cut);
}

TEST_F(MultiShaftWindow, AFileThatCannotBeWrittenIsSaid) {
    fs::create_directory(msjPath());
    platform::msgbox::script(platform::vbOK);
    platform::msgbox::script(platform::vbOK);
    open([](frmMultiShaftAndJet&) {});
    ASSERT_FALSE(platform::msgbox::log().empty());
    EXPECT_EQ(platform::msgbox::log()[0].title, "出错");
    EXPECT_NE(platform::msgbox::log()[0].prompt.find("多竖井通风方案文件未能保存"), std::string::npos);
}

/// Writes the template `Normal.msj` through the window's own controls and SaveFile, from step 2 as the
/// engineer comes, into the folder named by ARIDANE_TEMPLATE_OUT (else the test's own folder), and holds
/// it to the shipped file. To regenerate the shipped file:
///   ARIDANE_TEMPLATE_OUT=<source>/ConfigFiles multishaft_window_tests --gtest_filter='*MakeTemplate*'
TEST(MultiShaftTemplate, MakeTemplate) {
    frmReq& req = Forms::instance<frmReq>();
    const std::string dir = test_support::templateOutFolder("Normal.msj");
    // The scheme is worked in a folder of its own, so that the window starts from nothing and only the
    // scheme file reaches `dir` (step 2 writes its own file beside the project).
    const fs::path work = fs::path(test_stage::appFolder()) / "msj_template";
    fs::create_directories(work);
    modPublic::ProjectFile = (work / "Normal.vnt").string();
    ASSERT_TRUE(
        test_support::openScheme<frmMultiShaftAndJet>(req, 4, [&](frmMultiShaftAndJet& w, frmVentParam&) {
            // Two shafts with two exhaust and two supply fans of 120 m³/s each, 250 Pa of opening, shaft and
            // duct loss on either side (as the shaft-exhaust template has), fans at 20 °C and 101.325 kPa
            // with an efficiency of 0.8; the other boxes as the window offers them.
            for (const char* station : {"11800", "13500"}) {
                test_support::TypeInto{{w.txtShaftPile, station}, {w.txtp_de, "250"},  {w.txtp_db, "250"},
                                       {w.txtt1_e, "20"},         {w.txtt1_b, "20"},   {w.txtp1_e, "101.325"},
                                       {w.txtp1_b, "101.325"},    {w.txteta_e, "0.8"}, {w.txteta_b, "0.8"}};
                w.cmbCounte.userType("2");
                w.cmbCountb.userType("2");
                w.cmdAddShaft.userClick();
            }
            ASSERT_EQ(w.lstShaft.ListItems(1).SubItems(1), "240");
            // The sections, then the 1120 model 1.2 m below the crown in each of the three sections; the
            // short passages between the openings of a shaft hold no jet fan and get no model.
            w.cmdShaftSection.userClick();
            w.pgMain.userClick(1);
            w.txtZZ_j.userType("1.2");
            for (int r : {1, 3, 5}) {
                w.lstShaftSection.userItemClick(r);
                w.cmbJetModel.userType("1120型射流风机");
            }
            // Only the first section needs fans: 5 of 14.22 Pa for its 62.48 Pa. The dialog lays them out in
            // the groups it proposes, three of two fans, as it offers them: the first 203 m past the
            // entrance, 130 m apart. The traffic and the first shaft's supply opening carry the other two.
            ASSERT_EQ(w.lstShaftSection.ListItems(1).SubItems(15), "5");
            ASSERT_EQ(w.lstShaftSection.ListItems(3).SubItems(15), "0");
            ASSERT_EQ(w.lstShaftSection.ListItems(5).SubItems(15), "0");
            test_stage::onModal<frmSetMSJetPile>([](frmSetMSJetPile& d) {
                d.cmbSectionNo.userSelect(0);
                ASSERT_EQ(d.txtTeamNum.Text(), "3");
                d.ccmdOK.userClick();
                d.ccmdCancel.userClick();
            });
            w.pgMain.userClick(2);
            w.cmdAutoLayout.userClick();
            ASSERT_EQ(w.lstJet.ListItems.Count(), 3);
            // The shafts' fans on the curve of this layout, and the scheme's total power.
            w.pgMain.userClick(0);
            w.cmdAxialFanDesign.userClick();
            EXPECT_TRUE(platform::msgbox::log().empty());
        }));
    EXPECT_TRUE(platform::msgbox::log().empty());
    fs::copy_file(work / "Normal.msj", fs::path(dir) / "Normal.msj", fs::copy_options::overwrite_existing);
    test_support::expectShippedTemplate(dir, "Normal.msj");
    Forms::destroyAll();
}

} // namespace
