// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "texts/text_bases.h"

namespace kronopax::games {

namespace {

namespace fs = std::filesystem;
using settings::FileResult;

// Files written aside, to be put in place together; what is not put in
// place is removed.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles() {
    for (const auto& file : files_) ::unlink(file.staged.c_str());
  }

  FileResult Stage(const std::string& path, const std::string& text) {
    std::error_code ec;
    // Found now, not when the set is put in place half done.
    if (fs::is_directory(path, ec)) {
      return {false, path + ": a folder stands in its place",
              std::make_error_code(std::errc::is_a_directory)};
    }
    std::string staged;
    FileResult result =
        settings::StageFile(path, std::vector<uint8_t>(text.begin(), text.end()), staged);
    if (!result) {
      result.Reason = path + ": " + result.Reason;
      return result;
    }
    files_.push_back({path, staged});
    return result;
  }
  FileResult CommitAll() {
    FileResult result;
    while (!files_.empty() && result) {
      const File file = files_.front();
      files_.erase(files_.begin());
      result = settings::CommitStagedFile(file.staged, file.path);
      if (!result) result.Reason = file.path + ": " + result.Reason;
    }
    return result;
  }

 private:
  struct File {
    std::string path, staged;
  };
  std::vector<File> files_;
};

// A save replaces the game's whole set: a file this save does not write would
// otherwise be read back with the new state as if it belonged to it.
FileResult RemoveStale(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) return {false, path + ": " + ec.message(), ec};
  return {};
}

bool IsShown(const scoresheet::ScoreSheet* sheet) { return sheet != nullptr && sheet->IsVisible(); }

bool IsReadableFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).good();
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

GameFiles::GameFiles(clock::ClockEngine& engine, clock::ClockCommands& commands,
                     settings::SettingsStore& store)
    : engine_(engine), commands_(commands), store_(store) {}

FileResult GameFiles::WriteGameFiles(const std::string& name, const std::string& folder,
                                     const GameDate& today, scoresheet::ScoreSheet* sheet) {
  const GameFileSet files = FilesOf(folder, name);
  clock::ClockState& state = engine_.State();
  const bool shown = IsShown(sheet);

  // The text files are written aside first and put in place only once the
  // clock's file is saved too, so a save that fails half way leaves the
  // earlier save as it was.
  StagedFiles staged;
  if (shown) {
    engine_.PadMoveLists();
    engine_.NotifyChanged();
    const scoresheet::MoveList& white = sheet->WhiteMoveList();
    const scoresheet::MoveList& black = sheet->BlackMoveList();
    GameTags tags{engine_.Options().PlayerNames, today, ResultTag(white, black)};
    const ScoreMovetext movetext = BuildScoreMovetext(white, black);
    // Lists that give no movetext give the PGN export the tag's result, so
    // that it still ends as a game must.
    state.MoveParts[5] = movetext.Result.empty() ? tags.Result : movetext.Result;
    FileResult ok = staged.Stage(files.BoardFile, BoardFileText(sheet->Position()));
    if (ok) ok = staged.Stage(files.ScoreFile, ScoreFileText(tags, movetext.Text));
    if (ok && state.MovetextComplete) {
      const std::string line =
          PgnMovetextLine(state.GameMovetext, state.MoveParts[0], state.MoveParts[5]);
      ok = staged.Stage(files.PgnFile, PgnFileText(tags, line));
    }
    if (!ok) return ok;
  }

  store_.SetRecordPath(files.StateFile);
  store_.OpenRecordFile();
  FileResult written = store_.WriteRecord(engine_.Tc(), engine_.Options(), state);
  store_.CloseRecordFile();
  if (!written) {
    written.Reason = files.StateFile + ": " + written.Reason;
    return written;
  }
  if (written = staged.CommitAll(); !written) return written;

  // A file this save does not write would be read back with the new state.
  std::vector<const std::string*> stale;
  if (!shown) stale = {&files.BoardFile, &files.ScoreFile, &files.PgnFile};
  if (shown && !state.MovetextComplete) stale = {&files.PgnFile};
  for (const std::string* path : stale) {
    if (written = RemoveStale(*path); !written) return written;
  }
  return written;
}

LoadResult GameFiles::LoadGame(const std::string& name, const std::string& folder,
                               scoresheet::ScoreSheet* sheet, const std::string* caption) {
  const GameFileSet files = FilesOf(folder, name);
  clock::ClockState& state = engine_.State();
  clock::ClockFace& face = engine_.Face();
  const std::string pauseCaption = commands_.Text(texts::kClockPauseItem);
  LoadResult result;
  result.ScoreSheetShown = IsShown(sheet);

  // Stop the clock as a reset does, without the reset's zeroes.
  state.LoadedGame = {true, true};
  if (state.TimerId == 1) state.TimerId = 0;
  face.BlinkTimerEnabled = false;
  face.PauseMenuCaption = pauseCaption;
  state.Paused = false;
  face.SetupMenuEnabled = true;
  if (result.ScoreSheetShown) sheet->CloseEditPanel();
  commands_.TogglePause(false);
  // The pause of a running clock just made is no pause the players made.
  face.PauseMenuCaption = pauseCaption;
  state.Paused = false;
  state.WhiteToMove = false;

  // The clock. A missing or damaged record reads by the settings reader's
  // rules; LoadClockState reads the record LoadTimeControl has just read.
  if (!IsReadableFile(files.StateFile)) {
    result.Unreadable.push_back(files.StateFile);
  }
  store_.SetRecordPath(files.StateFile);
  store_.OpenRecordFile();
  store_.LoadTimeControl(engine_.Tc(), engine_.Options());
  commands_.ShowTimes(0);
  commands_.ShowTimes(1);
  commands_.ShowTimes(2);
  store_.LoadClockState(state);
  // The saved clock values are whole seconds: no fraction of the game played
  // before carries over.
  state.PendingMs = {0, 0};
  commands_.ShowTimes(3);
  commands_.RefreshClockWindow();

  if (!result.ScoreSheetShown) {
    engine_.NotifyChanged();
    return result;
  }

  sheet->ResetBoard();
  if (const auto board = ReadTextFile(files.BoardFile)) {
    RestoreBoard(*sheet, ReadBoardFile(*board));
  } else {
    result.Unreadable.push_back(files.BoardFile);
  }

  if (const auto score = ReadTextFile(files.ScoreFile)) {
    auto lists = ParseScoreFile(*score);
    sheet->WhiteMoveList() = std::move(lists[0]);
    sheet->BlackMoveList() = std::move(lists[1]);
  } else {
    result.Unreadable.push_back(files.ScoreFile);
  }

  if (const auto pgn = ReadTextFile(files.PgnFile)) {
    state.GameMovetext = ReadPgnMovetext(*pgn);
    result.PgnFileRead = true;
  }

  const clock::SharedTexts& texts = engine_.Texts();
  face.WindowCaption =
      texts.WindowCaption + "- [" + (caption ? *caption : name + texts.LoadedGameText) + "]";
  engine_.NotifyChanged();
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
  std::map<scoresheet::PieceCode, int> onBoard;
  for (const PlacedPiece& piece : pieces) {
    sheet.PlacePiece(piece.Square, piece.Code);
    const char colour = scoresheet::ColourOf(piece.Code);
    if (colour != 0) ++onBoard[scoresheet::PieceCode{colour, scoresheet::LetterOf(piece.Code)}];
  }
  for (char colour : {'W', 'B'}) {
    for (char letter : {'Q', 'R', 'B', 'N', 'P'}) {
      const scoresheet::PieceCode tray{colour, letter};
      const int slots = scoresheet::CapturedTrays::SlotCount(tray);
      const int captured = slots - std::min(onBoard[tray], slots);
      // The reset hid every slot; ShowTaken shows the lowest hidden one.
      for (int k = 0; k < captured; ++k) sheet.ShowTaken(tray);
    }
  }
}

}  // namespace kronopax::games
