// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The values a number input can hold, declared once where its window declares its inputs: a flow, a
/// length or an efficiency is above 0, a loss coefficient or a count may be 0, a slope or a temperature
/// in °C may be anything. Undeclared is what an input has until its window says; it reads as Any but is
/// a fault of the window (the tests find such inputs).
enum class Domain { Undeclared, Any, ZeroOrAbove, AboveZero };

/// A number as a calculation may use it, or why there is none. Reading a value through this is what
/// keeps a refused value's bare number out of every calculation: there is no number to take.
struct Reading {
    std::optional<double> value;
    /// Why there is no value ("未填", "不是数", "不大于0", "小于0", a range check's sentence), or the note
    /// on a blank read as 0 ("未填，按 0 计算"); "" for a number as typed.
    std::string why;

    explicit operator bool() const { return value.has_value(); }
    /// The value; a reader that forgot to ask whether there is one stops here rather than compute with none.
    double operator*() const { return value.value(); }
    /// The box's name followed by why: "空气密度ρ不是数".
    std::string named(std::string_view name) const { return std::string(name) + why; }
};

/// What `text` is worth in `domain`. A text that is no number as a whole (a leading number does not count:
/// "12m", "1e999", "１２") never has a value. A blank is 0, with a note, where 0 lies in the domain and
/// `blankAsZero`; otherwise it is refused as "未填".
Reading ReadNumber(std::string_view text, Domain domain, bool blankAsZero = true);

/// The sentence of a number outside `domain`, "" when it lies inside.
std::string OutsideDomain(double value, Domain domain);

} // namespace platform
