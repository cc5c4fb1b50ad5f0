// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/jet_balance.h"

#include <cmath>

namespace jetfan {

namespace {

// Only spaces, tabs, CR and LF count as blank, so an empty text is blank too; any other character,
// even a full-width space, makes the text a value.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

std::string Step2Refusal(const std::vector<Step2Value>& values) {
    using platform::Domain;
    for (const Step2Value& v : values) {
        // An undeclared domain follows ZeroAllowed: a value that may be 0 takes any number, while
        // any other value must be above 0.
        const Domain domain =
            v.Domain != Domain::Undeclared ? v.Domain : (v.ZeroAllowed ? Domain::Any : Domain::AboveZero);
        const std::string head = "第2步的" + v.Name;
        // A blank box is refused only where the domain asks for a value above 0; every other blank
        // value is passed over here and left for Step2BlanksTakenAsZero to report.
        if (IsBlank(v.Text)) {
            if (domain == Domain::AboveZero) {
                return head + "未填，无法进行通风计算，请返回第2步填写！";
            }
            continue;
        }
        // What the box itself refuses (no number as a whole, its own domain or range) is refused here too;
        // what it takes must lie in the balance's domain as well.
        platform::Reading reading = v.Read.value_or(platform::ReadNumber(v.Text, domain));
        if (reading.value) {
            // Once a number is read, its why is replaced by the balance's own domain check, so a
            // number passes only when that check returns an empty text.
            reading.why = platform::OutsideDomain(*reading.value, domain);
        }
        if (!reading.value || !reading.why.empty()) {
            // The domain checks write the bound as "0"; step 2's messages spell it 零, and any
            // other reason is passed through as it stands.
            const std::string what = reading.why == "不大于0" ? "不大于零"
                                     : reading.why == "小于0" ? "小于零"
                                                              : reading.why;
            return head + what + "，无法进行通风计算，请返回第2步检查！";
        }
    }
    return {};
}

// Only values that may be 0 are noted, one sentence each in list order, so a blank value that must
// be above 0 never appears here.
std::string Step2BlanksTakenAsZero(const std::vector<Step2Value>& values) {
    std::string note;
    for (const Step2Value& v : values) {
        if (v.ZeroAllowed && IsBlank(v.Text)) {
            note += "第2步的" + v.Name + "未填，按 0 计算。";
        }
    }
    return note;
}

TrafficForceChoice TrafficForceFor(int listPosition) {
    switch (listPosition) {
    case 0:
    case 2:
        // Position 0 gives case 1 and position 2 gives case 3; position 1 falls to the default and
        // is taken as two-way traffic.
        return {TrafficForceKind::OneWay, static_cast<vb::Integer>(listPosition + 1)};
    case 3:
        return {TrafficForceKind::Block1km, 4};
    default:
        return {TrafficForceKind::TwoWay, 0};
    }
}

// Example: rho 1.2, ζ 0.5 and v 5 m/s give 0.5 × 1.2 × 0.5 × 25 = 7.5 Pa for that row.
double LocalLosses(double rho, const std::vector<LocalLossRow>& rows) {
    double sum = 0;
    for (const LocalLossRow& row : rows) {
        sum += 0.5 * rho * row.Zeta * (row.v * row.v);
    }
    return sum;
}

double RequiredTotalRise(double dpm, double dpr, double dpl, double dpt) {
    return dpm + dpr + dpl - dpt;
}

std::optional<double> LeastFansForRise(double rise, double dpj) {
    // A dpj of 0 makes the quotient infinite, or NaN when the rise is 0 too, and both are refused
    // below.
    const double quotient = rise / dpj;
    if (!std::isfinite(quotient)) {
        return std::nullopt;
    }
    const double nearest = std::round(quotient);
    // Rounding to the nearest would leave the fans short of the rise by up to half a fan.
    return std::abs(quotient - nearest) <= kWholeCountTolerance ? nearest : std::ceil(quotient);
}

std::optional<vb::Integer> FansToMeetRise(double totalRise, double dpj) {
    const std::optional<double> fans = LeastFansForRise(totalRise, dpj);
    if (!fans) {
        return std::nullopt;
    }
    return vb::CInt(*fans);
}

FanCountResult FanCount(double totalRise, double dpj, double powerOfOneFan, const FanRiseInputs& fan) {
    FanCountResult r;
    // The negated comparisons also catch NaN inputs. The checks run in the order of FanCountFault,
    // and the first one that fails is the fault returned.
    if (!(fan.vj > 0) || !(fan.Aj > 0)) {
        r.Fault = FanCountFault::NoFanModel;
        return r;
    }
    if (!(fan.Ar > 0)) {
        r.Fault = FanCountFault::NoTunnelArea;
        return r;
    }
    if (!std::isfinite(dpj) || !(dpj > 0)) {
        r.Fault = FanCountFault::RiseNotPositive;
        return r;
    }
    if (!std::isfinite(totalRise)) {
        r.Fault = FanCountFault::TotalNotComputed;
        return r;
    }
    if (totalRise <= 0) {
        // The traffic force carries the design air by itself: no fan, rather than a negative count.
        return r;
    }
    const std::optional<vb::Integer> count = FansToMeetRise(totalRise, dpj);
    if (!count) {
        r.Fault = FanCountFault::CountTooLarge;
        return r;
    }
    r.Count = *count;
    // Example: 3 fans of 30 kW give a total power of 90 kW.
    r.TotalPower = *count * powerOfOneFan;
    return r;
}

} // namespace jetfan
