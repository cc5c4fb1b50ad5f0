// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/axial_fan_file.h"

#include "platform/file_names.h"
#include "platform/scheme_file.h"
#include "platform/record_layout.h"

namespace tools {

namespace {

// The two headings are written as records of their own between the lists; reading skips them
// without comparing their text, so a heading edited by hand still reads.
constexpr std::string_view kSectionHeading = "[沿程损失计算]";
constexpr std::string_view kZetaHeading = "[局部损失计算]";
// Each of the two trailing reserve records is written with this many empty texts.
constexpr int kReserveFields = 10;

// A field past the end of the file reads as an empty text, so a file cut short leaves the
// remaining boxes empty.
std::string next(scheme::SchemeReader& in) {
    return in.NextText().value_or("");
}

// Reads a counted row list. A count above kMaxAxialFanRows is refused before any row is read, and false
// says the reading ends there.
template <std::size_t N>
bool rows(scheme::SchemeReader& in, bool losses, std::vector<std::array<std::string, N>>& result,
          std::optional<AxialRefusedCount>& refused) {
    // A count that is missing, not a whole number, 0 or negative gives no rows, and reading goes
    // on with the next field.
    const std::optional<long long> n = in.NextWhole();
    if (!n || *n <= 0) {
        return true;
    }
    // A count of 1001, for example, records {losses, 1001} and returns false before any row is
    // consumed, so the caller stops reading there.
    if (*n > kMaxAxialFanRows) {
        refused = AxialRefusedCount{losses, *n};
        return false;
    }
    // Each row takes N texts, the empty array giving the row's shape.
    in.NextTextRows(*n, std::array<std::string, N>{}, result);
    return true;
}

} // namespace

// For "tunnel.prj" and fan "3" the path is "tunnel_3.afd"; whatever the last four characters are,
// they are dropped.
std::string AxialFanFilePath(std::string_view projectFile, std::string_view fanNo) {
    if (projectFile.size() <= 4) {
        return "";
    }
    std::string path(projectFile.substr(0, projectFile.size() - 4));
    path += "_";
    path += fanNo;
    path += ".afd";
    return path;
}

std::optional<std::string> FanNoProblem(std::string_view fanNo) {
    return platform::FileNamePartProblem(fanNo, "风机编号");
}

// The records must follow ParseRecords field by field, because ParseAxialFanFile writes the texts
// back through this function to check a file's layout.
scheme::SchemeWriter AxialFanFile(const AxialFanTexts& fan) {
    scheme::SchemeWriter out;
    out.Text(fan.Q).Text(fan.N).Text(fan.RHO);
    // An option the file never gave is written as false.
    out.Boolean(fan.Supply.value_or(false)).Boolean(fan.Exhaust.value_or(false));
    out.Text(fan.v).Text(fan.Disc).EndRecord();
    out.Text(kSectionHeading).EndRecord();
    // The count record comes before the rows, because the reader takes the count to know how many
    // rows follow.
    out.Whole(static_cast<long long>(fan.Sections.size())).EndRecord();
    out.TextRows(fan.Sections, std::tuple_size_v<AxialSectionTexts>);
    out.Text(kZetaHeading).EndRecord();
    out.Whole(static_cast<long long>(fan.Zetas.size())).EndRecord();
    out.TextRows(fan.Zetas, std::tuple_size_v<AxialZetaTexts>);
    out.Text(fan.p_d).Text(fan.p_s).Text(fan.p_tot).EndRecord();
    out.Text(fan.t).Text(fan.P).Text(fan.eta).Text(fan.SSkw).EndRecord();
    out.Text(fan.etam).Text(fan.k).Text(fan.MM).EndRecord();
    for (int r = 0; r < 2; ++r) {
        for (int f = 0; f < kReserveFields; ++f) {
            out.Text("");
        }
        out.EndRecord();
    }
    return out;
}

std::string AxialFanFileBytes(const AxialFanTexts& fan) {
    return AxialFanFile(fan).Bytes();
}

namespace {

// Reads fields in exactly the order AxialFanFile writes them; the count before each list decides
// how many rows are taken.
AxialFanTexts ParseRecords(std::string_view gbkBytes) {
    scheme::SchemeReader in;
    in.Parse(gbkBytes);
    AxialFanTexts fan;
    fan.Q = next(in);
    fan.N = next(in);
    fan.RHO = next(in);
    fan.Supply = in.NextBoolean();
    fan.Exhaust = in.NextBoolean();
    fan.v = next(in);
    fan.Disc = next(in);
    in.Skip(); // the heading; its text is not compared
    // On a refused count the texts after the list stay empty and Refused tells why.
    if (!rows(in, false, fan.Sections, fan.Refused)) {
        return fan;
    }
    in.Skip();
    if (!rows(in, true, fan.Zetas, fan.Refused)) {
        return fan;
    }
    fan.p_d = next(in);
    fan.p_s = next(in);
    fan.p_tot = next(in);
    fan.t = next(in);
    fan.P = next(in);
    fan.eta = next(in);
    fan.SSkw = next(in);
    fan.etam = next(in);
    fan.k = next(in);
    fan.MM = next(in);
    return fan;
}

} // namespace

AxialFanTexts ParseAxialFanFile(std::string_view gbkBytes) {
    AxialFanTexts fan = ParseRecords(gbkBytes);
    // A refused file skips the layout check and keeps Damaged false; otherwise KeepLaidOut is
    // given the parser and the writer, and a false result marks the file Damaged.
    if (!fan.Refused && !scheme::KeepLaidOut(gbkBytes, fan, ParseRecords, AxialFanFile)) {
        fan.Damaged = true;
    }
    return fan;
}

} // namespace tools
