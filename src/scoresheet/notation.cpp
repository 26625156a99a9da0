// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/notation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kronopax::scoresheet {

namespace {

// Spells moves for the score sheet and works out when a SAN move must also name its start square.
// RivalPieces searches outwards from the destination, by knight jumps or along rays, for pieces
// equal to the mover, then drops the mover itself and those pinned to their king.
// DisambiguationFor turns that list into the shortest part of the start square that tells the
// mover apart. Nothing is kept between calls, but the search needs the board as it stood before
// the move, with the mover still on its start square.
struct Step {
  int df, dr;
};
constexpr std::array<Step, 4> kStraight{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<Step, 4> kDiagonal{{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
constexpr std::array<Step, 8> kKnight{
    {{-2, -1}, {-2, 1}, {-1, 2}, {1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}}};

int Sign(int v) { return (v > 0) - (v < 0); }

// Walks from `to` along `step` and adds the first piece met if it is `mover`.
void RayRivals(const Board& b, SquareIndex to, Step step, Piece mover,
               std::vector<SquareIndex>& out) {
  int f = FileOf(to) + step.df, r = RankOf(to) + step.dr;
  for (; OnBoard(f, r); f += step.df, r += step.dr) {
    // The first square that is not vacant ends the ray, whether or not it holds a match: a piece
    // further out could not pass it to reach `to`.
    if (b.IsVacant(MakeSquare(f, r))) continue;
    if (b.PieceAt(MakeSquare(f, r)) == mover) out.push_back(MakeSquare(f, r));
    return;
  }
}

// Would the piece on `from`, once on `to`, leave its king open to an enemy
// rook, bishop or queen along the line through `from`?
bool Pinned(const Board& before, SquareIndex from, SquareIndex to) {
  const std::optional<Piece> mover = before.PieceAt(from);
  if (!mover) return false;
  const SquareIndex king = before.KingSquare(mover->colour);
  // 0 stands for no king on the board, so there is nothing to expose.
  if (king == 0) return false;
  const int df = FileOf(from) - FileOf(king), dr = RankOf(from) - RankOf(king);
  const bool straight = df == 0 || dr == 0;
  if (!straight && std::abs(df) != std::abs(dr)) return false;

  // The move is tried on a copy. A piece that moves along the line, towards the king or towards
  // the attacker, is then met at `to` and still shields the king.
  Board after = before;
  after.Place(to, *mover);
  after.Clear(from);
  const Step step{Sign(df), Sign(dr)};
  int f = FileOf(king) + step.df, r = RankOf(king) + step.dr;
  bool passedFrom = false;
  for (; OnBoard(f, r); f += step.df, r += step.dr) {
    const SquareIndex s = MakeSquare(f, r);
    if (s == from) passedFrom = true;
    if (after.IsVacant(s)) continue;
    const std::optional<Piece> p = after.PieceAt(s);
    // Only a line the move opens counts: the attacker stands beyond `from`.
    if (!passedFrom || !p || p->colour == mover->colour) return false;
    return p->role == Role::Queen || p->role == (straight ? Role::Rook : Role::Bishop);
  }
  return false;
}

}  // namespace

std::string SquareName(SquareIndex square) {
  const std::string digits = std::to_string(square);
  // The tens digit is the file: for 52, '5' - '1' is 4, which is four letters on from 'a', and '2'
  // is kept as the rank.
  if (digits.size() != 2 || digits[0] < '1' || digits[0] > '8') return {};
  return std::string(1, static_cast<char>('a' + (digits[0] - '1'))) + digits[1];
}

std::string SeparatorFor(MoveKinds kind) {
  if (kind == kPlainMove) return "-";
  if (kind == kCapture || kind == kEnPassant) return "x";
  return {};
}

void TrimTrailingResult(std::string& movetext) {
  if (movetext.ends_with("*")) {
    movetext.pop_back();
  } else if (movetext.ends_with("1-0") || movetext.ends_with("0-1")) {
    movetext.resize(movetext.size() - 3);
  } else if (movetext.ends_with("1/2-1/2")) {
    movetext.resize(movetext.size() - 7);
  }
}

std::vector<SquareIndex> RivalPieces(const Board& before, SquareIndex from, SquareIndex to) {
  const std::optional<Piece> mover = before.PieceAt(from);
  if (!mover) return {};
  std::vector<SquareIndex> found;
  switch (mover->role) {
    case Role::Knight:
      for (const Step s : kKnight) {
        const int f = FileOf(to) + s.df, r = RankOf(to) + s.dr;
        if (OnBoard(f, r) && before.PieceAt(MakeSquare(f, r)) == mover) {
          found.push_back(MakeSquare(f, r));
        }
      }
      break;
    case Role::Rook:
      for (const Step s : kStraight) RayRivals(before, to, s, *mover, found);
      break;
    case Role::Bishop:
      for (const Step s : kDiagonal) RayRivals(before, to, s, *mover, found);
      break;
    case Role::Queen:
      for (const Step s : kStraight) RayRivals(before, to, s, *mover, found);
      for (const Step s : kDiagonal) RayRivals(before, to, s, *mover, found);
      break;
    case Role::King:
    case Role::Pawn:
      return {};
  }
  // The search starts at `to`, so it meets the mover on `from` as well; that one is no rival.
  std::erase_if(found, [&](SquareIndex s) { return s == from || Pinned(before, s, to); });
  return found;
}

std::string DisambiguationFor(SquareIndex from, const std::vector<SquareIndex>& rivals) {
  if (rivals.empty()) return {};
  const std::string name = SquareName(from);
  const auto sameFile = [&](SquareIndex s) { return FileOf(s) == FileOf(from); };
  const auto sameRank = [&](SquareIndex s) { return RankOf(s) == RankOf(from); };
  // The file is tried before the rank. Knights on b1 and f3 going to d2 give "b"; rooks on a1 and
  // a5 going to a3 share the file, so the one from a1 gives "1".
  if (std::none_of(rivals.begin(), rivals.end(), sameFile)) return name.substr(0, 1);
  if (std::none_of(rivals.begin(), rivals.end(), sameRank)) return name.substr(1, 1);
  return name;
}

}  // namespace kronopax::scoresheet
