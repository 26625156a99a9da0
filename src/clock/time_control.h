// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the players agreed (the time control) and the options that travel with
// it in the settings record. All times are whole seconds.
//
// Example: 40 moves in 2 hours, then 30 minutes, counting down:
//   ClockType = 1, FirstPeriodTime = {7200, 7200}, SecondPeriodTime = {1800, 1800},
//   MovesFirstPeriod = 40, SecondPeriodEnabled = true.

#include <cstdint>
#include <string>

#include "core/player.h"

namespace kronopax::clock {

enum ClockTypes : int32_t {
  kPerGame = 0,
  kPerMoves = 1,
  kFischer = 2,
  kHourglass = 3,
  // The bonus column holds the per-move delay for these two.
  kDelay = 4,      // each start of a player's clock waits the delay before it counts
  kBronstein = 5,  // at his press a player gets back his move's time, at most the delay
};
inline constexpr int32_t kLastClockType = kBronstein;

// The types whose clock gets the second period at the move boundary.
constexpr bool HasSecondPeriod(int32_t type) {
  return type == kPerMoves || type == kFischer || type == kDelay || type == kBronstein;
}
constexpr bool UsesDelay(int32_t type) { return type == kDelay || type == kBronstein; }

struct TimeControl {
  int32_t ClockType = kPerGame;
  bool CountDown = true;
  ByPlayer<int32_t> FirstPeriodTime{};
  ByPlayer<int32_t> SecondPeriodTime{};
  ByPlayer<int32_t> BonusTime{};
  int32_t MovesFirstPeriod = 40;
  // Derived from ClockType whenever the record is loaded: types 1 and 2.
  bool SecondPeriodEnabled = false;

  bool operator==(const TimeControl&) const = default;
};

// Names, window options and sounds: read from the same record as the time
// control, but owned by the windows that use them.
struct ClockOptions {
  ByPlayer<std::string> PlayerNames;  // UTF-8, at most 128 characters each
  bool TurnClock = false;
  bool ShowMoveNumber = true;
  bool OpenScoreSheet = true;
  int32_t ButtonSoundIndex = 1;
  int32_t FlagSoundIndex = 1;
  std::string ButtonSound = "BUTTONPUSHED";  // resource name, from the sound tables
  std::string FlagSound = "PIECEMOVED";
};

}  // namespace kronopax::clock
