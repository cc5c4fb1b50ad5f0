// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "tests/support/written_files.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// A window's own file, each of its fields in turn left blank, made "abc" and cut off right before it.
namespace own_file {

inline const std::string kLightingReserves = [] {
    const std::string record = R"("","","","","","","","","","","","","","","")"
                               "\r\n";
    return record + record + record;
}();

inline std::vector<std::string> texts(std::initializer_list<platform::TextBox*> boxes) {
    std::vector<std::string> shown;
    std::ranges::transform(boxes, std::back_inserter(shown), [](platform::TextBox* b) { return b->Text(); });
    return shown;
}

template <class W> struct OwnFile {
    std::string path;
    std::function<W&()> open;
    std::function<void(W&)> calculate; ///< the window's steps pressed as the engineer does
    std::function<std::vector<std::string>(W&)> figures;
    std::function<void(W&)> leave = [](W& w) { platform::Forms::unload(w); }; ///< by code, without a word
    int olderTail = 0; ///< the last records a file of the last release does not hold
};

inline bool saysWhy(platform::Form& w) {
    return std::ranges::any_of(w.window()->findChildren<QWidget*>(), [](QWidget* widget) {
        platform::Control* c = platform::Control::of(widget);
        const auto* box = dynamic_cast<platform::TextBox*>(c);
        const auto* combo = dynamic_cast<platform::ComboBox*>(c);
        const auto* note = dynamic_cast<platform::Label*>(c);
        return (box != nullptr && !box->NumberMark().empty()) ||
               (combo != nullptr && !combo->NumberMark().empty()) ||
               (note != nullptr && note->ForeColor() == platform::vbRed && !note->Caption().empty());
    });
}

/// For every field of the file the window wrote, blank, "abc" and cut off before it (a reserve record only
/// before it): opened and closed by its close box, the window leaves the file byte for byte, asking nothing;
/// a cut at the end of a record is named damaged but where a file of the last release ends; opened again, a
/// figure shown is what computing gives, and one computed differs from the whole file's only where a box is
/// marked, a message or a red note said why, or the file was named damaged.
template <class W> void sweep(const OwnFile<W>& f) {
    const std::string whole = test_support::bytesOf(f.path);
    ASSERT_FALSE(whole.empty()) << f.path;
    platform::msgbox::setAutoAnswer(true);
    W* w = &f.open();
    f.calculate(*w);
    const std::vector<std::string> base = f.figures(*w);
    f.leave(*w);
    for (std::size_t start = 0, end = 0; start < whole.size(); start = end + (whole[end] == '\r' ? 2 : 1)) {
        end = whole[start] == '"' ? whole.find('"', start + 1) + 1 : start;
        end = std::min(whole.find_first_of(",\r\n", end), whole.size());
        const std::size_t line = whole.rfind('\n', start) + 1;
        const std::string record = whole.substr(line, whole.find('\r', start) - line);
        if (record.size() > 2 && record.find_first_not_of("\",") == std::string::npos && start != line) {
            continue;
        }
        const std::string quote = whole[start] == '"' ? "\"" : "", head = whole.substr(0, start);
        for (const auto& [how, bytes] : {std::pair{"blank", head + quote + quote + whole.substr(end)},
                                         {"abc", head + quote + "abc" + quote + whole.substr(end)},
                                         {"cut", head}}) {
            if (bytes == whole) {
                continue;
            }
            SCOPED_TRACE(std::string(how) + " at " + std::to_string(start) + ": " +
                         textcodec::FromGbk(whole.substr(start, end - start)));
            test_support::writeBytes(f.path, bytes);
            platform::msgbox::reset(), platform::msgbox::setAutoAnswer(true);
            w = &f.open();
            const bool damaged = std::ranges::any_of(platform::msgbox::log(), [](const auto& m) {
                return m.prompt.find("不完整或已损坏") != std::string::npos;
            });
            const bool olderEnd =
                line == start && std::count(whole.begin() + start, whole.end(), '\n') <= f.olderTail;
            EXPECT_TRUE(damaged || std::string(how) != "cut" || olderEnd) << "a cut file not named";
            platform::Forms::unload(*w, platform::vbFormControlMenu);
            for (const platform::msgbox::Shown& m : platform::msgbox::log()) {
                EXPECT_EQ(m.prompt.find("保存"), std::string::npos) << m.prompt;
            }
            EXPECT_EQ(test_support::bytesOf(f.path), bytes);
            w = &f.open();
            std::vector<std::string> shown = f.figures(*w);
            const std::size_t before = platform::msgbox::log().size();
            f.calculate(*w);
            const bool said = platform::msgbox::log().size() > before || saysWhy(*w);
            std::vector<std::string> computed = f.figures(*w);
            shown.resize(base.size()), computed.resize(base.size());
            for (std::size_t i = 0; i < base.size(); ++i) {
                EXPECT_TRUE(!vb::StrictNumber(shown[i]) || damaged || shown[i] == computed[i])
                    << "figure " << i << " shown at opening " << shown[i] << ", computed " << computed[i];
                EXPECT_TRUE(computed[i].empty() || computed[i] == base[i] || damaged || said)
                    << "figure " << i << ": " << computed[i] << " for " << base[i];
            }
            f.leave(*w);
            platform::Forms::collectGarbage();
        }
    }
    test_support::writeBytes(f.path, whole);
    platform::msgbox::reset();
}

} // namespace own_file
