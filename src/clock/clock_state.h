// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running state of the two-player clock, every pair of it by player (the
// game's movetext is the record's, on the score-sheet side).

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "core/player.h"

namespace kronopax::clock {

struct ClockState {
  // Counting down: remaining seconds; counting up: elapsed seconds.
  ByPlayer<int32_t> ClockValue{};
  // The move each player is on; raised when the OPPONENT presses.
  ByPlayer<int32_t> MoveNumbers{};
  bool WhiteToMove = false;
  bool GameStarted = false;
  ByPlayer<bool> SecondPeriodDue{};
  ByPlayer<bool> LoadedGame{};
  // 0: never created since start-up or the setup's OK; 1: destroyed;
  // above 1: running. Every "does the clock run" test is TimerId > 1.
  int32_t TimerId = 0;
  bool ClockRunning = false;
  bool Paused = false;
  std::string BlinkText;
  // Each player's running time not yet charged as a whole second (under one
  // second), to the nanosecond. Kept across presses and pauses; zero after a
  // reset.
  ByPlayer<std::chrono::nanoseconds> Pending{};
  // DELAY: what of the player's delay is still to run before his clock
  // counts (set when his clock starts for a move, kept across a pause).
  ByPlayer<std::chrono::nanoseconds> DelayLeft{};
  // Seconds charged to each player since his clock last started for a move
  // (what BRONSTEIN gives back, up to the delay).
  ByPlayer<int32_t> MoveSeconds{};

  bool operator==(const ClockState&) const = default;
};

}  // namespace kronopax::clock
