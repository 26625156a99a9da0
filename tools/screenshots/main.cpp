// SPDX-License-Identifier: GPL-3.0-or-later
// Writes screenshots of the program's windows in the states a player meets,
// for the README: kronopax-screenshots <output folder>.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "../../tests/clock/clock_fakes.h"
#include "app/app_state.h"
#include "app/version.h"
#include "clock/clock_commands.h"
#include "games/game_files_dialog_model.h"
#include "settings/about_box_texts.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_model.h"
#include "texts/text_table.h"
#include "ui/about_box.h"
#include "ui/clock_window.h"
#include "ui/game_files_dialog.h"
#include "ui/help_window.h"
#include "ui/program_windows.h"
#include "ui/score_sheet_window.h"
#include "ui/setup_dialog.h"

namespace {

using namespace kronopax;

// Poses the program's windows in chosen states and saves a picture of each as a PNG in the output
// folder. The setup classes hand the engines fixed times and names, and timer ticks fired by hand
// take the place of waiting. Three engines, one after another, share the same fake clock, timer,
// sound and messages, and the windows share one AppState. A picture that cannot be saved only
// clears ok and the run goes on, while a failed preparation step that is checked returns 1 at
// once.
class ShotSetup : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    // 7200 and 1800 are 60 times the 120 and 30 stored for the setup dialog in main; change them
    // together, or the pictures show different time controls.
    engine.Tc() = {clock::kPerMoves, true, {7200, 7200}, {1800, 1800}, {0, 0}, 40, true};
    engine.Options().PlayerNames = {"Anna Larsen", "Ben Okafor"};
    engine.Options().ShowMoveNumber = true;
    engine.Options().OpenScoreSheet = false;
  }
};

// A minute and a half each: a few moves bring White under ten seconds.
class LowTimeSetup : public clock::SetupSource {
 public:
  void ReloadTimeControl(clock::ClockEngine& engine) override {
    engine.Tc() = {clock::kPerGame, true, {40, 90}, {0, 0}, {0, 0}, 40, false};
    engine.Options().PlayerNames = {"Anna Larsen", "Ben Okafor"};
    engine.Options().ShowMoveNumber = true;
    engine.Options().OpenScoreSheet = false;
  }
};

// grab() paints the widget itself, so neither the window's frame nor anything else on the desktop
// gets into the picture.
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
  // Saving a pixmap does not create folders, so the output path must exist before the first
  // picture.
  QDir().mkpath(out);

  app::AppState state;
  // Locals are destroyed in reverse order, so these ports, declared first, outlive every engine
  // and window built on them.
  clock::testing::FakeClock monotonic;
  clock::testing::FakeTimer timer(monotonic);
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  ShotSetup setup;
  clock::ClockEngine engine({sound, messages, timer, monotonic});
  ui::ClockWindow window(engine, state, setup, texts::TextTable::Builtin());
  window.show();
  window.Load();
  auto run = [&](int seconds) {
    for (int i = 0; i < seconds; ++i) timer.FireAtDeadline();
  };

  bool ok = Save(window, out + "/clock-ready.png");
  clock::ClockCommands& commands = window.Commands();
  commands.StartCommand();
  // 754 seconds are 12 minutes 34 seconds on the first player's clock.
  run(754);
  for (int move = 0; move < 23; ++move) {
    // The running player presses his own clock, which hands the turn over. The turns last 37, 40,
    // 43 seconds and so on up to 103; after 23 presses, an odd number, the opponent of the player
    // who started is running.
    engine.PressClock(engine.RunningPlayer());
    run(37 + move * 3);
  }
  ok &= Save(window, out + "/clock-running.png");
  commands.PauseButtonClick(engine.RunningPlayer());
  ok &= Save(window, out + "/clock-paused.png");
  // The second click on the same button ends the pause; without it the ticks below would take no
  // time.
  commands.PauseButtonClick(engine.RunningPlayer());
  // 8000 is more than the whole 7200 of a first period, so the flag falls however much the running
  // player has used.
  run(8000);
  ok &= Save(window, out + "/clock-flagged.png");

  // The setup dialog over a settings file of its own, once per language.
  QTemporaryDir folder;
  settings::SettingsStore store((folder.path() + "/KRONOPAX.dat").toStdString(), nullptr);
  settings::SetupDialogValues stored;
  stored.PlayerNameBox = {"Anna Larsen", "Ben Okafor"};
  stored.FirstPeriodScroll = {120, 120};
  stored.SecondPeriodScroll = {30, 30};
  stored.OpenScoreSheetCheck = 0;
  const texts::TextTable& table = texts::TextTable::Builtin();
  // The number is the language written to the settings record; the text only names the picture, so
  // {3, "fr"} gives setup-fr.png.
  const std::pair<int, const char*> languages[] = {{2, "en"}, {3, "fr"}, {1, "tr"}};
  for (const auto& [language, code] : languages) {
    if (!store.LocateSettingsFile()) return 1;
    // Written before the dialog is loaded, since the dialog gets its values and language from this
    // record.
    if (!store.WriteRecord(stored, language)) return 1;
    settings::SetupDialogModel model(
        settings::SetupDialogPorts{store, engine, commands, table, state.Language, {}},
        state.OsName);
    ui::SetupDialog dialog(model, state.FormBackColour);
    if (!dialog.Load()) return 1;
    dialog.show();
    ok &= Save(dialog, out + QStringLiteral("/setup-%1.png").arg(QLatin1String(code)));
  }

  // The About box and the help in English again.
  if (!store.LocateSettingsFile()) return 1;
  // The loop leaves the record of its last entry, language 1, in the store; 2 is the entry for
  // English.
  if (!store.WriteRecord(stored, 2)) return 1;
  const settings::AboutBoxTexts about = settings::LoadAboutBox(
      store, table, state.Language,
      {app::kCopyrightNotice, app::kProductName, app::kVersionText, app::kTrademarkNotice});
  ui::AboutBox box(about, state.FormBackColour);
  box.show();
  ok &= Save(box, out + "/about.png");

  ui::HelpWindowOwner help(state.Language, engine.Texts().HelpWindowTitle);
  help.Open();
  // The null test comes first, so a help window that did not open counts as a failed picture and
  // is never dereferenced.
  ok &= help.Window() != nullptr && Save(*help.Window(), out + "/help.png");

  // The clock over the score sheet a few moves into a game, a capture each.
  clock::ClockEngine game({sound, messages, timer, monotonic});
  ui::ClockWindow gameClock(game, state, setup, table);
  // Built before the score sheet command below, because the sheet it opens is then fetched from
  // here.
  ui::ProgramWindows programWindows(gameClock, game, store, state, table);
  gameClock.show();
  gameClock.Load();
  gameClock.Commands().ShowScoreSheetCommand();
  ui::ScoreSheetWindow* sheet = programWindows.ScoreSheet();
  if (sheet == nullptr) return 1;
  scoresheet::ScoreSheet& board = sheet->Model();
  auto runGame = [&](int seconds) {
    for (int i = 0; i < seconds; ++i) timer.FireAtDeadline();
  };
  // File times ten plus rank: "e4" gives 5 * 10 + 4 = 54. The name must be a lower-case letter and
  // a digit, as nothing is checked.
  auto square = [](const char* name) { return (name[0] - 'a' + 1) * 10 + (name[1] - '0'); };
  game.PressClock(kronopax::Player::Black);
  const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "b5"},
                            {"a7", "a6"}, {"b5", "c6"}, {"d7", "c6"}, {"e1", "g1"}, {"f7", "f6"}};
  for (const auto& [from, to] : moves) {
    const kronopax::Player side =
        game.State().WhiteToMove ? kronopax::Player::White : kronopax::Player::Black;
    // The remainder is taken before the addition, so thinking times vary between 20 and 49
    // seconds: for e2, 7 * 52 = 364 leaves 4, which makes 24.
    runGame(20 + 7 * square(from) % 30);
    board.OnPieceClick(side, square(from));
    // An occupied target is captured by clicking the piece on it, as both captures on c6 need;
    // castling is just the king's move from e1 to g1.
    if (board.PieceAt(square(to)).has_value()) {
      board.OnPieceClick(kronopax::Opponent(side), square(to));
    } else {
      board.OnSquareClick(square(to));
    }
    game.PressClock(side);
  }
  runGame(12);
  const QPixmap clockShot = gameClock.grab(), sheetShot = sheet->grab();
  QPixmap pair(std::max(clockShot.width(), sheetShot.width()),
               clockShot.height() + sheetShot.height());
  // The two pictures may differ in width; the strip beside the narrower one keeps this colour.
  pair.fill(QColor(state.FormBackColour.r, state.FormBackColour.g, state.FormBackColour.b));
  {
    // The block ends the painter before the pixmap is saved, as a paint device must not be in use
    // by then.
    QPainter painter(&pair);
    painter.drawPixmap(0, 0, clockShot);
    painter.drawPixmap(0, clockShot.height(), sheetShot);
  }
  const QString pairPath = out + "/scoresheet.png";
  const bool pairSaved = pair.save(pairPath);
  std::printf("%s %s\n", pairSaved ? "wrote" : "could not write", qPrintable(pairPath));
  ok &= pairSaved;

  // The score sheet at twice its size: every part of it scales.
  sheet->resize(2 * sheet->minimumWidth(), 2 * sheet->minimumHeight());
  // Lets pending resize and layout events run, so the picture shows the new size.
  QCoreApplication::processEvents();
  ok &= Save(*sheet, out + "/scoresheet-large.png");
  // Neither sheet nor board may be used after this.
  programWindows.UnloadScoreSheet();

  // The clock full screen in White's last seconds: tenths, in the warning colour.
  LowTimeSetup lowSetup;
  clock::ClockEngine low({sound, messages, timer, monotonic});
  ui::ClockWindow lowClock(low, state, lowSetup, table);
  settings::ProgramOptions options;
  lowClock.UseOptions(&options, nullptr);
  lowClock.show();
  lowClock.Load();
  low.PressClock(kronopax::Player::Black);
  for (int move = 0; move < 10; ++move) {
    for (int i = 0; i < 5; ++i) timer.FireAtDeadline();
    low.PressClock(low.RunningPlayer());
  }
  // White has run in five of the ten turns, 25 seconds, and these make 30. That leaves 10 of the
  // 40 seconds, and the 630 ms below bring the clock to 9.37.
  for (int i = 0; i < 5; ++i) timer.FireAtDeadline();
  monotonic.now += std::chrono::milliseconds(630);
  lowClock.SetFullScreen(true);
  QCoreApplication::processEvents();
  // The 630 ms were added without a timer tick, so the display has to be brought up to date by
  // hand.
  lowClock.Redraw();
  ok &= Save(lowClock, out + "/clock-fullscreen.png");
  lowClock.SetFullScreen(false);

  // The game files dialog in Save mode over two saved games, one picked.
  const QString games = folder.path() + "/SavedGames/";
  QDir().mkpath(games);
  for (const char* name : {"club-final", "round-3"}) {
    // Creating the file is enough, since only its name is to appear in the list; the QFile closes
    // it at the end of each pass.
    QFile file(games + name + ".bin");
    if (!file.open(QIODevice::WriteOnly)) return 1;
  }
  // The save and load callbacks return default results and touch no file: the dialog is only
  // posed, not used.
  games::GameFilesDialogModel files(
      games::GameFilesDialogPorts{messages,
                                  engine.Texts(),
                                  table,
                                  state.Language,
                                  games.toStdString(),
                                  [](const std::string&) { return io::FileResult{}; },
                                  [](const std::string&) { return games::LoadResult{}; },
                                  {},
                                  [] { return true; },
                                  ui::GameFilesDialog::NameOrder(state.Language.Index())},
      clock::GameFilesMode::Save);
  ui::GameFilesDialog filesDialog(files, state.FormBackColour);
  filesDialog.Load();
  // The row is picked in the model, after Load and behind the dialog's back, so Redraw must follow
  // for the picture to show it.
  files.ClickRow(1);
  filesDialog.Redraw();
  filesDialog.show();
  ok &= Save(filesDialog, out + "/gamefiles.png");
  return ok ? 0 : 1;
}
