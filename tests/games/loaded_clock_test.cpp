// SPDX-License-Identifier: GPL-3.0-or-later
// The clock after a game is loaded: the move numbers and the side to move of
// the file, the mouse buttons, and a game that had ended staying ended.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "../clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "games/game_files.h"
#include "settings/settings_store.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using clock::TimeControl;

// One program without the score sheet: clock, its commands and the files.
struct ClockDesk {
  // In the initialisers the name folder means the path parameter, not the string member, which is
  // why the / operator works for the settings file. The running count gives each desk its own
  // settings file, so a loading desk takes nothing over from the settings of the one that played.
  ClockDesk(const fs::path& folder, const TimeControl& tc)
      : folder(folder.string() + "/"),
        setup(tc),
        timer(source),
        engine({sound, messages, timer, source}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows),
        store((folder / ("settings-" + std::to_string(count++))).string(), nullptr),
        files(engine, commands, store) {
    commands.LoadClockWindow();
  }
  // Whole seconds of the running clock, or until its flag falls.
  void Run(int seconds) {
    // Each round goes to the next deadline of the timer. The loop ends early once the timer is no
    // longer armed, so on a stopped clock it does nothing.
    for (int i = 0; i < seconds && timer.armed; ++i) timer.FireAtDeadline();
  }
  // The number is only an upper bound. The longest control here holds 300 + 1800 seconds, so it is
  // the fallen flag that ends the loop.
  void RunToTheFlag() { Run(100'000); }
  // The null pointer stands for the missing score sheet. Load uses the same name and folder, so a
  // second desk on that folder picks up what the first one saved.
  void Save() { ASSERT_TRUE(files.WriteGameFiles("game", folder, {2024, 3, 9}, nullptr)); }
  void Load() { files.LoadGame("game", folder, nullptr); }
  const clock::ClockState& S() const { return engine.State(); }
  const clock::ClockFace& F() const { return engine.Face(); }

  // Shared by all desks of the process and raised by each constructor; the settings file names
  // depend on it.
  static inline int count = 0;
  std::string folder;
  texts::ProgramLanguage language;
  clock::FixedSetup setup;
  clock::testing::FakeClock source;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::NoClockWindows windows;
  // The members above are handed to the engine, and the commands and files below take the engine,
  // so the order of declaration is the order in which they can be built.
  clock::ClockEngine engine;
  clock::ClockCommands commands;
  settings::SettingsStore store;
  GameFiles files;
};

class LoadedClockTest : public ::testing::Test {
 protected:
  // Clears the folder before creating it, since an earlier process with the same id may have left
  // files behind. Removing a folder that does not exist is no error.
  LoadedClockTest() {
    folder_ = fs::temp_directory_path() / ("kronopax-loaded-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~LoadedClockTest() override { fs::remove_all(folder_); }
  fs::path folder_;
};

constexpr int kLeft = 1, kRight = 2;
const TimeControl kPerMoves{clock::kPerMoves, true, {300, 300}, {1800, 1800}, {0, 0}, 40, true};

// Start sets White's clock running, White uses 3 seconds and Black 2, so the saved game stands at
// 297 and 298 with White to move.
TEST_F(LoadedClockTest, TheSideToMovesMouseButtonPressesAsHisSpaceDoes) {
  ClockDesk played(folder_, kPerMoves);
  played.commands.StartCommand();
  played.Run(3);
  played.commands.MouseButtonPress(kLeft);
  played.Run(2);
  played.commands.MouseButtonPress(kRight);
  ASSERT_TRUE(played.S().WhiteToMove);
  played.Save();

  ClockDesk loaded(folder_, kPerMoves);
  loaded.Load();
  // White is at his second move while Black has finished only his first.
  ASSERT_EQ(loaded.S().MoveNumbers, (kronopax::ByPlayer<int32_t>{2, 1}));
  loaded.commands.MouseButtonPress(kRight);
  // A TimerId above 1 is what these tests take for a running clock, so this says that the wrong
  // button started nothing.
  EXPECT_LE(loaded.S().TimerId, 1) << "Black's button is not his to press";
  // The button counts as White's press: his clock stays at 297, the turn passes to Black and
  // Black's move number rises from 1 to 2.
  loaded.commands.MouseButtonPress(kLeft);
  EXPECT_GT(loaded.S().TimerId, 1);
  EXPECT_FALSE(loaded.S().WhiteToMove);
  EXPECT_EQ(loaded.S().MoveNumbers, (kronopax::ByPlayer<int32_t>{2, 2}));
  loaded.Run(4);
  // Only Black's clock ran after loading: 298 - 4 = 294.
  EXPECT_EQ(loaded.S().ClockValue, (kronopax::ByPlayer<int32_t>{297, 294}));
}

// Both clocks at their start values once more: the move numbers still are
// those of the game.
TEST_F(LoadedClockTest, MoveNumbersComeBackAsSavedWhenBothClocksStandAtTheStart) {
  struct Row {
    const char* name;
    TimeControl tc;
    std::vector<int> thinking;  // seconds of each move after the first press
    // The press after loading is White's in both rows, so it raises Black's number alone.
    ByPlayer<int32_t> saved, afterPress;
  };
  // In the hourglass, time used by one side goes to the other: White's 4 seconds give 296 and 304,
  // Black's 4 bring both back to 300. In the second row nobody has used any time. The clock values
  // alone thus look like an unstarted game in both.
  const std::vector<Row> rows{
      {"hourglass after equal moves",
       {clock::kHourglass, true, {300, 300}, {0, 0}, {0, 0}, 40, false},
       {4, 4},
       {2, 1},
       {2, 2}},
      {"counting up right after the start",
       {clock::kPerGame, false, {300, 300}, {0, 0}, {0, 0}, 40, false},
       {},
       {1, 0},
       {1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClockDesk played(folder_, row.tc);
    played.commands.StartCommand();
    for (int seconds : row.thinking) {
      played.Run(seconds);
      // Presses for whoever is running, so the same loop serves White's and Black's moves in turn.
      played.engine.PressClock(played.engine.RunningPlayer());
    }
    // Makes sure the game reached the intended state before it is saved; otherwise the comparison
    // after loading would prove nothing.
    ASSERT_EQ(played.S().MoveNumbers, row.saved);
    played.Save();

    ClockDesk loaded(folder_, row.tc);
    loaded.Load();
    EXPECT_EQ(loaded.S().MoveNumbers, row.saved);
    EXPECT_EQ(loaded.F().MoveNumberLabel[Player::White],
              std::to_string(row.saved[Player::White]) + ".");
    EXPECT_EQ(loaded.F().MoveNumberLabel[Player::Black],
              std::to_string(row.saved[Player::Black]) + ".");
    loaded.commands.MouseButtonPress(kLeft);
    EXPECT_EQ(loaded.S().MoveNumbers, row.afterPress);
  }
}

TEST_F(LoadedClockTest, AGameWhoseFlagFellStaysOverUntilANewGame) {
  struct Row {
    const char* name;
    TimeControl tc;
  };
  const std::vector<Row> rows{
      {"Fischer counting up", {clock::kFischer, false, {60, 60}, {60, 60}, {5, 5}, 40, true}},
      {"per moves counting up", {clock::kPerMoves, false, {60, 60}, {1800, 1800}, {}, 40, true}},
      {"per game counting down", {clock::kPerGame, true, {60, 60}, {}, {}, 40, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ClockDesk played(folder_, row.tc);
    played.commands.StartCommand();
    // Nobody presses after the start, so it is White's flag that falls in each row.
    played.RunToTheFlag();
    ASSERT_TRUE(played.F().FlagDownImage[Player::White] && !played.F().FlagUpImage[Player::White]);
    played.Save();

    ClockDesk loaded(folder_, row.tc);
    loaded.Load();
    const clock::ClockFace& face = loaded.F();
    EXPECT_EQ(face.ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, false}));
    EXPECT_EQ(face.PauseButtonEnabled, (kronopax::ByPlayer<bool>{false, false}));
    // The images have to agree with each other: White's flag is shown down and not up, Black's up
    // and not down.
    EXPECT_EQ(face.FlagDownImage, (kronopax::ByPlayer<bool>{true, false}));
    EXPECT_EQ(face.FlagUpImage, (kronopax::ByPlayer<bool>{false, true}));
    // Has to be a copy. S() returns a reference to the live state, and a reference kept here would
    // be compared with itself below and always match.
    const clock::ClockState stateBefore = loaded.S();
    // From here each way of working the clock is tried for both sides: mouse buttons, clicks on
    // the button images and the pause key. The whole state must stay equal, not just the times.
    loaded.commands.MouseButtonPress(kLeft);
    loaded.commands.MouseButtonPress(kRight);
    loaded.commands.ButtonImageClick(Player::White);
    loaded.commands.ButtonImageClick(Player::Black);
    loaded.commands.PauseKeyOnPauseButton();
    EXPECT_EQ(loaded.S(), stateBefore);
    EXPECT_LE(loaded.S().TimerId, 1);

    // Start begins a new game, as after any finished one, and it is charged.
    loaded.commands.StartCommand();
    EXPECT_EQ(loaded.S().MoveNumbers, (kronopax::ByPlayer<int32_t>{1, 0}));
    EXPECT_TRUE(loaded.S().WhiteToMove);
    EXPECT_EQ(loaded.S().LoadedGame, (kronopax::ByPlayer<bool>{false, false}));
    loaded.Run(3);
    // Three seconds from a fresh start give 60 - 3 = 57 when counting down and 3 when counting up.
    // Anything left over from the finished game would show here.
    EXPECT_EQ(loaded.S().ClockValue[Player::White], row.tc.CountDown ? 57 : 3);
  }
}

}  // namespace
}  // namespace kronopax::games
