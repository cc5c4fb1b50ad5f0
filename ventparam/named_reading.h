// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/number_domain.h"

#include <string>
#include <string_view>

namespace ventparam {

/// Why `reading` has no value, after the name of its box: "终止桩号不是数", and with a station's range
/// check "终止桩号超出范围" rather than "终止桩号桩号超出范围".
inline std::string NamedReading(const platform::Reading& reading, const std::string& name) {
    constexpr std::string_view kStation = "桩号";
    if (reading.why.starts_with(kStation) && name.ends_with(kStation)) {
        return name + reading.why.substr(kStation.size());
    }
    return reading.named(name);
}

} // namespace ventparam
