// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/live_pgn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "../clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "games/pgn_clock.h"
#include "texts/text_table.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using scoresheet::SayBox;

// A path that cannot be opened gives an empty string instead of an error, so a file that was never
// written shows up as a failed text comparison. Binary mode keeps the line ends as they are on
// disk.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LivePgnTest : public ::testing::Test {
 public:
  LivePgnTest() {
    commands.LoadClockWindow();
    sheet.Load();
    sheet.SetVisible(true);
    fs::create_directories(folder);
  }
  ~LivePgnTest() override { fs::remove_all(folder); }

  // "e4" becomes MakeSquare(5, 4): 'e' - 'a' + 1 is 5 and '4' - '0' is 4. The name needs a
  // lower-case file letter and a digit; nothing is checked here.
  scoresheet::SquareIndex Sq(const char* name) {
    return scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
  }
  // The side comes from the engine, and a press of the clock turns it. A test therefore has to
  // press between White's move and Black's, or the second move would be clicked for the wrong
  // colour.
  void Move(const char* from, const char* to) {
    sheet.OnPieceClick(engine.State().WhiteToMove ? Player::White : Player::Black, Sq(from));
    sheet.OnSquareClick(Sq(to));
  }
  // Time jumps ahead without any timer event, so the press itself has to charge the whole interval
  // to the running side.
  void Press(int64_t ms) {
    clockSource.now += std::chrono::milliseconds(ms);
    engine.PressClock(engine.RunningPlayer());
  }
  // What the program does after every change notice.
  void Refresh() { ASSERT_TRUE(live.Refresh(file.string(), engine, &sheet, {2026, 12, 18})); }

  texts::ProgramLanguage language;
  clock::testing::FakeClock clockSource;
  clock::testing::FakeTimer timer{clockSource};
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  // Fischer, 600 seconds each and 5 more per move, with no time in the second period: that is why
  // the tag reads 600+5.
  clock::FixedSetup setup{{clock::kFischer, true, {600, 600}, {0, 0}, {5, 5}, 40, true},
                          {{"Ann", "Bob"}}};
  clock::NoClockWindows windows;
  // Stands above the commands and the sheet because both are constructed from it; in reverse order
  // they are also destroyed before it.
  clock::ClockEngine engine{{sound, messages, timer, clockSource}};
  clock::ClockCommands commands{engine, texts::TextTable::Builtin(), language, setup, windows};
  scoresheet::ScoreSheet sheet{engine};
  LivePgnFile live;
  // Has to stay above the file path, whose initialiser reads it. The process id keeps test
  // processes running side by side out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("kronopax-live-" + std::to_string(getpid()));
  fs::path file = folder / "board1.pgn";
};

// The rows are one continuing game, not separate cases: each starts from the position and the
// clocks the row before left, so their order cannot change.
TEST_F(LivePgnTest, TheFileHoldsTheGameSoFarAfterEveryStep) {
  const struct {
    const char* step;
    // Takes the fixture as a parameter because the lambdas capture nothing. They reach its members
    // through a LivePgnTest reference, which works only while those members are public.
    std::function<void(LivePgnTest&)> act;
    const char* movetext;
    // One entry per half move, -1 while the move has no clock value yet. White's 4.2 seconds cost
    // 4: 600 - 4 + 5 = 601. Black's 2 give 603, and White's next second gives 601 - 1 + 5 = 605.
    std::vector<int32_t> clocks;
  } steps[] = {
      {"the first press", [](LivePgnTest& t) { t.Press(0); }, "*", {}},
      {"White's move entered", [](LivePgnTest& t) { t.Move("e2", "e4"); }, "1. e4 *", {-1}},
      {"White's press", [](LivePgnTest& t) { t.Press(4'200); }, "1. e4 *", {600 - 4 + 5}},
      {"Black's move and press",
       [](LivePgnTest& t) {
         t.Move("f7", "f6");
         t.Press(2'000);
       },
       "1. e4 f6 *",
       {601, 603}},
      {"White's queen",
       [](LivePgnTest& t) { t.Move("d1", "h5"); },
       "1. e4 f6 2. Qh5 *",
       {601, 603, -1}},
      {"the check announced",
       [](LivePgnTest& t) { t.sheet.OnSayClick(SayBox::kCheck); },
       "1. e4 f6 2. Qh5+ *",
       {601, 603, -1}},
      {"White's press",
       [](LivePgnTest& t) { t.Press(1'000); },
       "1. e4 f6 2. Qh5+ *",
       {601, 603, 605}},
      {"Black resigns",
       [](LivePgnTest& t) { t.sheet.OnSayClick(SayBox::kResign); },
       "1. e4 f6 2. Qh5+ 1-0",
       {601, 603, 605}},
  };
  for (const auto& s : steps) {
    s.act(*this);
    Refresh();
    const std::string pgn = ReadAll(file);
    const MovetextClocks read = ReadPgnMovetextAndClocks(pgn);
    EXPECT_EQ(read.Movetext, s.movetext) << s.step << "\n" << pgn;
    EXPECT_EQ(read.Clocks, s.clocks) << s.step;
    EXPECT_NE(pgn.find("[TimeControl \"600+5\"]"), std::string::npos) << s.step;
#ifdef KRONOPAX_PGN_EXTRACT
    // The order of the redirections matters: stderr goes to the pipe first, and only then is
    // stdout thrown away. The other way round, both would end in /dev/null and no complaint could
    // be read.
    const std::string command =
        std::string(KRONOPAX_PGN_EXTRACT) + " -s " + file.string() + " 2>&1 >/dev/null";
    std::string complaints;
    if (FILE* out = popen(command.c_str(), "r")) {
      char buffer[1024];
      while (const size_t n = fread(buffer, 1, sizeof buffer, out)) complaints.append(buffer, n);
      pclose(out);
    }
    EXPECT_EQ(complaints, "") << s.step << "\n" << pgn;
#endif
  }
  // Only the file remains in its folder: every rewrite replaced it whole.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Deleting the file makes a write visible: if it exists after the next Refresh, that call wrote
// it, and if not, the call found nothing new.
TEST_F(LivePgnTest, OnlyAChangedGameIsWrittenAgain) {
  Press(0);
  Move("e2", "e4");
  Refresh();
  fs::remove(file);
  clockSource.now += 1'000ms;
  engine.OnTimerEvent();  // a tick changes nothing in the PGN
  Refresh();
  EXPECT_FALSE(fs::exists(file));
  // Together with the tick's second, White has used 1.5 seconds, of which 1 is charged: 600 - 1 +
  // 5 = 604, written as 0:10:04.
  Press(500);  // a press gives the move White's clock
  Refresh();
  EXPECT_NE(ReadAll(file).find("1. e4 {[%clk 0:10:04]} *"), std::string::npos);

  // No path, no score sheet: nothing to do; a path that cannot be written fails.
  fs::remove(file);
  // Changes the game first, so that the two calls below cannot pass merely because there was
  // nothing new to write.
  Move("e7", "e5");
  EXPECT_TRUE(live.Refresh("", engine, &sheet, {2026, 12, 18}));
  EXPECT_TRUE(live.Refresh(file.string(), engine, nullptr, {2026, 12, 18}));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(
      live.Refresh((folder / "missing" / "x.pgn").string(), engine, &sheet, {2026, 12, 18}));
}

}  // namespace
}  // namespace kronopax::games
