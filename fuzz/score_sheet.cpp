// SPDX-License-Identifier: GPL-3.0-or-later
// The score sheet as a state machine of user actions: clicks on pieces,
// squares, trays, promotion pictures and lists, announcements, edits, clock
// presses, ticks and resets, in any order. Properties after every action:
// each side keeps exactly one king, the board and the trays together never
// show more than the 32 pieces of the game, and the lists keep a valid
// selection.

#include "scoresheet/score_sheet.h"
#include "../tests/clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "fuzz_support.h"
#include "texts/text_table.h"

namespace {

using namespace kronopax;
using scoresheet::ScoreSheet;

// Two choices in a row: file, then rank. (Each choice is its own statement
// throughout, since the order of a call's arguments differs between
// compilers and the replay must read an input as the fuzzer did.)
scoresheet::SquareIndex SquareOf(fuzz::Choices& c) {
  const int file = static_cast<int>(c.In(1, 8));
  const int rank = static_cast<int>(c.In(1, 8));
  return scoresheet::MakeSquare(file, rank);
}

// White's five trays, then Black's.
scoresheet::Piece TrayPiece(size_t index) {
  return {PlayerAt(index / 5), scoresheet::kTrayRoles[index % 5]};
}
const char kPromotionLetters[] = {'Q', 'R', 'B', 'N', 'K', 'P'};

void CheckSheet(const ScoreSheet& sheet) {
  int kings[2] = {0, 0};
  int pieces = 0;
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      const auto piece = sheet.PieceAt(scoresheet::MakeSquare(f, r));
      if (!piece) continue;
      ++pieces;
      if (piece->role == scoresheet::Role::King) ++kings[Index(piece->colour)];
    }
  }
  FUZZ_CHECK(kings[0] == 1 && kings[1] == 1);
  int taken = 0;
  for (size_t t = 0; t < 10; ++t) taken += sheet.Trays().Count(TrayPiece(t));
  FUZZ_CHECK(pieces + taken <= 32);
  for (const Player p : kPlayers) {
    const scoresheet::MoveList& list = sheet.List(p);
    FUZZ_CHECK(list.ListIndex() >= -1 && list.ListIndex() < list.ListCount());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Choices c(data, size);
  clock::testing::FakeClock source;
  clock::testing::FakeTimer timer(source);
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::ClockEngine engine({sound, messages, timer, source});
  engine.Tc() = {clock::kPerMoves, true, {600, 600}, {300, 300}, {0, 0}, 40, true};
  const texts::ProgramLanguage language;
  clock::NoSetupSource setup;
  clock::NoClockWindows windows;
  clock::ClockCommands commands(engine, texts::TextTable::Builtin(), language, setup, windows);
  commands.LoadClockWindow();
  ScoreSheet sheet(engine);
  sheet.Load();
  sheet.SetVisible(true);

  for (int step = 0; step < 400 && !c.Empty(); ++step) {
    switch (c.In(0, 21)) {
      case 0:
      case 1:
      case 2: {
        const auto square = SquareOf(c);
        const auto piece = sheet.PieceAt(square);
        if (piece) sheet.OnPieceClick(piece->colour, square);
        break;
      }
      case 3:
      case 4:
        sheet.OnSquareClick(SquareOf(c));
        break;
      case 5: {
        const auto square = SquareOf(c);
        const int x = static_cast<int>(c.In(0, 330));
        const int y = static_cast<int>(c.In(0, 330));
        sheet.OnBoardClick(square, x, y);
        break;
      }
      case 6: {
        // A clock button, when the window has it enabled.
        const Player p = PlayerAt(static_cast<size_t>(c.In(0, 1)));
        if (engine.Face().ClockButtonEnabled[p]) engine.PressClock(p);
        break;
      }
      case 7:
        commands.MouseButtonPress(static_cast<int>(c.In(1, 3)));
        break;
      case 8:
        sheet.OnPromotionPictureClick(kPromotionLetters[c.In(0, 5)]);
        break;
      case 9: {
        const scoresheet::Piece tray = TrayPiece(static_cast<size_t>(c.In(0, 9)));
        sheet.OnTrayClick(tray, static_cast<int>(c.In(0, 8)));
        break;
      }
      case 10: {
        const Player list = PlayerAt(static_cast<size_t>(c.In(0, 1)));
        sheet.OnListClick(list, static_cast<int>(c.In(-1, 20)));
        break;
      }
      case 11: {
        const Player list = PlayerAt(static_cast<size_t>(c.In(0, 1)));
        sheet.OnListMouseUp(list, static_cast<int>(c.In(1, 2)));
        break;
      }
      case 12:
        sheet.DeleteLastMove();
        break;
      case 13:
        sheet.OnSayClick(static_cast<int>(c.In(0, 3)));
        break;
      case 14:
        sheet.EditMove();
        break;
      case 15:
        sheet.OnMoveEditChange(c.Text(10));
        if (c.Flag()) {
          sheet.OnEditOk();
        } else {
          sheet.OnEditCancel();
        }
        break;
      case 16:
        source.now += std::chrono::milliseconds(c.In(0, 5000));
        if (timer.armed) timer.FireAtDeadline();
        break;
      case 17:
        sheet.ResetBoard();
        break;
      case 18:
        commands.ResetClock();
        break;
      case 19:
        commands.StartCommand();
        break;
      case 20:
        commands.TogglePause(true);
        break;
      default:
        sheet.ClearSelection();
    }
    CheckSheet(sheet);
  }
  return 0;
}
