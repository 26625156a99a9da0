// SPDX-License-Identifier: GPL-3.0-or-later
// Every user action is told to the observers once, with what it changed: a
// window that redraws on each notice draws each action once, and a second
// of the running clock redraws its labels, not the score sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "games/game_files.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_model.h"
#include "temp_folder.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using clock::Change;
using clock::Changes;

// Column letter and row digit become numbers from 1: "e7" is MakeSquare(5, 7).
scoresheet::SquareIndex Sq(const char* name) {
  return scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
}

// The program's dialogs as the commands open them: the Game menu's loads the
// saved game "game", the setup is left with OK.
class DialogWindows final : public clock::NoClockWindows {
 public:
  void ShowSetupDialog() override { setupDialog(); }
  // The mode is ignored, so a command that opens this dialog gets the load, whatever mode it
  // passes.
  void ShowGameFilesDialog(clock::GameFilesMode) override { filesDialog(); }
  // Both have to be set before a command opens a dialog, because calling an empty std::function
  // throws. Desk does so in its constructor.
  std::function<void()> setupDialog, filesDialog;
};

// Clock, clock commands, score sheet and game files, wired as the program
// wires them, with every notice recorded.
struct Desk {
  explicit Desk(const fs::path& folder)
      : timer(now),
        engine({sound, messages, timer, now}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows),
        store((folder / "KRONOPAX.dat").string(), nullptr),
        files(engine, commands, store),
        folder(folder.string() + "/") {
    // this->folder picks the string member with its trailing slash instead of the constructor's
    // path parameter, which is gone by the time the lambda runs. The sheet is looked up at the
    // call too, so it may be created further down.
    windows.filesDialog = [this] { files.LoadGame("game", this->folder, sheet.get()); };
    // Builds a new model at each call and confirms it unchanged, so the notice comes from leaving
    // with OK and not from an edited value.
    windows.setupDialog = [this] {
      settings::SetupDialogModel dialog(
          {store, engine, commands, texts::TextTable::Builtin(), language, [] {}}, "NONE");
      ASSERT_TRUE(dialog.Load());
      ASSERT_TRUE(dialog.Ok());
    };
    commands.LoadClockWindow();
    sheet = std::make_unique<scoresheet::ScoreSheet>(engine);
    sheet->Load();
    sheet->SetVisible(true);
    // Subscribes last, so that notices sent while the window and the sheet are being set up are
    // not recorded.
    observing = engine.AddObserver([this](Changes what) { notices.push_back(what); });
  }
  Player Side() const { return engine.State().WhiteToMove ? Player::White : Player::Black; }
  void Start() { commands.StartCommand(); }
  void Move(const char* from, const char* to) {
    sheet->OnPieceClick(Side(), Sq(from));
    sheet->OnSquareClick(Sq(to));
  }
  // Goes through the commands, as a click on the clock button does, rather than straight to the
  // engine.
  void Press() { commands.ClockButtonClick(engine.RunningPlayer()); }

  texts::ProgramLanguage language;
  clock::testing::FakeClock now;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::FixedSetup setup{{clock::kPerMoves, true, {300, 300}, {1800, 1800}, {0, 0}, 40, true}};
  DialogWindows windows;
  clock::ClockEngine engine;
  clock::ClockCommands commands;
  settings::SettingsStore store;
  GameFiles files;
  std::string folder;
  // Created only after the clock window is loaded, hence the pointer. Being declared below the
  // engine, it is destroyed before it.
  std::unique_ptr<scoresheet::ScoreSheet> sheet;
  std::vector<Changes> notices;
  // Declared after the list of notices and thus destroyed first, so no notice can arrive once the
  // list is gone.
  clock::Subscription observing;
};

// One row of the table. An empty says demands nothing, and an empty never forbids nothing; changes
// named in neither are left open.
struct ActionCase {
  const char* name;
  // Brings the desk to where the action happens (its notices are not counted).
  std::function<void(Desk&)> before;
  // Only this step is measured, so it should be a single user action or timer event; whatever
  // leads up to it belongs in the step before.
  std::function<void(Desk&)> action;
  // What the one notice must say changed, and what it must not.
  Changes says;
  Changes never;
  // An action that changes nothing is told nothing.
  std::size_t notices = 1;
};

// What redraws the score sheet. Rows use it both ways: as demanded for moves and announcements,
// and as forbidden for ticks, blinks and the pause.
const Changes kSheet = Change::Board | Change::Lists;

// 1. e4, Black to move, his clock running.
void AfterOneMove(Desk& d) {
  d.Start();
  d.Move("e2", "e4");
  d.Press();
}

const std::vector<ActionCase> kActions{
    {"FirstPress", {}, [](Desk& d) { d.Start(); }, Change::Times | Change::Face, {}},
    {"PressAfterABoardMove",
     [](Desk& d) {
       // The move is entered but not pressed, so the measured press is the one that completes it.
       // That is why Movetext is demanded here and not in the row for the mouse press, where no
       // move has been entered.
       d.Start();
       d.Move("e2", "e4");
     },
     [](Desk& d) { d.Press(); },
     Change::Times | Change::Face | Change::Movetext,
     {}},
    {"PressByTheMouse",
     AfterOneMove,
     [](Desk& d) { d.commands.MouseButtonPress(2); },
     Change::Times | Change::Face,
     {}},
    {"PressByAMouseButtonThatDoesNotPress",
     AfterOneMove,
     [](Desk& d) { d.commands.MouseButtonPress(4); },
     {},
     Changes::All(),
     0},
    {"PressWhenNoTimerCanBeMade",
     [](Desk& d) { d.timer.failCreate = true; },
     [](Desk& d) { d.Start(); },
     Change::Face,
     {}},
    {"Tick", AfterOneMove, [](Desk& d) { d.timer.FireAtDeadline(); }, Change::Times,
     kSheet | Change::Face | Change::Movetext},
    {"Pause", AfterOneMove, [](Desk& d) { d.commands.PauseButtonClick(Player::Black); },
     Change::Face, kSheet},
    {"Resume",
     [](Desk& d) {
       // The same click on the pause button both pauses and resumes, so the first one has to
       // happen before measuring starts.
       AfterOneMove(d);
       d.commands.PauseButtonClick(Player::Black);
     },
     [](Desk& d) { d.commands.PauseButtonClick(Player::Black); },
     Change::Face,
     {}},
    {"Blink",
     [](Desk& d) {
       AfterOneMove(d);
       d.commands.PauseButtonClick(Player::Black);
     },
     [](Desk& d) { d.engine.OnBlinkTimer(); }, Change::Times,
     kSheet | Change::Face | Change::Movetext},
    {"Reset", AfterOneMove, [](Desk& d) { d.commands.ResetClock(); }, Changes::All(), {}},
    {"PickUp", AfterOneMove, [](Desk& d) { d.sheet->OnPieceClick(Player::Black, Sq("e7")); },
     Change::Board, Change::Times},
    {"BoardMove",
     [](Desk& d) {
       // A move on the board takes two clicks. The first, picking up the pawn, is done here, so
       // that only the click on the target square is counted.
       AfterOneMove(d);
       d.sheet->OnPieceClick(Player::Black, Sq("e7"));
     },
     [](Desk& d) { d.sheet->OnSquareClick(Sq("e5")); }, kSheet | Change::Movetext | Change::Face,
     Change::Times},
    {"Capture",
     [](Desk& d) {
       // Leads to 1. e4 d5 with White's pawn on e4 picked up. The capture is then one click on
       // Black's piece, which arrives through OnPieceClick and not through OnSquareClick.
       AfterOneMove(d);
       d.Move("d7", "d5");
       d.Press();
       d.sheet->OnPieceClick(Player::White, Sq("e4"));
     },
     [](Desk& d) { d.sheet->OnPieceClick(Player::Black, Sq("d5")); }, kSheet | Change::Movetext,
     Change::Times},
    {"Check",
     [](Desk& d) {
       // Black's move stays unpressed, so the announcement belongs to a move just entered, and the
       // movetext changes with it.
       AfterOneMove(d);
       d.Move("e7", "e5");
     },
     [](Desk& d) { d.sheet->OnSayClick(scoresheet::SayBox::kCheck); }, kSheet | Change::Movetext,
     Change::Times},
    {"Resign",
     AfterOneMove,
     [](Desk& d) { d.sheet->OnSayClick(scoresheet::SayBox::kResign); },
     kSheet | Change::Face,
     {}},
    {"FlagFall",
     AfterOneMove,
     [](Desk& d) {
       // Jumps 400 seconds ahead, past the 300 of the first period, and fires the timer once. The
       // flag thus falls in a single event, with no ticks in between that would add notices of
       // their own.
       d.now.now += 400'000ms;
       d.timer.Fire();
     },
     Changes::All(),
     {}},
    {"Save",
     AfterOneMove,
     [](Desk& d) {
       ASSERT_TRUE(d.files.WriteGameFiles("game", d.folder, {2024, 3, 9}, d.sheet.get()));
     },
     Change::Lists,
     {}},
    {"Load",
     [](Desk& d) {
       // Saves first and then resets, so that loading has a different game to bring back.
       AfterOneMove(d);
       ASSERT_TRUE(d.files.WriteGameFiles("game", d.folder, {2024, 3, 9}, d.sheet.get()));
       d.commands.ResetClock();
     },
     [](Desk& d) { d.files.LoadGame("game", d.folder, d.sheet.get()); },
     Changes::All(),
     {}},
    {"LoadFromTheMenu",
     [](Desk& d) {
       // Same preparation as for a direct load, but the action runs through the command and its
       // dialog. The two layers together may still send only one notice.
       AfterOneMove(d);
       ASSERT_TRUE(d.files.WriteGameFiles("game", d.folder, {2024, 3, 9}, d.sheet.get()));
       d.commands.ResetClock();
     },
     [](Desk& d) { d.commands.GameFilesCommand(clock::GameFilesMode::Load); },
     Changes::All(),
     {}},
    {"SetupOk", {}, [](Desk& d) { d.commands.SetupCommand(); }, Changes::All(), {}},
};

class NoticeCountTest : public ::testing::TestWithParam<ActionCase> {
 protected:
  // The desk is a local of the test body, so it is destroyed before the folder is removed.
  fs::path folder_ = testing_support::NewTempFolder("kronopax-notices");
  ~NoticeCountTest() override { fs::remove_all(folder_); }
};

TEST_P(NoticeCountTest, OneNoticePerActionSayingWhatChanged) {
  const ActionCase& c = GetParam();
  Desk desk(folder_);
  // Rows without a preparation leave this empty, and calling an empty std::function would throw.
  if (c.before) c.before(desk);
  desk.notices.clear();
  c.action(desk);
  // Has to be fatal: front() below needs at least one element.
  ASSERT_EQ(desk.notices.size(), c.notices);
  if (c.notices == 0) return;
  const Changes said = desk.notices.front();
  // Tests for a subset: adding the demanded bits must not alter what was said. If Times and Face
  // are demanded, a notice with Movetext as well passes, while one with Times alone gains Face and
  // fails.
  EXPECT_EQ(said | c.says, said) << "the notice leaves out a change";
  EXPECT_FALSE(said.Any(c.never)) << "the notice tells a change that did not happen";
}

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Actions, NoticeCountTest, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoticeTest, TheSheetsObserversHearItsChangesAndPressesButNotSecondsOrThePause) {
  const fs::path folder = testing_support::NewTempFolder("kronopax-notices");
  {
    // The inner block ends the desk's life before its folder is removed.
    Desk desk(folder);
    int drawn = 0;
    const clock::Subscription sheetWindow = desk.sheet->AddObserver([&] { ++drawn; });
    AfterOneMove(desk);
    const int afterPlay = drawn;
    // The start, the two clicks of the move and the press must give at least three calls. The
    // exact number is left open, since only its standing still afterwards matters.
    EXPECT_GE(afterPlay, 3);
    // Five seconds, a pause and two blinks reach the engine's observers, yet none of them may
    // raise the count.
    for (int i = 0; i < 5; ++i) desk.timer.FireAtDeadline();
    desk.commands.PauseButtonClick(Player::Black);
    desk.engine.OnBlinkTimer();
    desk.engine.OnBlinkTimer();
    EXPECT_EQ(drawn, afterPlay);
  }
  fs::remove_all(folder);
}

TEST(NoticeTest, AnObserverWhoseSubscriptionEndedHearsNothing) {
  const fs::path folder = testing_support::NewTempFolder("kronopax-notices");
  int heard = 0;
  {
    Desk desk(folder);
    clock::Subscription first = desk.engine.AddObserver([&] { ++heard; });
    {
      // Moved: the new holder keeps it; the moved-from one lets nothing go.
      clock::Subscription second = std::move(first);
      desk.Start();
      EXPECT_EQ(heard, 1);
    }
    // The inner holder has gone out of scope and ended the subscription, although the variable it
    // was moved from still exists. The count therefore stays at 1.
    desk.Press();
    EXPECT_EQ(heard, 1);
    // One that drops itself from inside a notice, and outlives the engine.
    clock::Subscription self;
    // The callback refers to the variable that holds its own subscription, so that variable has to
    // be declared before the assignment. The first press raises the count to 2 and cancels; the
    // second is no longer heard.
    self = desk.engine.AddObserver([&] {
      ++heard;
      self.Cancel();
    });
    desk.Press();
    desk.Press();
    EXPECT_EQ(heard, 2);
    self = desk.engine.AddObserver([&] { ++heard; });
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kronopax::games
