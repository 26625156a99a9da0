// SPDX-License-Identifier: GPL-3.0-or-later
// The score-sheet window as the clock window opens it, offscreen, played with
// the mouse.
#include "ui/score_sheet_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/application.h"
#include "clock/face_scale.h"
#include "games/game_files.h"
#include "program_fixture.h"
#include "ui/clock_window.h"
#include "ui/program_windows.h"
#include "ui/twips.h"

namespace kronopax::ui {
namespace {

namespace fs = std::filesystem;

class ScoreSheetWindowTest : public ProgramFixture {
 protected:
  void Menu(const char* item) { window->findChild<QAction*>(item)->trigger(); }
  ScoreSheetWindow& Sheet() {
    if (windows->ScoreSheet() == nullptr) Menu("ShowItem");
    EXPECT_NE(windows->ScoreSheet(), nullptr);
    return *windows->ScoreSheet();
  }
  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* w = Sheet().findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  int VisiblePieces(const char* colour) {
    int n = 0;
    const QRegularExpression name(QStringLiteral("^%1PieceImages\\d\\d$").arg(colour));
    for (QWidget* w : Sheet().findChildren<QWidget*>(name)) n += w->isVisible() ? 1 : 0;
    return n;
  }
  // A click at a point (pixels) inside the square; the middle hits its piece.
  void ClickSquare(const char* name, QPoint at = QPoint(11, 11)) {
    const int square = (name[0] - 'a' + 1) * 10 + (name[1] - '0');
    QTest::mouseClick(Find(QStringLiteral("SquareLabels%1").arg(square)), Qt::LeftButton, {}, at);
  }
  void PressClock(int player) {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ClockButton%1").arg(player)),
                      Qt::LeftButton);
  }
  QListWidget* List(int player) {
    return Find<QListWidget>(player == 0 ? "WhiteMoveList" : "BlackMoveList");
  }
  static QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  static void ClickRow(QListWidget* list, int row, Qt::MouseButton button) {
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
  }
  int VisibleTraySlots() {
    int n = 0;
    for (QWidget* w :
         Sheet().findChildren<QWidget*>(QRegularExpression(QStringLiteral("^imgCaptured"))))
      n += w->isVisible() ? 1 : 0;
    return n;
  }
  // 1. e2-e4 e7-e5 2. d2-d4 exd4, each half-move ended at the clock.
  void PlayOpeningWithACapture() {
    PressClock(1);  // Black starts White's clock
    ClickSquare("e2");
    ClickSquare("e4", QPoint(1, 1));
    PressClock(0);
    ClickSquare("e7");
    ClickSquare("e5");
    PressClock(1);
    ClickSquare("d2");
    ClickSquare("d4");
    PressClock(0);
    ClickSquare("e5");
    ClickSquare("d4");  // on the white pawn: a capture
  }
};

TEST_F(ScoreSheetWindowTest, OpensOnTheInitialPositionWithEmptyTraysAndLists) {
  ScoreSheetWindow& sheet = Sheet();
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_TRUE(engine.ScoreSheetVisible());
  EXPECT_EQ(sheet.windowTitle(), "SCORIX");
  EXPECT_EQ(sheet.size(), QSize(601, 207));
  EXPECT_EQ(VisiblePieces("White"), 16);
  EXPECT_EQ(VisiblePieces("Black"), 16);
  EXPECT_NE(sheet.findChild<QWidget*>("WhitePieceImages51"), nullptr);  // the king on e1
  EXPECT_NE(sheet.findChild<QWidget*>("BlackPieceImages48"), nullptr);  // the queen on d8
  EXPECT_EQ(sheet.findChild<QWidget*>("WhitePieceImages54"), nullptr);
  EXPECT_EQ(VisibleTraySlots(), 0);
  EXPECT_EQ(List(0)->count(), 0);
  EXPECT_EQ(List(1)->count(), 0);
  EXPECT_FALSE(Find("EditPanel")->isVisible());

  // a1 is dark, h1 light; White at the bottom.
  QWidget* a1 = Find("SquareLabels11");
  EXPECT_EQ(a1->palette().color(QPalette::Window), QColor(128, 128, 128));
  EXPECT_EQ(Find("SquareLabels81")->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_GT(a1->y(), Find("SquareLabels18")->y());
  // The piece stands inside its square, in front of it.
  EXPECT_EQ(Find("WhitePieceImages11")->geometry(), QRect(a1->x() + 3, a1->y() + 3, 16, 16));

  for (const char* name : {"SquareLabels11", "WhitePieceImages52", "imgPromotionQ", "imgPromotionN",
                           "imgCapturedWQ0", "imgCapturedBP7"}) {
    EXPECT_EQ(Find(name)->cursor().shape(), Qt::BitmapCursor) << name;
  }
  for (const char* name : {"imgPromotionQ", "imgPromotionR", "imgPromotionB", "imgPromotionN"}) {
    EXPECT_TRUE(Find(name)->isVisible()) << name;
  }
  EXPECT_EQ(Find<QLabel>("PromoteToLabel")->text(), "Promote to...");
  EXPECT_EQ(Find<QLabel>("lblSay")->text(), "Say");
  EXPECT_EQ(Find<QLabel>("CapturedPiecesLabel")->text(), "Captured Pieces");
  auto* say = Find<QComboBox>("cmbSay");
  ASSERT_EQ(say->count(), 4);
  EXPECT_EQ(say->itemText(3), "Draw");
  EXPECT_EQ(say->currentIndex(), 0);
  EXPECT_FALSE(say->isEditable());
  EXPECT_EQ(Find<QAction>("EditMoveItem")->text(), "Edit Move");
  EXPECT_EQ(Find<QAction>("DeleteLastMoveItem")->text(), "Delete Last Move");
  EXPECT_TRUE(Find<QAction>("PrintListItem")->isEnabled());
  EXPECT_EQ(Find<QAction>("PrintListItem")->text(), "Print Move List");
}

// Counts the paint events of a window and its children.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCount() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr &&
        (widget == window_ || window_->isAncestorOf(widget))) {
      ++paints;
    }
    return false;
  }

 private:
  QWidget* window_;
};

TEST_F(ScoreSheetWindowTest, ARunningSecondRepaintsTheClockAndNotTheSheet) {
  PlayOpeningWithACapture();
  PressClock(1);
  QTest::qWait(50);  // the press's and the capture's repaints are done
  const PaintCount sheet(&Sheet());
  const PaintCount clockFace(window.get());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(timer.FireAtDeadline());
    QCoreApplication::processEvents();
  }
  EXPECT_GT(clockFace.paints, 0) << "the running clock's label";
  EXPECT_EQ(sheet.paints, 0);
  // The count sees the sheet's own changes.
  ClickSquare("g1");
  ClickSquare("f3");
  QCoreApplication::processEvents();
  EXPECT_GT(sheet.paints, 0);
}

// At the start the clock is drawn first; the sheet is built just after the
// clock's first paint, and the pair is laid out as a load without the wait
// lays it out.
TEST_F(ScoreSheetWindowTest, TheStartBuildsTheSheetAfterTheClocksFirstPaint) {
  Menu("ShowItem");  // the sheet opens with the clock
  const QPoint clockAt = window->pos(), sheetAt = Sheet().pos();
  for (const bool finishAtOnce : {false, true}) {
    SCOPED_TRACE(finishAtOnce);
    windows.reset();
    window = std::make_unique<ClockWindow>(engine, app, *source, texts::TextTable::Builtin());
    windows =
        std::make_unique<ProgramWindows>(*window, engine, *store, app, texts::TextTable::Builtin());
    window->BuildScoreSheetAfterFirstPaint();
    window->show();
    window->Load();
    ASSERT_TRUE(engine.Options().OpenScoreSheet);
    EXPECT_EQ(windows->ScoreSheet(), nullptr);
    if (finishAtOnce) {
      window->FinishStartLayout();  // a recovered game needs the sheet now
      EXPECT_NE(windows->ScoreSheet(), nullptr);
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return windows->ScoreSheet() != nullptr; }));
    }
    ASSERT_NE(windows->ScoreSheet(), nullptr);
    EXPECT_TRUE(windows->ScoreSheet()->isVisible());
    // The empty lists fill their area, laid out after the sheet's first drawing.
    QCoreApplication::processEvents();
    const auto* area = windows->ScoreSheet()->findChild<QScrollArea*>("MoveListsArea");
    for (const char* name : {"WhiteMoveList", "BlackMoveList"}) {
      EXPECT_EQ(windows->ScoreSheet()->findChild<QListWidget*>(name)->height(),
                area->viewport()->height())
          << name;
    }
    EXPECT_EQ(window->pos(), clockAt);
    EXPECT_EQ(windows->ScoreSheet()->pos(), sheetAt);
    // The keys go to the clock, waiting for Black, not to the sheet just shown.
    QPushButton* black = window->findChild<QPushButton*>("ClockButton1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return black->hasFocus(); }));
  }
}

// At 1.5x and 2x a game is played by clicks where the squares are drawn:
// the positions come from the face's scale, not from the widgets.
TEST_F(ScoreSheetWindowTest, ALargerSheetIsPlayedByClicksWhereItDrawsTheSquares) {
  for (double factor : {1.5, 2.0}) {
    SCOPED_TRACE(factor);
    Menu("CloseItem");
    Menu("ResetItem");
    ScoreSheetWindow& sheet = Sheet();
    sheet.resize(static_cast<int>(std::ceil(601 * factor)),
                 static_cast<int>(std::ceil(207 * factor)) + 30);
    QCoreApplication::processEvents();
    ASSERT_NEAR(sheet.FaceFactor(), factor, 0.01);
    const clock::FaceScale fit = clock::FitFace(9015, 3105, sheet.width(), sheet.height());
    EXPECT_GT(fit.Top, 0) << "the taller window centres the face";
    // A click `dx`, `dy` twips into the square.
    auto click = [&](const char* name, int dx = 165, int dy = 165) {
      const int square = (name[0] - 'a' + 1) * 10 + (name[1] - '0');
      const scoresheet::Rect r = scoresheet::layout::SquareRect(square);
      const QPoint at(static_cast<int>(fit.ToPixelsX(r.Left + dx)),
                      static_cast<int>(fit.ToPixelsY(r.Top + dy)));
      QWidget* target = sheet.childAt(at);
      ASSERT_NE(target, nullptr) << name;
      QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&sheet, at));
    };
    PressClock(1);
    click("e2");
    click("e4");
    PressClock(0);
    click("g8", 20, 300);  // the square's edge, beside the knight: nothing picked up
    click("f6");
    EXPECT_TRUE(Rows(List(1)).isEmpty());
    click("g8");
    click("f6");
    PressClock(1);
    EXPECT_EQ(Rows(List(0)), QStringList({"1. e2-e4"}));
    EXPECT_EQ(Rows(List(1)), QStringList({"1. g8-f6"}));
    // The lists in their scroll area scale with the rest.
    EXPECT_NEAR(List(1)->width(), Px(1335) * factor, 1);
    EXPECT_NEAR(List(1)->font().pointSizeF(), 7.5 * factor, 0.01);
    // The pictures are drawn at the face's size, for the screen's pixels.
    QLabel* knight = Find<QLabel>("BlackPieceImages66");
    EXPECT_EQ(knight->width(), static_cast<int>(std::lround(16 * factor)));
    EXPECT_EQ(knight->pixmap().width(),
              static_cast<int>(std::ceil(knight->width() * knight->devicePixelRatioF())));
  }
}

// Sizes stored by an earlier run.
class StoredSizesTest : public ScoreSheetWindowTest {
 protected:
  StoredSizesTest() {
    options.ClockWindowSize = {2 * Px(9015), 2 * Px(3615)};
    options.ScoreSheetWindowSize = {902, 311};
  }
};

TEST_F(StoredSizesTest, WindowSizesAndFullScreenAreKeptForTheNextRun) {
  QCoreApplication::processEvents();
  EXPECT_EQ(window->centralWidget()->size(), QSize(2 * Px(9015), 2 * Px(3615)));
  EXPECT_DOUBLE_EQ(window->FaceFactor(), 2.0);
  EXPECT_EQ(Sheet().size(), QSize(902, 311)) << "the sheet opened at the load";
  EXPECT_NEAR(Sheet().FaceFactor(), 1.5, 0.01);
  // Closing the sheet keeps its size; the next one opens at it.
  Sheet().resize(1202, 414);
  Menu("CloseItem");
  EXPECT_EQ(options.ScoreSheetWindowSize, (settings::WindowSize{1202, 414}));
  EXPECT_EQ(Sheet().size(), QSize(1202, 414));
  Sheet().resize(1502, 517);
  window->SetFullScreen(true);
  QCoreApplication::processEvents();
  window->close();
  EXPECT_EQ(optionSaves, 1);
  EXPECT_TRUE(options.ClockFullScreen);
  // The size the window has when it is not full screen.
  EXPECT_EQ(options.ClockWindowSize, (settings::WindowSize{2 * Px(9015), 2 * Px(3615)}));
  EXPECT_EQ(options.ScoreSheetWindowSize, (settings::WindowSize{1502, 517}));
}

TEST_F(ScoreSheetWindowTest, SpeaksTheLanguageStoredWhenItOpens) {
  Menu("CloseItem");
  ASSERT_EQ(windows->ScoreSheet(), nullptr);
  ASSERT_TRUE(store->LocateSettingsFile());
  ASSERT_TRUE(store->WriteRecord(settings::SetupDialogValues{}, 3));
  EXPECT_EQ(Find<QLabel>("CapturedPiecesLabel")->text(), "Pièces prises");
  EXPECT_EQ(Find<QLabel>("lblSay")->text(), "Dire");
  EXPECT_EQ(app.Language.Index(), 3);
  EXPECT_EQ(Sheet().windowTitle(), "SCORIX");
}

TEST_F(ScoreSheetWindowTest, MovesClickedOnTheBoardFillTheListsAndTheTrays) {
  PlayOpeningWithACapture();
  EXPECT_EQ(Rows(List(0)), QStringList({"1. e2-e4", "2. d2-d4"}));
  EXPECT_EQ(Rows(List(1)), QStringList({"1. e7-e5", "2. e5xd4"}));
  EXPECT_EQ(List(1)->currentRow(), 1);
  EXPECT_EQ(VisiblePieces("White"), 15);
  EXPECT_EQ(VisiblePieces("Black"), 16);
  EXPECT_NE(Sheet().findChild<QWidget*>("BlackPieceImages44"), nullptr);
  EXPECT_EQ(Sheet().findChild<QWidget*>("WhitePieceImages44"), nullptr);
  EXPECT_EQ(Sheet().findChild<QWidget*>("WhitePieceImages52"), nullptr);
  EXPECT_TRUE(Find("imgCapturedWP0")->isVisible());
  EXPECT_EQ(Find("imgCapturedWP0")->toolTip(), "White pawn");
  EXPECT_EQ(VisibleTraySlots(), 1);

  // The clock press pads White's list: the row of the move about to be played.
  PressClock(1);
  EXPECT_EQ(Rows(List(1)).size(), 2);
  EXPECT_EQ(scoresheet::GameRecord::MovetextOf(engine).Recorded, "1. e4 e5 2. d4 exd4 ");

  // The edge of an occupied square is the square, not the piece: nothing is
  // picked up there.
  ClickSquare("g1", QPoint(1, 20));
  ClickSquare("f3");
  EXPECT_EQ(Rows(List(0)).size(), 2);
  EXPECT_NE(Sheet().findChild<QWidget*>("WhitePieceImages71"), nullptr);
  // The picture itself is clicked as well as its square.
  QTest::mouseClick(Find("WhitePieceImages71"), Qt::LeftButton, {}, QPoint(8, 8));
  ClickSquare("f3", QPoint(21, 0));
  EXPECT_EQ(Rows(List(0)).last(), "3. g1-f3");
  // A click on a row selects it through the model, the arrows too.
  ClickRow(List(0), 0, Qt::LeftButton);
  EXPECT_EQ(Sheet().Model().List(Player::White).ListIndex(), 0);
  EXPECT_EQ(List(0)->currentRow(), 0);
  QTest::keyClick(List(0), Qt::Key_Down);
  EXPECT_EQ(Sheet().Model().List(Player::White).ListIndex(), 1);
  // A captured pawn taken from its tray goes back onto an empty square.
  QTest::mouseClick(Find("imgCapturedWP0"), Qt::LeftButton, {}, QPoint(8, 8));
  ClickSquare("a4");
  ASSERT_NE(Sheet().findChild<QWidget*>("WhitePieceImages14"), nullptr);
  EXPECT_EQ(Find("WhitePieceImages14")->toolTip(), "White pawn");
  EXPECT_EQ(VisibleTraySlots(), 0);
  QTest::mouseClick(Find("imgPromotionN"), Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(Sheet().Model().Input().PromotionChoice, 'N');
  // A right click selects nothing.
  ClickRow(List(0), 0, Qt::RightButton);
  Sheet().MoveListMenu()->hide();
  EXPECT_EQ(Sheet().Model().List(Player::White).ListIndex(), 1);
}

TEST_F(ScoreSheetWindowTest, AnnouncementsAreChosenNeverTyped) {
  PlayOpeningWithACapture();
  auto* say = Find<QComboBox>("cmbSay");
  QTest::keyClick(say, Qt::Key_R);
  EXPECT_EQ(say->currentIndex(), 0);
  EXPECT_EQ(Sheet().Model().Say().ListIndex, 0);
  // Black checks on his own row, and takes it back by choosing Check again.
  emit say->activated(0);
  EXPECT_EQ(Rows(List(1)).last(), "2. e5xd4+");
  emit say->activated(0);
  EXPECT_EQ(Rows(List(1)).last(), "2. e5xd4");
  say->setCurrentIndex(2);
  emit say->activated(2);  // Black resigns
  EXPECT_EQ(Rows(List(1)).last(), QString(10, ' ') + "1-0");
  EXPECT_EQ(Sheet().Model().Say().ListIndex, 2);
}

TEST_F(ScoreSheetWindowTest, OnlyAPickFromTheOpenedListAnnounces) {
  PlayOpeningWithACapture();
  auto* say = Find<QComboBox>("cmbSay");
  const QStringList white = Rows(List(0)), black = Rows(List(1));
  // Two notches of the wheel and the arrow keys over the closed box.
  for (int notch = 0; notch < 2; ++notch) {
    const QPointF at = say->rect().center();
    QWheelEvent wheel(at, say->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(say, &wheel);
  }
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                            Qt::Key_Home, Qt::Key_Return, Qt::Key_Space}) {
    QTest::keyClick(say, key);
  }
  QTest::keyClick(say, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(say->currentIndex(), 0);
  EXPECT_EQ(Rows(List(0)), white);
  EXPECT_EQ(Rows(List(1)), black);
  EXPECT_GT(engine.State().TimerId, 1) << "no announcement stopped the clock";

  // Opened, the list chooses with the arrows and Enter: Black resigns.
  QTest::keyClick(say, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(say->view()->isVisible());
  QTest::keyClick(say->view(), Qt::Key_Down);
  QTest::keyClick(say->view(), Qt::Key_Down);
  EXPECT_EQ(Rows(List(1)), black) << "moving in the opened list chooses nothing yet";
  QTest::keyClick(say->view(), Qt::Key_Return);
  EXPECT_EQ(Rows(List(1)).last(), QString(10, ' ') + "1-0");
  EXPECT_EQ(say->currentIndex(), 2);
  EXPECT_LE(engine.State().TimerId, 1);
}

TEST_F(ScoreSheetWindowTest, SetupIsShutWheneverTheClockRunsAgain) {
  auto* say = Find<QComboBox>("cmbSay");
  auto announce = [&](int item) { emit say->activated(item); };
  QAction* setup = window->findChild<QAction*>("SetupItem");
  const struct {
    const char* path;
    std::function<void()> run;
  } paths[] = {
      {"a mate taken back by Check",
       [&] {
         PressClock(1);
         ClickSquare("e2");
         ClickSquare("e4");
         announce(scoresheet::SayBox::kMate);
         ASSERT_LE(engine.State().TimerId, 1);
         ASSERT_TRUE(setup->isEnabled());
         announce(scoresheet::SayBox::kCheck);
       }},
      {"a result row deleted, then a move",
       [&] {
         PressClock(1);
         announce(scoresheet::SayBox::kResign);
         ASSERT_LE(engine.State().TimerId, 1);
         ClickRow(List(0), 0, Qt::RightButton);
         Sheet().MoveListMenu()->hide();
         Find<QAction>("DeleteLastMoveItem")->trigger();
         ClickSquare("e2");
         ClickSquare("e4");
       }},
      {"a load, then a move",
       [&] {
         PlayOpeningWithACapture();
         games::GameFiles files(engine, window->Commands(), *store);
         const std::string folder = app.Paths.SavedGamesFolder;
         ASSERT_TRUE(files.WriteGameFiles("club", folder, {2026, 12, 18}, &Sheet().Model()));
         announce(scoresheet::SayBox::kResign);
         files.LoadGame("club", folder, &Sheet().Model());
         ASSERT_LE(engine.State().TimerId, 1);
         ASSERT_TRUE(setup->isEnabled());
         ClickSquare("b8");
         ClickSquare("c6");
       }},
      {"a pause, then the resume", [&] {
         PressClock(1);
         QTest::mouseClick(window->findChild<QPushButton*>("PauseButton0"), Qt::LeftButton);
         QTest::mouseClick(window->findChild<QPushButton*>("PauseButton0"), Qt::LeftButton);
       }}};
  for (const auto& p : paths) {
    Menu("ResetItem");
    p.run();
    ASSERT_GT(engine.State().TimerId, 1) << p.path;
    EXPECT_FALSE(setup->isEnabled()) << p.path;
  }
}

TEST_F(ScoreSheetWindowTest, TheCloseBoxAsksAsScorixCloseDoes) {
  PlayOpeningWithACapture();
  QPointer<ScoreSheetWindow> sheet = windows->ScoreSheet();
  // What the window manager sends when the close box is clicked.
  auto closeBox = [&] {
    QCloseEvent close;
    QApplication::sendEvent(sheet->windowHandle(), &close);
  };

  messages.confirmAnswer = false;
  closeBox();
  EXPECT_EQ(messages.confirms, 1);
  EXPECT_EQ(messages.lastConfirm.title, "Close Scorix Query");
  EXPECT_EQ(windows->ScoreSheet(), sheet.data());
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(List(0)->count(), 2);

  messages.confirmAnswer = true;
  closeBox();
  EXPECT_EQ(messages.confirms, 2);
  EXPECT_EQ(windows->ScoreSheet(), nullptr);

  // The application closing its windows, and the program's end, take the
  // sheet without a question.
  PlayOpeningWithACapture();
  windows->ScoreSheet()->close();
  EXPECT_EQ(windows->ScoreSheet(), nullptr);
  PlayOpeningWithACapture();
  window->close();
  EXPECT_EQ(messages.confirms, 2);
  EXPECT_EQ(windows->ScoreSheet(), nullptr);
}

TEST_F(ScoreSheetWindowTest, TheSayBoxShowsEveryEntryWholeInEachLanguage) {
  for (const int language : {1, 2, 3}) {
    Menu("CloseItem");
    ASSERT_TRUE(store->LocateSettingsFile());
    ASSERT_TRUE(store->WriteRecord(settings::SetupDialogValues{}, language));
    auto* say = Find<QComboBox>("cmbSay");
    const QFontMetrics metrics(say->font());
    QStyleOptionComboBox opt;
    opt.initFrom(say);
    opt.rect = say->rect();
    opt.frame = true;
    const QRect field =
        say->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, say);
    for (int i = 0; i < say->count(); ++i) {
      EXPECT_LE(metrics.horizontalAdvance(say->itemText(i)), field.width() - 2)
          << language << " " << say->itemText(i).toStdString();
    }
    // Within the layout: beside the promotion pictures, under its label.
    EXPECT_GT(say->x(), Find("imgPromotionN")->geometry().right()) << language;
    EXPECT_LE(say->geometry().right(), say->parentWidget()->width() - 1) << language;
    EXPECT_EQ(Find("lblSay")->x(), say->x()) << language;

    say->showPopup();
    QAbstractItemView* view = say->view();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    for (int i = 0; i < say->count(); ++i) {
      const QRect row = view->visualRect(view->model()->index(i, 0));
      EXPECT_LE(metrics.horizontalAdvance(say->itemText(i)), row.width() - 2 * margin)
          << language << " " << say->itemText(i).toStdString();
    }
    say->hidePopup();
  }
}

TEST_F(ScoreSheetWindowTest, LongListsScrollTogetherAndNoRowIsCut) {
  scoresheet::ScoreSheet& model = Sheet().Model();
  for (int n = 1; n <= 130; ++n) {
    model.List(Player::White)
        .Append(n == 15   ? "15. e7-e8=Q+"
                : n < 100 ? scoresheet::MoveRow(n, "e5xd6ep+")
                          : scoresheet::MoveRow(n, "d7xd8=Q#"));
    if (n < 130) model.List(Player::Black).Append(scoresheet::MoveRow(n, "O-O-O+"));
  }
  model.List(Player::Black).Append(QString(7, ' ').toStdString() + "1/2-1/2");
  model.List(Player::White).Select(0);
  model.OnListClick(Player::White, 0);  // a change the window draws
  // A change that does not come through the window's controls is drawn at
  // the next turn of the event loop.
  QCoreApplication::processEvents();
  auto* area = Find<QScrollArea>("MoveListsArea");
  QScrollBar* bar = area->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  for (int i = 0; i < 2; ++i) {
    QListWidget* list = List(i);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0) << "a list never scrolls alone";
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      EXPECT_LE(list->fontMetrics().horizontalAdvance(item->text()),
                list->visualItemRect(item).width() - 2 * margin)
          << item->text().toStdString();
    }
  }
  auto rowTop = [&](int list, int row) {
    return List(list)
        ->viewport()
        ->mapToGlobal(List(list)->visualItemRect(List(list)->item(row)).topLeft())
        .y();
  };
  EXPECT_EQ(bar->value(), 0);
  // The selection on Black's last row scrolls both lists to it.
  model.List(Player::Black).SelectLast();
  model.OnListClick(Player::Black, 129);
  QCoreApplication::processEvents();
  EXPECT_GE(bar->value(), bar->maximum() - 1);
  EXPECT_EQ(rowTop(0, 129), rowTop(1, 129));
  const int top = area->viewport()->mapToGlobal(QPoint(0, 0)).y();
  EXPECT_GE(rowTop(1, 129), top);
  EXPECT_LE(rowTop(1, 129) + List(1)->sizeHintForRow(0), top + area->viewport()->height());
  // The wheel over White's list moves both.
  const QPointF at = List(0)->viewport()->rect().center();
  QWheelEvent wheel(at, List(0)->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(List(0)->viewport(), &wheel);
  EXPECT_LT(bar->value(), bar->maximum());
  EXPECT_EQ(rowTop(0, 60), rowTop(1, 60));
}

TEST_F(ScoreSheetWindowTest, TheEditPanelTakesTypedMovesAndKeepsTheMenuShut) {
  PlayOpeningWithACapture();
  QMenu* menu = Sheet().MoveListMenu();
  ClickRow(List(1), 0, Qt::LeftButton);
  ClickRow(List(1), 0, Qt::RightButton);
  ASSERT_TRUE(menu->isVisible());
  menu->hide();
  Find<QAction>("EditMoveItem")->trigger();

  QWidget* panel = Find("EditPanel");
  auto* box = Find<QLineEdit>("MoveEditBox");
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(Find<QLabel>("EditRowNumberLabel")->text(), "1. ");
  EXPECT_EQ(box->text(), "e7-e5");
  EXPECT_EQ(Sheet().focusWidget(), box);
  // Black's king marks the list being edited and sits on the panel.
  auto* icon = Find<QLabel>("ListHeaderIcons1");
  EXPECT_EQ(icon->frameShape(), QFrame::Box);
  EXPECT_EQ(icon->x(), panel->x());
  EXPECT_EQ(Find<QLabel>("ListHeaderIcons0")->frameShape(), QFrame::NoFrame);

  // No menu over the lists while the panel is shown.
  ClickRow(List(0), 0, Qt::RightButton);
  ClickRow(List(1), 1, Qt::RightButton);
  EXPECT_FALSE(menu->isVisible());

  // The king drags the panel with the left button held.
  const QPoint before = panel->pos();
  QMouseEvent drag(QEvent::MouseMove, QPointF(2, 1), icon->mapToGlobal(QPointF(2, 1)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(icon, &drag);
  EXPECT_EQ(panel->pos(), before + QPoint(2, 1));
  QMouseEvent hover(QEvent::MouseMove, QPointF(2, 1), icon->mapToGlobal(QPointF(2, 1)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(icon, &hover);
  EXPECT_EQ(panel->pos(), before + QPoint(2, 1));

  // The filter drops the 0 and the blank; the ninth character is undone.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "G8 0F6");
  EXPECT_EQ(box->text(), "G8F6");
  QTest::keyClicks(box, "abcde");
  EXPECT_EQ(box->text(), "G8F6abcd");
  // All eight characters show, the widest too.
  QStyleOptionFrame frame;
  frame.initFrom(box);
  frame.rect = box->rect();
  frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
  const QRect contents =
      box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box) - box->textMargins();
  for (const char* text : {"e7xd8=Q+", "O-O-O+", "QQQQQQQQ", "OOOOOOOO", "HHHHHHHH"}) {
    // Two pixels of margin on each side and one for the cursor.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(text) + 1, contents.width() - 4) << text;
  }
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(Rows(List(1)).first(), "1. g8-?");
  EXPECT_EQ(icon->frameShape(), QFrame::NoFrame);

  // With the panel gone the menu opens again; Delete Last Move acts on its list.
  ClickRow(List(0), 0, Qt::RightButton);
  ASSERT_TRUE(menu->isVisible());
  menu->hide();
  Find<QAction>("DeleteLastMoveItem")->trigger();
  EXPECT_EQ(Rows(List(0)), QStringList({"1. e2-e4"}));
}

TEST_F(ScoreSheetWindowTest, ShowAndCloseCreateAndDestroyTheWindow) {
  Menu("ShowItem");
  QPointer<ScoreSheetWindow> first = windows->ScoreSheet();
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(scoresheet::GameRecord::Of(engine).Sheet(), &first->Model());
  // The pair stands one above the other.
  EXPECT_EQ(first->frameGeometry().top(), window->frameGeometry().bottom() + 1);

  Menu("CloseItem");  // empty lists: no question
  EXPECT_EQ(messages.confirms, 0);
  EXPECT_EQ(windows->ScoreSheet(), nullptr);
  EXPECT_EQ(scoresheet::GameRecord::Of(engine).Sheet(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());

  // Opened anew it starts empty; closed by the application it goes at once.
  PlayOpeningWithACapture();
  QPointer<ScoreSheetWindow> second = windows->ScoreSheet();
  EXPECT_EQ(List(0)->count(), 2);
  second->close();
  EXPECT_EQ(windows->ScoreSheet(), nullptr);
  EXPECT_EQ(scoresheet::GameRecord::Of(engine).Sheet(), nullptr);
  EXPECT_FALSE(engine.ScoreSheetVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  // The clock stands alone in the middle of the screen again.
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 1);
  EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 1);
  // The clock goes on alone; a press writes nowhere.
  PressClock(1);
  Menu("ShowItem");
  EXPECT_EQ(List(0)->count(), 0);
  EXPECT_EQ(List(1)->count(), 0);
  EXPECT_EQ(VisiblePieces("White"), 16);
}

}  // namespace
}  // namespace kronopax::ui
