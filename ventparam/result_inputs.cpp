// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/result_inputs.h"

#include "app/change_hint.h"
#include "platform/vb.h"

#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace ventparam {

namespace {

/// Two texts of a number are the same input when they hold the same number ("80" is "80.00"); a text that is
/// no number is the same only as itself: "0.02x" is not the 0.02 a result was computed with.
bool SameNumber(const std::string& a, const std::string& b) {
    // When only one side parses as a number, the texts are compared as they stand, so "80" and
    // "80x" differ.
    const std::optional<double> x = vb::StrictNumber(a), y = vb::StrictNumber(b);
    return x && y ? *x == *y : a == b;
}

/// One text of the inputs, named as the hint names it; a number is compared as the number it holds.
template <class Owner> struct Named {
    // Input is the bit of `compared` that enables this entry, Field points at the text member, and
    // Number chooses SameNumber over exact text equality.
    ResultInput Input;
    const char* Name;
    std::string Owner::*Field;
    bool Number;

    // For example, Qreq "80" stored and "80.00" now does not differ, while Case "80" against
    // "80.00" would, since Case is compared as text.
    bool Differs(const Owner& was, const Owner& is) const {
        return Number ? !SameNumber(was.*Field, is.*Field) : was.*Field != is.*Field;
    }
};

// Changes are added to the hint in this table's order. Case and Exchange compare as plain text.
constexpr std::array<Named<ResultInputs>, 8> kTexts = {{
    {kStep2Case, "交通工况", &ResultInputs::Case, false},
    {kStep2Qreq, "设计需风量Qreq", &ResultInputs::Qreq, true},
    {kStep2Exchange, "按换气需风量控制", &ResultInputs::Exchange, false},
    {kStep2ZetaE, "隧道入口损失系数ζe", &ResultInputs::ZetaE, true},
    {kStep2Lambda, "隧道壁面摩阻系数λr", &ResultInputs::Lambda, true},
    {kStep2Vn, "隧道内自然风速vn", &ResultInputs::Vn, true},
    {kStep2Am, "车辆等效阻抗面积Am(单向)", &ResultInputs::Am, true},
    {kStep2Am2, "车辆等效阻抗面积Am(双向)", &ResultInputs::Am2, true},
}};

// An empty text is shown as "空" so that the hint never shows a blank side.
std::string Blank(const std::string& text) {
    return text.empty() ? std::string("空") : text;
}

// Exchange holds "1" or "0" as TakeStep2Shown writes it; any text other than "1" is shown as 否.
std::string Shown(const Named<ResultInputs>& n, const std::string& text) {
    if (n.Field == &ResultInputs::Exchange) {
        return text == "1" ? "是" : "否";
    }
    return Blank(text);
}

// Rows are compared position by position, so the same rows in another order differ. Both the
// station and the coefficient are compared as numbers.
bool SameLosses(const std::vector<ZetaRow>& a, const std::vector<ZetaRow>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameNumber(a[i].Pile, b[i].Pile) || !SameNumber(a[i].Zeta, b[i].Zeta)) {
            return false;
        }
    }
    return true;
}

// For example, rows (100, 0.5) and (200, 1) give "100:0.5、200:1".
std::string LossesText(const std::vector<ZetaRow>& rows) {
    if (rows.empty()) {
        return "空";
    }
    std::string text;
    for (const ZetaRow& row : rows) {
        text += (text.empty() ? "" : "、") + row.Pile + ":" + row.Zeta;
    }
    return text;
}

// Start, End and Line share kTunnelStations and are compared or skipped together; both block
// stations likewise share kTunnelBlock.
constexpr std::array<Named<TunnelInputs>, 6> kTunnelTexts = {{
    {kTunnelStations, "隧道起点桩号", &TunnelInputs::Start, true},
    {kTunnelStations, "隧道终点桩号", &TunnelInputs::End, true},
    {kTunnelStations, "隧道线别", &TunnelInputs::Line, false},
    {kTunnelRho, "空气密度ρ", &TunnelInputs::Rho, true},
    {kTunnelBlock, "1km阻滞区段起点桩号", &TunnelInputs::BlockStart, true},
    {kTunnelBlock, "1km阻滞区段终点桩号", &TunnelInputs::BlockEnd, true},
}};

// The row-list counterpart of Named: Field points at a member holding comma-joined rows, which
// NameChangedRows compares.
struct NamedRows {
    ResultInput Input;
    const char* Name;
    std::vector<std::string> TunnelInputs::*Field;
};

constexpr std::array<NamedRows, 2> kTunnelRows = {{
    {kTunnelSlopes, "隧道纵坡", &TunnelInputs::Slopes},
    {kTunnelSections, "隧道断面", &TunnelInputs::Sections},
}};

/// Two rows are the same when each cell holds the same number ("80" is "80.00").
bool SameRow(const std::string& a, const std::string& b) {
    // Cells are split on the commas Rows put between them. Different cell counts differ even when
    // the shared cells match.
    const std::vector<std::string> x = vb::Split(a, ','), y = vb::Split(b, ',');
    if (x.size() != y.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!SameNumber(x[i], y[i])) {
            return false;
        }
    }
    return true;
}

/// Names the list as a whole when it holds another count of rows, else its first row that differs: a long
/// list would make a line nobody reads.
template <class Add>
void NameChangedRows(const std::string& name, const std::vector<std::string>& was,
                     const std::vector<std::string>& is, const Add& add) {
    // For example, 3 rows stored and 4 now add a single change, "3行" to "4行", whatever the rows
    // hold.
    if (was.size() != is.size()) {
        add(name, std::to_string(was.size()) + "行", std::to_string(is.size()) + "行");
        return;
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        if (!SameRow(was[i], is[i])) {
            // Rows are numbered from 1 in the name, and only the first row that differs is added.
            add(name + "第" + std::to_string(i + 1) + "行", Blank(was[i]), Blank(is[i]));
            return;
        }
    }
}

// Rows are joined with ';' for the stored field, and SplitRows splits them back.
std::string JoinRows(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += (i == 0 ? "" : ";") + rows[i];
    }
    return text;
}

std::vector<std::string> SplitRows(const std::string& text) {
    // An empty text gives no rows rather than one empty row, so an empty list reads back empty.
    return text.empty() ? std::vector<std::string>{} : vb::Split(text, ';');
}

} // namespace

// Step-2 texts come first in kTexts order, then the losses, then the tunnel texts, rows and
// demands. Each entry is added only when its bit is set in `compared`.
std::string InputsChangeHint(const ResultInputs& stored, const ResultInputs& now, unsigned compared,
                             const std::vector<std::string>& demandNames) {
    std::string changes;
    const auto add = [&changes](const std::string& name, const std::string& was, const std::string& is) {
        app::AddChange(changes, name, was, is);
    };
    for (const Named<ResultInputs>& n : kTexts) {
        if ((compared & n.Input) != 0 && n.Differs(stored, now)) {
            add(n.Name, Shown(n, stored.*n.Field), Shown(n, now.*n.Field));
        }
    }
    if ((compared & kStep2Losses) != 0 && !SameLosses(stored.Losses, now.Losses)) {
        add("局部压力损失", LossesText(stored.Losses), LossesText(now.Losses));
    }
    // When either side lacks a tunnel, as after a damaged or absent tunnel field, only step 2 is
    // compared.
    if (stored.Tunnel && now.Tunnel) {
        const TunnelInputs &was = *stored.Tunnel, &is = *now.Tunnel;
        for (const Named<TunnelInputs>& n : kTunnelTexts) {
            if ((compared & n.Input) != 0 && n.Differs(was, is)) {
                add(n.Name, Blank(was.*n.Field), Blank(is.*n.Field));
            }
        }
        for (const NamedRows& n : kTunnelRows) {
            if ((compared & n.Input) != 0) {
                NameChangedRows(n.Name, was.*n.Field, is.*n.Field, add);
            }
        }
        if ((compared & kTunnelDemands) != 0) {
            // Different demand counts add one count change. Equal counts add every demand that
            // differs, unlike the row lists, where only the first differing row is named.
            if (was.Demands.size() != is.Demands.size()) {
                add("区段需风量", std::to_string(was.Demands.size()) + "个",
                    std::to_string(is.Demands.size()) + "个");
            } else {
                for (std::size_t i = 0; i < was.Demands.size(); ++i) {
                    if (!SameNumber(was.Demands[i], is.Demands[i])) {
                        // The name comes from demandNames by index when one exists, else "区段N需风量"
                        // with N counted from 1.
                        add(i < demandNames.size() ? demandNames[i]
                                                   : "区段" + std::to_string(i + 1) + "需风量",
                            Blank(was.Demands[i]), Blank(is.Demands[i]));
                    }
                }
            }
        }
    }
    return app::EmptiedHint(changes);
}

// A field is taken as result inputs when it starts with either record title.
bool IsResultInputsField(const std::optional<std::string>& field) {
    return field && (field->starts_with(kStep2RecordTitle) || field->starts_with(kTunnelRecordTitle));
}

std::optional<ResultInputs> ReadResultInputs(scheme::SchemeReader& in) {
    if (!IsResultInputsField(in.PeekText())) {
        return std::nullopt;
    }
    const std::string field = in.NextText()->substr(std::string_view(kStep2RecordTitle).size());
    // WriteResultInputs ends each of the eight texts with '|', so a whole field splits into nine
    // parts. The ninth holds the losses and is empty when there are none.
    const std::vector<std::string> parts = vb::Split(field, '|');
    ResultInputs s;
    std::string* const texts[] = {&s.Case, &s.Qreq, &s.Exchange, &s.ZetaE, &s.Lambda, &s.Vn, &s.Am, &s.Am2};
    // Any other part count rejects the field as a whole; it has already been consumed from the
    // reader.
    if (parts.size() != std::size(texts) + 1) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        *texts[i] = parts[i];
    }
    if (!parts.back().empty()) {
        // Each loss row is "pile:zeta", and rows are joined with ';'. A row without exactly two
        // cells rejects the whole set of inputs.
        for (const std::string& row : vb::Split(parts.back(), ';')) {
            const std::vector<std::string> cells = vb::Split(row, ':');
            if (cells.size() != 2) {
                return std::nullopt;
            }
            s.Losses.push_back({cells[0], cells[1]});
        }
    }
    // The tunnel field is optional and read only when the next field carries its title.
    if (const std::optional<std::string> next = in.PeekText();
        next && next->starts_with(kTunnelRecordTitle)) {
        const std::vector<std::string> cells =
            vb::Split(in.NextText()->substr(std::string_view(kTunnelRecordTitle).size()), '|');
        // A damaged tunnel field says nothing of the tunnel: the results are then compared with step 2 only.
        if (cells.size() == 9) {
            s.Tunnel = TunnelInputs{cells[0],
                                    cells[1],
                                    cells[2],
                                    cells[3],
                                    cells[4],
                                    cells[5],
                                    SplitRows(cells[6]),
                                    SplitRows(cells[7]),
                                    SplitRows(cells[8])};
        }
    }
    return s;
}

void WriteResultInputs(scheme::SchemeWriter& out, const std::optional<ResultInputs>& inputs) {
    // Writing nothing for nullopt means ReadResultInputs later finds no title and returns nullopt.
    if (!inputs) {
        return;
    }
    const ResultInputs& s = *inputs;
    std::string field = kStep2RecordTitle;
    for (const std::string* text :
         {&s.Case, &s.Qreq, &s.Exchange, &s.ZetaE, &s.Lambda, &s.Vn, &s.Am, &s.Am2}) {
        // Each of the eight texts is followed by '|', so the losses that follow form the ninth
        // part.
        field += *text + "|";
    }
    for (std::size_t i = 0; i < s.Losses.size(); ++i) {
        field += (i == 0 ? "" : ";") + s.Losses[i].Pile + ":" + s.Losses[i].Zeta;
    }
    out.Text(field).EndRecord();
    // The tunnel record is written only when present, with its cells in the order ReadResultInputs
    // unpacks them.
    if (const std::optional<TunnelInputs>& t = s.Tunnel) {
        out.Text(std::string(kTunnelRecordTitle) + t->Start + "|" + t->End + "|" + t->Line + "|" + t->Rho +
                 "|" + t->BlockStart + "|" + t->BlockEnd + "|" + JoinRows(t->Slopes) + "|" +
                 JoinRows(t->Sections) + "|" + JoinRows(t->Demands))
            .EndRecord();
    }
}

} // namespace ventparam
