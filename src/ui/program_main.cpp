// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_main.h"

#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/version.h"
#include "games/game_files.h"
#include "games/recovery_set.h"
#include "games/recovery_start.h"
#include "services/platform.h"
#include "texts/text_table.h"
#include "ui/message_boxes.h"
#include "ui/score_sheet_window.h"

namespace kronopax::ui {

namespace {

// Game > Load's steps for the interrupted game, shown as restored.
games::LoadResult RestoreInterruptedGame(ClockWindow& window, ProgramWindows& windows,
                                         app::Application& app, const std::string& name,
                                         const std::string& folder, bool withSheet,
                                         const std::string& caption) {
  // The sheet the start was still to build is there before the game loads.
  window.FinishStartLayout();
  if (withSheet && windows.ScoreSheet() == nullptr) window.Commands().ShowScoreSheetCommand();
  games::GameFiles files(app.Clock(), window.Commands(), app.Settings());
  ScoreSheetWindow* sheet = windows.ScoreSheet();
  const games::RestoredGame restored{caption};
  return files.LoadGame(name, folder, sheet != nullptr ? &sheet->Model() : nullptr, &restored);
}

}  // namespace

int RunProgram(int argc, char* argv[], const ProgramHooks& hooks) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("kronopax");
  QApplication::setApplicationVersion(app::kVersionText);

  QtMessagePort boxes;
  clock::MessagePort& messages = hooks.messages != nullptr ? *hooks.messages : boxes;
  app::Application app(services::UserXdgHomes(), messages);
  using StartResult = app::Application::StartResult;
  const StartResult started = app.RunStartRoutine();
  if (started == StartResult::OtherInstance) return 0;
  if (started == StartResult::SettingsFileMissing) return 1;

  const texts::TextTable& table = texts::TextTable::Builtin();
  const app::AppPaths& paths = app.State().Paths;
  ClockWindow window(app.Clock(), app.State(), app.Setup(), table);
  boxes.SetParent(&window);
  ProgramWindows windows(window, app.Clock(), app.Settings(), app.State(), table);
  windows.UseOptions(
      app.Options(), [&app] { return app.SaveOptions(); },
      [&app](int32_t code, const std::string& detail) { app.Files().WriteLog(code, detail); });

  // The recovery set follows every change of the clock and of the score
  // sheet, once the set of an earlier run has been dealt with.
  games::RecoveryWriter writer(paths.RecoveryFolder);
  games::RecoveryKeeper keeper(
      app.Clock(),
      [&windows]() -> const scoresheet::ScoreSheet* {
        return windows.ScoreSheet() != nullptr ? &windows.ScoreSheet()->Model() : nullptr;
      },
      writer);
  // The score sheet's changes come in the clock's notices too. The copy is
  // taken once the windows have drawn the change: a press is on the screen
  // first.
  services::AfterRepaint keepSoon([&keeper] { keeper.Observe(); });
  const clock::Subscription keeping = app.Clock().AddObserver([&keepSoon] { keepSoon.Ask(); });
  // A session that ends (logout, shutdown) closes the window too, but the
  // players did not choose to leave the game: the set stays for the next start.
  bool sessionEnding = false;
  QObject::connect(&qtApp, &QGuiApplication::commitDataRequest,
                   [&sessionEnding](QSessionManager&) { sessionEnding = true; });
  windows.RunAtShutdown([&keeper, &keepSoon, &writer, &sessionEnding] {
    if (sessionEnding) {
      keepSoon.RunNow();
      writer.Flush();
    } else {
      keeper.EndCleanly();
    }
  });

  window.UseOptions(&app.Options(), [&app] { app.SaveOptions(); });
  // Before the first press can come, but after the first paint: loading and
  // opening the output would delay it by several ms.
  window.RunAfterFirstPaint([&app] { app.Sound().OpenOutput(); });
  app.Sound().HandOverAfterRepaint();
  // A full-screen start lays the pair out before it covers the screen.
  if (!app.Options().ClockFullScreen) window.BuildScoreSheetAfterFirstPaint();
  // Shown first, so that the load's layout knows the window's frame.
  window.show();
  window.Load();
  if (app.Options().ClockFullScreen) window.SetFullScreen(true);

  const games::RecoveryOfferResult offered = games::OfferRecovery(
      {messages, table, app.State().Language.Index(), paths.RecoveryFolder, paths.SavedGamesFolder,
       [&](const std::string& name, const std::string& folder, bool withSheet,
           const std::string& caption) {
         return RestoreInterruptedGame(window, windows, app, name, folder, withSheet, caption);
       }});
  if (offered.Outcome == games::RecoveryOutcome::KeepFailed) {
    std::cerr << "kronopax: the interrupted game stays in " << paths.RecoveryFolder << ": "
              << offered.Reason << std::endl;
  } else {
    keeper.Arm();
  }

  if (hooks.started) {
    ProgramParts parts{app, window, windows};
    hooks.started(parts);
  }
  const int code = QApplication::exec();
  writer.Flush();
  return code;
}

}  // namespace kronopax::ui
