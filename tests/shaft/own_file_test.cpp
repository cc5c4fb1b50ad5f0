// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft windows' own files as a full disk, a copy or a hand leaves them.
#include "app/frmReq.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/MsgBox.h"
#include "platform/result_steps.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "tests/support/scheme_step.h"
#include "tests/support/written_files.h"
#include "ventparam/frmVentParam.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

/// A window's box and list cells in order (none of a box typed into); its hint, messages, boxes read as 0.
struct Seen {
    std::vector<std::vector<std::string>> cells;
    std::string said;
};

Seen seen(platform::Form& w, const platform::Label& hint) {
    Seen s{{}, hint.Caption()};
    for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        auto* box = dynamic_cast<platform::TextBox*>(c);
        const bool list = dynamic_cast<platform::ListView*>(c) != nullptr;
        s.said += box != nullptr && box->NumberMark().find("按") != std::string::npos ? "|read as 0" : "";
        if (box != nullptr || list || dynamic_cast<platform::ComboBox*>(c) != nullptr) {
            std::string text = platform::ResultSteps::ValueOf(*c);
            std::replace(text.begin(), text.end(), '\n', ',');
            const bool typed = box ? !box->Locked() && box->BackColor() == platform::kInputColor : !list;
            s.cells.push_back(vb::Split(typed ? "" : text, ','));
        }
    }
    std::ranges::for_each(platform::msgbox::log(), [&](const auto& m) { s.said += "|" + m.prompt; });
    return s;
}

/// Figures opened (`o`) or, with `computed`, computed (`c`) other than the whole file's (`wo`, `wc`); with
/// `computed`, one shown as in the whole file that computing refuses and empties.
std::string faults(const Seen& o, const Seen& c, const Seen& wo, const Seen& wc, bool computed) {
    const auto other = [](const std::string& now, const std::string& was) {
        const auto n = vb::StrictNumber(now), w = vb::StrictNumber(was);
        return n && !(w && std::fabs(*n - *w) <= 0.005);
    };
    std::string f;
    for (std::size_t k = 0; k < o.cells.size() && k < wo.cells.size(); ++k) {
        for (std::size_t i = 0; i < o.cells[k].size(); ++i) {
            const auto at = [&](const Seen& s) { return i < s.cells[k].size() ? s.cells[k][i] : ""; };
            const std::string a = at(o), b = at(wo), x = at(c), y = at(wc);
            const bool kept = a == b && vb::StrictNumber(a) && x.empty() && !y.empty();
            f += other(a, b) || (computed && (other(x, y) || kept)) ? a + "|" + x + "≠" + b + "|" + y : "";
        }
    }
    return f;
}

/// Per field changed ("81 abc": field 81 holding "abc"; "81 " blank): what W says as it opens, a box then
/// empty.
template <class W> using Rows = std::map<std::string, std::pair<std::string, platform::TextBox W::*>>;

/// W from step 2's scheme `scheme` on its file as the template computed by `steps` leaves it, each field
/// blank, "abc" and cut: no faults unless named damaged; closed untouched, the file stays.
template <class W>
void checkEachField(int scheme, const std::string& ext, std::vector<platform::CommandButton W::*> steps,
                    const Rows<W>& rows) {
    const std::string path = test_support::projectFile(ext);
    const auto open = [&](const std::string& bytes, const auto& script) {
        test_support::writeBytes(path, bytes);
        platform::msgbox::reset(), platform::msgbox::setAutoAnswer(true);
        test_support::openScheme<W>(platform::Forms::instance<frmReq>(), scheme,
                                    [&](W& w, frmVentParam&) { script(w); });
        platform::Forms::collectGarbage(), QCoreApplication::sendPostedEvents();
    };
    const auto compute = [&](W& w) { std::ranges::for_each(steps, [&](auto s) { (w.*s).userClick(); }); };
    test_support::saveTemplateProject(platform::Forms::instance<frmReq>());
    open(test_support::bytesOf(test_stage::appFolder() + "/ConfigFiles/Normal" + ext), compute);
    const std::string whole = test_support::bytesOf(path);
    Seen wo, wc, o, c;
    open(whole, [&](W& w) { wo = seen(w, w.lblTip), compute(w), wc = seen(w, w.lblTip); });
    for (std::size_t i = 0, begin = 0, n = 1, quoted = 0; i < whole.size(); ++i) {
        quoted ^= whole[i] == '"' ? 1 : 0;
        if (quoted != 0 || (whole[i] != ',' && whole[i] != '\r')) {
            continue;
        }
        const std::string at = whole.substr(0, begin), q = whole[begin] == '"' ? "\"" : "";
        for (const std::string text : {"", "abc", "cut"}) {
            const std::string bytes = at + (text == "cut" ? "" : q + text + q + whole.substr(i));
            const auto row = rows.find(std::to_string(n) + " " + text);
            const bool asRow = row != rows.end();
            SCOPED_TRACE("field " + std::to_string(n) + " " + text);
            open(bytes, [&](W& w) {
                o = seen(w, w.lblTip);
                EXPECT_TRUE(!asRow || (o.said.find(row->second.first) != std::string::npos &&
                                       (!row->second.second || (w.*row->second.second).Text().empty())));
                compute(w), c = seen(w, w.lblTip);
            });
            const std::string said = o.said + c.said;
            const bool judged = said.find("文件不完整或已损坏") == std::string::npos || asRow;
            EXPECT_EQ(judged ? faults(o, c, wo, wc, said.find("|read as 0") == std::string::npos) : "", "");
            open(bytes, [](W&) {});
            EXPECT_EQ(test_support::bytesOf(path), bytes) << "closed untouched";
        }
        begin = i + (whole[i] == '\r' ? 2 : 1), ++n;
    }
}

// Rows: the group count, what the results were computed under.
TEST(ShaftOwnFile, ShaftAndJet) {
    checkEachField<frmShaftAndJet>(
        3, ".sj",
        {&frmShaftAndJet::cmdCalculateSectionQQ_req, &frmShaftAndJet::cmdCalculatePtot3,
         &frmShaftAndJet::cmdCalPower},
        {{"81 abc", {"单竖井送排式通风方案文件不完整或已损坏", &frmShaftAndJet::txtTotalPower}},
         {"94 abc", {"单竖井送排式通风方案文件不完整或已损坏", nullptr}}});
}

// A split shaft. Rows: the perimeter (no stored diameter beside it), what the results were computed under.
TEST(ShaftOwnFile, ShaftExhaust) {
    checkEachField<frmShaftEject>(
        2, ".se", {&frmShaftEject::cmdCalculateSectionQQ_req, &frmShaftEject::cmdCalculatePtot3},
        {{"31 ", {"竖井周长Pr未填，原计算结果已清空", &frmShaftEject::txtShaftDD_r}},
         {"43 abc", {"竖井排出式通风方案文件不完整或已损坏", nullptr}}});
}

// Rows: the section count, what the results were computed under.
TEST(ShaftOwnFile, SeveralShafts) {
    const std::string damaged = "多竖井通风方案文件不完整或已损坏";
    checkEachField<frmMultiShaftAndJet>(
        4, ".msj", {&frmMultiShaftAndJet::cmdShaftSection, &frmMultiShaftAndJet::cmdAxialFanDesign},
        {{"81 ", {damaged, &frmMultiShaftAndJet::txtTotalPower}}, {"181 abc", {damaged, nullptr}}});
}

} // namespace
