// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_game.h"

#include <cctype>

#include "io/text.h"

namespace kronopax::replay {

namespace {

using scoresheet::Piece;
using scoresheet::Role;
using scoresheet::SquareIndex;
using scoresheet::SquareName;

// Turns lines of text into the clicks and clock presses of a game. ParseReplayLine checks only the
// form of a line; Play then sends a resignation or draw straight to the sheet and hands a move to
// PlayMove, which tests the squares before clicking and the board after. The engine tells whose
// turn it is and the sheet holds the position, so the two must advance together.
std::string Trim(const std::string& s) { return std::string(io::TrimWhiteSpace(s)); }

// 0 stands for no square, both for a text too short and for a character out of range. With "e2e4"
// and at = 2 it reads 'e' and '4' and returns MakeSquare(5, 4).
SquareIndex SquareAt(const std::string& s, size_t at) {
  if (at + 1 >= s.size()) return 0;
  const char f = s[at], r = s[at + 1];
  if (f < 'a' || f > 'h' || r < '1' || r > '8') return 0;
  return scoresheet::MakeSquare(f - 'a' + 1, r - '0');
}

}  // namespace

std::optional<ReplayLine> ParseReplayLine(const std::string& text, std::string& error) {
  const std::string t = Trim(text);
  ReplayLine line;
  if (t == "resign" || t == "draw") {
    line.kind = t == "resign" ? ReplayLine::kResign : ReplayLine::kDraw;
    return line;
  }
  std::string move = t;
  const auto blank = t.find_first_of(" \t");
  if (blank != std::string::npos) {
    move = t.substr(0, blank);
    const std::string mark = Trim(t.substr(blank));
    if (mark != "+" && mark != "#") {
      error = "expected \"+\" or \"#\" after the move, found \"" + mark + "\"";
      return std::nullopt;
    }
    // The test above lets through a single character, so the first one is the whole mark.
    line.mark = mark[0];
  }
  line.from = SquareAt(move, 0);
  line.to = SquareAt(move, 2);
  // Too short a move shows up as a zero square: in "e2e" the second square has no rank.
  if (line.from == 0 || line.to == 0 || move.size() > 5) {
    error = "expected <from><to>[<piece>] [+|#], \"resign\" or \"draw\"";
    return std::nullopt;
  }
  if (move.size() == 5) {
    const char p = static_cast<char>(std::toupper(static_cast<unsigned char>(move[4])));
    if (p != 'Q' && p != 'R' && p != 'B' && p != 'N') {
      error = "a promotion piece is one of q, r, b, n";
      return std::nullopt;
    }
    line.promotion = p;
  }
  return line;
}

ReplayGame::ReplayGame() : engine_({sound_, messages_, timer_, clock_}), sheet_(engine_) {
  // Three hours each; the still clock never takes any of it.
  engine_.Tc().FirstPeriodTime = {10800, 10800};
  sheet_.Load();
  sheet_.SetVisible(true);
  engine_.PressClock(Player::Black);
}

bool ReplayGame::Play(const std::string& text, std::string& error) {
  const auto line = ParseReplayLine(text, error);
  if (!line) return false;
  if (line->kind != ReplayLine::kMove) {
    sheet_.OnSayClick(line->kind == ReplayLine::kResign ? scoresheet::SayBox::kResign
                                                        : scoresheet::SayBox::kDraw);
    return true;
  }
  return PlayMove(*line, error);
}

bool ReplayGame::PlayMove(const ReplayLine& line, std::string& error) {
  const Colour colour = engine_.State().WhiteToMove ? Colour::White : Colour::Black;
  const auto& board = sheet_.Position();
  // Looks the square up at each call, so the same test serves before the clicks and after them.
  const auto ofMover = [&](SquareIndex s) {
    const auto piece = board.PieceAt(s);
    return piece && piece->colour == colour;
  };
  if (!ofMover(line.from)) {
    error = std::string("no ") + (colour == Colour::White ? "white" : "black") + " piece on " +
            SquareName(line.from);
    return false;
  }
  const auto target = board.PieceAt(line.to);
  if (target && target->role == Role::King) {
    error = "a king stands on " + SquareName(line.to);
    return false;
  }
  if (ofMover(line.to)) {
    error = "a piece of the mover's colour stands on " + SquareName(line.to);
    return false;
  }

  sheet_.OnPieceClick(colour, line.from);
  // An en passant capture such as e5d6 finds its target square empty and so goes through the
  // square click.
  if (!target) {
    sheet_.OnSquareClick(line.to);
  } else {
    sheet_.OnPieceClick(Opponent(colour), line.to);
  }
  // The outcome of the clicks is read from the board: the mover's piece must stand on the new
  // square and have left the old one.
  if (!ofMover(line.to) || !board.IsVacant(line.from)) {
    error = "the board did not take the move";
    return false;
  }
  if (line.promotion != 0) {
    sheet_.OnPromotionPictureClick(line.promotion);
    sheet_.OnPieceClick(colour, line.to);
    const auto role = scoresheet::RoleOfLetter(line.promotion);
    if (!role || board.PieceAt(line.to) != Piece{colour, *role}) {
      error = "the board did not take the promotion";
      return false;
    }
  }
  if (line.mark == '+') sheet_.OnSayClick(scoresheet::SayBox::kCheck);
  // The press is what passes the turn, and the next line takes its colour from that; after Mate
  // none is made here.
  if (line.mark == '#') {
    sheet_.OnSayClick(scoresheet::SayBox::kMate);
  } else {
    engine_.PressClock(colour);
  }
  return true;
}

std::string ReplayGame::ListsResult() const {
  // As the score file reads the lists: row by row over White's list, White's
  // row then Black's, the last result found counts.
  auto trimmed = [](const std::string& row) { return Trim(row); };
  auto isResult = [](const std::string& t) { return t == "1-0" || t == "0-1" || t == "1/2-1/2"; };
  std::string result;
  const auto& white = sheet_.List(Player::White);
  const auto& black = sheet_.List(Player::Black);
  for (int i = 0; i < white.ListCount(); ++i) {
    if (isResult(trimmed(white.Row(i)))) result = trimmed(white.Row(i));
    // Black's list can be the shorter one, hence the bound. If row i holds "1-0" for White and
    // "0-1" for Black, "0-1" is kept.
    if (i < black.ListCount() && isResult(trimmed(black.Row(i)))) result = trimmed(black.Row(i));
  }
  return result;
}

std::string ReplayGame::Movetext() const {
  const scoresheet::Movetext& m = scoresheet::GameRecord::MovetextOf(engine_);
  return m.Recorded + m.Pending.Text + ListsResult();
}

}  // namespace kronopax::replay
