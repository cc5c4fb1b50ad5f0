// SPDX-License-Identifier: GPL-3.0-or-later
// The shaft windows' own files as a full disk, a copy or a hand leaves them: the file each wrote once
// computed, each field in turn blank, "abc" and cut right before it, opened, computed and closed untouched.
#include "app/frmReq.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "platform/Forms.h"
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
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Forms;

/// What a window shows: the cells of each box and list in the order it made them (none of a box the
/// engineer types into), and what it said (hint line, messages, boxes marked as read as 0).
struct Seen {
    std::vector<std::vector<std::string>> figures;
    std::string said;
};

template <class W> Seen seen(W& w) {
    Seen s{{}, w.lblTip.Caption()};
    const QWidget* window = w.window();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        platform::Control* c = platform::Control::of(widget);
        auto* box = dynamic_cast<platform::TextBox*>(c);
        s.said += box != nullptr && box->NumberMark().find("按") != std::string::npos ? "|read as 0" : "";
        if (box != nullptr || dynamic_cast<platform::ListView*>(c) != nullptr ||
            dynamic_cast<platform::ComboBox*>(c) != nullptr) {
            std::string text = platform::ResultSteps::ValueOf(*c);
            std::replace(text.begin(), text.end(), '\n', ',');
            const bool typed = box == nullptr ? dynamic_cast<platform::ListView*>(c) == nullptr
                                              : !box->Locked() && box->BackColor() == platform::kInputColor;
            s.figures.push_back(vb::Split(typed ? "" : text, ','));
        }
    }
    for (const auto& m : platform::msgbox::log()) {
        s.said += "|" + m.prompt;
    }
    return s;
}

/// The figures of `now` other than `was`'s: a number where it showed another (beyond two decimals) or none.
std::string differing(const Seen& now, const Seen& was) {
    std::string said;
    for (std::size_t k = 0; k < now.figures.size() && k < was.figures.size(); ++k) {
        const std::vector<std::string>&a = now.figures[k], &b = was.figures[k];
        for (std::size_t i = 0; i < a.size() && a != b; ++i) {
            const auto x = vb::StrictNumber(a[i]), y = vb::StrictNumber(i < b.size() ? b[i] : "");
            said +=
                x && !(y && std::fabs(*x - *y) <= 0.005) ? a[i] + " for " + (y ? b[i] : "none") + "; " : "";
        }
    }
    return said;
}

/// The figures `opened` shows as the whole file showed them that computing empties: a stored result beside
/// an input it refuses.
std::string keptBesideRefusal(const Seen& opened, const Seen& computed, const Seen& whole,
                              const Seen& wholeComputed) {
    std::string said;
    for (std::size_t k = 0; k < opened.figures.size() && k < whole.figures.size(); ++k) {
        for (std::size_t i = 0; i < opened.figures[k].size() && opened.figures[k] == whole.figures[k]; ++i) {
            const bool emptied = computed.figures[k].size() <= i || computed.figures[k][i].empty();
            said += vb::StrictNumber(opened.figures[k][i]) && emptied &&
                            wholeComputed.figures[k].size() > i && !wholeComputed.figures[k][i].empty()
                        ? opened.figures[k][i] + "; "
                        : "";
        }
    }
    return said;
}

/// Field `field` (from 1) of the file set to `text`: what the window says as it opens, with no figure but
/// the whole file's (none shifted from another field), and what it then shows.
template <class W> struct Row {
    std::size_t field;
    std::string text, said;
    std::function<bool(W&)> shows;
};

/// Window W reached through step 2 by scheme `scheme` in the traffic case at `casePosition`, on its file
/// as the template project computed by `compute` leaves it, each field blank, "abc" and cut before it,
/// then `rows`.
template <class W>
void checkEachField(int scheme, int casePosition, const std::string& ext,
                    const std::function<void(W&)>& compute, const std::vector<Row<W>>& rows) {
    const std::string path = test_support::projectFile(ext);
    const auto open = [&](const std::string& bytes, const std::function<void(W&)>& script) {
        test_support::writeBytes(path, bytes);
        platform::msgbox::reset();
        platform::msgbox::setAutoAnswer(true);
        test_support::openScheme<W>(
            Forms::instance<frmReq>(), scheme, [&](W& w, frmVentParam&) { script(w); },
            [&](frmVentParam& step2) { step2.lstCase.setListIndex(casePosition); });
        Forms::collectGarbage();
        QCoreApplication::sendPostedEvents();
    };
    test_support::saveTemplateProject(Forms::instance<frmReq>());
    open(test_support::bytesOf(test_stage::appFolder() + "/ConfigFiles/Normal" + ext), compute);
    const std::string whole = test_support::bytesOf(path);
    Seen opened, computed, o, c;
    open(whole, [&](W& w) { opened = seen(w), compute(w), computed = seen(w); });
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    bool quoted = false;
    for (std::size_t i = 0, begin = 0; i < whole.size(); ++i) {
        quoted = whole[i] == '"' ? !quoted : quoted;
        if (quoted || (whole[i] != ',' && whole[i] != '\r')) {
            continue;
        }
        fields.emplace_back(begin, i);
        const std::string at = whole.substr(0, begin), q = whole[begin] == '"' ? "\"" : "";
        for (const std::string& bytes :
             {at + q + q + whole.substr(i), at + q + "abc" + q + whole.substr(i), at}) {
            SCOPED_TRACE("field at " + std::to_string(begin) + ": " + bytes.substr(begin, 12));
            open(bytes, [&](W& w) { o = seen(w), compute(w), c = seen(w); });
            // No figure but the whole file's, nor one stored beside an input computing refuses, unless the
            // file is named as damaged; computed, none either unless a box was read as 0.
            const std::string said = o.said + c.said;
            if (said.find("文件不完整或已损坏") == std::string::npos) {
                EXPECT_EQ(differing(o, opened) + keptBesideRefusal(o, c, opened, computed), "");
                EXPECT_EQ(said.find("|read as 0") == std::string::npos ? differing(c, computed) : "", "");
            }
            open(bytes, [](W&) {});
            EXPECT_EQ(test_support::bytesOf(path), bytes) << "closed untouched";
        }
        begin = i + (whole[i] == '\r' ? 2 : 1);
    }
    for (const Row<W>& row : rows) {
        const auto [begin, end] = fields.at(row.field - 1);
        const std::string q = whole[begin] == '"' ? "\"" : "";
        open(whole.substr(0, begin) + q + row.text + q + whole.substr(end), [&](W& w) {
            o = seen(w);
            EXPECT_TRUE(o.said.find(row.said) != std::string::npos && (!row.shows || row.shows(w)))
                << row.field << o.said;
        });
        EXPECT_EQ(differing(o, opened), "") << row.field;
    }
}

// Rows: the group count (81) and what the results were computed under (94).
TEST(ShaftOwnFile, ShaftAndJet) {
    const std::string damaged = "单竖井送排式通风方案文件不完整或已损坏";
    checkEachField<frmShaftAndJet>(
        3, 0, ".sj",
        [](frmShaftAndJet& w) {
            w.cmdCalculateSectionQQ_req.userClick(), w.cmdCalculatePtot3.userClick(),
                w.cmdCalPower.userClick();
        },
        {{81, "abc", damaged, [](frmShaftAndJet& w) { return w.txtTotalPower.Text().empty(); }},
         {94, "abc", damaged}});
}

// Of a split shaft (one-way traffic) and a merge shaft (two-way). Rows: the perimeter (31), whose stored
// diameter is not shown, and what the results were computed under (43).
TEST(ShaftOwnFile, ShaftExhaust) {
    for (int casePosition : {0, 1}) {
        checkEachField<frmShaftEject>(2, casePosition, ".se",
                                      [](frmShaftEject& w) {
                                          w.cmdCalculateSectionQQ_req.userClick(),
                                              w.cmdCalculatePtot3.userClick();
                                      },
                                      {{31, "", "竖井周长Pr未填，原计算结果已清空",
                                        [](frmShaftEject& w) { return w.txtShaftDD_r.Text().empty(); }},
                                       {43, "abc", "竖井排出式通风方案文件不完整或已损坏"}});
    }
}

// Rows: the section count (81) and what the results were computed under (181).
TEST(ShaftOwnFile, SeveralShafts) {
    const std::string damaged = "多竖井通风方案文件不完整或已损坏";
    checkEachField<frmMultiShaftAndJet>(
        4, 0, ".msj",
        [](frmMultiShaftAndJet& w) { w.cmdShaftSection.userClick(), w.cmdAxialFanDesign.userClick(); },
        {{81, "", damaged}, {181, "abc", damaged}});
}

} // namespace
