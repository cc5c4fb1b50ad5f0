// SPDX-License-Identifier: GPL-3.0-or-later
#include "lighting/lgh_file.h"

#include "lighting/lighting_files.h"
#include "platform/textcodec.h"
#include "platform/record_layout.h"

namespace lighting {

LghContents ReadLgh(scheme::SchemeReader& in) {
    LghContents c;
    c.Whole = false;
    if (!ReadCountedRows(in, CaseRow{}, c.Rows, kMaxCaseRows, &c.RefusedRowCount)) {
        return c;
    }
    if (!(c.AreaLength = in.NextText())) {
        return c;
    }
    for (std::optional<std::string>& r : c.Results) {
        if (!(r = in.NextText())) {
            return c;
        }
    }
    if (in.AtEnd()) {
        return c;
    }
    c.Draw = in.NextBoolean();
    for (int f = 0; f < kReserveRecords * kReserveFields; ++f) {
        const std::optional<std::string> field = in.NextText();
        if (!field) {
            return c;
        }
        if (f == 0) {
            c.Kept = ReadKeptCircuits(*field);
        }
    }
    c.Whole = true;
    // Only a case not set up writes a record here, and only #FALSE#: any other text is that record cut.
    if (!in.AtEnd()) {
        const std::optional<bool> setUp = in.NextBoolean();
        c.SetUp = setUp.value_or(false);
        c.Whole = setUp.has_value();
    }
    return c;
}

LghContents ReadLghBytes(std::string_view gbk) {
    const auto read = scheme::BytesReader(ReadLgh);
    LghContents c = read(gbk);
    if (c.RefusedRowCount) {
        return c;
    }
    const auto write = [](const LghContents& w) {
        std::array<std::string, kCaseResults> results;
        for (std::size_t i = 0; i < results.size(); ++i) {
            results[i] = w.Results[i].value_or("");
        }
        return WriteLgh(w.Rows.value_or(std::vector<CaseRow>{}), w.AreaLength.value_or(""), results,
                        w.Draw.value_or(false), w.SetUp, w.Kept);
    };
    // What follows the first record out of place (a row deleted by hand, a count off) would be taken from
    // another field's place: a circuit row cut in two is not taken for another circuit.
    const bool setUp = c.SetUp;
    c.Whole = scheme::KeepLaidOut(gbk, c, read, write);
    c.SetUp = c.SetUp && setUp;
    return c;
}

scheme::SchemeWriter WriteLgh(const std::vector<CaseRow>& rows, const std::string& areaLength,
                              const std::array<std::string, kCaseResults>& results, bool draw, bool setUp,
                              const std::optional<KeptCircuits>& kept) {
    scheme::SchemeWriter out;
    out.Whole(static_cast<long long>(rows.size())).EndRecord();
    out.TextRows(rows, std::tuple_size_v<CaseRow>);
    out.Text(areaLength).EndRecord();
    out.TextRecord(results);
    out.Boolean(draw).EndRecord();
    // The reserve is read by no other program: its first field keeps what the results were computed with,
    // stored as GBK stores the circuits themselves, so that it never asks about a character of its own.
    out.Text(kept ? textcodec::FromGbk(textcodec::ToGbk(KeptCircuitsField(*kept))) : std::string());
    for (int f = 1; f < kReserveFields; ++f) {
        out.Text("");
    }
    out.EndRecord();
    out.ReserveRecords(kReserveRecords - 1, kReserveFields);
    if (!setUp) {
        out.Boolean(false).EndRecord();
    }
    return out;
}

std::string CaseFileName(const std::string& projectFile, int volume, int mode, int zone) {
    if (projectFile.size() <= 4) {
        return {};
    }
    return projectFile.substr(0, projectFile.size() - 4) + "_" + std::to_string(volume) + "_" +
           std::to_string(mode) + "_" + std::to_string(zone) + ".lgh";
}

} // namespace lighting
