// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/scheme_file.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventparam {

/// One local pressure loss along the tunnel, as its two texts.
struct ZetaRow {
    std::string Pile; ///< station [m]
    std::string Zeta; ///< loss coefficient [-]
};

/// The fields of record 3 of the step-2 file, in file order.
enum ParRecord3 { kQQ_req, kv_r, kAA_cs, kxi_cs, kAA_cl, kxi_cl, kr_1, kAA_m, kRecord3Fields };

/// The step-2 file (`.par`) as texts, field by field. After reading, a field the file does not hold (it
/// ended early) is nullopt; writing puts an empty text for a text field that is nullopt.
struct ParContents {
    std::optional<std::string> zeta_e, lambda_r, v_n;
    std::array<std::optional<std::string>, kRecord3Fields> Record3;
    /// The local losses; nullopt when the file ends before its row count. Only whole rows are kept.
    std::optional<std::vector<ZetaRow>> ZetaRows;
    std::optional<std::string> r_1_Bidirection, AA_m_Bidirection;
    std::optional<long long> SchemeIndex; ///< position of the scheme list, 0 to 5
    std::optional<bool> Exchange;         ///< the air-change demand governs when larger
    /// The traffic case chosen, 1 to 4 (0: none), in a record of its own after the others, which a file
    /// of an older release lacks and an older release does not read; written only when set.
    std::optional<long long> CaseIndex;
    /// The file is cut short or holds a record the reader cannot take: it is to be named as damaged.
    bool damaged = false;
};

/// One value step 2 publishes: its number, and why it cannot be used ("第2步的隧道壁面摩阻系数λr未填"), ""
/// when it can. A value that cannot be used is 0: no reader holds the number of a text refused.
struct PublishedParameter {
    double value = 0;
    std::string lacking;
    /// A blank taken as 0 where 0 is a value, named ("第2步的隧道内自然风速vn未填，按 0 计算"); "" for none.
    std::string note;
};

/// The texts of step 2's boxes whose values other windows take. The vehicles' frontal areas and drag
/// coefficients, where given, are those Am was worked out from: one of them refused leaves Am refused, named
/// by it.
struct ParameterTexts {
    std::string zeta_e, lambda_r, v_n, v_r, QQ_req, AA_m, AA_m_Bidirection;
    std::optional<std::string> AA_cs, xi_cs, AA_cl, xi_cl;
};

struct PublishedParameters {
    PublishedParameter zeta_e, lambda_r, v_n, v_r, QQ_req, AA_m, AA_m_Bidirection;
};

/// What step 2 publishes of its boxes, each read in its domain: a friction coefficient, a speed, a demand
/// and a resistance area above 0, an entrance loss 0 or above, the natural wind any; a blank entrance loss
/// or natural wind is 0 and can be used, any other blank, text that is no number or number outside its
/// domain is lacking.
PublishedParameters PublishedFromTexts(const ParameterTexts& texts);

/// Why the vehicles' frontal areas and drag coefficients give no resistance area: the first one that is
/// blank, no number or not above 0, named as step 2 names it ("第2步的小型车正面投影面积Acs不大于0"); nullopt
/// when all four can be used.
std::optional<std::string> VehicleProblem(const std::string& AA_cs, const std::string& xi_cs,
                                          const std::string& AA_cl, const std::string& xi_cl);

/// The vehicle resistance area as step 2 shows it, "0.00": from the large-vehicle share r1 as its box shows
/// it ("0.000") and the texts of the vehicles' frontal areas and drag coefficients; "" when one of those is
/// refused (VehicleProblem).
std::string ShownResistanceArea(double r1, const std::string& AA_cs, const std::string& xi_cs,
                                const std::string& AA_cl, const std::string& xi_cl);

/// The title record of the file.
inline constexpr const char* kParTitle = "[通风计算]";

/// Reads the records of the file in order. Reading stops at the end of the file: nothing past it gets a
/// value, and a row count larger than the rows present gives the whole rows only. A row count that is not
/// a number counts as no rows; a scheme position or switch that is not one is left nullopt.
ParContents ReadPar(scheme::SchemeReader& in);

/// Reads the file from its bytes (GBK) record by record, as the windows open it. A record not ended by a
/// line end (a field cut short among them) is no record. Whatever the file lacks or holds in a form the
/// reader cannot take sets `damaged` and is left nullopt: a record of another number of fields, a row
/// count that is not a whole number or does not match the rows that follow (the rows and the records
/// after them are then left out, not shifted), a scheme position or switch that is not one. The traffic
/// case record is optional, as a file of an older release lacks it.
ParContents ReadParFile(std::string_view gbk);

/// The records of the file, in the order ReadPar reads them.
scheme::SchemeWriter WritePar(const ParContents& par);

} // namespace ventparam
