// SPDX-License-Identifier: GPL-3.0-or-later
// How exactly the clock charges each player the time his clock ran.
//
// 1. Simulated: a two-hour game on a fake monotonic clock, with presses at
//    random moments and blocks of the window thread. The engine is compared
//    with a model of a naive clock (one second per delivered event of a
//    free-running 1000 ms timer, events that fall in a block coalesced into
//    one) on the same schedule.
// 2. Real time: one minute with the Qt event loop, the precise Qt timer and
//    the steady clock, presses every 0.3 to 3 s and ten handlers that sleep
//    0.5 to 2 s. Measured against the bench's own microsecond clock.
//
// The last line sums it up for the README.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "clock/clock_engine.h"
#include "clock/quiet_ports.h"
#include "clock/steady_clock.h"
#include "services/qt_timer.h"

namespace {

using kronopax::clock::ClockEngine;
using kronopax::clock::ClockPorts;

// Runs a ClockEngine through two schedules and checks its charged time against a tally kept beside
// it. Simulate steps a fake clock from event to event, then replays the same presses and blocks
// through a one-second counter. RunRealTime lets Qt timers drive presses, sleeps and the end, and
// an observer compares at engine notifications. Both set up the time control with AgreePerGame,
// start White by pressing for Black, and read the engine through ChargedMs, which relies on both
// clocks counting down from kBaseSeconds. main runs one after the other and prints the largest
// differences.
constexpr int32_t kBaseSeconds = 3 * 3600;  // no flag falls in either run
const char* const kNames[2] = {"White", "Black"};

using kronopax::clock::SilentSound;

// Answers yes to both kinds of question, so no dialog can hold up a run. Notices go to stderr and
// stay out of the figures on stdout.
class SilentMessages : public kronopax::clock::MessagePort {
 public:
  void Notice(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "clock_accuracy: message \"%s\"\n", text.c_str());
  }
  void Warning(const std::string& text, const std::string& title) override { Notice(text, title); }
  bool Confirm(const std::string&, const std::string&) override { return true; }
  bool AskYesNo(const std::string&, const std::string&, bool) override { return true; }
};

// Must run before the first press: ChargedMs subtracts the clock value from kBaseSeconds, so it
// needs a count down from exactly that start.
void AgreePerGame(ClockEngine& engine) {
  auto& tc = engine.Tc();
  tc.ClockType = kronopax::clock::kPerGame;
  tc.CountDown = true;
  tc.FirstPeriodTime = {kBaseSeconds, kBaseSeconds};
  tc.SecondPeriodEnabled = false;
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// The time charged so far, the kept fraction included, in ms (exact to the
// nanosecond the engine keeps).
double ChargedMs(const ClockEngine& engine, int p) {
  // With 10797 s on the clock and 250 ms pending this gives 3 * 1000 + 250 = 3250 ms. Leaving out
  // Pending would show up to a second of error that the engine does not have.
  return double(int64_t{kBaseSeconds} - engine.State().ClockValue[kronopax::PlayerAt(p)]) * 1000.0 +
         double(engine.State().Pending[kronopax::PlayerAt(p)].count()) / 1e6;
}

// ------------------------------------------------------------------ simulated

class SimClock : public kronopax::clock::MonotonicClock {
 public:
  kronopax::clock::Nanoseconds Now() const override { return std::chrono::milliseconds(now); }
  int64_t now = 0;
};

// Holds at most one deadline and never fires by itself: the loop in Simulate reads the deadline,
// moves the clock and calls the handler.
class SimTimer : public kronopax::clock::TimerPort {
 public:
  explicit SimTimer(const SimClock& clock) : clock_(clock) {}
  int32_t Create() override {
    exists_ = true;
    return 2;
  }
  int32_t Destroy(int32_t) override {
    exists_ = false;
    deadline.reset();
    return 1;
  }
  void Arm(int64_t delayMs) override {
    // The delay counts from the fake present, so a timer armed late, after a block, is due later
    // too. Without a Create before it, arming does nothing.
    if (exists_) deadline = clock_.now + delayMs;
  }
  void SetHandler(std::function<void()> h) override { handler = std::move(h); }

  std::optional<int64_t> deadline;
  std::function<void()> handler;

 private:
  const SimClock& clock_;
  bool exists_ = false;
};

// Half-open, in ms of game time: a thing due exactly at `end` is no longer held.
struct Block {
  int64_t start, end;
};

// When a thing due at `due` reaches the thread: at once, or when the block
// that holds the thread at that moment ends.
int64_t Delivery(int64_t due, const std::vector<Block>& blocks) {
  // For a block from 1000 to 3500, a thing due at 1000 or 3499 arrives at 3500, and one due at
  // 3500 arrives at once. One lookup is enough because Simulate keeps blocks from touching;
  // otherwise the returned end could lie in the next block.
  for (const auto& b : blocks) {
    if (due >= b.start && due < b.end) return b.end;
  }
  return due;
}

// Index 0 is White, 1 is Black. The Err fields hold the largest difference seen at any sample, not
// the one at the end, so errors that cancel out later still count.
struct SimResult {
  std::array<int64_t, 2> ran{}, engineCharged{}, naiveCharged{};
  std::array<int64_t, 2> engineErr{}, naiveErr{};
  int64_t blockedMs = 0;
  int naiveEvents = 0, naiveLost = 0;
};

SimResult Simulate() {
  constexpr int64_t kGameMs = 2 * 3600 * 1000;
  // A fixed seed repeats the same schedule on each run, so figures from two runs can be compared.
  std::mt19937_64 rng(20240417);
  std::vector<int64_t> presses;
  std::uniform_int_distribution<int64_t> anyMoment(1, kGameMs - 1);
  for (int i = 0; i < 120; ++i) presses.push_back(anyMoment(rng));
  // Both replays below walk the presses with a single rising index and need them in order.
  std::sort(presses.begin(), presses.end());
  std::vector<Block> blocks;
  std::uniform_int_distribution<int64_t> blockMs(200, 5000);
  while (blocks.size() < 30) {
    const int64_t s = anyMoment(rng);
    const Block b{s, s + blockMs(rng)};
    // The + 1 also rejects blocks that merely touch: beside one from 1000 to 3000, a start at 3000
    // is refused and 3001 is accepted.
    const bool overlaps = std::any_of(blocks.begin(), blocks.end(), [&](const Block& o) {
      return b.start < o.end + 1 && o.start < b.end + 1;
    });
    if (!overlaps && b.end < kGameMs) blocks.push_back(b);
  }
  std::sort(blocks.begin(), blocks.end(), [](auto& a, auto& b) { return a.start < b.start; });

  SimResult r;
  for (const auto& b : blocks) r.blockedMs += b.end - b.start;

  // The presses reach the thread at the same moments under both rules; the
  // clock really runs between those moments.
  std::vector<int64_t> pressAt;
  for (int64_t p : presses) pressAt.push_back(Delivery(p, blocks));
  // Who runs after the k-th delivered press: the start at 0 gives White.
  auto runnerAfter = [](size_t pressesDone) { return pressesDone % 2 == 0 ? 0 : 1; };

  // The engine.
  SimClock clock;
  SimTimer timer(clock);
  SilentSound sound;
  SilentMessages messages;
  ClockEngine engine(ClockPorts{sound, messages, timer, clock});
  AgreePerGame(engine);
  engine.PressClock(kronopax::Player::Black);

  std::array<int64_t, 2> ran{};
  int64_t runStart = 0;
  size_t done = 0;
  // Finished stretches plus the open one if p is running. It reads `done` and `runStart`, so a
  // press must update both before the next sample.
  auto realRan = [&](int p, int64_t now) {
    return ran[p] + (runnerAfter(done) == p ? now - runStart : 0);
  };
  auto sampleEngine = [&] {
    for (int p = 0; p < 2; ++p) {
      const auto err = Abs(std::llround(ChargedMs(engine, p)) - realRan(p, clock.now));
      r.engineErr[p] = std::max(r.engineErr[p], err);
    }
  };
  while (true) {
    // INT64_MAX stands for nothing due; when neither a timer nor a press is left, the loop ends
    // through the kGameMs test.
    const int64_t timerDue = timer.deadline.value_or(INT64_MAX);
    const int64_t pressDue = done < presses.size() ? presses[done] : INT64_MAX;
    const int64_t due = std::min(timerDue, pressDue);
    if (due >= kGameMs) break;
    // The clock jumps straight to the delivery moment, and max keeps it from going back. Events
    // held by one block are handled one after another at the same time.
    clock.now = std::max(clock.now, Delivery(due, blocks));
    // On a tie the timer goes first; the naive replay below orders ties the same way.
    if (timerDue <= pressDue) {
      // Cleared before the call because the handler may arm the timer again; clearing afterwards
      // would wipe the new deadline.
      timer.deadline.reset();
      timer.handler();
    } else {
      const int c = runnerAfter(done);
      ran[c] += clock.now - runStart;
      runStart = clock.now;
      engine.PressClock(kronopax::PlayerAt(c));
      ++done;
    }
    sampleEngine();
  }
  clock.now = kGameMs;
  // No event falls on the end itself, so the stretch since the last one has to be charged before
  // the totals are read.
  engine.AccountRunningTime();
  sampleEngine();
  for (int p = 0; p < 2; ++p) {
    r.ran[p] = realRan(p, kGameMs);
    r.engineCharged[p] = std::llround(ChargedMs(engine, p));
  }

  // The naive clock: the grid of the timer created at the start, one second per
  // delivered event to whoever runs at delivery, events of a block coalesced.
  std::array<int64_t, 2> naiveSeconds{};
  std::array<int64_t, 2> naiveRan{};
  int64_t naiveRunStart = 0;
  size_t naiveDone = 0;
  auto sampleNaive = [&](int64_t now) {
    for (int p = 0; p < 2; ++p) {
      const int64_t real = naiveRan[p] + (runnerAfter(naiveDone) == p ? now - naiveRunStart : 0);
      r.naiveErr[p] = std::max(r.naiveErr[p], Abs(naiveSeconds[p] * 1000 - real));
    }
  };
  int64_t lastDelivered = -1;
  // k runs to 7199, one short of the game's end, so delivered and lost events add up to 7199.
  for (int64_t k = 1; k * 1000 < kGameMs; ++k) {
    const int64_t at = Delivery(k * 1000, blocks);
    // Applies the presses that reach the thread before this tick. When a block releases both
    // together, the due times decide: with a block from 10200 to 12500, a press due at 10800 goes
    // before the tick of 11000, one due at 11300 after it.
    while (naiveDone < presses.size() && pressAt[naiveDone] <= at &&
           (pressAt[naiveDone] < at || presses[naiveDone] < k * 1000)) {
      const int c = runnerAfter(naiveDone);
      naiveRan[c] += pressAt[naiveDone] - naiveRunStart;
      naiveRunStart = pressAt[naiveDone];
      ++naiveDone;
      sampleNaive(naiveRunStart);
    }
    // In that same block the ticks of 11000 and 12000 both arrive at 12500: the first adds a
    // second, the other is lost.
    if (at == lastDelivered) {
      ++r.naiveLost;  // the platform holds one pending event per timer
      continue;
    }
    lastDelivered = at;
    ++r.naiveEvents;
    // The whole second goes to whoever runs at delivery, even if the other player used most of it.
    naiveSeconds[runnerAfter(naiveDone)] += 1;
    sampleNaive(at);
  }
  // Presses delivered after the last tick still change who runs, and the final sample needs that.
  while (naiveDone < presses.size()) {
    const int c = runnerAfter(naiveDone);
    naiveRan[c] += pressAt[naiveDone] - naiveRunStart;
    naiveRunStart = pressAt[naiveDone];
    ++naiveDone;
    sampleNaive(naiveRunStart);
  }
  sampleNaive(kGameMs);
  for (int p = 0; p < 2; ++p) r.naiveCharged[p] = naiveSeconds[p] * 1000;
  return r;
}

// ------------------------------------------------------------------ real time

struct RealResult {
  // All times are in ms. `leftOut` counts the label changes whose lag was not taken because the
  // second fell due inside a block.
  std::array<double, 2> trueRan{};
  std::array<double, 2> engineRan{};
  double maxErrMs = 0;
  std::vector<double> lags;
  int leftOut = 0;
  int presses = 0;
  double blockedMs = 0;
};

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

RealResult RunRealTime(int seconds) {
  RealResult r;
  kronopax::clock::SteadyClock clock;
  kronopax::services::QtClockTimer timer;
  SilentSound sound;
  SilentMessages messages;
  ClockEngine engine(ClockPorts{sound, messages, timer, clock});
  AgreePerGame(engine);

  std::mt19937_64 rng(19870611);
  std::uniform_int_distribution<int> pressGap(300, 3000);
  std::uniform_int_distribution<int> blockMs(500, 2000);
  std::uniform_int_distribution<int> jitter(0, 1500);

  std::array<double, 2> ran{};
  double runStart = 0;
  int running = 0;
  std::vector<std::pair<double, double>> blocks;
  kronopax::ByPlayer<std::string> shown = engine.Face().TimeLabel;
  auto trueRan = [&](int p, double now) { return ran[p] + (p == running ? now - runStart : 0); };

  const auto observing = engine.AddObserver([&] {
    // Read after the engine has done its charging, so the short time between its clock reading and
    // this one counts as error.
    const double now = NowMs();
    for (int p = 0; p < 2; ++p) {
      const double err = std::fabs(ChargedMs(engine, p) - trueRan(p, now));
      r.maxErrMs = std::max(r.maxErrMs, err);
      const kronopax::Player player = kronopax::PlayerAt(static_cast<size_t>(p));
      if (engine.Face().TimeLabel[player] == shown[player]) continue;
      shown[player] = engine.Face().TimeLabel[player];
      // The value now shown became due when his clock had run this long.
      const double due =
          (double{kBaseSeconds} - engine.State().ClockValue[kronopax::PlayerAt(p)]) * 1000.0;
      // If 10795 s is now shown, it was due after 5000 ms of running; with 5003.2 ms really run
      // the lag is 3.2 ms, and the boundary lay that far before now.
      const double lag = trueRan(p, now) - due;
      const double boundaryAt = now - lag;
      // Such a lag would measure the sleep rather than the timer. The block is already listed
      // here, since its handler adds it before the event loop can go on.
      const bool inBlock = std::any_of(blocks.begin(), blocks.end(), [&](auto& b) {
        return boundaryAt >= b.first && boundaryAt <= b.second + 1.0;
      });
      if (inBlock) {
        ++r.leftOut;
      } else {
        r.lags.push_back(lag);
      }
    }
  });

  QTimer pressTimer;
  pressTimer.setTimerType(Qt::PreciseTimer);
  pressTimer.setSingleShot(true);
  QObject::connect(&pressTimer, &QTimer::timeout, [&] {
    const double now = NowMs();
    // The tally changes hands before PressClock, so that an observer called during the press finds
    // the new runner and start.
    ran[running] += now - runStart;
    runStart = now;
    const int presser = running;
    running = 1 - running;
    ++r.presses;
    engine.PressClock(kronopax::PlayerAt(presser));
    pressTimer.start(pressGap(rng));
  });

  std::vector<std::unique_ptr<QTimer>> blockTimers;
  for (int k = 0; k < 10; ++k) {
    // At 60 s each block has a slot of 6000 ms. It starts at most 2500 ms into the slot and sleeps
    // about 2000 ms at most, so blocks stay apart and the last ends before the end timer. A much
    // shorter run would break this.
    const int at = seconds * 1000 * k / 10 + 1000 + jitter(rng);
    const int ms = blockMs(rng);
    auto t = std::make_unique<QTimer>();
    t->setTimerType(Qt::PreciseTimer);
    t->setSingleShot(true);
    // `ms` is captured by value because it ends with the loop pass; the rest outlives the event
    // loop.
    QObject::connect(t.get(), &QTimer::timeout, [&, ms] {
      const double from = NowMs();
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      const double to = NowMs();
      blocks.emplace_back(from, to);
      r.blockedMs += to - from;
    });
    t->start(at);
    // Keeps the timer alive; destroyed at the end of the pass, it would never fire.
    blockTimers.push_back(std::move(t));
  }

  QTimer endTimer;
  endTimer.setTimerType(Qt::PreciseTimer);
  endTimer.setSingleShot(true);
  QObject::connect(&endTimer, &QTimer::timeout, [&] {
    {
      // The inner braces end this scope, and run its destructor, before the final totals are read.
      const ClockEngine::ChangeScope notice(engine, kronopax::clock::Changes::All());
      engine.AccountRunningTime();
    }
    const double now = NowMs();
    for (int p = 0; p < 2; ++p) {
      r.trueRan[p] = trueRan(p, now);
      r.engineRan[p] = ChargedMs(engine, p);
    }
    QCoreApplication::quit();
  });

  // Black's first press starts White's clock.
  runStart = NowMs();
  running = 0;
  engine.PressClock(kronopax::Player::Black);
  pressTimer.start(pressGap(rng));
  endTimer.start(seconds * 1000);
  QCoreApplication::exec();
  return r;
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Nearest rank: with 50 values and q = 0.95, ceil(47.5) - 1 = 47, the 48th smallest. An empty
  // list gives 0.
  const size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);

  const SimResult sim = Simulate();
  // The counts 120 and 30 here, and the 10 blocks of the real-time line, are plain text and must
  // be changed along with the loops that make them.
  std::printf("Simulated two-hour game: 120 presses, 30 blocks (%.1f s blocked in all)\n",
              static_cast<double>(sim.blockedMs) / 1000.0);
  std::printf("  naive clock: %d events delivered, %d lost in blocks\n", sim.naiveEvents,
              sim.naiveLost);
  std::printf("  %-6s %12s %14s %11s %14s %11s\n", "player", "ran_ms", "engine_ms", "engine_err",
              "naive_ms", "naive_err");
  for (int p = 0; p < 2; ++p) {
    std::printf("  %-6s %12lld %14lld %11lld %14lld %11lld\n", kNames[p],
                static_cast<long long>(sim.ran[p]), static_cast<long long>(sim.engineCharged[p]),
                static_cast<long long>(sim.engineErr[p]),
                static_cast<long long>(sim.naiveCharged[p]),
                static_cast<long long>(sim.naiveErr[p]));
  }

  constexpr int kRealSeconds = 60;
  const RealResult real = RunRealTime(kRealSeconds);
  std::printf("Real time: %d s, %d presses, 10 blocks (%.1f s blocked in all)\n", kRealSeconds,
              real.presses, real.blockedMs / 1000.0);
  std::printf("  %-6s %14s %14s\n", "player", "true_ran_ms", "engine_ms");
  for (int p = 0; p < 2; ++p) {
    std::printf("  %-6s %14.3f %14.3f\n", kNames[p], real.trueRan[p], real.engineRan[p]);
  }
  const double p50 = Percentile(real.lags, 0.50);
  const double p95 = Percentile(real.lags, 0.95);
  const double lagMax =
      real.lags.empty() ? 0 : *std::max_element(real.lags.begin(), real.lags.end());
  const double lagMin =
      real.lags.empty() ? 0 : *std::min_element(real.lags.begin(), real.lags.end());
  std::printf("  largest |engine - true| remaining time: %.2f ms\n", real.maxErrMs);
  std::printf("  display lag after a true second: %zu changes (%d inside blocks left out)\n",
              real.lags.size(), real.leftOut);
  std::printf("    min %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n", lagMin, p50, p95,
              lagMax);

  const int64_t simErr = std::max(sim.engineErr[0], sim.engineErr[1]);
  const int64_t naiveErr = std::max(sim.naiveErr[0], sim.naiveErr[1]);
  std::printf(
      "clock_accuracy: simulated_error_ms=%lld naive_clock_error_ms=%lld realtime_error_ms=%.2f "
      "lag_p95_ms=%lld lag_min_ms=%.3f\n",
      static_cast<long long>(simErr), static_cast<long long>(naiveErr), real.maxErrMs,
      static_cast<long long>(std::ceil(std::max(0.0, p95))), lagMin);
  return 0;
}
