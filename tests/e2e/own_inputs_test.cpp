// SPDX-License-Identifier: GPL-3.0-or-later
// Every window's results stand only beside its own inputs as they are: on the saved template, each input
// the window shows is changed after a calculation, and every box then shows what calculating again gives,
// or nothing, with the change named. The inputs are taken from the window itself, so that an input added
// later is checked too.
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "fire/frmFire.h"
#include "jetfan/dlgJetPressure.h"
#include "jetfan/frmJet.h"
#include "lighting/frmBrightness.h"
#include "lighting/frmLighting.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/lighting_walk.h"
#include "tests/support/modal_scripts.h"
#include "tests/support/own_inputs.h"
#include "tests/support/scheme_step.h"
#include "tests/support/shown_texts.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tools/frmAxialFanDesign.h"
#include "tools/frmConstructionVent.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral3.h"
#include "ventparam/dlgSectionPm.h"
#include "ventparam/frmVentParam.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

using test_support::OwnInputsWindow;

const test_stage::Reset resetGlobals([] { modPublic::Reset(); });

struct Row {
    const char* name;
    std::function<void(frmReq&)> check;
};

/// Scheme window W at `index` of step 2's list, checked with what `describe` says of it.
template <class W>
std::function<void(frmReq&)> scheme(int index, std::function<OwnInputsWindow(W&)> describe) {
    return [index, describe](frmReq& req) {
        EXPECT_TRUE(test_support::openScheme<W>(req, index, [&](W& w, frmVentParam&) {
            test_support::checkOwnInputs(w, w.lblTip, describe(w));
        }));
    };
}

/// A tool window opened from the main window's menu `menu`.
template <class W>
std::function<void(frmReq&)> tool(platform::Menu frmReq::*menu, std::function<OwnInputsWindow(W&)> describe) {
    return [=](frmReq& req) {
        test_stage::onModal<W>([&](W& w) {
            test_support::checkOwnInputs(w, w.lblTip, describe(w));
            w.cmdClose.userClick();
        });
        (req.*menu).userClick();
    };
}

/// The main window's ρ, its section row 1 (area, station) or step 2's λr (step 2 left after) set to `v`.
void rho(frmReq& r, const char* v) {
    r.txtRHO.userType(v);
}
template <platform::TextBox frmReq::*box> void sectionRow(frmReq& r, const char* v) {
    r.pgMain.userClick(2);
    r.lstSection.userItemClick(1);
    (r.*box).userType(v);
    r.cmdUpdateSection.userClick();
    r.pgMain.userClick(1);
}
void lambda(frmReq& r, const char* v) {
    test_stage::onModal<frmVentParam>([&](frmVentParam& step2) {
        QApplication::processEvents(); // what opening step 2 changed is seen while it is open, as in its loop
        step2.txtlambda_r.userType(v);
        step2.cmdReturn.userClick();
    });
    r.cmdNextStep.userClick();
}
/// A change beside a calculator: at once its figure is empty and its line names `said`; 计算 gives `again`.
struct Elsewhere {
    void (*set)(frmReq&, const char*);
    const char *was, *is, *said, *again;
};

/// A calculator the main window's menu shows beside it, its entries made by `enter` before the check; its
/// `figure` is `shown` then, and each change `elsewhere` empties it at once with the change named, named no
/// more once put back.
template <class W>
std::function<void(frmReq&)> calculator(platform::Menu frmReq::*menu, std::function<void(W&)> enter,
                                        platform::TextBox W::*figure, const char* shown,
                                        std::vector<Elsewhere> elsewhere) {
    return [=](frmReq& req) {
        (req.*menu).userClick();
        W& w = platform::Forms::instance<W>();
        enter(w);
        test_support::checkOwnInputs(w, w.lblTip, {[&w] { w.OKButton.userClick(); }});
        for (const Elsewhere& c : elsewhere) {
            SCOPED_TRACE(c.said);
            w.OKButton.userClick();
            EXPECT_EQ((w.*figure).Text(), shown);
            c.set(req, c.is);
            QApplication::processEvents();
            EXPECT_EQ((w.*figure).Text() + w.lblTip.Caption(),
                      std::string(c.said) + "，原计算结果已清空，请重新计算。");
            // Put back, the change is named no more.
            c.set(req, c.was);
            QApplication::processEvents();
            EXPECT_EQ((w.*figure).Text() + w.lblTip.Caption(), "原计算结果已清空，请重新计算。");
            c.set(req, c.is);
            QApplication::processEvents();
            w.OKButton.userClick();
            EXPECT_EQ((w.*figure).Text(), c.again);
            c.set(req, c.was);
            QApplication::processEvents();
        }
        w.CancelButton.userClick();
    };
}

/// Clicks each of `buttons` that the engineer can reach now.
template <class... B> std::function<void()> press(B&... buttons) {
    return [&buttons...] {
        for (platform::CommandButton* b : {&buttons...}) {
            if (b->widget()->isVisible() && b->widget()->isEnabled()) {
                b->userClick();
            }
        }
    };
}

/// The shaft-and-jet steps on page `page`; its report prints each box, whose twins match old figures.
std::function<void(frmReq&)> shaftAndJetOnPage(int page) {
    return scheme<frmShaftAndJet>(3, [page](frmShaftAndJet& w) {
        w.MultiPage1.userClick(page);
        return OwnInputsWindow{press(w.cmdCalculateSectionQQ_req, w.cmdCalculatePtot3, w.cmdCalPower)};
    });
}

/// What `button` prints.
inline std::function<std::string()> printed(platform::CommandButton& button) {
    return [&button] {
        button.userClick();
        return test_support::lastReport();
    };
}

/// Jet fans (W frmJet) or shaft and jet opened with step 2's `box` typed `text`, and balanced: refused with
/// `said` (a message ending "！") and no fans, or balanced with `said` on the hint line.
template <class W>
std::function<void(frmReq&)> step2Typed(platform::TextBox frmVentParam::*box, const char* text,
                                        const char* said) {
    constexpr bool jet = std::is_same_v<W, frmJet>;
    const bool refused = std::string(said).ends_with("！");
    const auto balance = [=](W& w, frmVentParam&) {
        platform::msgbox::script(platform::vbOK);
        if constexpr (jet) {
            w.cmdCalculateJet.userClick();
            EXPECT_EQ(w.txti.Text().empty(), refused);
        } else {
            w.cmdCalculateSectionQQ_req.userClick(), w.cmdCalculatePtot3.userClick();
            EXPECT_EQ(w.txtjetcount1.Text().empty(), refused);
        }
        const std::string seen = refused ? platform::msgbox::log().at(0).prompt : w.lblTip.Caption();
        EXPECT_NE(seen.find(said), std::string::npos) << seen;
        EXPECT_EQ(platform::msgbox::log().size(), refused ? 1u : 0u);
        platform::msgbox::reset();
    };
    return [=](frmReq& req) {
        test_support::openScheme<W>(req, jet ? 0 : 3, balance,
                                    [=](frmVentParam& s) { (s.*box).userType(text); });
    };
}

/// Jet fans opened with the main window's `box` typed `text`: 计算 refuses naming `named` (the box of its
/// page) and the 计算书 says why its figures were not computed.
std::function<void(frmReq&)> mainTypedForJet(platform::TextBox frmReq::*box, const char* text,
                                             const char* named) {
    return [=](frmReq& req) {
        (req.*box).userType(text);
        EXPECT_TRUE(test_support::openScheme<frmJet>(req, 0, [=](frmJet& w, frmVentParam&) {
            platform::msgbox::script(platform::vbOK);
            w.cmdCalculateJet.userClick();
            ASSERT_EQ(platform::msgbox::log().size(), 1u);
            const std::string said = platform::msgbox::log()[0].prompt;
            EXPECT_TRUE(said.starts_with(named) && said.ends_with("不是数，无法进行通风计算！")) << said;
            EXPECT_NE(printed(w.cmdReport)().find("未计算：" + said), std::string::npos);
            platform::msgbox::reset();
        }));
    };
}

/// Scheme W at `index` of step 2's list, step 2's `box` typed `text` (on two-way traffic with `twoWay`):
/// `press` refuses with `said`, or the window as it opens without one.
template <class W>
std::function<void(frmReq&)> step2Refused(int index, platform::TextBox frmVentParam::*box, const char* text,
                                          void (*press)(W&), const char* said, bool twoWay = false) {
    return [=](frmReq& req) {
        EXPECT_TRUE(test_support::openScheme<W>(
            req, index,
            [=](W& w, frmVentParam&) {
                if (press == nullptr) {
                    test_support::expectOneMessage({said});
                } else {
                    test_support::expectOneMessageOf([&] { press(w); }, {said});
                }
            },
            [=](frmVentParam& s) {
                if (twoWay) {
                    s.lstCase.setSelected(1, true);
                }
                (s.*box).userType(text);
                if (press == nullptr) {
                    platform::msgbox::script(platform::vbOK);
                }
            }));
    };
}

const std::vector<Row> kRows = {
    // --- construction ventilation ---
    {"ConstructionVentilation",
     tool<frmConstructionVent>(&frmReq::mnuToolsmnuConstructionVent,
                               [](frmConstructionVent& w) {
                                   // The template's whole-duct leak factor Ptot, an input, is 1.429 as
                                   // its duct's p is: the Ptot line is no figure of p.
                                   return OwnInputsWindow{
                                       press(w.cmdCal), [&w] {
                                           std::string text = printed(w.cmdReport)();
                                           const std::size_t at = text.find("全长漏风系数Ptot:");
                                           return at == std::string::npos
                                                      ? text
                                                      : text.erase(at, text.find('\n', at) - at);
                                       }};
                               })},

    // --- axial fan ---
    {"AxialFan", tool<frmAxialFanDesign>(&frmReq::mnuToolsmnuFanPowerAnalysis,
                                         [](frmAxialFanDesign& w) {
                                             // A fan of the project with a duct piece: the report has a
                                             // block, the duct a loss.
                                             w.txtFanNo.userType("1");
                                             w.cmdAddFan.userClick();
                                             test_support::TypeInto{{w.txtQ, "100"},
                                                                    {w.txtSectionPile, "100"},
                                                                    {w.txtSectionArea, "10"},
                                                                    {w.txtSectionPerimeter, "11.43"},
                                                                    {w.txtlambdra, "0.02"}};
                                             w.cmdAddSection.userClick();
                                             const char* const editor =
                                                 "edits the piece row to be written (and its diameter box), "
                                                 "not a row the calculation reads";
                                             return OwnInputsWindow{press(w.cmdCalculate),
                                                                    printed(w.cmdReport),
                                                                    {{&w.txtSectionArea, editor},
                                                                     {&w.txtSectionPerimeter, editor}}};
                                         })},

    // --- fire ---
    {"Fire",
     tool<frmFire>(
         &frmReq::mnuToolsmnuFire,
         [](frmFire& w) {
             w.cmdCollect.userClick();
             return OwnInputsWindow{[&w] { w.lstFireLoc.userItemClick(1); }, printed(w.cmdControlScheme)};
         })},

    // --- shaft and jet: the shaft and fans page, then the sections page ---
    {"ShaftAndJetShaft", shaftAndJetOnPage(0)},
    {"ShaftAndJetSections", shaftAndJetOnPage(1)},

    {"Transverse", // full, then supply semi-transverse
     [](frmReq& req) {
         EXPECT_TRUE(test_support::openScheme<frmLateral3>(
             req, 5,
             [](frmLateral3& w, frmVentParam&) {
                 w.txtAA_e.userType("11"); // no figure of one duct met by chance in the other's report lines
                 for (platform::OptionButton* variant : {&w.optTranverse, &w.OptionButton2}) {
                     variant->userClick();
                     test_support::checkOwnInputs(w, w.lblUnbalanced,
                                                  {press(w.cmdCalculatePtot3), printed(w.cmdReport)});
                 }
             },
             [](frmVentParam& step2) { step2.lstCase.setSelected(1, true); }));
     }},
    // --- several shafts ---
    {"SeveralShafts",
     scheme<frmMultiShaftAndJet>(4,
                                 [](frmMultiShaftAndJet& w) {
                                     // The model sizes the section shown; the report prints the others'.
                                     std::vector<std::pair<platform::Control*, const char*>> except{
                                         {&w.cmbJetModel, "所示区段的型号"}};
                                     for (platform::Control* c : w.ShaftEditor()) {
                                         except.emplace_back(c, "竖井行的编辑框");
                                     }
                                     const auto calculate = [&w] {
                                         w.pgMain.userClick(0);
                                         press(w.cmdShaftSection, w.cmdAxialFanDesign)();
                                         w.pgMain.userClick(1);
                                     };
                                     return OwnInputsWindow{calculate, printed(w.cmdReport), except};
                                 })},

    // --- lighting: step 1 beneath step 2, then step 3 (its circuits' rows: frmLighting_test) ---
    {"Lighting",
     [](frmReq& req) {
         const char* why = "chooses the case shown, opened with its file";
         test_support::onLightingStep3(
             req,
             [why](frmLighting& s) {
                 test_support::checkOwnInputs(s, s.lblTip,
                                              {press(s.cmdCalculate),
                                               {},
                                               {{&s.lstNN, why}, {&s.lstAdjust, why}, {&s.lstSegment, why}}});
             },
             [](frmDefineLamp&) {
                 frmBrightness& w = platform::Forms::instance<frmBrightness>();
                 test_support::checkOwnInputs(w, w.lblTableNote, {press(w.cmdCalculate)});
             });
     }},
    // --- jet fans ---
    {"JetFans", scheme<frmJet>(0,
                               [](frmJet& w) {
                                   return OwnInputsWindow{press(w.cmdCalculateJet), printed(w.cmdReport)};
                               })},

    // --- the two calculators, which follow the main window and step 2 (the tunnel ends where its sections
    // end) ---
    {"StretchResistance",
     calculator<dlgSectionPm>(
         &frmReq::mnuSectionPressure,
         [](dlgSectionPm& d) {
             test_support::TypeInto{{d.txtSectionSP, "10000"}, {d.txtSectionEP, "15235"}, {d.txtQ, "330.89"}};
         },
         &dlgSectionPm::txtPm, "172.64",
         {{rho, "1.01", "1.20", "空气密度ρ已由1.01变为1.20", "205.11"},
          {sectionRow<&frmReq::txtSectionArea>, "63.96", "80",
           "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,80,31.21,10.253", "88.22"},
          {lambda, "0.02", "0.04", "隧道壁面摩阻系数λr已由0.02变为0.04", "345.27"},
          {sectionRow<&frmReq::txtSectionPile>, "15235", "14500",
           "隧道断面第1行已由15235,63.96,31.21,8.197变为14500,63.96,31.21,8.197", "148.40"}})},
    {"JetPressureRise",
     calculator<dlgJetPressure>(
         &frmReq::mnuJetPressure,
         [](dlgJetPressure& d) {
             d.cmbJetModel.userSelect(3);
             test_support::TypeInto{{d.txtQ, "330.89"}, {d.txtPile, "10200"}, {d.txtZ, "0.876"}};
         },
         &dlgJetPressure::txtPj, "13.29",
         {{rho, "1.01", "1.20", "空气密度ρ已由1.01变为1.20", "15.80"},
          {sectionRow<&frmReq::txtSectionArea>, "63.96", "80",
           "隧道断面第1行已由15235,63.96,31.21,8.197变为15235,80,31.21,10.253", "11.01"}})},

    // --- step 2's boxes the jet-fan balances take, left empty or holding no value they can have: refused
    // with step 2's name for the box; a still wind or a loss-free entrance is 0, and said ---
    {"JetQreqEmpty", step2Typed<frmJet>(&frmVentParam::txtQQ_req, "",
                                        "第2步的设计需风量Qreq未填，无法进行通风计算，请返回第2步填写！")},
    {"JetVrZero", step2Typed<frmJet>(&frmVentParam::txtv_r, "0",
                                     "第2步的设计风速vr不大于零，无法进行通风计算，请返回第2步检查！")},
    {"JetLambdaNoNumber",
     step2Typed<frmJet>(&frmVentParam::txtlambda_r, "abc",
                        "第2步的隧道壁面摩阻系数λr不是数，无法进行通风计算，请返回第2步检查！")},
    {"JetVnEmpty", step2Typed<frmJet>(&frmVentParam::txtv_n, "", "第2步的隧道内自然风速vn未填，按 0 计算。")},
    // A leading number is no value: "12m" was taken as 12 (1 fan; 9,388 fans), ρ "12m" as 12 (18 fans).
    {"JetQreqLeadingNumber",
     step2Typed<frmJet>(&frmVentParam::txtQQ_req, "12m",
                        "第2步的设计需风量Qreq不是数，无法进行通风计算，请返回第2步检查！")},
    {"JetLambdaLeadingNumber",
     step2Typed<frmJet>(&frmVentParam::txtlambda_r, "12m",
                        "第2步的隧道壁面摩阻系数λr不是数，无法进行通风计算，请返回第2步检查！")},
    {"JetVnNoNumber",
     step2Typed<frmJet>(&frmVentParam::txtv_n, "abc",
                        "第2步的隧道内自然风速vn不是数，无法进行通风计算，请返回第2步检查！")},
    {"JetRhoLeadingNumber", mainTypedForJet(&frmReq::txtRHO, "12m", "主窗口第1页的空气密度")},
    {"ShaftAndJetLambdaEmpty",
     step2Typed<frmShaftAndJet>(&frmVentParam::txtlambda_r, "",
                                "第2步的隧道壁面摩阻系数λr未填，无法进行通风计算，请返回第2步填写！")},
    {"ShaftAndJetZetaEEmpty",
     step2Typed<frmShaftAndJet>(&frmVentParam::txtzeta_e, "", "第2步的隧道入口损失系数ζe未填，按 0 计算。")},
    {"ShaftAndJetLambdaTypo",
     step2Typed<frmShaftAndJet>(&frmVentParam::txtlambda_r, "12m",
                                "第2步的隧道壁面摩阻系数λr不是数，无法进行通风计算，请返回第2步检查！")},
    {"ShaftAndJetVnNoNumber",
     step2Typed<frmShaftAndJet>(&frmVentParam::txtv_n, "abc",
                                "第2步的隧道内自然风速vn不是数，无法进行通风计算，请返回第2步检查！")},

    {"TransverseLambdaEmpty", step2Refused<frmLateral3>(5, &frmVentParam::txtlambda_r, "", nullptr,
                                                        "第2步的隧道壁面摩阻系数λr未填，无法计算！", true)},
    {"SeveralShaftsLambdaEmpty",
     step2Refused<frmMultiShaftAndJet>(
         4, &frmVentParam::txtlambda_r, "", [](frmMultiShaftAndJet& w) { w.cmdShaftSection.userClick(); },
         "第2步的隧道壁面摩阻系数λr未填，无法计算！")},
    {"ConcentratedSupplyLambdaEmpty",
     step2Refused<frmConcentrate>(
         1, &frmVentParam::txtlambda_r, "", [](frmConcentrate& w) { w.cmdCalculateJet.userClick(); },
         "第2步的隧道壁面摩阻系数λr未填，无法计算！")},
    {"ShaftExhaustLambdaEmpty",
     step2Refused<frmShaftEject>(
         2, &frmVentParam::txtlambda_r, "", [](frmShaftEject& w) { w.cmdCalculatePtot3.userClick(); },
         "第2步的隧道壁面摩阻系数λr未填，无法计算！")},

    // --- the main window's boxes no design can do without, emptied: pages 4-6, 下一步 and page 3's 计算 name
    // the box; the fire window's 收集信息, which takes page 7, marks the box where it is filled ---
    {"MainWindowEmptied", // or holding what the box cannot hold
     [](frmReq& req) {
         req.Show(); // as the program shows it: a window being opened is still filling its boxes
         const auto text = [](platform::Control* b) { return platform::ResultSteps::ValueOf(*b); };
         const auto put = [](platform::Control* b, const std::string& t, bool typed) {
             if (auto* box = dynamic_cast<platform::TextBox*>(b)) {
                 typed ? box->userType(t) : box->set(t);
             } else if (auto* list = dynamic_cast<platform::ComboBox*>(b)) {
                 typed ? list->userType(t) : void(list->setText(t));
             }
         };
         const std::tuple<int, platform::Control*, std::string, std::vector<std::string>> needed[] = {
             {3, &req.txtTrafficRatio, "预测交通量缩放系数", {"", "0", "-5"}},
             {3, &req.txtMainDirectionRatio, "方向不均匀系数", {"", "0"}},
             {3, &req.txtTraffic2, "设计小时交通量系数", {"", "-5"}},
             {1, &req.txtq_VI, "烟雾基准排放量qvi", {""}},
             {1, &req.txtq_co, "CO基准排放量qco", {"", "12m"}},
             {1, &req.cmbvt, "设计时速vt", {"0", "-5"}},
             {1, &req.txtElevation, "计算海拔E", {"abc"}}};
         for (const auto& [page, box, name, texts] : needed) {
             for (const std::string& typed : texts) {
                 SCOPED_TRACE(name + " " + typed);
                 req.pgMain.userClick(page);
                 const std::string was = text(box),
                                   mark = platform::ReadNumber(typed, platform::Domain::AboveZero, false).why,
                                   said = name + (mark == "不大于0" ? mark : "未填或不是数") + ",",
                                   onPage =
                                       std::string(",请在第") + (page == 1 ? "一" : "三") + "个表单正确输入.";
                 put(box, typed, false);
                 const platform::Label* warnings[] = {&req.lblWarning4, &req.lblWarning5, &req.lblWarning6};
                 for (int shown = 4; shown <= 6; ++shown) {
                     req.pgMain.userClick(shown);
                     EXPECT_EQ(warnings[shown - 4]->Caption(), said + "需风量未计算" + onPage);
                 }
                 EXPECT_EQ(req.txtQQ_req_VI.Text() + req.txtQQ_req_VI_block.Text(), "") << "no demand shown";
                 if (box == &req.txtq_VI || box == &req.txtq_co) { // nor a factor at the year
                     EXPECT_EQ((box == &req.txtq_VI ? req.txtq_VI_at_Year : req.txtq_co_at_Year).Text(), "");
                 }
                 EXPECT_EQ(box == &req.cmbvt ? req.cmbvt.NumberMark()
                                             : dynamic_cast<platform::TextBox*>(box)->NumberMark(),
                           mark); // the pages shown read it
                 req.pgMain.userClick(page);
                 test_support::expectOneMessageOf([&] { req.cmdNextStep.userClick(); },
                                                  {.prompt = said + "设计需风量未计算" + onPage});
                 test_support::expectOneMessageOf([&] { req.mnuToolReport.userClick(); },
                                                  {.prompt = said + "需风量未计算" + onPage});
                 if (page == 3) {
                     test_support::expectOneMessageOf([&] { req.cmdCalculateTraffic.userClick(); },
                                                      {.prompt = said + "设计交通量未计算" + onPage});
                     EXPECT_EQ(req.txtNN.Text(), "");
                 }
                 put(box, was, true);
             }
         }
         for (platform::TextBox* box : {&req.txtAT, &req.txtRHO}) {
             const std::string was = box->Text();
             box->set("");
             test_stage::onModal<frmFire>([](frmFire& f) {
                 f.cmdCollect.userClick();
                 f.cmdClose.userClick();
             });
             req.mnuToolsmnuFire.userClick();
             EXPECT_EQ(box->NumberMark(), "未填");
             EXPECT_NE(req.lblWarning7.Caption().find("火灾需风量未计算"), std::string::npos);
             box->set(was);
         }
     }},

    // --- concentrated supply ---
    {"ConcentratedSupply",
     scheme<frmConcentrate>(1,
                            [](frmConcentrate& w) {
                                return OwnInputsWindow{press(w.cmdCalculateJet), printed(w.cmdReport)};
                            })},
    // --- shaft exhaust ---
    {"ShaftExhaust", scheme<frmShaftEject>(2,
                                           [](frmShaftEject& w) {
                                               return OwnInputsWindow{
                                                   press(w.cmdCalculateSectionQQ_req, w.cmdCalculatePtot3),
                                                   printed(w.cmdReport)};
                                           })},
};

class OwnInputs : public ::testing::TestWithParam<Row> {};

TEST_P(OwnInputs, EveryChangeEmptiesWhatRestsOnItOrTheResultStandsBesideIt) {
    frmReq& req = platform::Forms::instance<frmReq>();
    modPublic::ProjectFile = test_stage::appFolder() + "/模板.vnt";
    req.SaveFile();
    GetParam().check(req);
}

TEST_P(OwnInputs, NoReaderTakesAnEmptiedResultAsAFigure) {
    frmReq& req = platform::Forms::instance<frmReq>();
    modPublic::ProjectFile = test_stage::appFolder() + "/模板.vnt";
    req.SaveFile();
    const test_support::CheckingEmptiedReaders readers;
    GetParam().check(req);
}

INSTANTIATE_TEST_SUITE_P(Windows, OwnInputs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

/// What the jet window's steps show once computed from the project as it stands, by where each result
/// stands; opened through step 2 from the main window. `inStep2` acts on step 2 first.
std::map<std::pair<int, int>, std::string>
jetFigures(frmReq& req, const std::function<void(frmVentParam&)>& inStep2 = {}) {
    std::map<std::pair<int, int>, std::string> figures;
    platform::msgbox::setAutoAnswer(true);
    test_support::openScheme<frmJet>(
        req, 0,
        [&](frmJet& w, frmVentParam&) {
            w.cmdCalculateJet.userClick();
            const platform::QuietReads quiet;
            for (const platform::ResultSteps::Step& step : platform::ResultSteps::Of(w.window())->steps()) {
                for (platform::Control* c : step.results) {
                    figures[{c->Left(), c->Top()}] = platform::ResultSteps::ValueOf(*c);
                }
            }
        },
        inStep2);
    modal_scripts::queue().clear(); // a hand-off that refused opened none of them
    return figures;
}

/// The number boxes of `w` the engineer can type into where it stands now.
std::vector<platform::TextBox*> numberBoxes(platform::Form& w) {
    std::vector<platform::TextBox*> boxes;
    for (platform::Control* c : test_support::ownInputs(w, {})) {
        if (auto* box = dynamic_cast<platform::TextBox*>(c); box != nullptr && !box->MultiLine()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

void expectNoFigureFrom(const std::map<std::pair<int, int>, std::string>& valid,
                        const std::map<std::pair<int, int>, std::string>& now) {
    for (const auto& [at, figure] : now) {
        if (!figure.empty() && valid.count(at) != 0 && figure != valid.at(at)) {
            ADD_FAILURE() << "the jet window works out " << figure << " for " << valid.at(at);
        }
    }
}

class NextStepDomains : public ::testing::TestWithParam<int> {};

// A value of the main window (on page GetParam(), from 0) or of step 2 (-1) that its box's domain excludes
// reaches no figure of the next steps: the jet window computes none from it, or the same as without it.
TEST_P(NextStepDomains, AValueOutsideItsDomainGivesTheNextStepsNoFigure) {
    frmReq& req = platform::Forms::instance<frmReq>();
    modPublic::ProjectFile = test_stage::appFolder() + "/模板.vnt";
    req.SaveFile();
    const auto valid = jetFigures(req);
    ASSERT_FALSE(valid.empty());
    const std::vector<const char*> outside = {"abc", "12m", "0", "-5"};
    if (GetParam() < 0) {
        // Step 2's boxes, by where they stand: the window is made anew each time it opens.
        std::vector<std::pair<int, int>> places;
        jetFigures(req, [&](frmVentParam& s) {
            for (platform::TextBox* box : numberBoxes(s)) {
                places.emplace_back(box->Left(), box->Top());
            }
        });
        for (const auto& place : places) {
            for (const char* typed : outside) {
                SCOPED_TRACE("step 2's box at " + std::to_string(place.first) + "," +
                             std::to_string(place.second) + " typed " + typed);
                expectNoFigureFrom(valid, jetFigures(req, [&](frmVentParam& s) {
                                       for (platform::TextBox* box : numberBoxes(s)) {
                                           if (std::pair(box->Left(), box->Top()) == place &&
                                               !platform::ReadNumber(typed, box->domain()).value) {
                                               box->userType(typed);
                                           }
                                       }
                                   }));
            }
        }
        return;
    }
    req.Show();
    req.pgMain.userClick(GetParam() + 1);
    const std::vector<platform::TextBox*> boxes = numberBoxes(req);
    EXPECT_FALSE(boxes.empty());
    for (platform::TextBox* box : boxes) {
        const std::string was = box->Text();
        for (const char* typed : outside) {
            if (platform::ReadNumber(typed, box->domain()).value) {
                continue;
            }
            SCOPED_TRACE("the box at " + std::to_string(box->Left()) + "," + std::to_string(box->Top()) +
                         " (" + box->ToolTipText() + ") typed " + typed);
            req.pgMain.userClick(GetParam() + 1);
            box->userType(typed);
            expectNoFigureFrom(valid, jetFigures(req));
            req.pgMain.userClick(GetParam() + 1);
            box->userType(was);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowPagesAndStep2, NextStepDomains, ::testing::Range(-1, 7));

} // namespace
