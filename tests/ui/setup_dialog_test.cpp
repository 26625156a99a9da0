// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialog, the About box and the help window as the clock window
// opens them, offscreen, over a settings file in a private folder.
#include "ui/setup_dialog.h"
#include "ui/score_sheet_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/application.h"
#include "program_fixture.h"
#include "ui/about_box.h"
#include "ui/clock_window.h"
#include "ui/help_window.h"
#include "ui/message_boxes.h"
#include "ui/more_options_dialog.h"
#include "ui/program_windows.h"

namespace kronopax::ui {
namespace {

namespace fs = std::filesystem;

// Each test drives the real clock window through its menu actions and then looks at the window,
// the engine and the stored settings file. The dialogs are modal, so a menu action does not return
// until its dialog closes. Whatever has to happen while one is open is therefore queued before the
// action is triggered.
class ProgramWindowsTest : public ProgramFixture {
 protected:
  std::vector<uint8_t> FileBytes() const { return io::ReadFileStart(settingsFile, 1 << 20); }
  // Replaces the stored record with default setup values and the given language number, so call it
  // before opening the window that is to show that language. The ASSERT lines leave only this
  // helper when they fail; the calling test runs on.
  void StoreLanguage(int language) {
    ASSERT_TRUE(store->LocateSettingsFile());
    ASSERT_TRUE(store->WriteRecord(settings::SetupDialogValues{}, language));
  }
  // Runs `menuItem`; `whileOpen` acts on the modal window it opens.
  template <typename W>
  void WithModal(const char* menuItem, std::function<void(W&)> whileOpen) {
    bool seen = false;
    // The zero timer cannot fire until an event loop runs, and the next one to run is the dialog's
    // own, started by trigger() below. Queued after trigger(), it would come too late, since that
    // call blocks until the dialog is gone.
    QTimer::singleShot(0, window.get(), [&] {
      W* modal = window->findChild<W*>();
      ASSERT_NE(modal, nullptr);
      ASSERT_TRUE(modal->isVisible());
      seen = true;
      whileOpen(*modal);
      // Whatever the test did, the dialog must not stay open.
      if (modal->isVisible()) modal->reject();
    });
    window->findChild<QAction*>(menuItem)->trigger();
    // Catches a menu item that opened nothing: the callback would then not have run, and its
    // checks would have passed unnoticed.
    EXPECT_TRUE(seen);
  }
  // A missing name is reported with the name itself and null is returned, because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  template <typename T>
  static T* Find(QWidget& parent, const QString& name) {
    T* w = parent.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // Sends a real mouse press and release to the middle of the button, so the click takes the same
  // event path as a user's.
  static void Click(QWidget& parent, const char* button) {
    QTest::mouseClick(Find<QPushButton>(parent, button), Qt::LeftButton);
  }
  // Reads the label as the clock window shows it, in the form 00:20:00, so tests compare what the
  // player sees and not the engine's value.
  QString Time(int i) {
    return Find<QLabel>(*window, QStringLiteral("TimeLabel%1").arg(i))->text();
  }
};

// Setup is left without its OK, since WithModal rejects it at the end, yet the options checked
// last have changed. The inner dialog's OK stores them by itself, independent of the setup's OK.
TEST_F(ProgramWindowsTest, MoreOptionsSetsTheLowTimeWarningAndStoresItAtOk) {
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& setup) {
    QPushButton* more = Find<QPushButton>(setup, "MoreOptionsButton");
    EXPECT_EQ(more->text(), "More Options...");
    // Cancel comes first, so the second round proves that the rejected 99 was dropped: the spin
    // box must open at 10 again.
    for (bool ok : {false, true}) {
      // A second modal level works like the first: the timer is queued, the click on the button
      // blocks in the inner dialog's loop, and the timer fires there and closes it.
      QTimer::singleShot(0, &setup, [&, ok] {
        auto* dialog = setup.findChild<MoreOptionsDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "MORE OPTIONS");
        auto* threshold = Find<QSpinBox>(*dialog, "LowTimeThreshold");
        EXPECT_EQ(threshold->value(), 10) << "Cancel kept the threshold";
        threshold->setValue(99);  // beyond the range: the largest
        Find<QCheckBox>(*dialog, "LowTimeSound")->setChecked(true);
        if (ok) {
          dialog->accept();
        } else {
          dialog->reject();
        }
      });
      QTest::mouseClick(more, Qt::LeftButton);
      EXPECT_EQ(optionSaves, ok ? 1 : 0);
    }
  });
  // The spin box cut 99 down to its maximum of 60, and that is the value stored.
  EXPECT_EQ(options.LowTimeThresholdSeconds, 60);
  EXPECT_TRUE(options.LowTimeSound);
}

TEST_F(ProgramWindowsTest, CancelStoresNothingAndOkStoresAndResets) {
  const auto before = FileBytes();
  // Two empty reads would compare equal and prove nothing, so the file must have content from the
  // start.
  ASSERT_FALSE(before.empty());
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    EXPECT_EQ(d.windowTitle(), "SETUP");
    // The preset changes only the dialog's own controls. The engine and the file must stay as they
    // were until OK is pressed.
    Click(d, "BlitzButton");
    EXPECT_EQ(Find<QLabel>(d, "FirstPeriodValue0")->text(), "00:05");
    Click(d, "CancelButton");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Time(0), "00:20:00");

  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    // Every opening starts from the stored setup.
    EXPECT_EQ(Find<QLabel>(d, "FirstPeriodValue0")->text(), "00:20");
    Click(d, "BlitzButton");
    Click(d, "cmdOK");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_NE(FileBytes(), before);
  // Five minutes from the preset reach the engine as 5 * 60 = 300 seconds, and the clock face is
  // reset to 00:05:00 to match.
  EXPECT_EQ(engine.Tc().FirstPeriodTime[Player::Black], 300);
  EXPECT_EQ(Time(1), "00:05:00");
  EXPECT_FALSE(engine.Options().OpenScoreSheet);
}

TEST_F(ProgramWindowsTest, TheScoreSheetWaitsWhileTheSetupIsOpen) {
  window->Commands().ShowScoreSheetCommand();
  ASSERT_NE(windows->ScoreSheet(), nullptr);
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    // Qt's modality blocks input to other windows but leaves isEnabled() true, so a false here
    // means that the sheet has been disabled explicitly. It has to be enabled again once the
    // dialog closes, after Cancel too.
    EXPECT_FALSE(windows->ScoreSheet()->isEnabled()) << "no board move under an open setup";
    Click(d, "CancelButton");
  });
  ASSERT_NE(windows->ScoreSheet(), nullptr);
  EXPECT_TRUE(windows->ScoreSheet()->isEnabled());
}

TEST_F(ProgramWindowsTest, ControlsCarryTheirRangesAndFollowADrag) {
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    // One scroll bar with its expected limits; `large` is the page step. The first period starts
    // at 1, so it cannot be empty, while the second period and the bonus may be 0.
    struct Bar {
      const char* name;
      int lo, hi, large;
    };
    for (const Bar& b : {Bar{"FirstPeriodScroll0", 1, 180, 5},
                         Bar{"SecondPeriodScroll1", 0, 180, 5}, Bar{"BonusScroll0", 0, 3599, 10}}) {
      SCOPED_TRACE(b.name);
      QScrollBar* bar = Find<QScrollBar>(d, b.name);
      EXPECT_EQ(bar->minimum(), b.lo);
      EXPECT_EQ(bar->maximum(), b.hi);
      EXPECT_EQ(bar->singleStep(), 1);
      EXPECT_EQ(bar->pageStep(), b.large);
    }
    QComboBox* types = Find<QComboBox>(d, "ClockTypeCombo");
    EXPECT_FALSE(types->isEditable());
    EXPECT_EQ(types->count(), 6);
    EXPECT_EQ(Find<QComboBox>(d, "cmbLanguage")->itemText(1), "Français");

    // Dragging the thumb shows each value at once, tool tip included.
    QScrollBar* first = Find<QScrollBar>(d, "FirstPeriodScroll1");
    // QAbstractSlider emits sliderMoved() only while the slider is down, so this turns the next
    // call into a drag. The label is read before the release: 95 minutes are 1 * 60 + 35, shown as
    // 01:35.
    first->setSliderDown(true);
    first->setSliderPosition(95);
    QLabel* value = Find<QLabel>(d, "FirstPeriodValue1");
    EXPECT_EQ(value->text(), "01:35");
    EXPECT_EQ(value->toolTip(), "01 Hour(s) : 35 Min(s)");
    first->setSliderDown(false);

    // HOURGLASS: the count-down box is ticked and locked, the bonus hidden.
    types->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test sends it by hand to reach the dialog's reaction.
    emit types->activated(3);
    QCheckBox* countDown = Find<QCheckBox>(d, "CountDownCheck");
    EXPECT_TRUE(countDown->isChecked());
    EXPECT_FALSE(countDown->isEnabled());
    EXPECT_FALSE(Find<QScrollBar>(d, "SecondPeriodScroll0")->isEnabled());
    EXPECT_FALSE(Find<QLabel>(d, "BonusCaption1")->isVisible());
    EXPECT_EQ(Find<QLabel>(d, "FirstPeriodCaption0")->text(), "Time for complete game");
  });
}

TEST_F(ProgramWindowsTest, TheMovesListRefusesTypingAndTakesTheArrows) {
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    QComboBox* moves = Find<QComboBox>(d, "MovesCombo");
    moves->setFocus();
    // A plain QComboBox that is not editable would search its entries for the typed character and
    // jump to one starting with 5. Here the entry must stay at 40, while the arrow key still moves
    // it and updates the caption.
    QTest::keyClick(moves, Qt::Key_5);
    EXPECT_EQ(moves->currentText(), "40");
    QTest::keyClick(moves, Qt::Key_Down);
    EXPECT_EQ(moves->currentText(), "41");
    EXPECT_EQ(Find<QLabel>(d, "FirstPeriodCaption1")->text(), "Time for first 41 moves");
  });
}

// No caption may be cut off or run into the next control, in any language.
TEST_F(ProgramWindowsTest, EveryCaptionFitsInEveryLanguage) {
  // The language is stored before each opening, so every round builds a new dialog with that
  // language's captions.
  for (int language : {2, 3, 1}) {
    SCOPED_TRACE(language);
    StoreLanguage(language);
    WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
      // Black's bonus column shows its caption with FISCHER TIMER.
      QComboBox* types = Find<QComboBox>(d, "ClockTypeCombo");
      types->setCurrentIndex(2);
      emit types->activated(2);
      for (QLabel* label : d.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible()) continue;
        const QRect room = label->contentsRect();
        // Wrapped text keeps to the label's width and grows downwards, so the rectangle leaves
        // `room` when there are too many lines or when a single word is wider than the label.
        const QRect need = label->fontMetrics().boundingRect(
            room, Qt::TextWordWrap | int(label->alignment()), label->text());
        EXPECT_TRUE(room.contains(need))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
      }
      for (QCheckBox* box : d.findChildren<QCheckBox*>()) {
        const QSize need = box->sizeHint();
        EXPECT_LE(need.width(), box->width()) << box->text().toStdString();
        EXPECT_LE(need.height(), box->height()) << box->text().toStdString();
      }
      for (QPushButton* button : d.findChildren<QPushButton*>()) {
        if (button->text().isEmpty()) continue;  // the preview buttons show a picture
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
      }
      for (QGroupBox* frame : d.findChildren<QGroupBox*>()) {
        // A group box title has to leave at least 16 pixels of the frame's width free.
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 16, frame->width())
            << frame->title().toStdString();
      }
      for (QComboBox* box : d.findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        // Asks the style for the part of the box that holds text, without the arrow. Each entry is
        // measured against it, not just the current one, because any of them may be chosen.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
          EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width())
              << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
        }
      }
    });
  }
}

// Qt's own buttons follow the language box at once, and a warning wears its
// icon.
TEST_F(ProgramWindowsTest, MessageBoxButtonsSpeakTheChosenLanguage) {
  // Expected button texts for one entry of the language box. The position is not the language
  // number used in the settings: French is position 1 here but language 3 there. The ampersands
  // mark the keyboard mnemonics and belong to the text.
  struct Case {
    int position;  // in the language box
    const char *ok, *cancel, *yes, *no;
  };
  const Case cases[] = {{1, "OK", "Annuler", "&Oui", "&Non"},
                        {2, "Tamam", "İptal", "&Evet", "&Hayır"},
                        {0, "OK", "Cancel", "&Yes", "&No"}};
  // The buttons of the box `show` opens; it is closed at once.
  auto buttons = [](const std::function<void()>& show, QMessageBox::StandardButtons which) {
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      icon = box->icon();
      for (QMessageBox::StandardButton b :
           {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
        if (which & b) texts << box->button(b)->text();
      }
      box->reject();
    });
    show();
    return std::pair{texts, icon};
  };
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    QtMessagePort port(&d);
    QComboBox* languages = Find<QComboBox>(d, "cmbLanguage");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.cancel);
      // The setup dialog stays open and no OK is pressed, so the new button texts come from the
      // choice in the box alone. The last case returns to position 0, which covers switching back
      // as well.
      languages->setCurrentIndex(c.position);
      emit languages->activated(c.position);
      const auto [confirm, question] =
          buttons([&] { port.Confirm("?", "t"); }, QMessageBox::Ok | QMessageBox::Cancel);
      EXPECT_EQ(confirm, QStringList({QString::fromUtf8(c.ok), QString::fromUtf8(c.cancel)}));
      EXPECT_EQ(question, QMessageBox::Question);
      const auto [yesNo, unused] =
          buttons([&] { port.AskYesNo("?", "t", true); }, QMessageBox::Yes | QMessageBox::No);
      EXPECT_EQ(yesNo, QStringList({QString::fromUtf8(c.yes), QString::fromUtf8(c.no)}));
      const auto [ok, warning] = buttons([&] { port.Warning("!", "t"); }, QMessageBox::Ok);
      EXPECT_EQ(ok, QStringList({QString::fromUtf8(c.ok)}));
      EXPECT_EQ(warning, QMessageBox::Warning);
    }
  });
}

TEST_F(ProgramWindowsTest, ContentsKeepsOneHelpWindowUntilItIsClosed) {
  QAction* contents = window->findChild<QAction*>("ContentsItem");
  contents->trigger();
  HelpWindow* first = windows->Help().Window();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle(), "Help for KRONOPAX");
  // It opens over the clock, whole on the clock's screen (placed before the
  // frame is known, so a frame's width off).
  const QRect clock = window->frameGeometry(), help = first->frameGeometry();
  EXPECT_TRUE(help.intersects(clock));
  EXPECT_LE(std::abs(help.center().x() - clock.center().x()), 4);
  EXPECT_TRUE(window->screen()->availableGeometry().contains(help));
  contents->trigger();
  // A second request must reuse the open window rather than create another beside it.
  EXPECT_EQ(windows->Help().Window(), first);
  EXPECT_EQ(QApplication::topLevelWidgets().count(first), 1);

  // The setup dialog's HELP button brings the same window.
  WithModal<SetupDialog>("SetupItem", [&](SetupDialog& d) {
    // Help has to be reachable even while the modal setup dialog is open.
    Click(d, "HelpButton");
    EXPECT_EQ(windows->Help().Window(), first);
  });

  first->close();
  EXPECT_EQ(windows->Help().Window(), nullptr);
  contents->trigger();
  HelpWindow* second = windows->Help().Window();
  ASSERT_NE(second, nullptr);
  // The new window may be given the address of the old one, so a comparison with `first` would
  // show nothing; being present and visible is what counts.
  EXPECT_TRUE(second->isVisible());

  // Shutdown takes it down with the clock.
  window->close();
  EXPECT_EQ(windows->Help().Window(), nullptr);
}

// The windows the clock opens go with their owner, at once, though no event
// loop runs again; the clock window then goes on alone.
TEST_F(ProgramWindowsTest, TheOtherWindowsGoWithTheirOwner) {
  window->findChild<QAction*>("ShowItem")->trigger();
  window->findChild<QAction*>("ContentsItem")->trigger();
  // A QPointer turns null when its object is destroyed, which lets the test watch windows it does
  // not own.
  const QPointer<ScoreSheetWindow> sheet = windows->ScoreSheet();
  const QPointer<HelpWindow> help = windows->Help().Window();
  ASSERT_FALSE(sheet.isNull());
  ASSERT_FALSE(help.isNull());
  // No event loop runs between this close and the checks, so a deletion merely posted with
  // deleteLater() would leave `help` set. Resetting the owner has to destroy even a window that is
  // already closed.
  help->close();
  windows.reset();
  EXPECT_TRUE(sheet.isNull());
  EXPECT_TRUE(help.isNull());
  // The game record must drop its pointer to the sheet as well, or the next move would reach a
  // destroyed window.
  EXPECT_EQ(scoresheet::GameRecord::Of(engine).Sheet(), nullptr);

  window->findChild<QAction*>("ShowItem")->trigger();
  EXPECT_EQ(scoresheet::GameRecord::Of(engine).Sheet(), nullptr)
      << "no score sheet without its owner";
  window->Commands().StartCommand();
  EXPECT_GT(engine.State().TimerId, 1);
}

// Only the page follows the language; the window keeps the title passed to the owner. With
// language 3 the document is titled "Aide de KRONOPAX" while the window still reads "Help for
// KRONOPAX".
TEST(HelpWindowOwner, ShowsThePageOfTheLanguageInUse) {
  const std::string title = "Help for KRONOPAX";
  struct Case {
    int language;
    const char* pageTitle;
  };
  for (const Case& c :
       {Case{2, "Help for KRONOPAX"}, Case{3, "Aide de KRONOPAX"}, Case{1, "KRONOPAX Yardımı"}}) {
    SCOPED_TRACE(c.language);
    const texts::ProgramLanguage language(c.language);
    HelpWindowOwner owner(language, title);
    owner.Open();
    ASSERT_NE(owner.Window(), nullptr);
    EXPECT_EQ(owner.Window()->windowTitle(), "Help for KRONOPAX");
    EXPECT_EQ(owner.Window()->Browser()->documentTitle(), QString::fromUtf8(c.pageTitle));
    EXPECT_FALSE(owner.Window()->Browser()->toPlainText().isEmpty());
  }
}

TEST_F(ProgramWindowsTest, AboutBoxShowsTheStoredLanguageAndClosesOnAClick) {
  StoreLanguage(1);
  WithModal<AboutBox>("AboutItem", [&](AboutBox& box) {
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box.size(), QSize(313, 313));
    EXPECT_EQ(Find<QLabel>(box, "CaptionLabels0")->text(), "Kopyalama Haklari :");
    EXPECT_EQ(Find<QLabel>(box, "NameValue")->text(), "KRONOPAX");
    EXPECT_EQ(Find<QLabel>(box, "VersionValue")->text(), "4.0.0");
    EXPECT_FALSE(Find<QLabel>(box, "KnightImages3")->pixmap().isNull());
    // The click lands on a child label, not on the bare box, so a click on the text must close it
    // too.
    QTest::mouseClick(Find<QLabel>(box, "TrademarkValue"), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
  });
  // Opening the box also makes the stored language the program's current one, and it stays so
  // after the box has closed.
  EXPECT_EQ(app.Language.Index(), 1);
}

}  // namespace
}  // namespace kronopax::ui
