// SPDX-License-Identifier: GPL-3.0-or-later
// What a press, a tick of a running clock and the start cost in the program's
// windows, beside a bare Qt window measured in the same run.
//
// The bare window (window_cost_bare, linked with Qt Widgets only) is a
// QWidget with two labels: a 1 s timer writes the time into one, a key press
// writes into the other. The program is the whole of it as main() runs it
// (RunProgram), with a private XDG home.
//
// The bench starts a child process for each measurement, the program (this
// executable again) and the bare window in turn, `runs` times each after one warm-up
// of each (the first start also creates the settings file). A child measures:
//  - start: from the parent's spawn to the first paint of its main window
//    (and, for the program, to the first paint of the score sheet);
//  - press: 20 SPACE presses 150 ms apart (key down and up at once, as
//    QTest::keyClick sends them), each from the key to the end of the last
//    paint it caused in the main window (press_drawn_ms: the switch drawn
//    on the clock) and in any window (press_all_drawn_ms: the score sheet's
//    lists too), the CPU it took and the paints by widget; of the first,
//    the key's own handling (press_handled_ms, until the event loop can
//    draw) and the main window's painting (press_main_paint_ms, and by
//    widget in microseconds per press);
//  - tick: 5 s of the running clock (of the label timer): CPU per second,
//    paints by widget, time spent painting, and the window thread's
//    wake-ups (voluntary context switches);
//  - the peak resident memory.
// The parent prints the medians over the runs side by side. The platform is
// offscreen unless QT_QPA_PLATFORM says otherwise.
//
// Usage: window_cost [runs]      (default 5)

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <sstream>

#include "ui/program_main.h"
#include "window_cost_probe.h"

extern char** environ;

namespace {

using namespace window_cost;

class Answers : public kronopax::clock::MessagePort {
 public:
  void Notice(const std::string&, const std::string&) override {}
  void Warning(const std::string&, const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return true; }
  bool AskYesNo(const std::string&, const std::string&, bool) override { return false; }
};

int RunClock(int argc, char** argv) {
  // The probe is in place before the program makes its first window.
  qAddPreRoutine([] {
    InstallProbe();
    probe->mainWindow = "ClockWindow";
  });
  Answers answers;
  kronopax::ui::ProgramHooks hooks;
  hooks.messages = &answers;
  hooks.started = [](kronopax::ui::ProgramParts& parts) {
    kronopax::ui::ClockWindow* window = &parts.window;
    QTimer::singleShot(0, window, [window] {
      Measure(
          [window] {
            // SPACE on the focused clock button, as at the keyboard.
            QWidget* focus = window->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_Space);
          },
          [window] {
            PrintStart("ClockWindow", "start_first_paint_ms");
            PrintStart("ScoreSheetWindow", "start_sheet_painted_ms");
            std::fflush(stdout);
            window->close();
          });
    });
  };
  return kronopax::ui::RunProgram(argc, argv, hooks);
}

// ------------------------------------------------------------------ parent

// Runs `exe` (in `mode`, when given) as a child; returns its figures.
std::map<std::string, double> RunChild(const std::string& exe, const char* mode) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The spawn's moment is the start; the child reads the same clock.
  std::vector<std::string> args = {exe, std::to_string(NowNs())};
  if (mode != nullptr) args.insert(args.begin() + 1, mode);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  if (failed != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  std::map<std::string, double> figures;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t space = line.rfind(' ');
    if (space == std::string::npos) continue;
    figures[line.substr(0, space)] = std::strtod(line.c_str() + space + 1, nullptr);
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc == 3) {
    spawnedAtNs = std::strtoll(argv[2], nullptr, 10);
    int childArgc = 1;
    return std::string(argv[1]) == "clock" ? RunClock(childArgc, argv) : 2;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  for (const char* var : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
    setenv(var, (home.path() + '/' + var).toLocal8Bit().constData(), 1);
  }
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return 1;
  self[len] = '\0';
  std::string bareExe = self;
  bareExe = bareExe.substr(0, bareExe.rfind('/') + 1) + "window_cost_bare";

  std::map<std::string, std::vector<double>> clock, bare;
  std::printf("# %d runs of each after a warm-up, medians; offscreen unless QT_QPA_PLATFORM\n",
              runs);
  for (int r = -1; r < runs; ++r) {
    const auto c = RunChild(self, "clock");
    const auto b = RunChild(bareExe, nullptr);
    if (r < 0) continue;
    for (const auto& [k, v] : c) clock[k].push_back(v);
    for (const auto& [k, v] : b) bare[k].push_back(v);
  }
  auto median = [](const std::map<std::string, std::vector<double>>& m, const std::string& k) {
    const auto it = m.find(k);
    return it == m.end() ? 0.0 : Median(it->second);
  };
  std::printf("%-50s %10s %10s %8s\n", "figure", "kronopax", "bare_qt", "ratio");
  auto row = [&](const std::string& k) {
    const double a = median(clock, k), b = median(bare, k);
    if (b > 0) {
      std::printf("%-50s %10.3f %10.3f %8.2f\n", k.c_str(), a, b, a / b);
    } else {
      std::printf("%-50s %10.3f %10.3f %8s\n", k.c_str(), a, b, "-");
    }
  };
  for (const char* k :
       {"start_first_paint_ms", "start_sheet_painted_ms", "press_drawn_ms", "press_handled_ms",
        "press_main_paint_ms", "press_all_drawn_ms", "press_cpu_ms", "press_window_thread_cpu_ms",
        "press_paint_ms", "press_paints", "tick_cpu_ms_per_s", "tick_window_thread_cpu_ms_per_s",
        "tick_paint_ms_per_s", "tick_paints_per_s", "tick_wakeups_per_s", "peak_rss_mb"}) {
    row(k);
  }
  std::printf("# paints by widget, per press and per second of a running clock\n");
  std::vector<std::string> names;
  for (const auto* m : {&clock, &bare}) {
    for (const auto& [k, v] : *m) {
      if (k.find(':') != std::string::npos) names.push_back(k);
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const auto& k : names) row(k);
  const double press =
      median(clock, "press_drawn_ms") / std::max(1e-9, median(bare, "press_drawn_ms"));
  const double tick =
      median(clock, "tick_cpu_ms_per_s") / std::max(1e-9, median(bare, "tick_cpu_ms_per_s"));
  const double start =
      median(clock, "start_first_paint_ms") / std::max(1e-9, median(bare, "start_first_paint_ms"));
  std::printf(
      "summary: press drawn x%.2f (target 1.5), running clock CPU x%.2f (1.3), first paint x%.2f "
      "(1.4) of the bare window\n",
      press, tick, start);
  return 0;
}
