// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/number_domain.h"

#include "platform/vb.h"

namespace platform {

std::string OutsideDomain(double value, Domain domain) {
    // Using !(value > 0) also refuses NaN under AboveZero; Undeclared and Any accept every value.
    if (domain == Domain::AboveZero && !(value > 0)) {
        return "不大于0";
    }
    if (domain == Domain::ZeroOrAbove && value < 0) {
        return "小于0";
    }
    return {};
}

Reading ReadNumber(std::string_view text, Domain domain, bool blankAsZero) {
    // Empty or whitespace-only text is blank; it reads as 0 only for Undeclared, Any or
    // ZeroOrAbove with blankAsZero.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (blankAsZero && domain != Domain::AboveZero) {
            return {0.0, "未填，按 0 计算"};
        }
        return {std::nullopt, "未填"};
    }
    // The order is blank, then parse, then domain, so a non-number never reaches the domain check.
    const std::optional<double> value = vb::StrictNumber(text);
    if (!value) {
        return {std::nullopt, "不是数"};
    }
    if (std::string outside = OutsideDomain(*value, domain); !outside.empty()) {
        return {std::nullopt, std::move(outside)};
    }
    return {value, {}};
}

} // namespace platform
