// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../clock/clock_fakes.h"
#include "clock/clock_adjustment.h"
#include "clock/clock_commands.h"
#include "games/game_files.h"
#include "games/game_formats.h"
#include "games/pgn_clock.h"
#include "io/file_set.h"
#include "piece_literals.h"
#include "scoresheet/move_rows.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"
#include "temp_folder.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using scoresheet::kBlackWins;
using scoresheet::kDrawResult;
using scoresheet::kWhiteWins;
using scoresheet::MoveList;
using scoresheet::P;
using scoresheet::PieceCode;
using scoresheet::SayBox;
using scoresheet::ScoreSheet;
using scoresheet::SquareIndex;

// Plays games on a whole program, saves them with GameFiles into a temporary folder, loads them
// into a second program and compares clock, lists, board, trays and movetext. A Desk is one such
// program, and its time moves only when a test advances the fake clock, so clock values and file
// bytes can be given exactly. Saves carry this fixed day for the same reason. Other tests feed the
// readers alone with good, damaged and random text. The interrupted saves stop the writing at a
// chosen step through a hook, then let RecoverFileSets bring the folder back to one whole save.
const GameDate kSaveDay{2024, 3, 9};
// The last full move of PlayThreeMoves in the PGN, with both players' clocks.
const std::string kThirdMove = "3. Bc4 {[%clk 0:04:54]} Bc5 {[%clk 0:04:44]}";
// The tags of the score file up to the players' names. The Result tag is left to the test because
// it changes with the game, and the date has hyphens where the .pgn has dots.
const std::string kTags =
    "[Event \"\"]\r\n[Site \"\"]\r\n[Date \"2024-03-09\"]\r\n[Round \"\"]\r\n"
    "[White \"Ann\"]\r\n[Black \"Bob\"]\r\n";

// Binary mode keeps each carriage return, which the byte comparisons need. A file that does not
// exist reads as an empty string, so absence has to be checked with fs::exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of an existing file. The temporary stream is closed when the
// statement ends, so a reader on the next line sees all the bytes.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Turns a name such as "e4" into file 5 and rank 4. The name must have a letter from a to h and a
// digit from 1 to 8; nothing is checked here.
SquareIndex Sq(const std::string& name) {
  return scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
}

std::vector<std::string> Rows(const MoveList& list) { return list.Rows(); }

// The last row is selected at the end, as it is in the lists that ParseScoreFile returns.
MoveList ListOf(const std::vector<std::string>& rows) {
  MoveList list;
  for (const auto& row : rows) list.Append(row);
  list.SelectLast();
  return list;
}

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  // The folder lives as long as this object and goes with all its files in the destructor, so
  // paths into it must not be used afterwards.
  TempFolder() { path_ = testing_support::NewTempFolder("kronopax-games"); }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  // The saved-games folder as the program names it: ending in "/".
  std::string Folder() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

class FakeSetup : public clock::SetupSource {
 public:
  // Overwrites the engine's time control and options with the values held here. What a Desk should
  // start with must therefore be put into this object before the reload.
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = tc;
    engine.Options() = options;
  }
  // Both players have 300 seconds for 40 moves and then 1800 seconds, which the export writes as
  // "40/300:1800".
  clock::TimeControl tc{clock::kPerMoves, true, {300, 300}, {1800, 1800}, {0, 0}, 40, true};
  clock::ClockOptions options;
};

// One program: clock, clock window rules, settings store and score sheet.
struct Desk {
  // The members are built in the order of their declaration, not of this list. The engine takes
  // references to the sound, messages, timer and clock source, so those are declared ahead of it.
  explicit Desk(const fs::path& settingsFile, const std::string& white = "Ann",
                const std::string& black = "Bob")
      : timer(clockSource),
        engine({sound, messages, timer, clockSource}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows),
        store(settingsFile.string(), nullptr),
        files(engine, commands, store) {
    // The names go into the setup before the clock window is loaded. The sheet is built after
    // that, over an engine that is already set up, and made visible because a hidden sheet limits
    // a save to the clock file.
    setup.options.PlayerNames = {white, black};
    commands.LoadClockWindow();
    sheet = std::make_unique<ScoreSheet>(engine);
    sheet->Load();
    sheet->SetVisible(true);
  }

  // The first press: Black starts White's clock.
  void Start() { engine.PressClock(Player::Black); }
  // The side to move plays from-to on the board, thinks `ms` and presses.
  void Play(const std::string& from, const std::string& to, int64_t ms = 0) {
    Move(from, to);
    Press(ms);
  }
  // Enters the move without pressing the clock, which leaves it pending. Tests use this to say
  // check or mate before the press records the move, or to save with a move still open.
  void Move(const std::string& from, const std::string& to) {
    const Player side = engine.State().WhiteToMove ? Player::White : Player::Black;
    sheet->OnPieceClick(side, Sq(from));
    // An occupied target is a capture and takes a click on the opponent's piece; an empty one
    // takes a click on the square. Castling is entered as the king's move, e1 to g1, and so goes
    // the second way.
    if (sheet->PieceAt(Sq(to))) {
      sheet->OnPieceClick(Opponent(side), Sq(to));
    } else {
      sheet->OnSquareClick(Sq(to));
    }
  }
  // The thinking time passes first and is charged to the side whose clock runs, then that side
  // presses. With 0 ms the move costs no time.
  void Press(int64_t ms = 0) {
    clockSource.now += std::chrono::milliseconds(ms);
    engine.PressClock(engine.RunningPlayer());
  }

  io::FileResult Save(const TempFolder& folder, const std::string& name = "game") {
    return files.WriteGameFiles(name, folder.Folder(), kSaveDay, sheet.get());
  }
  LoadResult Load(const TempFolder& folder, const std::string& name = "game") {
    return files.LoadGame(name, folder.Folder(), sheet.get());
  }

  texts::ProgramLanguage language;
  clock::testing::FakeClock clockSource;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  FakeSetup setup;
  clock::NoClockWindows windows;
  clock::ClockEngine engine;
  clock::ClockCommands commands;
  settings::SettingsStore store;
  GameFiles files;
  // Declared after the engine it refers to, so it is destroyed before it.
  std::unique_ptr<ScoreSheet> sheet;

  // The record is found through the engine, so tests can read the movetext whether the sheet is
  // shown or hidden.
  scoresheet::Movetext& Moves() { return scoresheet::GameRecord::Of(engine).Moves(); }
};

class GameFilesTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return folder.Path() / name; }
  // Every desk gets a settings file name of its own, counted by desks. A loading desk therefore
  // shares nothing with the saving one except the game files.
  std::unique_ptr<Desk> NewDesk(const std::string& white = "Ann",
                                const std::string& black = "Bob") {
    return std::make_unique<Desk>(folder.Path() / ("settings-" + std::to_string(desks++)), white,
                                  black);
  }
  // 1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5, White to move on move 4.
  static void PlayThreeMoves(Desk& desk) {
    desk.Start();
    desk.Play("e2", "e4", 2500);
    desk.Play("e7", "e5", 1200);
    desk.Play("g1", "f3", 3100);
    desk.Play("b8", "c6", 4700);
    desk.Play("f1", "c4", 900);
    desk.Play("f8", "c5", 11000);
  }

  TempFolder folder;
  int desks = 0;
};

// ---- The three text files, byte for byte ----

TEST_F(GameFilesTest, ThreeFullMovesWithWhiteToMoveGiveTheseThreeFiles) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));

  // The eighth rank comes first and the a-file is on the left. Each square takes two characters
  // and two blanks, and an empty square is a pair of hyphens.
  EXPECT_EQ(ReadAll(File("game.txt")),
            "BR  --  BB  BQ  BK  --  BN  BR  \r\n"
            "BP  BP  BP  BP  --  BP  BP  BP  \r\n"
            "--  --  BN  --  --  --  --  --  \r\n"
            "--  --  BB  --  BP  --  --  --  \r\n"
            "--  --  WB  --  WP  --  --  --  \r\n"
            "--  --  --  --  --  WN  --  --  \r\n"
            "WP  WP  WP  WP  --  WP  WP  WP  \r\n"
            "WR  WN  WB  WQ  WK  --  --  WR  \r\n");
  // Eight lines of eight squares at four characters, plus the line end: 8 * (32 + 2) = 272.
  EXPECT_EQ(ReadAll(File("game.txt")).size(), 272u);
  // Saving pads White's list with the move he is on.
  EXPECT_EQ(ReadAll(File("game.cgn")),
            kTags +
                "[Result \"*\"]\r\n\r\n"
                "1. e2-e4 1... e7-e5 2. g1-f3 2... b8-c6 3. f1-c4 3... f8-c5 4. ?\?-?\? *");
  EXPECT_EQ(Rows(desk->sheet->List(Player::White)).back(), "4. ?\?-?\?");
  // The export has no placeholder for move 4, because no move was entered there. Unlike the score
  // file it ends with a line end, and its clocks are those left after each press.
  EXPECT_EQ(ReadAll(File("game.pgn")),
            "[Event \"\"]\r\n[Site \"\"]\r\n[Date \"2024.03.09\"]\r\n[Round \"\"]\r\n"
            "[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"*\"]\r\n"
            "[TimeControl \"40/300:1800\"]\r\n\r\n"
            "1. e4 {[%clk 0:04:58]} e5 {[%clk 0:04:59]} 2. Nf3 {[%clk 0:04:55]} "
            "Nc6 {[%clk 0:04:55]} 3. Bc4 {[%clk 0:04:54]} Bc5 {[%clk 0:04:44]} *\r\n");
  EXPECT_EQ(desk->Moves().Pending.Result, "*");
  EXPECT_TRUE(fs::exists(File("game.bin")));
}

TEST_F(GameFilesTest, TheMovetextEndsWithTheResultOfTheLists) {
  struct Case {
    const char* name;
    std::vector<std::string> white, black;
    std::string movetext, result;
  };
  // A decided game has its result as a row in the loser's list: 1-0 among Black's rows, 0-1 among
  // White's. A draw may stand in both lists but is written once. The result ends the movetext in
  // place of the star.
  const std::vector<Case> cases{
      {"two full moves",
       {"1. e2-e4", "2. g1-f3"},
       {"1. e7-e5", "2. b8-c6"},
       "1. e2-e4 1... e7-e5 2. g1-f3 2... b8-c6 *",
       "*"},
      {"mate by White, Black's result row",
       {"1. e2-e4", "2. f1-c4", "3. d1-f3", "4. f3xf7#"},
       {"1. e7-e5", "2. b8-c6", "3. a7-a6", kWhiteWins},
       "1. e2-e4 1... e7-e5 2. f1-c4 2... b8-c6 3. d1-f3 3... a7-a6 4. f3xf7# 1-0",
       "1-0"},
      {"White resigns after Black's last move",
       {"1. e2-e4", kBlackWins},
       {"1. e7-e5"},
       "1. e2-e4 1... e7-e5 0-1",
       "0-1"},
      {"draw with White to move",
       {"1. e2-e4", kDrawResult},
       {"1. e7-e5", kDrawResult},
       "1. e2-e4 1... e7-e5 1/2-1/2",
       "1/2-1/2"},
      {"no rows", {}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoveList white = ListOf(c.white), black = ListOf(c.black);
    const ScoreMovetext built = BuildScoreMovetext(white, black);
    EXPECT_EQ(built.Text, c.movetext);
    EXPECT_EQ(built.Result, c.result);
    // Without rows there is no movetext and no result in it, but the tag still needs a value and
    // gets the star.
    EXPECT_EQ(ResultTag(white, black), c.result.empty() ? "*" : c.result);
  }
}

TEST_F(GameFilesTest, ThePgnExportIsStandardPgn) {
  // The first name holds quotation marks and the second a backslash, the two characters that PGN
  // needs escaped inside a tag value.
  GameTags tags{{"Ann \"the Rook\" O'Neil", "C:\\Bob"}, {2007, 11, 5}, "1-0"};
  const std::string pgn = PgnFileText(tags, "1. e4 1-0");
  EXPECT_NE(pgn.find("[Date \"2007.11.05\"]\r\n"), std::string::npos);
  EXPECT_NE(pgn.find("[White \"Ann \\\"the Rook\\\" O'Neil\"]\r\n"), std::string::npos);
  EXPECT_NE(pgn.find("[Black \"C:\\\\Bob\"]\r\n"), std::string::npos);
  // The score file keeps its own date and the names as they are.
  const std::string cgn = ScoreFileText(tags, "1. e2-e4 1-0");
  // The same tags in the score file: hyphens in the date and no escapes, so one backslash stays
  // one backslash.
  EXPECT_NE(cgn.find("[Date \"2007-11-05\"]\r\n"), std::string::npos);
  EXPECT_NE(cgn.find("[Black \"C:\\Bob\"]\r\n"), std::string::npos);
  // A line break in a name would break the tag section.
  tags.PlayerNames[Player::White] = "Ann\r\nSmith\t";
  EXPECT_NE(ScoreFileText(tags, "").find("[White \"Ann  Smith \"]\r\n"), std::string::npos);
}

TEST_F(GameFilesTest, AResultAlreadyInTheMovetextOfALoadedGameIsNotWrittenTwice) {
  // The arguments are the recorded moves, the pending move and the result. The result is added
  // unless the text already ends with it, which happens when a finished game is loaded and saved
  // again.
  EXPECT_EQ(PgnMovetextLine("1. e4 e5 ", "2. Nf3 ", "*"), "1. e4 e5 2. Nf3 *");
  EXPECT_EQ(PgnMovetextLine("1. e4 e5 *", "", "*"), "1. e4 e5 *");
  EXPECT_EQ(PgnMovetextLine("1. f3 e5 2. g4 Qh4# 0-1", "", "0-1"), "1. f3 e5 2. g4 Qh4# 0-1");
  EXPECT_EQ(PgnMovetextLine("1. e4 e5 1/2-1/2", "", "1/2-1/2"), "1. e4 e5 1/2-1/2");
}

// ---- Saving and loading through the program's parts ----

TEST_F(GameFilesTest, AWhiteResultRowIsWrittenAfterBlacksLastMoveAndRestoredAsAResultRow) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  // White is to move, so the resignation is his, and Black's win goes into White's list as its
  // last row.
  desk->sheet->OnSayClick(SayBox::kResign);
  ASSERT_EQ(Rows(desk->sheet->List(Player::White)).back(), kBlackWins);
  ASSERT_TRUE(desk->Save(folder));
  // The result row takes the place of the padding: there is no placeholder for move 4, since White
  // is no longer on a move.
  EXPECT_EQ(ReadAll(File("game.cgn")),
            kTags +
                "[Result \"0-1\"]\r\n\r\n"
                "1. e2-e4 1... e7-e5 2. g1-f3 2... b8-c6 3. f1-c4 3... f8-c5 0-1");
  EXPECT_TRUE(ReadAll(File("game.pgn")).ends_with(kThirdMove + " 0-1\r\n"));

  auto loader = NewDesk();
  ASSERT_TRUE(loader->Load(folder).Complete());
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)),
            (std::vector<std::string>{"1. e2-e4", "2. g1-f3", "3. f1-c4", kBlackWins}));
  // The fourth row is selected, which is the result row.
  EXPECT_EQ(loader->sheet->List(Player::White).ListIndex(), 3);
  EXPECT_EQ(Rows(loader->sheet->List(Player::Black)),
            (std::vector<std::string>{"1. e7-e5", "2. b8-c6", "3. f8-c5"}));
}

// A game with castling on both sides, captures, a check and two-digit moves.
TEST_F(GameFilesTest, AWholeGameComesBackAsItWasSaved) {
  auto desk = NewDesk("Anna Karpova-Lindqvist of Uppsala", "Bob");
  desk->Start();
  const std::vector<std::pair<std::string, std::string>> moves{
      {"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}, {"f8", "c5"},
      {"e1", "g1"}, {"g8", "f6"}, {"d2", "d3"}, {"d7", "d6"}, {"c1", "g5"}, {"h7", "h6"},
      {"g5", "f6"}, {"d8", "f6"}, {"b1", "c3"}, {"e8", "g8"}, {"c3", "d5"}, {"f6", "d8"},
      {"b2", "b4"}, {"c5", "b6"}, {"a2", "a4"}, {"a7", "a6"}, {"d5", "b6"}, {"c7", "b6"}};
  int64_t think = 1300;
  // The thinking time grows by 700 ms before every move, from 2000 ms on. No two moves take the
  // same time, so a clock attached to the wrong move would show up.
  for (const auto& [from, to] : moves) desk->Play(from, to, think += 700);
  desk->Move("c4", "f7");
  // Check is said while the capture is still pending, so that the press records the move with its
  // plus sign.
  desk->sheet->OnSayClick(SayBox::kCheck);
  desk->Press(5000);
  desk->Play("f8", "f7", 2000);
  desk->Move("f3", "h4");  // pending: entered, clock not pressed

  // Copies, because they have to keep the state as it was before saving, which may itself change
  // the record.
  const clock::ClockState saved = desk->engine.State();
  const scoresheet::Movetext savedMoves = desk->Moves();
  ASSERT_TRUE(desk->Save(folder));
  EXPECT_TRUE(ReadAll(File("game.cgn"))
                  .ends_with("12. d5xb6 12... c7xb6 13. c4xf7+ 13... f8xf7 14. f3-h4 *"));
  const std::string savedMovetext = savedMoves.Recorded + "14. Nh4 *";
  // One clock per move pressed; the pending move has none while the clock runs.
  const MovetextClocks pgn = ReadPgnMovetextAndClocks(ReadAll(File("game.pgn")));
  EXPECT_EQ(pgn.Movetext, savedMovetext);
  std::vector<int32_t> clocks = savedMoves.Clocks;
  // The loop plays 24 moves and two more are pressed after it. The pending knight move brings a
  // 27th entry, where -1 stands for a move without a clock.
  ASSERT_EQ(clocks.size(), 26u);
  clocks.push_back(-1);
  EXPECT_EQ(pgn.Clocks, clocks);

  auto loader = NewDesk("someone", "else");
  // The loader has a game of its own under way, with other names and another position, so whatever
  // the load fails to replace would differ below.
  loader->Start();
  loader->Play("d2", "d4", 4000);  // a game in progress is replaced
  const LoadResult loaded = loader->Load(folder);
  EXPECT_TRUE(loaded.Complete());
  EXPECT_TRUE(loaded.PgnFileRead);

  const clock::ClockState& s = loader->engine.State();
  EXPECT_EQ(s.ClockValue, saved.ClockValue);
  EXPECT_EQ(s.MoveNumbers, saved.MoveNumbers);
  EXPECT_EQ(s.WhiteToMove, saved.WhiteToMove);
  EXPECT_EQ(s.GameStarted, saved.GameStarted);
  EXPECT_EQ(s.SecondPeriodDue, saved.SecondPeriodDue);
  // The pending move is pending again, for the next press to record once.
  EXPECT_EQ(loader->Moves().Recorded, savedMoves.Recorded);
  // The text ends with the blank that parts it from the next move. Were the move loaded as
  // recorded, the next press would write it a second time.
  EXPECT_EQ(loader->Moves().Pending.Text, "14. Nh4 ");
  EXPECT_TRUE(loader->Moves().Complete);
  EXPECT_EQ(loader->engine.Tc().FirstPeriodTime, desk->engine.Tc().FirstPeriodTime);
  EXPECT_EQ(loader->engine.Tc().ClockType, desk->engine.Tc().ClockType);
  EXPECT_EQ(loader->engine.Options().PlayerNames,
            (kronopax::ByPlayer<std::string>{"Anna Karpova-Lindqvist of Uppsala", "Bob"}));
  // The label shows the first 16 characters, while the options above keep the full name.
  EXPECT_EQ(loader->engine.Face().PlayerNameLabel[Player::White], "Anna Karpova-Lin");

  for (SquareIndex sq = 11; sq <= 88; ++sq) {
    // The range 11 to 88 also holds numbers that are no squares of the board; they are passed
    // over.
    if (!scoresheet::IsSquare(sq)) continue;
    EXPECT_EQ(loader->sheet->PieceAt(sq), desk->sheet->PieceAt(sq)) << sq;
  }
  for (const Colour colour : kPlayers) {
    for (const scoresheet::Role role : scoresheet::kTrayRoles) {
      const scoresheet::Piece tray{colour, role};
      for (int slot = 0; slot < scoresheet::CapturedTrays::SlotCount(tray); ++slot) {
        EXPECT_EQ(loader->sheet->Trays().Visible(tray, slot),
                  desk->sheet->Trays().Visible(tray, slot))
            << CodeOf(tray) << slot;
      }
    }
  }
  // White has lost the bishop that took on f6 and the one that took on f7. The score file does not
  // list captures, so the trays are worked out from the board.
  EXPECT_EQ(loader->sheet->Trays().Count(P("WB")), 2);
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)), Rows(desk->sheet->List(Player::White)));
  EXPECT_EQ(Rows(loader->sheet->List(Player::Black)), Rows(desk->sheet->List(Player::Black)));
  // Index 9 is the tenth row, the first whose move number has two digits.
  EXPECT_EQ(Rows(loader->sheet->List(Player::White))[9], "10. b2-b4");
  EXPECT_EQ(loader->engine.Face().WindowCaption, "KRONOPAX- [game (Loaded Game)]");

  // Saved again as it was loaded, the game keeps its one result.
  ASSERT_TRUE(loader->Save(folder, "again"));
  EXPECT_TRUE(ReadPgnMovetextAndClocks(ReadAll(File("again.pgn"))).Movetext.ends_with("14. Nh4 *"));
  // Same bytes as the first save: loading and saving adds no second result and no further
  // placeholder.
  EXPECT_EQ(ReadAll(File("again.cgn")), ReadAll(File("game.cgn")));
  EXPECT_EQ(ReadAll(File("again.txt")), ReadAll(File("game.txt")));
}

// A draw is written into one list; loading puts it into both, and saving the
// loaded game writes it once.
TEST_F(GameFilesTest, ADrawComesBackInBothListsAndStaysOneDraw) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  desk->sheet->OnSayClick(SayBox::kDraw);
  ASSERT_EQ(Rows(desk->sheet->List(Player::White)).back(), kDrawResult);
  // Just White's list got the draw on the sheet; Black still has his three moves. The file has one
  // result and cannot tell which list it came from, so the load enters it in both.
  ASSERT_EQ(desk->sheet->List(Player::Black).ListCount(), 3);
  ASSERT_TRUE(desk->Save(folder));
  const std::string cgn = ReadAll(File("game.cgn"));
  EXPECT_TRUE(cgn.ends_with("3. f1-c4 3... f8-c5 1/2-1/2"));
  EXPECT_NE(cgn.find("[Result \"1/2-1/2\"]"), std::string::npos);

  auto loader = NewDesk();
  ASSERT_TRUE(loader->Load(folder).Complete());
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)).back(), kDrawResult);
  EXPECT_EQ(Rows(loader->sheet->List(Player::Black)),
            (std::vector<std::string>{"1. e7-e5", "2. b8-c6", "3. f8-c5", kDrawResult}));
  ASSERT_TRUE(loader->Save(folder, "again"));
  // Two draw rows now stand where the first save had one, and the text must still show a single
  // result.
  EXPECT_EQ(ReadAll(File("again.cgn")), cgn);
  EXPECT_TRUE(ReadAll(File("again.pgn")).ends_with(kThirdMove + " 1/2-1/2\r\n"));
}

TEST_F(GameFilesTest, AResultBeforeTheFirstMoveSurvivesSaveLoadAndSave) {
  auto desk = NewDesk();
  desk->Start();
  desk->sheet->OnSayClick(SayBox::kResign);  // White resigns before moving
  // The list has a result row and no move row, so the movetext is the result alone, without a
  // placeholder for move 1.
  ASSERT_EQ(Rows(desk->sheet->List(Player::White)), std::vector<std::string>{kBlackWins});
  ASSERT_TRUE(desk->Save(folder));
  const std::string cgn = ReadAll(File("game.cgn"));
  EXPECT_TRUE(cgn.ends_with("[Result \"0-1\"]\r\n\r\n0-1")) << cgn;

  auto loader = NewDesk();
  ASSERT_TRUE(loader->Load(folder).Complete());
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)), std::vector<std::string>{kBlackWins});
  EXPECT_TRUE(Rows(loader->sheet->List(Player::Black)).empty());
  ASSERT_TRUE(loader->Save(folder, "again"));
  EXPECT_EQ(ReadAll(File("again.cgn")), cgn);
}

TEST_F(GameFilesTest, AnAdjustedClockIsWhatTheNextSaveHolds) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  desk->commands.TogglePause(true);
  // Two minutes more for Black; White's move number corrected.
  ASSERT_TRUE(clock::ApplyAdjustment(desk->engine, {{294, 404}, {4, 3}}));
  ASSERT_TRUE(desk->Save(folder));

  auto loader = NewDesk();
  ASSERT_TRUE(loader->Load(folder).Complete());
  EXPECT_EQ(loader->engine.State().ClockValue, (kronopax::ByPlayer<int32_t>{294, 404}));
  EXPECT_EQ(loader->engine.State().MoveNumbers, (kronopax::ByPlayer<int32_t>{4, 3}));
  EXPECT_EQ(loader->engine.Face().TimeLabel[Player::Black], "00:06:44");
}

TEST_F(GameFilesTest, LoadingStopsTheClockAndShowsTheSavedState) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));

  auto loader = NewDesk();
  loader->Start();
  loader->Play("e2", "e4", 3000);
  loader->commands.TogglePause(true);  // paused, blinking
  // Stands in for the right click that picks White's list, so that EditMove opens its panel on a
  // row of the game about to be replaced.
  loader->sheet->Input().ContextList = Player::White;
  loader->sheet->EditMove();
  ASSERT_TRUE(loader->sheet->EditPanel().Visible);
  loader->Load(folder);

  // References, not copies: the checks after the press at the end read the new state through them.
  const clock::ClockState& s = loader->engine.State();
  const clock::ClockFace& face = loader->engine.Face();
  EXPECT_EQ(s.LoadedGame, (kronopax::ByPlayer<bool>{true, true}));
  // A value of 1 or less means no timer is running. The press further down raises it above 1.
  EXPECT_LE(s.TimerId, 1);
  EXPECT_FALSE(s.ClockRunning);
  EXPECT_FALSE(s.Paused);
  EXPECT_EQ(face.PauseMenuCaption, "Pause");
  EXPECT_FALSE(face.BlinkTimerEnabled);
  EXPECT_TRUE(face.SetupMenuEnabled);
  // An edit panel left open would write into a list whose rows have been replaced.
  EXPECT_FALSE(loader->sheet->EditPanel().Visible);
  EXPECT_TRUE(s.WhiteToMove);
  EXPECT_TRUE(s.GameStarted);
  EXPECT_EQ(s.MoveNumbers, (kronopax::ByPlayer<int32_t>{4, 3}));
  EXPECT_EQ(s.ClockValue, desk->engine.State().ClockValue);
  EXPECT_EQ(face.TimeLabel[Player::White], desk->engine.Face().TimeLabel[Player::White]);
  EXPECT_EQ(face.TimeLabel[Player::Black], desk->engine.Face().TimeLabel[Player::Black]);
  // White's clock is the one to start, and his push-button stands up.
  EXPECT_EQ(face.ClockButtonEnabled, (kronopax::ByPlayer<bool>{true, false}));
  EXPECT_EQ(face.PushButtons[Player::White], clock::PushButton::Up);
  // No unbooked time of the game before may be charged to the loaded clocks.
  EXPECT_EQ(s.Pending, (ByPlayer<std::chrono::nanoseconds>{}));

  // A press goes on from the loaded state.
  loader->Play("b1", "c3", 1000);
  EXPECT_GT(s.TimerId, 1);
  // White has played his fourth move, so Black is now on move 4 as well.
  EXPECT_EQ(s.MoveNumbers, (kronopax::ByPlayer<int32_t>{4, 4}));
}

// The load stops the running clock before it empties the sheet: a flag that
// the last second dropped belongs to the game on the board before, and a
// saved game without its score file loads with empty lists.
TEST_F(GameFilesTest, ALoadAsTheLastSecondRunsOutLeavesNoRowOfTheGameBefore) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));
  // With the score file gone, the load has no rows to put in. A row found afterwards could come
  // only from the game before.
  fs::remove(File("game.cgn"));

  auto loader = NewDesk();
  loader->Start();
  loader->Play("e2", "e4", 3000);
  // White has pressed, so Black's 300 seconds are running. Moving the time without a timer event
  // leaves the fallen flag unnoticed until something stops the clock, and here that is the load.
  loader->clockSource.now += 301s;  // Black's five minutes are over, no event yet
  const LoadResult loaded = loader->Load(folder);
  ASSERT_EQ(loaded.Unreadable.size(), 1u);
  // Had the lists been emptied first, stopping the clock would have entered the lost game as a new
  // row.
  EXPECT_EQ(loader->sheet->List(Player::White).ListCount(), 0);
  EXPECT_EQ(loader->sheet->List(Player::Black).ListCount(), 0);
  EXPECT_EQ(loader->engine.State().MoveNumbers, (kronopax::ByPlayer<int32_t>{4, 3}));
}

TEST_F(GameFilesTest, WithTheScoreSheetHiddenOnlyTheClockIsSavedAndLoaded) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  desk->sheet->SetVisible(false);
  ASSERT_TRUE(desk->Save(folder));
  // Compares the whole content of the folder, so a board, score or export written by mistake would
  // show.
  const std::vector<fs::path> written(fs::directory_iterator(folder.Path()), {});
  EXPECT_EQ(written, std::vector<fs::path>{File("game.bin")});
  // The lists were not padded either.
  EXPECT_EQ(desk->sheet->List(Player::White).ListCount(), 3);

  desk->sheet->SetVisible(true);
  // A second save with the sheet shown gives the loader all the files, so what is left out below
  // is due to its own hidden sheet.
  ASSERT_TRUE(desk->Save(folder, "full"));

  auto loader = NewDesk();
  loader->Start();
  loader->Play("d2", "d4");
  loader->sheet->SetVisible(false);
  const LoadResult loaded = loader->Load(folder, "full");
  EXPECT_TRUE(loaded.Complete());
  EXPECT_FALSE(loaded.ScoreSheetShown);
  EXPECT_EQ(loader->engine.State().MoveNumbers, (kronopax::ByPlayer<int32_t>{4, 3}));
  // The board and rows are still those of the loader's own game, while the clock's move numbers
  // above are the loaded ones.
  EXPECT_EQ(loader->sheet->PieceAt(Sq("d4")), P("WP"));
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)), (std::vector<std::string>{"1. d2-d4"}));
  // The record is emptied and marked incomplete together. If the old moves stayed, a later export
  // would join them to the loaded clock.
  EXPECT_EQ(loader->Moves().Recorded, "");
  // The moves of the loaded game are not known here: no export follows.
  EXPECT_FALSE(loader->Moves().Complete);
  EXPECT_EQ(loader->engine.Face().WindowCaption, "KRONOPAX");
}

TEST_F(GameFilesTest, PlayerNamesAreSavedWhole) {
  const std::string longName(200, 'x');
  auto desk = NewDesk("Alexandra Petrovna Ivanova-Smith", longName);
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));
  EXPECT_NE(ReadAll(File("game.cgn")).find("[White \"Alexandra Petrovna Ivanova-Smith\"]"),
            std::string::npos);
  // A name of 200 characters is cut to 128. The quotation marks on both sides in the search make
  // sure of exactly that length. The first name, at 31 characters, comes through whole.
  EXPECT_NE(ReadAll(File("game.pgn")).find("[Black \"" + std::string(128, 'x') + "\"]"),
            std::string::npos);
  auto loader = NewDesk();
  loader->Load(folder);
  EXPECT_EQ(
      loader->engine.Options().PlayerNames,
      (kronopax::ByPlayer<std::string>{"Alexandra Petrovna Ivanova-Smith", std::string(128, 'x')}));
}

TEST_F(GameFilesTest, APlayerNameThatLooksLikeAMoveIsNoMove) {
  // The names contain a move number, a Black move number and a result, all of which a parser that
  // read the tags as movetext would take for rows.
  auto desk = NewDesk("Team 1. Board", "Club 2... Reserve 0-1");
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));
  auto loader = NewDesk();
  loader->Load(folder);
  EXPECT_EQ(Rows(loader->sheet->List(Player::White)), Rows(desk->sheet->List(Player::White)));
  EXPECT_EQ(Rows(loader->sheet->List(Player::Black)), Rows(desk->sheet->List(Player::Black)));
}

TEST_F(GameFilesTest, WithoutCompleteMovetextNoPgnFileIsWritten) {
  auto desk = NewDesk();
  desk->Start();
  desk->Press();  // White's first move made on the clock only
  // A press without a move on the board leaves a gap in the movetext. An export with a gap would
  // be a different game, so none is written.
  ASSERT_FALSE(desk->Moves().Complete);
  ASSERT_TRUE(desk->Save(folder));
  EXPECT_TRUE(fs::exists(File("game.cgn")));
  EXPECT_FALSE(fs::exists(File("game.pgn")));
  // White's placeholder comes from his press, Black's from the padding at the save, because he is
  // the one to move.
  EXPECT_TRUE(ReadAll(File("game.cgn")).ends_with("\r\n\r\n1. ?\?-?\? 1... ?\?-?\? *"));
  auto loader = NewDesk();
  EXPECT_FALSE(loader->Load(folder).PgnFileRead);
  EXPECT_EQ(loader->Moves().Recorded, "");
}

TEST_F(GameFilesTest, ASaveThatCannotWriteSaysWhichFile) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  // The folder is given without its closing slash, and the reason must still name the path with
  // one between folder and file.
  const io::FileResult noFolder = desk->files.WriteGameFiles(
      "game", (folder.Path() / "missing").string(), kSaveDay, desk->sheet.get());
  EXPECT_FALSE(noFolder);
  EXPECT_NE(noFolder.Reason.find("missing/game."), std::string::npos);
  EXPECT_EQ(noFolder.Error, std::errc::no_such_file_or_directory);

  // A folder cannot be replaced by a file, so the save fails at the board, and both the name and
  // the error code have to say so.
  fs::create_directory(File("game.txt"));  // a folder stands where the board goes
  const io::FileResult blocked = desk->Save(folder);
  EXPECT_FALSE(blocked);
  EXPECT_NE(blocked.Reason.find("game.txt"), std::string::npos);
  EXPECT_EQ(blocked.Error, std::errc::is_a_directory);
}

TEST_F(GameFilesTest, SavingAgainReplacesEveryFileWhole) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  // The old contents are much longer than the new. Writing over them in place would leave a tail
  // of this letter, which the search below would find.
  WriteAll(File("game.cgn"), std::string(5000, 'z'));
  WriteAll(File("game.txt"), std::string(5000, 'z'));
  ASSERT_TRUE(desk->Save(folder));
  EXPECT_EQ(ReadAll(File("game.txt")).size(), 272u);
  EXPECT_TRUE(ReadAll(File("game.cgn")).starts_with("[Event \"\"]"));
  EXPECT_EQ(ReadAll(File("game.cgn")).find('z'), std::string::npos);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
  }
}

TEST_F(GameFilesTest, ASaveThatFailsLeavesTheEarlierSaveWhole) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));
  const std::string bin = ReadAll(File("game.bin")), txt = ReadAll(File("game.txt"));
  // The folder under the score's name makes one file of the set impossible to write, while the
  // others could be.
  fs::remove(File("game.cgn"));
  fs::create_directory(File("game.cgn"));  // the score cannot be written
  // The game goes on, so the new clock and board would differ from the saved ones. Without this,
  // an overwritten file would look the same.
  desk->Play("d2", "d4");
  desk->Press();
  EXPECT_FALSE(desk->Save(folder));
  // The set is written whole or not at all: the clock file and the board keep their earlier bytes,
  // though nothing stood in their own way.
  EXPECT_EQ(ReadAll(File("game.bin")), bin);
  EXPECT_EQ(ReadAll(File("game.txt")), txt);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
  }
}

TEST_F(GameFilesTest, ASaveLeavesNoFileOfAnEarlierSaveUnderTheSameName) {
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder));
  ASSERT_TRUE(fs::exists(File("game.pgn")));

  // The earlier export would otherwise stay beside the new files and be read with them at the next
  // load.
  desk->Press();  // a move made on the clock only: no complete movetext
  ASSERT_TRUE(desk->Save(folder));
  EXPECT_TRUE(fs::exists(File("game.cgn")));
  EXPECT_FALSE(fs::exists(File("game.pgn"))) << "the old export is another game";

  // With the sheet hidden the save has just a clock file, so the earlier board and score must go
  // as well.
  desk->sheet->SetVisible(false);
  ASSERT_TRUE(desk->Save(folder));
  const std::vector<fs::path> left(fs::directory_iterator(folder.Path()), {});
  EXPECT_EQ(left, std::vector<fs::path>{File("game.bin")});
}

// pgn-extract's reading of a .pgn: its movetext on one line, and what it
// said on standard error.
struct Extracted {
  std::string movetext, complaints;
};
// Runs pgn-extract through the shell and collects its output. The wide line setting keeps a game's
// movetext together, and the complaints go to a file beside the .pgn, which is removed after
// reading.
Extracted PgnExtract(const fs::path& pgn) {
  const fs::path errors = pgn.string() + ".errors";
  const std::string command = std::string(KRONOPAX_PGN_EXTRACT) + " -s -w1000 '" + pgn.string() +
                              "' 2>'" + errors.string() + "'";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads until the end of the output before closing the pipe, so the program cannot stall on a
    // full pipe. The error file is read after the close, when the program has ended.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  Extracted e{{}, ReadAll(errors)};
  fs::remove(errors);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Drops blank lines and tags and joins the rest with single blanks, which leaves the movetext.
    if (line.empty() || line[0] == '[') continue;
    e.movetext += (e.movetext.empty() ? "" : " ") + line;
  }
  return e;
}

// Save, load into a fresh program, go on playing, save again: the later
// export is standard PGN of exactly the moves entered on the board.
TEST_F(GameFilesTest, ThePgnExportIsRightAfterALoad) {
  struct Case {
    const char* name;
    // The two functions work on different desks: before plays on the one that saves first, after
    // goes on with the loaded game on the other.
    std::function<void(Desk&)> before;  // played before the first save
    std::function<void(Desk&)> after;   // played after the load
    std::string pgn;                    // the later export's movetext; "" for none
  };
  const std::vector<Case> cases{
      {"all moves entered", [](Desk& d) { PlayThreeMoves(d); },
       [](Desk& d) {
         d.Play("d2", "d4", 1000);
         d.Play("d7", "d5", 1000);
       },
       "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. d4 d5 *"},
      {"a placeholder",
       [](Desk& d) {
         d.Start();
         d.Play("e2", "e4", 1000);
         d.Press(1000);  // Black's move made on the clock only
       },
       [](Desk& d) {
         d.Play("d2", "d4", 1000);
         d.Play("d7", "d5", 1000);
       },
       ""},
      {"a pending move",
       [](Desk& d) {
         PlayThreeMoves(d);
         d.Move("d2", "d3");  // entered, the clock not pressed
       },
       [](Desk& d) {
         d.Press(1000);
         d.Play("d7", "d6", 1000);
       },
       "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. d3 d6 *"},
      {"a pending move of Black",
       [](Desk& d) {
         PlayThreeMoves(d);
         d.Play("d2", "d3", 1000);
         d.Move("d7", "d6");
       },
       [](Desk& d) {
         d.Press(1000);
         d.Play("c1", "g5", 1000);
       },
       "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. d3 d6 5. Bg5 *"},
      {"a finished game",
       [](Desk& d) {
         d.Start();
         d.Play("f2", "f3", 1000);
         d.Play("e7", "e5", 1000);
         d.Play("g2", "g4", 1000);
         d.Move("d8", "h4");
         // Mate is said between the move and the press, so that the press records the move with
         // its mark and the result with it.
         d.sheet->OnSayClick(SayBox::kMate);
         d.Press(1000);
       },
       [](Desk&) {}, "1. f3 e5 2. g4 Qh4# 0-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, so that an export found below comes from this case and not from the one
    // before.
    TempFolder games;
    auto desk = NewDesk();
    c.before(*desk);
    ASSERT_TRUE(desk->files.WriteGameFiles("game", games.Folder(), kSaveDay, desk->sheet.get()));
    auto loader = NewDesk();
    ASSERT_TRUE(loader->files.LoadGame("game", games.Folder(), loader->sheet.get()).Complete());
    // The second save has the same name, so the later export replaces the first and is the one
    // examined.
    c.after(*loader);
    ASSERT_TRUE(
        loader->files.WriteGameFiles("game", games.Folder(), kSaveDay, loader->sheet.get()));
    const fs::path pgn = games.Path() / "game.pgn";
    // In the placeholder case the moves entered after the load do not make the movetext complete
    // again, and there is nothing to extract.
    ASSERT_EQ(fs::exists(pgn), !c.pgn.empty());
    if (c.pgn.empty()) continue;
    const Extracted extracted = PgnExtract(pgn);
    EXPECT_EQ(extracted.complaints, "");
    // pgn-extract numbers Black's moves after the clock comments again.
    const MovetextClocks read = ReadPgnMovetextAndClocks(extracted.movetext);
    std::string moves = read.Movetext;
    // Finds three dots and a blank, steps back over the digits in front and cuts all of it: "1. e4
    // 1... e5" becomes "1. e4 e5". White's numbers have one dot and are not touched.
    for (size_t at; (at = moves.find("... ")) != std::string::npos;) {
      size_t begin = at;
      while (begin > 0 && moves[begin - 1] >= '0' && moves[begin - 1] <= '9') --begin;
      moves.erase(begin, at + 4 - begin);
    }
    EXPECT_EQ(moves, c.pgn);
    // Every move keeps its clock across the load.
    EXPECT_EQ(std::count(read.Clocks.begin(), read.Clocks.end(), -1), 0) << extracted.movetext;
  }
}

// A game that ended on the score sheet (a resignation, a mate) loads as over:
// neither a clock button nor a mouse button presses it on until a reset.
TEST_F(GameFilesTest, AGameEndedOnTheScoreSheetStaysOverAfterALoad) {
  struct Case {
    const char* name;
    std::function<void(Desk&)> end;
  };
  const std::vector<Case> cases{
      {"Black resigned", [](Desk& d) { d.sheet->OnSayClick(SayBox::kResign); }},
      {"Black mates",
       [](Desk& d) {
         d.Move("d8", "h4");
         d.sheet->OnSayClick(SayBox::kMate);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder games;
    auto desk = NewDesk();
    PlayThreeMoves(*desk);
    // White's fourth move puts Black on the move, so both endings below are Black's.
    desk->Play("d2", "d3", 1000);
    c.end(*desk);
    ASSERT_TRUE(desk->files.WriteGameFiles("game", games.Folder(), kSaveDay, desk->sheet.get()));
    auto loader = NewDesk();
    ASSERT_TRUE(loader->files.LoadGame("game", games.Folder(), loader->sheet.get()).Complete());
    const clock::ClockFace& face = loader->engine.Face();
    // Both buttons are off. The mouse goes through the commands and not through these buttons, so
    // its two presses are tried as well.
    EXPECT_EQ(face.ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, false}));
    const auto numbers = loader->engine.State().MoveNumbers;
    loader->commands.MouseButtonPress(1);
    loader->commands.MouseButtonPress(2);
    EXPECT_EQ(loader->engine.State().MoveNumbers, numbers);
    EXPECT_LE(loader->engine.State().TimerId, 1);
  }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  // Two folders can be compared by == on these maps, which covers missing files, extra files and
  // changed bytes at once.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadAll(entry.path());
  }
  return files;
}

void CopyFiles(const std::map<std::string, std::string>& files, const fs::path& folder) {
  // The folder is wiped first, so temporary files or a journal left by an earlier stopped save
  // cannot reach the next round.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, bytes] : files) WriteAll(folder / name, bytes);
}

// The earlier save has a .pgn, the new one a move made on the clock only, so
// the set changes its files as well as their bytes.
class InterruptedSaveTest : public GameFilesTest {
 protected:
  void SetUp() override {
    desk = NewDesk();
    PlayThreeMoves(*desk);
    ASSERT_TRUE(desk->Save(folder));
    // Taken before the game goes on. The two maps are the two states a stopped save may end in
    // after recovery.
    before = FilesIn(folder.Path());
    desk->Play("d2", "d4", 2000);
    // Black's press comes without a move, so the new set has no export while the old one has, and
    // a removal becomes part of the save.
    desk->Press(1500);
    // The new set is written into another folder, which leaves the earlier save in its place. The
    // folder goes at the end of SetUp; its bytes stay in the map.
    TempFolder reference;
    ASSERT_TRUE(desk->Save(reference));
    after = FilesIn(reference.Path());
    ASSERT_EQ(after.count("game.pgn"), 0u);
    ASSERT_NE(after, before);
  }
  std::unique_ptr<Desk> desk;
  std::map<std::string, std::string> before, after;
};

TEST_F(InterruptedSaveTest, StoppedAfterAnyStepTheNextReaderFindsTheEarlierSaveOrTheNewOne) {
  int steps = 0;
  {
    TempFolder scratch;
    // The hook is called with the number of the step just done, and true lets the save go on. This
    // first run only counts.
    desk->files.SetStepHook([&](int step) {
      steps = step;
      return true;
    });
    ASSERT_TRUE(desk->Save(scratch));
  }
  // Three and one and three and one and one make nine. The removal counts as a step even in this
  // empty folder, where there is no old export.
  ASSERT_EQ(steps, 9);  // three files aside, the journal, three renames, a removal, the end
  bool sawBefore = false, sawAfter = false;
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("stopped after step " + std::to_string(k));
    CopyFiles(before, folder.Path());
    // Returns false at step k, which stops the save there. The save reports failure even at the
    // last step, although all the files may then be in place.
    desk->files.SetStepHook([k](int step) { return step < k; });
    EXPECT_FALSE(desk->Save(folder));
    // The next start, or the dialog's next listing.
    io::RecoverFileSets(folder.Folder());
    const auto found = FilesIn(folder.Path());
    // Whatever the step, no mix of the two saves may remain and no temporary file or journal,
    // since both maps hold just the finished files.
    EXPECT_TRUE(found == before || found == after);
    sawBefore |= found == before;
    sawAfter |= found == after;

    auto reader = NewDesk();
    ASSERT_TRUE(reader->Load(folder).Complete());
    const int whiteRows = reader->sheet->List(Player::White).ListCount();
    // The earlier game stands at White's move 4, the new one at move 5. The lists have as many
    // rows, the last being the padding of the save.
    EXPECT_EQ(reader->engine.State().MoveNumbers[Player::White], found == after ? 5 : 4);
    EXPECT_EQ(whiteRows, found == after ? 5 : 4);
    EXPECT_EQ(reader->Moves().Complete, found == before);
  }
  desk->files.SetStepHook({});
  // Both outcomes must occur over the nine stops. A recovery that went one way every time would
  // satisfy the check inside the loop but not these two.
  EXPECT_TRUE(sawBefore);
  EXPECT_TRUE(sawAfter);
}

TEST_F(InterruptedSaveTest, AProcessKilledAtARenameLeavesASetTheNextStartFinishes) {
  // Three files written aside, the journal, then the renames: the first
  // rename is step 5, the process dies after it.
  CopyFiles(before, folder.Path());
  // The child has its own copy of the desk but works on the same folder, so what it leaves on disk
  // is there for the parent.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    desk->files.SetStepHook([](int step) {
      // SIGKILL cannot be caught, so no destructor or cleanup of the save runs, as in a real
      // crash.
      if (step == 5) ::raise(SIGKILL);
      return true;
    });
    (void)desk->Save(folder);
    ::_exit(3);  // the kill never came
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The signal number means something only if a signal ended the child, hence the assertion ahead
  // of it.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  // On disk a mix: one file of the new save in place beside the old ones.
  const auto left = FilesIn(folder.Path());
  EXPECT_NE(left, before);
  EXPECT_NE(left, after);
  io::RecoverFileSets(folder.Folder());
  // The journal was on disk before the first rename, so recovery knows the whole set and finishes
  // the new save.
  EXPECT_EQ(FilesIn(folder.Path()), after);
}

// ---- The board and its trays ----

TEST_F(GameFilesTest, ALoneWhiteRookLeavesOneCapturedWhiteRookInTheTray) {
  std::string board;
  for (int line = 0; line < 8; ++line) {
    for (int cell = 0; cell < 8; ++cell) board += (line == 7 && cell == 0) ? "WR  " : "--  ";
    board += "\r\n";
  }
  WriteAll(File("game.txt"), board);
  auto desk = NewDesk();
  PlayThreeMoves(*desk);
  ASSERT_TRUE(desk->Save(folder, "other"));
  // A load needs a whole clock record, so the clock file and the score are borrowed from a real
  // save and put beside the handmade board.
  fs::copy_file(File("other.bin"), File("game.bin"));
  fs::copy_file(File("other.cgn"), File("game.cgn"));

  auto loader = NewDesk();
  ASSERT_TRUE(loader->Load(folder).Complete());
  const ScoreSheet& sheet = *loader->sheet;
  EXPECT_EQ(sheet.PieceAt(Sq("a1")), P("WR"));
  EXPECT_EQ(sheet.PieceAt(Sq("e1")), std::nullopt);
  EXPECT_EQ(sheet.PieceAt(Sq("e8")), std::nullopt);
  // White starts with two rooks and one is on the board, so one counts as captured and fills the
  // first slot. All pieces missing from the board are counted in this way, down to eight white
  // pawns.
  EXPECT_TRUE(sheet.Trays().Visible(P("WR"), 0));
  EXPECT_FALSE(sheet.Trays().Visible(P("WR"), 1));
  EXPECT_EQ(sheet.Trays().Count(P("WR")), 1);
  EXPECT_EQ(sheet.Trays().Count(P("WQ")), 1);
  EXPECT_EQ(sheet.Trays().Count(P("WP")), 8);
  EXPECT_EQ(sheet.Trays().Count(P("BR")), 2);
  EXPECT_EQ(sheet.Trays().Count(P("BN")), 2);
}

TEST_F(GameFilesTest, TheTraysCountWhatIsMissingFromTheBoard) {
  struct Case {
    std::vector<std::pair<std::string, PieceCode>> pieces;
    PieceCode tray;
    std::vector<bool> visible;
  };
  // The slots shown are the starting number less the pieces on the board, filled from the first:
  // three of eight white pawns leave five. More pieces than at the start, such as three knights or
  // two queens, give an empty tray and not a negative count.
  const std::vector<Case> cases{
      {{}, "BN", {true, true}},
      {{{"b8", "BN"}}, "BN", {true, false}},
      {{{"b8", "BN"}, {"g8", "BN"}, {"c6", "BN"}}, "BN", {false, false}},
      {{{"d1", "WQ"}, {"d8", "WQ"}}, "WQ", {false}},
      {{{"a2", "WP"}, {"b2", "WP"}, {"c2", "WP"}},
       "WP",
       {true, true, true, true, true, false, false, false}},
      // Kings have no tray, unknown codes stand on the board as they are.
      {{{"e1", "WK"}, {"e4", "XY"}, {"e5", "Wx"}}, "WB", {true, true}},
  };
  {
    auto saver = NewDesk();
    ASSERT_TRUE(saver->Save(folder));  // a whole .bin beside the boards below
  }
  for (const Case& c : cases) {
    // Built to the same 272 characters as a saved board: 34 to a line and 4 to a square, with the
    // line end at 32.
    std::string board(272, ' ');
    for (int line = 0; line < 8; ++line) {
      for (int cell = 0; cell < 8; ++cell) board.replace(34 * line + 4 * cell, 2, "--");
      board.replace(34 * line + 32, 2, "\r\n");
    }
    for (const auto& [square, code] : c.pieces) {
      const SquareIndex s = Sq(square);
      // For e4 the offset is 34 * (8 - 4) + 4 * (5 - 1) = 152.
      board.replace(34 * (8 - scoresheet::RankOf(s)) + 4 * (scoresheet::FileOf(s) - 1), 2, code);
    }
    const std::vector<PlacedPiece> placed = ReadBoardFile(board);
    ASSERT_EQ(placed.size(), c.pieces.size());
    WriteAll(File("game.txt"), board);
    // An empty score file is still a readable one, with empty lists.
    WriteAll(File("game.cgn"), "");
    auto loader = NewDesk();
    loader->Load(folder);
    for (const auto& [square, code] : c.pieces) {
      // Compared as codes, because a code that names no piece must come back just as it was
      // written.
      EXPECT_EQ(loader->sheet->Position().CodeAt(Sq(square)), code);
    }
    for (size_t slot = 0; slot < c.visible.size(); ++slot) {
      EXPECT_EQ(loader->sheet->Trays().Visible(P(c.tray), static_cast<int>(slot)), c.visible[slot])
          << c.tray << slot << " with " << c.pieces.size() << " pieces";
    }
  }
}

// ---- The ScoreFile parser ----

TEST_F(GameFilesTest, TheScoreFileParserRebuildsTheLists) {
  const std::string tags = kTags + "[Result \"*\"]\r\n\r\n";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> white, black;
  };
  std::string tenMoves, tenWhite;
  std::vector<std::string> tenRows;
  // Ten full moves bring the numbers to two digits. Several cases below cut this text at a move
  // number and add their own ending.
  for (int m = 1; m <= 10; ++m) {
    tenMoves += std::to_string(m) + ". a2-a3 " + std::to_string(m) + "... h7-h6 ";
    tenRows.push_back(std::to_string(m) + ". a2-a3");
  }
  std::vector<std::string> tenBlack;
  for (int m = 1; m <= 10; ++m) tenBlack.push_back(std::to_string(m) + ". h7-h6");

  // A win for Black goes into White's list, a win for White into Black's, and a draw into both. A
  // move's number comes from its place and not from the text, so "3. d2-d4" as White's second move
  // becomes "2. d2-d4". Text that fits no row is dropped.
  const std::vector<Case> cases{
      {"two full moves",
       tags + "1. e2-e4 1... e7-e5 2. g1-f3 2... b8-c6 *",
       {"1. e2-e4", "2. g1-f3"},
       {"1. e7-e5", "2. b8-c6"}},
      {"White's row before the end",
       tags + "1. e2-e4 1... e7-e5 2. g1-f3 *",
       {"1. e2-e4", "2. g1-f3"},
       {"1. e7-e5"}},
      {"White's result row after Black's move",
       tags + "1. e2-e4 1... e7-e5 0-1",
       {"1. e2-e4", kBlackWins},
       {"1. e7-e5"}},
      {"mate and Black's result row",
       tags + "1. e2-e4 1... f7-f6 2. d2-d4 2... g7-g5 3. d1-h5# 1-0",
       {"1. e2-e4", "2. d2-d4", "3. d1-h5#"},
       {"1. f7-f6", "2. g7-g5", kWhiteWins}},
      {"Black mates",
       tags + "1. f2-f3 1... e7-e5 2. g2-g4 2... d8-h4# 0-1",
       {"1. f2-f3", "2. g2-g4", kBlackWins},
       {"1. e7-e5", "2. d8-h4#"}},
      {"draw with White to move",
       tags + "1. e2-e4 1... e7-e5 1/2-1/2",
       {"1. e2-e4", kDrawResult},
       {"1. e7-e5", kDrawResult}},
      {"draw with Black to move",
       tags + "1. e2-e4 1/2-1/2",
       {"1. e2-e4", kDrawResult},
       {kDrawResult}},
      {"two-digit moves", tags + tenMoves + "*", tenRows, tenBlack},
      {"castling, promotion, en passant",
       tags + "1. O-O 1... O-O-O 2. e7-e8=Q+ 2... d4xe3ep 3. e5xd6ep *",
       {"1. O-O", "2. e7-e8=Q+", "3. e5xd6ep"},
       {"1. O-O-O", "2. d4xe3ep"}},
      {"Black's longest moves after move 9",
       tags + tenMoves.substr(0, tenMoves.find("10. ")) +
           "10. e5-e6 10... a2xb1=Q+ 11. d4-d5 11... e4xf3ep+ *",
       [&] {
         // The first nine rows stay and the case's own moves 10 and 11 replace the last one.
         std::vector<std::string> w(tenRows.begin(), tenRows.end() - 1);
         w.insert(w.end(), {"10. e5-e6", "11. d4-d5"});
         return w;
       }(),
       [&] {
         std::vector<std::string> b(tenBlack.begin(), tenBlack.end() - 1);
         b.insert(b.end(), {"10. a2xb1=Q+", "11. e4xf3ep+"});
         return b;
       }()},
      {"a Black move from the first rank",
       tags + "1. e2-e4 1... d1-h5 2. g2-g3 2... h5-e5 *",
       {"1. e2-e4", "2. g2-g3"},
       {"1. d1-h5", "2. h5-e5"}},
      {"a draw after White's move 10",
       tags + tenMoves.substr(0, tenMoves.rfind(" 10...")) + " 1/2-1/2",
       [&] {
         std::vector<std::string> w = tenRows;
         w.push_back(kDrawResult);
         return w;
       }(),
       [&] {
         // The text is cut before Black's tenth move, so he has nine moves and then the draw.
         std::vector<std::string> b(tenBlack.begin(), tenBlack.end() - 1);
         b.push_back(kDrawResult);
         return b;
       }()},
      {"no terminator within 15 characters",
       tags + "1. e2-e4" + std::string(40, '?') + " *",
       {},
       {}},
      {"a move 10 too long for a row is dropped",
       tags + tenMoves.substr(0, tenMoves.find("10. ")) + "10. e2-e4" + std::string(40, '?'),
       std::vector<std::string>(tenRows.begin(), tenRows.end() - 1),
       std::vector<std::string>(tenBlack.begin(), tenBlack.end() - 1)},
      {"numbers out of order are the rows' places",
       tags + "1. e2-e4 1... e7-e5 3. d2-d4 7... d7-d5 *",
       {"1. e2-e4", "2. d2-d4"},
       {"1. e7-e5", "2. d7-d5"}},
      {"a file without its tag section", "1. e2-e4 1... e7-e5 *", {"1. e2-e4"}, {"1. e7-e5"}},
      {"nothing but tags", tags, {}, {}},
      {"empty", "", {}, {}},
      {"a star only", tags + "*", {}, {}},
      // A result before White's first move is all the movetext there is.
      {"White resigned before his first move", tags + "0-1", {kBlackWins}, {}},
      {"Black won before any move", tags + "1-0", {}, {kWhiteWins}},
      {"a draw before any move", tags + "1/2-1/2", {kDrawResult}, {kDrawResult}},
      {"a typed Black move with its check",
       tags + "1. e2-e4 1... e7xd8=Q+ 2. O-O-O+ 2... Qd8xh4+ *",
       {"1. e2-e4", "2. O-O-O+"},
       {"1. e7xd8=Q+", "2. Qd8xh4+"}},
      {"rows in the order of the text",
       tags + "1. e2-e4 1... e7-e5 0-1 2. d2-d4 *",
       {"1. e2-e4", kBlackWins, "2. d2-d4"},
       {"1. e7-e5"}},
      {"a line end after the movetext",
       tags + "1. e2-e4 1... e7-e5 *\r\n",
       {"1. e2-e4"},
       {"1. e7-e5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lists = ParseScoreFile(c.text);
    EXPECT_EQ(Rows(lists[0]), c.white);
    EXPECT_EQ(Rows(lists[1]), c.black);
    // The last row is selected; for an empty list this gives -1, no selection.
    EXPECT_EQ(lists[0].ListIndex(), lists[0].ListCount() - 1);
    EXPECT_EQ(lists[1].ListIndex(), lists[1].ListCount() - 1);
  }
}

TEST_F(GameFilesTest, Row12PlaceholderRoundTrips) {
  std::vector<std::string> white, black;
  for (int m = 1; m <= 12; ++m) {
    white.push_back(scoresheet::PlaceholderRow(m));
    black.push_back(scoresheet::PlaceholderRow(m));
  }
  // One real move among the placeholders, at row 5, shows that neither kind shifts the numbering
  // of the other.
  white[4] = "5. e2-e4";
  const MoveList w = ListOf(white), b = ListOf(black);
  const GameTags tags{{"Ann", "Bob"}, kSaveDay, ResultTag(w, b)};
  // Writes the lists as a file and reads them back, so builder and parser must agree on
  // placeholders with one and with two digits.
  const auto lists = ParseScoreFile(ScoreFileText(tags, BuildScoreMovetext(w, b).Text));
  EXPECT_EQ(Rows(lists[0]), white);
  EXPECT_EQ(Rows(lists[1]), black);
  EXPECT_EQ(Rows(lists[0]).back(), "12. ?\?-?\?");
}

TEST_F(GameFilesTest, TheMovetextOfThePgnFileIsItsLastLine) {
  const std::string tags = kTags + "[Result \"*\"]\r\n\r\n";
  // The tags make eight line ends, six from kTags and two after the result. The movetext starts
  // behind them and comes back without its own line end.
  EXPECT_EQ(ReadPgnMovetext(tags + "1. e4 e5 *\r\n"), "1. e4 e5 *");
  EXPECT_EQ(ReadPgnMovetext(tags), "");
  EXPECT_EQ(ReadPgnMovetext(""), "");
  // Fewer than 8 line ends: the movetext starts at the beginning.
  EXPECT_EQ(ReadPgnMovetext("[Event \"\"]\r\n1. e4 *\r\n"), "[Event \"\"]\r\n1. e4 *");
}

// ---- Damaged files ----

TEST_F(GameFilesTest, DamagedFilesLoadWhatTheyCan) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> damage;
    std::vector<std::string> unreadable;  // file names
    bool initialBoard;
    bool emptyLists;
  };
  const auto path = [](const TempFolder& f, const char* name) { return f.Path() / name; };
  const std::vector<Case> cases{
      {"board file missing",
       [&](auto& f) { fs::remove(path(f, "game.txt")); },
       {"game.txt"},
       true,
       false},
      {"score file missing",
       [&](auto& f) { fs::remove(path(f, "game.cgn")); },
       {"game.cgn"},
       false,
       true},
      {"both missing",
       [&](auto& f) {
         fs::remove(path(f, "game.txt"));
         fs::remove(path(f, "game.cgn"));
       },
       {"game.txt", "game.cgn"},
       true,
       true},
      {"a folder in place of the board",
       [&](auto& f) {
         fs::remove(path(f, "game.txt"));
         fs::create_directory(path(f, "game.txt"));
       },
       {"game.txt"},
       true,
       false},
      {"board file cut short",
       [&](auto& f) { fs::resize_file(path(f, "game.txt"), 40); },
       {},
       false,
       false},
      {"score file of binary noise",
       [&](auto& f) {
         std::string noise;
         // The fixed seed gives the same noise on every run, so a failure can be repeated.
         std::mt19937 random(7);
         for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<char>(random()));
         WriteAll(path(f, "game.cgn"), noise);
       },
       {},
       false,
       true},
      {"pgn file without line ends",
       [&](auto& f) { WriteAll(path(f, "game.pgn"), "x"); },
       {},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder games;
    auto desk = NewDesk();
    PlayThreeMoves(*desk);
    ASSERT_TRUE(desk->files.WriteGameFiles("game", games.Folder(), kSaveDay, desk->sheet.get()));
    // The damage is done after a complete save, so the other files are good and show what a
    // partial load still brings in.
    c.damage(games);

    auto loader = NewDesk();
    const LoadResult loaded = loader->files.LoadGame("game", games.Folder(), loader->sheet.get());
    std::vector<std::string> unreadable;
    // The result holds full paths, but the temporary folder changes with each run, so just the
    // names are compared.
    for (const auto& p : loaded.Unreadable) unreadable.push_back(fs::path(p).filename().string());
    EXPECT_EQ(unreadable, c.unreadable);
    // All these games began with e2-e4, so a pawn on e2 means that the starting position was set
    // up instead of the saved one. A board cut after 40 bytes is still read as far as it goes, and
    // its e2 is empty.
    EXPECT_EQ(loader->sheet->PieceAt(Sq("e2")) == P("WP"), c.initialBoard);
    if (c.initialBoard) {
      EXPECT_EQ(loader->sheet->PieceAt(Sq("e4")), std::nullopt);
      // The starting position has all its pieces, so nothing may be left in the trays.
      EXPECT_EQ(loader->sheet->Trays().Count(P("WP")), 0);
    }
    EXPECT_EQ(loader->sheet->List(Player::White).ListCount() == 0, c.emptyLists);
    // The rest of the game loads all the same.
    EXPECT_EQ(loader->engine.Face().WindowCaption, "KRONOPAX- [game (Loaded Game)]");
  }
}

// What the players see of a game: clock, clock window, lists and board.
std::string Snapshot(Desk& desk) {
  const clock::ClockState& s = desk.engine.State();
  const scoresheet::Movetext& m = scoresheet::GameRecord::MovetextOf(desk.engine);
  const clock::ClockFace& f = desk.engine.Face();
  const clock::TimeControl& tc = desk.engine.Tc();
  std::ostringstream out;
  out << s.ClockValue[Player::White] << ' ' << s.ClockValue[Player::Black] << ' '
      << s.MoveNumbers[Player::White] << ' ' << s.MoveNumbers[Player::Black] << ' ' << s.WhiteToMove
      << s.GameStarted << s.ClockRunning << s.Paused << ' ' << s.TimerId << ' '
      << s.LoadedGame[Player::White] << s.LoadedGame[Player::Black] << ' ' << m.Recorded << '|'
      << m.Pending.Text << '|' << m.Complete << ' ' << tc.FirstPeriodTime[Player::White] << ' '
      << tc.ClockType << ' ' << desk.engine.Options().PlayerNames[Player::White] << ' '
      << f.TimeLabel[Player::White] << ' ' << f.TimeLabel[Player::Black] << ' '
      << f.ClockButtonEnabled[Player::White] << f.ClockButtonEnabled[Player::Black] << ' '
      << f.WindowCaption << '\n';
  for (const auto* list : {&desk.sheet->List(Player::White), &desk.sheet->List(Player::Black)}) {
    for (const std::string& row : list->Rows()) out << row << ',';
    // The selected row belongs to the state too: a refused load must not move it.
    out << list->ListIndex() << '\n';
  }
  for (SquareIndex sq = 11; sq <= 88; ++sq) {
    if (scoresheet::IsSquare(sq)) out << desk.sheet->Position().CodeAt(sq) << ',';
  }
  return out.str();
}

// A .bin is always written whole: anything else is refused, and the game in
// progress goes on exactly as it was.
TEST_F(GameFilesTest, AStateFileThatIsNoWholeRecordIsRefusedAndNothingChanges) {
  auto saver = NewDesk();
  PlayThreeMoves(*saver);
  ASSERT_TRUE(saver->Save(folder, "good"));
  const std::string good = ReadAll(File("good.bin"));
  std::string badTag = good;
  // One changed byte at the very start, in a record of the right length, separates the fault of an
  // unknown tag from that of a short file.
  badTag[0] = 7;
  struct Case {
    const char* name;
    std::function<void()> make;
    StateFileFault fault;
  };
  const auto put = [&](const std::string& bytes) {
    // The bytes are captured by copy, because the lambda runs later, when the argument of put is
    // gone.
    return [&, bytes] { WriteAll(File("game.bin"), bytes); };
  };
  std::string noise;
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) noise.push_back(static_cast<char>(random()));
  const std::vector<Case> cases{
      {"missing", [] {}, StateFileFault::Missing},
      {"a folder in its place", [&] { fs::create_directory(File("game.bin")); },
       StateFileFault::Missing},
      {"empty", put(""), StateFileFault::Empty},
      {"one byte", put("\x03"), StateFileFault::CutShort},
      {"cut inside a slot", put(good.substr(0, good.size() - 1)), StateFileFault::CutShort},
      {"999 empty slots", put(std::string(1998, '\0')), StateFileFault::CutShort},
      {"an unknown tag", put(badTag), StateFileFault::UnknownTag},
      {"random bytes", put(noise), StateFileFault::UnknownTag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One case leaves a folder here and others a file; remove_all clears both, and for the missing
    // case nothing takes their place.
    fs::remove_all(File("game.bin"));
    c.make();
    // Good text files stand beside the bad clock file. If the load read them before refusing, the
    // lists or the board would change.
    WriteAll(File("game.txt"), ReadAll(File("good.txt")));
    WriteAll(File("game.cgn"), ReadAll(File("good.cgn")));
    auto desk = NewDesk();
    desk->Start();
    desk->Play("d2", "d4", 3000);
    // A move is pending and the clock is running, the state with most to lose from a load that
    // begins and then gives up.
    desk->Move("d7", "d5");
    const std::string before = Snapshot(*desk);
    const LoadResult loaded = desk->Load(folder);
    EXPECT_EQ(loaded.Refused, c.fault);
    EXPECT_EQ(loaded.RefusedFile, File("game.bin").string());
    EXPECT_FALSE(loaded.Complete());
    EXPECT_EQ(Snapshot(*desk), before);
  }
  // Bytes after a whole record are left over from an older, longer file.
  WriteAll(File("game.bin"), good + "left over");
  auto desk = NewDesk();
  EXPECT_EQ(desk->Load(folder).Refused, StateFileFault::None);
}

TEST_F(GameFilesTest, NoTextCrashesTheReaders) {
  // A fixed seed makes the 3000 texts the same on each run.
  std::mt19937 random(2024);
  // Characters of move and board text with line ends, a two-byte letter and a lone high byte.
  // Random picks from these come closer to real rows than plain noise does.
  const std::string alphabet = "0123456789. -/*?=+#abcdefghOKQRBNPWx\r\n\"\xc3\xa9\xff";
  std::vector<std::string> texts{std::string(40000, '.'), std::string(40000, ' ')};
  std::string longGame;
  for (int m = 1; m <= 3000; ++m) {
    longGame += std::to_string(m) + ". e2-e4 " + std::to_string(m) + "... e7-e5 ";
  }
  texts.push_back(longGame + "1/2-1/2");
  for (int t = 0; t < 3000; ++t) {
    std::string text;
    const size_t size = random() % 120;
    for (size_t i = 0; i < size; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const auto lists = ParseScoreFile(text);
    // Whatever the text, the last row is selected, or -1 for an empty list.
    for (const auto& list : lists) EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
    // The results are not looked at; it is enough that the readers return.
    ReadBoardFile(text);
    ReadPgnMovetext(text);
  }
  // Past 32767 characters the positions go on counting.
  const auto lists = ParseScoreFile(longGame + "1/2-1/2");
  // 3000 moves and the draw row. Index 2999 is move 3000, far beyond the 32767th character of the
  // text.
  ASSERT_EQ(lists[0].ListCount(), 3001);
  EXPECT_EQ(lists[0].Row(2999), "3000. e2-e4");
  EXPECT_EQ(lists[1].Row(2999), "3000. e7-e5");
  EXPECT_EQ(lists[1].LastRow(), kDrawResult);
}

}  // namespace
}  // namespace kronopax::games
