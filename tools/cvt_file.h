// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/scheme_file.h"
#include "tools/construction_vent.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The `.cvt` file of the construction-ventilation window: its boxes, lists and options as it shows them.
namespace tools {

/// What a `.cvt` file holds, record by record. Reading fills a field only when the file has it, so that the
/// window keeps what it shows for the rest; a position or a flag that is no whole number or Boolean is
/// nullopt as well.
struct CvtContents {
    // R1: the tunnel and the duct.
    std::optional<std::string> A, TunnelL, TubeL, D, RHO;
    // R2: the ventilation type, one flag per option.
    std::array<std::optional<bool>, 3> Type;
    // R3: the blast.
    std::optional<std::string> G, t, Q0;
    // R4: forced ventilation.
    std::optional<long long> Method1;
    std::optional<std::string> PHI0, b0, k, P, L0, LF;
    // R5: exhaust ventilation.
    std::optional<long long> Method2;
    std::optional<bool> FireFuse, Electric;
    std::optional<std::string> b1;
    // R6: mixed ventilation.
    std::optional<long long> Method3;
    std::optional<std::string> PHI1, b2, L1;
    std::optional<long long> Method4;
    std::optional<std::string> HP;
    std::optional<bool> MixedForced, MixedExhaust;
    // R7, R8: the least speed, the crew.
    std::optional<std::string> v, Q1, N, qPerPerson, Q2;
    // R9: the diesel machines; nullopt when not even the count could be read.
    std::optional<std::vector<DieselRowTexts>> Diesel;
    // R10 to R13: their demand, the gas, the design demand, the duct's losses. R12 holds Q5 again and R13
    // the stretch length again, as the records have always had them.
    std::optional<std::string> Q3, GasName, C, gas, Q4, ptot, XZ, Q4Again, lambda, TunnelLAgain, H1, H2, H;
    // R14: the fans.
    std::optional<std::string> FanNum;
    std::optional<bool> Parallel, Series;
    std::optional<std::string> Ratio, Qf, Pf;
    // The first reserve record: the local loss sum and the corrected demand (empty in older files).
    std::optional<std::string> zeta, Q5;
    /// The file is not laid out as the window writes it (see scheme::CompareWithWritten): cut short, a count
    /// that does not match its rows, a position or flag that is none. It was read up to its last record laid
    /// out as written.
    bool Damaged = false;
};

/// Reads the records in file order; a row cut off by the end of the file is dropped, and so is every
/// field after it.
CvtContents ReadCvt(scheme::SchemeReader& in);

/// ReadCvt on a file's bytes (GBK); a file not laid out as written is read up to its last record that is,
/// and is Damaged, so that a machine row deleted by hand shifts no later value into another box.
CvtContents ReadCvtBytes(std::string_view gbk);

/// The records R1 to R14 with the machine rows after R9, then four reserve records of twelve texts, the
/// first two of the first holding the local loss sum and the corrected demand. A field not read is written
/// empty (a position -1, a flag #FALSE#).
scheme::SchemeWriter WriteCvt(const CvtContents& contents);

} // namespace tools
