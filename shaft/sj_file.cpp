// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaft/sj_file.h"

#include "platform/record_layout.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace shaft {

namespace {

template <class Fields> bool allRead(const Fields& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const SjField& f) { return f.has_value(); });
}

} // namespace

SjFileContents ReadSjFile(scheme::SchemeReader& in) {
    SjFileContents sj;
    in.Skip(1);
    sj.ShaftPile = in.NextText();
    in.NextTexts(sj.Exhaust);
    in.NextTexts(sj.ExhaustFan);
    in.NextTexts(sj.Supply);
    in.NextTexts(sj.SupplyFan);
    sj.SupplyGiven = in.NextBoolean();
    sj.Beta = in.NextText();
    in.Skip(1);
    in.NextTexts(sj.Passage);
    in.Skip(1);
    in.NextTexts(sj.Inlet);
    in.Skip(1);
    in.NextTexts(sj.Outlet);
    in.Skip(1);
    // A count that is no whole number says nothing of the rows after it: none is read as a group, and the
    // file is damaged.
    const std::optional<double> count = vb::StrictNumber(in.PeekText().value_or(""));
    const bool counted = count && *count >= 0 && *count == std::floor(*count);
    if (counted) {
        sj.Groups = jetfan::ReadGroupRows(in);
        sj.ComputedUnder = ventparam::ReadResultInputs(in);
    }
    // The window ends the file there: more after it is no file of its own. (A file that ends before the
    // record of the inputs its results were computed under is one an older release wrote.)
    const bool endsWhole = in.AtEnd();
    sj.Whole = sj.ShaftPile && allRead(sj.Exhaust) && allRead(sj.ExhaustFan) && allRead(sj.Supply) &&
               allRead(sj.SupplyFan) && sj.SupplyGiven && sj.Beta && allRead(sj.Passage) &&
               allRead(sj.Inlet) && allRead(sj.Outlet) && counted && sj.Groups &&
               sj.Groups->size() == static_cast<std::size_t>(*count) && endsWhole;
    return sj;
}

SjFileContents ReadSjBytes(std::string_view gbk) {
    // Every record the window writes ends with its line end: a file that ends otherwise was cut inside
    // its last record. A field deleted from a record would move every later value into another box.
    return scheme::ReadRecordFile(gbk, ReadSjFile, WriteSjFile);
}

scheme::SchemeWriter WriteSjFile(const SjFileContents& sj) {
    scheme::SchemeWriter out;
    out.Text(kSjTitleShaft).EndRecord();
    out.Text(sj.ShaftPile.value_or("")).EndRecord();
    out.TextRecord(sj.Exhaust);
    out.TextRecord(sj.ExhaustFan);
    out.TextRecord(sj.Supply);
    out.TextRecord(sj.SupplyFan);
    out.Boolean(sj.SupplyGiven.value_or(false)).Text(sj.Beta.value_or("")).EndRecord();
    out.Text(kSjTitlePassage).EndRecord();
    out.TextRecord(sj.Passage);
    out.Text(kSjTitleInlet).EndRecord();
    out.TextRecord(sj.Inlet);
    out.Text(kSjTitleOutlet).EndRecord();
    out.TextRecord(sj.Outlet);
    out.Text(kSjTitleGroups).EndRecord();
    jetfan::WriteGroupRows(out, sj.Groups);
    ventparam::WriteResultInputs(out, sj.ComputedUnder);
    return out;
}

void KeepTemplateInputs(SjFileContents& sj) {
    const auto empty = [](SjField& field) { field = std::string(); };
    const bool supplyGiven = sj.SupplyGiven.value_or(false);
    empty(sj.ShaftPile);
    // An opening's area and rise; its fan's pressures and powers.
    for (auto* opening : {&sj.Exhaust, &sj.Supply}) {
        for (std::size_t i : {3, 6}) {
            empty((*opening)[i]);
        }
    }
    if (!supplyGiven) {
        empty(sj.Supply[2]);
    }
    for (auto* fan : {&sj.ExhaustFan, &sj.SupplyFan}) {
        for (std::size_t i : {1, 2, 6, 9}) {
            empty((*fan)[i]);
        }
    }
    // Everything of the short passage but its length.
    for (std::size_t i = 1; i < sj.Passage.size(); ++i) {
        empty(sj.Passage[i]);
    }
    // A section's demand, flows, pressures and concentration, the rise of one of its fans and their count.
    for (auto* section : {&sj.Inlet, &sj.Outlet}) {
        for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 11, 13}) {
            if (!(section == &sj.Inlet && i == 1 && !supplyGiven)) {
                empty((*section)[i]);
            }
        }
    }
    sj.Groups = std::vector<SjGroupRow>();
    sj.ComputedUnder.reset();
}

} // namespace shaft
