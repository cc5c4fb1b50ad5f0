// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// What every hint line says after the changes it names.
inline constexpr std::string_view kEmptiedSentence = "原计算结果已清空，请重新计算。";

/// Adds "<name>已由<was>变为<is>" to the changes a hint line names, "，" between them; the values go in as
/// the caller shows them.
inline void AddChange(std::string& changes, std::string_view name, std::string_view was,
                      std::string_view is) {
    if (!changes.empty()) {
        changes += "，";
    }
    changes.append(name).append("已由").append(was).append("变为").append(is);
}

/// A value as a change names it: "空" for none.
inline std::string OrBlank(const std::string& text) {
    return text.empty() ? std::string("空") : text;
}

/// The hint of results emptied because of `changes`: the changes and the request to compute again; "" when
/// nothing changed.
inline std::string EmptiedHint(const std::string& changes) {
    return changes.empty() ? changes : changes + "，" + std::string(kEmptiedSentence);
}

} // namespace platform
