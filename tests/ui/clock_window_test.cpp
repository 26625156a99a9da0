// SPDX-License-Identifier: GPL-3.0-or-later
// The clock window as a player meets it, offscreen.
#include "ui/clock_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTest>
#include <vector>

#include "../clock/clock_fakes.h"
#include "ui/twips.h"

namespace kronopax::ui {
namespace {

using clock::testing::FakeClock;
using clock::testing::FakeMessages;
using clock::testing::FakeSound;
using clock::testing::FakeTimer;

class FixedSetup : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = tc;
    engine.Options() = options;
  }
  clock::TimeControl tc{clock::kPerMoves, true, {1200, 1200}, {1200, 1200}, {0, 0}, 40, true};
  clock::ClockOptions options;
};

class ClockWindowTest : public ::testing::Test {
 protected:
  ClockWindowTest() : timer(clock), engine({sound, messages, timer, clock}) {
    setup.options.PlayerNames = {"Anna", "Ben"};
    window = std::make_unique<ClockWindow>(engine, app, setup, texts::TextTable::Builtin());
    // Shown, then loaded, as main() does.
    window->show();
    window->Load();
  }
  template <typename T>
  T* Find(const QString& name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QPushButton* ClockButton(int i) {
    return Find<QPushButton>(QStringLiteral("ClockButton%1").arg(i));
  }
  QAction* Action(const char* name) { return Find<QAction>(name); }
  bool FlagDown(int i) {
    return Find<QWidget>(QStringLiteral("FlagDownImage%1").arg(i))->isVisible();
  }
  QString Time(int i) { return Find<QLabel>(QStringLiteral("TimeLabel%1").arg(i))->text(); }

  app::AppState app;
  FakeClock clock;
  FakeTimer timer;
  FakeSound sound;
  FakeMessages messages;
  FixedSetup setup;
  clock::ClockEngine engine;
  std::unique_ptr<ClockWindow> window;
};

TEST_F(ClockWindowTest, StartsReadyWithBlacksButtonFocused) {
  EXPECT_EQ(window->windowTitle(), "KRONOPAX");
  EXPECT_TRUE(FlagDown(0));
  EXPECT_TRUE(FlagDown(1));
  EXPECT_FALSE(ClockButton(0)->isEnabled());
  EXPECT_TRUE(ClockButton(1)->isEnabled());
  EXPECT_EQ(window->focusWidget(), ClockButton(1));
  EXPECT_EQ(Time(0), "00:20:00");
  EXPECT_EQ(Find<QLabel>("PlayerNameLabel0")->text(), "Anna");
  EXPECT_EQ(Action("PauseItem")->text(), "Pause");
  EXPECT_EQ(Action("StartItem")->shortcut(), QKeySequence("Ctrl+T"));
  EXPECT_EQ(Action("AboutItem")->shortcut(), QKeySequence("Ctrl+A"));
}

TEST_F(ClockWindowTest, TheMenuBarHasItsCaptionsBeforeTheWindowShows) {
  // Laid out once at the show, not again for each caption the load sets.
  ClockWindow fresh(engine, app, setup, texts::TextTable::Builtin());
  QStringList captions;
  for (QAction* menu : fresh.menuBar()->actions()) captions << menu->text();
  QStringList loaded;
  for (QAction* menu : window->menuBar()->actions()) loaded << menu->text();
  EXPECT_EQ(captions, loaded);
  EXPECT_EQ(captions.size(), 4);
  EXPECT_FALSE(captions.contains(QString()));
}

TEST_F(ClockWindowTest, SpaceOnTheFocusedButtonPressesTheClock) {
  QTest::keyClick(ClockButton(1), Qt::Key_Space);
  EXPECT_TRUE(engine.State().WhiteToMove);
  EXPECT_TRUE(ClockButton(0)->isEnabled());
  EXPECT_FALSE(ClockButton(1)->isEnabled());
  EXPECT_EQ(window->focusWidget(), ClockButton(0));
  EXPECT_FALSE(FlagDown(0));
  // The move numbers show at the press, before any second has passed.
  EXPECT_EQ(Find<QLabel>("MoveNumberLabel0")->text(), "1.");
  QTest::keyClick(ClockButton(0), Qt::Key_Space);
  EXPECT_EQ(Find<QLabel>("MoveNumberLabel1")->text(), "1.");
}

TEST_F(ClockWindowTest, SpacePressesTheClockOnceWhenTheKeyComesUp) {
  QPushButton* black = ClockButton(1);
  int pressed = 0, released = 0, clicked = 0;
  QObject::connect(black, &QPushButton::pressed, [&] { ++pressed; });
  QObject::connect(black, &QPushButton::released, [&] { ++released; });
  QObject::connect(black, &QPushButton::clicked, [&] { ++clicked; });
  QTest::keyPress(black, Qt::Key_Space);
  EXPECT_TRUE(black->isDown());
  EXPECT_FALSE(engine.State().GameStarted);
  // A key held down repeats: nothing more happens until it comes up.
  for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(black, &repeat);
  }
  EXPECT_TRUE(black->isDown());
  EXPECT_FALSE(engine.State().GameStarted);
  QTest::keyRelease(black, Qt::Key_Space);
  EXPECT_FALSE(black->isDown());
  EXPECT_TRUE(engine.State().GameStarted && engine.State().WhiteToMove);
  EXPECT_EQ(std::vector<int>({pressed, released, clicked}), std::vector<int>({1, 1, 1}));
  // A release without its press (the key went down elsewhere) does nothing.
  QTest::keyRelease(ClockButton(0), Qt::Key_Space);
  EXPECT_TRUE(engine.State().WhiteToMove);
}

// The style's own picture of a button in the state it is in now, on the
// face's colour.
QImage StyleDrawn(const QPushButton* button) {
  struct Peek : QPushButton {
    static void Option(const QPushButton* b, QStyleOptionButton* option) {
      (b->*(&Peek::initStyleOption))(option);
    }
  };
  QStyleOptionButton option;
  Peek::Option(button, &option);
  QPixmap picture(button->size() * button->devicePixelRatio());
  picture.setDevicePixelRatio(button->devicePixelRatio());
  picture.fill(button->palette().color(QPalette::Window));
  QStylePainter painter(&picture, const_cast<QPushButton*>(button));
  // As a painter on the button itself starts: with the button's font.
  painter.setFont(button->font());
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.end();
  return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ClockWindowTest, APressMovesTheFocusOnceAndEachButtonLooksAsTheStyleDrawsIt) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Every FocusIn in the window during one press.
  struct FocusCount : QObject {
    int count = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::FocusIn && o->isWidgetType()) ++count;
      return false;
    }
  } focusIns;
  qApp->installEventFilter(&focusIns);
  QTest::keyClick(ClockButton(1), Qt::Key_Space);
  EXPECT_EQ(focusIns.count, 1);
  EXPECT_EQ(window->focusWidget(), ClockButton(0));
  qApp->removeEventFilter(&focusIns);

  const std::vector<QPushButton*> buttons = {ClockButton(0), ClockButton(1),
                                             Find<QPushButton>("PauseButton0"),
                                             Find<QPushButton>("PauseButton1")};
  auto check = [&](const char* when) {
    QCoreApplication::processEvents();
    for (QPushButton* b : buttons) {
      EXPECT_TRUE(b->grab().toImage().convertToFormat(QImage::Format_ARGB32) == StyleDrawn(b))
          << when << ": " << qPrintable(b->objectName());
    }
  };
  // Looks drawn earlier come back after other looks, never stale.
  check("White to move");
  QTest::keyClick(ClockButton(0), Qt::Key_Space);
  check("Black to move");
  QTest::keyPress(ClockButton(1), Qt::Key_Space);
  check("Black's button held down");
  QTest::keyRelease(ClockButton(1), Qt::Key_Space);
  check("White to move again");
  Find<QPushButton>("PauseButton0")->click();
  check("paused");
  ClockButton(0)->setText("=");
  check("another text");
}

TEST_F(ClockWindowTest, MouseButtonsOnThePanelsAndLabelsReachTheClock) {
  QTest::mouseClick(Find<QWidget>("PlayerPanel0"), Qt::LeftButton);
  EXPECT_FALSE(engine.State().GameStarted) << "left is White's side, which cannot start";
  QTest::mouseClick(Find<QWidget>("TimeLabel1"), Qt::MiddleButton);
  EXPECT_FALSE(engine.State().GameStarted);
  QTest::mouseClick(Find<QWidget>("TimeLabel0"), Qt::RightButton);
  EXPECT_TRUE(engine.State().WhiteToMove);
  QTest::mouseClick(Find<QWidget>("PlayerNameLabel1"), Qt::LeftButton);
  EXPECT_FALSE(engine.State().WhiteToMove);
}

TEST_F(ClockWindowTest, MouseButtonsWorkAnywhereOnTheClockFace) {
  // In the ready state the right button (Black, on the right) starts the
  // clock wherever it is pressed: on buttons, enabled or not, on the flags,
  // the push-button pictures, the labels and the client area's margin.
  const char* places[] = {"ClockButton1",     "ClockButton0",     "PauseButton1", "PauseButton0",
                          "FlagDownImage0",   "FlagDownImage1",   "ButtonImage0", "ButtonImage1",
                          "PlayerNameLabel0", "MoveNumberLabel1", "ClockClient"};
  for (const char* place : places) {
    Action("ResetItem")->trigger();
    ASSERT_FALSE(engine.State().GameStarted) << place;
    QTest::mouseClick(Find<QWidget>(place), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(engine.State().GameStarted && engine.State().WhiteToMove) << place;
  }
  // While White's clock runs, the left button ends his move anywhere, on
  // Black's lowered push-button and disabled buttons too; the right one
  // does nothing.
  const char* whitesPlaces[] = {"ButtonImage1", "ClockButton1", "PauseButton1", "BonusLabel1",
                                "TimeLabel1"};
  for (const char* place : whitesPlaces) {
    ASSERT_TRUE(engine.State().WhiteToMove) << place;
    QTest::mouseClick(Find<QWidget>(place), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(engine.State().WhiteToMove) << place;
    QTest::mouseClick(Find<QWidget>(place), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(engine.State().WhiteToMove) << place;
    QTest::mouseClick(Find<QWidget>("PlayerPanel1"), Qt::RightButton);
  }
  // A control's own left click stays its own: a flag asks for a reset.
  messages.confirmAnswer = false;
  QTest::mouseClick(Find<QWidget>("FlagUpImage0"), Qt::LeftButton);
  EXPECT_EQ(messages.confirms, 1);
  EXPECT_TRUE(engine.State().WhiteToMove);
}

TEST_F(ClockWindowTest, StartMenuPressesForBlack) {
  Action("StartItem")->trigger();
  EXPECT_TRUE(engine.State().GameStarted);
  EXPECT_TRUE(engine.State().WhiteToMove);
}

TEST_F(ClockWindowTest, LowerCasePPausesUpperCaseDoesNot) {
  QTest::keyClick(ClockButton(1), Qt::Key_Space);
  QTest::keyClick(ClockButton(0), 'P');  // the text a player types with Shift
  EXPECT_FALSE(engine.State().Paused);
  QTest::keyClick(ClockButton(0), Qt::Key_P);
  EXPECT_TRUE(engine.State().Paused);
  EXPECT_EQ(Action("PauseItem")->text(), "Resume");
  ASSERT_EQ(window->focusWidget(), Find<QPushButton>("PauseButton0"));
  QTest::keyClick(window->focusWidget(), Qt::Key_P);
  EXPECT_FALSE(engine.State().Paused);
  EXPECT_EQ(Time(0), "00:20:00");
}

TEST_F(ClockWindowTest, FlagClickDuringAGameAsksAndCancelKeepsTheGame) {
  QTest::keyClick(ClockButton(1), Qt::Key_Space);
  messages.confirmAnswer = false;
  QTest::mouseClick(Find<QWidget>("FlagUpImage0"), Qt::LeftButton);
  EXPECT_EQ(messages.confirms, 1);
  EXPECT_TRUE(engine.State().GameStarted);
}

TEST_F(ClockWindowTest, TurnClockPutsWhiteOnTheRight) {
  setup.options.TurnClock = true;
  Action("ResetItem")->trigger();
  EXPECT_EQ(Find<QWidget>("PlayerPanel0")->x(), Px(4560));
  EXPECT_EQ(Find<QWidget>("PlayerPanel1")->x(), Px(120));
}

TEST_F(ClockWindowTest, LongNamesAreElidedBeforeTheFlagWithTheWholeNameAsTooltip) {
  setup.options.PlayerNames = {"Maximilian Fähnrich", "Ben"};
  Action("ResetItem")->trigger();
  auto* name = Find<QLabel>("PlayerNameLabel0");
  EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
  EXPECT_TRUE(name->text().startsWith("Maximilian")) << name->text().toStdString();
  EXPECT_EQ(name->toolTip(), "Maximilian Fähnrich");
  // The text's right end stays left of both flag pictures.
  const int textRight =
      name->x() + (name->width() + name->fontMetrics().horizontalAdvance(name->text())) / 2;
  for (const char* flag : {"FlagDownImage0", "FlagUpImage0"}) {
    EXPECT_LT(textRight, Find<QWidget>(flag)->x()) << flag;
  }
  EXPECT_EQ(Find<QLabel>("PlayerNameLabel1")->text(), "Ben");
  EXPECT_EQ(Find<QLabel>("PlayerNameLabel1")->toolTip(), "");
}

// The stage (the window's area below the menu bar) made `width` x `height`.
void ResizeStage(ClockWindow& window, int width, int height) {
  window.resize(width, height + window.menuBar()->height());
  QCoreApplication::processEvents();
}

// The height of the drawn digits, in pixels.
int DigitHeight(const QLabel* label) {
  return QFontMetrics(label->font()).tightBoundingRect(QStringLiteral("0")).height();
}

TEST_F(ClockWindowTest, TwiceTheSizeDrawsTheWholeFaceTwiceAsLarge) {
  auto* time = Find<QLabel>("TimeLabel1");
  const int digits = DigitHeight(time);
  const int pixels = QFontInfo(time->font()).pixelSize();
  const QRect label = time->geometry();
  const QRect panel = Find<QWidget>("PlayerPanel1")->geometry();
  ResizeStage(*window, 2 * Px(9015), 2 * Px(3615));
  EXPECT_DOUBLE_EQ(window->FaceFactor(), 2.0);
  // The font is exactly twice the size; the drawn digits within hinting.
  EXPECT_EQ(QFontInfo(time->font()).pixelSize(), 2 * pixels);
  EXPECT_NEAR(DigitHeight(time) / double(digits), 2.0, 0.05);
  EXPECT_EQ(time->geometry(), QRect(label.topLeft() * 2, label.size() * 2));
  EXPECT_EQ(Find<QWidget>("PlayerPanel1")->geometry(),
            QRect(panel.topLeft() * 2, panel.size() * 2));
  // Wider than the face: the height limits it, and the face stands centred.
  ResizeStage(*window, 4 * Px(9015), 2 * Px(3615));
  EXPECT_DOUBLE_EQ(window->FaceFactor(), 2.0);
  EXPECT_EQ(Find<QWidget>("ClockClient")->x(), Px(9015));
  // Back at the normal size, exactly the layout of the twips.
  ResizeStage(*window, Px(9015), Px(3615));
  EXPECT_DOUBLE_EQ(window->FaceFactor(), 1.0);
  EXPECT_EQ(time->geometry(), TwipRect(0, 1080, 4095, 1215));
  EXPECT_EQ(DigitHeight(time), digits);
}

TEST_F(ClockWindowTest, F11AndEscapeTakeTheClockFullScreenAndBack) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const QRect normal = window->geometry();
  EXPECT_EQ(Action("FullScreenItem")->text(), "Full Screen");
  QTest::keyClick(window.get(), Qt::Key_F11);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->FullScreen());
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_EQ(window->geometry(), window->screen()->geometry());
  EXPECT_GT(window->FaceFactor(), 1.0);
  // The menu's shortcuts work without the menu bar.
  QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(engine.State().GameStarted);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->FullScreen());
  EXPECT_TRUE(window->menuBar()->isVisible());
  EXPECT_EQ(window->geometry(), normal);
  // F11 again goes full screen, F11 once more comes back.
  QTest::keyClick(window.get(), Qt::Key_F11);
  EXPECT_TRUE(window->FullScreen());
  QTest::keyClick(window.get(), Qt::Key_F11);
  EXPECT_FALSE(window->FullScreen());
}

TEST_F(ClockWindowTest, FullScreenEachHalfOfTheScreenIsOnePlayersWithAnyButton) {
  window->SetFullScreen(true);
  QCoreApplication::processEvents();
  const int middle = window->screen()->geometry().width() / 2;
  auto click = [&](int x, Qt::MouseButton button) {
    QWidget* stage = Find<QWidget>("ClockStage");
    QWidget* target = stage->childAt(QPoint(x, stage->height() / 2));
    if (target == nullptr) target = stage;
    QTest::mouseClick(target, button, {}, target->mapFrom(stage, QPoint(x, stage->height() / 2)));
  };
  click(middle - 5, Qt::RightButton);
  EXPECT_FALSE(engine.State().GameStarted) << "the left half is White's, who cannot start";
  click(middle + 5, Qt::LeftButton);
  ASSERT_TRUE(engine.State().GameStarted) << "the right half is Black's";
  EXPECT_TRUE(engine.State().WhiteToMove);
  click(middle + 40, Qt::RightButton);
  EXPECT_TRUE(engine.State().WhiteToMove) << "Black has pressed already";
  click(3, Qt::RightButton);  // the stage's edge, outside the face
  EXPECT_FALSE(engine.State().WhiteToMove);
  // Turned, White sits on the right.
  window->SetFullScreen(false);
  setup.options.TurnClock = true;
  Action("ResetItem")->trigger();
  window->SetFullScreen(true);
  QCoreApplication::processEvents();
  click(middle - 5, Qt::LeftButton);
  EXPECT_TRUE(engine.State().WhiteToMove) << "Black, on the left, starts White's clock";
}

TEST_F(ClockWindowTest, LowTimeTurnsTheDigitsRedShowsTenthsAndSoundsOnce) {
  settings::ProgramOptions options;
  options.LowTimeSound = true;
  window->UseOptions(&options, nullptr);
  engine.Tc().FirstPeriodTime = {12, 12};
  QTest::keyClick(ClockButton(1), Qt::Key_Space);  // White's clock runs
  auto* time = Find<QLabel>("TimeLabel0");
  const QColor normal = time->palette().color(QPalette::WindowText);
  auto after = [&](int64_t ms) {
    clock.now += std::chrono::milliseconds(ms);
    timer.Fire();
  };
  after(1500);
  EXPECT_EQ(Time(0), "00:00:11");
  EXPECT_EQ(time->palette().color(QPalette::WindowText), normal);
  after(500);
  EXPECT_EQ(Time(0), "00:00:10");
  EXPECT_NE(time->palette().color(QPalette::WindowText), normal);
  const auto sounds = [&] {
    return std::count(sound.played.begin(), sound.played.end(), "TYPEWRITER");
  };
  EXPECT_EQ(sounds(), 1);
  after(150);
  EXPECT_EQ(Time(0), "00:00:09.9");
  after(250);
  EXPECT_EQ(Time(0), "00:00:09.6");
  EXPECT_EQ(Find<QLabel>("TimeLabel1")->palette().color(QPalette::WindowText), normal)
      << "the waiting clock is not low";
  // The tenths are no wider than their label.
  EXPECT_LE(QFontMetrics(time->font()).horizontalAdvance(Time(0)), time->width());
  after(1000);
  EXPECT_EQ(Time(0), "00:00:08.6");
  EXPECT_EQ(sounds(), 1);
  // A threshold of 0 turns the warning off.
  options.LowTimeThresholdSeconds = 0;
  window->Redraw();
  EXPECT_EQ(time->palette().color(QPalette::WindowText), normal);
  window->UseOptions(nullptr, nullptr);
}

// A running clock repaints only the digits that change; what the screen
// holds after many such repaints is what a full paint of the window draws.
TEST_F(ClockWindowTest, DigitsRepaintedCellByCellMatchAFullPaint) {
  settings::ProgramOptions options;
  window->UseOptions(&options, nullptr);
  engine.Tc().FirstPeriodTime = {13, 13};
  QTest::keyClick(ClockButton(1), Qt::Key_Space);  // White's clock runs
  auto onScreen = [&] {
    QCoreApplication::processEvents();
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  auto painted = [&] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  for (const double factor : {2.0, 1.0}) {
    SCOPED_TRACE(factor);
    ResizeStage(*window, static_cast<int>(factor * Px(9015)), static_cast<int>(factor * Px(3615)));
    // Whole seconds, the warning colour coming on, then tenths.
    for (const int64_t step : {1000, 1000, 1000, 1000, 100, 100, 100, 100, 100, 100, 300, 700}) {
      clock.now += std::chrono::milliseconds(step);
      timer.Fire();
      QCoreApplication::processEvents();
    }
    // Two presses: the move numbers, the buttons and the push-buttons
    // repainted alone.
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(window->focusWidget(), Qt::Key_Space);
      QCoreApplication::processEvents();
    }
    const QImage screen = onScreen();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen == painted()) << Time(0).toStdString();
  }
  EXPECT_TRUE(Time(0).contains('.')) << Time(0).toStdString();
  window->UseOptions(nullptr, nullptr);
}

}  // namespace
}  // namespace kronopax::ui
