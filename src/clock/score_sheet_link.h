// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the clock reaches the score sheet while its window exists.

#include "scoresheet/move_list.h"

namespace kronopax::clock {

class ScoreSheetLink {
 public:
  virtual ~ScoreSheetLink() = default;
  virtual bool IsVisible() const = 0;
  virtual scoresheet::MoveList& WhiteMoveList() = 0;
  virtual scoresheet::MoveList& BlackMoveList() = 0;
  virtual void CloseEditPanel() = 0;
  // The initial position, empty trays and empty lists.
  virtual void ResetBoard() = 0;

  scoresheet::MoveList& List(int player) { return player == 0 ? WhiteMoveList() : BlackMoveList(); }
};

}  // namespace kronopax::clock
