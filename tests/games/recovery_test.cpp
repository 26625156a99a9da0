// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery set: what writes it, that it holds what a save holds, the
// clean end, and the start that offers it back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "games/game_files.h"
#include "games/recovery_set.h"
#include "games/recovery_start.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_model.h"
#include "temp_folder.h"
#include "texts/text_bases.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using scoresheet::SayBox;

// Plays games on a desk with a real clock engine and score sheet over fake time, and compares the
// recovery files byte for byte with those of an ordinary save. A change in the engine or the sheet
// notifies the keeper, which follows the game and hands its set to the writer. A write may still
// be pending when a move returns, so a test flushes the writer before it looks at the folder.
// Later tests leave a set behind as an interrupted run would, then offer it to a fresh desk whose
// answer is chosen beforehand.
const GameDate kDay{2026, 12, 18};

// A path that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as they are on disk, which the comparisons depend on.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns a name into file and rank counted from 1: "e2" gives MakeSquare(5, 2). The name is not
// checked, so it must be a lower-case letter followed by a digit.
scoresheet::SquareIndex Sq(const char* name) {
  return scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
}

// One file of a set: its extension and bytes (empty when it is missing).
struct GameFile {
  std::string extension, bytes;
  bool operator==(const GameFile&) const = default;
};
// A failure names the file and its size, not a screen of binary.
void PrintTo(const GameFile& file, std::ostream* out) {
  *out << file.extension << " (" << file.bytes.size() << " bytes)";
  if (file.extension != ".bin") *out << ": " << ::testing::PrintToString(file.bytes);
}

// Owns one folder for the length of a test and deletes it with all it holds at the end.
class TempFolder {
 public:
  TempFolder() { path_ = testing_support::NewTempFolder("kronopax-recovery"); }
  ~TempFolder() { fs::remove_all(path_); }
  // Only builds the path and creates nothing. The closing slash lets callers append a file name
  // directly, as Desk does with its settings folder.
  std::string Sub(const std::string& name) const { return (path_ / name).string() + "/"; }

 private:
  fs::path path_;
};

// One program as the real one is wired: clock, score sheet, and the keeper
// following both.
struct Desk {
  Desk(const std::string& recovery, const std::string& settings, bool arm)
      : timer(now),
        engine({sound, messages, timer, now}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows),
        store(settings + "KRONOPAX.dat", nullptr),
        files(engine, commands, store),
        writer(recovery),
        keeper(
            engine, [this] { return sheet.get(); }, writer, [] { return kDay; }) {
    commands.LoadClockWindow();
    sheet = std::make_unique<scoresheet::ScoreSheet>(engine);
    sheet->Load();
    sheet->SetVisible(true);
    // The sheet's changes come in the clock's notices too.
    observing = engine.AddObserver([this] { keeper.Observe(); });
    if (arm) keeper.Arm();
  }

  void Start() { commands.StartCommand(); }
  void Move(const char* from, const char* to) {
    const Player side = engine.State().WhiteToMove ? Player::White : Player::Black;
    sheet->OnPieceClick(side, Sq(from));
    if (sheet->PieceAt(Sq(to))) {
      sheet->OnPieceClick(Opponent(side), Sq(to));
    } else {
      sheet->OnSquareClick(Sq(to));
    }
  }
  void Press(int64_t ms = 0) {
    now.now += std::chrono::milliseconds(ms);
    engine.PressClock(engine.RunningPlayer());
  }
  void Play(const char* from, const char* to, int64_t ms = 700) {
    Move(from, to);
    Press(ms);
  }
  GameSnapshot Snapshot() const { return TakeSnapshot(engine, sheet.get(), kDay); }
  void DeleteLast(Player list) {
    sheet->OnListMouseUp(list, scoresheet::kRightButton);
    sheet->DeleteLastMove();
  }

  texts::ProgramLanguage language;
  clock::testing::FakeClock now;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::FixedSetup setup{{clock::kPerGame, true, {300, 300}, {0, 0}, {0, 0}, 40, false},
                          {{"Ann", "Bob"}}};
  clock::NoClockWindows windows;
  clock::ClockEngine engine;
  clock::ClockCommands commands;
  settings::SettingsStore store;
  GameFiles files;
  std::unique_ptr<scoresheet::ScoreSheet> sheet;
  scoresheet::Movetext& Moves() { return scoresheet::GameRecord::Of(engine).Moves(); }
  RecoveryWriter writer;
  RecoveryKeeper keeper;
  clock::Subscription observing;
};

// Desks made in one test share the recovery folder, so a later desk finds what an earlier one
// left, as a new run of the program would. A desk is a local of the test body and is gone before
// the fixture deletes the folders.
class RecoveryTest : public ::testing::Test {
 protected:
  // `arm`: the keeper follows the game at once; the program arms it only
  // once the set of the last run has been offered.
  std::unique_ptr<Desk> NewDesk(bool arm = true) {
    // The counter gives each desk its own settings folder, "settings0/" and then "settings1/", so
    // no desk reads settings stored by another.
    return std::make_unique<Desk>(recovery, temp.Sub("settings" + std::to_string(desks++)), arm);
  }
  // The four files of the set, "" for a file that is not there; nothing
  // when the set cannot be read.
  std::vector<GameFile> SetFiles() {
    if (!RecoverySetFiles(recovery).Readable()) return {};
    return FilesIn(recovery, kRecoveryGameName);
  }
  // The order is fixed and the extension stands in for the full name, so a set called "copy" can
  // equal the recovery set when their bytes agree.
  static std::vector<GameFile> FilesIn(const std::string& folder, const std::string& name) {
    const GameFileSet f = FilesOf(folder, name);
    std::vector<GameFile> files;
    for (const std::string* path : {&f.StateFile, &f.BoardFile, &f.ScoreFile, &f.PgnFile}) {
      files.push_back(
          {fs::path(*path).extension().string(), fs::exists(*path) ? ReadAll(*path) : ""});
    }
    return files;
  }
  // What Game > Save writes for the game on the desk right now. The save pads
  // the lists, which the set then follows too.
  std::vector<GameFile> SavedNow(Desk& desk) {
    const std::string folder = temp.Sub("saved");
    fs::create_directories(folder);
    // The date is the one the keeper is given too, so it cannot make the two sets differ. Each
    // call writes over the last "copy".
    EXPECT_TRUE(desk.files.WriteGameFiles("copy", folder, kDay, desk.sheet.get()));
    desk.writer.Flush();
    return FilesIn(folder, "copy");
  }

  // What the recovery folder holds, sorted.
  std::vector<std::string> RecoveryEntries() const {
    // The folder must exist, or the iterator throws. Its order is unspecified, hence the sort.
    // Journals and temporary files are listed too, so comparing the whole list also reveals
    // leftovers.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(recovery)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  bool JournalThere() const {
    const std::vector<std::string> names = RecoveryEntries();
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.ends_with(".journal"); });
  }
  // A write stopped once its journal is in place: a crash then, or a rename
  // refused.
  io::StepHook UntilTheJournal() const {
    // The hook is asked after each step, and false stops the write. Looking for the journal
    // instead of counting steps keeps the tests independent of how many files come before it.
    return [this](int) { return !JournalThere(); };
  }

  // Must stay above the two paths below, whose initialisers call it.
  TempFolder temp;
  std::string recovery = temp.Sub("Recovery");
  std::string saved = temp.Sub("SavedGames");
  int desks = 0;
};

// ---- What writes the set ----

TEST_F(RecoveryTest, EveryChangeOfAStartedGameWritesWhatASaveWrites) {
  auto desk = NewDesk();
  Desk& d = *desk;
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"Game > Start", [&] { d.Start(); }},
      {"a board move, not yet pressed", [&] { d.Move("e2", "e4"); }},
      {"the press", [&] { d.Press(1200); }},
      {"a move and press of Black", [&] { d.Play("e7", "e5", 2100); }},
      {"a move edited by typing",
       [&] {
         d.sheet->OnListClick(Player::Black, 0);
         d.sheet->OnListMouseUp(Player::Black, scoresheet::kRightButton);
         d.sheet->EditMove();
         d.sheet->OnMoveEditChange("");
         for (char c : std::string("e7-e6")) d.sheet->TypeMoveKey(c);
         d.sheet->OnEditOk();
         EXPECT_EQ(d.sheet->List(Player::Black).Row(0), "1. e7-e6");
       }},
      {"a second of the running clock",
       [&] {
         d.timer.FireAtDeadline();
         d.timer.FireAtDeadline();
       }},
      {"an announcement", [&] { d.sheet->OnSayClick(SayBox::kCheck); }},
      {"the pause", [&] { d.commands.PauseButtonClick(d.engine.RunningPlayer()); }},
      {"the resume", [&] { d.commands.PauseButtonClick(d.engine.RunningPlayer()); }},
      {"Delete Last Move", [&] { d.DeleteLast(Player::Black); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = d.writer.JobsDone();
    step.act();
    d.writer.Flush();
    EXPECT_GT(d.writer.JobsDone(), before) << "nothing was written";
    const std::vector<GameFile> save = SavedNow(d);
    EXPECT_EQ(SetFiles(), save);
    EXPECT_EQ(d.writer.LastFailure(), "");
  }
  // A notice that changes nothing writes nothing.
  const int before = d.writer.JobsDone();
  { const clock::ClockEngine::ChangeScope notice(d.engine, clock::Changes::All()); }
  d.writer.Flush();
  EXPECT_EQ(d.writer.JobsDone(), before);
}

TEST_F(RecoveryTest, TheSetNeverTouchesTheGameOnTheBoard) {
  auto desk = NewDesk();
  desk->Start();
  desk->Play("e2", "e4");
  desk->writer.Flush();
  // A save would pad Black's list with the move he is on; the set does that
  // on its own copy.
  EXPECT_EQ(desk->sheet->List(Player::Black).ListCount(), 0);
  EXPECT_EQ(desk->Moves().Pending.Result, "");
  EXPECT_FALSE(SetFiles().empty());
}

TEST_F(RecoveryTest, ALoadedGameInProgressIsWrittenAtOnce) {
  auto first = NewDesk();
  first->Start();
  first->Play("d2", "d4", 3000);
  first->Play("d7", "d5", 2000);
  const std::vector<GameFile> save = SavedNow(*first);
  first->keeper.EndCleanly();
  ASSERT_FALSE(RecoverySetFiles(recovery).Exists());

  auto second = NewDesk();
  second->files.LoadGame("copy", temp.Sub("saved"), second->sheet.get());
  second->writer.Flush();
  EXPECT_EQ(SetFiles(), save);
}

TEST_F(RecoveryTest, AGameThatIsOverOrResetLeavesNoSet) {
  struct Case {
    const char* name;
    std::function<void(Desk&)> end;
  };
  const std::vector<Case> cases = {
      {"a flag falls",
       [](Desk& d) {
         for (int i = 0; i < 400 && d.timer.armed; ++i) d.timer.FireAtDeadline();
       }},
      {"White resigns", [](Desk& d) { d.sheet->OnSayClick(SayBox::kResign); }},
      {"the clock is reset", [](Desk& d) { d.commands.ResetClock(); }},
      {"the setup's OK",
       [](Desk& d) {
         settings::SetupDialogModel setup(
             settings::SetupDialogPorts{d.store, d.engine, d.commands, texts::TextTable::Builtin(),
                                        d.language, [] {}},
             "NONE");
         ASSERT_TRUE(setup.Load());
         ASSERT_TRUE(setup.Ok());
       }},
      {"the clean end", [](Desk& d) { d.keeper.EndCleanly(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto desk = NewDesk();
    desk->Start();
    desk->Play("e2", "e4");
    desk->writer.Flush();
    ASSERT_TRUE(RecoverySetFiles(recovery).Exists());
    c.end(*desk);
    { const clock::ClockEngine::ChangeScope notice(desk->engine, clock::Changes::All()); }
    desk->writer.Flush();
    EXPECT_FALSE(RecoverySetFiles(recovery).Exists());
    EXPECT_TRUE(fs::is_empty(recovery));
  }
}

TEST_F(RecoveryTest, TheResultTakenBackWritesTheGameAgain) {
  auto desk = NewDesk();
  desk->Start();
  desk->Play("e2", "e4");
  desk->sheet->OnSayClick(SayBox::kResign);
  desk->writer.Flush();
  ASSERT_FALSE(RecoverySetFiles(recovery).Exists());
  desk->DeleteLast(Player::Black);
  desk->writer.Flush();
  EXPECT_TRUE(RecoverySetFiles(recovery).Readable());
}

// ---- A write cut short ----

TEST_F(RecoveryTest, AWriteCutShortAtAnyStepLeavesTheSetBeforeItOrTheNewOne) {
  // Unarmed, so the keeper does not write to the folder while the test writes its own sets there.
  auto desk = NewDesk(false);
  desk->Start();
  desk->Play("e2", "e4");
  // The game is played on after this, so the snapshot has to hold its own copy of the position and
  // not follow the desk.
  const GameSnapshot before = desk->Snapshot();
  desk->Play("e7", "e5");
  desk->Move("g1", "f3");
  const GameSnapshot after = desk->Snapshot();
  // Each snapshot is written once in full to learn its bytes. The old one goes second, but each
  // round of the loop puts it back anyway.
  ASSERT_TRUE(RecoverySetFiles(recovery).Write(after));
  const std::vector<GameFile> newSet = SetFiles();
  ASSERT_TRUE(RecoverySetFiles(recovery).Write(before));
  const std::vector<GameFile> oldSet = SetFiles();
  // If the two were equal, the loop could not tell which of them it found.
  ASSERT_NE(oldSet, newSet);

  // Stopped after step k, as a crash would, then the next start's recovery:
  // the old set up to some step, the new one from there on.
  bool newFromHere = false;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("stopped after step " + std::to_string(k));
    RecoverySetFiles files(recovery);
    // Each round starts again from the complete old set.
    ASSERT_TRUE(files.Write(before));
    // With k = 3 the hook lets steps 1 and 2 pass and stops after step 3. Once k exceeds the
    // number of steps nothing is stopped, the write succeeds and the loop ends.
    const bool stopped = !files.Write(after, [k](int step) { return step < k; });
    io::RecoverFileSets(recovery);
    const std::vector<GameFile> found = SetFiles();
    // The flag is never reset, so a later stop that gave the old set again would fail, and so
    // would a mixture of the two at any step.
    if (found == newSet) newFromHere = true;
    EXPECT_EQ(found, newFromHere ? newSet : oldSet);
    if (!stopped) break;
    // Keeps the loop finite should the write never run to its end.
    ASSERT_LT(k, 100);
  }
  EXPECT_TRUE(newFromHere);
  // Nothing of the stopped writes is left.
  EXPECT_EQ(RecoveryEntries(),
            (std::vector<std::string>{"game.bin", "game.cgn", "game.pgn", "game.txt"}));
}

// A second of a running clock changes the .bin alone, and only it is replaced.
// Cut short at any step it leaves the set before it or the new one, and the
// set is then what a whole write of the new game gives.
TEST_F(RecoveryTest, ASecondOfTheClockReplacesTheBinAloneAndStaysAWholeSet) {
  auto desk = NewDesk(false);
  desk->Start();
  desk->Play("e2", "e4");
  desk->Move("e7", "e5");
  const GameSnapshot before = desk->Snapshot();
  GameSnapshot after = before;
  after.State.ClockValue[Player::Black] -= 1;
  ASSERT_TRUE(RecoverySetFiles(recovery).Write(after));
  const std::vector<GameFile> newSet = SetFiles();
  ASSERT_TRUE(RecoverySetFiles(recovery).Write(before));
  const std::vector<GameFile> oldSet = SetFiles();
  ASSERT_NE(oldSet[0], newSet[0]);
  ASSERT_EQ(std::vector(oldSet.begin() + 1, oldSet.end()),
            std::vector(newSet.begin() + 1, newSet.end()));

  for (int k = 1;; ++k) {
    SCOPED_TRACE("stopped after step " + std::to_string(k));
    RecoverySetFiles files(recovery);
    ASSERT_TRUE(files.Write(before));
    const auto board = fs::last_write_time(FilesOf(recovery, kRecoveryGameName).BoardFile);
    bool journal = false;
    const bool stopped = !files.Write(after, [&](int step) {
      journal = journal || JournalThere();
      return step < k;
    });
    EXPECT_FALSE(journal);
    EXPECT_EQ(fs::last_write_time(FilesOf(recovery, kRecoveryGameName).BoardFile), board);
    io::RecoverFileSets(recovery);
    EXPECT_EQ(SetFiles(), stopped && k < 2 ? oldSet : newSet);
    if (!stopped) break;
    ASSERT_LT(k, 3);
  }
  EXPECT_EQ(RecoveryEntries(),
            (std::vector<std::string>{"game.bin", "game.cgn", "game.pgn", "game.txt"}));
}

// A write that was cut short leaves the disk unknown: the old .bin or the new
// one. The next write, of either game, must still give what a whole write of
// it gives.
TEST_F(RecoveryTest, AfterAWriteCutShortTheNextWriteGivesTheWholeSet) {
  auto desk = NewDesk(false);
  desk->Start();
  desk->Play("e2", "e4");
  const GameSnapshot before = desk->Snapshot();
  const GameSnapshot seconds = [&] {
    GameSnapshot game = before;
    game.State.ClockValue[Player::Black] -= 1;
    return game;
  }();
  std::map<const GameSnapshot*, std::vector<GameFile>> whole;
  for (const GameSnapshot* game : {&before, &seconds}) {
    ASSERT_TRUE(RecoverySetFiles(recovery).Write(*game));
    whole[game] = SetFiles();
  }

  for (int k : {1, 2}) {
    for (const GameSnapshot* next : {&before, &seconds}) {
      SCOPED_TRACE("cut after step " + std::to_string(k) + ", then " +
                   (next == &before ? "the game before" : "the cut one"));
      RecoverySetFiles files(recovery);
      ASSERT_TRUE(files.Write(before));
      ASSERT_FALSE(files.Write(seconds, [k](int step) { return step < k; }));
      ASSERT_TRUE(files.Write(*next));
      io::RecoverFileSets(recovery);
      EXPECT_EQ(SetFiles(), whole[next]);
    }
  }
}

TEST_F(RecoveryTest, AWriteThatFailedAfterItsJournalIsNotCarriedOutOverALaterOne) {
  auto desk = NewDesk(false);
  desk->Start();
  desk->Play("e2", "e4");
  const GameSnapshot first = desk->Snapshot();
  desk->Play("e7", "e5");
  const GameSnapshot failed = desk->Snapshot();
  desk->Play("g1", "f3");
  const GameSnapshot later = desk->Snapshot();

  RecoverySetFiles files(recovery);
  ASSERT_TRUE(files.Write(first));
  // Its journal stays for a recovery to finish.
  ASSERT_FALSE(files.Write(failed, UntilTheJournal()));
  // The next write in the same run finishes it first: the next start must
  // not carry it out over the later set.
  ASSERT_TRUE(files.Write(later));
  const std::vector<GameFile> written = SetFiles();
  // A journal left from the failed write would be carried out here and put the older game back
  // over the later one.
  io::RecoverFileSets(recovery);
  EXPECT_EQ(SetFiles(), written);
  EXPECT_FALSE(JournalThere());
}

// ---- The next start ----

class OfferTest : public RecoveryTest {
 protected:
  // A game in progress, interrupted: the keeper never got to its clean end.
  void Interrupt() {
    auto desk = NewDesk();
    desk->Start();
    desk->Play("e2", "e4", 4000);
    desk->Play("c7", "c5", 6000);
    desk->Move("g1", "f3");
    desk->writer.Flush();
    interrupted = SetFiles();
    clocks = desk->engine.State().ClockValue;
    ASSERT_FALSE(interrupted.empty());
  }
  RecoveryOfferResult Offer(Desk& desk) {
    return OfferRecovery({desk.messages, texts::TextTable::Builtin(), texts::kEnglish, recovery,
                          saved,
                          [&](const std::string& name, const std::string& folder, bool withSheet,
                              const std::string& caption) {
                            ++restores;
                            EXPECT_TRUE(withSheet);
                            const RestoredGame restored{caption};
                            return desk.files.LoadGame(name, folder, desk.sheet.get(), &restored);
                          }});
  }
  std::vector<std::string> SavedGames() const {
    std::vector<std::string> names;
    if (!fs::exists(saved)) return names;
    for (const auto& entry : fs::directory_iterator(saved)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<GameFile> interrupted;
  ByPlayer<int32_t> clocks{};
  int restores = 0;
};

TEST_F(OfferTest, YesRestoresTheGameAsALoadWithTheRecoveredCaption) {
  Interrupt();
  auto next = NewDesk(false);
  next->messages.yesNoAnswer = true;
  const RecoveryOfferResult result = Offer(*next);
  EXPECT_EQ(result.Outcome, RecoveryOutcome::Resumed);
  ASSERT_EQ(next->messages.questions.size(), 1u);
  EXPECT_EQ(next->messages.questions[0].text, "The last game was interrupted. Resume it?");
  EXPECT_FALSE(next->messages.lastNoIsDefault);
  EXPECT_EQ(restores, 1);

  const clock::ClockState& s = next->engine.State();
  EXPECT_EQ(s.ClockValue, clocks);
  EXPECT_EQ(s.MoveNumbers, (kronopax::ByPlayer<int32_t>{2, 1}));
  EXPECT_TRUE(s.WhiteToMove);
  // Standing: the time while the program was dead is no one's.
  EXPECT_LE(s.TimerId, 1);
  EXPECT_FALSE(s.ClockRunning);
  next->now.now += 3'600'000ms;
  EXPECT_EQ(s.ClockValue, clocks);
  // Paused for White, who was thinking: no loaded game whose side to move
  // ends his move at his press, no hint about starting a new game.
  const clock::ClockFace& f = next->engine.Face();
  EXPECT_TRUE(s.Paused);
  EXPECT_EQ(s.LoadedGame, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_EQ(f.ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_EQ(f.PauseButtonEnabled, (kronopax::ByPlayer<bool>{true, false}));
  EXPECT_TRUE(f.BlinkTimerEnabled);
  EXPECT_FALSE(f.SetupMenuEnabled);
  EXPECT_TRUE(next->messages.notices.empty());
  EXPECT_EQ(next->engine.Face().WindowCaption,
            next->engine.Texts().WindowCaption + "- [Recovered Game]");
  EXPECT_EQ(next->sheet->List(Player::White).Rows(),
            (std::vector<std::string>{"1. e2-e4", "2. g1-f3"}));
  EXPECT_EQ(next->sheet->List(Player::Black).Rows(), (std::vector<std::string>{"1. c7-c5"}));
  EXPECT_TRUE(SavedGames().empty());

  // White's mouse button resumes his clock; his press then records the move
  // he had made on the board, and Black's clock runs.
  next->keeper.Arm();
  next->commands.MouseButtonPress(1);
  EXPECT_FALSE(s.Paused);
  EXPECT_TRUE(s.ClockRunning);
  EXPECT_EQ(next->engine.RunningPlayer(), Player::White);
  next->now.now += 1500ms;
  next->timer.FireAtDeadline();
  EXPECT_EQ(s.ClockValue[Player::White], clocks[Player::White] - 1);
  next->Press(500);
  EXPECT_EQ(s.MoveNumbers, (kronopax::ByPlayer<int32_t>{2, 2}));
  EXPECT_EQ(next->engine.RunningPlayer(), Player::Black);
  EXPECT_EQ(next->sheet->List(Player::White).Rows(),
            (std::vector<std::string>{"1. e2-e4", "2. g1-f3"}));
  next->writer.Flush();
  EXPECT_EQ(SetFiles(), SavedNow(*next));
}

TEST_F(OfferTest, AWriteCutShortAfterItsJournalIsFinishedBeforeTheSetIsRead) {
  auto killed = NewDesk(false);
  killed->Start();
  killed->Play("e2", "e4", 4000);
  RecoverySetFiles files(recovery);
  ASSERT_TRUE(files.Write(killed->Snapshot()));
  killed->Play("e7", "e5", 3000);
  ASSERT_FALSE(files.Write(killed->Snapshot(), UntilTheJournal()));

  auto next = NewDesk(false);
  next->messages.yesNoAnswer = true;
  EXPECT_EQ(Offer(*next).Outcome, RecoveryOutcome::Resumed);
  EXPECT_EQ(next->sheet->List(Player::Black).Rows(), (std::vector<std::string>{"1. e7-e5"}));
  EXPECT_EQ(next->engine.State().ClockValue, killed->engine.State().ClockValue);
  EXPECT_EQ(RecoveryEntries(),
            (std::vector<std::string>{"game.bin", "game.cgn", "game.pgn", "game.txt"}));
}

TEST_F(OfferTest, NoKeepsTheSetAsASavedGameNamedByDateAndTime) {
  Interrupt();
  // The name comes from this moment; the copy kept aside is written later.
  const fs::file_time_type interruptedAt =
      fs::last_write_time(FilesOf(recovery, kRecoveryGameName).StateFile);
  auto next = NewDesk(false);
  next->messages.yesNoAnswer = false;
  const RecoveryOfferResult result = Offer(*next);
  EXPECT_EQ(result.Outcome, RecoveryOutcome::KeptAside);
  EXPECT_EQ(restores, 0);
  EXPECT_TRUE(next->messages.notices.empty());
  // "2026-12-18 21.52.07"
  ASSERT_EQ(result.SavedGameName.size(), 19u);
  EXPECT_EQ(FilesIn(saved, result.SavedGameName), interrupted);
  EXPECT_FALSE(RecoverySetFiles(recovery).Exists());
  EXPECT_FALSE(next->engine.State().GameStarted);

  // A second interrupted game of the same second does not overwrite it.
  Interrupt();
  auto third = NewDesk(false);
  third->messages.yesNoAnswer = false;
  // Gives the second set the first one's write time, so both ask for the same name without
  // depending on how fast the test runs.
  fs::last_write_time(FilesOf(recovery, kRecoveryGameName).StateFile, interruptedAt);
  const RecoveryOfferResult again = Offer(*third);
  EXPECT_EQ(again.SavedGameName, result.SavedGameName + " 2");
  // Two games of four files each.
  EXPECT_EQ(SavedGames().size(), 8u);
}

TEST_F(OfferTest, ADamagedSetIsKeptAsideWithoutAQuestion) {
  struct Case {
    const char* name;
    std::function<void(const GameFileSet&)> damage;
  };
  const std::vector<Case> cases = {
      {"a .bin cut short",
       [](const GameFileSet& f) { fs::resize_file(f.StateFile, fs::file_size(f.StateFile) / 2); }},
      {"an empty .bin", [](const GameFileSet& f) { fs::resize_file(f.StateFile, 0); }},
      {"no .bin", [](const GameFileSet& f) { fs::remove(f.StateFile); }},
      {"lists without a board", [](const GameFileSet& f) { fs::remove(f.BoardFile); }},
      {"a folder for the lists",
       [](const GameFileSet& f) {
         fs::remove(f.ScoreFile);
         // The path still exists but is not a regular file, so a test for existence alone would
         // take the lists as present.
         fs::create_directory(f.ScoreFile);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the check that something was kept cannot be met by files from the
    // case before.
    fs::remove_all(saved);
    Interrupt();
    c.damage(FilesOf(recovery, kRecoveryGameName));
    auto next = NewDesk(false);
    const RecoveryOfferResult result = Offer(*next);
    EXPECT_EQ(result.Outcome, RecoveryOutcome::Unreadable);
    EXPECT_TRUE(next->messages.questions.empty());
    EXPECT_EQ(restores, 0);
    ASSERT_EQ(next->messages.notices.size(), 1u);
    EXPECT_EQ(next->messages.notices[0].text,
              "The interrupted game could not be read. Its files were kept among the saved games "
              "as: " +
                  result.SavedGameName);
    EXPECT_FALSE(SavedGames().empty());
    EXPECT_FALSE(RecoverySetFiles(recovery).Exists());
    // Files only go: a folder of a file's name is none of the set.
    for (const auto& entry : fs::directory_iterator(recovery)) {
      EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
    // The start goes on with a fresh clock.
    EXPECT_FALSE(next->engine.State().GameStarted);
  }
}

TEST_F(OfferTest, ASetThatCannotBeKeptAsideStaysForTheNextStart) {
  Interrupt();
  // A file where the saved-games folder should be: nothing can go there.
  std::ofstream(temp.Sub("blocked").substr(0, temp.Sub("blocked").size() - 1)) << "x";
  saved = temp.Sub("blocked") + "SavedGames/";
  auto next = NewDesk(false);
  next->messages.yesNoAnswer = false;
  const RecoveryOfferResult result = Offer(*next);
  EXPECT_EQ(result.Outcome, RecoveryOutcome::KeepFailed);
  ASSERT_EQ(next->messages.notices.size(), 1u);
  EXPECT_TRUE(next->messages.notices[0].text.starts_with(
      "The interrupted game could not be kept among the saved games"));
  // A failed copy must not cost the player the game: the set is still there, byte for byte.
  EXPECT_EQ(SetFiles(), interrupted);
}

TEST_F(OfferTest, NoSetAsksNothing) {
  auto desk = NewDesk();
  EXPECT_EQ(Offer(*desk).Outcome, RecoveryOutcome::NoSet);
  EXPECT_TRUE(desk->messages.questions.empty());
  EXPECT_TRUE(desk->messages.notices.empty());
}

}  // namespace
}  // namespace kronopax::games
