// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The step-2 circuits a lighting case's results were computed with, kept in the case file beside them,
/// so that a case opened after step 2 changed a circuit shows no result of the old circuit.
namespace lighting {

/// A step-2 circuit row, its 16 cells, column 1 (the name) first.
using CircuitCells = std::vector<std::string>;

/// A circuit name the case switched on, with every step-2 row of that name (each lays out lamps).
struct KeptCircuit {
    std::string Name;
    std::vector<CircuitCells> Rows;
    bool operator==(const KeptCircuit&) const = default;
};
using KeptCircuits = std::vector<KeptCircuit>;

/// The rows of `circuits` for each distinct name of `names`, in the order the names come.
KeptCircuits KeepCircuits(const std::vector<std::string>& names, const std::vector<CircuitCells>& circuits);

/// The one text field of a case file that holds `kept`.
std::string KeptCircuitsField(const KeptCircuits& kept);

/// What KeptCircuitsField wrote; nullopt for any other text (an empty reserve field of an older file).
std::optional<KeptCircuits> ReadKeptCircuits(const std::string& field);

/// Names each datum of the kept circuits that the calculation reads and `circuits` (step 2 now) holds
/// otherwise, numbers compared as numbers:
/// "第2步灯具回路中回路A的光通量Φ已由16000变为32000lm，高度H已由6变为5m， 原计算结果已清空，请重新计算。"; a
/// circuit step 2 no longer holds is named "已无<name>". "" when all agree.
std::string KeptCircuitsHint(const KeptCircuits& kept, const std::vector<CircuitCells>& circuits);

/// What step 2 now holds otherwise than a case opened on it: `Emptied` (KeptCircuitsHint of `kept`) when
/// the results must go, `Power` when a switched-on circuit (name, power as the case keeps them) has another
/// power in step 2,
/// "第2步灯具回路中回路A的功率已由150变为120W，本工况仍为原功率，采用新数据须重新选择回路并更新。".
struct CircuitChanges {
    std::string Emptied, Power;
};
CircuitChanges ChangedCircuits(const std::optional<KeptCircuits>& kept,
                               const std::vector<std::pair<std::string, std::string>>& switchedOn,
                               const std::vector<CircuitCells>& circuits);

/// Longest text, in characters, that a line of the window shows whole.
inline constexpr std::size_t kShownCharacters = 40;

/// `text` as a line shows it: its first kShownCharacters characters followed by "…" when it is longer,
/// so that a name typed a million characters long costs the line no more than a short one.
std::string ShownText(const std::string& text);

} // namespace lighting
