// SPDX-License-Identifier: GPL-3.0-or-later
// A window's results stand only beside the inputs they were computed from: a change empties what rests on
// it, names itself, and a later step never runs on an emptied or refused one.
#include "platform/MsgBox.h"
#include "platform/change_sentence.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "platform/scripted.h"
#include "platform/vb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

/// Another window whose density the demand is computed with.
struct Tunnel : Form {
    TextBox txtRho;
    Layout layout;
    Tunnel() {
        // Only this box's own caption is set here; TwoSteps follows its value through
        // followFigures, which gives the change its own name "主窗口空气密度". The 1.2 is the value a
        // hint reports the density changing from.
        layout.column(*this, {}, 0, {{"空气密度", &txtRho}});
        txtRho.set("1.2");
    }
};

/// Two steps: the demand from Q (and the mode, and the tunnel's density), then the power from the demand
/// and η; a name box no step reads, a list of rows that feeds the power, a list of shafts whose station
/// feeds the demand and whose η the power, and a table that reads the demand.
struct TwoSteps : Form {
    Tunnel tunnel;
    TextBox txtName, txtQ, txtEta, txtDemand, txtPower;
    ComboBox cmbModel;
    UpDown udCount;
    CheckBox chkTwo;
    OptionButton optA, optB;
    Frame fraMode;
    ListView lstRows, lstShafts;
    CommandButton cmdTable;
    Label lblTip;
    Layout layout;
    // Being declared last, the steps object is built after every control above, so each one exists
    // when it is handed over.
    ResultSteps results{*this};
    TwoSteps() {
        // These captions are the names the hints use, e.g. 设计风量 in "设计风量已由100变为110".
        layout.column(*this, {}, 0,
                      {{"名称", &txtName},
                       {"设计风量", &txtQ},
                       {"效率：", &txtEta},
                       {"需风量", &txtDemand},
                       {"功率", &txtPower},
                       {"型号", &cmbModel},
                       {"台数", &udCount}});
        AddItems(cmbModel, std::vector<std::string>{"A", "B"});
        // Selecting index 0 shows "A", the value a cleared list is reported as changing from
        // ("型号已由A变为空").
        cmbModel.setListIndex(0);
        // chkTwo is named in no feeds call, yet a tick empties both steps in the cases below, just
        // as a change to txtQ does.
        Layout::captioned(chkTwo, *this, "分两段", 0, 3000, 1500, 300);
        // optA and optB stand inside this frame, so switching between them is reported as a single
        // change named by the frame's caption, 计算方式.
        Layout::frame(fraMode, *this, "计算方式", 0, 3400, 3000, 900);
        Layout::captioned(optA, fraMode, "已知面积", 100, 200, 1000, 300);
        Layout::captioned(optB, fraMode, "已知风速", 1200, 200, 1000, 300);
        optA.set(true);
        lstRows.place(*this, 0, 4400, 3000, 900);
        lstRows.ColumnHeaders.Add("桩号");
        // One row to start from, so adding a row is reported as "列表已由1行变为2行".
        lstRows.ListItems.Add("10000");
        lblTip.place(*this, 0, 5400, 6000, 300);
        lstShafts.place(*this, 0, 5800, 3000, 900);
        for (const char* column : {"桩号", "效率", "风量"}) {
            lstShafts.ColumnHeaders.Add(column);
        }
        lstShafts.ListItems.Add("11800");
        // The shaft list starts with one row: station 11800 in column 0, η 0.8 in column 1, and
        // column 2 (风量) left empty.
        lstShafts.ListItems(1).setSubItems(1, "0.8");
        cmdTable.place(*this, 3200, 0, 900, 300);
        // The table only reads the demand; the emptied-read test below counts reads like this one.
        cmdTable.Click = [this] { txtDemand.Text(); };
        // Step 0 writes txtDemand and step 1 writes txtPower. Step names show up in prompts such
        // as "请先进行需风量计算！".
        results.setSteps({{"需风量计算", {&txtDemand}}, {"动力计算", {&txtPower}}});
        results.setHint(lblTip);
        // These four inputs feed only step 1, so changing η empties the power but keeps the demand
        // at 200.
        results.feeds(1, {&txtEta, &lstRows, &cmbModel, &udCount});
        results.ignore({&txtName});
        // The density snapshot is taken per step 0. The comparer returns an empty string when the
        // text is unchanged, so putting 1.2 back names nothing; any other value gives the named
        // hint.
        results.follow(tunnel, {});
        results.followFigures(
            0, [this] { return std::any(tunnel.txtRho.Text()); },
            [](const std::any& was, const std::any& now) {
                std::string change;
                AddChange(change, "主窗口空气密度", std::any_cast<std::string>(was),
                          std::any_cast<std::string>(now));
                return std::any_cast<std::string>(was) == std::any_cast<std::string>(now)
                           ? std::string()
                           : EmptiedHint(change);
            });
        // The pairs follow the column order and give the step each column feeds: 桩号 feeds step 0,
        // 效率 feeds step 1, and -1 marks 风量 as no input. Hints name a cell as 竖井 plus its row
        // number and count rows in 个.
        results.feedsColumns(lstShafts, "竖井", "个", {{0, "桩号"}, {1, "效率"}, {-1, "风量"}});
        txtQ.set("100");
        txtEta.set("0.8");
        // The inputs are set before opened(), so 100 and 0.8 form the baseline rather than a
        // change.
        results.opened();
    }
    bool demand() {
        // Returns false when the step is refused. With Q at 100 the demand comes out as 100 × 2 =
        // 200.
        return results.run(0, "t", [this] {
            if (vb::Val(txtQ.Text()) < 0) {
                MsgBox("风量不能为负值", vbExclamation, "t");
                // A refusal leaves step 0 refused, and a later power() call repeats this same
                // prompt.
                return false;
            }
            txtDemand.set(vb::CStr(vb::Val(txtQ.Text()) * 2));
            return true;
        });
    }
    bool power() {
        return results.run(1, "t", [this] {
            // 200 / 0.8 = 250, the power the tests expect.
            txtPower.set(vb::CStr(vb::Val(txtDemand.Text()) / vb::Val(txtEta.Text())));
            return true;
        });
    }
};

void key(Control& box, Qt::Key k, const char* text) {
    // Only a key press is sent, and it goes through Qt's event dispatch rather than the control's
    // setters.
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(box.widget(), &press);
}
void click(Control& button) {
    // This assumes the control's widget is a button; QAbstractButton::click emits the same signals
    // as a real click.
    static_cast<QAbstractButton*>(button.widget())->click();
}

class ResultStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The message log is reset before computing, so the log size checked later counts only
        // that test's boxes.
        msgbox::reset();
        ASSERT_TRUE(w.demand());
        ASSERT_TRUE(w.power());
    }
    TwoSteps w;
};

TEST_F(ResultStepsTest, AChangeEmptiesWhatRestsOnItAndNamesItself) {
    struct Case {
        const char* what;
        std::function<void(TwoSteps&)> change;
        const char* demand;
        const char* power;
        const char* hint;
    };
    const Case cases[] = {
        {"a step's own input empties it and the later step", [](TwoSteps& t) { t.txtQ.userType("110"); }, "",
         "", "设计风量已由100变为110，原计算结果已清空，请重新计算。"},
        {"a later step's input leaves the earlier results", [](TwoSteps& t) { t.txtEta.userType("0.9"); },
         "200", "", "效率已由0.8变为0.9，原计算结果已清空，请重新计算。"},
        {"a name no step reads empties nothing", [](TwoSteps& t) { t.txtName.userType("隧道"); }, "200",
         "250", ""},
        {"an equal number written otherwise", [](TwoSteps& t) { t.txtQ.userType("100.00"); }, "200", "250",
         ""},
        // The widgets themselves tell of the engineer's keys and clicks, not only the controls' own calls.
        {"a key", [](TwoSteps& t) { key(t.txtQ, Qt::Key_1, "1"); }, "", "",
         "设计风量已由100变为1100，原计算结果已清空，请重新计算。"},
        {"a tick", [](TwoSteps& t) { click(t.chkTwo); }, "", "",
         "分两段已由不勾选变为勾选，原计算结果已清空，请重新计算。"},
        {"an option of a group is one input named by its frame", [](TwoSteps& t) { click(t.optB); }, "", "",
         "计算方式已由已知面积变为已知风速，原计算结果已清空，请重新计算。"},
        {"a choice cleared by code", [](TwoSteps& t) { t.cmbModel.Clear(); }, "200", "",
         "型号已由A变为空，原计算结果已清空，请重新计算。"},
        {"a spin", [](TwoSteps& t) { t.udCount.userUp(); }, "200", "",
         "台数已由0变为1，原计算结果已清空，请重新计算。"},
        {"a row added", [](TwoSteps& t) { t.lstRows.ListItems.Add("10500"); }, "200", "",
         "列表已由1行变为2行，原计算结果已清空，请重新计算。"},
        {"an input changed once the results it reaches were emptied is named too",
         [](TwoSteps& t) { t.txtQ.userType("110"), t.txtEta.userType("0.9"), t.txtQ.userType("100"); }, "",
         "", "效率已由0.8变为0.9，原计算结果已清空，请重新计算。"},
        {"another window's figure",
         [](TwoSteps& t) { t.tunnel.txtRho.userType("1.01"), QApplication::processEvents(); }, "", "",
         "主窗口空气密度已由1.2变为1.01，原计算结果已清空，请重新计算。"},
        {"a list's cell empties its column's step",
         [](TwoSteps& t) { t.lstShafts.ListItems(1).setSubItems(1, "0.9"); }, "200", "",
         "竖井1效率已由0.8变为0.9，原计算结果已清空，请重新计算。"},
        {"a list's column a step writes is no input",
         [](TwoSteps& t) { t.lstShafts.ListItems(1).setSubItems(2, "99"); }, "200", "250", ""},
        {"a list's row added", [](TwoSteps& t) { t.lstShafts.ListItems.Add("12500"); }, "", "",
         "竖井已由1个变为2个，原计算结果已清空，请重新计算。"},
        {"a list's rows moved quietly, then a cell set: each row compared as it stands",
         [](TwoSteps& t) {
             {
                 // Changes made inside this scope are not reported. Afterwards the list holds a
                 // single row 12500 with no η, so setting its text compares that row with the
                 // stored 11800 and 0.8.
                 const ResultSteps::Quiet refill(t.results);
                 t.lstShafts.ListItems.Add("12500"), t.lstShafts.ListItems.Remove(1);
             }
             t.lstShafts.ListItems(1).setText("12500");
         },
         "", "", "竖井1桩号已由11800变为12500，竖井1效率已由0.8变为空，原计算结果已清空，请重新计算。"},
        {"another window's figure put back: only the emptying said",
         [](TwoSteps& t) {
             t.tunnel.txtRho.userType("1.01"), QApplication::processEvents();
             t.tunnel.txtRho.userType("1.2"), QApplication::processEvents();
         },
         "", "", "原计算结果已清空，请重新计算。"},
        {"typed back: nothing named, the emptying said",
         [](TwoSteps& t) { t.txtQ.userType("1"), t.txtQ.userType("100"); }, "", "",
         "原计算结果已清空，请重新计算。"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window so that no change carries over into the next case.
        TwoSteps t;
        ASSERT_TRUE(t.demand() && t.power()) << c.what;
        c.change(t);
        EXPECT_EQ(t.txtDemand.Text(), c.demand) << c.what;
        EXPECT_EQ(t.txtPower.Text(), c.power) << c.what;
        EXPECT_EQ(t.lblTip.Caption(), c.hint) << c.what;
        // Calculating again stands beside the new inputs, and says nothing more.
        ASSERT_TRUE(t.demand() && t.power()) << c.what;
        EXPECT_EQ(t.lblTip.Caption(), "") << c.what;
    }
}

// A change of a long list costs the rows it touched, not the whole list compared again: counted, not timed.
TEST(ResultStepsList, AChangeOfOneCellComparesTheCellsOfItsRowOnly) {
    TwoSteps t;
    for (int i = 0; i < 200; ++i) {
        // These 200 rows plus the original one make 201, the count in the final hint.
        t.lstShafts.ListItems.Add(std::to_string(12000 + i));
    }
    ASSERT_TRUE(t.demand() && t.power());
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { t.lstShafts.ListItems(100).setSubItems(2, "99"); },
             [&] { t.lstShafts.ListItems.Add("13000"); },
             [&] { t.lstShafts.ListItems(50).setSubItems(1, "0.7"); }}) {
        // CellsCompared is a running total, so the difference counts the cells compared for this
        // one change.
        const std::uint64_t before = ResultSteps::CellsCompared();
        change();
        QApplication::processEvents();
        EXPECT_LE(ResultSteps::CellsCompared() - before, 30u) << t.lblTip.Caption();
    }
    EXPECT_EQ(t.lblTip.Caption(), "竖井已由201个变为202个，原计算结果已清空，请重新计算。");
}

TEST_F(ResultStepsTest, NoStepRunsOnARefusedOrEmptiedEarlierStep) {
    w.txtQ.userType("-5");
    msgbox::script(vbOK);
    EXPECT_FALSE(w.demand());
    msgbox::script(vbOK);
    // Step 0 was refused, so power repeats its refusal; that is why both log entries carry
    // "风量不能为负值".
    EXPECT_FALSE(w.power());
    ASSERT_EQ(msgbox::log().size(), 2u);
    EXPECT_EQ(msgbox::log()[1].prompt, "风量不能为负值");
    EXPECT_EQ(w.txtPower.Text(), "");
    // Emptied rather than refused: the earlier step is named.
    w.txtQ.userType("100");
    msgbox::script(vbOK);
    // Typing 100 back leaves the demand emptied rather than refused, so power names the step that
    // must run first.
    EXPECT_FALSE(w.power());
    EXPECT_EQ(msgbox::log().back().prompt, "请先进行需风量计算！");
    EXPECT_TRUE(w.demand() && w.power());
    EXPECT_EQ(w.txtPower.Text(), "250");
}

TEST_F(ResultStepsTest, AnEmptiedOrBlankResultReadByAnotherCalculationIsSaidOnceUntilComputedAgain) {
    // The global flag is saved here and restored before the assertions, so a failing ASSERT cannot
    // leave it on for other tests.
    const bool said = ResultSteps::SaysEmptiedReads();
    ResultSteps::SayEmptiedReads(true);
    w.txtQ.userType("110");
    // Two reads of the emptied demand still give only one fault.
    for (int press = 0; press < 2; ++press) {
        click(w.cmdTable);
    }
    {
        // Reads made while printing are not faults, so emptying step 0 again and reading it adds
        // none.
        const ResultSteps::Printing printing; // a report printing it as 未计算 reads nothing of a figure
        w.results.empty(0);
        click(w.cmdTable);
    }
    // A step left a figure blank: the later step computing with it computes with nothing as well.
    ASSERT_TRUE(w.demand());
    {
        // Blanking quietly leaves step 0 counted as computed but with an empty figure; the power
        // step reads it, which is the second fault.
        const ResultSteps::Quiet leftBlank(w.results);
        w.txtDemand.set("");
    }
    w.cmdTable.Click = [&] { w.power(); };
    click(w.cmdTable);
    const std::vector<std::string> faults = scripted::takeFaults();
    ResultSteps::SayEmptiedReads(said);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("read the emptied result 需风量 of the step 需风量计算"), std::string::npos);
    EXPECT_NE(faults[1].find("read the blank result 需风量 of the step 需风量计算"), std::string::npos);
}

TEST_F(ResultStepsTest, OpeningAndACalculationWritingItsBoxesEmptyNothing) {
    TwoSteps reopened;
    // setSilently writes the values as stored results without reporting a change, and opened()
    // then takes both steps as computed.
    reopened.txtDemand.setSilently("200");
    reopened.txtPower.setSilently("250");
    reopened.results.opened();
    EXPECT_TRUE(reopened.results.computed(1) && reopened.power());
    EXPECT_EQ(reopened.txtDemand.Text(), "200");
    // This empties step 1 only, keeps the demand, and shows the given hint word for word.
    reopened.results.emptiedElsewhere(1, "隧道已变，原计算结果已清空，请重新计算。");
    EXPECT_EQ(reopened.txtPower.Text() + "|" + reopened.txtDemand.Text(), "|200");
    EXPECT_EQ(reopened.lblTip.Caption(), "隧道已变，原计算结果已清空，请重新计算。");
}

} // namespace
