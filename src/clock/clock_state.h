// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running state of the two-player clock (the game's movetext is the
// record's, on the score-sheet side). Player index 0 is White, 1 is Black in
// every array.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace kronopax::clock {

struct ClockState {
  // Counting down: remaining seconds; counting up: elapsed seconds.
  std::array<int32_t, 2> ClockValue{};
  // The move each player is on; raised when the OPPONENT presses.
  std::array<int32_t, 2> MoveNumbers{};
  bool WhiteToMove = false;
  bool GameStarted = false;
  std::array<bool, 2> SecondPeriodDue{};
  std::array<bool, 2> LoadedGame{};
  // 0: never created since start-up or the setup's OK; 1: destroyed;
  // above 1: running. Every "does the clock run" test is TimerId > 1.
  int32_t TimerId = 0;
  bool ClockRunning = false;
  bool Paused = false;
  std::string BlinkText;
  // Each player's running time not yet charged as a whole second (under one
  // second), to the nanosecond. Kept across presses and pauses; zero after a
  // reset.
  std::array<std::chrono::nanoseconds, 2> Pending{};
  // DELAY: what of the player's delay is still to run before his clock
  // counts (set when his clock starts for a move, kept across a pause).
  std::array<std::chrono::nanoseconds, 2> DelayLeft{};
  // Seconds charged to each player since his clock last started for a move
  // (what BRONSTEIN gives back, up to the delay).
  std::array<int32_t, 2> MoveSeconds{};

  bool operator==(const ClockState&) const = default;
};

}  // namespace kronopax::clock
