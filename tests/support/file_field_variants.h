// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "tests/support/written_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

/// A window's own file spoiled one field at a time, as a full disk, a copy or a hand edit spoils it.
namespace test_support {

/// How one field of a file is spoiled.
enum class Spoiled { Blank, Junk, CutBefore };

/// Calls `check` with `whole` (a scheme file's bytes: records of comma-separated fields, CR LF after each)
/// with each field in turn left blank, made "abc" (both kept quoted where the field is) and the file cut
/// right before it; `line` and `field` count from 1. A quoted field runs to its closing quote, commas
/// inside it included.
inline void forEachSpoiledField(
    const std::string& whole,
    const std::function<void(const std::string& bytes, int line, int field, Spoiled how)>& check) {
    int line = 1, field = 1;
    for (std::size_t at = 0; at < whole.size();) {
        const bool quoted = whole[at] == '"';
        const std::size_t close = quoted ? whole.find('"', at + 1) : at;
        const std::size_t end = whole.find_first_of(",\r", close == std::string::npos ? at : close + 1);
        const std::string q = quoted ? "\"" : "";
        const std::string rest = end == std::string::npos ? std::string() : whole.substr(end);
        check(whole.substr(0, at) + q + q + rest, line, field, Spoiled::Blank);
        check(whole.substr(0, at) + q + "abc" + q + rest, line, field, Spoiled::Junk);
        check(whole.substr(0, at), line, field, Spoiled::CutBefore);
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
        ++field;
        if (whole[end] == '\r') {
            at += whole.compare(at, 1, "\n") == 0 ? 1 : 0;
            ++line;
            field = 1;
        }
    }
}

/// What a window showed on one opening: its figures as opened and once computed, and what it had said by
/// then (message boxes, red marks, hint line).
struct SpoiledOpening {
    std::vector<std::string> opened, computed;
    std::string saidOpening, said;
};

/// The prompts of the message boxes shown since the last reset, "|" after each.
inline std::string messagesSoFar() {
    std::string said;
    for (const auto& m : platform::msgbox::log()) {
        said += m.prompt + "|";
    }
    return said;
}

/// The texts of `boxes`, in order.
inline std::vector<std::string> textsOf(std::initializer_list<const platform::TextBox*> boxes) {
    std::vector<std::string> texts;
    for (const platform::TextBox* box : boxes) {
        texts.push_back(box->Text());
    }
    return texts;
}

/// The red marks of `boxes`, in order.
inline std::string marksOf(std::initializer_list<const platform::TextBox*> boxes) {
    std::string marks;
    for (const platform::TextBox* box : boxes) {
        marks += box->NumberMark();
    }
    return marks;
}

/// Each field of the window's file at `path` (as it holds it now, written by a calculation) in turn blank,
/// "abc" and cut right before it: `closeUntouched` opens the window on it and closes it, which leaves the
/// file as it is; `look` opens it again and computes. No figure differs from the whole file's, as opened
/// or as computed, unless what was said by then names a box's value or the damaged file; a figure emptied
/// shows none. Message boxes are answered with their default.
inline void expectEachSpoiledFieldSaid(const std::string& path, const std::function<void()>& closeUntouched,
                                       const std::function<SpoiledOpening()>& look) {
    const std::regex named("不完整或已损坏|未填|不是数|不大于0|小于0");
    const std::string whole = bytesOf(path);
    const auto open = [&](const std::string& bytes) {
        writeBytes(path, bytes);
        platform::msgbox::setAutoAnswer(true);
        closeUntouched();
        EXPECT_EQ(bytesOf(path), bytes) << "an untouched close rewrote the file";
        platform::msgbox::reset();
        platform::msgbox::setAutoAnswer(true);
        SpoiledOpening seen = look();
        platform::msgbox::reset();
        return seen;
    };
    const SpoiledOpening expected = open(whole);
    EXPECT_FALSE(std::regex_search(expected.said, named)) << expected.said;
    const auto showsOther = [](const std::vector<std::string>& got, const std::vector<std::string>& want) {
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (!got[i].empty() && (i >= want.size() || got[i] != want[i])) {
                return true;
            }
        }
        return false;
    };
    static const char* const kHow[] = {"blank", "abc", "cut before"};
    forEachSpoiledField(whole, [&](const std::string& bytes, int line, int field, Spoiled how) {
        SCOPED_TRACE("line " + std::to_string(line) + " field " + std::to_string(field) + " " +
                     kHow[static_cast<int>(how)]);
        const SpoiledOpening got = open(bytes);
        if (showsOther(got.opened, expected.opened)) {
            EXPECT_TRUE(std::regex_search(got.saidOpening, named)) << got.saidOpening;
        }
        if (showsOther(got.computed, expected.computed)) {
            EXPECT_TRUE(std::regex_search(got.said, named)) << got.said;
        }
    });
}

} // namespace test_support
