// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games replayed on the score sheet: their movetext must be the SAN a
// strict PGN reader writes for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "replay_data.h"
#include "replay_game.h"

namespace kronopax::replay {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadWholeFile;

// Splits at '\n' and leaves out empty lines. The file is read as binary, so a '\r' before the line
// end stays in the line, and ParseReplayLine accepts it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Splits at any white space, so two movetexts compare equal however their lines are broken.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The SAN moves of a movetext: no move numbers, no result.
std::vector<std::string> SanMoves(const std::string& movetext) {
  std::vector<std::string> moves;
  for (const auto& w : Words(movetext)) {
    // A move number is told by its final dot, which works because a blank separates the number
    // from the move: "1. e4" gives "1." and "e4".
    const bool number = !w.empty() && w.back() == '.';
    const bool result = w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*";
    if (!number && !result) moves.push_back(w);
  }
  return moves;
}

// Plays `lines`; an empty text, or the first refusal.
std::string PlayAll(ReplayGame& game, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string error;
    // Stops at the first refusal, since later lines would be played on a wrong position. Lines are
    // counted from 1 in the message.
    if (!game.Play(lines[i], error)) return "line " + std::to_string(i + 1) + ": " + error;
  }
  return {};
}

TEST(ReplayLine, ReadsMovesPromotionsMarksAndAnnouncements) {
  std::string error;
  auto line = ParseReplayLine("d7c8n +", error);
  ASSERT_TRUE(line);
  // Squares are file times ten plus rank: d7 is 47 and c8 is 38. The small promotion letter comes
  // back as a capital.
  EXPECT_EQ(line->from, 47);
  EXPECT_EQ(line->to, 38);
  EXPECT_EQ(line->promotion, 'N');
  EXPECT_EQ(line->mark, '+');
  line = ParseReplayLine("d8h4 #\r", error);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->mark, '#');
  EXPECT_EQ(ParseReplayLine("resign", error)->kind, ReplayLine::kResign);
  EXPECT_EQ(ParseReplayLine("draw", error)->kind, ReplayLine::kDraw);
  // The refused lines cover a rank off the board, a missing target, a hyphen, promotion to a king,
  // an unknown mark, text after the promotion letter and a capitalised word.
  for (const char* bad : {"e2e9", "e2", "e2-e4", "e7e8k", "e2e4 !", "e2e4q5", "Resign"}) {
    EXPECT_FALSE(ParseReplayLine(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// The number in the message shows which line was refused, so the lines before it must have been
// accepted. In the last case d2d4 is a possible move, but a pawn on d4 cannot take a promotion.
TEST(ReplayGame, RefusesWhatTheBoardRefuses) {
  const struct {
    std::vector<std::string> lines;
    std::string error;
  } cases[] = {
      {{"e7e5"}, "line 1: no white piece on e7"},
      {{"e2e4", "e2e4"}, "line 2: no black piece on e2"},
      {{"e2e4", "e7e5", "d1h5", "b8c6", "h5e8"}, "line 5: a king stands on e8"},
      {{"g1e2"}, "line 1: a piece of the mover's colour stands on e2"},
      {{"e2e4", "e7e5", "d2d4q"}, "line 3: the board did not take the promotion"},
  };
  for (const auto& c : cases) {
    ReplayGame game;
    EXPECT_EQ(PlayAll(game, c.lines), c.error);
  }
}

// The games under tests/scoresheet/games: <name>.txt holds the clicks,
// <name>.san the movetext a strict PGN reader gives for the same game.
TEST(ReplayGame, OwnGamesReproduceTheirSan) {
  const fs::path folder = fs::path(KRONOPAX_SOURCE_DIR) / "tests/scoresheet/games";
  int games = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    ++games;
    ReplayGame game;
    const std::string name = entry.path().stem().string();
    // A refused line ends the whole test here, because the movetext of a half-played game would
    // tell nothing more.
    ASSERT_EQ(PlayAll(game, Lines(ReadWholeFile(entry.path()))), "") << name;
    fs::path san = entry.path();
    san.replace_extension(".san");
    // Move numbers and the result are compared along with the moves; only the spacing is free.
    EXPECT_EQ(Words(game.Movetext()), Words(ReadWholeFile(san))) << name;
  }
  // Without a lower bound a folder that had lost its games would pass with nothing tested.
  EXPECT_GE(games, 6);
}

// The last move has not been committed by a press, yet Movetext includes it, with the blank that
// follows a move.
TEST(ReplayGame, AGameWithoutResultEndsInThePendingMove) {
  ReplayGame game;
  ASSERT_EQ(PlayAll(game, {"e2e4", "e7e5", "g1f3"}), "");
  EXPECT_EQ(game.Movetext(), "1. e4 e5 2. Nf3 ");
  EXPECT_EQ(game.ListsResult(), "");
}

// ---- The real games of the shared test data (skipped when absent) ----

TEST(ReplayGame, RealGamesOfTheTestDataReproduceTheirSan) {
  const fs::path folder = fs::path(KRONOPAX_SOURCE_DIR) / "tests/data";
  int files = 0;
  std::size_t games = 0;
  for (const fs::path& path : testing_support::ReplayDataFiles(folder)) {
    const std::string name = path.filename().string();
    ++files;
    std::vector<testing_support::ReplayDataGame> collection;
    ASSERT_TRUE(testing_support::ReadReplayData(path, collection)) << name;
    games += collection.size();
    int same = 0;
    for (size_t g = 0; g < collection.size(); ++g) {
      const std::vector<std::string>& lines = collection[g].lines;
      const std::vector<std::string>& san = collection[g].san;
      ReplayGame replay;
      const std::string error = PlayAll(replay, lines);
      // A failure here lets the loop go on, so one bad game does not hide the others. The game
      // number is counted from 1.
      EXPECT_EQ(error, "") << name << " game " << g + 1;
      const auto moves = SanMoves(replay.Movetext());
      // The data holds a plain list of moves, so numbers and result are taken out of the movetext
      // before comparing.
      EXPECT_EQ(moves, san) << name << " game " << g + 1;
      // The condition counts as 1 or 0, so `same` grows by one for a game that was both accepted
      // and reproduced.
      same += error.empty() && moves == san;
    }
    std::cout << name << ": " << same << " of " << collection.size()
              << " games reproduce their SAN\n";
  }
  // Both totals are fixed, so replay data that is added or lost fails the test until the numbers
  // are changed with it.
  EXPECT_EQ(files, 2) << "replay files in " << folder;
  EXPECT_EQ(games, 1115u);
}

}  // namespace
}  // namespace kronopax::replay
