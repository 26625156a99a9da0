// Writes screenshots of the program's windows in the states a player meets,
// for the README: kronopax-screenshots <output folder>.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "../../tests/clock/clock_fakes.h"
#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "texts/text_table.h"
#include "ui/clock_window.h"

namespace {

using namespace kronopax;

class ShotSetup : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = {clock::kPerMoves, true, {7200, 7200}, {1800, 1800}, {0, 0}, 40, true};
    engine.Options().PlayerNames = {"Anna Larsen", "Ben Okafor"};
    engine.Options().ShowMoveNumber = true;
    engine.Options().OpenScoreSheet = false;
  }
};

bool Save(QWidget& w, const QString& path) {
  const QPixmap shot = w.grab();
  const bool ok = shot.save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  const QString out =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
  QDir().mkpath(out);

  app::AppState state;
  clock::testing::FakeClock monotonic;
  clock::testing::FakeTimer timer(monotonic);
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  ShotSetup setup;
  clock::ClockEngine engine({sound, messages, timer, monotonic});
  ui::ClockWindow window(engine, state, setup, texts::TextTable::Builtin());
  window.Load();
  window.show();
  auto run = [&](int seconds) {
    for (int i = 0; i < seconds; ++i) timer.FireAtDeadline();
  };

  bool ok = Save(window, out + "/clock-ready.png");
  clock::ClockCommands& commands = window.Commands();
  commands.StartCommand();
  run(754);
  for (int move = 0; move < 23; ++move) {
    engine.PressClock(engine.State().WhiteToMove ? 0 : 1);
    run(37 + move * 3);
  }
  ok &= Save(window, out + "/clock-running.png");
  commands.PauseButtonClick(engine.State().WhiteToMove ? 0 : 1);
  ok &= Save(window, out + "/clock-paused.png");
  commands.PauseButtonClick(engine.State().WhiteToMove ? 0 : 1);
  run(8000);
  ok &= Save(window, out + "/clock-flagged.png");
  return ok ? 0 : 1;
}
