// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/TextViewer.h"
#include "platform/controls.h"
#include "platform/result_steps.h"
#include "platform/scripted.h"
#include "platform/vb.h"
#include "tests/support/written_files.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_support {

/// A window's own inputs, taken from the window itself: every control the engineer can change where the
/// window shows it now (a box not locked that holds a number or may, a list to pick from, a tick, an
/// option not chosen).
inline std::vector<platform::Control*> ownInputs(platform::Form& w,
                                                 const std::set<platform::Control*>& except) {
    std::vector<platform::Control*> inputs;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        if (c == nullptr || except.count(c) != 0 || !widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        if (auto* box = dynamic_cast<platform::TextBox*>(c)) {
            if (!box->Locked() && box->entry() != platform::TextBox::Entry::Text &&
                (box->BackColor() == platform::kInputColor || !box->Text().empty())) {
                inputs.push_back(c);
            }
        } else if (auto* combo = dynamic_cast<platform::ComboBox*>(c)) {
            if (combo->ListCount() > 1 && combo->entry() != platform::ComboBox::Entry::Text) {
                inputs.push_back(c);
            }
        } else if (auto* option = dynamic_cast<platform::OptionButton*>(c)) {
            if (!option->Value()) {
                inputs.push_back(c);
            }
        } else if (dynamic_cast<platform::CheckBox*>(c) != nullptr) {
            inputs.push_back(c);
        } else if (auto* list = dynamic_cast<platform::ListBox*>(c);
                   list != nullptr && list->ListCount() > 1) {
            inputs.push_back(c);
        }
    }
    return inputs;
}

/// What every box, caption and list of the window shows, but `hint`.
inline std::map<platform::Control*, std::string> shownOf(platform::Form& w, const platform::Label& hint) {
    std::map<platform::Control*, std::string> shown;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        if (c == nullptr || c == &hint) {
            continue;
        }
        if (auto* label = dynamic_cast<platform::Label*>(c)) {
            shown[c] = label->Caption();
        } else if (dynamic_cast<platform::TextBox*>(c) != nullptr ||
                   dynamic_cast<platform::ComboBox*>(c) != nullptr ||
                   dynamic_cast<platform::ListView*>(c) != nullptr) {
            shown[c] = platform::ResultSteps::ValueOf(*c);
        }
    }
    return shown;
}

inline bool reachable(const platform::Control* c) {
    return c != nullptr && c->widget()->isVisible() && c->widget()->isEnabled();
}

/// Changes `input` as the engineer would; returns what puts it back.
inline std::function<void()> changeInput(platform::Control& input) {
    if (auto* box = dynamic_cast<platform::TextBox*>(&input)) {
        const std::string was = box->Text();
        const double v = vb::StrictNumber(was).value_or(0);
        box->userType(v == 0 ? "1" : vb::CStr(std::round(v * 1.1 * 1000) / 1000));
        return [box, was] { box->userType(was); };
    }
    if (auto* combo = dynamic_cast<platform::ComboBox*>(&input)) {
        const int was = combo->ListIndex();
        const std::string text = combo->Text();
        combo->userSelect(was + 1 < combo->ListCount() ? was + 1 : 0);
        return [combo, was, text] { was >= 0 ? combo->userSelect(was) : combo->userType(text); };
    }
    if (auto* option = dynamic_cast<platform::OptionButton*>(&input)) {
        platform::OptionButton* chosen = nullptr;
        for (QWidget* sibling :
             option->widget()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* other = dynamic_cast<platform::OptionButton*>(platform::Control::of(sibling));
            chosen = other != nullptr && other->Value() ? other : chosen;
        }
        option->userClick();
        return [chosen] { reachable(chosen) ? chosen->userClick() : void(); };
    }
    if (auto* tick = dynamic_cast<platform::CheckBox*>(&input)) {
        tick->userClick();
        return [tick] { reachable(tick) ? tick->userClick() : void(); };
    }
    auto* list = dynamic_cast<platform::ListBox*>(&input);
    const int was = list->ListIndex();
    list->userClick(was + 1 < list->ListCount() ? was + 1 : 0);
    return [list, was] { was >= 0 ? list->userClick(was) : void(); };
}

/// The number texts of a figure as a report would print it: those long enough not to be met by chance.
inline bool isTellingFigure(const std::string& text) {
    return text.size() >= 4 && text.find('.') != std::string::npos && vb::StrictNumber(text).has_value() &&
           vb::Val(text) != 0;
}

/// Whether list rows `now` are `full` with some cells emptied (a list's computed columns beside inputs).
inline bool isPartlyEmptied(const std::string& now, const std::string& full) {
    bool emptied = false;
    for (std::size_t i = 0, j = 0;;) {
        const std::size_t a = now.find_first_of(",\n", i), b = full.find_first_of(",\n", j);
        const std::string x = now.substr(i, a - i), y = full.substr(j, b - j);
        if (x != y && !x.empty()) {
            return false;
        }
        emptied = emptied || x != y;
        if (a == std::string::npos || b == std::string::npos) {
            return a == b && emptied;
        }
        i = a + 1, j = b + 1;
    }
}

/// One window of the rule that its results stand only beside its own inputs as they are.
struct OwnInputsWindow {
    /// Presses the window's steps in order, as the engineer does on the page shown.
    std::function<void()> calculate;
    /// The report or control table printed now, "" for a window without one.
    std::function<std::string()> report = {};
    /// Controls no calculation reads, or that open a window of their own, each with its reason.
    std::vector<std::pair<platform::Control*, const char*>> exceptions = {};
};

/// While it lives, checkOwnInputs goes through the readers of the window's emptied results instead.
struct CheckingEmptiedReaders {
    static inline bool on = false;
    CheckingEmptiedReaders() { on = true; }
    ~CheckingEmptiedReaders() { on = false; }
};

/// For every step `w` declares: its results emptied, each button the engineer can reach (a later step, a
/// table, a check, a curve, a report) computes what it needs, refuses or prints 未计算: none reads an
/// emptied figure, which the platform says as a fault. Buttons that close the window or open the next one
/// are left to the tests of those.
inline void checkEmptiedReaders(platform::Form& w, const OwnInputsWindow& window) {
    platform::ResultSteps* steps = platform::ResultSteps::Of(w.window());
    ASSERT_NE(steps, nullptr);
    const bool said = platform::ResultSteps::SaysEmptiedReads();
    platform::ResultSteps::SayEmptiedReads(true);
    platform::msgbox::setAutoAnswer(true);
    std::vector<platform::CommandButton*> buttons;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        auto* b = dynamic_cast<platform::CommandButton*>(platform::Control::of(widget));
        const std::string caption = b != nullptr ? b->Caption() : std::string();
        bool leaves = false;
        for (const char* closing : {"上一步", "下一步", "结束", "完成", "关闭", "取消", "退出"}) {
            leaves = leaves || caption.find(closing) != std::string::npos;
        }
        if (b != nullptr && !leaves) {
            buttons.push_back(b);
        }
    }
    for (std::size_t k = 0; k < steps->steps().size(); ++k) {
        for (platform::CommandButton* b : buttons) {
            window.calculate();
            steps->empty(static_cast<int>(k));
            if (!reachable(b)) {
                continue;
            }
            platform::scripted::takeFaults();
            b->userClick();
            // Windows and dialogs the button opens are no concern here: only an emptied figure read.
            for (const std::string& fault : platform::scripted::takeFaults()) {
                if (fault.find("read the emptied result") != std::string::npos) {
                    ADD_FAILURE() << fault;
                }
            }
        }
    }
    platform::msgbox::setAutoAnswer(false);
    platform::ResultSteps::SayEmptiedReads(said);
}

/// For every own input of `w`: calculate, change the input, and every box, caption and list either shows
/// what calculating again gives or is empty with the change named on `hint`; the report printed at once
/// holds none of the old figures that calculating again changes.
inline void checkOwnInputs(platform::Form& w, const platform::Label& hint, const OwnInputsWindow& window) {
    if (CheckingEmptiedReaders::on) {
        checkEmptiedReaders(w, window);
        return;
    }
    platform::msgbox::setAutoAnswer(true);
    std::set<platform::Control*> except;
    for (const auto& e : window.exceptions) {
        except.insert(e.first);
    }
    window.calculate();
    const std::vector<platform::Control*> inputs = ownInputs(w, except);
    EXPECT_FALSE(inputs.empty());
    for (platform::Control* input : inputs) {
        if (!reachable(input)) {
            continue;
        }
        const std::string name =
            input->RowCaption().empty() ? platform::ResultSteps::ValueOf(*input) : input->RowCaption();
        SCOPED_TRACE("the input " + name + " at " + std::to_string(input->Left()) + "," +
                     std::to_string(input->Top()));
        window.calculate();
        const auto before = shownOf(w, hint);
        const std::function<void()> restore = changeInput(*input);
        const auto after = shownOf(w, hint);
        const std::string said = hint.Caption();
        platform::textviewer::reset();
        const std::string printed = window.report ? window.report() : std::string();
        window.calculate();
        const auto again = shownOf(w, hint);
        bool emptied = false;
        for (const auto& [c, now] : after) {
            if (c == input || again.count(c) == 0) {
                continue;
            }
            const std::string &was = before.at(c), &recomputed = again.at(c);
            if (was != recomputed && isTellingFigure(was) && !printed.empty()) {
                EXPECT_EQ(printed.find(was), std::string::npos)
                    << "the report printed after the change holds the old figure " << was;
            }
            const bool listEmptied =
                dynamic_cast<platform::ListView*>(c) != nullptr && isPartlyEmptied(now, recomputed);
            if (now.empty() || listEmptied) {
                emptied = emptied || (listEmptied ? isPartlyEmptied(now, was) : !was.empty());
                continue;
            }
            EXPECT_EQ(now, recomputed) << "a result shown after the change is not what calculating gives";
        }
        if (emptied) {
            EXPECT_NE(said.find("原计算结果已清空"), std::string::npos) << "emptied without a word: " << said;
        }
        restore();
    }
    platform::msgbox::setAutoAnswer(false);
}

/// The text of the last report the window opened, "" when it opened none.
inline std::string lastReport() {
    const auto& opened = platform::textviewer::log();
    return opened.empty() ? std::string() : readUtf8(opened.back());
}

} // namespace test_support
