// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/change_sentence.h"
#include "platform/controls.h"
#include "platform/result_steps.h"
#include "platform/vb.h"
#include "shaft/box_numbers.h"

#include <functional>
#include <string>

/// The results a shaft window's file brings back, judged as the window opens.
namespace shaft {

/// The first text box among step `step`'s results holding a text that is no number, named ("…不是数"); ""
/// for none. A figure of the step's own that is no number is no result of any input.
inline std::string StoredResultNoNumber(platform::ResultSteps& results, int step) {
    for (platform::Control* result : results.steps()[static_cast<std::size_t>(step)].results) {
        if (const auto* box = dynamic_cast<const platform::TextBox*>(result);
            box != nullptr && !box->Text().empty() && !vb::StrictNumber(box->Text())) {
            return CaptionName(box->RowCaption()) + "不是数";
        }
    }
    return {};
}

/// A stored result is shown only beside the inputs it was computed with: of the first `steps` steps, the
/// first that `shown` says shows results and that `refusal` finds standing beside an input it could not
/// have been computed with (one the file leaves blank or holds as no number) is emptied, with the steps
/// resting on it, and named as a change would be.
inline void EmptyRefusedStoredResults(platform::ResultSteps& results, int steps,
                                      const std::function<bool(int)>& shown,
                                      const std::function<std::string(int)>& refusal) {
    for (int step = 0; step < steps; ++step) {
        if (const std::string why = shown(step) ? refusal(step) : std::string(); !why.empty()) {
            results.emptiedElsewhere(step, platform::EmptiedHint(why));
            return;
        }
    }
}

} // namespace shaft
