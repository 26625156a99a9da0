// SPDX-License-Identifier: GPL-3.0-or-later
// The arbiter's adjustment, the PGN export by copy and the live PGN file, as
// the windows reach them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <fstream>
#include <functional>

#include "program_fixture.h"
#include "scoresheet/score_sheet.h"
#include "ui/adjust_time_dialog.h"
#include "ui/score_sheet_window.h"

namespace kronopax::ui {
namespace {

// Plays games through the same actions and score sheet model the windows use, with time supplied
// by the fixture's `clock`. Time passes only when a test advances `clock.now`, so the expected
// clock values are exact.
class TournamentTest : public ProgramFixture {
 protected:
  QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
  // Opens the sheet on first use, so tests need not care whether it is already there.
  ScoreSheetWindow& Sheet() {
    if (windows->ScoreSheet() == nullptr) Action("ShowItem")->trigger();
    return *windows->ScoreSheet();
  }
  // Makes one whole move: piece, target square, thinking time, then the press by the player whose
  // clock runs. The time is added before the press so that it is charged to the mover. A clock
  // must already be running. Squares count from 1, so "e2" becomes file 5, rank 2.
  void Play(const char* from, const char* to, int64_t ms) {
    auto& model = Sheet().Model();
    const auto sq = [](const char* n) {
      return scoresheet::MakeSquare(n[0] - 'a' + 1, n[1] - '0');
    };
    model.OnPieceClick(engine.State().WhiteToMove ? Player::White : Player::Black, sq(from));
    model.OnSquareClick(sq(to));
    clock.now += std::chrono::milliseconds(ms);
    engine.PressClock(engine.RunningPlayer());
  }
  // Returns the whole file unchanged, or an empty string when it cannot be opened.
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(TournamentTest, AdjustingAPausedGameAppliesTheValuesAndLogsThem) {
  EXPECT_TRUE(Action("AdjustTimeItem")->isEnabled());  // the clock stands
  EXPECT_EQ(Action("AdjustTimeItem")->text(), "Adjust Time...");
  EXPECT_EQ(Action("AdjustTimeItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+J")));
  // Black's press starts White's clock, so the five seconds that follow come off White's 20
  // minutes: 1200 - 5 = 1195, shown as 0:19:55.
  engine.PressClock(Player::Black);
  clock.now += 5'000ms;
  EXPECT_FALSE(Action("AdjustTimeItem")->isEnabled());
  Action("PauseItem")->trigger();
  ASSERT_TRUE(engine.State().Paused);
  ASSERT_TRUE(Action("AdjustTimeItem")->isEnabled());

  bool seen = false;
  // Queued first because the action below blocks in the dialog until the OK click closes it.
  QTimer::singleShot(0, window.get(), [&] {
    auto* dialog = window->findChild<AdjustTimeDialog*>();
    ASSERT_NE(dialog, nullptr);
    seen = true;
    auto* white = dialog->findChild<QLineEdit*>("AdjustTime0");
    EXPECT_EQ(white->text(), "0:19:55");
    white->setText("0:21:55");
    dialog->findChild<QPushButton*>("AdjustOk")->click();
    EXPECT_FALSE(dialog->isVisible());
  });
  Action("AdjustTimeItem")->trigger();
  EXPECT_TRUE(seen);
  // 21 * 60 + 55 = 1315 seconds.
  EXPECT_EQ(engine.State().ClockValue[Player::White], 1315);
  EXPECT_TRUE(engine.State().Paused);  // nothing else changed
  // One entry covers both players, old and new values alike, even though only White's time was
  // changed.
  EXPECT_EQ(log, std::vector<std::string>{
                     "47015 White 0:19:55 -> 0:21:55, move 1 -> 1; Black 0:20:00 -> 0:20:00, "
                     "move 0 -> 0"});
  Action("PauseItem")->trigger();  // resumed: the new time, not the blinking one
  EXPECT_EQ(window->findChild<QLabel*>("TimeLabel0")->text(), "00:21:55");
}

TEST_F(TournamentTest, CopyPgnAndTheLiveFileCarryTheClock) {
  const auto live = folder / "live.pgn";
  Sheet();
  options.LivePgnPath = live.string();
  // Starts White's clock, which Play() relies on.
  engine.PressClock(Player::Black);
  Play("e2", "e4", 3'000);
  // The file is read right after the press, so each move must be on disk by then. White used 3 of
  // 1200 seconds, leaving 0:19:57; the star is PGN's mark for a game still in progress.
  EXPECT_NE(Read(live).find("1. e4 {[%clk 0:19:57]} *"), std::string::npos) << Read(live);
  Play("e7", "e5", 1'000);
  EXPECT_NE(Read(live).find("e5 {[%clk 0:19:59]} *"), std::string::npos) << Read(live);
  // In PGN terms, 40 moves in 1200 seconds, then 1200 seconds for the rest.
  EXPECT_NE(Read(live).find("[TimeControl \"40/1200:1200\"]"), std::string::npos) << Read(live);

  QAction* copy = Sheet().findChild<QAction*>("CopyPgnItem");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Copy PGN");
  copy->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  // The blank line that PGN puts between tags and moves is part of the match, so TimeControl must
  // be the last tag.
  EXPECT_TRUE(copied.contains("[TimeControl \"40/1200:1200\"]\n\n1. e4 {[%clk 0:19:57]} e5"))
      << copied.toStdString();
}

}  // namespace
}  // namespace kronopax::ui
