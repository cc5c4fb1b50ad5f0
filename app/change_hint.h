// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/change_sentence.h"

namespace app {

// One sentence for every hint line, whoever names the change.
using platform::AddChange;
using platform::EmptiedHint;
using platform::OrBlank;

} // namespace app
