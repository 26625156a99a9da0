// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows the clock window opens: the setup dialog, the About box, the
// help window, the score-sheet window and the game files dialog, and
// printing. Created after the clock window, it answers what the clock window
// and its commands ask of the other windows until it goes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "games/live_pgn.h"
#include "scoresheet/score_sheet.h"
#include "services/qt_translations.h"
#include "settings/program_options.h"
#include "settings/settings_store.h"
#include "texts/text_table.h"
#include "ui/help_window.h"
#include "ui/score_sheet_window.h"
#include "ui/windows_port.h"

namespace kronopax::ui {

class ClockWindow;

class ProgramWindows final : public WindowsPort, public ScoreSheetOwner {
 public:
  // `state` holds the program's language, which the setup dialog and each
  // window's load set.
  ProgramWindows(ClockWindow& clockWindow, clock::ClockEngine& engine,
                 settings::SettingsStore& store, app::AppState& state,
                 const texts::TextTable& table);
  ~ProgramWindows() override;
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // Modal; after it the clock shows the setup in force.
  void ShowSetupDialog() override;
  // From the setup dialog: the low-time warning's options, stored at OK.
  void ShowMoreOptions(QWidget* parent);
  // Modal; a click closes it.
  void ShowAbout() override;
  HelpWindowOwner& Help() { return help_; }
  void OpenHelp() override { help_.Open(); }
  // Modal; loads, saves or deletes a game of the saved-games folder.
  void ShowGameFilesDialog(clock::GameFilesMode mode) override;
  // The print dialog for the move lists; nothing while the score sheet is
  // hidden or empty.
  void PrintMoveList() override;
  void ScoreSheetCloseBox() override;
  void LayoutWindows() override;
  void Quit() override;
  // The recovery step given to RunAtShutdown, then the help window and the
  // score-sheet window close, then the clock window's options are stored.
  void CloseForShutdown() override;
  // `step` runs first when the program ends.
  void RunAtShutdown(std::function<void()> step) { atShutdown_ = std::move(step); }

  // Shows the score-sheet window, loading it first when it does not exist.
  void ShowScoreSheet() override;
  // The score-sheet window's unload: the window and its sheet go, the clock
  // stands alone in the middle of the screen again.
  void UnloadScoreSheet() override;
  // nullptr while the window does not exist.
  ScoreSheetWindow* ScoreSheet() { return scoreSheet_.get(); }
  QWidget* ScoreSheetWidget() override;

  // The options of kronopax.conf (the live PGN file's path), how to store
  // them, and the event log's writer.
  void UseOptions(settings::ProgramOptions& options, std::function<bool()> saveOptions,
                  std::function<void(int32_t, const std::string&)> writeLog);
  // Clock > Adjust Time...: modal.
  void ShowAdjustTime() override;
  // Game > Export PGN...: the system's file dialog, then the file.
  void ExportPgn() override;
  // Game > Live PGN File...: chooses the file, or stops writing it.
  void ChooseLivePgn() override;
  bool LivePgnOn() const override;
  // The list menu's Copy PGN.
  void CopyPgn() override;
  // Rewrites the live PGN file when the game's PGN has changed.
  void RefreshLivePgn();

 private:
  // The score sheet's size goes into the options, for the next run.
  void KeepScoreSheetSize();
  std::string Text(int base) const;
  // The game's PGN now, or a notice why there is none.
  std::optional<std::string> GamePgnOrNotice(const std::string& title);
  void WarnPgnWrite(const std::string& title, const std::string& path,
                    const io::FileResult& result);

  ClockWindow& clockWindow_;
  clock::ClockEngine& engine_;
  settings::SettingsStore& store_;
  app::AppState& state_;
  const texts::TextTable& table_;
  HelpWindowOwner help_;
  services::QtTranslations qtTexts_;
  ScoreSheetWindowPtr scoreSheet_;
  std::function<void()> atShutdown_;
  settings::ProgramOptions* options_ = nullptr;
  std::function<bool()> saveOptions_;
  std::function<void(int32_t, const std::string&)> writeLog_;
  games::LivePgnFile livePgn_;
  // A failing live file is reported once, not at every change.
  bool livePgnFailed_ = false;
  clock::Subscription observing_;
  // What is queued for later dies with us.
  QObject lifetime_;
};

}  // namespace kronopax::ui
