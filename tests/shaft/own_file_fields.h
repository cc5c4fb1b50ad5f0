// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's own file, each field in turn blank, "abc" and cut right before it: opened and computed, no
// figure differs from the whole file's unless a box is marked as read as 0 or the file is named as damaged
// (a refusal empties its figures); an untouched close leaves the file as it is. A cut where an older
// release ended the file is read as that file, with the same figures.

#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "platform/result_steps.h"
#include "tests/support/scheme_step.h"
#include "tests/support/test_stage.h"
#include "tests/support/written_files.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace own_file {

/// Every field of a record-line file as [begin, end) of its bytes, quotes included.
inline std::vector<std::pair<std::size_t, std::size_t>> fieldsOf(const std::string& bytes) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    std::size_t begin = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size() || (!quoted && (bytes[i] == ',' || bytes[i] == '\r'));
        if (i < bytes.size() && bytes[i] == '"') {
            quoted = !quoted;
        }
        if (end) {
            if (i > begin || (i < bytes.size() && bytes[i] == ',') ||
                (begin > 0 && bytes[begin - 1] == ',')) {
                fields.emplace_back(begin, i);
            }
            if (i < bytes.size() && bytes[i] == '\r') {
                ++i; // its \n
            }
            begin = i + 1;
        }
    }
    return fields;
}

/// The figures a window shows: the cells of each box, combo and list, in the order the window made them
/// (one window and another of its class alike), each under its row's caption.
using Figures = std::vector<std::pair<std::string, std::vector<std::string>>>;

/// The cells of a text, split at commas and line ends.
inline std::vector<std::string> cellsOf(const std::string& text) {
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
        const std::size_t sep = text.find_first_of(",\n", from);
        cells.push_back(text.substr(from, sep - from));
        if (sep == std::string::npos) {
            return cells;
        }
        from = sep + 1;
    }
}

inline Figures figuresOf(platform::Form& w) {
    Figures figures;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        auto* box = dynamic_cast<platform::TextBox*>(c);
        auto* combo = dynamic_cast<platform::ComboBox*>(c);
        if (box == nullptr && combo == nullptr && dynamic_cast<platform::ListView*>(c) == nullptr) {
            continue;
        }
        // What the engineer types is his, not a figure of the window (an editor shows the row it refused).
        const bool typed =
            box != nullptr ? !box->Locked() && box->BackColor() == platform::kInputColor : combo != nullptr;
        figures.emplace_back(c->RowCaption().empty() ? "list" : c->RowCaption(),
                             typed ? std::vector<std::string>{}
                                   : cellsOf(platform::ResultSteps::ValueOf(*c)));
    }
    return figures;
}

/// Whether `now` is `was` as a box shows it at fewer decimals ("3.54" for "3.5355158").
inline bool sameFigure(const std::string& now, const std::string& was) {
    const std::size_t point = now.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(now.size() - point - 1);
    const std::optional<double> a = vb::StrictNumber(now), b = vb::StrictNumber(was);
    return a && b && std::fabs(*a - *b) <= 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

/// The marks of the window's boxes, in the same order ("" for a box not marked).
inline std::vector<std::string> marksOf(platform::Form& w) {
    std::vector<std::string> marks;
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        if (auto* box = dynamic_cast<platform::TextBox*>(c)) {
            marks.push_back(box->NumberMark());
        } else if (auto* combo = dynamic_cast<platform::ComboBox*>(c)) {
            marks.push_back(combo->NumberMark());
        }
    }
    return marks;
}

/// What a window showed as it opened and once computed.
struct Seen {
    Figures opened, computed;
    std::vector<std::string> marks, messages;
};

/// One window of the check. `open` opens it on the project's file as the engineer does, runs the script and
/// leaves it; `compute` presses its steps in order.
template <class W> struct Window {
    std::string path;
    std::function<void(const std::function<void(W&)>&)> open;
    std::function<void(W&)> compute;
};

/// The figures of `now` that differ from `whole`'s: a number where the whole file showed another or
/// none, or a list with rows lost or added. An emptied figure does not.
inline std::string differing(const Figures& now, const Figures& whole) {
    std::string said;
    for (std::size_t k = 0; k < now.size() && k < whole.size(); ++k) {
        const auto& [name, cells] = now[k];
        const std::vector<std::string>& was = whole[k].second;
        if (cells.empty() || was.empty()) {
            continue; // typed into, here or there
        }
        if (cells.size() != was.size()) {
            if (!(cells.size() == 1 && cells[0].empty())) {
                said += " " + name + " holds " + std::to_string(cells.size()) + " cells for " +
                        std::to_string(was.size()) + ";";
            }
            continue;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] != was[i] && vb::StrictNumber(cells[i]) && !sameFigure(cells[i], was[i])) {
                said += " " + name + " shows " + cells[i] + " for " + was[i] + ";";
            }
        }
    }
    return said;
}

/// `bytes` with field `n` (from 1, as fieldsOf counts them) holding `text`, quoted where it was.
inline std::string withField(const std::string& bytes, int n, const std::string& text) {
    const auto [begin, end] = fieldsOf(bytes).at(static_cast<std::size_t>(n) - 1);
    const bool quoted = end > begin && bytes[begin] == '"';
    return bytes.substr(0, begin) + (quoted ? "\"" + text + "\"" : text) + bytes.substr(end);
}

/// One field of the file the window wrote changed; what the window says as it opens (its messages and hint
/// line) and once computed ("": not computed), a figure of it then shown empty rather than from the field
/// (none for a record the window keeps beside its results).
struct Row {
    int field;
    const char* text;
    std::string opened, computed;
};

template <class W>
void checkRows(const Window<W>& window, const std::vector<Row>& rows,
               platform::TextBox W::*figure = nullptr) {
    const std::string whole = textfile::ReadBytes(window.path).value();
    platform::msgbox::setAutoAnswer(true);
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.field) + " \"" + row.text + "\"");
        test_support::writeBytes(window.path, withField(whole, row.field, row.text));
        const auto said = [&](W& w) {
            std::string all = w.lblTip.Caption();
            for (const auto& m : platform::msgbox::log()) {
                all += "|" + m.prompt;
            }
            platform::msgbox::reset();
            platform::msgbox::setAutoAnswer(true);
            return all;
        };
        window.open([&](W& w) {
            const std::string opened = said(w);
            EXPECT_NE(opened.find(row.opened), std::string::npos) << opened;
            EXPECT_TRUE(figure == nullptr || (w.*figure).Text().empty()) << "as opened";
            if (row.computed.empty()) {
                return; // a figure of the file's own, which computing gives again
            }
            window.compute(w);
            const std::string computed = said(w);
            EXPECT_NE(computed.find(row.computed), std::string::npos) << computed;
            EXPECT_TRUE(figure == nullptr || (w.*figure).Text().empty()) << "once computed";
        });
    }
    platform::msgbox::reset();
    test_support::writeBytes(window.path, whole);
}

/// Runs the check on the file the window wrote last (computed and closed): every field blank, "abc" and cut
/// right before it.
template <class W> void checkEachField(const Window<W>& window) {
    const std::string whole = textfile::ReadBytes(window.path).value();
    struct Variant {
        std::string what, bytes;
    };
    std::vector<Variant> variants;
    int n = 0;
    for (const auto& [begin, end] : fieldsOf(whole)) {
        const bool quoted = end > begin && whole[begin] == '"';
        const std::string field = whole.substr(begin, end - begin);
        const std::string at = "field " + std::to_string(++n) + " (" + field + ")";
        for (const std::string& text : {std::string(), std::string("abc")}) {
            const std::string put = quoted ? "\"" + text + "\"" : text;
            if (put != field) {
                variants.push_back({at + (text.empty() ? " blank" : " abc"),
                                    whole.substr(0, begin) + put + whole.substr(end)});
            }
        }
        variants.push_back({at + " cut before", whole.substr(0, begin)});
    }
    platform::msgbox::setAutoAnswer(true);
    const auto seenOf = [&](const std::string& bytes) {
        test_support::writeBytes(window.path, bytes);
        const std::size_t before = platform::msgbox::log().size();
        Seen s;
        window.open([&](W& w) {
            s.opened = figuresOf(w);
            window.compute(w);
            s.computed = figuresOf(w);
            s.marks = marksOf(w);
        });
        for (std::size_t i = before; i < platform::msgbox::log().size(); ++i) {
            s.messages.push_back(platform::msgbox::log()[i].prompt);
        }
        return s;
    };
    const Seen full = seenOf(whole);
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        const Seen s = seenOf(v.bytes);
        bool named = false;
        for (const std::string& m : s.messages) {
            named = named || m.find("文件不完整或已损坏") != std::string::npos;
        }
        // A blank taken as a value is marked so ("未填，按 0 计算"); a value refused gives no figure.
        bool marked = false;
        for (std::size_t i = 0; i < s.marks.size() && i < full.marks.size(); ++i) {
            marked = marked || (s.marks[i] != full.marks[i] && s.marks[i].find("按") != std::string::npos);
        }
        if (!named && !marked) {
            EXPECT_EQ(differing(s.opened, full.opened), "") << "as opened";
            EXPECT_EQ(differing(s.computed, full.computed), "") << "once computed";
        }
        // Untouched, the window leaves the file as it is.
        test_support::writeBytes(window.path, v.bytes);
        window.open([](W&) {});
        platform::Forms::collectGarbage();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(textfile::ReadBytes(window.path).value_or("<none>"), v.bytes) << "closed untouched";
    }
    platform::msgbox::setAutoAnswer(false);
    platform::msgbox::reset();
}

} // namespace own_file
