// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arbiter's correction of the clock: each player's clock value and move
// number set while the clock stands, without a reset (two minutes added to
// the opponent after an illegal move, a clock that was set wrong).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "clock/clock_engine.h"

namespace kronopax::clock {

// The values the dialog edits: counting down the time left, counting up the
// time used, in seconds; the move each player is on.
struct ClockAdjustment {
  ByPlayer<int32_t> ClockValue{};
  ByPlayer<int32_t> MoveNumbers{};
  bool operator==(const ClockAdjustment&) const = default;
};

inline constexpr int32_t kMaxAdjustedClock = 99 * 3600 + 59 * 60 + 59;
inline constexpr int32_t kMaxAdjustedMove = 9999;

// The menu item is enabled while the clock does not run: paused, before the
// first press, after the game's end.
bool CanAdjustTime(const ClockState& state);

// The dialog's starting values: the clock as it stands (before the first
// press of a game counting down, the times the game will start with).
ClockAdjustment CurrentAdjustment(const TimeControl& tc, const ClockState& state);

// "h:mm:ss", hours without leading zeros ("0:05:00", "12:00:00").
std::string AdjustmentTimeText(int32_t seconds);
// The seconds of "h:mm:ss" (blanks around it allowed, one or two digits of
// hours, minutes and seconds below 60), or nothing.
std::optional<int32_t> ParseAdjustmentTime(const std::string& text);

// Whether the values can be applied: clocks from 0 to kMaxAdjustedClock,
// move numbers from 0 to kMaxAdjustedMove, White's equal to Black's or one
// more (the pairs a press accepts).
bool IsValidAdjustment(const ClockAdjustment& values);

// Applies valid values to the game as it stands (the clock face shows them,
// nothing else of the game changes; a game not yet started counts as
// started, so that the first press keeps them) and gives the event log's
// line: "White 0:05:00 -> 0:07:00, move 12 -> 12; Black ...". Nothing for
// values that are not valid or while the clock runs.
std::optional<std::string> ApplyAdjustment(ClockEngine& engine, const ClockAdjustment& values);

// The event-log code of an adjustment.
inline constexpr int32_t kTimeAdjustedEvent = 47015;

}  // namespace kronopax::clock
