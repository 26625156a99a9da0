// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock tells the game's record: the movetext and, while its window
// is shown, the score sheet. The record lives on the score-sheet side and
// keeps its own state; the clock only says what happened and asks the two
// things its commands need to know.

#include <cstdint>

#include "core/player.h"

namespace kronopax::clock {

struct PressEvent {
  Player Presser = Player::White;
  // The turn and White's move number as the press found them.
  bool WhiteWasToMove = false;
  int32_t WhiteMoveNumber = 0;
  // The presser's clock value once the press is done (credits included).
  int32_t PresserClock = 0;
};

class RecordEvents {
 public:
  virtual ~RecordEvents() = default;
  // A press that went through: the clock now runs for the presser's opponent
  // and the move numbers are raised.
  virtual void Pressed(const PressEvent& press) = 0;
  // Player p's flag falls; the clock state is still the one it fell in.
  virtual void FlagFalling(Player p) = 0;
  // A new game starts on the clock (a reset, the setup's OK, a load): the
  // record starts empty, and so does a shown score sheet.
  virtual void NewGame() = 0;

  virtual bool SheetShown() const = 0;
  // A shown score sheet has a row in either list.
  virtual bool SheetHasRows() const = 0;
};

}  // namespace kronopax::clock
