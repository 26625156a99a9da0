// SPDX-License-Identifier: GPL-3.0-or-later
// The game files dialog as the clock window's Game menu opens it, offscreen,
// over a saved-games folder of its own.
#include "ui/game_files_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/application.h"
#include "program_fixture.h"
#include "ui/clock_window.h"
#include "ui/program_windows.h"

namespace kronopax::ui {
namespace {

namespace fs = std::filesystem;

// Drives the game files dialog through the clock window's menu actions and checks what it shows,
// what it accepts as a name, and what it leaves on disk and in the engine. Tests that need saved
// games create them before the dialog opens; the checks then run inside WithDialog, while the menu
// action is still in progress. Questions and notices land in the fixture's fake messages, which
// pile up over a whole test, so later assertions count the earlier entries too.
class GameFilesWindowTest : public ProgramFixture {
 protected:
  // The temporary stream is closed at the end of the statement, so the file is on disk before a
  // dialog lists the folder. The tests that use it look at file names, never at the content.
  void Touch(const std::string& file) { std::ofstream(folder / "SavedGames" / file) << "x"; }
  // Runs `menuItem`; `whileOpen` acts on the dialog it opens.
  void WithDialog(const char* menuItem, const std::function<void(GameFilesDialog&)>& whileOpen) {
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the outer
    // function whether the dialog was really reached.
    bool seen = false;
    // Must be queued before the trigger below: the action does not return until the dialog closes,
    // and the zero timer fires from the event loop that runs meanwhile.
    QTimer::singleShot(0, window.get(), [&] {
      auto* dialog = window->findChild<GameFilesDialog*>();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(dialog->isVisible());
      seen = true;
      whileOpen(*dialog);
      // Lets the menu action return when the test left the dialog open; after a click on CLOSE or
      // a completed save it is already hidden.
      if (dialog->isVisible()) dialog->reject();
    });
    window->findChild<QAction*>(menuItem)->trigger();
    EXPECT_TRUE(seen);
    // Closing releases the dialog.
    EXPECT_EQ(window->findChild<GameFilesDialog*>(), nullptr);
  }
  template <typename T>
  static T* Find(QWidget& parent, const char* name) {
    // ASSERT cannot be used in a function that returns a value, so a missing widget is recorded as
    // a failure and the null pointer is still returned.
    T* w = parent.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

TEST_F(GameFilesWindowTest, EachModeShowsOnlyItsButton) {
  Touch("game.bin");
  Touch("other.bin");
  struct Case {
    const char* item;
    const char* button;
  };
  for (const Case& c : {Case{"LoadItem", "LoadButton"}, Case{"SaveItem", "SaveButton"},
                        Case{"DeleteItem", "DeleteButton"}}) {
    SCOPED_TRACE(c.item);
    WithDialog(c.item, [&](GameFilesDialog& d) {
      EXPECT_EQ(d.windowTitle(), "FILE MANAGEMENT");
      EXPECT_FALSE(d.windowIcon().isNull());
      for (const char* button : {"LoadButton", "SaveButton", "DeleteButton"}) {
        // Compared as std::string because == on two char pointers would compare addresses. For
        // LoadItem the expected visibilities are true, false, false.
        EXPECT_EQ(Find<QPushButton>(d, button)->isVisible(), std::string(button) == c.button)
            << button;
      }
      EXPECT_TRUE(Find<QPushButton>(d, "HelpButton")->isVisible());
      EXPECT_EQ(Find<QPushButton>(d, "CloseButton")->text(), "CLOSE");
      EXPECT_EQ(Find<QLabel>(d, "SavedGamesLabel")->text(), " Saved Game(s) :");
      QListWidget* list = Find<QListWidget>(d, "SavedGamesList");
      // Stops here on a wrong count, since item(0) or item(1) would be null in a shorter list. The
      // rows show the names without ".bin".
      ASSERT_EQ(list->count(), 2);
      EXPECT_EQ(list->item(0)->text(), "game");
      EXPECT_EQ(list->item(1)->text(), "other");

      // Centred under the clock window's middle, the top at three quarters
      // of its height.
      const QRect clockFrame = window->frameGeometry();
      EXPECT_NEAR(d.frameGeometry().center().x(), clockFrame.center().x(), 2);
      // Multiplying before dividing keeps the integer rounding small: a height of 215 gives 161,
      // while 215 / 4 * 3 would give 159.
      EXPECT_EQ(d.frameGeometry().top(), clockFrame.top() + clockFrame.height() * 3 / 4);
      QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
      EXPECT_FALSE(d.isVisible());
    });
  }
}

// In every mode the dialog opens with nothing chosen: the keys that reach
// the list or the buttons act on no game.
TEST_F(GameFilesWindowTest, TheDialogActsOnlyOnARowTheUserChose) {
  Touch("game.bin");
  Touch("other.bin");
  for (const char* item : {"LoadItem", "SaveItem", "DeleteItem"}) {
    SCOPED_TRACE(item);
    WithDialog(item, [&](GameFilesDialog& d) {
      QLineEdit* box = Find<QLineEdit>(d, "GameNameBox");
      QListWidget* list = Find<QListWidget>(d, "SavedGamesList");
      EXPECT_EQ(box->text(), "");
      EXPECT_EQ(list->currentRow(), -1);
      EXPECT_EQ(d.focusWidget(), box);

      // The list takes the focus and the arrows move in it: no name yet.
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Down);
      EXPECT_EQ(box->text(), "");
      // Return on a row is a choice made from the keyboard.
      QTest::keyClick(list, Qt::Key_Return);
      // Compared with the current item instead of a fixed name, so the check does not depend on
      // where the two arrow presses ended.
      EXPECT_EQ(box->text(), list->currentItem()->text());

      // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not
      // to the list itself.
      const QRect row = list->visualItemRect(list->item(0));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
      EXPECT_EQ(box->text(), "game");
    });
  }
  // Opened and closed without a choice, DELETE deletes nothing.
  WithDialog("DeleteItem", [&](GameFilesDialog& d) {
    QTest::keyClick(Find<QListWidget>(d, "SavedGamesList"), Qt::Key_Down);
    QTest::mouseClick(Find<QPushButton>(d, "DeleteButton"), Qt::LeftButton);
  });
  // Exactly one notice also proves that the three dialogs of the loop raised none, as the fake is
  // not cleared in between.
  ASSERT_EQ(messages.notices.size(), 1u);
  EXPECT_EQ(messages.notices[0].text, "Select a game from the list to delete.");
  EXPECT_TRUE(messages.questions.empty());
  EXPECT_TRUE(fs::exists(folder / "SavedGames" / "game.bin"));
}

// The locale's collation: accents sort with their letters in French,
// numbers by value, letter case aside.
TEST_F(GameFilesWindowTest, TheListIsSortedAsPeopleOfTheLanguageSortNames) {
  // The two bytes are the UTF-8 form of an accented e. The literal is split because a hex escape
  // takes as many hex digits as follow, and the "c" of "cole" would be read as part of it.
  for (const char* name : {"fin",
                           "\xc3\xa9"
                           "cole",
                           "eau", "Partie 10", "partie 2", "Zeta"}) {
    Touch(std::string(name) + ".bin");
  }
  const auto less = GameFilesDialog::NameOrder(texts::kFrench);
  EXPECT_TRUE(
      less("\xc3\xa9"
           "cole",
           "fin"));
  EXPECT_TRUE(less("eau",
                   "\xc3\xa9"
                   "cole"));
  // A byte comparison would reverse this pair, as "P" comes before "p"; ignoring case alone would
  // too, as "1" comes before "2".
  EXPECT_TRUE(less("partie 2", "Partie 10"));
  EXPECT_FALSE(less("Partie 10", "partie 2"));
  WithDialog("LoadItem", [&](GameFilesDialog& d) {
    QListWidget* list = Find<QListWidget>(d, "SavedGamesList");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"eau",
                                 QString::fromUtf8("\xc3\xa9"
                                                   "cole"),
                                 "fin", "partie 2", "Partie 10", "Zeta"}));
  });
}

TEST_F(GameFilesWindowTest, APastedLineBreakOrBlankNameIsRefused) {
  WithDialog("SaveItem", [&](GameFilesDialog& d) {
    QLineEdit* box = Find<QLineEdit>(d, "GameNameBox");
    QTest::keyClicks(box, "round");
    for (const char* pasted : {"\n2", "\t", "   "}) {
      // With everything selected, an accepted paste would replace the name. The unchanged "round"
      // shows that the paste is refused whole: "\n2" is not cut down to "2".
      box->selectAll();
      QApplication::clipboard()->setText(pasted);
      box->paste();
      EXPECT_EQ(box->text(), "round") << pasted;
    }
  });
}

TEST_F(GameFilesWindowTest, TheNameBoxRefusesBlanksAndSlashesAndAPastedSlash) {
  WithDialog("SaveItem", [&](GameFilesDialog& d) {
    QLineEdit* box = Find<QLineEdit>(d, "GameNameBox");
    box->setFocus();
    // Typed keys are judged one by one: of these nine, the blank and the slash are dropped and the
    // other seven stay.
    QTest::keyClicks(box, "my game/1");
    EXPECT_EQ(box->text(), "mygame1");
    EXPECT_EQ(box->toolTip(), "mygame1");
    // A paste is judged as a unit, so "a/b" adds nothing, not even "ab". The cursor stays at the
    // end, where "-2" is then accepted.
    QApplication::clipboard()->setText("a/b");
    box->paste();
    EXPECT_EQ(box->text(), "mygame1");
    QApplication::clipboard()->setText("-2");
    box->paste();
    EXPECT_EQ(box->text(), "mygame1-2");
  });
}

TEST_F(GameFilesWindowTest, SaveWritesTheGameAndClosesAndLoadFindsIt) {
  engine.Options().PlayerNames = {"Ann", "Bob"};
  WithDialog("SaveItem", [&](GameFilesDialog& d) {
    QTest::keyClicks(Find<QLineEdit>(d, "GameNameBox"), "round1");
    QTest::mouseClick(Find<QPushButton>(d, "SaveButton"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_EQ(messages.questions.size(), 1u);
  EXPECT_EQ(messages.questions[0].text, "The game will be saved as : round1");
  EXPECT_TRUE(fs::is_regular_file(folder / "SavedGames" / "round1.bin"));

  // Overwrites the names in the engine, so that finding "Ann" at the end can only come from the
  // loaded file.
  engine.Options().PlayerNames = {"X", "Y"};
  WithDialog("LoadItem", [&](GameFilesDialog& d) {
    QListWidget* list = Find<QListWidget>(d, "SavedGamesList");
    ASSERT_EQ(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(0));
    // A double-click begins with the press of its first click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(d.isVisible());
  });
  // The save's question is still the first entry; the load adds the second.
  ASSERT_EQ(messages.questions.size(), 2u);
  EXPECT_EQ(messages.questions[1].text, "Game round1 will be loaded.");
  EXPECT_EQ(engine.Options().PlayerNames[Player::White], "Ann");
  for (const auto& notice : messages.notices) EXPECT_NE(notice.title, "LOAD Information");
}

}  // namespace
}  // namespace kronopax::ui
