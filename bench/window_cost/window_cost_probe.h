// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measuring part of window_cost, the same in the program's child and in
// the bare window's: paints, CPU and the timings of a press and of a tick.

#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace window_cost {

// WINDOW_COST_PRESSES makes the part of the presses longer, for a profiler.
inline const int kPresses = [] {
  const char* s = std::getenv("WINDOW_COST_PRESSES");
  return s != nullptr ? std::max(1, std::atoi(s)) : 20;
}();
inline constexpr int kPressGapMs = 150;
// WINDOW_COST_TICK_SECONDS makes the running clock's part longer, for a profiler.
inline const int kTickSeconds = [] {
  const char* s = std::getenv("WINDOW_COST_TICK_SECONDS");
  return s != nullptr ? std::max(1, std::atoi(s)) : 5;
}();

inline int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The CPU of the whole process (its threads for sound and the recovery
// files included) and of the window thread alone.
inline double CpuMs(clockid_t which = CLOCK_PROCESS_CPUTIME_ID) {
  timespec t{};
  clock_gettime(which, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
inline double WindowThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

// The CPU of each thread of the process, summed by thread name (the window
// thread is "window"), from the kernel's clock of each thread.
inline QMap<QString, double> ThreadCpuMs() {
  QMap<QString, double> byName;
  const pid_t window = gettid();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    const pid_t tid = std::atoi(entry.path().filename().c_str());
    std::string name;
    std::getline(std::ifstream(entry.path() / "comm"), name);
    // The clock id of another thread of this process: ~tid << 3 | CPUCLOCK_PERTHREAD | SCHED.
    const clockid_t clock = clockid_t((~unsigned(tid)) << 3) | 6;
    byName[tid == window ? QStringLiteral("window") : QString::fromStdString(name)] += CpuMs(clock);
  }
  return byName;
}

// A field of /proc/thread-self/status or /proc/self/status ("VmHWM").
inline long StatusField(const char* file, const std::string& field) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0)
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

inline long WindowThreadWakeUps() {
  return StatusField("/proc/thread-self/status", "voluntary_ctxt_switches");
}

// A widget's name for the paint counts: its class and its object name
// without the player's digit ("QLabel TimeLabel").
inline QString PaintName(const QObject* w) {
  QString name = w->objectName();
  while (!name.isEmpty() && name.back().isDigit()) name.chop(1);
  const QString cls = QString::fromLatin1(w->metaObject()->className());
  return name.isEmpty() ? cls : cls + ' ' + name;
}

// Watches every paint of the process: counts them by widget, times each,
// and notes the first paint of each top-level window by its object name.
class PaintProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || inside_) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    const QString top = widget->window()->objectName();
    const int64_t start = NowNs();
    if (!firstPaint.contains(top)) firstPaint[top] = start;
    // The paint is delivered from here, through the widget's own event
    // filters as it would be (the program watches for its first paint), so
    // that its time is known; the delivery that brought it here stops.
    inside_ = true;
    QCoreApplication::instance()->notify(watched, event);
    inside_ = false;
    const int64_t end = NowNs();
    lastPaintEnd = end;
    const QString name = PaintName(watched);
    if (top == mainWindow) {
      lastMainPaintEnd = end;
      mainPaintNs += end - start;
      paintNsByWidget[name] += end - start;
    }
    ++paints[name];
    paintNs += end - start;
    if (onFirstPaint && top == mainWindow) std::exchange(onFirstPaint, nullptr)();
    return true;
  }
  void Reset() {
    paints.clear();
    paintNs = 0;
    lastPaintEnd = 0;
    lastMainPaintEnd = 0;
    mainPaintNs = 0;
  }

  QString mainWindow;
  std::function<void()> onFirstPaint;
  QMap<QString, int64_t> firstPaint;
  QMap<QString, int> paints;
  int64_t paintNs = 0;
  int64_t lastPaintEnd = 0;
  // ... of the main window only: the clock's switch drawn, other windows aside.
  int64_t lastMainPaintEnd = 0;
  int64_t mainPaintNs = 0;
  // The main window's paint time by widget, summed until cleared.
  QMap<QString, int64_t> paintNsByWidget;

 private:
  bool inside_ = false;
};

inline PaintProbe* probe = nullptr;
inline int64_t spawnedAtNs = 0;

inline void InstallProbe() {
  probe = new PaintProbe;
  QCoreApplication::instance()->installEventFilter(probe);
}

inline void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

inline void Print(const char* key, double value) { std::printf("%s %.4f\n", key, value); }

inline void PrintPaints(const char* what, const QMap<QString, int>& paints, double per) {
  for (auto it = paints.begin(); it != paints.end(); ++it) {
    std::printf("%s:%s %.4f\n", what, qPrintable(it.key()), it.value() / per);
  }
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The presses and the ticks, once the window is up. `key` sends one press.
inline void Measure(const std::function<void()>& key, const std::function<void()>& done) {
  Wait(500);  // the start's own work settles (frames, a layout again)
  key();      // the program's first press starts the clock; not counted
  Wait(kPressGapMs);
  std::vector<double> drawn, handled, mainPaintMs, allDrawn, cpu, threadCpu, paintMs, paints;
  QMap<QString, int> byWidget;
  probe->paintNsByWidget.clear();
  for (int i = 0; i < kPresses; ++i) {
    probe->Reset();
    const double cpu0 = CpuMs(), thread0 = WindowThreadCpuMs();
    const int64_t t0 = NowNs();
    key();
    handled.push_back(double(NowNs() - t0) / 1e6);
    Wait(kPressGapMs);
    mainPaintMs.push_back(double(probe->mainPaintNs) / 1e6);
    cpu.push_back(CpuMs() - cpu0);
    threadCpu.push_back(WindowThreadCpuMs() - thread0);
    drawn.push_back(probe->lastMainPaintEnd > t0 ? double(probe->lastMainPaintEnd - t0) / 1e6 : 0);
    allDrawn.push_back(probe->lastPaintEnd > t0 ? double(probe->lastPaintEnd - t0) / 1e6 : 0);
    paintMs.push_back(double(probe->paintNs) / 1e6);
    int n = 0;
    for (auto it = probe->paints.begin(); it != probe->paints.end(); ++it) {
      n += it.value();
      byWidget[it.key()] += it.value();
    }
    paints.push_back(n);
  }
  Print("press_drawn_ms", Median(drawn));
  Print("press_handled_ms", Median(handled));
  Print("press_main_paint_ms", Median(mainPaintMs));
  Print("press_all_drawn_ms", Median(allDrawn));
  Print("press_cpu_ms", Median(cpu));
  Print("press_window_thread_cpu_ms", Median(threadCpu));
  Print("press_paint_ms", Median(paintMs));
  Print("press_paints", Median(paints));
  PrintPaints("press", byWidget, kPresses);
  for (auto it = probe->paintNsByWidget.begin(); it != probe->paintNsByWidget.end(); ++it) {
    std::printf("press_paint_us:%s %.4f\n", qPrintable(it.key()),
                double(it.value()) / 1e3 / kPresses);
  }

  probe->Reset();
  const long wake0 = WindowThreadWakeUps();
  const double cpu0 = CpuMs(), thread0 = WindowThreadCpuMs();
  const QMap<QString, double> threads0 = ThreadCpuMs();
  Wait(kTickSeconds * 1000);
  const QMap<QString, double> threads = ThreadCpuMs();
  for (auto it = threads.begin(); it != threads.end(); ++it) {
    std::printf("tick_thread_cpu_ms_per_s:%s %.4f\n", qPrintable(it.key()),
                (it.value() - threads0.value(it.key())) / kTickSeconds);
  }
  Print("tick_cpu_ms_per_s", (CpuMs() - cpu0) / kTickSeconds);
  Print("tick_window_thread_cpu_ms_per_s", (WindowThreadCpuMs() - thread0) / kTickSeconds);
  Print("tick_wakeups_per_s", double(WindowThreadWakeUps() - wake0) / kTickSeconds);
  Print("tick_paint_ms_per_s", double(probe->paintNs) / 1e6 / kTickSeconds);
  int n = 0;
  for (int v : probe->paints) n += v;
  Print("tick_paints_per_s", double(n) / kTickSeconds);
  PrintPaints("tick", probe->paints, kTickSeconds);
  Print("peak_rss_mb", double(StatusField("/proc/self/status", "VmHWM")) / 1024.0);
  std::fflush(stdout);
  done();
}

inline void PrintStart(const QString& window, const char* key) {
  if (probe->firstPaint.contains(window)) {
    Print(key, double(probe->firstPaint[window] - spawnedAtNs) / 1e6);
  }
}

}  // namespace window_cost
