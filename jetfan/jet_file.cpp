// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/jet_file.h"

#include "platform/number_domain.h"
#include "platform/vb.h"

#include <cmath>
#include <cstddef>

namespace jetfan {

namespace {

/// One line of a file: where its bytes start and its fields as a record reader takes them.
struct Line {
    std::size_t at = 0;
    std::vector<std::string> fields;
};

/// The lines of a file's bytes (GBK), up to its last line end; a quoted field's line breaks belong to it
/// (no byte of a GBK character after its first is a quote or a line end). `end` is where the bytes after
/// the last line end start: a record cut short, left out.
std::vector<Line> LinesOf(std::string_view gbk, std::size_t& end) {
    std::vector<Line> lines;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        if (gbk[i] == '"') {
            quoted = !quoted;
        }
        if (quoted || (gbk[i] != '\r' && gbk[i] != '\n')) {
            continue;
        }
        Line line{start, {}};
        scheme::SchemeReader in;
        in.Parse(gbk.substr(start, i - start));
        while (std::optional<std::string> field = in.NextText()) {
            line.fields.push_back(std::move(*field));
        }
        if (line.fields.empty()) {
            line.fields.emplace_back(); // a blank line is one empty field
        }
        lines.push_back(std::move(line));
        if (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    end = start;
    return lines;
}

/// A group count as the window writes it: a whole number of 0 or more.
std::optional<std::size_t> GroupCount(const std::string& text) {
    const platform::Reading n = platform::ReadNumber(text, platform::Domain::ZeroOrAbove, false);
    if (!n || *n != std::floor(*n) || *n > 1e9) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*n);
}

} // namespace

std::optional<std::vector<JetGroupRow>> ReadGroupRows(scheme::SchemeReader& in) {
    // A count that is no whole number says nothing of the rows after it, never its leading digits.
    const std::optional<double> n = vb::StrictNumber(in.NextText().value_or(""));
    if (!n || *n < 0 || *n != std::floor(*n)) {
        return std::nullopt;
    }
    std::vector<JetGroupRow> rows;
    const std::optional<vb::Integer> count = vb::CInt(*n);
    // A count that runs past the rows stops at the record of what the results were computed with.
    for (int k = 0; count && k < *count && !ventparam::IsResultInputsField(in.PeekText()); ++k) {
        std::optional<std::string> pile = in.NextText();
        std::optional<std::string> fans = in.NextText();
        std::optional<std::string> press = in.NextText();
        if (!pile || !fans || !press) {
            break;
        }
        rows.push_back({std::move(*pile), std::move(*fans), std::move(*press)});
    }
    return rows;
}

void WriteGroupRows(scheme::SchemeWriter& out, const std::optional<std::vector<JetGroupRow>>& groups) {
    const std::vector<JetGroupRow> none;
    const std::vector<JetGroupRow>& rows = groups ? *groups : none;
    out.Whole(static_cast<long long>(rows.size())).EndRecord();
    for (const JetGroupRow& row : rows) {
        out.Text(row.Pile).Text(row.Count).Text(row.Press).EndRecord();
    }
}

JetFileContents ReadJetFile(scheme::SchemeReader& in) {
    JetFileContents jet;
    in.Skip(1);
    in.NextTexts(jet.Record2);
    in.Skip(1);
    in.NextTexts(jet.Record4);
    in.Skip(1);
    jet.Groups = ReadGroupRows(in);
    jet.ComputedUnder = ventparam::ReadResultInputs(in);
    return jet;
}

JetFileContents ReadJetBytes(std::string_view gbk) {
    JetFileContents jet;
    std::size_t end = 0;
    const std::vector<Line> lines = LinesOf(gbk, end);
    jet.Whole = end == gbk.size();
    std::size_t at = 0;
    // The next line when it has `fields` fields; otherwise the file is not whole and the line gives nothing.
    const auto next = [&](std::size_t fields) -> const std::vector<std::string>* {
        if (at >= lines.size()) {
            jet.Whole = false;
            return nullptr;
        }
        const std::vector<std::string>& line = lines[at++].fields;
        if (line.size() != fields) {
            jet.Whole = false;
            return nullptr;
        }
        return &line;
    };
    const auto record = [&](auto& texts) {
        if (const std::vector<std::string>* line = next(texts.size())) {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                texts[i] = (*line)[i];
            }
        }
    };
    next(1);
    record(jet.Record2);
    next(1);
    record(jet.Record4);
    // A result the window wrote is a number, or blank where the balance gave none.
    for (std::optional<std::string>& result : jet.Record4) {
        if (result && !result->empty() && !platform::ReadNumber(*result, platform::Domain::Any)) {
            result = std::string();
            jet.Whole = false;
        }
    }
    next(1);
    if (at >= lines.size()) {
        jet.Whole = false; // ended before the group count: no groups
        return jet;
    }
    const std::vector<std::string>* countLine = next(1);
    const std::optional<std::size_t> count = countLine ? GroupCount(countLine->front()) : std::nullopt;
    std::vector<JetGroupRow> rows;
    for (; at < lines.size() && !ventparam::IsResultInputsField(lines[at].fields.front()); ++at) {
        const std::vector<std::string>& f = lines[at].fields;
        if (f.size() == 3) {
            rows.push_back({f[0], f[1], f[2]});
        } else {
            jet.Whole = false;
        }
    }
    jet.Whole = jet.Whole && count == rows.size();
    jet.Groups = std::move(rows);
    if (at < lines.size()) {
        scheme::SchemeReader rest;
        rest.Parse(gbk.substr(lines[at].at, end - lines[at].at));
        jet.ComputedUnder = ventparam::ReadResultInputs(rest);
        jet.Whole = jet.Whole && jet.ComputedUnder && rest.AtEnd();
    }
    return jet;
}

void KeepTemplateInputs(JetFileContents& jet) {
    jet.Record4.fill(std::string());
    jet.Groups = std::vector<JetGroupRow>();
    jet.ComputedUnder.reset();
}

scheme::SchemeWriter WriteJetFile(const JetFileContents& jet) {
    scheme::SchemeWriter out;
    out.Text(kJetTitle1).EndRecord();
    out.TextRecord(jet.Record2);
    out.Text(kJetTitle2).EndRecord();
    out.TextRecord(jet.Record4);
    out.Text(kJetTitle3).EndRecord();
    WriteGroupRows(out, jet.Groups);
    ventparam::WriteResultInputs(out, jet.ComputedUnder);
    return out;
}

} // namespace jetfan
