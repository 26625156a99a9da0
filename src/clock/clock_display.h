// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock face as it follows the time control and the clock state: the
// commands, a game's load and the setup dialog's OK all show a new setup
// through these.

#include "clock/clock_engine.h"

namespace kronopax::clock {

// What ShowTimes writes on the face: one of the setup's three rows (the time
// label follows the first period), or the clocks' own values.
enum class TimesKind { FirstPeriod, SecondPeriod, Bonus, ClockValues };

void ShowTimes(ClockEngine& engine, TimesKind kind);
void RefreshClockWindow(ClockEngine& engine);

// The loaded game had ended (a flag) before it was saved.
bool LoadedGameOver(const ClockEngine& engine);

}  // namespace kronopax::clock
