// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_files_dialog_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../clock/clock_fakes.h"
#include "temp_folder.h"
#include "texts/text_bases.h"
#include "unprivileged_child.h"

namespace kronopax::games {
namespace {

namespace fs = std::filesystem;
using clock::GameFilesMode;

class GameFilesDialogTest : public ::testing::Test {
 protected:
  // Fills the shared message texts and titles from the builtin table, in the language the fixture
  // starts with. Nothing in the fixture fills them again, so a later language.Set leaves these
  // arrays as they are.
  GameFilesDialogTest() {
    dir = testing_support::NewTempFolder("kronopax-gamefiles");
    const texts::TextTable& table = texts::TextTable::Builtin();
    for (std::size_t i = 0; i < texts::kMessageTexts.size(); ++i) {
      // A zero means there is no text to look up for that index. The slot keeps its default value,
      // and the other texts still stand at the index they have in kMessageTexts.
      if (texts::kMessageTexts[i] != 0) {
        shared.MessageTexts.values[i] = table.Lookup(texts::kMessageTexts[i], language.Index());
      }
    }
    for (std::size_t i = 0; i < texts::kMessageTitles.size(); ++i) {
      if (texts::kMessageTitles[i] != 0) {
        shared.MessageTitles.values[i] = table.Lookup(texts::kMessageTitles[i], language.Index());
      }
    }
  }
  // Removing a folder that is already gone is no error for remove_all, so a test may delete dir
  // itself. The folder must be writable again by now, or its files cannot go.
  ~GameFilesDialogTest() override { fs::remove_all(dir); }

  // The one byte is enough because loading goes through a port that does not open the file. The
  // temporary stream closes at the end of the statement, so the file is on disk when Touch
  // returns.
  void Touch(const std::string& file) { std::ofstream(dir / file) << "x"; }
  // True for a folder of that name as well, so a test that cares about the difference asks
  // is_directory.
  bool Has(const std::string& file) const { return fs::exists(dir / file); }

  // A dialog opened in `mode` over the folder; saving writes the clock file
  // as the real save does, loading reports `loadResult`.
  GameFilesDialogModel& Open(GameFilesMode mode) {
    // Assigning here destroys the model of an earlier Open, and with it the view that earlier
    // references point to. Tests that open again therefore take View() again.
    model = std::make_unique<GameFilesDialogModel>(
        GameFilesDialogPorts{messages,
                             shared,
                             texts::TextTable::Builtin(),
                             language,
                             dir.string() + "/",
                             [this](const std::string& name) {
                               saved.push_back(name);
                               // A successful save leaves a real file, which is how the model can
                               // list the new game afterwards. With a failed saveResult the folder
                               // stays as it was, though the name has already been recorded.
                               if (saveResult) Touch(name + ".bin");
                               return saveResult;
                             },
                             [this](const std::string& name) {
                               loaded.push_back(name);
                               return loadResult;
                             },
                             [this] { ++helps; },
                             [this] { return sheetShown; },
                             {}},
        mode);
    model->Load();
    return *model;
  }

  texts::ProgramLanguage language;
  fs::path dir;
  clock::SharedTexts shared;
  clock::testing::FakeMessages messages;
  // Null until the first Open, so a test must call Open before it uses the model directly.
  std::unique_ptr<GameFilesDialogModel> model;
  std::vector<std::string> saved, loaded;
  // As constructed this counts as success; a test that wants a failing save assigns it before
  // pressing the button.
  io::FileResult saveResult;
  // As constructed this is a complete load. A value set in one turn of a loop stays for the next
  // Open, since Open does not reset it.
  LoadResult loadResult;
  int helps = 0;
  bool sheetShown = true;
};

using Box = clock::testing::FakeMessages::Box;
// Both checks are EXPECT, so a wrong text does not keep a wrong title from being reported.
void ExpectBox(const Box& box, const std::string& text, const std::string& title) {
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.title, title);
}

TEST_F(GameFilesDialogTest, EachModeShowsOnlyItsButtonAndTheTexts) {
  struct Case {
    GameFilesMode mode;
    bool load, save, del;
  };
  for (const Case& c : {Case{GameFilesMode::Load, true, false, false},
                        Case{GameFilesMode::Save, false, true, false},
                        Case{GameFilesMode::Delete, false, false, true}}) {
    // The reference lasts for this turn only, because the next Open replaces the model. The loop
    // ends with the Delete model, whose captions are checked below.
    const GameFilesDialogView& v = Open(c.mode).View();
    EXPECT_EQ(v.LoadButtonVisible, c.load);
    EXPECT_EQ(v.SaveButtonVisible, c.save);
    EXPECT_EQ(v.DeleteButtonVisible, c.del);
  }
  const GameFilesDialogView& v = model->View();
  EXPECT_EQ(v.Caption, "FILE MANAGEMENT");
  EXPECT_EQ(v.SavedGamesLabel, " Saved Game(s) :");
  EXPECT_EQ(v.SelectedGameLabel, " Selected Game :");
  EXPECT_EQ(v.LoadButton, "LOAD");
  EXPECT_EQ(v.SaveButton, "SAVE");
  EXPECT_EQ(v.DeleteButton, "DELETE");
  EXPECT_EQ(v.HelpButton, "HELP");
  EXPECT_EQ(v.CloseButton, "CLOSE");
}

TEST_F(GameFilesDialogTest, TheListHoldsTheClockFilesWithoutTheirExtensionSorted) {
  // Of these eight names three are listed. The extension is compared in exact letter case, which
  // leaves out GAME.BIN; it must be the last one, which leaves out old.bin.txt; and a bare .bin
  // has no name in front of it to show.
  for (const char* file : {"zeta.bin", "game.bin", "Alpha.bin", "game.pgn", "notes.txt",
                           "old.bin.txt", ".bin", "GAME.BIN"}) {
    Touch(file);
  }
  // A folder is not a saved game even when its name ends in .bin.
  fs::create_directories(dir / "folder.bin");
  const GameFilesDialogView& v = Open(GameFilesMode::Load).View();
  EXPECT_EQ(v.SavedGames, (std::vector<std::string>{"Alpha", "game", "zeta"}));
  EXPECT_EQ(v.GameFiles, (std::vector<std::string>{"Alpha.bin", "game.bin", "zeta.bin"}));
  EXPECT_EQ(v.ListIndex, -1);

  // A click puts the row into the box and its tool tip; the hidden file list
  // follows.
  model->ClickRow(1);
  EXPECT_EQ(v.GameName, "game");
  EXPECT_EQ(v.GameNameTip, "game");
  EXPECT_EQ(v.ListTip, "game");
  EXPECT_EQ(v.ListIndex, 1);
  EXPECT_EQ(v.FileListIndex, 1);
  EXPECT_EQ(v.GameFiles[static_cast<std::size_t>(v.FileListIndex)], "game.bin");
}

TEST_F(GameFilesDialogTest, TheListIsSortedAsPeopleSortNames) {
  for (const char* name : {"game 10", "game 2", "Game 1", "beta", "Alpha", "b", "game 02x"}) {
    Touch(std::string(name) + ".bin");
  }
  const GameFilesDialogView& v = Open(GameFilesMode::Load).View();
  // Letters compare without regard to case and runs of digits by their value: 2 comes before 10,
  // although the character 1 sorts before 2. In "game 02x" the digits equal those of "game 2", so
  // the x left over puts it behind.
  EXPECT_EQ(v.SavedGames, (std::vector<std::string>{"Alpha", "b", "beta", "Game 1", "game 2",
                                                    "game 02x", "game 10"}));
  // The hidden file list keeps the same order, so its selection follows.
  EXPECT_EQ(v.GameFiles[4], "game 2.bin");
  EXPECT_TRUE(NaturalNameLess("a9", "a10"));
  EXPECT_FALSE(NaturalNameLess("a10", "a9"));
  EXPECT_TRUE(NaturalNameLess("GAME", "game"));  // a tie goes by the bytes
  // A name is not less than itself, which a sort needs from its comparison.
  EXPECT_FALSE(NaturalNameLess("game", "game"));
}

TEST_F(GameFilesDialogTest, AMissingFolderListsNothing) {
  fs::remove_all(dir);
  EXPECT_TRUE(Open(GameFilesMode::Load).View().SavedGames.empty());
  // With no row to click, the name has to be typed. The missing file is then reported before a
  // question or a load happens.
  model->NameChanged("game");
  model->LoadButton();
  ASSERT_EQ(messages.notices.size(), 1u);
  ExpectBox(messages.notices[0], "Game game could not be found.", "LOAD Information");
}

TEST_F(GameFilesDialogTest, TheKeyFilterTakesNameCharactersOnly) {
  for (char32_t key : std::u32string(U"azAZ09+-_&%#!$()[]{}@'.,;~^")) {
    EXPECT_TRUE(GameFilesDialogModel::FilterNameKey(key, 0)) << static_cast<int>(key);
  }
  // A blank is refused as a key, yet NameChanged accepts blanks inside a name, so the two filters
  // do not take the same set. Letters outside ASCII are refused here too.
  for (char32_t key : std::u32string(U" /\\:*?\"<>|=`\u00e9\u011f\t\r")) {
    EXPECT_FALSE(GameFilesDialogModel::FilterNameKey(key, 0)) << static_cast<int>(key);
  }
  // A box of 199 characters takes nothing but Backspace.
  EXPECT_FALSE(GameFilesDialogModel::FilterNameKey(U'a', 199));
  // The second argument is the length already in the box: at 198 one more character fits and makes
  // 199, at 199 the box is full. Backspace must pass even then, or a full box could not be
  // shortened.
  EXPECT_TRUE(GameFilesDialogModel::FilterNameKey(U'a', 198));
  EXPECT_TRUE(GameFilesDialogModel::FilterNameKey(8, 199));
}

TEST_F(GameFilesDialogTest, AChangeWithARefusedCharacterPutsBackTheLastAcceptedName) {
  const GameFilesDialogView& v = Open(GameFilesMode::Save).View();
  model->NameChanged("a");
  model->NameChanged("ab");
  EXPECT_EQ(v.GameName, "ab");
  EXPECT_EQ(v.GameNameTip, "ab");
  // Path separators, wildcards and control characters would make a different path or a bad file
  // name, and "." and ".." name folders. Names of nothing but blanks are refused as well. Every
  // refusal puts "ab" back, so each turn starts from the same accepted name.
  for (const char* refused :
       {"ab/", "a/b", "a\\b", "a:b", "a*b",  "a?b",   "a\"b", "a<b",   "a>b", "a|b",
        ".",   "..",  "../x", " /",  "a\nb", "a\r\n", "\tab", "a\x7f", " ",   "   "}) {
    model->NameChanged(refused);
    EXPECT_EQ(v.GameName, "ab") << refused;
    EXPECT_EQ(v.GameNameTip, "ab") << refused;
  }
  // Blanks and dots are no harm inside a name, and an empty box is accepted.
  model->NameChanged(" a b ");
  EXPECT_EQ(v.GameName, " a b ");
  model->NameChanged("...");
  EXPECT_EQ(v.GameName, "...");
  // The empty box has to be accepted, or the user could not clear the last character. The buttons
  // deal with an empty name by a message of their own.
  model->NameChanged("");
  EXPECT_EQ(v.GameName, "");
  EXPECT_EQ(v.GameNameTip, "");
}

TEST_F(GameFilesDialogTest, EmptyNameMessages) {
  struct Case {
    GameFilesMode mode;
    // A pointer to the member function lets one loop press the button that belongs to the mode.
    void (GameFilesDialogModel::*button)();
    const char* text;
    const char* title;
  };
  for (const Case& c : {Case{GameFilesMode::Load, &GameFilesDialogModel::LoadButton,
                             "Select a game from the list to load.", "LOAD Information"},
                        Case{GameFilesMode::Save, &GameFilesDialogModel::SaveButton,
                             "Enter a name to textbox to save your game.", "SAVE Information"},
                        Case{GameFilesMode::Delete, &GameFilesDialogModel::DeleteButton,
                             "Select a game from the list to delete.", "DELETE Information"}}) {
    // The fake keeps the notices of the turn before; without clearing them, index 0 would be an
    // old box.
    messages.notices.clear();
    (Open(c.mode).*c.button)();
    ASSERT_EQ(messages.notices.size(), 1u);
    ExpectBox(messages.notices[0], c.text, c.title);
    EXPECT_TRUE(messages.questions.empty());
    EXPECT_FALSE(model->View().Closed);
  }
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(loaded.empty());
}

TEST_F(GameFilesDialogTest, DoubleClickInSaveModeAsksToOverwriteWithNoAsDefault) {
  Touch("game.bin");
  Open(GameFilesMode::Save);
  // The fake answers at once, inside the click, so the answer must be set before it.
  messages.yesNoAnswer = false;
  model->DoubleClickRow(0);
  ASSERT_EQ(messages.questions.size(), 1u);
  ExpectBox(messages.questions[0], "The game named game already exists. Do you want to overwrite?",
            "SAVE Information");
  // Overwriting loses an earlier game, and here No is the default. Saving under a new name and
  // loading ask with Yes as the default.
  EXPECT_TRUE(messages.lastNoIsDefault);
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(model->View().Closed);

  messages.yesNoAnswer = true;
  model->DoubleClickRow(0);
  // One entry shows that the double click answered with No did not reach the save port.
  EXPECT_EQ(saved, (std::vector<std::string>{"game"}));
  EXPECT_TRUE(model->View().Closed);
}

TEST_F(GameFilesDialogTest, ANewNameIsSavedAfterYes) {
  Open(GameFilesMode::Save);
  model->NameChanged("final round");
  messages.yesNoAnswer = false;
  model->SaveButton();
  ASSERT_EQ(messages.questions.size(), 1u);
  ExpectBox(messages.questions[0], "The game will be saved as : final round", "SAVE Information");
  EXPECT_FALSE(messages.lastNoIsDefault);
  EXPECT_TRUE(saved.empty());

  messages.yesNoAnswer = true;
  model->SaveButton();
  EXPECT_EQ(saved, (std::vector<std::string>{"final round"}));
  EXPECT_TRUE(model->View().Closed);
  // The list is read again after the save: the name is there because the port really wrote "final
  // round.bin".
  EXPECT_EQ(model->View().SavedGames, (std::vector<std::string>{"final round"}));
  EXPECT_TRUE(messages.notices.empty());
}

TEST_F(GameFilesDialogTest, ASaveThatFailsSaysWhyAndTheDialogStaysOpen) {
  Open(GameFilesMode::Save);
  model->NameChanged("game");
  // The result carries a reason with a path and an error code. The warning expected below is
  // worded from the code, and the path does not appear in it.
  saveResult = {false, "/games/game.bin: Permission denied",
                std::make_error_code(std::errc::permission_denied)};
  model->SaveButton();
  EXPECT_TRUE(messages.notices.empty());
  ASSERT_EQ(messages.warnings.size(), 1u);
  ExpectBox(messages.warnings[0], "The game could not be saved: access is denied.",
            "SAVE Information");
  EXPECT_FALSE(model->View().Closed);
}

TEST_F(GameFilesDialogTest, LoadAsksAndLoadsAfterYes) {
  Touch("game.bin");
  Open(GameFilesMode::Load);
  model->ClickRow(0);
  messages.yesNoAnswer = false;
  model->LoadButton();
  ASSERT_EQ(messages.questions.size(), 1u);
  ExpectBox(messages.questions[0], "Game game will be loaded.", "LOAD Information");
  EXPECT_FALSE(messages.lastNoIsDefault);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(model->View().Closed);

  messages.yesNoAnswer = true;
  model->LoadButton();
  EXPECT_EQ(loaded, (std::vector<std::string>{"game"}));
  EXPECT_TRUE(model->View().Closed);
  EXPECT_TRUE(messages.notices.empty());
}

TEST_F(GameFilesDialogTest, ALoadThatSkippedFilesNamesThem) {
  Touch("game.bin");
  Open(GameFilesMode::Load);
  model->DoubleClickRow(0);
  ASSERT_TRUE(messages.notices.empty());
  // Changed after Open and after a first clean load, which works because the port reads loadResult
  // when it is called. The paths appear in the warning in this order, joined by a comma and a
  // blank.
  loadResult.Unreadable = {"/g/game.txt", "/g/game.cgn"};
  model->DoubleClickRow(0);
  ASSERT_EQ(messages.warnings.size(), 1u);
  ExpectBox(messages.warnings[0],
            "These files of the game could not be read and were skipped: /g/game.txt, "
            "/g/game.cgn",
            "LOAD Information");
  // A load that skipped files still counts as a load, so the dialog closes; a refused one leaves
  // it open.
  EXPECT_TRUE(model->View().Closed);
}

TEST_F(GameFilesDialogTest, ARefusedLoadSaysWhichFileAndWhyAndTheDialogStaysOpen) {
  Touch("game.bin");
  struct Case {
    StateFileFault fault;
    const char* reason;
  };
  for (const Case& c :
       {Case{StateFileFault::Missing, "the file is missing"},
        Case{StateFileFault::Empty, "the file is empty"},
        Case{StateFileFault::CutShort, "the file ends before the clock record is complete"},
        Case{StateFileFault::UnknownTag, "the file holds a value of an unknown type"}}) {
    messages.notices.clear();
    Open(GameFilesMode::Load);
    loadResult.Refused = c.fault;
    // The path goes into the message between the fixed sentence and the reason, so the user learns
    // which file is meant.
    loadResult.RefusedFile = "/g/game.bin";
    model->DoubleClickRow(0);
    ASSERT_EQ(messages.notices.size(), 1u);
    ExpectBox(messages.notices[0],
              std::string("The game was not loaded; the game on the board stays as it was. Its "
                          "clock file is damaged: /g/game.bin: ") +
                  c.reason,
              "LOAD Information");
    EXPECT_FALSE(model->View().Closed);
  }
  // loadResult still holds the refusal of the last case, so the same message comes up, now in the
  // other language.
  language.Set(3);
  messages.notices.clear();
  Open(GameFilesMode::Load);
  model->DoubleClickRow(0);
  ASSERT_EQ(messages.notices.size(), 1u);
  // A plain ASCII piece of the word is enough to tell the language, without depending on how
  // accented letters are encoded.
  EXPECT_NE(messages.notices[0].text.find("endommag"), std::string::npos);
}

TEST_F(GameFilesDialogTest, ANameInAnotherLetterCaseIsAnotherGame) {
  Touch("game.bin");
  Touch("game.txt");
  Open(GameFilesMode::Load);
  model->NameChanged("Game");
  EXPECT_FALSE(model->Exists("Game"));
  EXPECT_TRUE(model->Exists("game"));
  model->LoadButton();
  ASSERT_EQ(messages.notices.size(), 1u);
  ExpectBox(messages.notices[0], "Game Game could not be found.", "LOAD Information");

  Open(GameFilesMode::Delete);
  model->NameChanged("Game");
  model->DeleteButton();
  // The notice of the Load model is still there, so this one is the second.
  ASSERT_EQ(messages.notices.size(), 2u);
  ExpectBox(messages.notices[1], "Game Game could not be found", "DELETE Information");
  EXPECT_TRUE(Has("game.bin"));

  Open(GameFilesMode::Save);
  model->NameChanged("Game");
  messages.yesNoAnswer = false;
  model->SaveButton();
  // The tries to load and delete ended in a notice without asking, so this is the first question.
  // It is the one for a new name, without a word about overwriting.
  ASSERT_EQ(messages.questions.size(), 1u);
  ExpectBox(messages.questions[0], "The game will be saved as : Game", "SAVE Information");
  EXPECT_TRUE(loaded.empty());
}

TEST_F(GameFilesDialogTest, DeleteLeavesThePgnFileAndTheDialogOpen) {
  for (const char* file : {"game.bin", "game.txt", "game.cgn", "game.pgn", "other.bin"}) {
    Touch(file);
  }
  const GameFilesDialogView& v = Open(GameFilesMode::Delete).View();
  // Row 0 is "game": the list is sorted, and game.pgn makes no row of its own.
  model->ClickRow(0);
  messages.yesNoAnswer = false;
  model->DeleteButton();
  ASSERT_EQ(messages.questions.size(), 1u);
  ExpectBox(messages.questions[0], "Saved game game will be deleted.", "DELETE Information");
  EXPECT_TRUE(Has("game.bin"));

  messages.yesNoAnswer = true;
  model->DeleteButton();
  EXPECT_FALSE(Has("game.bin"));
  EXPECT_FALSE(Has("game.txt"));
  EXPECT_FALSE(Has("game.cgn"));
  EXPECT_TRUE(Has("game.pgn"));
  EXPECT_TRUE(Has("other.bin"));
  // After the delete the list is read again and the name, tips and selection are cleared. The next
  // delete therefore needs a new click, and row 0 is now "other".
  EXPECT_EQ(v.SavedGames, (std::vector<std::string>{"other"}));
  EXPECT_EQ(v.GameName, "");
  EXPECT_EQ(v.GameNameTip, "");
  EXPECT_EQ(v.ListTip, "");
  EXPECT_EQ(v.ListIndex, -1);
  EXPECT_FALSE(v.Closed);

  // A game saved only with the clock has just its clock file to lose.
  model->ClickRow(0);
  model->DeleteButton();
  EXPECT_FALSE(Has("other.bin"));
  EXPECT_TRUE(v.SavedGames.empty());
}

TEST_F(GameFilesDialogTest, OverwritingWithTheScoreSheetHiddenSaysTheBoardAndListsGo) {
  Touch("game.bin");
  Touch("game.txt");
  Touch("clock.bin");
  const std::string exists = "The game named game already exists. Do you want to overwrite?";
  struct Case {
    bool shown;
    const char* name;
    std::string question;
  };
  // The longer question needs two things at once: a hidden score sheet and a saved board or score
  // that would be lost. "game" has a game.txt, so it gets the warning when the sheet is hidden;
  // "clock" has just its clock file, so it does not.
  for (const Case& c :
       {Case{true, "game", exists},
        Case{false, "game",
             exists + " SCORIX is closed, so the saved board and move lists of this game will be "
                      "removed."},
        Case{false, "clock", "The game named clock already exists. Do you want to overwrite?"}}) {
    messages.questions.clear();
    sheetShown = c.shown;
    Open(GameFilesMode::Save);
    model->NameChanged(c.name);
    // Answering No keeps the folder unchanged, so every case meets the same files.
    messages.yesNoAnswer = false;
    model->SaveButton();
    ASSERT_EQ(messages.questions.size(), 1u);
    ExpectBox(messages.questions[0], c.question, "SAVE Information");
    EXPECT_TRUE(messages.lastNoIsDefault);
  }
  EXPECT_TRUE(saved.empty());
}

TEST_F(GameFilesDialogTest, DeleteRemovesOnlyFiles) {
  Touch("game.bin");
  // A folder standing under the name of one of the game's files is passed over without a notice,
  // and the real files around it still go.
  fs::create_directory(dir / "game.txt");
  Touch("game.cgn");
  Open(GameFilesMode::Delete);
  model->ClickRow(0);
  model->DeleteButton();
  EXPECT_FALSE(Has("game.bin"));
  EXPECT_FALSE(Has("game.cgn"));
  EXPECT_TRUE(fs::is_directory(dir / "game.txt"));
  EXPECT_TRUE(messages.notices.empty());
}

// A folder the user may not write, run by a user its mode stops.
TEST_F(GameFilesDialogTest, ADeleteThatFailsSaysWhyAndTheGameStaysListed) {
  Touch("game.bin");
  Touch("game.cgn");
  // Read and search rights let the dialog list the game, but removing a file needs write
  // permission on the folder that holds it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The superuser is not held back by mode bits, so the delete has to run as a user without those
  // rights to fail at all.
  testing_support::RunUnprivileged([&] {
    Open(GameFilesMode::Delete);
    model->ClickRow(0);
    model->DeleteButton();
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_TRUE(messages.notices[0].text.starts_with("The game could not be deleted: "))
        << messages.notices[0].text;
    EXPECT_NE(messages.notices[0].text.find("Permission denied"), std::string::npos);
    EXPECT_EQ(messages.notices[0].title, "DELETE Information");
    EXPECT_EQ(model->View().SavedGames, std::vector<std::string>{"game"});
  });
  // Write permission comes back before the test ends, since the fixture's destructor must empty
  // and remove this folder.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(Has("game.bin"));
  EXPECT_TRUE(Has("game.cgn"));
}

TEST_F(GameFilesDialogTest, HelpAndClose) {
  Open(GameFilesMode::Load);
  model->HelpButton();
  EXPECT_EQ(helps, 1);
  EXPECT_FALSE(model->View().Closed);
  model->CloseButton();
  EXPECT_TRUE(model->View().Closed);
}

TEST_F(GameFilesDialogTest, CaptionsFollowTheLanguageInUse) {
  language.Set(3);
  const GameFilesDialogView& v = Open(GameFilesMode::Load).View();
  const texts::TextTable& table = texts::TextTable::Builtin();
  EXPECT_EQ(v.Caption, table.Lookup(texts::kGameFilesDialogCaption, 3));
  EXPECT_EQ(v.CloseButton, table.Lookup(texts::kCloseButton, 3));
  // The comparisons above would also pass if the table gave the English text for this language;
  // this line rules that out.
  EXPECT_NE(v.CloseButton, "CLOSE");
}

}  // namespace
}  // namespace kronopax::games
