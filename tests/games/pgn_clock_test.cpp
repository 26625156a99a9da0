// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/pgn_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "../clock/clock_fakes.h"
#include "clock/clock_engine.h"
#include "scoresheet/game_record.h"

namespace kronopax::games {
namespace {

using clock::TimeControl;

// Gives both sides the same times. The second period is switched on by the clock type alone, even
// when its time is 0, and CountDown keeps its default, so a test that depends on the direction
// must set it.
TimeControl Control(int32_t type, int32_t first, int32_t second, int32_t bonus,
                    int32_t moves = 40) {
  TimeControl tc;
  tc.ClockType = type;
  tc.FirstPeriodTime = {first, first};
  tc.SecondPeriodTime = {second, second};
  tc.BonusTime = {bonus, bonus};
  tc.MovesFirstPeriod = moves;
  tc.SecondPeriodEnabled = clock::HasSecondPeriod(type);
  return tc;
}

// A move count appears in the tag only when a second period with time follows: 7200 and then 1800
// give 40/7200:1800, but 7200 and then 0 give plain 7200. A bonus is repeated for each period,
// while a delay goes into tags of its own.
TEST(PgnClock, TagsOfEachTimeControl) {
  const struct {
    const char* name;
    TimeControl tc;
    // Compared as a list, so the order of the tags counts as well as their text.
    std::vector<PgnTag> tags;
  } cases[] = {
      {"a game", Control(clock::kPerGame, 1200, 0, 0), {{"TimeControl", "1200"}}},
      {"a game with a bonus", Control(clock::kPerGame, 1500, 0, 5), {{"TimeControl", "1500+5"}}},
      {"moves, then a period",
       Control(clock::kPerMoves, 7200, 1800, 0),
       {{"TimeControl", "40/7200:1800"}}},
      {"moves, no second period", Control(clock::kPerMoves, 7200, 0, 0), {{"TimeControl", "7200"}}},
      {"Fischer with periods",
       Control(clock::kFischer, 5400, 1800, 30),
       {{"TimeControl", "40/5400+30:1800+30"}}},
      {"Fischer, one period", Control(clock::kFischer, 300, 0, 3), {{"TimeControl", "300+3"}}},
      {"hourglass", Control(clock::kHourglass, 60, 0, 0), {{"TimeControl", "*60"}}},
      {"simple delay",
       Control(clock::kDelay, 1500, 0, 5),
       {{"TimeControl", "1500"}, {"DelayMode", "Simple"}, {"Delay", "5"}}},
      {"Bronstein with periods",
       Control(clock::kBronstein, 5400, 1800, 10, 30),
       {{"TimeControl", "30/5400:1800"}, {"DelayMode", "Bronstein"}, {"Delay", "10"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockTags(c.tc), c.tags) << c.name;

  // One TimeControl tag cannot express different times for the two sides, so each gets a clock
  // tag: 600 seconds become 0:10:00 and 300 become 0:05:00. The unequal delays are split up in the
  // same way.
  TimeControl uneven = Control(clock::kDelay, 600, 0, 5);
  uneven.FirstPeriodTime[Player::Black] = 300;
  uneven.BonusTime[Player::Black] = 2;
  EXPECT_EQ(ClockTags(uneven), (std::vector<PgnTag>{{"WhiteClock", "0:10:00"},
                                                    {"BlackClock", "0:05:00"},
                                                    {"DelayMode", "Simple"},
                                                    {"WhiteDelay", "5"},
                                                    {"BlackDelay", "2"}}));
}

TEST(PgnClock, ClockCommentsGoAfterTheMovesAndComeBack) {
  // 3909 is 3600 + 5 * 60 + 9. Hours are not wrapped at a day, so 90000 gives 25, and a negative
  // value is written as zero.
  EXPECT_EQ(ClockComment(3909), "{[%clk 1:05:09]}");
  EXPECT_EQ(ClockComment(90000), "{[%clk 25:00:00]}");
  EXPECT_EQ(ClockComment(-3), "{[%clk 0:00:00]}");

  const std::string movetext = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1/2-1/2";
  // Five values for six half moves. The -1 leaves Nc6 without a comment, and a6 has none because
  // the list ends before it. Move numbers and the result are not counted as moves.
  const std::vector<int32_t> clocks{300, 299, 295, -1, 290};
  const std::string commented = WithClockComments(movetext, clocks);
  EXPECT_EQ(commented,
            "1. e4 {[%clk 0:05:00]} e5 {[%clk 0:04:59]} 2. Nf3 {[%clk 0:04:55]} Nc6 3. Bb5 "
            "{[%clk 0:04:50]} a6 1/2-1/2");
  const MovetextClocks read = ReadPgnMovetextAndClocks("[Event \"\"]\r\n\r\n" + commented + "\r\n");
  EXPECT_EQ(read.Movetext, movetext);
  // Reading gives one entry per half move, so the last move, which had no value when writing,
  // comes back as an explicit -1.
  EXPECT_EQ(read.Clocks, (std::vector<int32_t>{300, 299, 295, -1, 290, -1}));
}

TEST(PgnClock, TheMovetextStartsAfterTheTagSectionHoweverLong) {
  std::string file;
  for (int i = 0; i < 14; ++i) file += "[Tag" + std::to_string(i) + " \"x\"]\r\n";
  // The fraction in 1:30:00.4 is dropped, giving 5400, and blanks inside the braces are accepted:
  // 3600 + 29 * 60 + 58 = 5398. An ordinary comment stays in the movetext and leaves c4 without a
  // clock.
  file += "\r\n1. d4 {[%clk 1:30:00.4]} d5 { [%clk 1:29:58] } 2. c4 {a note} *\r\n";
  const MovetextClocks read = ReadPgnMovetextAndClocks(file);
  EXPECT_EQ(read.Movetext, "1. d4 d5 2. c4 {a note} *");
  EXPECT_EQ(read.Clocks, (std::vector<int32_t>{5400, 5398, -1}));

  // No tags, Unix line ends, values that are no clock.
  const MovetextClocks bare = ReadPgnMovetextAndClocks("1. e4 {[%clk 0:61:00]} e5 {[%clk x]}\n");
  // 61 minutes and x are not clock values, so both comments stay as text and their moves get -1.
  // The single \n at the end is kept too, whereas the \r\n of the file above is taken off.
  EXPECT_EQ(bare.Movetext, "1. e4 {[%clk 0:61:00]} e5 {[%clk x]}\n");
  EXPECT_EQ(bare.Clocks, (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(ReadPgnMovetextAndClocks("").Movetext, "");
  EXPECT_EQ(ReadPgnMovetextAndClocks("[Event \"\"]\r\n").Movetext, "");
}

TEST(PgnClock, AnyBytesReadWithoutHarm) {
  // A fixed seed gives the same 2000 texts in every run, so a failure can be repeated.
  std::mt19937 random(16);
  const std::string alphabet = "[]{}%clk :0123456789.\r\n e4*";
  for (int n = 0; n < 2000; ++n) {
    std::string text(random() % 80, ' ');
    for (char& c : text) {
      // About a quarter of the bytes are arbitrary. The rest come from characters that mean
      // something in tags and clock comments, so that half-finished brackets and values turn up
      // often enough to matter.
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    }
    const MovetextClocks read = ReadPgnMovetextAndClocks(text);
    // Reading only takes text out, so the movetext can never be longer than the input.
    EXPECT_LE(read.Movetext.size(), text.size());
    // The result is not looked at; what counts is that the call copes with text and clocks of this
    // kind.
    WithClockComments(text, read.Clocks);
  }
}

// For [TimeControl "600"] the search text runs up to and including the opening quote, and the
// value ends at the next quote: 600. A missing tag gives "(none)", which keeps it apart from a tag
// with an empty value.
std::string TagValue(const std::string& pgn, const std::string& name) {
  const std::string open = "[" + name + " \"";
  const size_t at = pgn.find(open);
  if (at == std::string::npos) return "(none)";
  const size_t begin = at + open.size();
  return pgn.substr(begin, pgn.find('"', begin) - begin);
}

// A few moves on each type's clock, with the clock after every press kept
// beside them; the PGN must give the same values back and other readers
// must take it.
TEST(PgnClock, AGameOnEachClockReadsBackWithItsClocks) {
  const struct {
    const char* name;
    TimeControl tc;
    bool countDown;
    const char* timeControl;
  } cases[] = {
      {"a game", Control(clock::kPerGame, 600, 0, 0), true, "600"},
      {"moves, then a period", Control(clock::kPerMoves, 600, 300, 0, 2), true, "2/600:300"},
      {"Fischer", Control(clock::kFischer, 600, 300, 10, 2), true, "2/600+10:300+10"},
      {"hourglass", Control(clock::kHourglass, 60, 0, 0), true, "*60"},
      {"delay", Control(clock::kDelay, 600, 0, 5), true, "600"},
      {"Bronstein", Control(clock::kBronstein, 600, 300, 5, 2), true, "2/600:300"},
      {"counting up", Control(clock::kPerGame, 600, 0, 0), false, "600"},
  };
  // Each text carries its own move number and trailing blank, because the pieces are joined as
  // they are. The number beside it is the thinking time in milliseconds.
  const std::vector<std::pair<std::string, int64_t>> moves{
      {"1. e4 ", 3'400}, {"e5 ", 7'100}, {"2. Nf3 ", 12'000}, {"Nc6 ", 800}, {"3. Bb5 ", 61'500}};
  for (const auto& c : cases) {
    clock::testing::FakeClock now;
    clock::testing::FakeTimer timer{now};
    clock::testing::FakeSound sound;
    clock::testing::FakeMessages messages;
    clock::ClockEngine engine{{sound, messages, timer, now}};
    engine.Tc() = c.tc;
    engine.Tc().CountDown = c.countDown;
    engine.PressClock(Player::Black);  // Black starts White's clock
    std::vector<int32_t> after;
    for (const auto& [text, ms] : moves) {
      // Has to be read before the press, which hands the clock to the other side; the value noted
      // afterwards belongs to this player.
      const Player mover = engine.RunningPlayer();
      // Takes the place of a score sheet: the text waits as the pending move until the press below
      // completes it.
      scoresheet::GameRecord::Of(engine).Moves().Pending.Text = text;
      const auto end = now.now + std::chrono::milliseconds(ms);
      while (timer.armed && timer.deadline <= end) timer.FireAtDeadline();
      // The ticks due by then have fired; this adds what is left after the last one. With 3'400 ms
      // the press thus comes at 3.4 seconds and not on a tick.
      now.now = end;
      engine.PressClock(mover);
      after.push_back(engine.State().ClockValue[mover]);
    }
    const GameTags tags{{"Ann", "Bob"}, {2026, 12, 18}, "*"};
    const std::string pgn = ClockPgnFileText(tags, engine.Tc(), engine.State(),
                                             scoresheet::GameRecord::MovetextOf(engine), "*");
    EXPECT_EQ(TagValue(pgn, "TimeControl"), c.timeControl) << c.name;
    const MovetextClocks read = ReadPgnMovetextAndClocks(pgn);
    EXPECT_EQ(read.Movetext, "1. e4 e5 2. Nf3 Nc6 3. Bb5 *") << c.name;
    // Each move was followed by a press, so each has a value and no -1 is expected.
    EXPECT_EQ(read.Clocks, after) << c.name;

#ifdef KRONOPAX_PGN_EXTRACT
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kronopax-pgn-clock-" + std::to_string(getpid()) + ".pgn");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(file, std::ios::binary) << pgn;
    // Both output streams go into the pipe, as the extracted game itself is examined here. The
    // wide line setting keeps the short movetext from being broken over several lines.
    const std::string command =
        std::string(KRONOPAX_PGN_EXTRACT) + " -s -w1000 " + file.string() + " 2>&1";
    std::string extracted;
    if (FILE* out = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (const size_t n = fread(buffer, 1, sizeof buffer, out)) extracted.append(buffer, n);
      EXPECT_EQ(pclose(out), 0) << c.name;
    }
    std::filesystem::remove(file);
    // pgn-extract keeps the tags and the clock comments, and complains of nothing.
    EXPECT_EQ(TagValue(extracted, "TimeControl"), c.timeControl) << c.name << "\n" << extracted;
    // The values have to survive another program's reading and writing, which shows that the
    // comments follow the common form and not just one that this reader accepts.
    EXPECT_EQ(ReadPgnMovetextAndClocks(extracted).Clocks, after) << c.name << "\n" << extracted;
#endif
  }
}

}  // namespace
}  // namespace kronopax::games
