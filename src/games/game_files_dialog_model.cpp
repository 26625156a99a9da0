// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_files_dialog_model.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "io/file_set.h"
#include "io/text.h"
#include "texts/error_reason.h"
#include "texts/text_bases.h"

namespace kronopax::games {

namespace {

namespace fs = std::filesystem;

// Matched by exact bytes, and its length is cut off each listed file to get the game name: "game
// 2.bin" gives "game 2".
constexpr std::string_view kStateExtension = ".bin";

using texts::MessageText;
using texts::MessageTitle;

// Limits single typed keys only. Names that come in by pasting or a click on a row are judged by
// AcceptableName, which lets inner blanks and letters outside ASCII through, so a listed "game 2"
// can be picked though its blank cannot be typed.
constexpr std::u32string_view kNameCharacters =
    U"abcdefghijklmnopqrstuvwxyz"
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    U"0123456789+-_&%#!$()[]{}@"
    U"'.,;~^";
// Both path separators are here, so an accepted name joined to the folder stays one path
// component.
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";
// With 198 characters in the box one more key passes; with 199 only Backspace does.
constexpr int kFullBox = 199;

std::string JoinedPaths(const std::vector<std::string>& paths) {
  std::string joined;
  for (const std::string& path : paths) {
    if (!joined.empty()) joined += ", ";
    joined += path;
  }
  return joined;
}

}  // namespace

// Reads nothing from the disk; the list and the captions stay empty until Load(). The message
// port, shared texts, table and language are held by reference and must outlive the model.
GameFilesDialogModel::GameFilesDialogModel(GameFilesDialogPorts ports, clock::GameFilesMode mode)
    : ports_(std::move(ports)), mode_(mode) {
  // DoubleClickRow chooses its action from these three flags, so they decide behaviour as well as
  // looks.
  view_.LoadButtonVisible = mode == clock::GameFilesMode::Load;
  view_.SaveButtonVisible = mode == clock::GameFilesMode::Save;
  view_.DeleteButtonVisible = mode == clock::GameFilesMode::Delete;
}

// Takes the language index at the moment of the call. Message texts therefore follow a language
// change at once, while captions stored in the view keep the old language until ApplyTexts runs
// again.
std::string GameFilesDialogModel::Text(int textBase) const {
  return texts::CaptionText(ports_.table.Lookup(textBase, ports_.language.Index()));
}

std::string GameFilesDialogModel::Message(texts::MessageText entry) const {
  return ports_.shared.MessageTexts[entry];
}

std::string GameFilesDialogModel::Title(texts::MessageTitle entry) const {
  return ports_.shared.MessageTitles[entry];
}

// The order matters: FillGameList builds its rows from the files ReadGameFiles found. It appends,
// so this relies on the row list still being empty; the save and delete paths clear it first.
void GameFilesDialogModel::Load() {
  ReadGameFiles();
  FillGameList();
  ApplyTexts();
}

void GameFilesDialogModel::ApplyTexts() {
  view_.Caption = Text(texts::kGameFilesDialogCaption);
  view_.SavedGamesLabel = Text(texts::kSavedGamesLabel);
  view_.SelectedGameLabel = Text(texts::kSelectedGameLabel);
  view_.LoadButton = Text(texts::kLoadButton);
  view_.SaveButton = Text(texts::kSaveButton);
  view_.DeleteButton = Text(texts::kDeleteButton);
  view_.HelpButton = Text(texts::kHelpButton);
  view_.CloseButton = Text(texts::kCloseButton);
}

// The folder's regular files ending in ".bin", sorted; a folder that cannot
// be read lists nothing. A save cut short by a crash is finished first, so
// every listed game is one whole set.
void GameFilesDialogModel::ReadGameFiles() {
  view_.GameFiles.clear();
  view_.FileListIndex = -1;
  // Must come before the folder is walked, since finishing a save can add, replace or remove the
  // files listed below.
  io::RecoverFileSets(ports_.folder);
  std::error_code ec;
  for (fs::directory_iterator it(ports_.folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, which ends the loop: an entry whose type cannot be read is skipped and
    // the walk goes on.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string file = it->path().filename().string();
    // A file named only ".bin" names no game.
    if (file.size() > kStateExtension.size() && file.ends_with(kStateExtension)) {
      view_.GameFiles.push_back(file);
    }
  }
  const auto less = ports_.lessName ? ports_.lessName : NaturalNameLess;
  // Names are compared without the extension, or its dot would take part: "game-1.bin" would come
  // before "game.bin" because '-' is a smaller byte than '.'. A lessName passed in must be a
  // strict weak ordering, as std::sort requires.
  std::sort(view_.GameFiles.begin(), view_.GameFiles.end(),
            [&](const std::string& a, const std::string& b) {
              return less(a.substr(0, a.size() - kStateExtension.size()),
                          b.substr(0, b.size() - kStateExtension.size()));
            });
}

bool NaturalNameLess(const std::string& a, const std::string& b) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto fold = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  // Two separate positions, because runs of equal value can differ in length, as in "game 02" and
  // "game 2".
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Compare the values: without leading zeros, the longer run is larger.
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      // Skips leading zeros but keeps the last digit, so "000" still counts as "0". For "007"
      // against "10" the runs left are "7" and "10", and the shorter is smaller. No number is ever
      // built, so a long run of digits cannot overflow.
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      if (ei - si != ej - sj) return ei - si < ej - sj;
      // With equal lengths, the order of the digits as text is the order of their values.
      if (const int c = a.compare(si, ei - si, b, sj, ej - sj); c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    const char x = fold(a[i]), y = fold(b[j]);
    // Compared unsigned, so bytes of 0x80 and above, as in UTF-8 letters, sort after ASCII even
    // where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    ++i;
    ++j;
  }
  // At least one name is used up here; the one with nothing left comes first, "game" before "game
  // 2".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Reached by names equal but for case or leading zeros: "Game" goes before "game", "game 02"
  // before "game 2". Only identical names compare as equal.
  return a < b;
}

// Row n stands for file n, which lets ClickRow use one index for both lists.
void GameFilesDialogModel::FillGameList() {
  for (const std::string& file : view_.GameFiles) {
    view_.SavedGames.push_back(file.substr(0, file.size() - kStateExtension.size()));
  }
}

// Leaves the name box alone, so the name survives the refresh after a failed save or delete.
void GameFilesDialogModel::ClearGameList() {
  view_.SavedGames.clear();
  view_.ListIndex = -1;
}

void GameFilesDialogModel::ClickRow(int index) {
  if (index < 0 || index >= static_cast<int>(view_.SavedGames.size())) return;
  view_.ListIndex = index;
  const std::string row = view_.SavedGames[static_cast<std::size_t>(index)];
  NameChanged(row);
  view_.ListTip = row;
  view_.FileListIndex = index;
}

void GameFilesDialogModel::DoubleClickRow(int index) {
  // Checked here too: ClickRow merely returns on a bad index, and the button would then act on the
  // name already in the box.
  if (index < 0 || index >= static_cast<int>(view_.SavedGames.size())) return;
  ClickRow(index);
  if (view_.LoadButtonVisible) {
    LoadButton();
  } else if (view_.SaveButtonVisible) {
    SaveButton();
  } else if (view_.DeleteButtonVisible) {
    DeleteButton();
  }
}

bool GameFilesDialogModel::FilterNameKey(char32_t key, int length) {
  // Tested before the length, so a full box can still be shortened.
  if (key == io::kBackspace) return true;
  if (kNameCharacters.find(key) == std::u32string_view::npos) return false;
  return length != kFullBox;
}

bool GameFilesDialogModel::AcceptableName(const std::string& text) {
  if (io::TrimBlanks(text).find_first_of(kRefusedCharacters) != std::string_view::npos)
    return false;
  // Line breaks and tabs would break the tag lines and the list; a name of
  // blanks only looks like no name at all.
  for (const char c : text) {
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed and would be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  // Empty text is accepted, unlike blanks: DeleteButton empties the box through NameChanged("").
  // The buttons and Exists deal with an empty name themselves.
  if (!text.empty() && io::TrimBlanks(text).empty()) return false;
  // Joined to the folder these would name the folder itself or the one above.
  return text != "." && text != "..";
}

// The tip doubles as the memory of the last accepted text. With "game1" in the box, pasting "a/b"
// changes neither and the box shows "game1" again.
void GameFilesDialogModel::NameChanged(const std::string& text) {
  if (AcceptableName(text)) {
    view_.GameName = text;
    view_.GameNameTip = text;
  } else {
    view_.GameName = view_.GameNameTip;
  }
}

bool GameFilesDialogModel::Exists(const std::string& name) const {
  // An empty name passes AcceptableName and would otherwise match a file called just ".bin".
  if (name.empty() || !AcceptableName(name)) return false;
  // The folder's own spelling decides, so that a file system that ignores
  // letter case still tells "Game" from "game".
  const std::string wanted = name + std::string(kStateExtension);
  std::error_code ec;
  for (fs::directory_iterator it(ports_.folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string() != wanted) continue;
    std::error_code typeError;
    // The first match settles it; a folder named like a game is no game.
    return it->is_regular_file(typeError);
  }
  return false;
}

std::string GameFilesDialogModel::LoadNotFoundText(const std::string& name) const {
  return Message(MessageText::GamePrefix) + name + Message(MessageText::NotFoundSuffix);
}
std::string GameFilesDialogModel::LoadConfirmText(const std::string& name) const {
  return Message(MessageText::GamePrefix) + name + Message(MessageText::WillBeLoadedSuffix);
}
std::string GameFilesDialogModel::SaveNewNameText(const std::string& name) const {
  return Message(MessageText::WillBeSavedAsPrefix) + name;
}
std::string GameFilesDialogModel::SaveExistingNameText(const std::string& name) const {
  return Message(MessageText::GameNamedPrefix) + name + Message(MessageText::AlreadyExistsSuffix);
}
std::string GameFilesDialogModel::DeleteConfirmText(const std::string& name) const {
  return Message(MessageText::SavedGamePrefix) + name + Message(MessageText::WillBeDeletedSuffix);
}
std::string GameFilesDialogModel::NotLoadedText(const LoadResult& refused) const {
  // The starting value serves the UnknownTag case, which only breaks.
  int reason = texts::kStateFileUnknownTagReason;
  switch (refused.Refused) {
    case StateFileFault::None:
      return {};
    case StateFileFault::Missing:
      reason = texts::kStateFileMissingReason;
      break;
    case StateFileFault::Unreadable:
      reason = texts::kStateFileUnreadableReason;
      break;
    case StateFileFault::Empty:
      reason = texts::kStateFileEmptyReason;
      break;
    case StateFileFault::CutShort:
      reason = texts::kStateFileCutShortReason;
      break;
    case StateFileFault::UnknownTag:
      break;
  }
  return Text(texts::kGameNotLoadedMessage) + refused.RefusedFile + ": " + Text(reason);
}
std::string GameFilesDialogModel::DeleteNotFoundText(const std::string& name) const {
  return Message(MessageText::GamePrefix) + name + Message(MessageText::NotFoundNoStopSuffix);
}

void GameFilesDialogModel::LoadButton() {
  const std::string name = view_.GameName;
  clock::MessagePort& messages = ports_.messages;
  if (name.empty()) {
    messages.Notice(Message(MessageText::LoadNoName), Title(MessageTitle::Load));
    return;
  }
  // Asks the disk again, since the name may have been typed or the file may have gone since the
  // list was read.
  if (!Exists(name)) {
    messages.Notice(LoadNotFoundText(name), Title(MessageTitle::Load));
    return;
  }
  if (!messages.AskYesNo(LoadConfirmText(name), Title(MessageTitle::Load), false)) return;
  const LoadResult loaded = ports_.loadGame(name);
  if (loaded.Refused != StateFileFault::None) {
    // Nothing was loaded: the dialog stays open for another choice.
    messages.Notice(NotLoadedText(loaded), Title(MessageTitle::Load));
    return;
  }
  // Unlike a refused load, a partial one has already changed the game, so after the warning the
  // dialog closes as for a whole one.
  if (!loaded.Complete()) {
    // What was read is in force; the players learn what is missing.
    messages.Warning(Text(texts::kGameNotLoadedWholeMessage) + JoinedPaths(loaded.Unreadable),
                     Title(MessageTitle::Load));
  }
  view_.Closed = true;
}

void GameFilesDialogModel::SaveButton() {
  const std::string name = view_.GameName;
  clock::MessagePort& messages = ports_.messages;
  if (name.empty()) {
    messages.Notice(Message(MessageText::SaveNoName), Title(MessageTitle::Save));
    return;
  }
  const bool overwrite = Exists(name);
  std::string question = overwrite ? SaveExistingNameText(name) : SaveNewNameText(name);
  // A save never leaves files of an older save beside the new .bin: with the
  // score sheet hidden the saved board and lists go, and the user is told.
  const bool sheetShown = !ports_.scoreSheetShown || ports_.scoreSheetShown();
  if (overwrite && !sheetShown && HasScoreSheetFiles(name)) {
    question += Text(texts::kSavedBoardRemovedSuffix);
  }
  const bool yes = messages.AskYesNo(question, Title(MessageTitle::Save), overwrite);
  if (!yes) return;
  const io::FileResult written = ports_.writeGameFiles(name);
  // Runs before the result is looked at, so the list matches the folder after a failure too.
  // Reading, clearing and filling must keep this order, or rows would be stale or doubled.
  ReadGameFiles();
  ClearGameList();
  FillGameList();
  if (!written) {
    // The game is not saved: the dialog stays open for another try.
    messages.Warning(
        Text(texts::kGameNotSavedMessage) +
            texts::ErrorReasonText(ports_.table, ports_.language.Index(), written.Error),
        Title(MessageTitle::Save));
    return;
  }
  view_.Closed = true;
}

void GameFilesDialogModel::DeleteButton() {
  const std::string name = view_.GameName;
  clock::MessagePort& messages = ports_.messages;
  if (name.empty()) {
    messages.Notice(Message(MessageText::DeleteNoName), Title(MessageTitle::Delete));
    return;
  }
  if (!Exists(name)) {
    messages.Notice(DeleteNotFoundText(name), Title(MessageTitle::Delete));
    return;
  }
  if (!messages.AskYesNo(DeleteConfirmText(name), Title(MessageTitle::Delete), false)) return;
  const io::FileResult deleted = DeleteGameFiles(ports_.folder, name);
  ReadGameFiles();
  ClearGameList();
  FillGameList();
  if (!deleted) {
    // The game is still there and still listed; the name stays for another try.
    messages.Notice(Text(texts::kGameNotDeletedMessage) + deleted.Reason,
                    Title(MessageTitle::Delete));
    return;
  }
  // The dialog stays open after a delete. With the box and its tip emptied, another press reports
  // a missing name instead of looking for the deleted game.
  NameChanged("");
  view_.ListTip.clear();
}

// One of the three files is enough: a game with placeholders in its movetext has no .pgn, yet its
// board and lists would be lost. A file whose state cannot be read counts as absent.
bool GameFilesDialogModel::HasScoreSheetFiles(const std::string& name) const {
  const GameFileSet files = FilesOf(ports_.folder, name);
  std::error_code ec;
  for (const std::string* file : {&files.BoardFile, &files.ScoreFile, &files.PgnFile}) {
    if (fs::is_regular_file(*file, ec)) return true;
  }
  return false;
}

void GameFilesDialogModel::HelpButton() {
  if (ports_.openHelp) ports_.openHelp();
}

// Only sets the flag; the window acts on it when it next draws View().
void GameFilesDialogModel::CloseButton() { view_.Closed = true; }

}  // namespace kronopax::games
