#pragma once
// The windows the clock window opens: the setup dialog, the About box, the
// help window and the game files dialog, and printing. Created with the clock
// window, it fills in its hooks.

#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "settings/settings_store.h"
#include "texts/text_table.h"
#include "ui/help_window.h"

namespace kronopax::ui {

class ClockWindow;

class ProgramWindows {
 public:
  // `state` holds the process-wide LanguageIndex, which the setup dialog and
  // the About box set.
  ProgramWindows(ClockWindow& clockWindow, clock::ClockEngine& engine,
                 settings::SettingsStore& store, app::AppState& state,
                 const texts::TextTable& table);
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // Modal; after it the clock shows the setup in force.
  void ShowSetupDialog();
  // Modal; a click closes it.
  void ShowAbout();
  HelpWindowOwner& Help() { return help_; }
  // Modal; loads, saves or deletes a game of the saved-games folder.
  void ShowGameFilesDialog(clock::GameFilesMode mode);
  // The print dialog for the move lists; nothing while the score sheet is
  // hidden or empty.
  void PrintMoveList();

 private:
  ClockWindow& clockWindow_;
  clock::ClockEngine& engine_;
  settings::SettingsStore& store_;
  app::AppState& state_;
  const texts::TextTable& table_;
  HelpWindowOwner help_;
};

}  // namespace kronopax::ui
