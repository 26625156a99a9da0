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

class GameFilesWindowTest : public ProgramFixture {
 protected:
  void Touch(const std::string& file) { std::ofstream(folder / "SavedGames" / file) << "x"; }
  // Runs `menuItem`; `whileOpen` acts on the dialog it opens.
  void WithDialog(const char* menuItem, const std::function<void(GameFilesDialog&)>& whileOpen) {
    bool seen = false;
    QTimer::singleShot(0, window.get(), [&] {
      auto* dialog = window->findChild<GameFilesDialog*>();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(dialog->isVisible());
      seen = true;
      whileOpen(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    window->findChild<QAction*>(menuItem)->trigger();
    EXPECT_TRUE(seen);
    // Closing releases the dialog.
    EXPECT_EQ(window->findChild<GameFilesDialog*>(), nullptr);
  }
  template <typename T>
  static T* Find(QWidget& parent, const char* name) {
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
        EXPECT_EQ(Find<QPushButton>(d, button)->isVisible(), std::string(button) == c.button)
            << button;
      }
      EXPECT_TRUE(Find<QPushButton>(d, "HelpButton")->isVisible());
      EXPECT_EQ(Find<QPushButton>(d, "CloseButton")->text(), "CLOSE");
      EXPECT_EQ(Find<QLabel>(d, "SavedGamesLabel")->text(), " Saved Game(s) :");
      QListWidget* list = Find<QListWidget>(d, "SavedGamesList");
      ASSERT_EQ(list->count(), 2);
      EXPECT_EQ(list->item(0)->text(), "game");
      EXPECT_EQ(list->item(1)->text(), "other");

      // Centred under the clock window's middle, the top at three quarters
      // of its height.
      const QRect clockFrame = window->frameGeometry();
      EXPECT_NEAR(d.frameGeometry().center().x(), clockFrame.center().x(), 2);
      EXPECT_EQ(d.frameGeometry().top(), clockFrame.top() + clockFrame.height() * 3 / 4);
      QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
      EXPECT_FALSE(d.isVisible());
    });
  }
}

TEST_F(GameFilesWindowTest, TheNameBoxRefusesBlanksAndSlashesAndAPastedSlash) {
  WithDialog("SaveItem", [&](GameFilesDialog& d) {
    QLineEdit* box = Find<QLineEdit>(d, "GameNameBox");
    box->setFocus();
    QTest::keyClicks(box, "my game/1");
    EXPECT_EQ(box->text(), "mygame1");
    EXPECT_EQ(box->toolTip(), "mygame1");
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
  ASSERT_EQ(messages.questions.size(), 2u);
  EXPECT_EQ(messages.questions[1].text, "Game round1 will be loaded.");
  EXPECT_EQ(engine.Options().PlayerNames[0], "Ann");
  for (const auto& notice : messages.notices) EXPECT_NE(notice.title, "LOAD Information");
}

}  // namespace
}  // namespace kronopax::ui
