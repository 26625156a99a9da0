// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-move delay of the DELAY and BRONSTEIN clock types. The delay is the
// bonus column of the time control (TimeControl::BonusTime, seconds).
//
// DELAY: when a player's clock starts for a move, it first waits the delay,
// then counts down. Example, delay 5 s: a move of 3.2 s costs nothing, one of
// 7.4 s costs the 2.4 s beyond the delay.
// BRONSTEIN: the clock counts down at once; at the press the player gets back
// the seconds charged during that move, at most the delay.

#include <chrono>
#include <cstdint>
#include <string>

#include "clock/clock_state.h"
#include "clock/time_control.h"

namespace kronopax::clock {

// Player q's clock starts for a new move: his delay runs afresh and his
// move's charged seconds start from zero.
void StartMoveDelay(const TimeControl& tc, ClockState& state, Player q);

// Of `elapsed` of player c's running time, the part his delay absorbs is
// taken off DelayLeft; the rest, which his clock counts, is returned.
std::chrono::nanoseconds ConsumeDelay(ClockState& state, Player c,
                                      std::chrono::nanoseconds elapsed);

// What player p's press adds to his clock: the bonus for the types that have
// one, the time back for BRONSTEIN, nothing for DELAY.
int32_t PressCredit(const TimeControl& tc, const ClockState& state, Player p);

// The time until player c's delay display changes, or 0 when his delay has
// run out.
std::chrono::nanoseconds NextDelayStep(const ClockState& state, Player c);

// The face's text of player c's delay ("Delay 00:05", the seconds left,
// rounded up), empty when none runs.
std::string DelayText(const std::string& caption, const ClockState& state, Player c);

}  // namespace kronopax::clock
