// SPDX-License-Identifier: GPL-3.0-or-later
// What the clock face costs while a clock runs.
//
// 1. CPU time of one second of a running clock, measured over five seconds of
//    the Qt event loop with the precise timer and the steady clock: in the
//    last ten seconds (tenths, every 100 ms) beside the whole-second display
//    (the baseline), with the paints each widget received.
// 2. How late the tenths' reading is painted after the true tenth.
// 3. One full repaint of the face at the normal size and at 3840 x 2160, and
//    one relayout from the one to the other.
//
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise; the last
// line sums it up for the README.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clock/clock_engine.h"
#include "clock/quiet_ports.h"
#include "clock/steady_clock.h"
#include "services/qt_timer.h"
#include "texts/text_table.h"
#include "ui/clock_window.h"

namespace {

using namespace kronopax;

class Setup : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = {clock::kPerGame, true, {seconds, seconds}, {0, 0}, {0, 0}, 40, false};
    engine.Options().PlayerNames = {"Anna Larsen", "Ben Okafor"};
  }
  int seconds = 1200;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Counts paints per widget, and the lag of each painted tenths reading.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(clock::ClockEngine& engine) : engine_(engine) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && counting) {
      ++paints[watched->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                               : watched->objectName()];
      auto* label = qobject_cast<QLabel*>(watched);
      if (label != nullptr && label->objectName() == QLatin1String("TimeLabel0")) {
        const QString text = label->text();
        const int dot = text.indexOf('.');
        if (dot > 0) {
          const QStringList hms = text.left(dot).split(':');
          const int64_t tenths =
              (hms[0].toLongLong() * 3600 + hms[1].toLongLong() * 60 + hms[2].toLongLong()) * 10 +
              text.mid(dot + 1).toLongLong();
          lags.push_back(tenths * 100 - engine_.RemainingMs(kronopax::Player::White));
        }
      }
    }
    return false;
  }
  bool counting = false;
  QMap<QString, int> paints;
  std::vector<int64_t> lags;

 private:
  clock::ClockEngine& engine_;
};

struct Run {
  double cpuPercent = 0;
  QMap<QString, int> paints;
  std::vector<int64_t> lags;
};

// Five seconds of White's clock from `seconds` left, the window `size` large.
Run RunClock(int seconds, QSize size) {
  clock::SilentSound sound;
  clock::QuietMessages messages(true);
  services::QtClockTimer timer;
  clock::SteadyClock steady;
  clock::ClockEngine engine({sound, messages, timer, steady});
  app::AppState state;
  Setup setup;
  setup.seconds = seconds;
  ui::ClockWindow window(engine, state, setup, texts::TextTable::Builtin());
  window.show();
  window.Load();
  window.resize(size);
  PaintCounter counter(engine);
  qApp->installEventFilter(&counter);
  engine.PressClock(kronopax::Player::Black);
  QCoreApplication::processEvents();
  counter.counting = true;
  const double cpu0 = CpuSeconds();
  QTimer::singleShot(5000, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  const double cpu = CpuSeconds() - cpu0;
  counter.counting = false;
  qApp->removeEventFilter(&counter);
  return {cpu / 5.0 * 100.0, counter.paints, counter.lags};
}

// The whole face and every widget on it drawn once, as a window system
// asks after an expose, into an image of the stage's size.
double RepaintMs(QWidget& w, int times) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  w.render(&image);  // the first drawing renders the pictures and fonts
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < times; ++i) w.render(&image);
  return t.nsecsElapsed() / 1e6 / times;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  std::printf("# one second of a running clock (mean of 5 s), window 1202 x 512 and 3840 x 2160\n");
  const Run seconds = RunClock(1200, QSize(1202, 512));
  const Run tenths = RunClock(9, QSize(1202, 512));
  const Run seconds4k = RunClock(1200, QSize(3840, 2160));
  const Run tenths4k = RunClock(9, QSize(3840, 2160));
  std::printf("%-28s %10s %10s\n", "figure", "tenths", "baseline");
  std::printf("%-28s %10.2f %10.2f\n", "cpu_percent_of_one_core", tenths.cpuPercent,
              seconds.cpuPercent);
  std::printf("%-28s %10.2f %10.2f\n", "cpu_percent_4k", tenths4k.cpuPercent, seconds4k.cpuPercent);
  QStringList names = tenths.paints.keys() + seconds.paints.keys();
  names.removeDuplicates();
  names.sort();
  for (const QString& name : names) {
    std::printf("paints_%-21s %10d %10d\n", qPrintable(name), tenths.paints.value(name),
                seconds.paints.value(name));
  }
  std::vector<int64_t> lags = tenths.lags;
  std::sort(lags.begin(), lags.end());
  const int64_t p95 = lags.empty() ? -1 : lags[lags.size() * 95 / 100];
  const int64_t worst = lags.empty() ? -1 : lags.back();
  std::printf("tenths_lag_p95_ms            %10lld\n", static_cast<long long>(p95));
  std::printf("tenths_lag_max_ms            %10lld\n", static_cast<long long>(worst));

  std::printf("# full repaint of the face\n");
  clock::SilentSound sound;
  clock::QuietMessages messages(true);
  services::QtClockTimer timer;
  clock::SteadyClock steady;
  clock::ClockEngine engine({sound, messages, timer, steady});
  app::AppState state;
  Setup setup;
  ui::ClockWindow window(engine, state, setup, texts::TextTable::Builtin());
  window.show();
  window.Load();
  QCoreApplication::processEvents();
  QWidget* stage = window.centralWidget();
  const double normal = RepaintMs(*stage, 50);
  QElapsedTimer relayout;
  relayout.start();
  window.resize(3840, 2160);
  QCoreApplication::processEvents();
  const double relayoutMs = relayout.nsecsElapsed() / 1e6;
  const double uhd = RepaintMs(*stage, 20);
  std::printf("%-28s %10.2f (%dx%d)\n", "repaint_normal_ms", normal, 601, 241);
  std::printf("%-28s %10.2f (%dx%d, factor %.2f)\n", "repaint_4k_ms", uhd, stage->width(),
              stage->height(), window.FaceFactor());
  std::printf("%-28s %10.2f\n", "relayout_to_4k_ms", relayoutMs);
  std::printf(
      "summary: tenths %.2f%% of one core at 2x, %.2f%% at 4K (whole seconds %.2f%%, "
      "%.2f%%), lag p95 %lld ms, 4K repaint %.1f ms\n",
      tenths.cpuPercent, tenths4k.cpuPercent, seconds.cpuPercent, seconds4k.cpuPercent,
      static_cast<long long>(p95), uhd);
  return 0;
}
