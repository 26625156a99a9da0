// SPDX-License-Identifier: GPL-3.0-or-later
// How evenly the paused running time blinks: the clock window is paused and
// the moments its time label changes are taken for a number of blinks, side
// by side with a coarse 500 ms Qt timer (the kind the blink once used) in the
// same event loop. Prints the shortest and longest gap of each and the
// largest distance from 500 ms.
//
//   blink_rhythm [blinks]    (default 40; offscreen unless QT_QPA_PLATFORM says otherwise)

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tests/clock/clock_fakes.h"
#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "texts/text_table.h"
#include "ui/clock_window.h"

namespace {

using namespace kronopax;

class PerGame : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = {clock::kPerGame, true, {600, 600}, {0, 0}, {0, 0}, 40, false};
  }
};

struct Gaps {
  std::vector<qint64> ms;
  void Print(const char* name) const {
    if (ms.empty()) return;
    const auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
    qint64 worst = 0;
    for (const qint64 g : ms) worst = std::max(worst, std::llabs(g - 500));
    std::printf("blink_rhythm: %s gaps=%zu min_ms=%lld max_ms=%lld worst_off_500_ms=%lld\n", name,
                ms.size(), static_cast<long long>(*lo), static_cast<long long>(*hi),
                static_cast<long long>(worst));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qtApp(argc, argv);
  const int blinks = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;

  app::AppState state;
  clock::testing::FakeClock monotonic;
  clock::testing::FakeTimer timer(monotonic);
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  PerGame setup;
  clock::ClockEngine engine({sound, messages, timer, monotonic});
  ui::ClockWindow window(engine, state, setup, texts::TextTable::Builtin());
  window.show();
  window.Load();
  window.Commands().StartCommand();
  window.Commands().PauseButtonClick(Player::White);

  QElapsedTimer since;
  since.start();
  Gaps blink, coarse;
  qint64 lastBlink = -1, lastCoarse = -1;
  const QLabel* label = window.findChild<QLabel*>("TimeLabel0");
  QString shown = label->text();
  // Runs after the window's own redraw (its observer came first): the label
  // tells when the blink changed it.
  const auto observing = engine.AddObserver([&] {
    if (label->text() == shown) return;
    shown = label->text();
    const qint64 now = since.elapsed();
    if (lastBlink >= 0) blink.ms.push_back(now - lastBlink);
    lastBlink = now;
    if (static_cast<int>(blink.ms.size()) >= blinks) qtApp.quit();
  });
  QTimer coarseTimer;
  coarseTimer.setTimerType(Qt::CoarseTimer);
  coarseTimer.setInterval(500);
  QObject::connect(&coarseTimer, &QTimer::timeout, [&] {
    const qint64 now = since.elapsed();
    if (lastCoarse >= 0) coarse.ms.push_back(now - lastCoarse);
    lastCoarse = now;
  });
  coarseTimer.start();
  QApplication::exec();
  blink.Print("window_blink");
  coarse.Print("coarse_baseline");
  return 0;
}
