// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ventparam/result_inputs.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ventparam {

/// What a scheme window computes with now: step 2's inputs as its window shows them, the tunnel as the main
/// window publishes it, and `demands`, the demands the window took from the main window as its boxes show
/// them.
ResultInputs InputsShown(const std::vector<std::string>& demands = {});

/// The demands a window would take from the main window now for its own stretches, named for the hint.
using DemandsNow = std::function<std::vector<NamedDemand>()>;

/// A scheme window reopened with results computed under `computedUnder` (nullopt: a file that does not
/// say): the hint naming what of the `compared` inputs has changed since, "" when nothing. When it names a
/// change the window empties those results, and `computedUnder` becomes the inputs as they stand. Step 2's
/// inputs are compared only with step 2 open; the tunnel only when the file kept it, and the demands only
/// when the window can say what it would take now (`demandsNow`). A template's results shown on its own
/// tunnel are compared as a project's are: they were computed under the inputs it names. `resultsShown`
/// false (a template opened for another tunnel, whose results the window does not take) compares nothing
/// and forgets the inputs.
std::string ResultsOfOtherInputs(std::optional<ResultInputs>& computedUnder, unsigned compared,
                                 bool resultsShown, const DemandsNow& demandsNow = {});

} // namespace ventparam
