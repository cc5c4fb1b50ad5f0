// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/scheme_file.h"

#include <cstddef>
#include <string_view>
#include <vector>

/// Whether a window's own file (a record file, GBK) is laid out as the window writes it. A reader of such a
/// file takes its fields one after another whatever line they stand on: a row deleted by hand, a count
/// that no longer matches its rows, or a file cut at the end of a record would shift every later value into
/// another box without a word. Written again from what was read of it, a whole file gives the same records,
/// each of as many fields, with the same counts, positions and Booleans; a damaged one does not.
namespace scheme {

/// How a file read compares with the same file written again from what was read of it.
struct RecordLayout {
    /// Every record is as written: as many, each of as many fields, each count, position and Boolean
    /// (the fields written without quotes) as taken, and the file ends on a line end.
    bool whole = true;
    /// The bytes of the leading records that are laid out as written (all of them for a whole file): a
    /// reading of those alone takes no value from a place another field was written to.
    std::size_t laidOut = 0;
    /// Only the last record is not whole: the file ends inside it, and every record before it is as written.
    bool cutOnly = false;
};

namespace detail {

struct Record {
    std::size_t at = 0;
    std::vector<std::string_view> fields; // trimmed, quotes kept
};

/// The records of a file, split as scheme::SchemeReader reads them: a comma or a line end (CR LF, LF or
/// CR) ends a field, a quoted field runs to its closing quote and what follows it up to the next comma or
/// line end is passed over.
inline std::vector<Record> RecordsOf(std::string_view gbk) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    std::vector<Record> records;
    const std::size_t n = gbk.size();
    for (std::size_t i = 0; i < n;) {
        Record record{i, {}};
        for (bool more = true; more;) {
            std::size_t b = i;
            while (b < n && blank(gbk[b])) {
                ++b;
            }
            std::size_t end = b;
            if (b < n && gbk[b] == '"') {
                const std::size_t close = gbk.find('"', b + 1);
                end = close == std::string_view::npos ? n : close + 1;
                record.fields.push_back(gbk.substr(b, end - b));
                while (end < n && gbk[end] != ',' && !lineEnd(gbk[end])) {
                    ++end;
                }
            } else {
                while (end < n && gbk[end] != ',' && !lineEnd(gbk[end])) {
                    ++end;
                }
                std::size_t last = end;
                while (last > b && blank(gbk[last - 1])) {
                    --last;
                }
                record.fields.push_back(gbk.substr(b, last - b));
            }
            more = end < n && gbk[end] == ',';
            i = end + 1;
            if (more && i >= n) {
                record.fields.emplace_back(); // a comma at the very end is followed by one empty field
                more = false;
            } else if (!more && end < n && gbk[end] == '\r' && end + 1 < n && gbk[end + 1] == '\n') {
                ++i;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

inline bool SameTaken(std::string_view read, std::string_view written) {
    if (read.size() >= 2 && read.front() == '"' && read.back() == '"') {
        read = read.substr(1, read.size() - 2);
    }
    if (read.size() != written.size()) {
        return false;
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (upper(read[i]) != upper(written[i])) {
            return false;
        }
    }
    return true;
}

} // namespace detail

/// Compares `read`, a file as read, with `written`, what the writer makes of what was read of it.
inline RecordLayout CompareWithWritten(std::string_view read, std::string_view written) {
    std::vector<detail::Record> r = detail::RecordsOf(read);
    const std::vector<detail::Record> w = detail::RecordsOf(written);
    RecordLayout layout{true, read.size()};
    // A record cut off by the end of the file may read as another value ("80" cut to "8").
    if (!read.empty() && read.back() != '\r' && read.back() != '\n') {
        layout = {false, r.back().at, true};
        r.pop_back();
    }
    // Blank lines after the last record hold nothing.
    while (!r.empty() && r.size() > w.size() && r.back().fields.size() == 1 && r.back().fields[0].empty()) {
        r.pop_back();
    }
    for (std::size_t k = 0; k < r.size(); ++k) {
        if (k >= w.size() || r[k].fields.size() != w[k].fields.size()) {
            return {false, r[k].at, false};
        }
        for (std::size_t f = 0; f < w[k].fields.size(); ++f) {
            const std::string_view typed = w[k].fields[f];
            if (!typed.starts_with('"') && !detail::SameTaken(r[k].fields[f], typed)) {
                layout.whole = layout.cutOnly = false;
            }
        }
    }
    layout.cutOnly = layout.cutOnly && !layout.whole;
    layout.whole = layout.whole && r.size() == w.size();
    return layout;
}

/// `contents` as `parse` (bytes to contents) read them from a window's own file (its bytes, GBK), compared
/// with `write` (contents to a scheme::SchemeWriter) of themselves: a file not laid out as written is read
/// again up to its last record that is, so that no value is taken from another field's place. With
/// `cutRecordKept`, `parse` takes the whole fields of a record the end of the file cuts (as
/// scheme::WithoutCutField does), and a file only cut there is left as it was read. False when the file was
/// not laid out as written.
template <class Contents, class Parse, class Write>
bool KeepLaidOut(std::string_view gbk, Contents& contents, const Parse& parse, const Write& write,
                 bool cutRecordKept = false) {
    const RecordLayout layout = CompareWithWritten(gbk, write(contents).Bytes());
    if (!layout.whole && !(cutRecordKept && layout.cutOnly) && layout.laidOut < gbk.size()) {
        contents = parse(gbk.substr(0, layout.laidOut));
    }
    return layout.whole;
}

/// `read` (a reader of records, as ReadBgh) as a reader of a file's bytes (GBK).
template <class Read> auto BytesReader(Read read) {
    return [read](std::string_view gbk) {
        SchemeReader in;
        in.Parse(gbk);
        return read(in);
    };
}

/// A window's own file read by `read` (a reader of its records) whole record by whole record and laid out
/// as `write` (contents to a scheme::SchemeWriter) writes it: the contents' `Whole` is false for a file cut
/// inside a record or not laid out as written, which is read up to its last record that is.
template <class Read, class Write>
auto ReadRecordFile(std::string_view gbk, const Read& read, const Write& write) {
    const auto records = [&read](std::string_view bytes) {
        bool cut = false;
        auto contents = ReadWholeRecords(bytes, read, cut);
        contents.Whole = contents.Whole && !cut;
        return contents;
    };
    auto contents = records(gbk);
    // The whole records before a cut are read already: a file only cut is not read again.
    const bool laidOut = KeepLaidOut(gbk, contents, records, write, true);
    contents.Whole = contents.Whole && laidOut;
    return contents;
}

} // namespace scheme
