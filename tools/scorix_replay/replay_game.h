// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the score sheet the way two players would, one half-move per line:
//   "<from><to>[<piece>] [+|#]"   e2e4, e1g1 (castling is the king's move),
//                                 e5d6 (en passant), e7e8q, d7c8n +, d8h4 #
//   "resign" or "draw"            the side to move announces it
// The side to move clicks its piece on <from>, then the square or the
// opposing piece on <to>; a promotion clicks that promotion picture and then
// the promoted pawn; "+" announces Check, "#" Mate; unless Mate was announced
// the player then presses his clock.

#include <optional>
#include <string>
#include <vector>

#include "clock/clock_engine.h"
#include "clock/quiet_ports.h"
#include "scoresheet/score_sheet.h"

namespace kronopax::replay {

struct ReplayLine {
  enum Kind { kMove, kResign, kDraw } kind = kMove;
  scoresheet::SquareIndex from = 0, to = 0;
  char promotion = 0;  // 'Q', 'R', 'B', 'N' or 0
  char mark = 0;       // '+', '#' or 0
};

// The line read, or nothing with `error` saying why.
std::optional<ReplayLine> ParseReplayLine(const std::string& text, std::string& error);

class ReplayGame {
 public:
  // Opens the score sheet and starts the game as players do: Black presses,
  // White's clock starts.
  ReplayGame();

  // Plays one line; false with `error` set when the line is malformed or the
  // board refuses it (the game is then left as it was after the refusal).
  bool Play(const std::string& text, std::string& error);

  // What the game's PGN export would hold: the committed movetext, the move
  // entered but not yet committed, and the result when the lists hold one.
  std::string Movetext() const;
  // The result ("1-0", "0-1", "1/2-1/2") found in the lists, or "".
  std::string ListsResult() const;
  const scoresheet::ScoreSheet& Sheet() const { return sheet_; }
  const clock::ClockEngine& Engine() const { return engine_; }
  // For saving and loading the game's files (replay_files.h).
  scoresheet::ScoreSheet& Sheet() { return sheet_; }
  clock::ClockEngine& Engine() { return engine_; }

 private:
  bool PlayMove(const ReplayLine& line, std::string& error);

  // Time never passes, so no clock ever runs out; every question is
  // answered OK / Yes.
  clock::StillClock clock_;
  clock::QuietTimer timer_;
  clock::SilentSound sound_;
  clock::QuietMessages messages_{true};
  clock::ClockEngine engine_;
  scoresheet::ScoreSheet sheet_;
};

}  // namespace kronopax::replay
