// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/jet_layout.h"

#include "platform/number_domain.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace jetfan {

long long AskedCount(double value) {
    // Beyond 2^62 every count is refused alike; the bound keeps the conversion defined.
    constexpr double kBound = 4611686018427387904.0;
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<long long>(std::clamp(vb::RoundHalfEven(value), -kBound, kBound));
}

std::vector<double> JetLayoutStations(const JetLayoutSettings& s) {
    std::vector<double> stations;
    // The dialog counts from the portals as the driver meets them; on the left line the entrance is the
    // larger station.
    for (int k = 1; k <= s.N1; ++k) {
        stations.push_back(s.LeftLine ? (s.EndPile - s.D1) - (k - 1) * s.S1
                                      : (s.StartPile + s.D1) + (k - 1) * s.S1);
    }
    for (int k = s.N2; k >= 1; --k) {
        stations.push_back(s.LeftLine ? (s.StartPile + s.D2) + (k - 1) * s.S2
                                      : (s.EndPile - s.D2) - (k - 1) * s.S2);
    }
    return stations;
}

std::string LayoutHint(double placed, const std::string& countShown) {
    const std::optional<double> shown = vb::StrictNumber(countShown);
    if (!shown || placed == *shown) {
        return {};
    }
    const double required = *shown;
    return "自动布置的射流风机共" + vb::CStr(placed) + "台，与所需射流风机台数" + vb::CStr(required) +
           "台不符！";
}

std::string LayoutJudgement(const std::vector<StretchShown>& stretches,
                            const std::vector<GroupShown>& groups) {
    // No groups yet is no layout to judge.
    if (groups.empty()) {
        return {};
    }
    // A group whose fans or rise is no number is named by its row, never judged by its leading digits.
    std::vector<std::pair<double, double>> read;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const platform::Reading fans =
            platform::ReadNumber(groups[i].Fans, platform::Domain::ZeroOrAbove, false);
        const platform::Reading rise = platform::ReadNumber(groups[i].Rise, platform::Domain::Any);
        if (!fans || !rise) {
            return "射流风机布置第" + std::to_string(i + 1) + "行的" +
                   (fans ? rise.named("升压力") : fans.named("本组台数")) + "，未核对风机布置！";
        }
        read.emplace_back(*fans, *rise);
    }
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const StretchShown& stretch = stretches[k];
        // A stretch without a Δpj that is a number is not judged on it.
        const std::optional<double> dpjShown = vb::StrictNumber(stretch.Rise);
        double placed = 0;
        int wrong = 0;
        std::string first;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const GroupShown& group = groups[i];
            if (group.Stretch != k) {
                continue;
            }
            const auto [fans, groupRise] = read[i];
            placed += fans;
            if (!dpjShown) {
                continue;
            }
            // The layout writes each rise to the hundredth; a rise typed or laid out from another Δpj
            // differs there.
            const std::string ought = vb::Format(fans * *dpjShown, "0.00");
            const std::string held = vb::Format(groupRise, "0.00");
            if (held != ought && ++wrong == 1) {
                first = "桩号" + group.Station + "处" + held + "Pa，应为" + ought + "Pa";
            }
        }
        const std::string dpj = vb::Format(dpjShown.value_or(0), "0.000");
        const std::string rise = std::to_string(wrong) + "组升压力与本组台数×Δpj=" + dpj + "Pa不符";
        if (stretch.Name.empty()) {
            // The whole tunnel: each finding on its own, the first group that differs named.
            if (const std::string count = LayoutHint(placed, stretch.Count); !count.empty()) {
                lines.push_back(count);
            }
            if (wrong > 0) {
                lines.push_back(rise + "（" + first + "）！");
            }
            continue;
        }
        // A section of several: its findings in one short sentence, so that every section's fits the line.
        std::vector<std::string> found;
        if (!LayoutHint(placed, stretch.Count).empty()) {
            found.push_back("布置" + vb::CStr(placed) + "台与所需" +
                            vb::CStr(vb::StrictNumber(stretch.Count).value_or(0)) + "台不符");
        }
        if (wrong > 0) {
            found.push_back(rise);
        }
        if (!found.empty()) {
            lines.push_back(stretch.Name + "：" + found[0] + (found.size() > 1 ? "，" + found[1] : "") +
                            "！");
        }
    }
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : " ") + line;
    }
    return joined;
}

} // namespace jetfan
