// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/jet_models.h"

#include "app/change_hint.h"
#include "platform/scheme_file.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace modPublic {

// Reads a whole-number count and then that many text records. A missing count, a negative one or
// one above vb::Integer's maximum gives nullopt, and so does any exception the reader throws.
std::optional<std::vector<JetDbRow>> ParseJetDbRows(scheme::SchemeReader& reader) {
    try {
        std::optional<long long> count = reader.NextWhole();
        if (!count || *count < 0 || *count > std::numeric_limits<vb::Integer>::max()) {
            return std::nullopt;
        }
        std::vector<JetDbRow> rows;
        // The reservation is capped at 256, so a huge count in a short file does not allocate up
        // front. For example, a count of 30000 reserves 256, and the vector grows only as records
        // actually arrive.
        rows.reserve(static_cast<std::size_t>(std::min<long long>(*count, 256)));
        // A file that ends inside the list keeps its complete records, never an invented one.
        reader.NextTextRows(*count, JetDbRow{}, rows);
        return rows;
    } catch (...) {
        return std::nullopt;
    }
}

// Builds on ParseJetDbRows and maps each row by position: field 0 is the name, and fields 1 to 4
// go through vb::Val into Flow, DD, Power and Discount. A rejected list or an exception gives
// nullopt.
std::optional<std::vector<JetFanModel>> ParseJetModels(scheme::SchemeReader& reader) {
    std::optional<std::vector<JetDbRow>> rows = ParseJetDbRows(reader);
    if (!rows) {
        return std::nullopt;
    }
    try {
        std::vector<JetFanModel> models;
        models.reserve(rows->size());
        for (JetDbRow& row : *rows) {
            JetFanModel m;
            // The rows are this function's own copy and are dropped afterwards, so the name can be
            // moved out rather than copied.
            m.JetName = std::move(row[0]);
            m.Flow = vb::Val(row[1]);
            m.DD = vb::Val(row[2]);
            m.Power = vb::Val(row[3]);
            m.Discount = vb::Val(row[4]);
            models.push_back(std::move(m));
        }
        return models;
    } catch (...) {
        return std::nullopt;
    }
}

// Writes the row count as its own record, then one record per row with every field as text. That
// is the layout ParseJetDbRows reads back, so the count always matches the records written.
// Returns Save's result, or false on any exception.
bool WriteJetDbRows(const std::string& path, const std::vector<JetDbRow>& rows) {
    try {
        scheme::SchemeWriter writer;
        writer.Whole(static_cast<long long>(rows.size())).EndRecord();
        for (const JetDbRow& row : rows) {
            for (const std::string& field : row) {
                writer.Text(field);
            }
            writer.EndRecord();
        }
        return writer.Save(path);
    } catch (...) {
        return false;
    }
}

bool WriteJetModels(const std::string& path, const std::vector<JetFanModel>& models) {
    try {
        std::vector<JetDbRow> rows;
        rows.reserve(models.size());
        for (const JetFanModel& m : models) {
            // The fields are written in the same order ParseJetModels reads them. A written file
            // therefore parses back into the same models, with the numbers as vb::CStr renders
            // them.
            rows.push_back(
                {m.JetName, vb::CStr(m.Flow), vb::CStr(m.DD), vb::CStr(m.Power), vb::CStr(m.Discount)});
        }
        return WriteJetDbRows(path, rows);
    } catch (...) {
        return false;
    }
}

std::string ChangedCatalogueValues(const std::vector<KeptCatalogueValue>& values) {
    std::string text;
    for (const KeptCatalogueValue& v : values) {
        // A blank kept text has nothing to compare against, so it reports no change.
        if (v.Kept.empty()) {
            continue;
        }
        const double kept = vb::Val(v.Kept);
        // The file keeps the text the catalogue gave, read back: only a change of the figure counts.
        if (std::abs(kept - v.Now) <= 1e-12 * std::max(std::abs(kept), std::abs(v.Now))) {
            // The figures count as equal when they differ by at most 1e-12 of the larger
            // magnitude, so text that rounds back to the same number is not a change. Kept "30"
            // against Now 31 differs by 1, well over 3.1e-11, so it is reported with "31" plus the
            // unit. When both are 0, only exact equality passes.
            continue;
        }
        app::AddChange(text, v.Label, v.Kept, vb::CStr(v.Now) + v.Unit);
    }
    return text;
}

// Builds one piece per named entry: "已无" plus the name when the entry has no current values, or
// the name with its changed values. Identical pieces appear once. Pieces are joined with "；" after
// the catalogue name and "中", and the kept sentence follows a comma. Returns "" when nothing
// changed.
std::string CatalogueChangeHint(const std::string& catalogue, const std::vector<KeptCatalogueEntry>& entries,
                                const std::string& kept) {
    std::vector<std::string> pieces;
    for (const KeptCatalogueEntry& e : entries) {
        if (e.Name.empty()) {
            continue;
        }
        std::string piece;
        if (!e.Now) {
            piece = "已无" + e.Name;
        } else if (const std::string changed = ChangedCatalogueValues(*e.Now); !changed.empty()) {
            piece = e.Name + "的" + changed;
        }
        if (!piece.empty() && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) {
            pieces.push_back(std::move(piece));
        }
    }
    if (pieces.empty()) {
        return {};
    }
    std::string text = catalogue + "中";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        text += (i == 0 ? "" : "；") + pieces[i];
    }
    return text + "，" + kept;
}

std::optional<std::vector<KeptCatalogueValue>> KeptJetModelValues(const std::optional<JetFanModel>& now,
                                                                  const std::string& flow,
                                                                  const std::string& diameter,
                                                                  const std::string& power) {
    // With no current model there is nothing to compare. The nullopt lets an entry's missing
    // values read as a model that is gone. Discount is not among the compared values.
    if (!now) {
        return std::nullopt;
    }
    return std::vector<KeptCatalogueValue>{{"风机流量", flow, now->Flow, "m^3/s"},
                                           {"出口直径Dj", diameter, now->DD, "m"},
                                           {"风机功率", power, now->Power, "kW"}};
}

std::string JetModelChangeHint(const std::vector<KeptCatalogueEntry>& entries) {
    return CatalogueChangeHint("射流风机数据库", entries,
                               "本方案仍为按原数据计算的结果，采用新数据须重新选择型号并计算。");
}

} // namespace modPublic
