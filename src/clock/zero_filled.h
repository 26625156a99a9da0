// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock writes its numbers with the shared zero-filling helper.

#include "io/text.h"

namespace kronopax::clock {

using io::ZeroFilled;

}  // namespace kronopax::clock
