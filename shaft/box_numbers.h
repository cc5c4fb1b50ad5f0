// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/number_domain.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace shaft {

/// A number a step reads, with the name its refusal gives the box or the cell.
struct NamedReading {
    const platform::Reading& reading;
    std::string_view name;
};

/// The first of `readings` that has no value, named ("排风机效率η不大于0"); "" when every one has one. A
/// step reads all its numbers first and computes only once this is "", so that no figure rests on a
/// value that is none.
inline std::string FirstRefused(std::initializer_list<NamedReading> readings) {
    for (const NamedReading& r : readings) {
        if (!r.reading) {
            return r.reading.named(r.name);
        }
    }
    return {};
}

/// A box's row caption as a sentence names it: "排风机设计风压ptot(Pa):" as "排风机设计风压ptot(Pa)".
inline std::string CaptionName(std::string caption) {
    for (std::string_view colon : {":", "："}) {
        if (caption.ends_with(colon)) {
            caption.erase(caption.size() - colon.size());
        }
    }
    return caption;
}

/// Why the jet-fan groups (station, fans, rise, as their list holds them) cannot be computed with, naming the
/// first row and cell that holds no number it can ("射流风机布置第2行升压力不是数"); "" when every one does.
/// A group's fans and rise are above 0, as 添加 takes them.
inline std::string GroupRowsRefusal(const std::vector<std::array<std::string, 3>>& rows) {
    constexpr const char* kNames[] = {"桩号", "台数", "升压力"};
    constexpr platform::Domain kDomains[] = {platform::Domain::Any, platform::Domain::AboveZero,
                                             platform::Domain::AboveZero};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (const platform::Reading cell = platform::ReadNumber(rows[r][c], kDomains[c], false); !cell) {
                return "射流风机布置第" + std::to_string(r + 1) + "行" + cell.named(kNames[c]);
            }
        }
    }
    return {};
}

} // namespace shaft
