// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/game_record.h"

#include <memory>

#include "scoresheet/score_sheet.h"

namespace kronopax::scoresheet {

// Keeps the movetext of the engine's game and passes clock events on to the score sheet while that
// is visible. Of installs a record in the engine when it finds none, whereas MovetextOf only
// reads. A press commits the pending move first, then notes the clock value, then pads the
// presser's list.
GameRecord& GameRecord::Of(clock::ClockEngine& engine) {
  if (auto* record = dynamic_cast<GameRecord*>(engine.Record())) return *record;
  std::unique_ptr<GameRecord> made(new GameRecord);
  // Taken before the hand-over, as made is null after the move.
  GameRecord& record = *made;
  engine.SetRecord(std::move(made));
  return record;
}

const Movetext& GameRecord::MovetextOf(const clock::ClockEngine& engine) {
  static const Movetext kNone;
  const auto* record = dynamic_cast<const GameRecord*>(engine.Record());
  return record != nullptr ? record->moves_ : kNone;
}

void GameRecord::CommitPendingMove(const clock::PressEvent& press) {
  std::string& pending = moves_.Pending.Text;
  if (!pending.empty() || press.WhiteMoveNumber < 1) {
    moves_.Recorded += pending;
  } else {
    moves_.Complete = false;
    moves_.Recorded +=
        press.WhiteWasToMove ? std::to_string(press.WhiteMoveNumber) + ". ?? " : "?? ";
  }
  pending.clear();
}

void GameRecord::Pressed(const clock::PressEvent& press) {
  const std::size_t before = moves_.Recorded.size();
  CommitPendingMove(press);
  // With nothing pending and a move number below 1 no text is added, so no clock value is either;
  // this keeps Clocks in step with Recorded.
  if (moves_.Recorded.size() > before) moves_.Clocks.push_back(press.PresserClock);
  if (SheetShown()) sheet_->PadListAfterPress(press.Presser);
}

void GameRecord::FlagFalling(Player /*p*/) {
  if (SheetShown()) sheet_->WriteFlagResult();
}

void GameRecord::NewGame() {
  moves_ = Movetext();
  if (!SheetShown()) return;
  sheet_->ResetBoard();
  sheet_->CloseEditPanel();
}

bool GameRecord::SheetShown() const { return sheet_ != nullptr && sheet_->IsVisible(); }

bool GameRecord::SheetHasRows() const {
  return SheetShown() && (sheet_->List(Player::White).ListCount() > 0 ||
                          sheet_->List(Player::Black).ListCount() > 0);
}

}  // namespace kronopax::scoresheet
