// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/par_file.h"

#include "platform/number_domain.h"
#include "platform/vb.h"
#include "ventparam/ventparam_formulas.h"

#include <cmath>
#include <cstddef>

namespace ventparam {

namespace {

/// The record of the traffic case chosen.
const char* const kParCaseTitle = "交通工况";

} // namespace

ParContents ReadPar(scheme::SchemeReader& in) {
    ParContents par;
    in.Skip(1);
    par.zeta_e = in.NextText();
    par.lambda_r = in.NextText();
    in.Skip(1); // reserved
    par.v_n = in.NextText();
    in.NextTexts(par.Record3);
    if (in.AtEnd()) {
        return par;
    }
    const std::optional<long long> n = in.NextWhole();
    std::vector<ZetaRow> rows;
    for (long long i = 0; n && i < *n; ++i) {
        std::optional<std::string> pile = in.NextText();
        std::optional<std::string> zeta = in.NextText();
        if (!pile || !zeta) {
            par.ZetaRows = std::move(rows);
            return par;
        }
        rows.push_back({std::move(*pile), std::move(*zeta)});
    }
    par.ZetaRows = std::move(rows);
    par.r_1_Bidirection = in.NextText();
    par.AA_m_Bidirection = in.NextText();
    if (!in.AtEnd()) {
        par.SchemeIndex = in.NextWhole();
    }
    if (!in.AtEnd()) {
        par.Exchange = in.NextBoolean();
    }
    if (!in.AtEnd() && in.NextText() == kParCaseTitle) {
        par.CaseIndex = in.NextWhole();
    }
    return par;
}

namespace {

using Record = std::vector<std::string>;

/// The records of a file, each ended by a line end outside quotes; `cut` when bytes follow the last line
/// end, or the file ends on a CR its LF never followed: those bytes are no record.
std::vector<Record> SplitRecords(std::string_view gbk, bool& cut) {
    std::vector<Record> records;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const char c = gbk[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            scheme::SchemeReader line;
            line.Parse(gbk.substr(start, i - start));
            Record& record = records.emplace_back();
            while (std::optional<std::string> field = line.NextText()) {
                record.push_back(std::move(*field));
            }
            if (c == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    cut = start < gbk.size() || gbk.ends_with('\r');
    // Blank lines after the last record hold nothing to lose.
    while (!records.empty() &&
           (records.back().empty() || (records.back().size() == 1 && records.back()[0].empty()))) {
        records.pop_back();
    }
    return records;
}

/// A whole number 0 or above as a count or position is written; nullopt for any other text.
std::optional<long long> WholeOf(const std::string& text) {
    const platform::Reading r = platform::ReadNumber(text, platform::Domain::ZeroOrAbove, false);
    if (!r || *r != std::floor(*r) || *r > 1e9) {
        return std::nullopt;
    }
    return static_cast<long long>(*r);
}

std::optional<bool> SwitchOf(const std::string& text) {
    if (text == "#TRUE#" || text == "#FALSE#") {
        return text == "#TRUE#";
    }
    const platform::Reading r = platform::ReadNumber(text, platform::Domain::Any, false);
    return r ? std::optional<bool>(*r != 0) : std::nullopt;
}

constexpr long long kSchemePositions = 6;

} // namespace

ParContents ReadParFile(std::string_view gbk) {
    ParContents par;
    bool cut = false;
    const std::vector<Record> records = SplitRecords(gbk, cut);
    par.damaged = cut;
    std::size_t at = 0;
    // The next record when it has `fields` fields; a record of another shape is not taken.
    const auto next = [&](std::size_t fields) -> const Record* {
        if (at >= records.size()) {
            par.damaged = true;
            return nullptr;
        }
        const Record& record = records[at++];
        if (record.size() != fields) {
            par.damaged = true;
            return nullptr;
        }
        return &record;
    };
    next(1); // the title, whatever its wording
    if (const Record* r = next(4)) {
        par.zeta_e = (*r)[0];
        par.lambda_r = (*r)[1];
        par.v_n = (*r)[3];
    }
    if (const Record* r = next(kRecord3Fields)) {
        for (std::size_t i = 0; i < par.Record3.size(); ++i) {
            par.Record3[i] = (*r)[i];
        }
    }
    const Record* count = next(1);
    const std::optional<long long> n = count ? WholeOf((*count)[0]) : std::nullopt;
    if (!n) {
        // Where the rows end is not known: nothing after the count is taken.
        par.damaged = true;
        return par;
    }
    std::vector<ZetaRow> rows;
    for (long long i = 0; i < *n; ++i) {
        if (at >= records.size() || (at + 1 == records.size() && records[at].size() != 2)) {
            // Cut among the rows: those written whole stand.
            par.damaged = true;
            par.ZetaRows = std::move(rows);
            return par;
        }
        const Record* row = next(2);
        if (!row) {
            return par; // a count the rows do not match
        }
        rows.push_back({(*row)[0], (*row)[1]});
    }
    // The records after the rows: a shape other than theirs says the count did not match the rows.
    const std::size_t shape[3] = {2, 1, 1};
    for (std::size_t k = 0; k < 3 && at + k < records.size(); ++k) {
        if (records[at + k].size() != shape[k]) {
            par.damaged = true;
            return par;
        }
    }
    par.ZetaRows = std::move(rows);
    if (const Record* r = next(2)) {
        par.r_1_Bidirection = (*r)[0];
        par.AA_m_Bidirection = (*r)[1];
    }
    if (const Record* r = next(1)) {
        par.SchemeIndex = WholeOf((*r)[0]);
        if (!par.SchemeIndex || *par.SchemeIndex >= kSchemePositions) {
            par.SchemeIndex.reset();
            par.damaged = true;
        }
    }
    if (const Record* r = next(1)) {
        par.Exchange = SwitchOf((*r)[0]);
        par.damaged = par.damaged || !par.Exchange;
    }
    if (at == records.size()) {
        return par; // a file of an older release, without the case
    }
    const Record* c = next(2);
    const std::optional<long long> chosen = c && (*c)[0] == kParCaseTitle ? WholeOf((*c)[1]) : std::nullopt;
    if (chosen && *chosen <= 4) {
        par.CaseIndex = chosen;
    } else {
        par.damaged = true;
    }
    par.damaged = par.damaged || at != records.size();
    return par;
}

scheme::SchemeWriter WritePar(const ParContents& par) {
    scheme::SchemeWriter out;
    out.Text(kParTitle).EndRecord();
    out.Text(par.zeta_e.value_or("")).Text(par.lambda_r.value_or("")).Text("").Text(par.v_n.value_or(""));
    out.EndRecord();
    out.TextRecord(par.Record3);
    const std::vector<ZetaRow> none;
    const std::vector<ZetaRow>& rows = par.ZetaRows ? *par.ZetaRows : none;
    out.Whole(static_cast<long long>(rows.size())).EndRecord();
    for (const ZetaRow& row : rows) {
        out.Text(row.Pile).Text(row.Zeta).EndRecord();
    }
    out.Text(par.r_1_Bidirection.value_or("")).Text(par.AA_m_Bidirection.value_or("")).EndRecord();
    out.Whole(par.SchemeIndex.value_or(0)).EndRecord();
    out.Boolean(par.Exchange.value_or(false)).EndRecord();
    if (par.CaseIndex) {
        out.Text(kParCaseTitle).Whole(*par.CaseIndex).EndRecord();
    }
    return out;
}

namespace {

using platform::Domain;

/// The four vehicle values, in the order of their boxes, or why one of them is none.
struct Vehicles {
    double values[4] = {};
    std::optional<std::string> problem;
};

Vehicles ReadVehicles(const std::string& AA_cs, const std::string& xi_cs, const std::string& AA_cl,
                      const std::string& xi_cl) {
    Vehicles v;
    int i = 0;
    for (const auto& [name, text] : {std::pair{"小型车正面投影面积Acs", &AA_cs},
                                     {"小型车空气阻力系数ξcs", &xi_cs},
                                     {"大型车正面投影面积Acl", &AA_cl},
                                     {"大型车空气阻力系数ξcl", &xi_cl}}) {
        const platform::Reading r = platform::ReadNumber(*text, Domain::AboveZero);
        if (!r) {
            v.problem = "第2步的" + r.named(name);
            return v;
        }
        v.values[i++] = *r;
    }
    return v;
}

} // namespace

PublishedParameters PublishedFromTexts(const ParameterTexts& t) {
    const auto value = [](const std::string& text, const char* name, Domain domain) {
        PublishedParameter p;
        const platform::Reading reading = platform::ReadNumber(text, domain);
        p.value = reading.value.value_or(0);
        (reading ? p.note : p.lacking) =
            reading.why.empty() ? std::string() : "第2步的" + reading.named(name);
        return p;
    };
    PublishedParameters p;
    p.zeta_e = value(t.zeta_e, "隧道入口损失系数ζe", Domain::ZeroOrAbove);
    p.lambda_r = value(t.lambda_r, "隧道壁面摩阻系数λr", Domain::AboveZero);
    p.v_n = value(t.v_n, "隧道内自然风速vn", Domain::Any);
    p.v_r = value(t.v_r, "设计风速vr", Domain::AboveZero);
    p.QQ_req = value(t.QQ_req, "设计需风量Qreq", Domain::AboveZero);
    p.AA_m = value(t.AA_m, "车辆等效阻抗面积Am(单向)", Domain::AboveZero);
    p.AA_m_Bidirection = value(t.AA_m_Bidirection, "车辆等效阻抗面积Am(双向)", Domain::AboveZero);
    // An area worked out from a vehicle refused is no area, whatever its box was left showing.
    if (t.AA_cs && t.xi_cs && t.AA_cl && t.xi_cl) {
        if (const auto problem = VehicleProblem(*t.AA_cs, *t.xi_cs, *t.AA_cl, *t.xi_cl)) {
            p.AA_m = p.AA_m_Bidirection = {0, *problem};
        }
    }
    return p;
}

std::optional<std::string> VehicleProblem(const std::string& AA_cs, const std::string& xi_cs,
                                          const std::string& AA_cl, const std::string& xi_cl) {
    return ReadVehicles(AA_cs, xi_cs, AA_cl, xi_cl).problem;
}

std::string ShownResistanceArea(double r1, const std::string& AA_cs, const std::string& xi_cs,
                                const std::string& AA_cl, const std::string& xi_cl) {
    const Vehicles v = ReadVehicles(AA_cs, xi_cs, AA_cl, xi_cl);
    if (v.problem) {
        return {};
    }
    const auto& [cs, xcs, cl, xcl] = v.values;
    return vb::Format(ResistanceArea(vb::Val(vb::Format(r1, "0.000")), cs, xcs, cl, xcl), "0.00");
}

} // namespace ventparam
