// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/score_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_engine.h"
#include "clock/face_scale.h"
#include "clock/quiet_ports.h"
#include "piece_literals.h"

namespace kronopax::scoresheet {
namespace {

using Rows = std::vector<std::string>;

// Turns a name into an index: 'e' gives file 5 and '2' rank 2, so "e2" is square 52. The name is
// not checked.
SquareIndex Sq(const char* name) { return MakeSquare(name[0] - 'a' + 1, name[1] - '0'); }

// Drives a loaded, visible sheet on a real clock engine whose ports make no sound and show no
// message. The ports are declared before the engine and the engine before the sheet, so each
// exists before what is built on it and outlives it. A sheet hooks itself to its engine, which is
// why the sheet comes last.
class SheetTest : public ::testing::Test {
 protected:
  SheetTest() {
    engine.Tc().FirstPeriodTime = {3600, 3600};
    sheet.Load();
    sheet.SetVisible(true);
  }

  // Black presses, White's clock starts: the game is on with White to move.
  void Start() { engine.PressClock(Player::Black); }
  // Presses for the side whose clock is running, so the turn passes to the other side whichever it
  // was.
  void Press() { engine.PressClock(engine.RunningPlayer()); }

  // The game at a given move, the tick running, the lists in step.
  void At(int white, int black, bool whiteToMove) {
    // Sets the state directly instead of pressing the clock many times. White before his 12th move
    // is At(12, 11, true); Black answering move 14 is At(14, 14, false). The lists are not
    // touched, so a test that needs earlier rows adds them itself or calls PadLists.
    auto& s = engine.State();
    s.MoveNumbers = {white, black};
    s.WhiteToMove = whiteToMove;
    s.GameStarted = true;
    // A timer id of 2 or more means that the tick is running; a second start is avoided when At is
    // called again in the same test.
    if (s.TimerId < 2) engine.StartClockTimer();
  }

  // Clicks the picture of the piece on `square`.
  void Pick(const char* square) {
    // The square must hold a piece, because the optional is dereferenced without a check.
    sheet.OnPieceClick(sheet.PieceAt(Sq(square))->colour, Sq(square));
  }
  // The two clicks of a board move: the piece, then the square or the piece.
  void Move(const char* from, const char* to) {
    Pick(from);
    // An empty target gets a square click and an occupied one a click on its picture, which are
    // the two ways a move can end. A square with a foreign code is not vacant but has no piece
    // either, so it cannot be a target here; such a test clicks the square itself.
    if (sheet.Position().IsVacant(Sq(to))) {
      sheet.OnSquareClick(Sq(to));
    } else {
      Pick(to);
    }
  }
  void Clear(std::initializer_list<const char*> squares) {
    for (const char* s : squares) sheet.ClearSquare(Sq(s));
  }
  void Put(const char* square, const char* code) {
    // The square is emptied first, so that a piece already standing there is replaced.
    sheet.ClearSquare(Sq(square));
    sheet.PlacePiece(Sq(square), P(code));
  }

  Rows White() const { return sheet.List(Player::White).Rows(); }
  Rows Black() const { return sheet.List(Player::Black).Rows(); }
  const std::string& Pending() const { return sheet.Record().Moves().Pending.Text; }
  Movetext& Moves() { return sheet.Record().Moves(); }
  const InputState& In() const { return sheet.Input(); }
  bool TickRuns() const { return engine.State().TimerId > 1; }

  clock::StillClock clock;
  clock::QuietTimer timer;
  clock::SilentSound sound;
  clock::QuietMessages messages{true};
  clock::ClockEngine engine{{sound, messages, timer, clock}};
  ScoreSheet sheet{engine};
};

// ------------------------------------------------------------------- board

TEST_F(SheetTest, ANewSheetHoldsNothingAndRecordsNothingUntilItsLoad) {
  // The newest sheet takes over the hook in the engine, although the fixture's own sheet still
  // exists. Until Load has run it has no pieces and ignores a recorded move, here e2-e4 as squares
  // 52 and 54.
  ScoreSheet fresh(engine);
  EXPECT_EQ(GameRecord::Of(engine).Sheet(), &fresh);
  EXPECT_EQ(fresh.PieceAt(Sq("e1")), std::nullopt);
  EXPECT_FALSE(fresh.ReadyToRecord());
  fresh.RecordMove(52, 54, kPlainMove);
  EXPECT_TRUE(fresh.List(Player::White).Rows().empty());
  EXPECT_TRUE(fresh.List(Player::Black).Rows().empty());
}

// The window draws the board at any factor: each square's label is its
// normal-size pixel rectangle scaled, and a click's position inside it goes
// back to twips at that factor. Every square's middle and corners must reach
// that square, the middle its piece, a corner the square beneath.
TEST_F(SheetTest, BoardClicksLandOnTheirSquaresAtEverySize) {
  // Gives the pixel of an edge in two roundings, first to the normal size at 15 twips a pixel and
  // then to the scaled one: 330 twips are 22 pixels, and 33 at factor 1.5. One rounding of the
  // product could land on a neighbouring pixel.
  auto edge = [](int twips, double factor) {
    return static_cast<int>(std::lround(std::lround(twips / 15.0) * factor));
  };
  for (double factor : {1.0, 1.5, 2.0, 2.75}) {
    SCOPED_TRACE(factor);
    // The face is 9015 by 3105 twips, which is 601 by 207 pixels at normal size. The window size
    // is rounded up to whole pixels, so the fitted factor may differ slightly from the wanted one
    // and is used from here on.
    const clock::FaceScale fit =
        clock::FitFace(9015, 3105, static_cast<int>(std::ceil(601 * factor)),
                       static_cast<int>(std::ceil(207 * factor)));
    EXPECT_NEAR(fit.Factor, factor, 0.01);
    // Squares of neighbouring ranks overlap by a few twips; the one made
    // later, which the window stacks on top, takes the click.
    auto squareAt = [&](int x, int y) {
      SquareIndex found = 0;
      for (int f = 1; f <= 8; ++f) {
        for (int r = 1; r <= 8; ++r) {
          const Rect q = layout::SquareRect(MakeSquare(f, r));
          if (x >= edge(q.Left, fit.Factor) && x < edge(q.Left + q.Width, fit.Factor) &&
              y >= edge(q.Top, fit.Factor) && y < edge(q.Top + q.Height, fit.Factor)) {
            found = MakeSquare(f, r);
          }
        }
      }
      return found;
    };
    for (int f = 1; f <= 8; ++f) {
      for (int r = 1; r <= 8; ++r) {
        const SquareIndex s = MakeSquare(f, r);
        const Rect q = layout::SquareRect(s);
        const int left = edge(q.Left, fit.Factor), top = edge(q.Top, fit.Factor);
        // The right and bottom edges are exclusive, as in squareAt, so the last pixel inside is
        // one less.
        const int right = edge(q.Left + q.Width, fit.Factor) - 1;
        const int bottom = edge(q.Top + q.Height, fit.Factor) - 1;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        // The way back from a click to twips within the square: 33 pixels from its origin at
        // factor 1.5 give 33 * 15 / 1.5 = 330.
        auto twips = [&](int px, int origin) {
          return static_cast<int>(std::lround((px - origin) * 15 / fit.Factor));
        };
        // The sheet still has its initial position, with pieces on ranks 1, 2, 7 and 8.
        const bool piece = r <= 2 || r >= 7;
        EXPECT_EQ(squareAt(midX, midY), s);
        EXPECT_EQ(sheet.HitTest(s, twips(midX, left), twips(midY, top)),
                  piece ? HitTarget::kPiece : HitTarget::kSquare)
            << s;
        // Its bottom corners: the ranks above overlap some tops.
        for (auto [x, y] : {std::pair{left, bottom}, std::pair{right, bottom}}) {
          EXPECT_EQ(squareAt(x, y), s);
          EXPECT_EQ(sheet.HitTest(s, twips(x, left), twips(y, top)), HitTarget::kSquare) << s;
        }
      }
    }
  }
}

TEST_F(SheetTest, ClosingTheSheetUnhooksItFromTheClock) {
  {
    ScoreSheet other(engine);
    EXPECT_EQ(GameRecord::Of(engine).Sheet(), &other);
  }
  // The hook is emptied when the hooked sheet goes; it does not fall back to the fixture's sheet,
  // which was hooked before.
  EXPECT_EQ(GameRecord::Of(engine).Sheet(), nullptr);
}

TEST_F(SheetTest, LoadSetsUpTheInitialPositionColoursAndInset) {
  EXPECT_EQ(sheet.PieceInset(), 45);
  // Letter f - 1 belongs to file f, for both colours: the queens stand on d and the kings on e.
  const std::string rank1 = "RNBQKBNR";
  int white = 0, black = 0;
  for (int f = 1; f <= 8; ++f) {
    EXPECT_EQ(sheet.PieceAt(MakeSquare(f, 1)), P(std::string("W") + rank1[f - 1]));
    EXPECT_EQ(sheet.PieceAt(MakeSquare(f, 8)), P(std::string("B") + rank1[f - 1]));
    EXPECT_EQ(sheet.PieceAt(MakeSquare(f, 2)), P("WP"));
    EXPECT_EQ(sheet.PieceAt(MakeSquare(f, 7)), P("BP"));
    for (int r = 1; r <= 8; ++r) {
      const auto piece = sheet.PieceAt(MakeSquare(f, r));
      white += piece && piece->colour == Colour::White;
      black += piece && piece->colour == Colour::Black;
      if (r >= 3 && r <= 6) {
        EXPECT_EQ(sheet.PieceAt(MakeSquare(f, r)), std::nullopt);
      }
    }
  }
  EXPECT_EQ(white, 16);
  EXPECT_EQ(black, 16);
  EXPECT_EQ(sheet.SquareColour(Sq("a1")), ScoreSheet::kDarkSquares);
  EXPECT_EQ(sheet.SquareColour(Sq("h1")), ScoreSheet::kLightSquares);
  EXPECT_EQ(sheet.SquareColour(Sq("h8")), ScoreSheet::kDarkSquares);
  EXPECT_EQ(sheet.Say().ListIndex, SayBox::kCheck);
}

TEST_F(SheetTest, ResetRestoresThePositionEmptiesTraysAndListsAndDropsThePickUp) {
  Start();
  // Spoils the position in several ways before the reset: a wrong piece on d1, a pawn moved by
  // hand, taken pieces in both trays, a row in the list and a pawn in hand.
  Put("d1", "BQ");
  Clear({"e2"});
  sheet.PlacePiece(Sq("e4"), P("WP"));
  sheet.ShowTaken(P("WR"));
  sheet.ShowTaken(P("BP"));
  sheet.List(Player::White).Append("1. e2-e4");
  Pick("c2");

  sheet.ResetBoard();
  EXPECT_EQ(sheet.PieceAt(Sq("d1")), P("WQ"));
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), std::nullopt);
  EXPECT_EQ(sheet.Trays().Count(P("WR")), 0);
  EXPECT_EQ(sheet.Trays().Count(P("BP")), 0);
  EXPECT_TRUE(White().empty());
  EXPECT_FALSE(In().Selected[Player::White]);
  Pick("c2");
  // A promotion choice is a separate piece of input state, so the second reset checks that it is
  // dropped too and its letter goes back to 0.
  sheet.OnPromotionPictureClick('Q');
  sheet.ResetBoard();
  EXPECT_FALSE(In().PromotionPending);
  EXPECT_EQ(In().PromotionChoice, 0);
}

TEST_F(SheetTest, ATrayPickEndsWithTheReset) {
  Start();
  Press();
  Press();  // White to move again
  Clear({"d7"});
  Put("d7", "BP");
  sheet.ShowTaken(P("BP"));
  // A tray pick is kept under the colour of the piece and not of the side to move: White is to
  // move, yet the pick is Black's.
  sheet.OnTrayClick(P("BP"), 0);
  ASSERT_TRUE(In().TrayPick[Player::Black]);
  sheet.ResetBoard();
  EXPECT_FALSE(In().TrayPick[Player::Black]);
  EXPECT_FALSE(In().TrayImage.has_value());
  Clear({"e4"});
  // With the pick gone this click has nothing to put down; a pick that outlived the reset would
  // place a pawn here.
  sheet.OnSquareClick(Sq("e4"));
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), std::nullopt);
}

TEST(PieceInset, HalfTheDifferenceHalvesToEven) {
  // The inset is half of square minus picture, and a half goes to the even neighbour: 91 / 2 =
  // 45.5 and 93 / 2 = 46.5 both give 46, while 95 / 2 = 47.5 gives 48.
  EXPECT_EQ(ScoreSheet::PieceInsetFor(330, 240), 45);
  EXPECT_EQ(ScoreSheet::PieceInsetFor(331, 240), 46);  // 45.5
  EXPECT_EQ(ScoreSheet::PieceInsetFor(333, 240), 46);  // 46.5
  EXPECT_EQ(ScoreSheet::PieceInsetFor(335, 240), 48);  // 47.5
}

// The picture is 240 twips wide and inset by 45, so it covers 45 to 284 in both directions; 285 is
// the first twip of the edge again. An empty square has no picture, so even its middle is a square
// click.
TEST_F(SheetTest, HitTestSplitsAnOccupiedSquareIntoPictureAndEdge) {
  const struct {
    const char* square;
    int x, y;
    HitTarget target;
  } cases[] = {
      {"e2", 20, 20, HitTarget::kSquare},   {"e2", 165, 20, HitTarget::kSquare},
      {"e2", 45, 45, HitTarget::kPiece},    {"e2", 284, 284, HitTarget::kPiece},
      {"e2", 285, 165, HitTarget::kSquare}, {"e2", 165, 300, HitTarget::kSquare},
      {"e4", 165, 165, HitTarget::kSquare},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sheet.HitTest(Sq(c.square), c.x, c.y), c.target) << c.square << " " << c.x;
  }
  Start();
  sheet.OnBoardClick(Sq("e2"), 20, 20);  // the edge: a square click, nothing in hand
  EXPECT_FALSE(In().Selected[Player::White]);
  sheet.OnBoardClick(Sq("e2"), 165, 165);
  EXPECT_TRUE(In().Selected[Player::White]);
}

// -------------------------------------------------------------- move input

TEST_F(SheetTest, BeforeTheFirstPressNoClickChangesTheBoard) {
  Pick("e2");
  EXPECT_FALSE(In().Selected[Player::White]);
  // Pick refuses before the game starts, so the pick-up is forced into the input state. The square
  // click must then drop it without moving the pawn.
  sheet.Input().Selected[Player::White] = true;
  sheet.Input().FromSquare = Sq("e2");
  sheet.OnSquareClick(Sq("e4"));
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), std::nullopt);
}

TEST_F(SheetTest, OnlyTheSideToMovePicksUpItsOwnPieces) {
  Start();
  Pick("e7");
  EXPECT_FALSE(In().Selected[Player::Black]);
  Pick("e2");
  EXPECT_TRUE(In().Selected[Player::White]);
  Pick("d2");  // another piece replaces the first
  EXPECT_EQ(In().FromSquare, Sq("d2"));
  Press();
  // Black is to move, so a white piece is not picked up. White's older pick-up of d2 is still in
  // the state, which is why FromSquare has not changed.
  Pick("c2");
  EXPECT_EQ(In().FromSquare, Sq("d2"));
  // Black's pick-up clears White's stale one, so the two sides are not selected at once.
  Pick("e7");
  EXPECT_TRUE(In().Selected[Player::Black]);
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(In().FromSquare, Sq("e7"));
}

// The sheet records what is played and does not judge it: a pawn may go from e2 to e5. One move is
// written twice, as a long row in White's list and as short SAN in the pending movetext, where a
// blank follows it.
TEST_F(SheetTest, AnyEmptySquareIsATargetAndTheMoveIsRecorded) {
  Start();
  Move("e2", "e5");
  EXPECT_EQ(sheet.PieceAt(Sq("e5")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), std::nullopt);
  EXPECT_EQ(In().MoveKind, kPlainMove);
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(White(), Rows{"1. e2-e5"});
  EXPECT_EQ(Pending(), "1. e5 ");
  EXPECT_EQ(sheet.LongMoveText(), "1. e2-e5");
}

TEST_F(SheetTest, TheEdgeOfAnOwnPiecesSquareKeepsThePieceInHand) {
  Start();
  Pick("e2");
  // a1 holds White's own rook, so it is no target, and a click beside the rook's picture does not
  // pick the rook up either. The pawn stays in hand.
  sheet.OnSquareClick(Sq("a1"));
  EXPECT_TRUE(In().Selected[Player::White]);
  EXPECT_EQ(In().FromSquare, Sq("e2"));
  EXPECT_EQ(sheet.PieceAt(Sq("a1")), P("WR"));
  EXPECT_TRUE(White().empty());
}

TEST_F(SheetTest, CapturesNeedNoFreePathByPictureOrBySquareEdge) {
  Start();
  Move("a1", "h8");  // through all the pieces between
  EXPECT_EQ(sheet.PieceAt(Sq("h8")), P("WR"));
  EXPECT_EQ(sheet.PieceAt(Sq("a1")), std::nullopt);
  EXPECT_EQ(sheet.Trays().Count(P("BR")), 1);
  EXPECT_EQ(In().MoveKind, kCapture);
  EXPECT_EQ(White(), Rows{"1. a1xh8"});
  EXPECT_EQ(Pending(), "1. Rxh8 ");
  Press();
  Pick("g8");
  // A capture may end on the square's edge as well as on the picture. Black's row takes the number
  // of White's move, but his pending SAN has no number, because it follows White's move in the
  // movetext.
  sheet.OnSquareClick(Sq("h8"));  // the edge of the white rook's square
  EXPECT_EQ(sheet.PieceAt(Sq("h8")), P("BN"));
  EXPECT_EQ(sheet.Trays().Count(P("WR")), 1);
  EXPECT_EQ(Black(), Rows{"1. g8xh8"});
  EXPECT_EQ(Pending(), "Nxh8 ");
}

// Both ways of ending a capture are tried, the king's picture and the edge of his square. Either
// one empties the hand and leaves the board and the list as they were.
TEST_F(SheetTest, AKingIsNeverTakenAndTheTryDropsThePickUp) {
  Start();
  Clear({"e7"});
  Pick("d1");
  Pick("e8");
  EXPECT_FALSE(In().Selected[Player::White]);
  Pick("d1");
  sheet.OnSquareClick(Sq("e8"));
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("BK"));
  EXPECT_EQ(sheet.PieceAt(Sq("d1")), P("WQ"));
  EXPECT_TRUE(White().empty());
}

TEST_F(SheetTest, ClickingThePickedPiecesOwnSquareDropsIt) {
  Start();
  Pick("e2");
  sheet.OnSquareClick(Sq("e2"));
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), P("WP"));
  EXPECT_TRUE(White().empty());
}

TEST_F(SheetTest, APickUpHeldOverThePressIsDroppedOnAnEmptySquare) {
  Start();
  Pick("e2");
  // The press itself does not empty the hand; the next click on an empty square does, and it moves
  // nothing because the piece is no longer of the side to move.
  Press();
  sheet.OnSquareClick(Sq("e4"));
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_FALSE(In().Selected[Player::Black]);
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), std::nullopt);
}

// A pick-up belongs to the side that made it. After the press it must not move, capture or write a
// row on the other side's turn, whether the click falls on a black piece's square, an empty one or
// a white piece's square.
TEST_F(SheetTest, AStalePickUpNeverMovesTakesWithOrRecordsTheOtherColour) {
  Start();
  Pick("e2");
  Press();                        // Black to move, White's pick-up still there
  sheet.OnSquareClick(Sq("b8"));  // the edge of a black piece's square
  EXPECT_FALSE(In().Selected[Player::Black]);
  sheet.OnSquareClick(Sq("e5"));
  EXPECT_EQ(sheet.PieceAt(Sq("e2")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("e5")), std::nullopt);
  sheet.OnSquareClick(Sq("d2"));  // the edge of a white piece
  EXPECT_EQ(sheet.PieceAt(Sq("d2")), P("WP"));
  EXPECT_TRUE(Black().empty());

  Move("e7", "e5");  // Black's own pieces still move
  EXPECT_EQ(Black(), Rows{"1. e7-e5"});
}

TEST_F(SheetTest, ASecondBoardMoveReplacesTheRowAndThePressCommitsIt) {
  Start();
  Move("e2", "e4");
  // The first move is not taken back on the board, so both pawns have advanced. The list and the
  // pending text hold one move for the turn, and the later one replaces the earlier.
  Move("d2", "d4");
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), P("WP"));
  EXPECT_EQ(sheet.PieceAt(Sq("d4")), P("WP"));
  EXPECT_EQ(White(), Rows{"1. d2-d4"});
  // The press moves the pending text to the end of the recorded movetext and empties it. From then
  // on a change on the board can no longer rewrite that move.
  Press();
  EXPECT_EQ(Moves().Recorded, "1. d4 ");
  EXPECT_EQ(Pending(), "");
}

// --------------------------------------------------------- special moves

TEST_F(SheetTest, CastlingIsReadFromTheSquares) {
  const struct {
    const char* name;
    bool white;
    std::initializer_list<const char*> clear;
    const char *from, *to;
    int kind;
    const char *rookFrom, *rookTo;
    const char* row;
  } cases[] = {
      {"white short", true, {"f1", "g1"}, "e1", "g1", kShortCastling, "h1", "f1", "1. O-O"},
      {"white long", true, {"b1", "c1", "d1"}, "e1", "c1", kLongCastling, "a1", "d1", "1. O-O-O"},
      {"white long, b1 taken", true, {"c1", "d1"}, "e1", "c1", kPlainMove, "a1", "a1", "1. e1-c1"},
      {"black short", false, {"f8", "g8"}, "e8", "g8", kShortCastling, "h8", "f8", "1. O-O"},
      {"black long", false, {"b8", "c8", "d8"}, "e8", "c8", kLongCastling, "a8", "d8", "1. O-O-O"},
  };
  for (const auto& c : cases) {
    sheet.ResetBoard();
    At(1, c.white ? 0 : 1, c.white);
    Clear(c.clear);
    Move(c.from, c.to);
    EXPECT_EQ(In().MoveKind, c.kind) << c.name;
    EXPECT_EQ(sheet.PieceAt(Sq(c.to))->role, Role::King) << c.name;
    EXPECT_EQ(sheet.PieceAt(Sq(c.rookTo))->role, Role::Rook) << c.name;
    if (c.kind != kPlainMove) {
      EXPECT_EQ(sheet.PieceAt(Sq(c.rookFrom)), std::nullopt) << c.name;
    }
    EXPECT_EQ(sheet.List(c.white ? Player::White : Player::Black).Rows(), Rows{c.row}) << c.name;
  }
  // This is the pending text of the last case alone, a move by Black and so without a number.
  EXPECT_EQ(Pending(), "O-O-O ");
}

// A code a loaded board file held that names no piece: nobody picks it up,
// it blocks castling, and a capture takes it into no tray.
TEST_F(SheetTest, AForeignCodeStandsInTheWayUntilTaken) {
  At(1, 0, true);
  sheet.ClearSquare(Sq("g1"));
  sheet.ClearSquare(Sq("f1"));
  // The code names no piece and has no picture, but f1 is not vacant. The king's move to g1 is
  // therefore plain and the rook stays on h1.
  sheet.PlaceCode(Sq("f1"), "XY");
  EXPECT_FALSE(sheet.Position().HasPicture(Sq("f1")));
  Move("e1", "g1");
  EXPECT_EQ(In().MoveKind, kPlainMove);
  EXPECT_EQ(sheet.PieceAt(Sq("h1")), P("WR"));
  EXPECT_EQ(White(), (Rows{"1. e1-g1"}));

  At(1, 1, false);
  sheet.PlaceCode(Sq("e5"), "Wx");
  Move("e7", "e6");
  Pick("e6");
  // There is no picture to click, so the capture is made through the square. "Wx" begins like a
  // white piece but names none, and no tray shows anything afterwards.
  sheet.OnSquareClick(Sq("e5"));
  EXPECT_EQ(In().MoveKind, kCapture);
  EXPECT_EQ(sheet.PieceAt(Sq("e5")), P("BP"));
  EXPECT_EQ(sheet.Position().CodeAt(Sq("e5")), "BP");
  for (const Colour colour : kPlayers) {
    for (const Role role : kTrayRoles) EXPECT_EQ(sheet.Trays().Count({colour, role}), 0);
  }
}

// En passant is recognised from the move itself: a pawn changes its file to an empty square,
// coming from rank 5 for White or rank 4 for Black, with an enemy pawn beside it. The last three
// cases break one condition each and become plain moves that take nothing. The long row carries
// "ep", the SAN does not.
TEST_F(SheetTest, EnPassantIsReadFromTheSquares) {
  const struct {
    const char* name;
    bool white;
    const char *pawn, *pawnAt, *victim, *victimAt, *to;
    int kind;
    const char *row, *pending;
  } cases[] = {
      {"white takes", true, "WP", "e5", "BP", "d5", "d6", kEnPassant, "1. e5xd6ep", "1. exd6 "},
      {"black takes", false, "BP", "d4", "WP", "e4", "e3", kEnPassant, "1. d4xe3ep", "dxe3 "},
      {"no file change", true, "WP", "e5", "BP", "d5", "e6", kPlainMove, "1. e5-e6", "1. e6 "},
      {"a knight beside", true, "WP", "e5", "BN", "d5", "d6", kPlainMove, "1. e5-d6", "1. d6 "},
      {"from the wrong rank", true, "WP", "e4", "BP", "d4", "d5", kPlainMove, "1. e4-d5", "1. d5 "},
  };
  for (const auto& c : cases) {
    sheet.ResetBoard();
    At(1, c.white ? 0 : 1, c.white);
    // Clears the d and e pawns of both sides and the squares around them, so that the two pieces
    // put down next decide the outcome.
    Clear({"e7", "d7", "e6", "d6", "e3", "d3", "e2", "d2"});
    Put(c.pawnAt, c.pawn);
    Put(c.victimAt, c.victim);
    Move(c.pawnAt, c.to);
    EXPECT_EQ(In().MoveKind, c.kind) << c.name;
    const bool taken = c.kind == kEnPassant;
    EXPECT_EQ(sheet.PieceAt(Sq(c.victimAt)), taken ? std::nullopt : std::optional(P(c.victim)))
        << c.name;
    EXPECT_EQ(sheet.Trays().Count(P(c.victim)), taken ? 1 : 0) << c.name;
    EXPECT_EQ(sheet.List(c.white ? Player::White : Player::Black).Rows(), Rows{c.row}) << c.name;
    EXPECT_EQ(Pending(), c.pending) << c.name;
  }
}

// Further captures of a piece whose slots are full are ignored: the third rook leaves the count at
// 2 and the ninth pawn at 8. Slots fill from index 0.
TEST_F(SheetTest, TraysShowAtMostTheirSlots) {
  for (int i = 0; i < 3; ++i) sheet.ShowTaken(P("BR"));
  for (int i = 0; i < 2; ++i) sheet.ShowTaken(P("BQ"));
  for (int i = 0; i < 9; ++i) sheet.ShowTaken(P("WP"));
  sheet.ShowTaken(P("WN"));
  EXPECT_EQ(sheet.Trays().Count(P("BR")), 2);
  EXPECT_EQ(sheet.Trays().Count(P("BQ")), 1);
  EXPECT_EQ(sheet.Trays().Count(P("WP")), 8);
  EXPECT_TRUE(sheet.Trays().Visible(P("WN"), 0));
  EXPECT_FALSE(sheet.Trays().Visible(P("WN"), 1));
  EXPECT_EQ(sheet.Trays().Count(P("BP")), 0);
}

class PromotionTest : public SheetTest {
 protected:
  // White's 12th move: e7-e8 on the board.
  void PawnToE8() {
    At(12, 11, true);
    // Emptying e8 takes Black's king off the board, so the pawn's move ends on a vacant square and
    // is no capture.
    Clear({"e7", "e8"});
    Put("e7", "WP");
    Move("e7", "e8");
  }
};

// Promotion takes three steps in this order: the pawn's move, the choice of a piece, and a click
// on the pawn. The move has been written by then, so its row and pending text are edited in place,
// and no row is added.
TEST_F(PromotionTest, ChoosingAPieceAndClickingThePawnPromotesIt) {
  PawnToE8();
  ASSERT_EQ(sheet.List(Player::White).LastRow(), "12. e7-e8");
  ASSERT_EQ(Pending(), "12. e8 ");
  sheet.OnPromotionPictureClick('Q');
  Pick("e8");
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("WQ"));
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7-e8=Q");
  EXPECT_EQ(Pending(), "12. e8=Q ");
  EXPECT_FALSE(In().PromotionPending);

  sheet.OnPromotionPictureClick('R');  // changing the earlier promotion
  Pick("e8");
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("WR"));
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7-e8=R");
  EXPECT_EQ(Pending(), "12. e8=R ");
  // Eleven placeholder rows and the promotion row: changing the piece twice has added none.
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 12);
}

TEST_F(PromotionTest, AChangeOfPromotionAppliesOnlyToThePromotedPiece) {
  At(12, 11, true);
  Clear({"e7"});
  Put("e7", "WP");
  Put("d8", "BR");
  Move("e7", "d8");
  sheet.OnPromotionPictureClick('Q');
  Pick("d8");
  ASSERT_EQ(sheet.List(Player::White).LastRow(), "12. e7xd8=Q");

  // Own pieces that were not promoted, the king among them. A choice clicked on one of them must
  // change neither that piece nor the queen on d8, and leaves row and pending text as they are.
  for (const char* other : {"e1", "a1", "b2"}) {
    SCOPED_TRACE(other);
    const std::optional<Piece> before = sheet.PieceAt(Sq(other));
    sheet.OnPromotionPictureClick('R');
    Pick(other);
    EXPECT_EQ(sheet.PieceAt(Sq(other)), before);
    EXPECT_EQ(sheet.PieceAt(Sq("d8")), P("WQ"));
    EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7xd8=Q");
    EXPECT_EQ(Pending(), "12. exd8=Q ");
  }
  sheet.OnPromotionPictureClick('R');
  Pick("d8");
  EXPECT_EQ(sheet.PieceAt(Sq("d8")), P("WR"));
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7xd8=R");
  EXPECT_EQ(sheet.PieceAt(Sq("e1")), P("WK"));
}

// The rook stands on the last rank but is no pawn and was not promoted by the pending move. The
// click uses up the choice, and it does not pick up the rook either.
TEST_F(PromotionTest, APieceThatIsNoPawnOnTheLastRankDropsTheChoice) {
  At(1, 0, true);
  Move("e2", "e4");
  Clear({"a8"});
  Put("a8", "WR");
  sheet.OnPromotionPictureClick('N');
  Pick("a8");
  EXPECT_EQ(sheet.PieceAt(Sq("a8")), P("WR"));
  EXPECT_FALSE(In().PromotionPending);
  EXPECT_FALSE(In().Selected[Player::White]);
  EXPECT_EQ(White(), Rows{"1. e2-e4"});
  EXPECT_EQ(Pending(), "1. e4 ");
}

TEST_F(PromotionTest, ATrayPickBesideTheChoiceChangesNothing) {
  PawnToE8();
  sheet.ShowTaken(P("WQ"));
  sheet.OnTrayClick(P("WQ"), 0);
  sheet.OnPromotionPictureClick('Q');
  // Two things are waiting, a queen from the tray and a promotion choice. The click on the square
  // uses up the choice without promoting the pawn or putting the queen in its place.
  sheet.OnSquareClick(Sq("e8"));  // the square, not the pawn's picture
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("WP"));
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7-e8");
  EXPECT_EQ(Pending(), "12. e8 ");
  EXPECT_FALSE(In().PromotionPending);
}

// A promotion needs both a row to edit and a pending move text. The two halves of this test take
// these away in turn, and the pawn must then stay a pawn, so that board and movetext cannot
// disagree.
TEST_F(PromotionTest, NothingToEditLeavesBoardListAndPendingTextAlone) {
  // No row selected, nothing pending: a pawn set on e8 by hand.
  At(1, 0, true);
  Clear({"e8"});
  sheet.PlacePiece(Sq("e8"), P("WP"));
  sheet.OnPromotionPictureClick('Q');
  Pick("e8");
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("WP"));
  EXPECT_TRUE(White().empty());
  EXPECT_EQ(Pending(), "");

  // A selected row, but the press has committed the move's text.
  PawnToE8();
  Press();
  // Black's answer brings the turn back to White. His promotion row is still the last in the list,
  // but its text now belongs to the recorded movetext.
  Move("d7", "d6");
  Press();
  sheet.OnPromotionPictureClick('Q');
  Pick("e8");
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), P("WP"));
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "12. e7-e8");
  EXPECT_EQ(Pending(), "");
}

// Putting a taken piece back corrects the board and is not a move: it empties the tray slot and
// leaves list and pending text alone.
TEST_F(SheetTest, APutBackPieceIsNamedInItsToolTipAndWritesNoMove) {
  Start();
  sheet.ShowTaken(P("WQ"));
  sheet.OnTrayClick(P("WQ"), 0);
  EXPECT_TRUE(In().TrayPick[Player::White]);
  sheet.OnSquareClick(Sq("e4"));
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), P("WQ"));
  EXPECT_EQ(sheet.Position().TipPiece(Sq("e4")), P("WQ"));
  EXPECT_FALSE(sheet.Trays().Visible(P("WQ"), 0));
  EXPECT_FALSE(In().TrayPick[Player::White]);
  EXPECT_TRUE(White().empty());
  EXPECT_EQ(Pending(), "");

  // The tip belongs to the piece that was put back and does not travel with it when it moves.
  Move("e4", "e5");  // the moved piece is a new picture
  EXPECT_EQ(sheet.Position().TipPiece(Sq("e5")), std::nullopt);
  sheet.OnTrayClick(P("WQ"), 0);  // a hidden slot cannot be clicked
  EXPECT_FALSE(In().TrayPick[Player::White]);
}

// --------------------------------------------------------------- notation

TEST_F(SheetTest, DisambiguationIsStandardSanOnTheBoard) {
  const struct {
    const char* name;
    std::initializer_list<const char*> clear;
    std::initializer_list<std::pair<const char*, const char*>> put;
    const char *from, *to, *pending;
  } cases[] = {
      {"rank when both stand on the file", {"a2"}, {{"a5", "WR"}}, "a1", "a3", "1. R1a3 "},
      {"the square just left hides no rival", {"a2"}, {{"a2", "WR"}}, "a2", "a5", "1. Ra5 "},
      {"file", {"d2", "g1"}, {{"f3", "WN"}}, "b1", "d2", "1. Nbd2 "},
      {"a pinned knight is no rival",
       {"d2", "e2"},
       {{"b4", "BB"}, {"c3", "WN"}},
       "g1",
       "e2",
       "1. Ne2 "},
  };
  for (const auto& c : cases) {
    sheet.ResetBoard();
    At(1, 0, true);
    Clear(c.clear);
    for (const auto& [square, code] : c.put) Put(square, code);
    Move(c.from, c.to);
    EXPECT_EQ(Pending(), c.pending) << c.name;
  }
}

TEST_F(SheetTest, APawnMoveAfterAKnightMoveCarriesNoLetter) {
  Start();
  Clear({"d2", "g1"});
  sheet.PlacePiece(Sq("f3"), P("WN"));
  Move("b1", "d2");
  Press();
  Move("e7", "e5");
  EXPECT_EQ(Pending(), "e5 ");
  // The knight's move needed the letter b, "Nbd2", because the knight on f3 could also reach d2.
  // That letter must be cleared before the next move is built, or the pawn's text would carry it.
  EXPECT_EQ(Moves().Pending.Disambiguation, "");
  Press();
  Put("c3", "BN");
  Move("b2", "c3");
  // For a pawn's capture the piece part holds the letter of the file it came from, giving "bxc3".
  EXPECT_EQ(Moves().Pending.Piece, "b");
  EXPECT_EQ(Pending(), "2. bxc3 ");
}

TEST_F(SheetTest, AFurtherMoveDropsAResultAtTheEndOfTheMovetext) {
  Start();
  Moves().Recorded = "1. e4 e5 1/2-1/2";
  Move("g1", "f3");
  EXPECT_EQ(Moves().Recorded, "1. e4 e5 ");
  // With a blank after it the result is not at the very end, so the next move leaves the text
  // unchanged.
  Moves().Recorded = "1. e4 e5 1-0 ";
  Move("f3", "g5");
  EXPECT_EQ(Moves().Recorded, "1. e4 e5 1-0 ");
}

TEST_F(SheetTest, NoKindOfMoveOnlyNumbersTheMoveAndDropsAResult) {
  At(7, 6, true);
  // A reference to the live pending move: filling it here gives BuildMoveText old parts to keep or
  // overwrite.
  PendingMove& parts = Moves().Pending;
  parts = {"x ", "", "", "N", "b", ""};
  Moves().Recorded = "1. e4 *";
  // Number and dot are filled in from White's move 7, while the text, piece and disambiguation
  // left from before stay. The result at the end of the recorded text goes all the same.
  sheet.BuildMoveText(52, 54, kNoMove);
  EXPECT_EQ(parts.Text, "x ");
  EXPECT_EQ(parts.Number, "7");
  EXPECT_EQ(parts.Dot, ". ");
  EXPECT_EQ(parts.Piece, "N");
  EXPECT_EQ(parts.Disambiguation, "b");
  EXPECT_EQ(Moves().Recorded, "1. e4 ");
}

// ------------------------------------------------------------- move lists

TEST_F(SheetTest, BeforeWhitesFirstNumberAMoveWritesNoRowButStartsTheTick) {
  engine.PressClock(Player::White);  // a first press by White leaves White on move 0
  // The tick is stopped by hand so that the last check shows the board move itself starting it
  // again.
  engine.StopClockTimer();
  Move("e2", "e4");
  EXPECT_EQ(sheet.PieceAt(Sq("e4")), P("WP"));
  EXPECT_TRUE(White().empty());
  EXPECT_EQ(Pending(), "");
  EXPECT_TRUE(TickRuns());
}

TEST_F(SheetTest, GapsBeforeTheMoveAreFilledWithPlaceholders) {
  At(6, 5, true);
  // White is on move 6 with three rows, so rows 4 and 5 are missing. They are filled first, so
  // that the new move lands in the row whose place equals its number.
  for (const char* row : {"1. e2-e4", "2. g1-f3", "3. f1-c4"})
    sheet.List(Player::White).Append(row);
  Move("d2", "d4");
  // The backslashes keep two question marks and a hyphen from being read as a trigraph, which
  // stands for a tilde in older language modes. The rows themselves hold plain question marks.
  EXPECT_EQ(White(),
            (Rows{"1. e2-e4", "2. g1-f3", "3. f1-c4", "4. ?\?-?\?", "5. ?\?-?\?", "6. d2-d4"}));
  EXPECT_EQ(sheet.List(Player::White).ListIndex(), 5);
}

TEST_F(SheetTest, ABoardMoveIsTheMoveBeingPlayedWhateverRowIsSelected) {
  At(4, 3, true);
  sheet.List(Player::White).Append("1. e2-e4");
  sheet.List(Player::White).Append("2. g1-f3");
  Move("d2", "d4");
  EXPECT_EQ(White(), (Rows{"1. e2-e4", "2. g1-f3", "3. ?\?-?\?", "4. d2-d4"}));
  // A click on an earlier row, then the move changed on the board: the list
  // keeps saying what the pending movetext says.
  sheet.OnListClick(Player::White, 0);
  Move("c2", "c4");
  EXPECT_EQ(White(), (Rows{"1. e2-e4", "2. g1-f3", "3. ?\?-?\?", "4. c2-c4"}));
  EXPECT_EQ(Pending(), "4. c4 ");
  EXPECT_EQ(sheet.List(Player::White).ListIndex(), 3);
}

TEST_F(SheetTest, BlacksRowsCarryWhitesMoveNumber) {
  Start();
  Move("e2", "e4");
  Press();
  Move("e7", "e5");
  EXPECT_EQ(Black(), Rows{"1. e7-e5"});
  Press();
  EXPECT_EQ(Moves().Recorded, "1. e4 e5 ");
}

// A game ends with a row that ends in '#' or is nothing but a result. A result behind a move
// number does not count, nor does a check. CheckGameEnd looks at the list named by
// CurrentMoveList.
TEST_F(SheetTest, AGameEndRowStopsTheTickAndLevelsTheButtons) {
  const struct {
    const char* row;
    bool over;
  } cases[] = {
      {"14. d8-h4#", true},  {"          0-1", true},      {"       1/2-1/2", true},
      {"14. d8-h4+", false}, {"14.           1-0", false},
  };
  for (const auto& c : cases) {
    // Starts the tick again after a case that stopped it, so each case begins with a running tick.
    At(14, 14, false);
    sheet.List(Player::Black).Clear();
    sheet.List(Player::Black).Append(c.row);
    sheet.Input().CurrentMoveList = Player::Black;
    sheet.CheckGameEnd();
    EXPECT_EQ(TickRuns(), !c.over) << c.row;
    EXPECT_EQ(sheet.List(Player::Black).ListIndex(), 0) << c.row;
    if (c.over) {
      EXPECT_EQ(engine.Face().PushButtons,
                (ByPlayer<clock::PushButton>{clock::PushButton::Half, clock::PushButton::Half}))
          << c.row;
    }
  }
}

TEST_F(SheetTest, DeleteLastMoveRemovesTheLastRowWhateverIsSelected) {
  for (int i = 1; i <= 5; ++i) sheet.List(Player::White).Append(PlaceholderRow(i));
  // Selects the second row to show that the selection does not choose what is deleted: row 5 goes,
  // and the new last row, index 3, becomes selected.
  sheet.OnListClick(Player::White, 1);
  sheet.OnListMouseUp(Player::White, kRightButton);
  ASSERT_EQ(In().ContextList, Player::White);
  sheet.DeleteLastMove();
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 4);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "4. ?\?-?\?");
  EXPECT_EQ(sheet.List(Player::White).ListIndex(), 3);

  // Although the last row is what goes, some row must be selected; with no selection nothing is
  // deleted.
  sheet.List(Player::White).Select(-1);
  sheet.DeleteLastMove();
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 4);
  sheet.OnListMouseUp(Player::Black, kRightButton);
  sheet.DeleteLastMove();  // an empty list
  EXPECT_TRUE(Black().empty());
}

// ---------------------------------------------------------- announcements

class AnnouncementTest : public SheetTest {
 protected:
  // White's 20th move d1-h5 on the board, the lists in step.
  void QueenToH5() {
    At(20, 19, true);
    // Fills the missing earlier rows, so that Black's list has his 19 and a result written after
    // them is its 20th row.
    sheet.PadLists();
    Clear({"e2"});
    Move("d1", "h5");
  }
  void Say(int item) { sheet.OnSayClick(item); }
};

TEST_F(AnnouncementTest, CheckIsAToggle) {
  QueenToH5();
  Say(SayBox::kCheck);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "20. d1-h5+");
  EXPECT_EQ(Pending(), "20. Qh5+ ");
  Say(SayBox::kCheck);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "20. d1-h5");
  EXPECT_EQ(Pending(), "20. Qh5 ");
  EXPECT_TRUE(TickRuns());
}

// Mate marks the move with '#', adds the result as a row of the other side's list, 19 rows
// becoming 20, and stops the tick. Check undoes this: the mark becomes '+', the result row goes
// and the tick runs again. Row and pending SAN change together throughout.
TEST_F(AnnouncementTest, MateWritesTheWinnerInTheLosersListAndCheckTakesItBack) {
  QueenToH5();
  Say(SayBox::kMate);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "20. d1-h5#");
  EXPECT_EQ(sheet.List(Player::Black).LastRow(), kWhiteWins);
  EXPECT_EQ(sheet.List(Player::Black).ListCount(), 20);
  EXPECT_EQ(Pending(), "20. Qh5# ");
  EXPECT_FALSE(TickRuns());

  Say(SayBox::kMate);  // the tick is stopped: nothing
  EXPECT_EQ(sheet.List(Player::Black).ListCount(), 20);

  Say(SayBox::kCheck);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "20. d1-h5+");
  EXPECT_EQ(sheet.List(Player::Black).ListCount(), 19);
  EXPECT_EQ(sheet.List(Player::Black).ListIndex(), 18);
  EXPECT_EQ(Pending(), "20. Qh5+ ");
  EXPECT_TRUE(TickRuns());

  Say(SayBox::kMate);  // from check to mate
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "20. d1-h5#");
  EXPECT_EQ(Pending(), "20. Qh5# ");
  EXPECT_EQ(sheet.List(Player::Black).LastRow(), kWhiteWins);
}

// White is on move 20 but has 19 rows, so there is no move to mark. The 19th row must not get the
// '#' in its place, and the game goes on.
TEST_F(AnnouncementTest, MateBeforeTheMoveIsEnteredOnlyChecksTheGameEnd) {
  At(20, 19, true);
  for (int i = 1; i <= 19; ++i) sheet.List(Player::White).Append(PlaceholderRow(i));
  sheet.List(Player::White).SelectLast();
  Say(SayBox::kMate);
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 19);
  EXPECT_EQ(sheet.List(Player::White).LastRow(), "19. ?\?-?\?");
  EXPECT_TRUE(Black().empty());
  EXPECT_TRUE(TickRuns());
}

TEST_F(AnnouncementTest, ResignAndDrawTakeTheSideToMovesCurrentRow) {
  At(30, 30, true);
  sheet.PadLists();
  // Puts White one move beyond his 30 rows, so that his resignation becomes row 31 and row 30
  // stays what it was.
  engine.State().MoveNumbers = {31, 30};
  Say(SayBox::kResign);
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 31);
  EXPECT_EQ(sheet.List(Player::White).Row(29), "30. ?\?-?\?");
  EXPECT_EQ(sheet.List(Player::White).LastRow(), kBlackWins);
  EXPECT_FALSE(TickRuns());

  sheet.ResetBoard();
  At(30, 30, false);
  // Black is to move on move 30 with an empty list after the reset. The 29 rows before the result
  // are filled in, and White's list is brought to 30.
  Say(SayBox::kDraw);
  EXPECT_EQ(sheet.List(Player::Black).ListCount(), 30);
  EXPECT_EQ(sheet.List(Player::Black).LastRow(), kDrawResult);
  EXPECT_EQ(sheet.List(Player::White).ListCount(), 30);
  EXPECT_FALSE(TickRuns());
}

// Resigning when the list already ends in a result works as an undo: the result row goes, nothing
// is written in its place and the tick keeps running.
TEST_F(AnnouncementTest, ResignOnAListEndingInAResultTakesTheResultBack) {
  At(5, 5, false);
  for (int i = 1; i <= 4; ++i) sheet.List(Player::Black).Append(PlaceholderRow(i));
  sheet.List(Player::Black).Append(kWhiteWins);
  Say(SayBox::kResign);
  EXPECT_EQ(sheet.List(Player::Black).ListCount(), 4);
  EXPECT_EQ(sheet.List(Player::Black).LastRow(), "4. ?\?-?\?");
  EXPECT_TRUE(TickRuns());
}

TEST_F(AnnouncementTest, NothingIsAnnouncedBeforeTheGameStarts) {
  for (int item : {SayBox::kCheck, SayBox::kMate, SayBox::kResign, SayBox::kDraw}) Say(item);
  EXPECT_TRUE(White().empty());
  EXPECT_TRUE(Black().empty());
  // The tick has not been started either, so the id still has its initial value.
  EXPECT_EQ(engine.State().TimerId, 0);
  EXPECT_EQ(SayBox::FilterKey('a'), SayBox::TypedKey::ChoosesNothing);
}

// ------------------------------------------------------------ typed moves

class EditTest : public SheetTest {
 protected:
  // The order matters: the click selects the row, the right button's release names the list as the
  // menu's target, and EditMove then opens the panel for that row.
  void EditRow(Player list, int row) {
    sheet.OnListClick(list, row);
    sheet.OnListMouseUp(list, kRightButton);
    sheet.EditMove();
  }
  void Type(const std::string& keys) {
    // Keys go through the panel's key filter one at a time. OnMoveEditChange sets the whole text
    // instead, as pasting does, and so can bring in characters that cannot be typed.
    for (char c : keys) sheet.TypeMoveKey(c);
  }
};

TEST_F(EditTest, ATypedMoveIsNormalisedIntoTheRow) {
  for (int i = 1; i <= 7; ++i) sheet.List(Player::Black).Append(PlaceholderRow(i));
  EditRow(Player::Black, 6);
  ASSERT_TRUE(sheet.EditPanel().Visible);
  EXPECT_EQ(sheet.EditPanel().RowNumberLabel, "7. ");
  EXPECT_EQ(sheet.EditPanel().Box.Text, "?\?-?\?");
  sheet.OnMoveEditChange("");
  Type("g8-f6");
  sheet.OnEditOk();
  EXPECT_EQ(sheet.List(Player::Black).Row(6), "7. g8-f6");
  EXPECT_FALSE(sheet.EditPanel().Visible);
  EXPECT_EQ(In().ContextList, std::nullopt);

  EditRow(Player::Black, 6);
  sheet.OnMoveEditChange("");
  // Without the hyphen the target is not recognised: the from square is kept and a question mark
  // stands for the rest.
  Type("g8f6");
  sheet.OnEditOk();
  EXPECT_EQ(sheet.List(Player::Black).Row(6), "7. g8-?");

  EditRow(Player::Black, 6);
  sheet.OnMoveEditChange("");
  Type("0-0");  // the digit 0 cannot be typed
  EXPECT_EQ(sheet.EditPanel().Box.Text, "-");
  sheet.OnMoveEditChange("o-o");
  sheet.OnEditOk();
  EXPECT_EQ(sheet.List(Player::Black).Row(6), "7. O-O");
}

// Opening the panel moves the header icon of the edited list above it and gives that icon a
// border, while the other list's icon stays in place. Closing puts the icon back at 1350, 105 and
// removes the border.
TEST_F(EditTest, ThePanelAndTheHeaderIconsAreLaidOutAsData) {
  const auto& panel = sheet.EditPanel();
  EXPECT_EQ(panel.Icons[Player::White].Left, 30);
  EXPECT_EQ(panel.Icons[Player::White].Top, 105);
  EXPECT_EQ(panel.Icons[Player::Black].Left, 1350);
  sheet.List(Player::Black).Append("1. e7-e5");
  EditRow(Player::Black, 0);
  EXPECT_EQ(panel.Area.Left, 698);  // 30 + 1335 / 2, the half to even
  EXPECT_EQ(panel.Area.Top, 1275);
  EXPECT_EQ(panel.Icons[Player::Black].Left, 698);
  EXPECT_EQ(panel.Icons[Player::Black].Top, 1050);
  EXPECT_EQ(panel.Icons[Player::Black].BorderStyle, 1);
  EXPECT_EQ(panel.Icons[Player::White].BorderStyle, 0);
  EXPECT_EQ(panel.Icons[Player::White].Top, 105);

  EXPECT_FALSE(
      sheet.OnListMouseUp(Player::White, kRightButton));  // no menu while the panel is shown
  EXPECT_EQ(In().ContextList, Player::Black);
  sheet.OnEditCancel();
  EXPECT_FALSE(panel.Visible);
  EXPECT_EQ(panel.Icons[Player::Black].Left, 1350);
  EXPECT_EQ(panel.Icons[Player::Black].Top, 105);
  EXPECT_EQ(panel.Icons[Player::Black].BorderStyle, 0);
  EXPECT_EQ(sheet.List(Player::Black).Row(0), "1. e7-e5");

  // The return value says whether the menu should open: yes for the right button with no panel
  // shown.
  EXPECT_TRUE(sheet.OnListMouseUp(Player::White, kRightButton));
  EXPECT_FALSE(
      sheet.OnListMouseUp(Player::Black, kLeftButton));  // a left click releases the target
  EXPECT_EQ(In().ContextList, std::nullopt);
  // The left click has released the target list, so there is no row to edit and the panel stays
  // closed.
  sheet.EditMove();
  EXPECT_FALSE(panel.Visible);
}

// A result is not offered as text to edit, and the row number comes from the row's place, index 1
// giving "2. ". OK with an empty box then writes a placeholder over the result.
TEST_F(EditTest, EditsStartEmptyOnAResultAndWritePlaceholdersForNothing) {
  sheet.List(Player::White).Append("1. e2-e4");
  sheet.List(Player::White).Append(kBlackWins);
  EditRow(Player::White, 1);
  EXPECT_EQ(sheet.EditPanel().RowNumberLabel, "2. ");
  EXPECT_EQ(sheet.EditPanel().Box.Text, "");
  sheet.OnEditOk();
  EXPECT_EQ(sheet.List(Player::White).Row(1), "2. ?\?-?\?");
}

TEST_F(EditTest, APastedResultIsNoGameEndAndEditingTouchesNothingElse) {
  Start();
  Move("e2", "e4");
  Press();
  const Board before = sheet.Position();
  const std::string movetext = Moves().Recorded;
  for (int i = 2; i <= 12; ++i) sheet.List(Player::White).Append(PlaceholderRow(i));
  EditRow(Player::White, 11);
  sheet.OnMoveEditChange("1-0");
  sheet.OnEditOk();
  // The row number is put before the result, and a numbered result is not a game-end row, so the
  // tick goes on.
  EXPECT_EQ(sheet.List(Player::White).Row(11), "12. " + kWhiteWins);
  EXPECT_FALSE(IsGameEndRow(sheet.List(Player::White).Row(11)));
  EXPECT_TRUE(TickRuns());
  // Typed corrections change the list alone; the recorded movetext and the pieces on the board
  // stay as played.
  EXPECT_EQ(Moves().Recorded, movetext);
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      EXPECT_EQ(sheet.PieceAt(MakeSquare(f, r)), before.PieceAt(MakeSquare(f, r)));
    }
  }
}

// The panel remembers its row when it opens. Neither a later selection of row 2 nor the loss of
// the menu's target sends the text elsewhere.
TEST_F(EditTest, OkWritesTheRowThePanelWasOpenedFor) {
  Start();
  sheet.List(Player::White).Append("1. e2-e4");
  sheet.List(Player::White).Append("2. d2-d4");
  EditRow(Player::White, 0);
  sheet.OnListClick(Player::White, 1);
  sheet.ClearSelection();  // a refused board click releases the menu's list
  sheet.OnMoveEditChange("e2-e3");
  sheet.OnEditOk();
  EXPECT_EQ(White(), (Rows{"1. e2-e3", "2. d2-d4"}));
}

TEST_F(EditTest, AfterThePanelClosesTheNextBoardMoveIsTheMoveBeingPlayed) {
  // White's third move is due; his first row is corrected, by OK or by the
  // panel's cancel, and then he plays a2-a3 on the board.
  for (const bool ok : {true, false}) {
    sheet.ResetBoard();
    Start();
    Move("e2", "e4");
    Press();
    Move("e7", "e5");
    Press();
    Move("d2", "d4");
    Press();
    Move("d7", "d6");
    Press();
    EditRow(Player::White, 0);
    sheet.OnMoveEditChange("e2-e3");
    if (ok) {
      sheet.OnEditOk();
    } else {
      sheet.OnEditCancel();
    }
    // Closing the panel selects the last row again, whichever button closed it, so the edited row
    // does not stay the current one.
    EXPECT_EQ(sheet.List(Player::White).ListIndex(), sheet.List(Player::White).ListCount() - 1)
        << ok;
    Move("a2", "a3");
    EXPECT_EQ(White(), (Rows{ok ? "1. e2-e3" : "1. e2-e4", "2. d2-d4", "3. a2-a3"})) << ok;
    EXPECT_EQ(Pending(), "3. a3 ") << ok;
    // Check marks the move being played, not the row edited.
    sheet.OnSayClick(SayBox::kCheck);
    EXPECT_EQ(sheet.List(Player::White).LastRow(), "3. a2-a3+") << ok;
    // Brings the clock back to its beginning for the second round, since ResetBoard at the top of
    // the loop resets the sheet and Start expects a game not yet begun.
    engine.PressClock(Player::White);
    engine.StopClockTimer();
    engine.ResetClockState();
  }
}

// The panel must stay strictly inside the lists, and a drag that would break this is refused as a
// whole, not shortened. From 98, a drag of -68 would reach the edge at 30 and does nothing, while
// -67 stops at 31. The icon moves with the panel.
TEST_F(EditTest, DraggingKeepsThePanelInsideTheLists) {
  sheet.List(Player::White).Append("1. e2-e4");
  EditRow(Player::White, 0);
  const auto& panel = sheet.EditPanel();
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, -600, 0);
  EXPECT_EQ(panel.Area.Left, 98);
  EXPECT_EQ(panel.Icons[Player::White].Left, 98);
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, -68,
                              0);  // would reach the list's left edge
  EXPECT_EQ(panel.Area.Left, 98);
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, -67, 0);
  EXPECT_EQ(panel.Area.Left, 31);
  sheet.OnHeaderIconMouseMove(Player::White, kRightButton, 50, 0);
  EXPECT_EQ(panel.Area.Left, 31);
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, 0,
                              -675);  // top: 1275 - 675 = 600 = 360 + 240
  EXPECT_EQ(panel.Area.Top, 1275);
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, 0,
                              914);  // bottom: 2189 + 750 < 360 + 2580
  EXPECT_EQ(panel.Area.Top, 2189);
  EXPECT_EQ(panel.Icons[Player::White].Top, 1050 + 914);
  // One twip more would put the bottom at 2190 + 750 = 2940, exactly the lists' lower edge of 360
  // + 2580, so the drag is refused.
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, 0, 1);
  EXPECT_EQ(panel.Area.Top, 2189);
  sheet.OnEditCancel();
  // With the panel closed, dragging the icon moves nothing.
  sheet.OnHeaderIconMouseMove(Player::White, kLeftButton, 10, 10);
  EXPECT_EQ(panel.Area.Left, 31);
}

}  // namespace
}  // namespace kronopax::scoresheet
