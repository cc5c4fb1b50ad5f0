// SPDX-License-Identifier: GPL-3.0-or-later
// Every window's own file as a full disk, a copy or a hand leaves it: the file the window wrote after a
// calculation, each field in turn blank, "abc" and cut right before it. The windows and their files are
// found by what the windows read as they open, so a window or a field added later is checked too.
#include "app/companion_file.h"
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/result_steps.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/scheme_step.h"
#include "tests/support/step_windows.h"
#include "tests/support/test_stage.h"
#include "tests/support/written_files.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Forms;

std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
using test_support::StepsOf;
using test_support::stepWindows;

const test_stage::Reset resetGlobals([] { modPublic::Reset(); });

/// What a window shows: the cells of each box, list, choice and caption in order, and what says why a
/// figure may differ (a mark, a red note, a message).
struct Shown {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> names; ///< the caption each control's row gives it, for a failure to name it
    std::string why;
    std::string captions; ///< every label's, red or not
};

Shown shownBy(platform::Form& w) {
    Shown s;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        const auto* box = dynamic_cast<platform::TextBox*>(c);
        const auto* combo = dynamic_cast<platform::ComboBox*>(c);
        const auto* list = dynamic_cast<platform::ListView*>(c);
        const auto* label = dynamic_cast<platform::Label*>(c);
        if (box == nullptr && combo == nullptr && list == nullptr && label == nullptr) {
            continue;
        }
        s.why += box != nullptr ? box->NumberMark() : combo != nullptr ? combo->NumberMark() : "";
        s.why += label != nullptr && label->ForeColor() == platform::vbRed ? label->Caption() : "";
        s.captions += label != nullptr ? label->Caption() + "|" : "";
        std::string text = platform::ResultSteps::ValueOf(*c);
        std::replace(text.begin(), text.end(), '\n', ',');
        s.cells.push_back(vb::Split(text, ','));
        s.names.push_back(c->RowCaption() + "#" + std::to_string(s.cells.size()));
    }
    // The curves drawn are figures too: their texts.
    s.cells.emplace_back();
    std::ranges::for_each(test_support::drawnEntities(),
                          [&](const auto& e) { s.cells.back().push_back(e.text); });
    s.names.push_back("drawing");
    return s;
}

std::string said() {
    std::string all;
    std::ranges::for_each(platform::msgbox::log(), [&](const auto& m) { all += m.prompt + "|"; });
    return all;
}

bool aNumberOtherThan(const std::string& now, const std::string& was) {
    const auto n = vb::StrictNumber(now), w = vb::StrictNumber(was);
    return n && !(w && std::fabs(*n - *w) <= 1e-9 * std::max(1.0, std::fabs(*w)));
}

/// The faults of a window opened (`o`) and computed (`c`) on a spoiled file, against the whole file's (`wo`,
/// `wc`): a figure computed other than the whole file's with nothing said why; a figure opened other than
/// the whole file's that computing does not give or nothing says; a stored result shown as on the whole
/// file that computing does not give (a result beside an input it was not computed with).
std::string faults(const Shown& o, const Shown& c, const Shown& wo, const Shown& wc, bool saidWhy,
                   bool damaged) {
    std::string f;
    for (std::size_t k = 0; k < c.cells.size() && k < wc.cells.size() && k < o.cells.size(); ++k) {
        const std::size_t n = std::max({o.cells[k].size(), c.cells[k].size(), wc.cells[k].size()});
        for (std::size_t i = 0; i < n; ++i) {
            const auto at = [&](const Shown& s) { return i < s.cells[k].size() ? s.cells[k][i] : ""; };
            const std::string opened = at(o), computed = at(c), was = at(wo), stored = at(wc);
            if (!saidWhy && aNumberOtherThan(computed, stored)) {
                f += " " + c.names[k] + " computed " + computed + " for " + stored + ";";
            }
            if (!damaged && aNumberOtherThan(opened, was) && !(saidWhy && opened == computed)) {
                f += " " + c.names[k] + " opened " + opened + " for " + was + ";";
            }
            if (!damaged && vb::StrictNumber(opened) && opened == was && was == stored &&
                computed != stored) {
                f += " " + c.names[k] + " shown " + opened + " where computing gives \"" + computed + "\";";
            }
        }
    }
    return f;
}

/// What a window says of one spoiled field (window, line, field in the line, how), as a mark, a message, a
/// caption or its hint line: the cases the engineer met.
const std::map<std::string, std::string> kNamed = {
    {"jet fans 2,9,blank", "风机功率(kW)未填，原计算结果已清空"},
    {"jet fans 4,2,abc", "不完整或已损坏"},
    {"jet fans 6,1,abc", "不完整或已损坏"},
    {"jet fans 7,3,blank", "第1行的升压力未填，无法绘制"},
    {"jet fans 7,2,abc", "第1行的本组台数不是数，未核对风机布置"},
    {"concentrated supply 2,7,blank", "送风机效率η未填，原计算结果已清空"},
    {"semi-transverse 2,3,blank", "送风道沿程摩阻系数λb未填，无法计算！"},
    {"semi-transverse 5,3,abc", "不完整或已损坏"},
    {"full transverse 1,2,abc", "风道当量直径Db不是数，原计算结果已清空"},
    // The count of groups, and the record of what the results were computed under.
    {"shaft and jet 15,1,abc", "单竖井送排式通风方案文件不完整或已损坏"},
    {"shaft and jet 20,1,abc", "单竖井送排式通风方案文件不完整或已损坏"},
    // The perimeter, with no stored diameter beside it; what the results were computed under.
    {"shaft exhaust 10,2,blank", "竖井周长Pr未填，原计算结果已清空"},
    {"shaft exhaust 13,1,abc", "竖井排出式通风方案文件不完整或已损坏"},
    // The count of sections; what the results were computed under.
    {"several shafts 120,1,blank", "多竖井通风方案文件不完整或已损坏"},
    {"several shafts 210,1,abc", "多竖井通风方案文件不完整或已损坏"},
};

class OwnFileWindows : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        Forms::destroyAll();
        test_support::saveTemplateProject(Forms::instance<frmReq>());
        platform::msgbox::reset(), platform::msgbox::setAutoAnswer(true);
    }
    void TearDown() override { platform::msgbox::reset(); }

    /// The window opened, `script` run on it, closed by its close box; a question answered with Yes.
    template <class Script> void open(const StepsOf& window, const Script& script) {
        platform::msgbox::reset(), platform::msgbox::setAutoAnswer(true), platform::cad::reset();
        const test_support::Steps steps = window.open();
        script(steps);
        Forms::unload(*steps.form, platform::vbFormControlMenu);
        Forms::collectGarbage();
    }
    /// The file of its own the window reads as it opens, once it has computed and closed; "" for none.
    std::string ownFile(const StepsOf& window) {
        open(window, test_support::clickSteps);
        const app::OwnFilesRead read;
        open(window, [](const auto&) {});
        return read.paths().empty() ? std::string() : read.paths().back();
    }
};

class OwnFiles : public OwnFileWindows, public ::testing::WithParamInterface<std::size_t> {};

// A window that keeps a file of its own but is missing from the windows of the table would go unchecked:
// every template the installation ships for such a file is read by one of them.
TEST_F(OwnFileWindows, EveryTemplateOfAWindowsOwnFileIsReadByAWindowOfTheTable) {
    std::set<std::string> read;
    for (const StepsOf& window : stepWindows()) {
        start();
        const std::filesystem::path own = ownFile(window);
        read.insert(lower(own.extension().string()));
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CONFIGFILES_DIR))) {
        const std::string ext = lower(entry.path().extension().string());
        if (lower(entry.path().stem().string()) == "normal" && ext != ".req" && ext != ".vnt") {
            EXPECT_TRUE(read.contains(ext)) << ext;
        }
    }
}

// A value the file lacks, leaves blank or holds as no number is shown as it stands and refused or marked as
// a typed one; a damaged file is named; an untouched close leaves the file byte for byte.
TEST_P(OwnFiles, EachFieldBlankJunkOrCutIsMarkedRefusedOrNamedAndAnUntouchedCloseKeepsTheFile) {
    const StepsOf& window = stepWindows().at(GetParam());
    const std::string path = ownFile(window);
    if (path.empty()) {
        return; // it keeps no file of its own
    }
    const std::string whole = test_support::bytesOf(path);
    Shown wo, wc;
    open(window, [&](const auto& steps) {
        wo = shownBy(*steps.form), test_support::clickSteps(steps), wc = shownBy(*steps.form);
    });
    EXPECT_EQ(said().find("不完整或已损坏"), std::string::npos) << "the whole file named damaged";
    for (std::size_t i = 0, begin = 0, quoted = 0, line = 1, field = 1; i < whole.size(); ++i) {
        quoted ^= whole[i] == '"' ? 1 : 0;
        if (quoted != 0 || (whole[i] != ',' && whole[i] != '\r')) {
            continue;
        }
        const std::string head = whole.substr(0, begin), q = whole[begin] == '"' ? "\"" : "";
        // Gone: the field and the comma after it, or before it at the end of a line.
        const bool last = whole[i] == '\r';
        const std::string gone = last && begin > 0 && whole[begin - 1] == ','
                                     ? whole.substr(0, begin - 1) + whole.substr(i)
                                     : head + whole.substr(last ? i + 2 : i + 1);
        for (const std::string how : {"blank", "abc", "cut", "gone"}) {
            const std::string bytes =
                how == "gone"
                    ? gone
                    : head + (how == "cut" ? "" : q + (how == "abc" ? how : "") + q + whole.substr(i));
            SCOPED_TRACE(how + " at byte " + std::to_string(begin) + ": " +
                         textcodec::FromGbk(whole.substr(begin, i - begin)));
            test_support::writeBytes(path, bytes);
            Shown o, c;
            std::string atOpening;
            open(window, [&](const auto& steps) { o = shownBy(*steps.form), atOpening = said(); });
            const bool damaged = atOpening.find("不完整或已损坏") != std::string::npos;
            // A file cut where a file of the last release ends reads as one: nothing differs then.
            const bool older = how == "cut" && !damaged;
            EXPECT_EQ(said().find("保存"), std::string::npos) << "an untouched close asks to save";
            EXPECT_EQ(test_support::bytesOf(path), bytes) << "an untouched close rewrote the file";
            open(window,
                 [&](const auto& steps) { test_support::clickSteps(steps), c = shownBy(*steps.form); });
            const bool saidWhy = damaged || !said().empty() || !o.why.empty() || !c.why.empty();
            EXPECT_EQ(faults(o, c, wo, wc, saidWhy && !older, damaged), "")
                << (older ? "a cut file not named: " : "") << atOpening;
            const auto row = kNamed.find(std::string(window.where) + " " + std::to_string(line) + "," +
                                         std::to_string(field) + "," + how);
            const std::string all = atOpening + said() + o.why + c.why + o.captions + c.captions;
            EXPECT_TRUE(row == kNamed.end() || all.find(row->second) != std::string::npos) << all;
            test_support::writeBytes(path, whole);
        }
        begin = i + (whole[i] == '\r' ? 2 : 1);
        whole[i] == '\r' ? (++line, field = 1) : ++field;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, OwnFiles, ::testing::Range<std::size_t>(0, stepWindows().size()),
                         test_support::stepWindowName);

} // namespace
