// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window of window_cost: a QWidget with two labels, one that a 1 s
// timer writes the time into and one that a key press changes. A program of
// its own, linked with Qt Widgets only, so that its start loads no more than
// such a window needs. Run by window_cost as `window_cost_bare <spawn ns>`.

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "window_cost_probe.h"

namespace {

using namespace window_cost;

class BareWindow : public QWidget {
 public:
  BareWindow() {
    setObjectName("BareWindow");
    auto* layout = new QVBoxLayout(this);
    time_ = new QLabel("00:00:00", this);
    pressed_ = new QLabel("0", this);
    QFont big = time_->font();
    big.setPointSize(48);
    time_->setFont(big);
    layout->addWidget(time_);
    layout->addWidget(pressed_);
    setFocusPolicy(Qt::StrongFocus);
    resize(601, 262);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
      ++seconds_;
      time_->setText(QString::asprintf("00:%02d:%02d", seconds_ / 60 % 60, seconds_ % 60));
    });
    timer_.start();
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { pressed_->setText(QString::number(++presses_)); }

 private:
  QLabel* time_;
  QLabel* pressed_;
  QTimer timer_;
  int seconds_ = 0, presses_ = 0;
};

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallProbe();
  probe->mainWindow = "BareWindow";
  BareWindow window;
  window.show();
  window.activateWindow();
  window.setFocus();
  QTimer::singleShot(0, [&window] {
    Measure([&window] { QTest::keyClick(&window, Qt::Key_Space); },
            [] {
              PrintStart("BareWindow", "start_first_paint_ms");
              QCoreApplication::quit();
            });
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc < 2) return 2;
  spawnedAtNs = std::strtoll(argv[1], nullptr, 10);
  int one = 1;
  return Run(one, argv);
}
