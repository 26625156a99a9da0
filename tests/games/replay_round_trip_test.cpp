// SPDX-License-Identifier: GPL-3.0-or-later
// Games replayed on the score sheet, saved and loaded back: the lists, the
// movetext and the board come back as they were saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "replay_data.h"
#include "replay_files.h"
#include "replay_game.h"
#include "temp_folder.h"

namespace kronopax::replay {
namespace {

namespace fs = std::filesystem;

// Each game's lines are played on one score sheet, saved to a temporary folder and loaded into a
// second, fresh game, and the two are then compared. RoundTrip reports through its text, where
// empty means equal, so a replay, save or load that fails counts as a difference too. The test
// runs this for every game of the data files and shares one folder among them, so each save uses
// the same name as the one before.
class TempFolder {
 public:
  TempFolder() : path_(testing_support::NewTempFolder("kronopax-replay")) {}
  ~TempFolder() { fs::remove_all(path_); }
  std::string Folder() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

// An empty text when the game came back whole, else what differs.
std::string RoundTrip(const std::vector<std::string>& lines, const TempFolder& folder) {
  ReplayGame played;
  ReplayFiles playedFiles(played);
  for (const auto& line : lines) {
    std::string error;
    if (!played.Play(line, error)) return "replay: " + error;
  }
  if (!playedFiles.Save(folder.Folder(), "game")) return "save failed";
  ReplayGame loaded;
  ReplayFiles loadedFiles(loaded);
  if (!loadedFiles.Load(folder.Folder(), "game").Complete()) return "load incomplete";
  std::string diff;
  for (const Player p : kPlayers) {
    const auto& a = played.Sheet().List(p).Rows();
    const auto& b = loaded.Sheet().List(p).Rows();
    // Running to the longer list catches lost or extra rows: with 3 rows played and 2 loaded, row
    // 2 is compared with "(none)".
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
      if (x != y) {
        diff += (p == Player::White ? "white " : "black ") + std::to_string(i) + ": '" + x +
                "' came back as '" + y + "'\n";
        // One missing row shifts all later ones, so only the first difference per player is
        // reported.
        break;
      }
    }
  }
  if (playedFiles.Movetext() != loadedFiles.Movetext()) diff += "movetext differs\n";
  // 11 to 88 spans 78 numbers for 64 squares, so IsSquare must skip the gaps before PieceAt is
  // asked.
  for (int s = 11; s <= 88; ++s) {
    if (scoresheet::IsSquare(s) && played.Sheet().PieceAt(s) != loaded.Sheet().PieceAt(s)) {
      diff += "square " + std::to_string(s) + "\n";
    }
  }
  return diff;
}

TEST(ReplayRoundTrip, RealGamesOfTheTestDataComeBackAsSaved) {
  const fs::path folder = fs::path(KRONOPAX_SOURCE_DIR) / "tests/data";
  TempFolder games;
  int files = 0;
  std::size_t played = 0;
  for (const fs::path& path : testing_support::ReplayDataFiles(folder)) {
    const std::string name = path.filename().string();
    ++files;
    std::vector<testing_support::ReplayDataGame> all;
    ASSERT_TRUE(testing_support::ReadReplayData(path, all)) << name;
    played += all.size();
    int same = 0;
    for (size_t g = 0; g < all.size(); ++g) {
      const std::string diff = RoundTrip(all[g].lines, games);
      EXPECT_EQ(diff, "") << name << " game " << g + 1;
      same += diff.empty();
    }
    std::cout << name << ": " << same << " of " << all.size() << " games come back as saved\n";
  }
  // Without these totals a folder with no replay files would pass, as the loop would check
  // nothing.
  EXPECT_EQ(files, 2) << "replay files in " << folder;
  EXPECT_EQ(played, 1115u);
}

}  // namespace
}  // namespace kronopax::replay
