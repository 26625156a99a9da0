// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/after_repaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <string>

namespace kronopax::services {
namespace {

// A window that notes its paints in a shared log.
class NotingWindow : public QWidget {
 public:
  explicit NotingWindow(std::string& log) : log_(log) { resize(40, 30); }

 protected:
  void paintEvent(QPaintEvent*) override { log_ += "paint "; }

 private:
  std::string& log_;
};

TEST(AfterRepaint, TheWorkRunsOnceAfterTheRepaintThatWasAskedFirst) {
  std::string log;
  NotingWindow window(log);
  window.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  log.clear();
  AfterRepaint work([&log] { log += "work "; });

  // As at a press: the window is told to repaint, then the work is asked
  // for, twice.
  window.update();
  work.Ask();
  work.Ask();
  QApplication::processEvents();
  EXPECT_EQ(log, "paint work ");

  // Run at once by its caller, it does not run again from the event.
  log.clear();
  work.Ask();
  work.RunNow();
  work.RunNow();
  QApplication::processEvents();
  EXPECT_EQ(log, "work ");

  // Cancelled, it does not run; asked again, it runs once.
  log.clear();
  work.Ask();
  work.Cancel();
  QApplication::processEvents();
  work.Ask();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(log, "work ");
}

}  // namespace
}  // namespace kronopax::services
