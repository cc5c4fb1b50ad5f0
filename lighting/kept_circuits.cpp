// SPDX-License-Identifier: GPL-3.0-or-later
#include "lighting/kept_circuits.h"

#include "app/change_hint.h"
#include "app/jet_models.h"
#include "lighting/lamp_photometry.h"
#include "platform/vb.h"

#include <algorithm>
#include <string_view>

namespace lighting {

namespace {

// Keeps the step-2 circuit rows a lighting case was computed with, and compares them with step 2
// now. KeepCircuits gathers the rows of each distinct switched-on name. KeptCircuitsField flattens
// them behind a title into separator-ended, backslash-escaped cells, and ReadKeptCircuits splits
// and regroups those cells, refusing any text whose counts do not fit. KeptCircuitsHint and
// ChangedCircuits set the kept rows, or the powers the case stores, against step 2's rows and
// build the lines the window shows, with every name and value cut to length by ShownText.
constexpr std::string_view kTitle = "[回路数据]";
constexpr char kSeparator = '|';
constexpr char kEscape = '\\';

/// A datum of a step-2 row that the calculation reads: its column (1-based), how the line names it, and
/// its unit; a text datum compares as text, a list position is named by its entry.
struct Datum {
    int Column;
    const char* Label;
    const char* Unit;
    bool Text = false;
    // The cell holds a list position from 0 to 2, named by its entry in kMountings.
    bool Mounting = false;
};

// Changes compares only these columns; column 3 (power) is not among them and is reported by
// ChangedCircuits on its own.
constexpr Datum kData[] = {
    {2, "灯具型号", "", true},        {4, "光通量Φ", "lm"},      {5, "养护系数M", ""},
    {7, "安装方式", "", false, true}, {9, "横向间距", "m"},      {10, "高度H", "m"},
    {11, "绕隧道轴线转角", "°"},      {12, "绕横断面转角", "°"}, {13, "纵向并排灯数", ""},
    {14, "纵向并排间距", "m"},        {15, "横向并排灯数", ""},  {16, "横向并排间距", "m"},
};

constexpr const char* kMountings[] = {"两侧交错布置", "两侧对称布置", "中线布置"};

// A column past the end of the row reads as empty, so a short row compares as if padded with empty
// cells.
std::string CellOf(const CircuitCells& row, int column) {
    const auto i = static_cast<std::size_t>(column - 1);
    return i < row.size() ? row[i] : std::string();
}

// Example: a mounting cell of "1" shows "两侧对称布置", while "1.5" or "3" show the text as it stands;
// an empty cell shows "空".
std::string Shown(const Datum& d, const std::string& text) {
    if (d.Mounting) {
        const std::optional<double> n = vb::StrictNumber(text);
        if (n && *n >= 0 && *n < 3 && *n == static_cast<int>(*n)) {
            return kMountings[static_cast<int>(*n)];
        }
    }
    return text.empty() ? std::string("空") : ShownText(text);
}

// Number columns compare by vb::Val, so "6" and "6.0" agree; text columns must match exactly.
bool Same(const Datum& d, const std::string& kept, const std::string& now) {
    return d.Text ? kept == now : vb::Val(kept) == vb::Val(now);
}

std::vector<CircuitCells> RowsNamed(const std::string& name, const std::vector<CircuitCells>& circuits) {
    std::vector<CircuitCells> rows;
    for (const CircuitCells& row : circuits) {
        if (!row.empty() && row[0] == name) {
            rows.push_back(row);
        }
    }
    return rows;
}

/// What differs between the kept rows of a circuit and its rows now, joined by "，"; "" when nothing.
std::string Changes(const std::vector<CircuitCells>& kept, const std::vector<CircuitCells>& now) {
    std::string text;
    // A different row count is reported alone, because the rows could no longer be paired by
    // position.
    if (kept.size() != now.size()) {
        app::AddChange(text, "定义行数", std::to_string(kept.size()), std::to_string(now.size()));
        return text;
    }
    for (std::size_t r = 0; r < kept.size(); ++r) {
        for (const Datum& d : kData) {
            const std::string was = CellOf(kept[r], d.Column);
            const std::string is = CellOf(now[r], d.Column);
            if (!Same(d, was, is)) {
                // The unit follows only the new value, and not when that value is empty, giving
                // "已由6变为5m" but "已由6变为空".
                app::AddChange(text, d.Label, Shown(d, was), Shown(d, is) + (is.empty() ? "" : d.Unit));
            }
        }
    }
    return text;
}

// Every cell ends with a separator, the last one included; a separator or backslash inside the
// cell gets a backslash before it, so "a|b" becomes "a\|b|".
void Append(std::string& to, const std::string& cell) {
    for (const char c : cell) {
        if (c == kSeparator || c == kEscape) {
            to += kEscape;
        }
        to += c;
    }
    to += kSeparator;
}

std::vector<std::string> Cells(std::string_view text) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash as the very last character has nothing to escape and falls through to be
        // kept as a plain character.
        if (text[i] == kEscape && i + 1 < text.size()) {
            cell += text[++i];
        } else if (text[i] == kSeparator) {
            cells.push_back(std::move(cell));
            cell.clear();
        } else {
            cell += text[i];
        }
    }
    // A trailing piece with no separator after it is kept only when it is non-empty; an empty last
    // cell written by Append was already pushed by its own separator.
    if (!cell.empty()) {
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace

KeptCircuits KeepCircuits(const std::vector<std::string>& names, const std::vector<CircuitCells>& circuits) {
    KeptCircuits kept;
    for (const std::string& name : names) {
        // A name listed twice is kept once, at its first position.
        if (std::none_of(kept.begin(), kept.end(), [&](const KeptCircuit& k) { return k.Name == name; })) {
            kept.push_back({name, RowsNamed(name, circuits)});
        }
    }
    return kept;
}

std::string KeptCircuitsField(const KeptCircuits& kept) {
    std::string field(kTitle);
    for (const KeptCircuit& k : kept) {
        Append(field, k.Name);
        Append(field, std::to_string(k.Rows.size()));
        for (const CircuitCells& row : k.Rows) {
            // Column 1 is skipped because the name is written once before the row count;
            // ReadKeptCircuits puts the name back as each row's first cell.
            for (int c = 2; c <= kCircuitColumns; ++c) {
                Append(field, CellOf(row, c));
            }
        }
    }
    return field;
}

std::optional<KeptCircuits> ReadKeptCircuits(const std::string& field) {
    if (!field.starts_with(kTitle)) {
        return std::nullopt;
    }
    const std::vector<std::string> cells = Cells(std::string_view(field).substr(kTitle.size()));
    KeptCircuits kept;
    std::size_t at = 0;
    while (at < cells.size()) {
        // A name with no count after it makes the whole field unreadable.
        if (at + 1 >= cells.size()) {
            return std::nullopt;
        }
        KeptCircuit k{cells[at], {}};
        const std::optional<double> n = vb::StrictNumber(cells[at + 1]);
        at += 2;
        const std::size_t perRow = kCircuitColumns - 1;
        // The count must be a non-negative whole number that fits in the cells left. Dividing
        // those cells by perRow, rather than multiplying the count, keeps a huge count from
        // overflowing.
        if (!n || *n < 0 || *n != static_cast<double>(static_cast<std::size_t>(*n)) ||
            static_cast<std::size_t>(*n) > (cells.size() - at) / perRow) {
            return std::nullopt;
        }
        for (std::size_t r = 0; r < static_cast<std::size_t>(*n); ++r) {
            CircuitCells row{k.Name};
            row.insert(row.end(), cells.begin() + static_cast<std::ptrdiff_t>(at),
                       cells.begin() + static_cast<std::ptrdiff_t>(at + perRow));
            at += perRow;
            k.Rows.push_back(std::move(row));
        }
        kept.push_back(std::move(k));
    }
    return kept;
}

std::string KeptCircuitsHint(const KeptCircuits& kept, const std::vector<CircuitCells>& circuits) {
    std::string pieces;
    for (const KeptCircuit& k : kept) {
        const std::vector<CircuitCells> now = RowsNamed(k.Name, circuits);
        std::string piece;
        // A circuit gone from step 2 is named only when it had kept rows; a name that kept no rows
        // and still has none agrees.
        if (now.empty() && !k.Rows.empty()) {
            piece = "已无" + ShownText(k.Name);
        } else if (const std::string changes = Changes(k.Rows, now); !changes.empty()) {
            piece = ShownText(k.Name) + "的" + changes;
        }
        if (!piece.empty()) {
            pieces += (pieces.empty() ? "" : "；") + piece;
        }
    }
    return pieces.empty() ? pieces : app::EmptiedHint("第2步灯具回路中" + pieces);
}

CircuitChanges ChangedCircuits(const std::optional<KeptCircuits>& kept,
                               const std::vector<std::pair<std::string, std::string>>& switchedOn,
                               const std::vector<CircuitCells>& circuits) {
    CircuitChanges changes;
    if (kept) {
        // Without kept circuits nothing is emptied, but the powers are still checked.
        changes.Emptied = KeptCircuitsHint(*kept, circuits);
    }
    std::vector<modPublic::KeptCatalogueEntry> entries;
    for (const auto& [name, power] : switchedOn) {
        const auto circuit = std::find_if(circuits.begin(), circuits.end(),
                                          [&](const CircuitCells& c) { return !c.empty() && c[0] == name; });
        // A switched-on name that step 2 no longer holds gives no power entry. Only the first row
        // of that name supplies the power in column 3.
        if (circuit != circuits.end()) {
            entries.push_back(
                {ShownText(name), std::vector<modPublic::KeptCatalogueValue>{
                                      {"功率", ShownText(power), vb::Val(CellOf(*circuit, 3)), "W"}}});
        }
    }
    changes.Power = modPublic::CatalogueChangeHint("第2步灯具回路", entries,
                                                   "本工况仍为原功率，采用新数据须重新选择回路并更新。");
    return changes;
}

std::string ShownText(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kShownCharacters) {
            return text.substr(0, i) + "…";
        }
    }
    return text;
}

} // namespace lighting
