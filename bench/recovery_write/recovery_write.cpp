// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the recovery set costs, for a game of 100 moves each with the
// score sheet shown:
//   window thread  the snapshot and its hand-over to the writer's thread,
//                  which is all a press, a board move or a tick pays
//   a second       the write after a second of a running clock: only the
//                  .bin changed, and only it is replaced (no journal)
//   whole set      a write with nothing on disk known: four files, each
//                  flushed to disk, and the journal that puts them in place
//                  as one (the first write of a run, or after a failure)
//   baseline       the same game saved by Game > Save on the window thread
// Each with its wall time and the CPU time of the thread doing it (the
// kernel's part included: most of a write's CPU is the file system's).
// Run in the folder whose disk is to be measured (the set goes to a
// temporary folder inside it): recovery_write [rounds]

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock/clock_commands.h"
#include "clock/quiet_ports.h"
#include "games/game_files.h"
#include "games/recovery_set.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;
using namespace kronopax;
using Clock = std::chrono::steady_clock;

scoresheet::SquareIndex Sq(const char* name) {
  return scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Wall and CPU time of one call, in microseconds.
struct Timed {
  std::vector<double> wall, cpu;
  template <typename F>
  auto operator()(F&& f) {
    const double c0 = ThreadCpuMicros();
    const auto t0 = Clock::now();
    auto result = f();
    wall.push_back(Micros(Clock::now() - t0));
    cpu.push_back(ThreadCpuMicros() - c0);
    return result;
  }
};

struct Figures {
  double median = 0, worst = 0;
};
Figures Summary(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.back()};
}

}  // namespace

int main(int argc, char* argv[]) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const fs::path folder = fs::current_path() / ("recovery-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  clock::StillClock now;
  clock::QuietTimer timer;
  clock::SilentSound sound;
  clock::QuietMessages messages(true);
  clock::FixedSetup setup{{clock::kPerGame, true, {7200, 7200}, {0, 0}, {0, 0}, 40, false},
                          {{"White player", "Black player"}}};
  clock::NoClockWindows windows;
  clock::ClockEngine engine({sound, messages, timer, now});
  const texts::ProgramLanguage language;
  clock::ClockCommands commands(engine, texts::TextTable::Builtin(), language, setup, windows);
  settings::SettingsStore store((folder / "settings.dat").string(), nullptr);
  games::GameFiles files(engine, commands, store);
  commands.LoadClockWindow();
  auto sheet = std::make_unique<scoresheet::ScoreSheet>(engine);
  sheet->Load();
  sheet->SetVisible(true);

  // 100 moves each: the knights out and back.
  commands.StartCommand();
  for (int move = 0; move < 200; ++move) {
    const Player side = engine.RunningPlayer();
    const bool white = side == Player::White;
    const bool out = (move / 2) % 2 == 0;
    const char* from = white ? (out ? "g1" : "f3") : (out ? "g8" : "f6");
    const char* to = white ? (out ? "f3" : "g1") : (out ? "f6" : "g8");
    sheet->OnPieceClick(side, Sq(from));
    sheet->OnSquareClick(Sq(to));
    now.now += std::chrono::milliseconds(1500);
    engine.PressClock(side);
  }

  games::RecoveryWriter writer((folder / "Recovery").string());
  games::RecoveryKeeper keeper(
      engine, [&] { return sheet.get(); }, writer,
      [] {
        return games::GameDate{2026, 12, 18};
      });
  keeper.Arm();
  writer.Flush();

  std::vector<double> window;
  Timed second, whole, save;
  games::RecoverySetFiles set((folder / "Direct").string());
  for (int i = 0; i < rounds; ++i) {
    // A second of the running clock: the change a tick makes.
    engine.State().ClockValue[engine.RunningPlayer()] -= 1;
    const auto t0 = Clock::now();
    keeper.Observe();
    const auto t1 = Clock::now();
    window.push_back(Micros(t1 - t0));
    writer.Flush();

    const games::GameSnapshot game = games::TakeSnapshot(engine, sheet.get(), {2026, 12, 18});
    if (i == 0 && !set.Write(game)) return 1;  // the set on disk known from here on
    engine.State().ClockValue[engine.RunningPlayer()] -= 1;
    const games::GameSnapshot next = games::TakeSnapshot(engine, sheet.get(), {2026, 12, 18});
    const io::FileResult written = second([&] { return set.Write(next); });
    if (!written) {
      std::fprintf(stderr, "write failed: %s\n", written.Reason.c_str());
      return 1;
    }
    games::RecoverySetFiles fresh((folder / "Whole").string());
    if (!whole([&] { return fresh.Write(next); })) return 1;

    const io::FileResult saved = save([&] {
      return files.WriteGameFiles("saved", folder.string(), {2026, 12, 18}, sheet.get());
    });
    if (!saved) {
      std::fprintf(stderr, "save failed: %s\n", saved.Reason.c_str());
      return 1;
    }
  }
  fs::remove_all(folder);

  const Figures w = Summary(window);
  std::printf("recovery set of a 100-move game, %d rounds, disk of %s\n", rounds,
              fs::current_path().string().c_str());
  std::printf("  window thread (snapshot + hand-over):  median %8.1f us, worst %8.1f us\n",
              w.median, w.worst);
  const auto row = [](const char* what, const Timed& t) {
    const Figures wall = Summary(t.wall), cpu = Summary(t.cpu);
    std::printf("  %-37s median %8.1f us, worst %8.1f us; CPU median %8.1f us\n", what, wall.median,
                wall.worst, cpu.median);
  };
  row("writer thread, a second (.bin only):", second);
  row("writer thread, whole set (journal):", whole);
  row("baseline: Game > Save on the window:", save);
  return 0;
}
