// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Cad.h"
#include "platform/MsgBox.h"
#include "platform/controls.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/written_files.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <regex>

namespace test_support {

/// Window W computed (`presses`) and closed by `open`; then its file at `path` with each field in turn blank,
/// "abc" or cut right before it: closed untouched, it stays as it is; opened and computed again, no box or
/// drawing shows another figure than on the whole file unless a message, a mark or a caption names a value
/// or the damaged file. Where `named` lists the field ("2,9,blank"), what was said holds its text.
template <class W>
void expectEachSpoiledFieldSaid(const std::string& path,
                                const std::function<void(std::function<void(W&)>)>& open,
                                std::vector<platform::CommandButton W::*> presses,
                                const std::map<std::string, std::string>& named = {}) {
    std::vector<std::string> shown;
    std::string said;
    const auto look = [&](const std::string& bytes) {
        writeBytes(path, bytes);
        platform::msgbox::setAutoAnswer(true);
        open([](W&) {});
        EXPECT_EQ(bytesOf(path), bytes) << "an untouched close rewrote the file";
        shown.clear(), said.clear();
        open([&](W& w) {
            for (platform::CommandButton W::*press : presses) {
                platform::cad::reset();
                press != nullptr ? (w.*press).userClick() : void();
                const std::vector<platform::cad::Entity> drawn = drawnEntities();
                shown.push_back(
                    std::accumulate(drawn.begin(), drawn.end(), std::string(),
                                    [](const std::string& s, const auto& e) { return s + e.text; }));
                for (QWidget* widget : w.window()->template findChildren<QWidget*>()) {
                    if (auto* box = dynamic_cast<platform::TextBox*>(platform::Control::of(widget))) {
                        shown.push_back(box->Text());
                        said += box->NumberMark();
                    } else if (auto* label = dynamic_cast<platform::Label*>(platform::Control::of(widget))) {
                        said += label->Caption();
                    }
                }
            }
        });
        const auto& log = platform::msgbox::log();
        said = std::accumulate(log.begin(), log.end(), said,
                               [](const std::string& s, const auto& m) { return s + m.prompt; });
        platform::msgbox::reset();
    };
    open([&](W& w) { std::ranges::for_each(presses, [&w](auto press) { (w.*press).userClick(); }); });
    presses.insert(presses.begin(), nullptr); // the window as it opens
    const std::regex why("不完整或已损坏|未填|不是数|不大于0|小于0");
    const std::string whole = bytesOf(path);
    look(whole);
    const std::vector<std::string> expected = shown;
    EXPECT_FALSE(std::regex_search(said, why)) << said;
    for (std::size_t at = 0, line = 1, field = 1, end = 0; at < whole.size(); at = end + 1, ++field) {
        const std::string q = whole[at] == '"' ? "\"" : "";
        end = whole.find_first_of(",\r", q.empty() ? at : whole.find('"', at + 1) + 1);
        for (const std::string way : {"blank", "abc", "cut"}) {
            const std::string where = std::to_string(line) + "," + std::to_string(field) + "," + way;
            SCOPED_TRACE(where);
            look(whole.substr(0, at) +
                 (way == "cut" ? "" : q + (way == "abc" ? way : "") + q + whole.substr(end)));
            for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
                EXPECT_TRUE(shown[i].empty() || shown[i] == expected[i] || std::regex_search(said, why))
                    << shown[i] << " for " << expected[i] << ": " << said;
            }
            EXPECT_NE(said.find(named.contains(where) ? named.at(where) : ""), std::string::npos) << said;
        }
        if (whole[end] == '\r') {
            end += whole.compare(end, 2, "\r\n") == 0 ? 1 : 0;
            ++line, field = 0;
        }
    }
}

} // namespace test_support
