// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/axial_fan.h"

#include "app/finite.h"
#include "ventparam/loss_coefficients.h"
#include "ventparam/ventparam_formulas.h"

#include "platform/vb.h"

#include <cctype>
#include <cmath>
#include <string>

namespace tools {

namespace {

using app::finite;

// The duct as the shared loss engine sees it. A tapered row's end sections come from straight rows only,
// so a tapered neighbour offers no numbers to it.
std::vector<ventparam::DuctPiece> ductPieces(const std::vector<AxialDuctRow>& rows) {
    // Builds one piece per row, in the same order, so an index into `rows` is also an index into
    // the pieces that the shared engine gets.
    std::vector<ventparam::DuctPiece> pieces;
    pieces.reserve(rows.size());
    for (const AxialDuctRow& row : rows) {
        ventparam::DuctPiece piece;
        piece.Length = row.Length;
        piece.Tapered = row.Tapered;
        piece.Area = row.Area;
        piece.Diameter = row.Diameter;
        // Strict sizes are copied only from straight rows, so a tapered piece carries whatever the
        // piece's defaults are there.
        if (!row.Tapered) {
            piece.StrictArea = row.StrictArea;
            piece.StrictDiameter = row.StrictDiameter;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

// All spaces, tabs and line breaks are dropped, not just leading ones, so "- .5" is read as "-.5"
// and is accepted. After at most one sign there must be a digit, or a point followed by a digit:
// "." and "+-1" fail.
bool HasLeadingNumber(std::string_view text) {
    std::string clean;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            clean.push_back(c);
        }
    }
    std::size_t i = 0;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) {
        ++i;
    }
    const auto digit = [&clean](std::size_t at) {
        return at < clean.size() && std::isdigit(static_cast<unsigned char>(clean[at])) != 0;
    };
    return digit(i) || (i < clean.size() && clean[i] == '.' && digit(i + 1));
}

// The factor is rounded to three places through Format and Val, so the value used is the one a
// "0.000" box shows, e.g. 0.01849 becomes 0.018.
std::optional<double> AxialLambdaFromRoughness(double delta_mm, double D) {
    const std::optional<double> lambda = ventparam::RoughWallFrictionFactor(delta_mm, D);
    if (!lambda) {
        return std::nullopt;
    }
    return vb::Val(vb::Format(*lambda, "0.000"));
}

// An index out of range gives 0. Tapered rows go to the shared engine with the whole duct, because
// their loss depends on their neighbours. Straight rows use λ·L/D·ρv²/2 with v = Q/A. For example,
// Q=20, A=2, λ=0.02, L=100, ρ=1.2, D=1.6 gives 0.02·100·0.5·1.2·100/1.6 = 75.
double AxialPieceLoss(const std::vector<AxialDuctRow>& rows, std::size_t index, double Q, double rho,
                      const AxialFanTables& tables) {
    if (index >= rows.size()) {
        return 0;
    }
    const AxialDuctRow& row = rows[index];
    if (row.Tapered) {
        return ventparam::DuctPieceLoss(ductPieces(rows), index, Q, rho, tables);
    }
    const std::optional<double> v = ventparam::Divide(Q, row.Area);
    if (!v) {
        return 0;
    }
    return ventparam::Divide(row.Lambda * row.Length * 0.5 * rho * (*v * *v), row.Diameter).value_or(0);
}

// The order of `of` must match kAxialTableKeys, since a key's position picks its table. Index 3 is
// the contraction table and 4 the expansion table. An unknown key gives nullptr.
const CoefTable* AxialTableOf(const AxialFanTables& tables, std::string_view key) {
    const CoefTable* const of[] = {&tables.TabA03_1, &tables.TabA03_2, &tables.TabA03_3, &tables.TabA03_1A,
                                   &tables.TabA03_1B};
    for (std::size_t i = 0; i < std::size(kAxialTableKeys); ++i) {
        if (key == kAxialTableKeys[i]) {
            return of[i];
        }
    }
    return nullptr;
}

// Marks each table the loss would read for these rows, then returns the keys of the marked tables
// that are empty.
std::vector<std::string> AxialTablesLacking(const std::vector<AxialDuctRow>& rows,
                                            const AxialFanTables& tables) {
    std::vector<bool> needed(std::size(kAxialTableKeys), false);
    const auto need = [&](std::size_t key) { needed[key] = true; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AxialDuctRow& row = rows[i];
        if (!row.Tapered) {
            // An abrupt change between this row and the next straight one.
            if (i + 1 < rows.size() && !rows[i + 1].Tapered && row.Area != 0 && rows[i + 1].Area != 0 &&
                row.Area != rows[i + 1].Area) {
                // A larger area running into a smaller one reads key 3, which AbruptChangeLoss
                // uses when A1 >= A2. Otherwise it reads key 4. Equal or zero areas need no table.
                need(row.Area > rows[i + 1].Area ? 3 : 4);
            }
            continue;
        }
        // A tapered first or last row has no straight row on both sides, so it needs no table.
        if (i == 0 || i + 1 >= rows.size()) {
            continue;
        }
        const AxialDuctRow& before = rows[i - 1];
        const AxialDuctRow& after = rows[i + 1];
        if (before.Tapered || after.Tapered || !before.StrictArea || !before.StrictDiameter ||
            !after.StrictArea || !after.StrictDiameter || row.Length == 0 || *before.StrictArea == 0 ||
            *after.StrictArea == 0) {
            continue;
        }
        // The sign of the half-angle, as the loss works it out.
        if ((*before.StrictDiameter - *after.StrictDiameter) / row.Length < 0) {
            need(0);
        } else {
            need(1);
            need(2);
        }
    }
    std::vector<std::string> lacking;
    for (std::size_t k = 0; k < needed.size(); ++k) {
        if (needed[k] && AxialTableOf(tables, kAxialTableKeys[k])->empty()) {
            lacking.emplace_back(kAxialTableKeys[k]);
        }
    }
    return lacking;
}

// A contraction looks up v1/v2 in TabA03_1A and applies ζ to the downstream dynamic pressure. An
// expansion looks up v2/v1 in TabA03_1B and applies ζ to the upstream one. For example, A1=2,
// A2=1, Q=10 gives v1=5, v2=10, ratio 0.5, and ζ·60 when ρ=1.2. Equal areas take the first branch
// with ratio 1.
double AbruptChangeLoss(double A1, double A2, double Q, double rho, const AxialFanTables& tables) {
    const std::optional<double> v1 = ventparam::Divide(Q, A1);
    const std::optional<double> v2 = ventparam::Divide(Q, A2);
    if (!v1 || !v2) {
        return 0;
    }
    if (A1 >= A2) {
        const auto ratio = ventparam::Divide(*v1, *v2);
        if (!ratio) {
            return 0;
        }
        const double zeta = modPublic::Interpolate1D(tables.TabA03_1A, *ratio);
        return finite(zeta * 0.5 * rho * (*v2 * *v2)).value_or(0);
    }
    const auto ratio = ventparam::Divide(*v2, *v1);
    if (!ratio) {
        return 0;
    }
    const double zeta = modPublic::Interpolate1D(tables.TabA03_1B, *ratio);
    return finite(zeta * 0.5 * rho * (*v1 * *v1)).value_or(0);
}

double AxialSpeedAtPosition(const std::vector<AxialDuctRow>& rows, double Q, double x) {
    return ventparam::DuctSpeedAt(ductPieces(rows), Q, x);
}

std::vector<int> AxialLossesOutsideDuct(const std::vector<AxialDuctRow>& rows,
                                        const std::vector<AxialLocalLoss>& losses) {
    std::vector<double> positions;
    positions.reserve(losses.size());
    for (const AxialLocalLoss& loss : losses) {
        positions.push_back(loss.Position);
    }
    return ventparam::DuctLossesOutside(ductPieces(rows), positions);
}

std::string AxialOutsideDuctNote(const std::vector<AxialDuctRow>& rows, const std::vector<int>& outside) {
    return ventparam::DuctOutsideNote(ductPieces(rows), outside);
}

// Sums three parts: every row's own loss, a step loss between each pair of adjacent straight rows,
// and each local ζ at the speed found at its position. A junction that touches a tapered row is
// left to that row's own loss.
double AxialDuctLoss(const std::vector<AxialDuctRow>& rows, const std::vector<AxialLocalLoss>& losses,
                     double Q, double rho, const AxialFanTables& tables) {
    double p_d = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        p_d += AxialPieceLoss(rows, i, Q, rho, tables);
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (!rows[i].Tapered && !rows[i + 1].Tapered) {
            p_d += AbruptChangeLoss(rows[i].Area, rows[i + 1].Area, Q, rho, tables);
        }
    }
    for (const AxialLocalLoss& loss : losses) {
        const double v = AxialSpeedAtPosition(rows, Q, loss.Position);
        p_d += finite(loss.Zeta * 0.5 * rho * (v * v)).value_or(0);
    }
    return p_d;
}

// For example, v_o=20, ρ=1.2, p_d=500, p_s=100 on supply gives (240+500+100)·1.1 = 924, and 462
// when Disc=2. On exhaust, p_s is subtracted.
std::optional<double> AxialDesignPressure(double v_o, double rho, double p_d, double p_s, double Disc,
                                          bool supply) {
    const double rise = supply ? p_s : -p_s;
    return ventparam::Divide((v_o * v_o * rho * 0.5 + p_d + rise) * 1.1, Disc);
}

// The per-fan flow times the pressure is scaled by 293/t and P/101.325, then divided by 1000·eta.
// For example, Q=100, N=2, p=1000, t=293, P=101.325, eta=0.8 gives 50·1000/800 = 62.5.
std::optional<double> AxialShaftPower(double Q, double N, double p_tot, double t, double P, double eta) {
    const auto perFan = ventparam::Divide(Q, N);
    if (!perFan) {
        return std::nullopt;
    }
    return ventparam::Divide(*perFan * p_tot * 293 * P, 1000 * eta * t * 101.325);
}

// The shaft power is raised by the margin k and divided by the motor efficiency.
std::optional<double> AxialMotorPower(double Skw, double k, double eta_m) {
    return ventparam::Divide(Skw * k, eta_m);
}

} // namespace tools
