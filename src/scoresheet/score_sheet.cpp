// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/score_sheet.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "io/text.h"

namespace kronopax::scoresheet {

namespace {

// `s` without its last `n` characters (nothing left when it is shorter).
std::string DropLast(std::string_view s, size_t n) {
  return s.size() > n ? std::string(s.substr(0, s.size() - n)) : std::string();
}

// Twips are whole numbers; a half rounds to the even neighbour.
int RoundTwips(double v) { return static_cast<int>(std::lrint(v)); }

// Besides checking a promotion choice, this picks the pieces that may need disambiguation in SAN:
// neither king nor pawn is in the set, and lower-case file letters do not match.
bool IsPromotionLetter(char c) { return c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }

}  // namespace

Rect layout::SquareRect(SquareIndex square) {
  // Tops are looked up by rank because the rows are not evenly spaced: rank 5 is 325 above rank 4,
  // rank 4 is 335 above rank 3. Entry 0 only fills the place of a rank that does not exist.
  static constexpr std::array<int, 9> kTopOfRank{0, 2420, 2090, 1760, 1425, 1100, 770, 450, 120};
  if (!IsSquare(square)) return {};
  return {360 + kSquareSize * (FileOf(square) - 1), kTopOfRank[static_cast<size_t>(RankOf(square))],
          kSquareSize, kSquareSize};
}

// The sheet's changes go out with the clock's, in the one notice of the action.
class ScoreSheet::ChangeScope {
 public:
  explicit ChangeScope(ScoreSheet& sheet) : scope_(sheet.engine_, kSheetChanges) {}

 private:
  clock::ClockEngine::ChangeScope scope_;
};

// The record belongs to the engine rather than to this sheet, so the sheet registers itself there
// and must take itself off again in the destructor, or the record would keep a pointer to a dead
// object.
ScoreSheet::ScoreSheet(clock::ClockEngine& engine)
    : engine_(engine), record_(GameRecord::Of(engine)) {
  record_.Attach(this);
}

ScoreSheet::~ScoreSheet() { record_.Detach(this); }

clock::Subscription ScoreSheet::AddObserver(std::function<void()> observer) {
  // The engine reports every kind of change; the wrapper passes on only notices that include a
  // sheet change, so a plain clock tick does not wake a sheet observer.
  return engine_.AddObserver([o = std::move(observer)](clock::Changes what) {
    if (what.Any(kSheetChanges)) o();
  });
}

// Brings the sheet to its starting state. `ready_` is set after the board has been reset, because
// RecordMove writes no row until then.
void ScoreSheet::Load() {
  ChangeScope scope(*this);
  CloseEditPanel();
  ComputePieceInset();
  ColourSquares(std::to_string(kDarkSquares), std::to_string(kLightSquares));
  ResetBoard();
  ready_ = true;
  OnSayClick(SayBox::kCheck);
}

// ---- Board and position ----

void ScoreSheet::PlacePiece(SquareIndex square, Piece piece) {
  // The old picture goes before the new piece is placed, so that it is not left standing for the
  // new occupant.
  ChangeScope scope(*this);
  board_.DestroyPicture(square);
  board_.Place(square, piece);
}

void ScoreSheet::PlaceCode(SquareIndex square, const PieceCode& code) {
  ChangeScope scope(*this);
  board_.DestroyPicture(square);
  board_.SetCode(square, code);
}

void ScoreSheet::ClearSquare(SquareIndex square) {
  ChangeScope scope(*this);
  board_.DestroyPicture(square);
  board_.Clear(square);
}

// Carries out the move named by FromSquare and ToSquare in `input_`. MoveToEmptySquare calls it
// for the piece in hand, and Castling calls it a second time after pointing both fields at the
// rook. It checks no rules and writes no notation.
void ScoreSheet::MovePiece() {
  ChangeScope scope(*this);
  const SquareIndex from = input_.FromSquare, to = input_.ToSquare;
  // The arriving picture is a new element; the leaving one goes with its tip.
  board_.DestroyPicture(to);
  board_.Move(from, to);
  board_.DestroyPicture(from);
  input_.MovingImage.reset();
  input_.TargetImage.reset();
}

void ScoreSheet::ResetBoard() {
  ChangeScope scope(*this);
  // By file, 1 for a to 8 for h.
  static constexpr std::array<Role, 9> kBackRank{Role::Pawn,   Role::Rook,   Role::Knight,
                                                 Role::Bishop, Role::Queen,  Role::King,
                                                 Role::Bishop, Role::Knight, Role::Rook};
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      const SquareIndex s = MakeSquare(f, r);
      const std::optional<Piece> standing = board_.PieceAt(s);
      if (r >= 3 && r <= 6) {
        if (standing) board_.DestroyPicture(s);
        // Cleared even where PieceAt finds nothing, since a square can be occupied by a code that
        // names no piece.
        board_.Clear(s);
        continue;
      }
      const Colour colour = r <= 2 ? Colour::White : Colour::Black;
      // A picture of the right colour already standing there is kept.
      if (!standing || standing->colour != colour) board_.DestroyPicture(s);
      // The back rank is the same for both colours by file: file 5 gives the king on e1 and on e8.
      // Ranks 2 and 7 get pawns.
      const Role role = (r == 1 || r == 8) ? kBackRank[static_cast<size_t>(f)] : Role::Pawn;
      board_.Place(s, Piece{colour, role});
    }
  }
  trays_.HideAll();
  for (MoveList& list : lists_) list.Clear();
  // A piece in hand, a tray pick or a promotion choice belonged to the
  // position just given up.
  ClearSelection();
}

void ScoreSheet::ColourSquares(const std::string& dark, const std::string& light) {
  ChangeScope scope(*this);
  // The colours arrive as decimal text; strtol gives 0 for text that does not start with a number.
  const auto darkValue = static_cast<int32_t>(std::strtol(dark.c_str(), nullptr, 10));
  const auto lightValue = static_cast<int32_t>(std::strtol(light.c_str(), nullptr, 10));
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      squareColours_[static_cast<size_t>(MakeSquare(f, r))] =
          (f + r) % 2 == 1 ? lightValue : darkValue;
    }
  }
}

int32_t ScoreSheet::SquareColour(SquareIndex square) const {
  return IsSquare(square) ? squareColours_[static_cast<size_t>(square)] : 0;
}

int ScoreSheet::PieceInsetFor(int squareWidth, int pictureWidth) {
  return RoundTwips((squareWidth - pictureWidth) / 2.0);
}

void ScoreSheet::ComputePieceInset() {
  pieceInset_ = PieceInsetFor(layout::kSquareSize, layout::kPictureSize);
}

// Drops whatever the player has in hand: pick-ups, a tray pick, a promotion choice and the list a
// menu was opened for. FromSquare, ToSquare and MoveKind keep their old values, so they mean
// something only together with a selection.
void ScoreSheet::ClearSelection() {
  ChangeScope scope(*this);
  input_.Selected.fill(false);
  input_.TrayPick.fill(false);
  input_.PromotionPending = false;
  input_.ContextList.reset();
  input_.MovingImage.reset();
  input_.TargetImage.reset();
  input_.TrayImage.reset();
  input_.PromotionChoice = 0;
  input_.CurrentMoveList.reset();
}

HitTarget ScoreSheet::HitTest(SquareIndex square, int x, int y) const {
  if (!board_.HasPicture(square)) return HitTarget::kSquare;
  // The coordinates count from the square's own corner. The picture's range includes `lo` but not
  // `hi`, so a click exactly on the far edge belongs to the square.
  const int lo = pieceInset_, hi = pieceInset_ + layout::kPictureSize;
  return (x >= lo && x < hi && y >= lo && y < hi) ? HitTarget::kPiece : HitTarget::kSquare;
}

void ScoreSheet::OnBoardClick(SquareIndex square, int x, int y) {
  if (HitTest(square, x, y) == HitTarget::kPiece) {
    OnPieceClick(board_.PieceAt(square)->colour, square);
  } else {
    OnSquareClick(square);
  }
}

// ---- Move input ----

bool ScoreSheet::PickUpHolds() const {
  const std::optional<Piece> held = board_.PieceAt(input_.FromSquare);
  const auto holds = [&](Colour c) { return held && held->colour == c; };
  return (!input_.Selected[Colour::White] || holds(Colour::White)) &&
         (!input_.Selected[Colour::Black] || holds(Colour::Black));
}

// Sorts a click on a piece into three cases: the opponent, being on move, takes it; the side to
// move picks it up; or, with a promotion letter chosen, it is tested as the piece to promote. A
// click on a piece whose side is not on move otherwise does nothing.
void ScoreSheet::OnPieceClick(Colour side, SquareIndex square) {
  // Only a picture standing there can be clicked.
  const std::optional<Piece> clicked = board_.PieceAt(square);
  if (!clicked || clicked->colour != side) return;
  ChangeScope scope(*this);
  if (!Clock().GameStarted) return;
  const Player opponent = Opponent(side);
  if (input_.Selected[opponent] && SideToMove() == opponent) {
    // The opponent holds a piece and tries to take this one.
    input_.PromotionPending = false;
    DropOn(square);
  } else if (!input_.PromotionPending) {
    if (SideToMove() != side) return;
    input_.Selected[side] = true;
    input_.Selected[opponent] = false;
    // Clicking a second piece of one's own lands here again and simply replaces the first pick-up.
    input_.FromSquare = square;
  } else if (SideToMove() == side) {
    PromotionTest(side, square);
  }
}

void ScoreSheet::OnSquareClick(SquareIndex square) {
  ChangeScope scope(*this);
  DropOn(square);
}

// The meeting point of clicks on squares, captures and promotions. It stores the destination,
// throws out stale pick-ups and then chooses: a vacant square leads to a move or a piece put back
// from the tray, an occupied one to a pending promotion or a capture.
void ScoreSheet::DropOn(SquareIndex square) {
  if (!Clock().GameStarted) {
    input_.Selected.fill(false);
    return;
  }
  const bool trayPick = input_.TrayPick[Player::White] || input_.TrayPick[Player::Black];
  // Equal flags mean that no side, or both at once, holds a piece. Neither names a mover, so
  // without a tray pick there is nothing to drop.
  if (input_.Selected[Player::White] == input_.Selected[Player::Black] && !trayPick) {
    input_.Selected.fill(false);
    return;
  }
  input_.ToSquare = square;

  // A pick-up made before the clock changed sides can name a piece of the
  // other colour (or one that is gone); such a pick-up is dropped, never used.
  if (!input_.PromotionPending && !PickUpHolds()) {
    input_.Selected.fill(false);
    if (!trayPick) return;
  }

  const bool whiteToMove = Clock().WhiteToMove;
  // With a tray pick FromSquare may be empty or left over from earlier, so it is not asked to hold
  // a piece.
  if (board_.IsVacant(square) && (!board_.IsVacant(input_.FromSquare) || trayPick)) {
    if (input_.Selected[Player::White] && whiteToMove) {
      MoveToEmptySquare(Player::White);
    } else if (input_.Selected[Player::Black] && !whiteToMove) {
      MoveToEmptySquare(Player::Black);
    } else if (trayPick) {
      PutBack();
    } else {
      input_.Selected.fill(false);
    }
  } else if (input_.PromotionPending) {
    ApplyPromotion();
  } else {
    CaptureAttempt();
  }
}

// Plays a move without a capture on the target square. The piece is moved first because EnPassant
// and Castling both look for it on its new square; they then add what the special move needs, a
// pawn removed or a rook moved.
void ScoreSheet::MoveToEmptySquare(Player side) {
  input_.Selected[side] = false;
  input_.MovingImage = PieceImageRef{side, input_.FromSquare};
  input_.TargetImage = PieceImageRef{side, input_.ToSquare};
  MovePiece();
  if (EnPassant(side)) {
    input_.MoveKind = kEnPassant;
  } else if (!Castling(side)) {
    // Castling sets MoveKind itself when it succeeds, so this is the case where neither special
    // move applied.
    input_.MoveKind = kPlainMove;
  }
  input_.CurrentMoveList = side;
  // After castling the two squares are the rook's, not the king's. That does no harm, since the
  // castling text is built from the kind alone.
  RecordMove(input_.FromSquare, input_.ToSquare, input_.MoveKind);
}

void ScoreSheet::CaptureAttempt() {
  const SquareIndex from = input_.FromSquare, to = input_.ToSquare;
  const std::optional<Piece> f = board_.PieceAt(from);
  const std::optional<Piece> t = board_.PieceAt(to);
  const bool king = t && t->role == Role::King;
  // A foreign code stands in the way as a piece does, and is taken like one.
  const bool allowed = board_.IsOccupied(to) && !king && board_.IsOccupied(from) && from != to &&
                       from != 0 && to != 0;
  if (!allowed) {
    // A click on a king drops the pick-up only; the other refusals clear the whole input state,
    // including a tray pick.
    if (king) {
      input_.Selected.fill(false);
    } else {
      ClearSelection();
    }
    return;
  }
  const Player side = SideToMove();
  // `f` or `t` is empty when the square holds a code that names no piece; there is then no colour
  // to compare, and the capture goes ahead.
  if (input_.Selected[side] && (!f || !t || f->colour != t->colour)) {
    input_.Selected[side] = false;
    board_.DestroyPicture(to);  // the taken piece's picture; the taker's is new
    if (t) ShowTaken(*t);
    board_.Move(from, to);
    board_.DestroyPicture(from);
    input_.MoveKind = kCapture;
    input_.CurrentMoveList = side;
    RecordMove(from, to, kCapture);
    return;
  }
  // Own piece, or the piece in hand is not the side to move's: the side to
  // move keeps (or gets) the pick-up, nothing moves.
  input_.Selected.fill(false);
  // FromSquare is left as it was, so the flag alone is enough to keep the same piece in hand.
  if (f && f->colour == side) input_.Selected[side] = true;
}

// ---- Special moves and trays ----

bool ScoreSheet::EnPassant(Player side) {
  const SquareIndex from = input_.FromSquare, to = input_.ToSquare;
  const bool white = side == Player::White;
  const SquareIndex taken = MakeSquare(FileOf(to), RankOf(from));
  const Piece pawn{side, Role::Pawn};
  const Piece victim{Opponent(pawn.colour), Role::Pawn};
  if (RankOf(from) != (white ? 5 : 4) || RankOf(to) != (white ? 6 : 3)) return false;
  if (board_.PieceAt(to) != pawn || std::abs(FileOf(from) - FileOf(to)) != 1) return false;
  if (board_.PieceAt(taken) != victim) return false;
  ShowTaken(victim);
  board_.Clear(taken);
  board_.DestroyPicture(taken);
  return true;
}

// Called with the king already on its target square, and completes the move with the rook. It
// overwrites FromSquare, ToSquare and MoveKind on success; if no row fits it leaves them alone and
// the caller treats the king's step as a plain move.
bool ScoreSheet::Castling(Player side) {
  struct Row {
    SquareIndex kingFrom, kingTo, rookFrom, rookTo;
    std::vector<SquareIndex> mustBeEmpty;
    MoveKinds kind;
  };
  // The king's target is missing from the squares that must be empty because the king stands there
  // by now: for long castling b1 and d1 are tested, not c1.
  static const std::array<Row, 2> kWhiteRows{{{kE1, kG1, kH1, kF1, {kF1}, kShortCastling},
                                              {kE1, kC1, kA1, kD1, {kB1, kD1}, kLongCastling}}};
  static const std::array<Row, 2> kBlackRows{{{kE8, kG8, kH8, kF8, {kF8}, kShortCastling},
                                              {kE8, kC8, kA8, kD8, {kB8, kD8}, kLongCastling}}};
  const Piece king{side, Role::King}, rook{side, Role::Rook};
  for (const Row& row : side == Player::White ? kWhiteRows : kBlackRows) {
    if (input_.FromSquare != row.kingFrom || input_.ToSquare != row.kingTo) continue;
    if (board_.PieceAt(row.kingTo) != king || board_.PieceAt(row.rookFrom) != rook) continue;
    bool clear = true;
    for (const SquareIndex s : row.mustBeEmpty) clear = clear && board_.IsVacant(s);
    if (!clear) continue;
    input_.MoveKind = row.kind;
    input_.FromSquare = row.rookFrom;
    input_.ToSquare = row.rookTo;
    input_.MovingImage = PieceImageRef{side, row.rookFrom};
    input_.TargetImage = PieceImageRef{side, row.rookTo};
    MovePiece();
    return true;
  }
  return false;
}

// Lights up the taken piece's place in the tray. A queen has one place, a rook, bishop or knight
// two, and a pawn takes the first free one. When the places are used up, a further piece of that
// kind changes nothing visible.
void ScoreSheet::ShowTaken(Piece piece) {
  ChangeScope scope(*this);
  if (piece.role == Role::Queen) {
    trays_.SetVisible(piece, 0, true);
  } else if (piece.role == Role::Rook || piece.role == Role::Bishop || piece.role == Role::Knight) {
    trays_.SetVisible(piece, trays_.Visible(piece, 0) ? 1 : 0, true);
  } else {
    const Piece pawn{piece.colour, Role::Pawn};
    for (int slot = 0; slot < CapturedTrays::SlotCount(pawn); ++slot) {
      if (!trays_.Visible(pawn, slot)) {
        trays_.SetVisible(pawn, slot, true);
        break;
      }
    }
  }
}

void ScoreSheet::OnPromotionPictureClick(char letter) {
  if (!IsPromotionLetter(letter)) return;
  ChangeScope scope(*this);
  input_.PromotionChoice = letter;
  // The pick-up is dropped because the next click on a piece of the side to move must be read as
  // the piece to promote, not as a move.
  input_.Selected.fill(false);
  input_.PromotionPending = true;
}

// Decides whether the clicked piece may take the chosen letter: either a pawn of that side on its
// last rank, or the piece that the selected row already promoted. If so it marks the square in
// TargetImage and goes on through DropOn to ApplyPromotion.
void ScoreSheet::PromotionTest(Player side, SquareIndex square) {
  const MoveList& list = List(side);
  const std::string row = list.Row(list.ListIndex());
  const std::optional<Piece> piece = board_.PieceAt(square);
  const bool pawn = piece == Piece{side, Role::Pawn};
  const bool pawnOnLastRank = pawn && RankOf(square) == (side == Player::White ? 8 : 1);
  // Only the piece the row promoted can be changed: it stands on the square
  // named before the "=" and is the piece named after it.
  const size_t eq = row.find('=');
  // For the row "8. e7-e8=Q" the "=" is at index 8, so the two characters before it, "e8", must
  // name the clicked square and the "Q" after it must match the piece.
  const bool promotedPiece = eq != std::string::npos && eq >= 2 && eq + 1 < row.size() &&
                             row.compare(eq - 2, 2, SquareName(square)) == 0 && piece &&
                             LetterOf(piece->role) == row[eq + 1] && piece->colour == side;
  const bool changesPromotion = promotedPiece && row.back() != input_.PromotionChoice;
  if (!pawnOnLastRank && !changesPromotion) {
    input_.Selected[side] = false;
    input_.PromotionPending = false;
    return;
  }
  // DropOn gives up when neither side holds a piece, so the side is marked as selected, and
  // TargetImage tells ApplyPromotion that this test was passed.
  input_.Selected[side] = true;
  input_.TargetImage = PieceImageRef{side, square};
  DropOn(square);
}

void ScoreSheet::ApplyPromotion() {
  input_.PromotionPending = false;
  input_.Selected.fill(false);
  // The clock has not been pressed yet, so the side to move is still the one that promoted, and
  // its move text is still pending and can be changed.
  const Player side = SideToMove();
  const char choice = input_.PromotionChoice;
  const SquareIndex to = input_.ToSquare;
  MoveList& list = List(side);
  const int i = list.ListIndex();
  std::string& pending = Pending().Text;
  // Reached without the promotion test (a tray pick was active too), or with
  // no row or no pending move text to edit: the choice is dropped and
  // nothing else changes.
  const bool fromTest = input_.TargetImage && input_.TargetImage->Square == to;
  if (!fromTest || !IsPromotionLetter(choice) || i == -1 || pending.empty()) {
    input_.PromotionChoice = 0;
    input_.TargetImage.reset();
    return;
  }
  input_.CurrentMoveList = side;
  board_.Place(to, Piece{side, *RoleOfLetter(choice)});
  const std::string row = list.Row(i);
  if (row.find('=') != std::string::npos) {
    longMoveText_ = DropLast(row, 1) + choice;
    pending = DropLast(pending, 2) + choice + " ";
  } else {
    // A first promotion adds to both texts: the row "8. e7-e8" becomes "8. e7-e8=Q", and the
    // pending "8. e8 " loses its blank and becomes "8. e8=Q ".
    longMoveText_ = row + "=" + choice;
    pending = DropLast(pending, 1) + "=" + choice + " ";
  }
  list.RemoveAt(i);
  list.InsertAt(i, longMoveText_);
  list.SelectLast();
  input_.PromotionChoice = 0;
  input_.TargetImage.reset();
  input_.CurrentMoveList.reset();
}

// Starts putting a taken piece back; the next click on a vacant square finishes it in PutBack.
// Board pick-ups are dropped and one colour at most is marked, so DropOn finds no rival claim.
void ScoreSheet::OnTrayClick(Piece piece, int slot) {
  if (!trays_.Visible(piece, slot)) return;
  ChangeScope scope(*this);
  input_.TrayImage = TraySlotRef{piece, slot};
  input_.Selected.fill(false);
  input_.TrayPick.fill(false);
  input_.TrayPick[piece.colour] = true;
}

// Returns the picked tray piece to the board and hides its place in the tray. This corrects the
// position only: no row is written and the pending move text stays.
void ScoreSheet::PutBack() {
  if (input_.TrayPick[Player::White]) {
    input_.TrayPick[Player::White] = false;
  } else {
    input_.TrayPick[Player::Black] = false;
  }
  // The pick flag is already cleared at this point, so a pick that cannot be carried out is used
  // up as well.
  if (!input_.TrayImage) return;
  const TraySlotRef slot = *input_.TrayImage;
  // Only a piece the tray still shows can come back.
  if (!trays_.Visible(slot.Captured, slot.Slot)) return;
  board_.Place(input_.ToSquare, slot.Captured);
  board_.SetTipPiece(input_.ToSquare, slot.Captured);
  trays_.SetVisible(slot.Captured, slot.Slot, false);
}

// ---- Notation ----

void ScoreSheet::BuildMoveText(SquareIndex from, SquareIndex to, MoveKinds kind) {
  ChangeScope scope(*this);
  const auto& clock = Clock();
  PendingMove& pending = Pending();
  // A result left at the end of the record would otherwise stand in front of the move now being
  // added.
  TrimTrailingResult(record_.Moves().Recorded);
  // SAN numbers White's move and lets Black's follow it, so Black's text starts directly with the
  // move.
  if (clock.WhiteToMove) {
    pending.Number = std::to_string(clock.MoveNumbers[Player::White]);
    pending.Dot = ". ";
  } else {
    pending.Number.clear();
    pending.Dot.clear();
  }
  const std::string number = pending.Number + pending.Dot;
  const std::string fromName = SquareName(from), toName = SquareName(to);
  switch (kind) {
    case kPlainMove:
    case kCapture: {
      longMoveText_ = fromName + SeparatorFor(kind) + toName;
      const std::optional<Piece> moved = board_.PieceAt(to);
      const char p = moved ? LetterOf(moved->role) : 0;
      if (p == 'P') {
        // A pawn has no letter, but a pawn capture names the start file, as in "exd5".
        pending.Piece = kind == kPlainMove ? std::string() : fromName.substr(0, 1);
      } else {
        pending.Piece = p == 0 ? std::string() : std::string(1, p);
      }
      // A file letter such as "b" is lower case and does not pass for a bishop, so pawn captures
      // get no disambiguation.
      pending.Disambiguation = (pending.Piece.size() == 1 && IsPromotionLetter(pending.Piece[0]))
                                   ? Disambiguator(pending.Piece[0], from, to)
                                   : std::string();
      pending.Text = number + pending.Piece + pending.Disambiguation +
                     (kind == kCapture ? "x" : "") + toName + " ";
      break;
    }
    case kEnPassant:
      longMoveText_ = fromName + "x" + toName + "ep";
      // The game record is read by other chess programs: plain SAN, no "ep".
      pending.Text = number + fromName.substr(0, 1) + "x" + toName + " ";
      break;
    case kLongCastling:
      longMoveText_ = "O-O-O";
      pending.Text = number + "O-O-O ";
      break;
    case kShortCastling:
      longMoveText_ = "O-O";
      pending.Text = number + "O-O ";
      break;
    default:
      break;
  }
}

std::string ScoreSheet::Disambiguator(char letter, SquareIndex from, SquareIndex to) const {
  if (!IsPromotionLetter(letter)) return {};
  // The position before the move: the mover back on its square. What stood
  // on `to` does not matter, since every rival would land there.
  const std::optional<Piece> moved = board_.PieceAt(to);
  if (!moved || LetterOf(moved->role) != letter) return {};
  // The move is taken back on a copy; the board on show stays as it is.
  Board before = board_;
  before.Place(from, *moved);
  before.Clear(to);
  return DisambiguationFor(from, RivalPieces(before, from, to));
}

// ---- Move lists ----

void ScoreSheet::RecordMove(SquareIndex from, SquareIndex to, MoveKinds kind) {
  ChangeScope scope(*this);
  const Player player = input_.CurrentMoveList.value_or(SideToMove());
  if (!ready_) {
    input_.CurrentMoveList.reset();
    return;
  }
  MoveList& list = List(player);
  const int n = Clock().MoveNumbers[Player::White];
  if (n >= 1) {
    BuildMoveText(from, to, kind);
    // The board move is the move being played, whatever row is selected: its
    // text is pending for the movetext, so it belongs in row n. An earlier
    // row is corrected through the edit panel.
    // Black's rows carry White's move number as well.
    longMoveText_ = MoveRow(n, longMoveText_);
    // Missing rows are filled so that row n lands at index n - 1. With n = 4 and two rows present,
    // one placeholder for row 3 goes in at index 2, and the move then goes in at index 3.
    for (int k = list.ListCount(); k <= n - 2; ++k) list.InsertAt(k, PlaceholderRow(k + 1));
    list.InsertAt(n - 1, longMoveText_);
    // If row n already existed, as a placeholder or an earlier entry, the insertion pushed it down
    // to n + 1, and it is dropped here.
    if (list.ListCount() > n) list.RemoveLast();
    list.Select(n - 1);
  }
  // CheckGameEnd looks at the list named here, so it has to be set before the call.
  input_.CurrentMoveList = player;
  CheckGameEnd();
  input_.CurrentMoveList.reset();
}

// Reads the last row of the current list and tells the engine whether the game has ended or goes
// on. It moves the selection to that row as a side effect. Without a current list the engine is
// told that the game goes on.
void ScoreSheet::CheckGameEnd() {
  ChangeScope scope(*this);
  bool over = false;
  if (input_.CurrentMoveList) {
    MoveList& list = List(*input_.CurrentMoveList);
    list.SelectLast();
    over = IsGameEndRow(list.Row(list.ListIndex()));
  }
  if (over) {
    engine_.ApplyGameEnd();
  } else {
    engine_.ApplyGameContinues();
  }
}

// Brings each list up to its own player's move number with placeholder rows. A list that is long
// enough is left alone, its selection included.
void ScoreSheet::PadLists() {
  ChangeScope scope(*this);
  const auto& numbers = Clock().MoveNumbers;
  for (const Player p : kPlayers) {
    MoveList& list = List(p);
    while (list.ListCount() < numbers[p]) {
      list.Append(PlaceholderRow(list.ListCount() + 1));
      list.SelectLast();
    }
  }
}

// Pads one player's list, and unlike PadLists selects the last row even if nothing was added.
void ScoreSheet::PadListAfterPress(Player p) {
  MoveList& list = List(p);
  while (list.ListCount() < Clock().MoveNumbers[p]) {
    list.Append(PlaceholderRow(list.ListCount() + 1));
  }
  list.SelectLast();
}

void ScoreSheet::WriteFlagResult() {
  PadLists();
  const bool whiteToMove = Clock().WhiteToMove;
  MoveList& list = List(SideToMove());
  // The side to move loses on time. Its current row, which padding made sure exists, gives way to
  // the other side's win.
  list.RemoveLast();
  list.Append(whiteToMove ? kBlackWins : kWhiteWins);
  list.SelectLast();
  CloseEditPanel();
}

// Some row must be selected in the list the menu was opened for, but it is the last row that goes,
// whichever one is selected.
void ScoreSheet::DeleteLastMove() {
  if (!input_.ContextList) return;
  ChangeScope scope(*this);
  MoveList& list = List(*input_.ContextList);
  if (list.ListCount() == 0 || list.ListIndex() == -1) return;
  list.RemoveLast();
  list.SelectLast();
}

void ScoreSheet::OnListClick(Player list, int row) {
  ChangeScope scope(*this);
  List(list).Select(row);
}

bool ScoreSheet::OnListMouseUp(Player list, int button) {
  // While the edit panel is open the click is ignored, so ContextList keeps naming the list under
  // edit. Otherwise a right click sets it, another button clears it, and the return value tells
  // whether it was set.
  if (editPanel_.Visible) return false;
  ChangeScope scope(*this);
  input_.ContextList = button == kRightButton ? std::optional(list) : std::nullopt;
  return input_.ContextList.has_value();
}

// ---- Announcements ----

void ScoreSheet::OnSayClick(int item) {
  if (item < SayBox::kCheck || item > SayBox::kDraw) return;
  ChangeScope scope(*this);
  say_.ListIndex = item;
  Announce(item);
}

void ScoreSheet::Announce(int item) {
  const auto& clock = Clock();
  // Check can be announced in any started game, while mate, resignation and draw also need a
  // TimerId above 1.
  if (!clock.GameStarted || !(item == SayBox::kCheck || clock.TimerId > 1)) return;
  const Player side = SideToMove();
  input_.CurrentMoveList = side;
  MoveList& list = List(side);
  if (item == SayBox::kCheck) {
    AnnounceCheck(list);
  } else if (item == SayBox::kMate) {
    AnnounceMate(list, side);
  } else {
    AnnounceResult(list, item);
  }
  input_.CurrentMoveList.reset();
}

void ScoreSheet::ReplaceRow(MoveList& list, int row, const std::string& text) {
  // The stored text follows the row, because AnnounceMate looks at its ending to see whether mate
  // was already announced.
  longMoveText_ = text;
  list.RemoveAt(row);
  list.InsertAt(row, text);
}

void ScoreSheet::RemoveOpponentsLastRow(Player side) {
  MoveList& other = List(Opponent(side));
  other.RemoveLast();
  other.SelectLast();
}

// Works as a switch on the selected row: no mark becomes "+", "+" is taken off again and "#" is
// lowered to "+". The pending move text is changed in step, so that list and record agree.
void ScoreSheet::AnnounceCheck(MoveList& list) {
  const int r = list.ListIndex();
  const std::string row = list.Row(r);
  if (list.ListCount() == 0 || r == -1 || row.size() < 5 || IsResultRow(row)) {
    CheckGameEnd();
    return;
  }
  std::string& m = Pending().Text;
  std::string next = row;
  if (row.ends_with('+')) {
    next = DropLast(row, 1);
    // "12. Nf3+ " is trimmed to "12. Nf3+", loses the mark and gets its final blank back: "12. Nf3
    // ".
    if (!m.empty()) m = DropLast(io::TrimBlanks(m), 1) + " ";
  } else if (row.ends_with('#')) {
    next = DropLast(row, 1) + "+";
    if (m.size() >= 2) m = DropLast(m, 2) + "+ ";
    // Takes back the result row the mate wrote.
    RemoveOpponentsLastRow(SideToMove());
  } else if (row.find('+') == std::string::npos) {
    next = row + "+";
    if (!m.empty()) m = DropLast(m, 1) + "+ ";
  }
  ReplaceRow(list, r, next);
  CheckGameEnd();
}

// Sets the mate mark on the player's last row and writes the win into the opponent's list;
// announced again, it undoes both. It applies only when the last row is selected and the list has
// reached the player's current move number, so an older move cannot be marked.
void ScoreSheet::AnnounceMate(MoveList& list, Player side) {
  const auto& numbers = Clock().MoveNumbers;
  const int r = list.ListIndex();
  const std::string row = list.Row(r);
  const bool allowed = list.ListCount() > 0 && r == list.ListCount() - 1 &&
                       list.ListCount() == numbers[side] && row.size() >= 5 && !IsResultRow(row);
  if (!allowed) {
    CheckGameEnd();
    return;
  }
  // A text already ending in "#" means this click takes the mate back, so no second result is
  // written. The result is added before PadLists runs, since padding first could put a placeholder
  // in its place.
  if (!longMoveText_.ends_with('#')) {
    MoveList& other = List(Opponent(side));
    other.Append(side == Player::White ? kWhiteWins : kBlackWins);
    other.SelectLast();
  }
  PadLists();

  const int last = list.ListCount() - 1;
  const std::string text = list.Row(last);
  std::string& m = Pending().Text;
  std::string next;
  if (text.ends_with('+')) {
    next = text;
    for (char& c : next) {
      if (c == '+') c = '#';
    }
    if (!m.empty()) m = DropLast(io::TrimBlanks(m), 1) + "# ";
  } else if (text.ends_with('#')) {
    next = DropLast(text, 1);
    if (!m.empty()) m = DropLast(io::TrimBlanks(m), 1) + " ";
    // Taking back the mate also removes the result row it had added to the other list.
    RemoveOpponentsLastRow(side);
  } else {
    next = text + "#";
    m = std::string(io::TrimBlanks(m)) + "# ";
  }
  ReplaceRow(list, last, next);
  list.SelectLast();
  CheckGameEnd();
}

// Writes a resignation or draw in place of the last row of the side to move, or takes back a
// result that is already there. Padding comes first so that there is a row to replace.
void ScoreSheet::AnnounceResult(MoveList& list, int item) {
  PadLists();
  const bool whiteToMove = Clock().WhiteToMove;
  const std::string result =
      item == SayBox::kResign ? (whiteToMove ? kBlackWins : kWhiteWins) : kDrawResult;
  list.SelectLast();
  if (IsGameEndRow(list.Row(list.ListIndex()))) {
    // A result or mate already ends the list: it is taken back instead.
    list.RemoveLast();
  } else {
    list.RemoveLast();
    // If White is at move 20, the list has 19 rows after the removal, and index 19 puts the result
    // in row 20.
    list.InsertAt(Clock().MoveNumbers[Player::White] - 1, result);
    list.SelectLast();
  }
  CheckGameEnd();
}

// ---- Typed moves ----

void ScoreSheet::PlaceHeaderIconAboveList(Player list) {
  const Rect& area = list == Player::White ? layout::kWhiteMoveList : layout::kBlackMoveList;
  HeaderIcon& icon = editPanel_.Icons[list];
  icon.BorderStyle = 0;
  icon.Left = area.Left;
  icon.Top = area.Top - layout::kHeaderIconHeight - 15;
}

// Opens the edit panel for the selected row of the list the menu was opened for. The list and row
// are stored in the panel, and OnEditOk writes back to those, not to the selection.
void ScoreSheet::EditMove() {
  if (!input_.ContextList) return;
  const Player edited = *input_.ContextList;
  const MoveList& list = List(edited);
  if (list.ListCount() == 0 || list.ListIndex() == -1) return;
  ChangeScope scope(*this);
  const int i = list.ListIndex();
  const Rect& white = layout::kWhiteMoveList;
  Rect& area = editPanel_.Area;
  editPanel_.Visible = true;
  area.Left = RoundTwips(white.Left + white.Width / 2.0);
  area.Top = RoundTwips(white.Top + white.Height / 2.0 - area.Height / 2.0);

  HeaderIcon& icon = editPanel_.Icons[edited];
  icon.BorderStyle = 1;
  icon.Left = area.Left;
  icon.Top = area.Top - layout::kHeaderIconHeight + 15;
  // One icon at a time goes with the panel; the opponent's returns to its place above its list.
  PlaceHeaderIconAboveList(Opponent(edited));

  editPanel_.EditedList = edited;
  editPanel_.EditedRow = i;
  editPanel_.RowNumberLabel = std::to_string(i + 1) + ". ";
  const std::string row = list.Row(i);
  // The number is shown as a label and kept out of the text box: "12. e2-e4" loses the four
  // characters of "12. " and leaves "e2-e4". A row no longer than its label gives an empty box.
  const size_t skip = editPanel_.RowNumberLabel.size();
  editPanel_.Box.SetText(row.size() > skip ? row.substr(skip) : std::string());
}

int ScoreSheet::FilterMoveKey(int key) { return editPanel_.Box.FilterMoveKey(key); }

void ScoreSheet::OnMoveEditChange(const std::string& text) {
  ChangeScope scope(*this);
  editPanel_.Box.SetText(text);
}

void ScoreSheet::TypeMoveKey(int key) {
  ChangeScope scope(*this);
  editPanel_.Box.TypeKey(key);
}

void ScoreSheet::OnEditOk() {
  ChangeScope scope(*this);
  // The row being edited was fixed when the panel opened; what happened to
  // the selection or to ContextList since then does not redirect it.
  if (editPanel_.EditedList) {
    List(*editPanel_.EditedList)
        .SetRow(editPanel_.EditedRow,
                editPanel_.RowNumberLabel + NormaliseTypedMove(editPanel_.Box.Text));
  }
  // Closing forgets the edited list and row, so the new text has to be written before this. The
  // pending move text is not touched by the edit.
  CloseEditPanel();
  input_.ContextList.reset();
}

void ScoreSheet::OnEditCancel() {
  ChangeScope scope(*this);
  CloseEditPanel();
  input_.ContextList.reset();
}

// Also runs when no panel is open, as in Load; no list is being edited then, so no selection moves
// and both icons are just set back in place.
void ScoreSheet::CloseEditPanel() {
  ChangeScope scope(*this);
  // The edited row does not stay selected: the next board move and the next
  // announcement are about the move being played, the list's last row.
  if (editPanel_.EditedList) List(*editPanel_.EditedList).SelectLast();
  editPanel_.Visible = false;
  editPanel_.EditedList.reset();
  editPanel_.EditedRow = -1;
  for (const Player p : kPlayers) PlaceHeaderIconAboveList(p);
}

void ScoreSheet::OnHeaderIconMouseMove(Player list, int button, int x, int y) {
  // `button` is a set of bits, so the drag goes on while another button is held down too.
  if ((button & kLeftButton) == 0 || !editPanel_.Visible) return;
  const Rect& white = layout::kWhiteMoveList;
  const Rect& black = layout::kBlackMoveList;
  const Rect& area = editPanel_.Area;
  // The limits are tested on the position the panel would have after the step. A step that would
  // cross one is skipped whole, not shortened to fit.
  const bool inside = area.Left + x > white.Left &&
                      area.Left + area.Width + x < black.Left + black.Width &&
                      area.Top + y > white.Top + layout::kHeaderIconHeight &&
                      area.Top + area.Height + y < white.Top + white.Height;
  if (inside) DragEditPanel(list, x, y);
}

// Icon and panel move by the same amount, which keeps the icon at the panel's edge where EditMove
// put it.
void ScoreSheet::DragEditPanel(Player list, int x, int y) {
  ChangeScope scope(*this);
  HeaderIcon& icon = editPanel_.Icons[list];
  icon.Left += x;
  icon.Top += y;
  editPanel_.Area.Left += x;
  editPanel_.Area.Top += y;
}

}  // namespace kronopax::scoresheet
