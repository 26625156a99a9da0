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

// Writes one row of the setup's times (or the clocks' values) on the face.
// It changes clock state in one case: the first period's row of a clock
// counting up starts both clocks at 0.
void ShowTimes(ClockEngine& engine, TimesKind kind);
// Brings the whole face in line with the clock state: buttons, flags, names,
// move numbers, push buttons. It changes clock state in one case: a clock
// standing at its start (both at 0, or both at the limit) that is no loaded
// game has its move numbers and second-period flags reset.
void RefreshClockWindow(ClockEngine& engine);

// The loaded game had ended (a flag) before it was saved.
bool LoadedGameOver(const ClockEngine& engine);

}  // namespace kronopax::clock
