// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the players do to the clock window, as rules: the texts of the window
// and every command (mouse buttons, pause, reset, start, the menus).
// The window turns a click, a key or a menu item into one call here and then
// draws ClockEngine::Face() and the menu texts below.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "clock/clock_engine.h"
#include "texts/program_language.h"
#include "texts/text_table.h"

namespace kronopax::clock {

// Where the agreed setup is read from again (the settings file).
class SetupSource {
 public:
  virtual ~SetupSource() = default;
  // Loads the stored time control, names, options and sounds into the engine.
  virtual void ReloadTimeControl(ClockEngine& engine) = 0;
};

enum class GameFilesMode { Load, Save, Delete };

// What the commands ask of the windows.
class ClockWindowsPort {
 public:
  virtual ~ClockWindowsPort() = default;
  virtual void ShowSetupDialog() = 0;                        // modal
  virtual void ShowGameFilesDialog(GameFilesMode mode) = 0;  // modal
  virtual void LayoutWindows() = 0;
  virtual void UnloadScoreSheet() = 0;
  virtual void PrintMoveList() = 0;
  virtual void OpenHelp() = 0;
  virtual void ShowAbout() = 0;  // modal
  // The program ends, as at the close box.
  virtual void Quit() = 0;
  // The program is ending: the other windows close and the windows' sizes
  // are stored, while the clock still stands as it was.
  virtual void CloseForShutdown() = 0;
};

// For programs and tests without windows or a settings file: the commands
// then only change the clock.
class NoSetupSource final : public SetupSource {
 public:
  void ReloadTimeControl(ClockEngine&) override {}
};
// A setup that always gives the same time control and, when it has them,
// the same player names.
class FixedSetup final : public SetupSource {
 public:
  explicit FixedSetup(const TimeControl& tc,
                      std::optional<ByPlayer<std::string>> names = std::nullopt)
      : tc_(tc), names_(std::move(names)) {}
  void ReloadTimeControl(ClockEngine& engine) override {
    engine.Tc() = tc_;
    if (names_) engine.Options().PlayerNames = *names_;
  }

 private:
  TimeControl tc_;
  std::optional<ByPlayer<std::string>> names_;
};
class NoClockWindows : public ClockWindowsPort {
 public:
  void ShowSetupDialog() override {}
  void ShowGameFilesDialog(GameFilesMode) override {}
  void LayoutWindows() override {}
  void UnloadScoreSheet() override {}
  void PrintMoveList() override {}
  void OpenHelp() override {}
  void ShowAbout() override {}
  void Quit() override {}
  void CloseForShutdown() override {}
};

// The menu captions of the clock window.
struct ClockMenuTexts {
  std::string Game, Start, Load, Save, Delete, Exit;
  std::string Clock, Reset, Pause, Setup;
  std::string ScoreSheet, Show, Close, Print;
  std::string Help, Contents, About;
  std::string FullScreen;
};

// Where the clock window and the score-sheet window go on the screen. All
// sizes and positions in twips.
struct LayoutInput {
  double screenWidth = 0, screenHeight = 0;
  double clockWidth = 0, clockHeight = 0;
  double sheetWidth = 0, sheetHeight = 0;
  bool sheetExists = false;
  bool sheetVisible = false;
};
struct LayoutPlan {
  double clockLeft = 0, clockTop = 0;
  bool restoreSheet = false;  // from minimised
  bool showSheet = false;
  bool unloadSheet = false;
  bool placeSheet = false;  // sheetLeft/sheetTop are meaningful
  double sheetLeft = 0, sheetTop = 0;
  bool moveClockTop = true;  // false: the top stays where it is
};
// The clock without a score sheet: in the middle of the screen.
LayoutPlan PlanClockAlone(const LayoutInput& in);

// The clock window's buttons that take keys.
enum class FaceButton { Clock, Pause };

class ClockCommands {
 public:
  // `language` is read whenever a caption is looked up.
  ClockCommands(ClockEngine& engine, const texts::TextTable& table,
                const texts::ProgramLanguage& language, SetupSource& setup,
                ClockWindowsPort& windows);

  // The windows are given once they exist (the commands are made with the
  // clock window, before the windows that open from it).
  void UseWindows(ClockWindowsPort& windows) { windows_ = &windows; }

  // The clock window's texts, in the current language; fills the shared tables.
  void ApplyTexts();
  const ClockMenuTexts& MenuTexts() const { return menu_; }
  // The menus' texts in the program's language, as ApplyTexts sets them.
  ClockMenuTexts ComposeMenuTexts() const;

  // The clock window's load: texts, setup, times, face, layout.
  // Ends with the focus on Black's clock button: the clock waits for Black
  // to press, not for a score sheet the layout may have shown.
  void LoadClockWindow();

  // Mouse button 1 (left) or 2 (right) on the clock; others are ignored.
  void MouseButtonPress(int button);
  // Player p's clock button (a click, or SPACE while it has the focus).
  void ClockButtonClick(Player p);
  void PauseKeyOnClockButton();
  void PauseKeyOnPauseButton();
  // A key typed on one of the buttons (`text` as the key gives it): only the
  // lower-case "p" pauses. True when the key was taken.
  bool KeyOnButton(FaceButton button, std::string_view text);
  void PauseButtonClick(Player p);
  void TogglePause(bool fromUser);
  void ResetClock();
  // A click on a flag picture.
  void ResetWithConfirmation();
  // Start: a new game after a finished one (a loaded one too); right after
  // loading a game in play, that game goes on.
  void StartCommand();
  // A game restored after a crash goes on where it stopped, not as a loaded
  // game whose side to move ends his move at his press: the clock of the
  // player who was thinking stands paused (his time blinks), and his pause
  // button, "p" or his mouse button resumes it.
  void PauseRestoredGame();
  void GameFilesCommand(GameFilesMode mode);
  // A game was loaded. In the Game menu's dialog the clock's focus goes to
  // the enabled clock button now, in the load's one notice.
  void GameLoaded();
  void SetupCommand();
  // The setup dialog's OK: what it changes is told once the dialog has
  // closed, in one notice with the layout and the focus that follow it.
  void SetupAccepted();
  void ShowScoreSheetCommand();
  void CloseScoreSheetCommand();
  void PrintCommand() { windows_->PrintMoveList(); }
  void HelpCommand() { windows_->OpenHelp(); }
  void AboutCommand() { windows_->ShowAbout(); }
  // The program ends (the close box, Exit, the session's end); only the
  // first call counts. The other windows close first, the clock as it was;
  // then a running clock stops without being charged: nothing reads the
  // time after this, and a flag that would fall now must not sound as the
  // program closes.
  void Shutdown();

  // The raised push-button picture of player p can be clicked.
  bool ButtonImageClickable(Player p) const;
  void ButtonImageClick(Player p);

  // The pointer is put back in the middle of the clock when it comes this
  // near the edges (coordinates and size of the client area, in twips) while
  // the score sheet is hidden.
  bool ShouldRecentrePointer(double x, double y, double width, double height) const;

  LayoutPlan PlanLayout(const LayoutInput& in);
  // The setup dialog's CANCEL: the next layout leaves the score sheet alone.
  void SkipScoreSheetOnce() { skipScoreSheetOnce_ = true; }
  // That layout is still to come.
  bool ScoreSheetSkipPending() const { return skipScoreSheetOnce_; }

  // Built from the texts: the three usage hints.
  std::string MessageA() const;
  std::string MessageB() const;
  std::string MessageC() const;

  std::string Text(int textBase) const;

 private:
  // Charges the running time before a pause; true when the flag fell in it.
  bool FlagFellBeforeThePause();
  void FocusEnabledClockButton();
  void ShowPushButtonUp(Player runningPlayer);
  void SetPauseCaption(bool paused);

  ClockEngine& engine_;
  const texts::TextTable& table_;
  const texts::ProgramLanguage& language_;
  SetupSource& setup_;
  ClockWindowsPort* windows_;
  ClockMenuTexts menu_;
  bool shutDown_ = false;
  bool skipScoreSheetOnce_ = false;
  // The Game menu's load dialog is open; a game was loaded in it.
  bool inLoadDialog_ = false;
  bool loadedInDialog_ = false;
  // The setup dialog is open; after its OK, the notice held until it closes.
  bool inSetupDialog_ = false;
  std::optional<ClockEngine::ChangeScope> afterSetup_;
};

}  // namespace kronopax::clock
