// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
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
#include <utility>
#include <vector>

/// A window's own file, each of its fields in turn left blank, made "abc" and cut off right before it.
namespace own_file {

/// The fields of a record file (GBK bytes) as [start, end) spans, quotes included.
inline std::vector<std::pair<std::size_t, std::size_t>> fieldsOf(const std::string& gbk) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    for (std::size_t at = 0; at < gbk.size();) {
        std::size_t end = at;
        if (gbk[at] == '"') {
            end = gbk.find('"', at + 1);
            end = end == std::string::npos ? gbk.size() : end + 1;
        }
        end = std::min(gbk.find_first_of(",\r\n", end), gbk.size());
        fields.emplace_back(at, end);
        at = end + (gbk.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return fields;
}

/// One window and its file.
struct OwnFile {
    std::string path;
    std::function<platform::Form&()> open;
    /// Presses the window's steps as the engineer does.
    std::function<void(platform::Form&)> calculate;
    /// The figures the window shows.
    std::function<std::vector<std::string>(platform::Form&)> figures;
    /// Closes the window without a word of its own (by code).
    std::function<void(platform::Form&)> leave = [](platform::Form& w) { platform::Forms::unload(w); };
    /// The last records a file of the last release does not hold: cut before one of them, the file is
    /// whole.
    int olderTail = 0;
    /// What else the window must show, opened on each file.
    std::function<void(platform::Form&)> check = [](platform::Form&) {};
    /// Whether the window's own note (a red line) says what its figures lack.
    std::function<bool(platform::Form&)> noted = [](platform::Form&) { return false; };
};

inline bool anyMarked(platform::Form& w) {
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        const auto* box = dynamic_cast<platform::TextBox*>(c);
        const auto* combo = dynamic_cast<platform::ComboBox*>(c);
        if ((box != nullptr && !box->NumberMark().empty()) ||
            (combo != nullptr && !combo->NumberMark().empty())) {
            return true;
        }
    }
    return false;
}

inline bool saidDamaged() {
    for (const platform::msgbox::Shown& m : platform::msgbox::log()) {
        if (m.prompt.find("不完整或已损坏") != std::string::npos ||
            m.prompt.find("超过") != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// For every field of the file as it stands: the window opened on it and closed by its close box leaves
/// it byte for byte, asking nothing; opened again and computed, a figure shown at opening is what computing
/// gives, and a figure computed differs from the whole file's only where a box is marked, a message said
/// why or the file was named damaged.
inline void sweep(const OwnFile& f) {
    const std::string whole = test_support::bytesOf(f.path);
    ASSERT_FALSE(whole.empty()) << f.path;
    platform::msgbox::setAutoAnswer(true);
    platform::Form* w = &f.open();
    f.calculate(*w);
    const std::vector<std::string> base = f.figures(*w);
    f.leave(*w);
    // A cut at the start of a line is a cut at the end of a record, named unless a file of the last release
    // ends there.
    std::vector<std::size_t> lines;
    for (std::size_t at = 0; at < whole.size(); at = whole.find('\n', at) + 1) {
        lines.push_back(at);
    }
    const std::vector<std::size_t> older(lines.end() - f.olderTail, lines.end());
    for (const auto& [start, end] : fieldsOf(whole)) {
        const bool quoted = whole[start] == '"';
        // A reserve record holds nothing: cut before it, not at each of its empty texts.
        const std::size_t line = whole.rfind('\n', start) + 1, lineEnd = whole.find('\r', start);
        if (whole.substr(line, lineEnd - line).find_first_not_of("\",") == std::string::npos &&
            lineEnd - line > 2 && start != line) {
            continue;
        }
        const std::pair<const char*, std::string> variants[] = {
            {"blank", whole.substr(0, start) + (quoted ? "\"\"" : "") + whole.substr(end)},
            {"abc", whole.substr(0, start) + (quoted ? "\"abc\"" : "abc") + whole.substr(end)},
            {"cut", whole.substr(0, start)}};
        for (const auto& [how, bytes] : variants) {
            if (bytes == whole) {
                continue;
            }
            SCOPED_TRACE(std::string(how) + " at byte " + std::to_string(start) + " of " + f.path + ": " +
                         textcodec::FromGbk(whole.substr(start, end - start)));
            test_support::writeBytes(f.path, bytes);
            platform::msgbox::reset();
            platform::msgbox::setAutoAnswer(true);
            w = &f.open();
            const bool damaged = saidDamaged();
            if (std::string(how) == "cut" && std::ranges::find(older, start) == older.end()) {
                EXPECT_TRUE(damaged) << "a cut file not named";
            }
            f.check(*w);
            platform::Forms::unload(*w, platform::vbFormControlMenu);
            for (const platform::msgbox::Shown& m : platform::msgbox::log()) {
                EXPECT_EQ(m.prompt.find("保存"), std::string::npos) << m.prompt;
            }
            EXPECT_EQ(test_support::bytesOf(f.path), bytes);
            w = &f.open();
            std::vector<std::string> shown = f.figures(*w);
            const std::size_t before = platform::msgbox::log().size();
            f.calculate(*w);
            const bool said = platform::msgbox::log().size() > before || anyMarked(*w) || f.noted(*w);
            std::vector<std::string> computed = f.figures(*w);
            shown.resize(base.size()), computed.resize(base.size());
            for (std::size_t i = 0; i < base.size(); ++i) {
                if (vb::StrictNumber(shown[i]) && !damaged) {
                    EXPECT_EQ(shown[i], computed[i]) << "figure " << i << " shown at opening";
                }
                if (!computed[i].empty() && computed[i] != base[i]) {
                    EXPECT_TRUE(damaged || said)
                        << "figure " << i << ": " << computed[i] << " for " << base[i];
                }
            }
            f.leave(*w);
        }
    }
    test_support::writeBytes(f.path, whole);
    platform::msgbox::reset();
}

} // namespace own_file
