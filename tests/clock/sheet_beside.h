// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real game record and score sheet beside a clock engine, for tests of
// what the clock's presses, flags and new games do to the lists and to the
// movetext.

#include "clock/clock_engine.h"
#include "scoresheet/game_record.h"
#include "scoresheet/score_sheet.h"

namespace kronopax::clock::testing {

struct SheetBeside {
  explicit SheetBeside(ClockEngine& engine) : model(engine) { model.SetVisible(true); }

  // The edit panel opened on the last row of White's list (which must exist).
  void OpenEditPanel() {
    white.SelectLast();
    model.OnListMouseUp(Player::White, scoresheet::kRightButton);
    model.EditMove();
  }
  bool EditPanelOpen() const { return model.EditPanel().Visible; }
  scoresheet::Movetext& Moves() { return model.Record().Moves(); }

  scoresheet::ScoreSheet model;
  scoresheet::MoveList& white = model.List(Player::White);
  scoresheet::MoveList& black = model.List(Player::Black);
};

}  // namespace kronopax::clock::testing
