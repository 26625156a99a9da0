// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of the game the clock times: its movetext, and the score sheet
// while its window exists. It lives as long as the clock (the clock keeps
// it), hears the clock's presses, flags and new games, and answers them
// itself: a press commits the pending move and pads the presser's list, a
// flag writes the result, a new game empties the movetext and the sheet.

#include "clock/clock_engine.h"
#include "clock/record_events.h"
#include "scoresheet/movetext.h"

namespace kronopax::scoresheet {

class ScoreSheet;

class GameRecord final : public clock::RecordEvents {
 public:
  // The record of `engine`'s game, made when first asked for.
  static GameRecord& Of(clock::ClockEngine& engine);
  // The movetext of `engine`'s game (empty while it has no record).
  static const Movetext& MovetextOf(const clock::ClockEngine& engine);

  Movetext& Moves() { return moves_; }
  const Movetext& Moves() const { return moves_; }
  // The score sheet while its window exists (nullptr otherwise).
  ScoreSheet* Sheet() const { return sheet_; }

  void Pressed(const clock::PressEvent& press) override;
  void FlagFalling(Player p) override;
  void NewGame() override;
  bool SheetShown() const override;
  bool SheetHasRows() const override;

 private:
  GameRecord() = default;
  friend class ScoreSheet;
  void Attach(ScoreSheet* sheet) { sheet_ = sheet; }
  void Detach(const ScoreSheet* sheet) {
    if (sheet_ == sheet) sheet_ = nullptr;
  }
  // The pending move goes into the movetext (a "??" when there is none).
  void CommitPendingMove(const clock::PressEvent& press);

  Movetext moves_;
  ScoreSheet* sheet_ = nullptr;
};

}  // namespace kronopax::scoresheet
