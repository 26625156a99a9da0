// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games replayed on the score sheet: their movetext must be the SAN a
// strict PGN reader writes for them.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "replay_game.h"

namespace kronopax::replay {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps carriage returns, which the line parser has to accept. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Blank lines are dropped here, so the line numbers in PlayAll's messages count only the
    // remaining ones.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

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
    // Relies on a blank after the move number: "12." is dropped, whereas "12.e4" would stay as one
    // word.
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
    if (!game.Play(lines[i], error)) return "line " + std::to_string(i + 1) + ": " + error;
  }
  return {};
}

TEST(ReplayLine, ReadsMovesPromotionsMarksAndAnnouncements) {
  std::string error;
  // A small promotion letter is reported as a capital, and squares come back as file times ten
  // plus rank: d7 is 47.
  auto line = ParseReplayLine("d7c8n +", error);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->from, 47);
  EXPECT_EQ(line->to, 38);
  EXPECT_EQ(line->promotion, 'N');
  EXPECT_EQ(line->mark, '+');
  line = ParseReplayLine("d8h4 #\r", error);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->mark, '#');
  EXPECT_EQ(ParseReplayLine("resign", error)->kind, ReplayLine::kResign);
  EXPECT_EQ(ParseReplayLine("draw", error)->kind, ReplayLine::kDraw);
  // The entries fail in turn on a ninth rank, a missing target, a separator, a king as promotion,
  // an unknown mark, text after the promotion and a capital in a keyword.
  for (const char* bad : {"e2e9", "e2", "e2-e4", "e7e8k", "e2e4 !", "e2e4q5", "Resign"}) {
    EXPECT_FALSE(ParseReplayLine(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ReplayGame, RefusesWhatTheBoardRefuses) {
  // The side to move changes with each line played, which is why repeating e2e4 looks for a black
  // piece on e2.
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
    // A refused game ends the whole test here, while a wrong movetext below lets the remaining
    // games run.
    ASSERT_EQ(PlayAll(game, Lines(ReadFile(entry.path()))), "") << name;
    fs::path san = entry.path();
    san.replace_extension(".san");
    // Compared word by word, so line breaks and spacing in the .san file do not matter; a missing
    // .san reads as empty.
    EXPECT_EQ(Words(game.Movetext()), Words(ReadFile(san))) << name;
  }
  EXPECT_GE(games, 6);
}

TEST(ReplayGame, AGameWithoutResultEndsInThePendingMove) {
  ReplayGame game;
  ASSERT_EQ(PlayAll(game, {"e2e4", "e7e5", "g1f3"}), "");
  EXPECT_EQ(game.Movetext(), "1. e4 e5 2. Nf3 ");
  EXPECT_EQ(game.ListsResult(), "");
}

// ---- The real games of the shared test data (skipped when absent) ----

// Just enough JSON for the replay files: arrays, objects, strings.
struct Json {
  // No type is stored: a string or bare value fills `text`, an array `items`, an object `fields`,
  // and the others stay empty.
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;
};

// Recursive reader with one cursor, at_: Read chooses by the first character, and List calls Read
// again for each value. Results are appended, so the Json passed in must be fresh; after a false
// return its content may be partial.
class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool Read(Json& out) {
    Skip();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '"') return String(out.text);
    if (c == '[') return List(out, ']');
    if (c == '{') return List(out, '}');
    // Numbers and words such as true are kept as plain text up to the next delimiter. An empty one
    // fails, which also catches a missing value.
    while (at_ < s_.size() && std::string(",]} \n\r\t").find(s_[at_]) == std::string::npos) {
      out.text += s_[at_++];
    }
    return !out.text.empty();
  }

 private:
  void Skip() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool String(std::string& out) {
    // Starts on the opening quote and steps over it; on success the cursor ends just behind the
    // closing one. Running out of text is a failure.
    for (++at_; at_ < s_.size(); ++at_) {
      char c = s_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      // An escaped character stands for itself, apart from n, t and u: after a u, the digits 002b
      // give 43, a plus sign. Moving on by 4 leaves the cursor on the last digit for the loop to
      // pass.
      if (c == '\\' && ++at_ < s_.size()) {
        c = s_[at_];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'u') {  // only ASCII escapes occur in move texts
          c = static_cast<char>(std::stoi(s_.substr(at_ + 1, 4), nullptr, 16));
          at_ += 4;
        }
      }
      out += c;
    }
    return false;
  }
  bool List(Json& out, char close) {
    ++at_;
    for (;;) {
      Skip();
      // Tested before each element, so an empty list ends at once and a comma before the closing
      // bracket is accepted.
      if (at_ < s_.size() && s_[at_] == close) {
        ++at_;
        return true;
      }
      std::string key;
      if (close == '}') {
        if (!String(key)) return false;
        Skip();
        if (at_ >= s_.size() || s_[at_++] != ':') return false;
      }
      Json value;
      if (!Read(value)) return false;
      if (close == '}') {
        out.fields[key] = std::move(value);
      } else {
        out.items.push_back(std::move(value));
      }
      Skip();
      if (at_ < s_.size() && s_[at_] == ',') ++at_;
    }
  }

  // Held by reference: the text must outlive the reader. The temporary passed in the test below
  // lives until the whole Read expression ends.
  const std::string& s_;
  size_t at_ = 0;
};

TEST(ReplayGame, RealGamesOfTheTestDataReproduceTheirSan) {
  const fs::path folder = fs::path(KRONOPAX_SOURCE_DIR) / "tests/data";
  int files = 0;
  std::size_t games = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The length test comes first because size() - 12 would wrap round for a shorter name and make
    // substr throw.
    if (name.size() < 12 || name.substr(name.size() - 12) != ".replay.json") continue;
    ++files;
    Json collection;
    ASSERT_TRUE(JsonReader(ReadFile(entry.path())).Read(collection)) << name;
    games += collection.items.size();
    int same = 0;
    for (size_t g = 0; g < collection.items.size(); ++g) {
      const Json& game = collection.items[g];
      std::vector<std::string> lines, san;
      // at() throws on a missing key, so a malformed game cannot pass as one without moves.
      for (const auto& l : game.fields.at("lines").items) lines.push_back(l.text);
      for (const auto& m : game.fields.at("san").items) san.push_back(m.text);
      ReplayGame replay;
      const std::string error = PlayAll(replay, lines);
      EXPECT_EQ(error, "") << name << " game " << g + 1;
      const auto moves = SanMoves(replay.Movetext());
      EXPECT_EQ(moves, san) << name << " game " << g + 1;
      same += error.empty() && moves == san;
    }
    std::cout << name << ": " << same << " of " << collection.items.size()
              << " games reproduce their SAN\n";
  }
  EXPECT_EQ(files, 2) << "replay files in " << folder;
  // A collection that has lost games would still match game by game; only the total shows it.
  EXPECT_EQ(games, 1115u);
}

}  // namespace
}  // namespace kronopax::replay
