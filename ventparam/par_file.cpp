// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/par_file.h"

#include "platform/number_domain.h"
#include "platform/vb.h"
#include "ventparam/ventparam_formulas.h"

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
