// SPDX-License-Identifier: GPL-3.0-or-later
// A typo in a number box of a real window is marked where the engineer typed it, and the window computes
// exactly what it computed before: the mark tells, it never changes a value.
#include "app/dlgSectionQreq.h"
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "fire/frmFire.h"
#include "jetfan/dlgJetPressure.h"
#include "jetfan/frmJet.h"
#include "jetfan/frmJetDb.h"
#include "jetfan/frmSetJetPile.h"
#include "lighting/frmBrightness.h"
#include "lighting/frmDefineLamp.h"
#include "lighting/frmLighting.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "multishaft/frmSetMSJetPile.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/own_inputs.h"
#include "tests/support/scheme_step.h"
#include "tests/support/step_windows.h"
#include "tests/support/test_stage.h"
#include "tests/support/typed_boxes.h"
#include "tools/frmAxialFanDesign.h"
#include "tools/frmConstructionVent.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral1.h"
#include "transverse/frmLateral3.h"
#include "ventparam/frmCalculatePd.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/frmZeta.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::Forms;

const test_stage::Reset resetGlobals([] { modPublic::Reset(); });

class MainWindowNumberMark : public ::testing::Test {
protected:
    void SetUp() override {
        modPublic::AppFolder = test_stage::appFolder();
        req.Show();
    }
    /// What the window derives from the altitude, as it shows it.
    std::string derived() const {
        return req.txtP.Text() + " | " + req.txtf_h.Text() + " | " + req.txtf_h_VI.Text();
    }
    frmReq& req = Forms::instance<frmReq>();
};

TEST_F(MainWindowNumberMark, AnAltitudeThatIsNotANumberIsMarkedAndRefused) {
    struct Case {
        const char* typed;
        const char* mark;
        bool refused; // no pressure, no coefficient, and published as lacking
    };
    const Case cases[] = {
        {"9OO", "不是数", true}, {"900", "", false},  {"", "未填，按 0 计算", false},
        {"7x5", "不是数", true}, {"1200", "", false}, {"abc", "不是数", true},
    };
    for (const Case& c : cases) {
        req.txtElevation.userType(c.typed);
        req.RefreshData(true);
        EXPECT_EQ(derived() == " |  | ", c.refused) << c.typed;
        EXPECT_EQ(modPublic::LackingOf({&modPublic::Elevation, &modPublic::p}).value_or(""),
                  c.refused ? "主窗口第1页的计算海拔E不是数" : "")
            << c.typed;
        EXPECT_EQ(req.txtElevation.NumberMark(), c.mark) << c.typed;
        EXPECT_EQ(req.txtElevation.Text(), c.typed);
    }
    // Typed back, 900 m gives what it gave: nothing of the refused text stays.
    req.txtElevation.userType("900");
    const std::string at900 = derived();
    req.txtElevation.userType("9OO");
    req.txtElevation.userType("900");
    EXPECT_EQ(derived(), at900);
}

TEST_F(MainWindowNumberMark, NamesAndDescriptionsAreNeverMarked) {
    for (platform::TextBox* box :
         {&req.txtProjectName, &req.txtProjectDiscribe, &req.txtName1, &req.txtName2, &req.txtName3}) {
        for (const char* text : {"", "隧道K10+000", "9OO"}) {
            box->userType(text);
            EXPECT_EQ(box->NumberMark(), "") << text;
        }
    }
}

using test_support::captionBeside;
using test_support::clickSteps;
using test_support::Steps;
using test_support::StepsOf;
using test_support::stepWindows;

class WindowNumberMarks : public ::testing::Test {
protected:
    void SetUp() override { test_support::saveTemplateProject(Forms::instance<frmReq>()); }
};

// A box is marked where the engineer types a text that is not a number, whatever the window's colours;
// a step that refuses the text names no value it would compute with.
TEST_F(WindowNumberMarks, ATypoIsMarkedInEveryBoxAWindowReadsAsANumber) {
    struct Case {
        const char* where;
        std::function<platform::TextBox&()> box;
        const char* typed;
        const char* mark;
    };
    const Case cases[] = {
        {"fire size", [] -> platform::TextBox& { return Forms::instance<frmFire>().txtMW; }, "5O", "不是数"},
        {"fire station", [] -> platform::TextBox& { return Forms::instance<frmFire>().txtFirePile; }, "1O500",
         "不是数"},
        {"group spacing", [] -> platform::TextBox& { return Forms::instance<frmSetJetPile>().txtSpan1; },
         "15O", "不是数"},
        {"several-shafts spacing",
         [] -> platform::TextBox& { return Forms::instance<frmSetMSJetPile>().txtSpan; }, "15O", "不是数"},
        {"jet-fan model flow", [] -> platform::TextBox& { return Forms::instance<frmJetDb>().txtFlow; },
         "9OO", "不是数"},
        {"jet-fan model power", [] -> platform::TextBox& { return Forms::instance<frmJetDb>().txtPower; },
         "9OO", "不是数"},
        {"jet-fan model outlet", [] -> platform::TextBox& { return Forms::instance<frmJetDb>().txtDD; },
         "9OO", "不是数"},
        {"jet-fan model reversal",
         [] -> platform::TextBox& { return Forms::instance<frmJetDb>().txtDiscount; }, "9OO", "不是数"},
        {"mixed Φ",
         [] -> platform::TextBox& {
             frmConstructionVent& w = Forms::instance<frmConstructionVent>();
             w.optType(2).set(true);
             return w.txtPHI(1);
         },
         "4O", "不是数"},
    };
    for (const Case& c : cases) {
        platform::TextBox& box = c.box();
        box.userType(c.typed);
        EXPECT_EQ(box.NumberMark(), c.mark) << c.where;
    }
}

/// The boxes the window's steps read, in the order first read.
std::vector<platform::Control*> boxesRead(const Steps& steps) {
    const platform::BoxReads reads;
    clickSteps(steps);
    return reads.boxes();
}

// Every box a window's calculation reads and the engineer can type into is found by the reading itself,
// so that a box a window adds later is checked too: a typo there is marked, unless the window declares
// the box a name.
TEST_F(WindowNumberMarks, EveryBoxAStepReadsAndTheEngineerCanTypeIsMarked) {
    platform::msgbox::setAutoAnswer(true);
    for (const StepsOf& window : stepWindows()) {
        const Steps steps = window.open();
        const std::vector<platform::Control*> read = boxesRead(steps);
        EXPECT_FALSE(read.empty()) << window.where;
        for (platform::Control* box : read) {
            EXPECT_TRUE(test_support::typedMark(*box, "9OO").starts_with("不是数"))
                << window.where << ": " << captionBeside(*box);
        }
    }
}

class WindowDomains : public WindowNumberMarks, public ::testing::WithParamInterface<std::size_t> {};

/// The first `n` lines of `text`.
std::string firstLines(const std::string& text, std::ptrdiff_t n) {
    std::size_t end = 0;
    for (; n > 0 && end != std::string::npos; --n) {
        end = text.find('\n', end);
        end = end == std::string::npos ? end : end + 1;
    }
    return end == std::string::npos ? text : text.substr(0, end - 1);
}

/// What the window shows in its boxes and lists, but `inputs`.
std::map<platform::Control*, std::string> figuresOf(const Steps& steps,
                                                    const std::vector<platform::Control*>& inputs) {
    std::map<platform::Control*, std::string> shown;
    if (steps.buttons.empty()) {
        return shown;
    }
    const platform::QuietReads quiet;
    for (QWidget* widget : steps.buttons.front()->widget()->window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        if (c != nullptr && std::find(inputs.begin(), inputs.end(), c) == inputs.end() &&
            (dynamic_cast<platform::TextBox*>(c) != nullptr ||
             dynamic_cast<platform::ListView*>(c) != nullptr)) {
            shown[c] = platform::ResultSteps::ValueOf(*c);
        }
    }
    return shown;
}

// Every number box a window's steps read declares the values it may hold. A text that is no number, and a
// number outside the domain, is marked and refused: the steps then show no figure other than those they
// showed before it was typed (emptied is fine), and change no other box. A number inside it is no mark.
TEST_P(WindowDomains, EveryBoxAStepReadsHasADomainAndNothingOutsideItGivesAFigure) {
    const StepsOf& window = stepWindows().at(GetParam());
    SCOPED_TRACE(window.where);
    platform::msgbox::setAutoAnswer(true);
    const Steps steps = window.open();
    const std::vector<platform::Control*> read = boxesRead(steps);
    for (platform::Control* box : read) {
        auto* text = dynamic_cast<platform::TextBox*>(box);
        auto* list = dynamic_cast<platform::ComboBox*>(box);
        if (test_support::typedMark(*box, "9OO").starts_with("不是数 (")) {
            continue; // nothing the engineer types reaches it
        }
        const std::string name = captionBeside(*box);
        const platform::Domain domain = text != nullptr ? text->domain() : list->domain();
        EXPECT_NE(domain, platform::Domain::Undeclared) << name << " declares no domain";
        // Typed where the engineer types it: the box's page shown.
        const auto type = [&](const std::string& t) {
            for (int p = 0; !test_support::reachable(*box) && steps.page(p); ++p) {
            }
            text != nullptr ? text->userType(t) : list->userType(t);
        };
        const std::string was = platform::ResultSteps::ValueOf(*box);
        for (const char* typed : {"abc", "12m", "0", "-5"}) {
            SCOPED_TRACE(name + " typed " + typed);
            // What the steps show with the box as it was (putting it back may rightly change a proposal).
            clickSteps(steps);
            const auto before = figuresOf(steps, {box});
            type(typed);
            const std::string mark = text != nullptr ? text->NumberMark() : list->NumberMark();
            // A station outside the tunnel is refused by its range check, whatever its domain.
            if (!platform::ReadNumber(typed, domain).value.has_value() || !mark.empty()) {
                EXPECT_FALSE(mark.empty());
                clickSteps(steps);
                for (const auto& [c, shown] : figuresOf(steps, {box})) {
                    // A list a step appends to (a row added by 添加 on another page) is judged by its old
                    // rows.
                    const std::string& was = before.at(c);
                    const bool list = dynamic_cast<platform::ListView*>(c) != nullptr;
                    const std::string now =
                        list ? firstLines(shown, std::count(was.begin(), was.end(), '\n') + 1) : shown;
                    if (!now.empty() && now != was && !(list && test_support::isPartlyEmptied(now, was))) {
                        ADD_FAILURE()
                            << "a figure worked out from " << typed << ": " << now << " for " << was;
                    }
                }
            }
            type(was);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowDomains, ::testing::Range<std::size_t>(0, stepWindows().size()),
                         test_support::stepWindowName);

/// A box that reads a number, named for a failure, and what shows the page it stands on (if any).
template <class Box> struct OnPage {
    const char* where;
    Box* box;
    std::function<void()> show = {};
};

template <class Pages> std::function<void()> pageShown(Pages& pages, int i) {
    return [&pages, i] { pages.userClick(i); };
}

/// Types each text into each box, its page shown, and expects the mark the box shows then.
template <class Box>
void expectMarks(std::initializer_list<OnPage<Box>> boxes,
                 std::initializer_list<std::pair<const char*, const char*>> typedMarks) {
    for (const OnPage<Box>& b : boxes) {
        if (b.show) {
            b.show();
        }
        for (const auto& [typed, mark] : typedMarks) {
            b.box->userType(typed);
            EXPECT_EQ(b.box->NumberMark(), mark) << b.where << " " << typed;
        }
    }
}

// A list the engineer may type a speed or a count into reads "9OO" as 9, as a text box does: it is marked
// by the same rules.
TEST_F(WindowNumberMarks, ATypoInANumberListIsMarkedAsInATextBox) {
    frmReq& req = Forms::instance<frmReq>();
    frmShaftAndJet& shaft = Forms::instance<frmShaftAndJet>();
    frmMultiShaftAndJet& several = Forms::instance<frmMultiShaftAndJet>();
    platform::msgbox::setAutoAnswer(true);
    expectMarks<platform::ComboBox>({{"design speed", &req.cmbvt, pageShown(req.pgMain, 1)},
                                     {"two-way speed", &req.cmbWorkVt_Bidirection, pageShown(req.pgMain, 5)},
                                     {"block speed", &req.txtBlockVt, pageShown(req.pgMain, 6)},
                                     {"exhaust fans", &shaft.cmbCounte},
                                     {"supply fans", &shaft.cmbCountb},
                                     {"several shafts' exhaust fans", &several.cmbCounte},
                                     {"several shafts' supply fans", &several.cmbCountb}},
                                    {{"9OO", "不是数"}, {"80", ""}});
    // Lighting step 1 refuses a speed that is none: its mark names no value.
    expectMarks<platform::ComboBox>({{"step 1 design speed", &Forms::instance<frmBrightness>().cmbvt}},
                                    {{"9OO", "不是数"}, {"80", ""}});
}

TEST_F(WindowNumberMarks, AStationBeyondAnyTunnelIsMarkedInTheSchemeWindows) {
    frmShaftAndJet& shaft = Forms::instance<frmShaftAndJet>();
    frmMultiShaftAndJet& several = Forms::instance<frmMultiShaftAndJet>();
    frmFire& fire = Forms::instance<frmFire>();
    expectMarks<platform::TextBox>(
        {{"step 2 loss", &Forms::instance<frmVentParam>().txtzetapile},
         {"supply port", &Forms::instance<frmConcentrate>().txtShaftPile},
         {"exhaust shaft", &Forms::instance<frmShaftEject>().txtShaftPile},
         {"shaft", &shaft.txtShaftPile, pageShown(shaft.MultiPage1, 0)},
         {"shaft's jet group", &shaft.txtPile, pageShown(shaft.MultiPage1, 2)},
         {"several shafts' shaft", &several.txtShaftPile, pageShown(several.pgMain, 0)},
         {"several shafts' jet group", &several.txtPile, pageShown(several.pgMain, 2)},
         {"fire point", &fire.txtFirePile},
         {"exhaust port", &fire.txtExsmokePile}},
        {{"2e8", "桩号超出范围"}, {"1e308", "桩号超出范围"}, {"12530", ""}});
}

// The fire table reads the exhaust stretch whether or not the duct is ticked: the boxes of the greyed
// frame are no omission of the engineer's, and only a ticked duct marks them.
TEST_F(WindowNumberMarks, TheBoxesOfADisabledFrameCarryNoMark) {
    frmFire& fire = Forms::instance<frmFire>();
    fire.Show();
    fire.chkTranverse.set(0);
    // As a stored fire case leaves them.
    test_support::SetSilently{{fire.txtMW, "50"}, {fire.txtExsmokePile1, ""}, {fire.txtExsmokePile2, "9OO"}};
    platform::msgbox::setAutoAnswer(true);
    fire.cmdControlScheme.userClick();
    EXPECT_EQ(fire.txtExsmokePile1.NumberMark(), "");
    EXPECT_EQ(fire.txtExsmokePile2.NumberMark(), "");
    fire.chkTranverse.userClick();
    // Ticking the duct is no step: the empty box is marked once a step reads it.
    EXPECT_EQ(fire.txtExsmokePile1.NumberMark(), "");
    EXPECT_EQ(fire.txtExsmokePile2.NumberMark(), "不是数");
    fire.cmdControlScheme.userClick();
    EXPECT_EQ(fire.txtExsmokePile1.NumberMark(), "未填，按 0 计算");
}

// A window that opens with empty boxes (a new row of the loss dialog, a dialog's stations) or with a
// box it computes later marks none of them.
TEST_F(WindowNumberMarks, NoBoxOpensMarked) {
    std::vector<std::pair<std::string, platform::TextBox*>> boxes;
    frmZeta& zeta = Forms::instance<frmZeta>();
    zeta.Show();
    for (platform::ControlArray<platform::TextBox>* array :
         {&zeta.txtD, &zeta.txtr, &zeta.txttheta, &zeta.txtVaneNum, &zeta.txtRe, &zeta.txtAreaRatio}) {
        for (auto& [i, box] : *array) {
            boxes.emplace_back("frmZeta", box.get());
        }
    }
    boxes.emplace_back("frmZeta t1", &zeta.txtt1);
    dlgJetPressure& jet = Forms::instance<dlgJetPressure>();
    for (platform::TextBox* box : {&jet.txtQ, &jet.txtPile, &jet.txtZ}) {
        boxes.emplace_back("dlgJetPressure", box);
    }
    dlgSectionQreq& section = Forms::instance<dlgSectionQreq>();
    boxes.emplace_back("dlgSectionQreq", &section.txtSectionSP);
    frmShaftAndJet& shaft = Forms::instance<frmShaftAndJet>();
    shaft.txtQQ_r1.set("");
    shaft.chkQb.set(1);
    boxes.emplace_back("Qr1", &shaft.txtQQ_r1);
    for (const auto& [where, box] : boxes) {
        EXPECT_EQ(box->NumberMark(), "") << where;
    }
    // The calculation the engineer asks for reads the empty boxes of its type: they are marked.
    zeta.lstZetaType.userClick(0);
    zeta.cmdCalculate.userClick();
    EXPECT_EQ(zeta.txtD(0).NumberMark(), "未填");
    zeta.txtD(0).userType("0.8");
    EXPECT_EQ(zeta.txtD(0).NumberMark(), "");
}

} // namespace
