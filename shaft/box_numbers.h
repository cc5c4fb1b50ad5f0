// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/number_domain.h"

#include <initializer_list>
#include <string>
#include <string_view>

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

} // namespace shaft
