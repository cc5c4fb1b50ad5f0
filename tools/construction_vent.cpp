// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/construction_vent.h"

#include "app/coef_table.h"
#include "jetfan/scheme_report.h"
#include "platform/vb.h"

#include <cmath>
#include <utility>

namespace tools {

namespace {

// The value of π in the duct speed 4Q/(π·D²).
constexpr double kPi = 3.1415926;

using platform::Domain;
using I = ConstructionInput;

// A value of one step, or nothing when the step stopped.
using Maybe = std::optional<double>;

// Infinity and NaN become nothing, so an overflow stops its step like a refused input.
Maybe finite(double x) {
    return std::isfinite(x) ? Maybe(x) : std::nullopt;
}

// A zero divisor gives nothing; a result that overflows does too.
Maybe divide(double a, double b) {
    return b == 0 ? std::nullopt : finite(a / b);
}

// A fractional power of a negative number has no value.
Maybe power(double base, double exponent) {
    return base < 0 ? std::nullopt : finite(std::pow(base, exponent));
}

// A figure this calculation wrote into its box, read back as the next step reads the box.
double readBack(const std::string& text) {
    // Val reads the leading number of the shown text, so each later step works with the rounded
    // figure: 1.23456 shown as "1.235" is read back as 1.235.
    return vb::Val(text);
}

// The value as its box shows it, and the number a later step reads back from that text.
std::string shown(double value, const char* pattern) {
    // Later steps read the figure back from this text, so they use its rounding.
    return vb::Format(value, pattern);
}

// Ties one input to its change name, its short name for refusal sentences and the domain its
// number must lie in.
struct InputRule {
    ConstructionInput Input;
    const char* Name;  ///< as a change names it
    const char* Short; ///< as a refusal names it
    Domain domain;
};

// Every input with the values it can hold: no heading is driven with no area, charge, time or air, nor a
// duct of no length, diameter or friction; a leakage rate, a crowd, a gas emission or a local loss may be
// none at all.
constexpr InputRule kInputRules[] = {
    {I::A, "隧道开挖面积A(m^2)", "隧道开挖面积A", Domain::AboveZero},
    {I::TunnelL, "通风区段长度(m)", "通风区段长度", Domain::AboveZero},
    {I::TubeL, "风管长度L(m)", "风管长度L", Domain::AboveZero},
    {I::D, "风管当量直径D(m)", "风管当量直径D", Domain::AboveZero},
    {I::RHO, "空气密度(kg/m^3)", "空气密度", Domain::AboveZero},
    {I::Lambda, "风管摩擦阻力系数a", "风管摩擦阻力系数a", Domain::AboveZero},
    {I::Type, "通风方式", "", Domain::Undeclared},
    {I::G, "一次爆炸的最大炸药量G(kg)", "一次爆炸的最大炸药量G", Domain::AboveZero},
    {I::t, "通风时间t(min)", "通风时间t(min)", Domain::AboveZero},
    {I::Method1, "压入式通风的计算方法", "", Domain::Undeclared},
    {I::PHI0, "淋湿系数Φ", "淋湿系数Φ", Domain::AboveZero},
    {I::b0, "炸药爆炸时的有害气体产量b(L/kg)", "炸药爆炸时的有害气体产量b", Domain::AboveZero},
    {I::k, "紊流扩散系数k", "紊流扩散系数k", Domain::AboveZero},
    {I::LF, "百米漏风率P100", "百米漏风率P100", Domain::ZeroOrAbove},
    {I::L0, "炮烟抛掷长度lo(m)", "炮烟抛掷长度lo", Domain::AboveZero},
    {I::Method2, "排出式通风的计算方法", "", Domain::Undeclared},
    {I::Detonator, "雷管类型", "", Domain::Undeclared},
    {I::b1, "炸药爆炸时的有害气体产量b(L/kg)", "炸药爆炸时的有害气体产量b", Domain::AboveZero},
    {I::Method3, "混合式通风压入部分的计算方法", "", Domain::Undeclared},
    {I::PHI1, "淋湿系数Φ", "淋湿系数Φ", Domain::AboveZero},
    {I::b2, "炸药爆炸时的有害气体产量b(L/kg)", "炸药爆炸时的有害气体产量b", Domain::AboveZero},
    {I::L1, "压风口到工作面距离L(m)", "压风口到工作面距离L", Domain::AboveZero},
    {I::Method4, "混合式通风排出部分的计算方法", "", Domain::Undeclared},
    {I::HP, "混合式通风排出部分的系数", "混合式通风排出部分的系数", Domain::AboveZero},
    {I::MixedPart, "混合式通风的计算风量", "", Domain::Undeclared},
    {I::v, "最小风速v(m/s)", "最小风速v", Domain::AboveZero},
    {I::N, "洞内最多工人数(人)", "洞内最多工人数", Domain::ZeroOrAbove},
    {I::qPerPerson, "人均需新鲜空气量(m^3/min/人)", "人均需新鲜空气量", Domain::AboveZero},
    {I::Diesel, "内燃机设备(k/Ni/数量/Ti/wi)", "", Domain::Undeclared},
    {I::C, "有害气体浓度限值(%)", "有害气体浓度限值C", Domain::AboveZero},
    {I::gas, "有害气体涌出量g(m^3/min)", "有害气体涌出量g", Domain::ZeroOrAbove},
    {I::Ptot, "全长漏风系数Ptot", "全长漏风系数Ptot", Domain::AboveZero},
    {I::XZ, "修正系数", "修正系数", Domain::AboveZero},
    {I::Zeta, "局部阻力系数ξ之和", "局部阻力系数ξ之和", Domain::ZeroOrAbove},
    {I::FanNum, "风机台数", "风机台数", Domain::AboveZero},
    {I::Layout, "布置方式", "", Domain::Undeclared},
    {I::Ratio, "多台布置效率损失系数", "多台布置效率损失系数", Domain::AboveZero},
};

// Linear search of kInputRules; nullptr when the input has no rule.
const InputRule* ruleOf(ConstructionInput input) {
    for (const InputRule& rule : kInputRules) {
        if (rule.Input == input) {
            return &rule;
        }
    }
    return nullptr;
}

// Reads the inputs of one result: each input's number within its domain, or nothing, with a line that
// names the input and the result it stops ("最小风速v为0，需风量Q2无法计算").
class Inputs {
public:
    // Keeps a reference to the caller's problem list, which must outlive this object; `result`
    // names the quantity each refusal stops.
    Inputs(std::vector<std::string>& problems, const char* result) : problems_(problems), result_(result) {}

    Maybe operator()(const std::string& text, ConstructionInput input) const {
        // The input's rule supplies the domain and the short name used in the refusal.
        const InputRule* rule = ruleOf(input);
        return read(text, rule->domain, rule->Short);
    }

    Maybe read(const std::string& text, Domain domain, const std::string& name,
               bool blankAsZero = true) const {
        // ReadNumber gives the value when the text lies in the domain, else nothing with `why`; a
        // blank counts as 0 unless blankAsZero is false.
        const platform::Reading reading = platform::ReadNumber(text, domain, blankAsZero);
        if (!reading) {
            // A 0 where none will do keeps the sentence it has always been refused with.
            const bool zero = vb::StrictNumber(text) == 0.0;
            problems_.push_back(name + (zero ? std::string("为0") : reading.why) + "，" + result_ +
                                "无法计算");
        }
        return reading.value;
    }

private:
    std::vector<std::string>& problems_;
    std::string result_;
};

// P and L0 stay nullopt where the chosen method does not write those boxes, and are "" where it
// empties them.
struct Q1Step {
    std::optional<std::string> P, L0;
    std::string Q1; // "" when it could not be computed
};

const char* const kNoRoot = "需风量Q1的公式中出现负数开方或数值溢出，请检查炸药量G及所选方法的参数";

// Shows the demand to three decimals, or records the no-root sentence and returns "" when any
// power, division or overflow check failed.
std::string q1Text(Maybe q1, std::vector<std::string>& problems) {
    if (q1) {
        return shown(*q1, "0.000");
    }
    problems.emplace_back(kNoRoot);
    return "";
}

// The critical length gives way to the stretch length when the stretch is shorter: the box then takes
// the stretch's text as typed.
std::string limitedLength(const std::string& shownLength, const std::string& tunnelLText, double tunnelL) {
    // With a critical length shown as "250.000" and a stretch of "180", the box takes "180"; with
    // a stretch of 300 it keeps "250.000".
    return tunnelL < readBack(shownLength) ? tunnelLText : shownLength;
}

// Three Inputs objects name the result a refusal stops: the leakage factor, the critical length or
// Q1, depending on which step needs the input.
Q1Step forcedQ1(const ConstructionBoxes& in, std::vector<std::string>& problems) {
    Q1Step r;
    const Inputs length(problems, "临界长度L"), demand(problems, "需风量Q1");
    switch (in.Method1) {
    case 0: {
        const Inputs leakage(problems, "漏风系数p");
        // Method 1 (index 0) first works the leakage factor p from P100 and the duct length, and
        // stops with P and L0 emptied if either is refused.
        const Maybe P100 = leakage(in.LF, I::LF), Ld = leakage(in.TubeL, I::TubeL);
        if (!P100 || !Ld) {
            r.P = r.L0 = "";
            return r;
        }
        // All the air leaks away before the duct's end at a product of 100 and beyond.
        const double kept = 1 - *P100 * *Ld * 0.01;
        const Maybe p = kept > 0 ? divide(1, kept) : std::nullopt;
        if (!p) {
            problems.emplace_back(std::string("百米漏风率P100与风管长度L之积") + (kept == 0 ? "为" : "大于") +
                                  "100，漏风系数p无法计算");
            r.P = r.L0 = "";
            return r;
        }
        r.P = shown(*p, "0.000");
        // p is read back from its three-decimal text, so the critical length and Q1 use the shown
        // figure.
        const double pShown = readBack(*r.P);
        const Maybe G = length(in.G, I::G), A = length(in.A, I::A), b0 = length(in.b0, I::b0),
                    k = length(in.k, I::k), Lt = length(in.TunnelL, I::TunnelL);
        if (!G || !A || !b0 || !k || !Lt) {
            r.L0 = "";
            return r;
        }
        // A failed inner division becomes NaN, which the outer divide turns into nothing; the
        // critical length is 12.5·G·b·k/(A·p²).
        const Maybe critical = divide(divide(12.5 * *G * *b0 * *k, *A).value_or(NAN), pShown * pShown);
        if (!critical) {
            problems.emplace_back("漏风系数p显示为0，临界长度L无法计算");
            r.L0 = "";
            return r;
        }
        r.L0 = limitedLength(shown(*critical, "0.000"), in.TunnelL, *Lt);
        const Maybe PHI0 = demand(in.PHI0, I::PHI0), t = demand(in.t, I::t);
        if (!PHI0 || !t) {
            return r;
        }
        // L is read back from the box text, which may be the stretch length that replaced the
        // critical length.
        const double AL = *A * readBack(*r.L0);
        // Q1 = 2.25·(G·(A·L)²·Φ·b/p²)^0.3333/t, with 0.3333 as the cube-root exponent.
        const Maybe base = divide(*G * (AL * AL) * *PHI0 * *b0, pShown * pShown);
        Maybe q1;
        if (base) {
            if (const Maybe root = power(*base, 0.3333)) {
                q1 = divide(2.25 * *root, *t);
            }
        }
        r.Q1 = q1Text(q1, problems);
        return r;
    }
    // Method 2 uses the stretch length directly: Q1 = 7.8·(G·(A·L)²)^0.3333/t, and neither p nor
    // L0 is written.
    case 1: {
        const Maybe G = demand(in.G, I::G), A = demand(in.A, I::A), Lt = demand(in.TunnelL, I::TunnelL),
                    t = demand(in.t, I::t);
        if (!G || !A || !Lt || !t) {
            return r;
        }
        Maybe q1;
        const double AL = *A * *Lt;
        if (const Maybe root = power(*G * (AL * AL), 0.3333)) {
            q1 = divide(7.8 * *root, *t);
        }
        r.Q1 = q1Text(q1, problems);
        return r;
    }
    // Method 3: the critical length is 400·G/A, e.g. G = 100 and A = 50 give 800, limited by the
    // stretch; then Q1 = 21.4·√(G·A·L)/t.
    case 2: {
        const Maybe G = length(in.G, I::G), A = length(in.A, I::A), Lt = length(in.TunnelL, I::TunnelL);
        if (!G || !A || !Lt) {
            r.L0 = "";
            return r;
        }
        const Maybe critical = divide(400 * *G, *A);
        if (!critical) {
            problems.emplace_back("临界长度L超出数值范围");
            r.L0 = "";
            return r;
        }
        r.L0 = limitedLength(shown(*critical, "0.000"), in.TunnelL, *Lt);
        const Maybe t = demand(in.t, I::t);
        if (!t) {
            return r;
        }
        Maybe q1;
        if (const Maybe root = power(*G * *A * readBack(*r.L0), 0.5)) {
            q1 = divide(21.4 * *root, *t);
        }
        r.Q1 = q1Text(q1, problems);
        return r;
    }
    // Method 4: Q1 = 5·G·b/t, e.g. G = 100, b = 40, t = 30 give 133.333.
    case 3: {
        const Maybe G = demand(in.G, I::G), b0 = demand(in.b0, I::b0), t = demand(in.t, I::t);
        if (G && b0 && t) {
            r.Q1 = q1Text(divide(5 * *G * *b0, *t), problems);
        }
        return r;
    }
    // Method 5: Q1 = (5·G·b − A·lo)/t.
    case 4: {
        // The throw length lo stands in the length box; a negative demand is shown with its sign.
        const Maybe G = demand(in.G, I::G), b0 = demand(in.b0, I::b0), A = demand(in.A, I::A),
                    lo = demand(in.L0, I::L0), t = demand(in.t, I::t);
        if (G && b0 && A && lo && t) {
            r.Q1 = q1Text(divide(5 * *G * *b0 - *A * *lo, *t), problems);
        }
        return r;
    }
    // Any Method1 outside 0 to 4 means no method is chosen.
    default:
        problems.emplace_back("未选择压入式通风的计算方法，需风量Q1无法计算");
        return r;
    }
}

// Method 0: Q1 = (2.13/t)·√(G·A·b·Lo); method 1: Q1 = (18/t)·√(G·A·Lo), where b is not read and
// stands at 0 only to pass the check.
std::string exhaustQ1(const ConstructionBoxes& in, std::vector<std::string>& problems) {
    if (in.Method2 != 0 && in.Method2 != 1) {
        problems.emplace_back("未选择排出式通风的计算方法，需风量Q1无法计算");
        return "";
    }
    const Inputs demand(problems, "需风量Q1");
    const Maybe G = demand(in.G, I::G), t = demand(in.t, I::t), A = demand(in.A, I::A);
    const Maybe b1 = in.Method2 == 0 ? demand(in.b1, I::b1) : Maybe(0);
    if (!G || !t || !A || !b1) {
        return "";
    }
    // With G = 100, Lo is 115 for fire fuses and 35 for electric detonators.
    const double Lo = ExhaustThrowLength(*G, in.FireFuse);
    Maybe q1;
    if (in.Method2 == 0) {
        if (const Maybe root = power(*G * *A * *b1 * Lo, 0.5)) {
            if (const Maybe factor = divide(2.13, *t)) {
                q1 = finite(*factor * *root);
            }
        }
    } else if (const Maybe root = power(*G * *A * Lo, 0.5)) {
        if (const Maybe factor = divide(18, *t)) {
            q1 = finite(*factor * *root);
        }
    }
    return q1Text(q1, problems);
}

// The forced part uses method 0, 1 or 2 with the distance L1; the exhaust part then builds on that
// flow unless only the forced part is asked for.
std::string mixedQ1(const ConstructionBoxes& in, std::vector<std::string>& problems) {
    if (in.Method3 < 0 || in.Method3 > 2) {
        problems.emplace_back("未选择混合式通风压入部分的计算方法，需风量Q1无法计算");
        return "";
    }
    const Inputs demand(problems, "需风量Q1");
    // Φ and b stand at 1 for methods 1 and 2, which leave them out of their formulas.
    Maybe phi = 1, b = 1;
    if (in.Method3 == 0) {
        // Under method 0, a Φ or b that is not a number at all is refused with its own sentence
        // before either domain is checked.
        if (!vb::StrictNumber(in.PHI1) || !vb::StrictNumber(in.b2)) {
            problems.emplace_back("淋湿系数Φ或炸药爆炸时的有害气体产量b不是数字，混合式压入风量无法计算");
            return "";
        }
        phi = demand(in.PHI1, I::PHI1);
        b = demand(in.b2, I::b2);
    }
    const Maybe G = demand(in.G, I::G), t = demand(in.t, I::t), A = demand(in.A, I::A),
                L1 = demand(in.L1, I::L1);
    if (!phi || !b || !G || !t || !A || !L1) {
        return "";
    }
    Maybe qm;
    const double AL = *A * *L1;
    switch (in.Method3) {
    case 0:
        if (const Maybe root = power(*G * (AL * AL) * *phi * *b, 0.33333)) {
            qm = divide(2.25 * *root, *t);
        }
        break;
    case 1:
        if (const Maybe root = power(*G * (AL * AL), 0.33333)) {
            qm = divide(7.8 * *root, *t);
        }
        break;
    default:
        // Method 3 (index 2): Qm = 19·√(G·A·L1)/t.
        if (const Maybe root = power(*G * *A * *L1, 0.5)) {
            qm = divide(19 * *root, *t);
        }
        break;
    }
    if (!qm) {
        return q1Text(qm, problems);
    }
    // The forced part alone is the result when the mixed forced part is chosen.
    if (in.MixedForced) {
        return shown(*qm, "0.000");
    }
    Maybe qe;
    // Exhaust part by method 0 is Qm·HP; by method 1 it is A·v·60 + Qm, e.g. A = 50, v = 0.25, Qm
    // = 600 give 750 + 600 = 1350.
    switch (in.Method4) {
    case 0:
        if (const Maybe HP = demand(in.HP, I::HP)) {
            qe = finite(*qm * *HP);
        } else {
            return "";
        }
        break;
    case 1:
        if (const Maybe v = demand(in.v, I::v)) {
            qe = finite(*A * *v * 60 + *qm);
        } else {
            return "";
        }
        break;
    default:
        problems.emplace_back("未选择混合式通风排出部分的计算方法，需风量Q1无法计算");
        return "";
    }
    return q1Text(qe, problems);
}

} // namespace

// G = 100 gives 115 with fire fuses and 35 with electric detonators.
double ExhaustThrowLength(double G, bool fireFuse) {
    return fireFuse ? G + 15 : 0.2 * G + 15;
}

// Works Q1 by the ventilation type, then Q2 to Q5, the corrected demand Q, the per-fan flow, the
// duct losses and the per-fan pressure; each box is "" where its step stopped, and every stop adds
// a sentence to Problems.
ConstructionResults CalculateConstructionVent(const ConstructionBoxes& in) {
    ConstructionResults r;
    std::vector<std::string>& problems = r.Problems;

    switch (in.Type) {
    case VentType::Forced: {
        Q1Step s = forcedQ1(in, problems);
        r.P = s.P;
        r.L0 = s.L0;
        r.Q[0] = s.Q1;
        break;
    }
    case VentType::Exhaust:
        r.Q[0] = exhaustQ1(in, problems);
        break;
    case VentType::Mixed:
        r.Q[0] = mixedQ1(in, problems);
        break;
    case VentType::None:
        problems.emplace_back("未选择通风方式，需风量Q1无法计算");
        r.Q[0] = "";
        break;
    }

    // Q2 to Q5 start empty, so a criterion that stops leaves its box empty.
    r.Q[1] = r.Q[2] = r.Q[3] = r.Q[4] = "";
    const Inputs q2(problems, "需风量Q2");
    // Q2 = v·60·A in m³/min, e.g. v = 0.25 m/s and A = 50 m² give 750.
    const Maybe v = q2(in.v, I::v), A = q2(in.A, I::A);
    if (!v || !A) {
    } else if (const Maybe q = finite(*v * 60 * *A)) {
        r.Q[1] = vb::CStr(*q);
    } else {
        problems.emplace_back("需风量Q2超出数值范围");
    }
    const Inputs q3(problems, "需风量Q3");
    // Q3 = per-person air × number of workers; N may be 0, giving 0.
    const Maybe perPerson = q3(in.qPerPerson, I::qPerPerson), N = q3(in.N, I::N);
    if (!perPerson || !N) {
    } else if (const Maybe q = finite(*perPerson * *N)) {
        r.Q[2] = vb::CStr(*q);
    } else {
        problems.emplace_back("需风量Q3超出数值范围");
    }
    const Inputs q4(problems, "需风量Q4");
    double q4Sum = 0;
    bool q4Read = true;
    // Q4 sums each machine row's product of its five cells; the first refused cell stops both
    // loops and leaves Q4 empty, and an empty list gives "0.000". A row of 3, 100, 2, 0.8 and 0.5
    // adds 240.
    for (std::size_t i = 0; i < in.Diesel.size() && q4Read; ++i) {
        const DieselRowTexts& row = in.Diesel[i];
        const std::string cells[5] = {row.k, row.Ni, row.Num, row.Ti, row.wi};
        double product = 1;
        for (std::size_t c = 0; c < 5 && q4Read; ++c) {
            // A blank cell is none, also where 0 is a value: the editor takes none, and one of a file is no
            // machine of the design.
            const Maybe value =
                q4.read(cells[c], kDieselColumns[c].domain,
                        "内燃机设备第" + std::to_string(i + 1) + "行的" + kDieselColumns[c].name, false);
            q4Read = value.has_value();
            product *= value.value_or(0);
        }
        q4Sum += product;
    }
    if (!q4Read) {
    } else if (std::isfinite(q4Sum)) {
        r.Q[3] = shown(q4Sum, "0.000");
    } else {
        problems.emplace_back("需风量Q4超出数值范围");
    }
    const Inputs q5(problems, "需风量Q5");
    // Q5 = 100·g/C, with C in percent; g may be 0.
    const Maybe gas = q5(in.gas, I::gas), C = q5(in.C, I::C);
    if (!gas || !C) {
    } else if (const Maybe q = divide(100 * *gas, *C)) {
        r.Q[4] = shown(*q, "0.000");
    } else {
        problems.emplace_back("需风量Q5超出数值范围");
    }

    // Everything below rests on the governing demand: without all five criteria it is unknown.
    const auto emptyFrom = [&r](int stage) {
        if (stage <= 0) {
            r.Q[5] = "";
            r.Qf = "";
        }
        if (stage <= 1) {
            r.H1 = r.H2 = r.H = "";
        }
        r.Pf = "";
    };
    for (int i = 0; i < 5; ++i) {
        // All five criteria must hold a figure before the governing demand is taken.
        if (!r.Q[i] || r.Q[i]->empty()) {
            emptyFrom(0);
            return r;
        }
    }
    const double q1 = readBack(*r.Q[0]);
    const double others =
        modPublic::MaxOf(readBack(*r.Q[1]), modPublic::MaxOf(readBack(*r.Q[2]), readBack(*r.Q[3])));
    // The governing demand is the largest of the five, each read back from its shown text.
    const double governing = modPublic::MaxOf(modPublic::MaxOf(q1, others), readBack(*r.Q[4]));
    const Inputs corrected(problems, "修正后需风量Q");
    const Maybe XZ = corrected(in.XZ, I::XZ);
    if (!XZ) {
        emptyFrom(0);
        return r;
    }
    // The demand is divided by the correction factor, then by 60 to turn m³/min into m³/s: 1350
    // with a factor of 0.9 gives 25.000.
    const Maybe perSecond = divide(divide(governing, *XZ).value_or(NAN), 60);
    if (!perSecond) {
        problems.emplace_back("修正后需风量Q超出数值范围");
        emptyFrom(0);
        return r;
    }
    std::string qText = shown(*perSecond, "0.000");
    // The blasting formula of forced method 1 already carries the duct leakage (p²): when its Q1 is the
    // governing demand, the whole-duct leakage is not counted a second time.
    const bool leakageInQ1 =
        in.Type == VentType::Forced && in.Method1 == 0 && q1 > modPublic::MaxOf(others, readBack(*r.Q[4]));
    if (!leakageInQ1) {
        const Maybe ptot = corrected(in.ptot, I::Ptot);
        if (!ptot) {
            emptyFrom(0);
            return r;
        }
        // Q is multiplied by Ptot as its three-decimal text reads, and the result is shown to
        // three decimals again.
        if (const Maybe leaked = finite(readBack(qText) * *ptot)) {
            qText = shown(*leaked, "0.000");
        } else {
            problems.emplace_back("修正后需风量Q超出数值范围");
            emptyFrom(0);
            return r;
        }
    }
    r.Q[5] = qText;
    const double Q = readBack(qText);

    // Fans in parallel each carry Q/n; a single fan or fans in series each carry the whole Q.
    if (in.Parallel) {
        const Maybe n = Inputs(problems, "单台风机风量")(in.FanNum, I::FanNum);
        const Maybe qf = n ? divide(Q, *n) : std::nullopt;
        r.Qf = qf ? shown(*qf, "0.00") : "";
    } else {
        r.Qf = shown(Q, "0.00");
    }

    const Inputs duct(problems, "风管阻力");
    const Maybe D = duct(in.D, I::D), rho = duct(in.RHO, I::RHO), Ld = duct(in.TubeL, I::TubeL),
                lambda = duct(in.lambda, I::Lambda), zeta = duct(in.zeta, I::Zeta);
    if (!D || !rho || !Ld || !lambda || !zeta) {
        emptyFrom(1);
        return r;
    }
    // Duct speed vd = 4Q/(π·D²).
    const Maybe vd = divide(Q * 4 / kPi, *D * *D);
    if (!vd) {
        problems.emplace_back("风管风速超出数值范围");
        emptyFrom(1);
        return r;
    }
    // H1 = λ·L/D·ρ/2·vd² and H2 = ξ·ρ/2·vd²; ξ may be 0, making H2 0.
    const Maybe h1 = divide(*vd * *vd * (*rho * 0.5) * *Ld * *lambda, *D);
    const Maybe h2 = finite(*vd * *vd * (*rho * 0.5) * *zeta);
    if (!h1 || !h2) {
        problems.emplace_back("风管阻力超出数值范围");
        emptyFrom(1);
        return r;
    }
    r.H1 = shown(*h1, "0.000");
    r.H2 = shown(*h2, "0.000");
    // H is the sum of H1 and H2 as their boxes show them.
    const Maybe h = finite(readBack(*r.H1) + readBack(*r.H2));
    if (!h) {
        problems.emplace_back("风管阻力超出数值范围");
        emptyFrom(1);
        return r;
    }
    r.H = shown(*h, "0.000");
    const double H = readBack(*r.H);

    const Inputs fan(problems, "单台风机升压力");
    // In parallel the pressure is not shared, so n stands at 1; in series the fan count divides H.
    // With H = 2000, two fans in series and a ratio of 0.9, Pf is 1111.11.
    const Maybe n = in.Parallel ? Maybe(1) : fan(in.FanNum, I::FanNum);
    const Maybe ratio = fan(in.Ratio, I::Ratio);
    const Maybe pf = n && ratio ? divide(divide(H, *n).value_or(NAN), *ratio) : std::nullopt;
    if (pf) {
        r.Pf = shown(*pf, "0.00");
    } else {
        // A refused count or ratio is already reported by its Inputs, so only an overflow adds a
        // sentence here.
        if (n && ratio) {
            problems.emplace_back("单台风机升压力超出数值范围");
        }
        r.Pf = "";
    }
    return r;
}

// Gives the bits of every result that rests on `input` under the current choices: first the
// results it enters directly, then each dependent result down the chain.
unsigned ResultsResting(ConstructionInput input, const ConstructionBoxes& now) {
    using I = ConstructionInput;
    // The length box holds the critical length of methods 1 and 3 and the throw length the engineer gives
    // under "方法五"; the other methods leave it aside as it stands.
    const bool lengthIsInput = now.Method1 == 4;
    // Only methods 1 and 3 (indices 0 and 2) write the critical length, so only they add the
    // length bit.
    const unsigned length = now.Method1 == 0 || now.Method1 == 2 ? kResultL0 : 0u;
    unsigned r = 0;
    switch (input) {
    case I::A:
        r = length | kResultQ1 | kResultQ2;
        break;
    case I::TunnelL:
    case I::G:
    case I::b0:
    case I::k:
    case I::Method1:
        r = length | kResultQ1;
        break;
    case I::TubeL:
        r = kResultP | kResultH1;
        break;
    case I::LF:
        r = kResultP;
        break;
    case I::L0:
        r = lengthIsInput ? kResultQ1 : 0u;
        break;
    case I::D:
    case I::RHO:
        r = kResultH1 | kResultH2;
        break;
    case I::Lambda:
        r = kResultH1;
        break;
    case I::Type:
    case I::t:
    case I::PHI0:
    case I::Method2:
    case I::Detonator:
    case I::b1:
    case I::Method3:
    case I::PHI1:
    case I::b2:
    case I::L1:
    case I::Method4:
    case I::HP:
    case I::MixedPart:
        r = kResultQ1;
        break;
    case I::v:
        // The exhaust part of mixed ventilation by its second method adds the air of the minimum speed.
        r = kResultQ2 |
            (now.Type == VentType::Mixed && !now.MixedForced && now.Method4 == 1 ? kResultQ1 : 0u);
        break;
    case I::N:
    case I::qPerPerson:
        r = kResultQ3;
        break;
    case I::Diesel:
        r = kResultQ4;
        break;
    case I::C:
    case I::gas:
        r = kResultQ5;
        break;
    case I::Ptot:
    case I::XZ:
        r = kResultQ;
        break;
    case I::Zeta:
        r = kResultH2;
        break;
    case I::FanNum:
        // Fans in parallel share the flow; in series they share the pressure.
        r = now.Parallel ? kResultQf : kResultPf;
        break;
    case I::Layout:
        r = kResultQf | kResultPf;
        break;
    case I::Ratio:
        r = kResultPf;
        break;
    }
    // Only forced method 1 takes p into the critical length and the demand.
    if ((r & kResultP) != 0 && now.Method1 == 0) {
        r |= length | kResultQ1;
    }
    if ((r & kResultL0) != 0) {
        r |= kResultQ1;
    }
    if ((r & (kResultQ1 | kResultQ2 | kResultQ3 | kResultQ4 | kResultQ5)) != 0) {
        r |= kResultQ;
    }
    if ((r & kResultQ) != 0) {
        r |= kResultQf | kResultH1 | kResultH2;
    }
    if ((r & (kResultH1 | kResultH2)) != 0) {
        r |= kResultH;
    }
    if ((r & kResultH) != 0) {
        r |= kResultPf;
    }
    return r;
}

// An input without a rule has an empty name.
std::string ConstructionInputName(ConstructionInput input) {
    const InputRule* rule = ruleOf(input);
    return rule != nullptr ? rule->Name : std::string();
}

platform::Domain ConstructionInputDomain(ConstructionInput input) {
    const InputRule* rule = ruleOf(input);
    return rule != nullptr ? rule->domain : Domain::Undeclared;
}

namespace {

std::string tabbed(std::string_view label, std::string_view text) {
    std::string line(label);
    line += '\t';
    line += text;
    return line;
}

const char* const kMethodLines[5] = {"采用计算方法一", "采用计算方法二", "采用计算方法三", "采用计算方法四",
                                     "采用计算方法五"};

// An index outside the method list of the block prints no method line; the count is 5 for forced,
// 2 for exhaust and 3 for the mixed forced part.
void methodLine(jetfan::SchemeReport& r, int index, int count) {
    if (index >= 0 && index < count) {
        r.Line(kMethodLines[index]);
    }
}

const char* const kBLabel = "炸药爆炸时的有害气体产量b(L/kg):";

// Prints the type, the charge and the time, then only the inputs the chosen method uses.
void typeBlock(jetfan::SchemeReport& r, const ConstructionBoxes& b) {
    const auto head = [&](const char* typeLine) {
        r.Line(typeLine);
        r.Line(tabbed("一次爆炸的最大炸药量G(kg):", b.G));
        r.Line(tabbed("         通风时间t(min): ", b.t));
    };
    switch (b.Type) {
    case VentType::Forced:
        head("采用压入式通风");
        methodLine(r, b.Method1, 5);
        if (b.Method1 == 0) {
            r.Line(tabbed("                     淋湿系数Φ: ", b.PHI0));
            r.Line(tabbed(kBLabel, b.b0));
            r.Line(tabbed("                  紊流扩散系数k: ", b.k));
            r.Line(tabbed("                 百米漏风率P100: ", b.LF));
            r.Line(tabbed("                 全长漏风系数p:  ", b.P));
            r.Line(tabbed("                  临界长度L(m):  ", b.L0));
        } else if (b.Method1 == 2) {
            r.Line(tabbed("                 临界长度L(m):   ", b.L0));
        } else if (b.Method1 == 3) {
            r.Line(tabbed(kBLabel, b.b0));
        }
        break;
    case VentType::Exhaust: {
        head("采用排出式通风");
        methodLine(r, b.Method2, 2);
        if (b.Method2 == 0) {
            r.Line(tabbed(kBLabel, b.b1));
        }
        // No throw length is worked from a charge that is none.
        const platform::Reading G = platform::ReadNumber(b.G, ConstructionInputDomain(ConstructionInput::G));
        const std::string Lo = !G ? "未计算" : vb::CStr(b.FireFuse ? *G + 15 : *G / 5 + 15);
        r.Line((b.FireFuse ? "采用火雷管起爆,爆破后粉尘抛掷距离Lo(m):"
                           : "采用电雷管起爆,爆破后粉尘抛掷距离Lo(m):") +
               Lo);
        break;
    }
    case VentType::Mixed:
        head("采用混合式通风");
        if (b.MixedForced) {
            r.Line("计算混压需风量");
            methodLine(r, b.Method3, 3);
            if (b.Method3 == 0) {
                r.Line(tabbed("                     淋湿系数Φ :", b.PHI1));
                r.Line(tabbed(kBLabel, b.b2));
            }
            r.Line(tabbed("         压风口到工作面距离L(m): ", b.L1));
        } else {
            // The block is about the exhaust part, so it names the method of the exhaust-part list.
            r.Line("计算混排需风量");
            methodLine(r, b.Method4, 2);
        }
        break;
    case VentType::None:
        break;
    }
}

std::string dieselLine(const DieselRowTexts& row) {
    // A cell that holds no number its column can is printed as it stands, not as a number made of it.
    const std::string cells[5] = {row.k, row.Ni, row.Num, row.Ti, row.wi};
    // One pattern per column: k, rated power, count, time use and load.
    const char* const patterns[5] = {"0.000", "000.00", "00", "00.00", "00.00"};
    std::string line;
    for (std::size_t c = 0; c < 5; ++c) {
        // blankAsZero is false, so a blank cell prints blank instead of zeros.
        const platform::Reading value = platform::ReadNumber(cells[c], kDieselColumns[c].domain, false);
        line += (c == 0 ? "" : "\t") + (value ? vb::Format(*value, patterns[c]) : cells[c]);
    }
    return line;
}

} // namespace

// Prints the boxes' texts as they stand, with no recomputing; the sentences in `uncomputed` are
// listed at the end when there are any.
std::vector<std::string> ConstructionReportLines(const ConstructionBoxes& b,
                                                 const std::vector<std::string>& uncomputed) {
    jetfan::SchemeReport r;
    r.BlankLine().BlankLine().Title(b.ProjectName, "施工通风计算报告");
    r.BlankLine().BlankLine().Section("隧道及风管基本设计参数");
    r.Line(tabbed("隧道开挖面积A(m^2):  ", b.A));
    r.Line(tabbed("通风区段长度(m):     ", b.TunnelL));
    r.Line(tabbed("风管长度L(m):        ", b.TubeL));
    r.Line(tabbed("风管当量直径D(m):    ", b.D));
    r.Line(tabbed("风管摩擦阻力系数a:   ", b.lambda));
    r.Line(tabbed("空气密度(kg/m^3):    ", b.RHO));

    r.BlankLine().BlankLine().Section("需风量分析").BlankLine();
    r.Line(">>按同一时间内爆破的最大炸药量计算的需风量Q1<<").BlankLine();
    typeBlock(r, b);
    r.Line(tabbed("         需风量Q1(m^3/min):  ", b.Q[0]));

    r.BlankLine().Line(">>按最小风速计算的需风量Q2<<").BlankLine();
    r.Line(tabbed("         最小风速v(m/s):     ", b.v));
    r.Line(tabbed("         需风量Q2(m^3/min):  ", b.Q[1]));

    r.BlankLine().Line(">>按洞内最多人数计算的需风量Q3<<").BlankLine();
    r.Line(tabbed("         洞内最多工人数(人): ", b.N));
    r.Line(tabbed("人均需新鲜空气量(m^3/min/人):", b.qPerPerson));
    r.Line(tabbed("        需风量Q3(m^3/min):   ", b.Q[2]));

    r.BlankLine().Line(">>按稀释和排除内燃机废气计算的需风量Q4<<").BlankLine();
    r.Line("功率通风计算系数k(m^3/min/kW)   额定功率Ni(kW)   设备数量   时间利用率Ti   平均负荷率wi");
    for (const DieselRowTexts& row : b.Diesel) {
        r.Line(dieselLine(row));
    }
    r.Line(tabbed("         需风量Q4(m^3/min):  ", b.Q[3]));

    r.BlankLine().Line(">>按有害气体浓度控制要求计算的需风量Q5<<").BlankLine();
    r.Line(tabbed("             有害气体名称:   ", b.GasName));
    r.Line(tabbed("         有害气体浓度限值(%):", b.C));
    r.Line(tabbed(" 有害气体涌出量g(m^3/min):   ", b.gas));
    r.Line(tabbed("         需风量Q5(m^3/min):  ", b.Q[4]));

    r.BlankLine();
    r.Line(tabbed("         全长漏风系数Ptot:   ", b.ptot));
    r.Line(tabbed("             修正系数(<1):   ", b.XZ));
    r.Line(tabbed("     修正后需风量Q(m^3/s):   ", b.Q[5]));

    r.BlankLine().Section("风机压力分析");
    r.Line(tabbed("         沿程摩擦阻力H1(Pa): ", b.H1));
    r.Line(tabbed("         局部阻力系数ξ之和: ", b.zeta));
    r.Line(tabbed("             局部阻力H2(Pa): ", b.H2));
    r.Line(tabbed("               总阻力H(Pa):  ", b.H));

    r.BlankLine().Section("风机选型指标");
    r.Line(tabbed("                 风机台数:   ", b.FanNum));
    r.Line(tabbed(b.Parallel ? "         布置方式: 并联布置  " : "         布置方式: 串联布置  ", b.FanNum));
    r.Line(tabbed("   多台布置效率损失系数(<1): ", b.Ratio));
    r.Line(tabbed("     单台风机风量Qf(m^3/s):  ", b.Qf));
    r.Line(tabbed("      单台风机升压力Pf(Pa):  ", b.Pf));
    if (!uncomputed.empty()) {
        r.BlankLine().Line("未计算的原因:");
        for (const std::string& why : uncomputed) {
            r.Line(why);
        }
    }
    return r.Lines();
}

// Type 0 lists six frictions, type 1 four, type 2 ten powers of ten; any other type lists none.
std::vector<std::string> FrictionItems(int ductType) {
    switch (ductType) {
    case 0:
        return {"500", "600", "700", "800", "900", "1000"};
    case 1:
        return {"500", "600", "700", "800"};
    case 2: {
        std::vector<std::string> items;
        for (int i = 1; i <= 10; ++i) {
            items.push_back(std::to_string(i) + "*10^5");
        }
        return items;
    }
    default:
        return {};
    }
}

// Type 0 at position 2 gives 700; type 2 gives the factor 1 to 10 in front of 10^5; a position
// outside the list gives nullopt.
std::optional<double> FrictionKey(int ductType, int position) {
    const std::vector<std::string> items = FrictionItems(ductType);
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return std::nullopt;
    }
    if (ductType == 2) {
        return position + 1;
    }
    return vb::Val(items[static_cast<std::size_t>(position)]);
}

// Joint position 0 or 1 with the segment-length flag picks one of four tables; any other position
// gives "".
const char* LeakageMetalKey(int jointPosition, bool threeMetreSegments) {
    if (jointPosition == 0) {
        return threeMetreSegments ? "Tab12_3_1" : "Tab12_3_2";
    }
    if (jointPosition == 1) {
        return threeMetreSegments ? "Tab12_3_3" : "Tab12_3_4";
    }
    return "";
}

std::string LeakageTableKey(LeakageDuct duct, int jointPosition, bool threeMetreSegments) {
    switch (duct) {
    case LeakageDuct::Rubber:
        return kLeakageRubberKey;
    case LeakageDuct::Metal:
        return LeakageMetalKey(jointPosition, threeMetreSegments);
    case LeakageDuct::Pvc:
        return kLeakagePvcKey;
    case LeakageDuct::None:
        break;
    }
    return "";
}

// A rubber duct interpolates on the length alone; metal and PVC ducts interpolate on length and
// diameter; an empty table or no duct gives nullopt.
std::optional<double> LeakageCoefficient(LeakageDuct duct, const CoefTable& table, double L, double D) {
    if (table.empty() || duct == LeakageDuct::None) {
        return std::nullopt;
    }
    if (duct == LeakageDuct::Rubber) {
        return modPublic::Interpolate1D(table, L);
    }
    return modPublic::Interpolate2D(table, L, D);
}

} // namespace tools
