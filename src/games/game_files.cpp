// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "clock/clock_display.h"
#include "games/pgn_clock.h"
#include "scoresheet/move_rows.h"
#include "texts/text_bases.h"

namespace kronopax::games {

namespace {

namespace fs = std::filesystem;
using io::FileResult;

bool IsShown(const scoresheet::ScoreSheet* sheet) { return sheet != nullptr && sheet->IsVisible(); }

// Whether the restored clock has any move behind it: a game that has moves
// but no movetext read back cannot give a PGN export.
bool HasRecordedMoves(const clock::ClockState& state) {
  return state.MoveNumbers[Player::White] > 1 || state.MoveNumbers[Player::Black] > 0;
}

bool IsResultToken(std::string_view token) {
  return token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2";
}

// The last blank-separated word of `text` (trailing blanks skipped) and where
// it begins.
std::string_view LastWord(std::string_view text, std::size_t& start) {
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos) {
    start = 0;
    return {};
  }
  const std::size_t blank = text.find_last_of(' ', end);
  start = blank == std::string_view::npos ? 0 : blank + 1;
  return text.substr(start, end + 1 - start);
}

// A move entered on the board but not yet ended by a press is saved in the
// PGN export and in the side to move's list. After a load it is pending again:
// its text leaves the recorded movetext for the pending move, so that the
// next press records it once. False when the export does not end in that
// move, so the movetext cannot be trusted.
bool RestorePendingMove(const scoresheet::ScoreSheet& sheet, const clock::ClockState& state,
                        scoresheet::Movetext& movetext) {
  const Player side = state.WhiteToMove ? Player::White : Player::Black;
  const int number = state.MoveNumbers[side];
  const scoresheet::MoveList& list = sheet.List(side);
  const std::string row = list.Row(number - 1);
  const bool pending = state.GameStarted && number >= 1 && list.ListCount() >= number &&
                       !row.empty() && row != scoresheet::PlaceholderRow(number) &&
                       !scoresheet::IsResultRow(row);
  if (!pending) return true;

  std::string_view text = movetext.Recorded;
  std::size_t start = 0;
  if (IsResultToken(LastWord(text, start))) text = text.substr(0, start);
  const std::string_view move = LastWord(text, start);
  if (move.empty() || move.ends_with('.')) return false;
  std::size_t numberStart = start;
  if (side == Player::White) {
    const std::string_view numberWord = LastWord(text.substr(0, start), numberStart);
    if (numberWord != std::to_string(number) + ".") return false;
    movetext.Pending.Number = std::to_string(number);
    movetext.Pending.Dot = ". ";
  }
  movetext.Pending.Text =
      std::string(text.substr(numberStart, start - numberStart)) + std::string(move) + " ";
  movetext.Recorded = std::string(text.substr(0, numberStart));
  return true;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t limit) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

io::FileResult DeleteGameFiles(const std::string& folder, const std::string& name,
                               const io::StepHook& hook) {
  io::FileSet set(folder);
  for (const char* extension : {".bin", ".txt", ".cgn"}) set.Remove(name + extension);
  return set.Commit(hook);
}

GameFiles::GameFiles(clock::ClockEngine& engine, clock::ClockCommands& commands,
                     settings::SettingsStore& store)
    : engine_(engine), commands_(commands), store_(store) {}

FileResult GameFiles::WriteGameFiles(const std::string& name, const std::string& folder,
                                     const GameDate& today, scoresheet::ScoreSheet* sheet) {
  // The whole set is replaced as one, so a save killed half way leaves the
  // earlier save or this one, never a mix. A file this save does not write
  // goes, or it would be read back with the new clock as if it belonged to it.
  io::FileSet set(folder);
  // The placeholder rows the save adds are told once, after the save.
  const clock::ClockEngine::ChangeScope scope(engine_, clock::Change::Lists);
  for (GameFileContent& file : GameFileContents(name, today, sheet)) StageIn(set, std::move(file));
  return set.Commit(stepHook_);
}

std::vector<GameFileContent> GameFiles::GameFileContents(const std::string& name,
                                                         const GameDate& today,
                                                         scoresheet::ScoreSheet* sheet) {
  const clock::ClockState& state = engine_.State();
  scoresheet::Movetext& moves = scoresheet::GameRecord::Of(engine_).Moves();
  const bool shown = IsShown(sheet);
  const auto file = [&](const char* extension) { return name + extension; };
  std::vector<GameFileContent> files;
  const clock::ClockEngine::ChangeScope scope(engine_, clock::Change::Lists);
  if (shown) {
    sheet->PadLists();
    const scoresheet::MoveList& white = sheet->List(Player::White);
    const scoresheet::MoveList& black = sheet->List(Player::Black);
    GameTags tags{engine_.Options().PlayerNames, today, ResultTag(white, black)};
    const ScoreMovetext movetext = BuildScoreMovetext(white, black);
    // Lists that give no movetext give the PGN export the tag's result, so
    // that it still ends as a game must.
    moves.Pending.Result = movetext.Result.empty() ? tags.Result : movetext.Result;
    files.push_back({file(".txt"), BoardFileText(sheet->Position())});
    files.push_back({file(".cgn"), ScoreFileText(tags, movetext.Text)});
    files.push_back({file(".pgn"), std::nullopt});
    if (moves.Complete) {
      files.back().Bytes = ClockPgnFileText(tags, engine_.Tc(), state, moves, moves.Pending.Result);
    }
  } else {
    for (const char* extension : {".txt", ".cgn", ".pgn"}) files.push_back({file(extension), {}});
  }

  const std::vector<uint8_t> record =
      store_.GameRecordBytes(engine_.Tc(), engine_.Options(), state);
  files.push_back({file(".bin"), std::string(record.begin(), record.end())});
  return files;
}

LoadResult GameFiles::LoadGame(const std::string& name, const std::string& folder,
                               scoresheet::ScoreSheet* sheet, const RestoredGame* restored) {
  const GameFileSet files = FilesOf(folder, name);
  clock::ClockState& state = engine_.State();
  clock::ClockFace& face = engine_.Face();
  const std::string pauseCaption = commands_.Text(texts::kClockPauseItem);
  LoadResult result;
  // A .bin is always written whole; anything else is no saved game of ours.
  const settings::GameRecordRead read = store_.LoadGameRecord(files.StateFile);
  if (!read) {
    result.Refused = read.Fault;
    result.RefusedFile = files.StateFile;
    return result;
  }
  result.ScoreSheetShown = IsShown(sheet);
  // Everything the load changes is told once, when it is done.
  const clock::ClockEngine::ChangeScope scope(engine_, clock::Changes::All());

  // Stop the clock as a reset does, without the reset's zeroes.
  state.LoadedGame = {true, true};
  if (state.TimerId == 1) state.TimerId = 0;
  face.BlinkTimerEnabled = false;
  face.PauseMenuCaption = pauseCaption;
  state.Paused = false;
  face.SetupMenuEnabled = true;
  // A running clock stops; a clock at rest hears how to start a game, unless
  // the game is a restored one, which goes on from its pause.
  if (restored == nullptr || state.TimerId > 1) commands_.TogglePause(false);
  // The pause of a running clock just made is no pause the players made.
  face.PauseMenuCaption = pauseCaption;
  state.Paused = false;
  state.WhiteToMove = false;
  // A new game: the record empty, and the sheet at the initial position
  // (after the stop, whose last second may have dropped a flag into the game before).
  engine_.StartNewRecord();
  scoresheet::Movetext& moves = scoresheet::GameRecord::Of(engine_).Moves();

  // The clock: values no writer produces read by the settings reader's
  // rules. The times are shown from the setup before the clock state
  // replaces the values they set.
  engine_.Tc() = read.Game.TimeControl;
  engine_.Options() = read.Game.Options;
  clock::ShowTimes(engine_, clock::TimesKind::FirstPeriod);
  clock::ShowTimes(engine_, clock::TimesKind::SecondPeriod);
  clock::ShowTimes(engine_, clock::TimesKind::Bonus);
  read.Game.Clock.ApplyTo(state);
  // The saved clock values are whole seconds: no fraction of the game played
  // before carries over.
  state.Pending = {};
  state.DelayLeft = {};
  clock::ShowTimes(engine_, clock::TimesKind::ClockValues);
  clock::RefreshClockWindow(engine_);

  // The movetext is empty: complete only for a game without moves, until the
  // export is read back.
  moves.Complete = !HasRecordedMoves(state);
  if (!result.ScoreSheetShown) {
    if (restored != nullptr) {
      face.WindowCaption = engine_.Texts().WindowCaption + "- [" + restored->Caption + "]";
      commands_.PauseRestoredGame();
    }
    commands_.GameLoaded();
    return result;
  }

  if (const auto board = ReadTextFile(files.BoardFile)) {
    RestoreBoard(*sheet, ReadBoardFile(*board));
  } else {
    result.Unreadable.push_back(files.BoardFile);
  }

  if (const auto score = ReadTextFile(files.ScoreFile)) {
    auto lists = ParseScoreFile(*score);
    sheet->List(Player::White) = std::move(lists[0]);
    sheet->List(Player::Black) = std::move(lists[1]);
  } else {
    result.Unreadable.push_back(files.ScoreFile);
  }

  if (const auto pgn = ReadTextFile(files.PgnFile)) {
    // The clock comments go back beside the movetext, for the next export.
    MovetextClocks read = ReadPgnMovetextAndClocks(*pgn);
    moves.Recorded = std::move(read.Movetext);
    moves.Clocks = std::move(read.Clocks);
    result.PgnFileRead = true;
    moves.Complete = RestorePendingMove(*sheet, state, moves);
    if (!moves.Complete) moves.Recorded.clear();
    // A move that went back to pending takes no clock of the recorded moves.
    moves.Clocks.resize(MoveCount(moves.Recorded));
  }

  // A game whose lists end in a result or a mate was over when it was saved
  // and stays over until a reset: no button may press it on (a fallen flag
  // is judged by the clock's own refresh).
  const auto ended = [](const scoresheet::MoveList& list) {
    return list.ListCount() > 0 && scoresheet::IsGameEndRow(list.Row(list.ListCount() - 1));
  };
  if (ended(sheet->List(Player::White)) || ended(sheet->List(Player::Black)))
    engine_.ApplyGameEnd();

  const clock::SharedTexts& texts = engine_.Texts();
  face.WindowCaption = texts.WindowCaption + "- [" +
                       (restored ? restored->Caption : name + texts.LoadedGameText) + "]";
  if (restored != nullptr) commands_.PauseRestoredGame();
  commands_.GameLoaded();
  return result;
}

// The reset's initial position gives way to the saved one; every captured
// piece tray then shows what is missing from the board: one slot less for
// each piece of its kind on the board, the higher slots hidden first.
void GameFiles::RestoreBoard(scoresheet::ScoreSheet& sheet,
                             const std::vector<PlacedPiece>& pieces) {
  for (int file = 1; file <= 8; ++file) {
    for (int rank : {1, 2, 7, 8}) sheet.ClearSquare(scoresheet::MakeSquare(file, rank));
  }
  std::map<scoresheet::Piece, int> onBoard;
  for (const PlacedPiece& piece : pieces) {
    sheet.PlaceCode(piece.Square, piece.Code);
    if (const auto placed = scoresheet::PieceOfCode(piece.Code)) ++onBoard[*placed];
  }
  for (const Colour colour : kPlayers) {
    for (const scoresheet::Role role : scoresheet::kTrayRoles) {
      const scoresheet::Piece tray{colour, role};
      const int slots = scoresheet::CapturedTrays::SlotCount(tray);
      const int captured = slots - std::min(onBoard[tray], slots);
      // The reset hid every slot; ShowTaken shows the lowest hidden one.
      for (int k = 0; k < captured; ++k) sheet.ShowTaken(tray);
    }
  }
}

}  // namespace kronopax::games
