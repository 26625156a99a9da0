// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running state of the two-player clock and the game's movetext.
// Player index 0 is White, 1 is Black in every array.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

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
  int32_t CurrentPlayer = 0;
  std::string TimeText;
  bool MovetextComplete = true;
  // The pending move: [0] whole text (ends in one blank), [1] White's move
  // number, [2] ". ", [3] piece letter, [4] disambiguation, [5] result token.
  std::array<std::string, 6> MoveParts;
  std::string GameMovetext;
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
  // The mover's clock value after each press that recorded a move, in the
  // order of the moves in GameMovetext; -1 where it is not known (a loaded
  // game whose PGN had no clock comments).
  std::vector<int32_t> MoveClocks;

  bool operator==(const ClockState&) const = default;
};

}  // namespace kronopax::clock
