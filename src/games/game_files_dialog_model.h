// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the game files dialog: the saved games it lists, the game name
// box and its checks, and what LOAD, SAVE and DELETE ask and do. The dialog
// window draws View() after each call and decides nothing itself.
//
// A game is listed when its clock file "<name>.bin" is in the saved-games
// folder; the list is sorted as people sort names (lessName), whatever order
// the file system keeps. A game exists only under its exact name: "Game"
// does not find "game.bin".
//
// The dialog opens with an empty name box and no row chosen; only a click on
// a row (or its activation from the keyboard) puts a name into the box, so
// no key can act on a game nobody picked.
//
// The name box never holds a name that could leave the folder or break a
// line: every change that brings in one of \ / : * ? " < > | or a control
// character, or makes the name "." or "..", or blanks only, puts back the
// last accepted content.

#include <functional>
#include <string>
#include <vector>

#include "clock/clock_commands.h"
#include "clock/ports.h"
#include "clock/shared_texts.h"
#include "games/game_files.h"
#include "io/replace_file.h"
#include "texts/program_language.h"
#include "texts/text_table.h"

namespace kronopax::games {

// What the dialog shows. Captions are in their display form.
struct GameFilesDialogView {
  std::string Caption, SavedGamesLabel, SelectedGameLabel;
  std::string LoadButton, SaveButton, DeleteButton, HelpButton, CloseButton;
  // Only the button of the mode the dialog was opened in is visible.
  bool LoadButtonVisible = false;
  bool SaveButtonVisible = false;
  bool DeleteButtonVisible = false;

  std::vector<std::string> SavedGames;  // SavedGamesList
  int ListIndex = -1;                   // selected row, -1 for none
  std::string ListTip;
  // The hidden list of the folder's ".bin" files; its selection follows the
  // visible list's.
  std::vector<std::string> GameFiles;
  int FileListIndex = -1;

  std::string GameName;     // GameNameBox
  std::string GameNameTip;  // the box's last accepted content

  // Set by CLOSE and by a LOAD or SAVE that went ahead: the window closes.
  bool Closed = false;
};

// What the dialog reaches outside itself.
struct GameFilesDialogPorts {
  clock::MessagePort& messages;
  // The game files messages and titles, filled by the clock window.
  const clock::SharedTexts& shared;
  const texts::TextTable& table;
  // Read whenever a caption is looked up.
  const texts::ProgramLanguage& language;
  std::string folder;  // SavedGamesFolder, ending in "/"
  // Saving and loading the game `name` of the folder: the clock, and the score
  // sheet while it is shown.
  std::function<io::FileResult(const std::string& name)> writeGameFiles;
  std::function<LoadResult(const std::string& name)> loadGame;
  // The HELP button: opens the help window or brings it to the front.
  std::function<void()> openHelp;
  // Whether a save now writes the score sheet's files (its window is shown).
  std::function<bool()> scoreSheetShown;
  // The order of the list, as people sort names in the language in use; the
  // windows pass the locale's collation. Empty: NaturalNameLess.
  std::function<bool(const std::string&, const std::string&)> lessName;
};

// Names as people sort them without a locale: letters without regard to
// case, runs of digits by their value ("game 2" before "game 10"); names
// that still tie go by their bytes.
bool NaturalNameLess(const std::string& a, const std::string& b);

class GameFilesDialogModel {
 public:
  GameFilesDialogModel(GameFilesDialogPorts ports, clock::GameFilesMode mode);

  // The dialog's load: the list of the folder, then the texts.
  void Load();
  const GameFilesDialogView& View() const { return view_; }

  void FillGameList();
  void ClearGameList();

  // A click on row `index` of the list: its name goes into the name box.
  void ClickRow(int index);
  // A double-click: the click, then the visible action button.
  void DoubleClickRow(int index);

  // A key typed into the name box (its character code) while the box holds
  // `length` characters; false when it is discarded. Backspace (8) always
  // passes; blanks never do.
  static bool FilterNameKey(char32_t key, int length);
  // The box's content after any change (typing, pasting, a click on a row).
  void NameChanged(const std::string& text);
  // Whether `text` may stand in the name box.
  static bool AcceptableName(const std::string& text);

  // The game `name` is in the folder under exactly that name.
  bool Exists(const std::string& name) const;

  void LoadButton();
  void SaveButton();
  void DeleteButton();
  void HelpButton();
  void CloseButton();

  // The message texts of the dialog, joined around the game name.
  std::string LoadNotFoundText(const std::string& name) const;
  std::string LoadConfirmText(const std::string& name) const;
  std::string SaveNewNameText(const std::string& name) const;
  std::string SaveExistingNameText(const std::string& name) const;
  std::string DeleteConfirmText(const std::string& name) const;
  std::string DeleteNotFoundText(const std::string& name) const;
  // A refused load: the message, the .bin and why.
  std::string NotLoadedText(const LoadResult& refused) const;

 private:
  std::string Text(int textBase) const;
  void ApplyTexts();
  void ReadGameFiles();
  std::string Message(texts::MessageText entry) const;
  std::string Title(texts::MessageTitle entry) const;
  bool HasScoreSheetFiles(const std::string& name) const;

  GameFilesDialogPorts ports_;
  clock::GameFilesMode mode_;
  GameFilesDialogView view_;
};

}  // namespace kronopax::games
