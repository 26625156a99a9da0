// SPDX-License-Identifier: GPL-3.0-or-later
// The clock and the score sheet on a desktop with a window manager, which
// frames each window only after it is shown. Run by with_window_manager.sh;
// on any other platform the tests skip.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "program_fixture.h"
#include "ui/score_sheet_window.h"

namespace kronopax::ui {
namespace {

class WindowManagerTest : public ProgramFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "needs an X server with a window manager (with_window_manager.sh)";
    }
    ProgramFixture::SetUp();
  }
  static bool Framed(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->frameGeometry().top() < w->geometry().top();
  }
  // Waits until the window manager has framed both windows and the layout
  // has had its say.
  ScoreSheetWindow* FramedPair() {
    ScoreSheetWindow* sheet = windows->ScoreSheet();
    EXPECT_NE(sheet, nullptr);
    if (sheet == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Framed(window.get()) && Framed(sheet); }, 5000))
        << "no window manager framed the windows";
    // The layout follows the frames' arrival, and the window manager the
    // layout's moves: the pair settles a moment later (the checks tell).
    static_cast<void>(QTest::qWaitFor(
        [&] { return sheet->frameGeometry().top() == window->frameGeometry().bottom() + 1; },
        3000));
    return sheet;
  }
  void ExpectThePairStacked(const QWidget* sheet, const char* when) {
    const QRect clock = window->frameGeometry(), below = sheet->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_EQ(below.top(), clock.bottom() + 1) << when << ": the sheet's title bar stands "
                                               << "right under the clock, covering nothing";
    EXPECT_EQ(below.left(), clock.left()) << when;
    const int pairMiddle = (clock.top() + below.bottom()) / 2;
    EXPECT_LE(std::abs(pairMiddle - screen.center().y()), 1) << when;
    EXPECT_LE(std::abs(clock.center().x() - screen.center().x()), 1) << when;
  }
};

TEST_F(WindowManagerTest, AtStartThePairIsLaidOutWithItsFramesAndTheClockHasTheKeys) {
  ScoreSheetWindow* sheet = FramedPair();
  ASSERT_NE(sheet, nullptr);
  ExpectThePairStacked(sheet, "at start");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 2000))
      << "SPACE goes to the clock at start";

  // Closed and shown again, the new sheet stands under the clock as well.
  window->findChild<QAction*>("CloseItem")->trigger();
  ASSERT_EQ(windows->ScoreSheet(), nullptr);
  window->findChild<QAction*>("ShowItem")->trigger();
  sheet = FramedPair();
  ASSERT_NE(sheet, nullptr);
  ExpectThePairStacked(sheet, "after Scorix > Show");
}

}  // namespace
}  // namespace kronopax::ui
