// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the setup dialog: what every control shows, what a click on it
// changes, and what OK and CANCEL do. The dialog window draws View() and
// Values() after each call and decides nothing itself.
//
// Times are shown as two two-digit parts: the period scroll bars hold minutes
// and show hours : minutes (90 gives "01:30"), the bonus scroll bars hold
// seconds and show minutes : seconds (75 gives "01:15"). The value labels'
// tool tips spell the units out from the clock window's shared texts, which
// are in the language the program started in.
//
// Texts are looked up in the process-wide language at the moment a caption is
// set, so a language chosen in the dialog shows in the captions that change
// after it (the time rows when the clock type changes, say); the dialog's own
// fixed captions keep the language it opened in.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_values.h"
#include "texts/program_language.h"
#include "texts/text_table.h"

namespace kronopax::settings {

// A time value split for display: 90 gives High "01", Low "30", Text "01:30".
// A high part of 60 or more shows as "00", so every text has five characters.
struct TimeValueText {
  std::string High, Low, Text;
};
TimeValueText SplitTimeValue(int32_t value);

// A label, check box or caption as the dialog draws it. Captions are in their
// display form ("&&" already shown as one "&").
struct SetupLabel {
  std::string Caption;
  std::string Tip;
  bool Enabled = true;
  bool Visible = true;
};

struct SetupList {
  std::vector<std::string> Entries;
  bool Enabled = true;
};

// Everything the dialog shows besides the values of SetupDialogValues.
struct SetupDialogView {
  std::string WindowCaption;
  bool ValueLabelsBold = false;

  std::string ClockTypeFrame, ScoreSheetFrame, LanguageFrame, PlayerFrame, SoundFrame, GeneralFrame;
  SetupLabel ClockTypePrompt, MovesPrompt, WhiteNameCaption, BlackNameCaption;
  ByPlayer<std::string> PlayerNameTip;

  // The three columns of each player: caption, value label, scroll bar.
  ByPlayer<SetupLabel> FirstPeriodCaption, SecondPeriodCaption, BonusCaption;
  ByPlayer<SetupLabel> FirstPeriodValue, SecondPeriodValue, BonusValue;
  ByPlayer<bool> FirstPeriodScrollEnabled{true, true};
  ByPlayer<bool> SecondPeriodScrollEnabled{true, true};
  ByPlayer<bool> BonusScrollEnabled{true, true};
  std::array<SetupLabel, 2> UnitLabel;  // "HH : MM", "MM : SS"

  SetupLabel OpenScoreSheetCheck, ShowMoveNumberCheck, TurnClockCheck, CountDownCheck;
  SetupLabel ButtonSoundCaption, FlagSoundCaption;
  std::array<std::string, 2> PreviewTip;

  SetupList ClockTypeCombo, MovesCombo, LanguageCombo, ButtonSoundCombo, FlagSoundCombo;

  std::string BlitzButton, DefaultButton, HelpButton, CancelButton, OkButton;
  std::string MoreOptionsButton;
};

enum class TimeColumn { FirstPeriod = 0, SecondPeriod = 1, Bonus = 2 };
enum class SetupCheck { OpenScoreSheet, ShowMoveNumber, TurnClock, CountDown };

// What the dialog reaches outside itself.
struct SetupDialogPorts {
  SettingsStore& store;
  clock::ClockEngine& engine;
  // The clock window's displays and the layout after a CANCEL.
  clock::ClockCommands& commands;
  const texts::TextTable& table;
  // The program's language, which the dialog's language box sets at once.
  texts::ProgramLanguage& language;
  // The HELP button: opens the help window or brings it to the front.
  std::function<void()> openHelp;
};

class SetupDialogModel {
 public:
  // `osName` is the platform name of the start routine; on "WINDOWSXP" the
  // value labels are bold.
  SetupDialogModel(SetupDialogPorts ports, std::string osName);

  // The dialog's load: the DEFAULT preset, then the stored setup over it,
  // then the texts in the stored language. Fails only when the settings file
  // can be neither found nor created; the program must then end.
  [[nodiscard]] LocateResult Load();

  const SetupDialogValues& Values() const { return values_; }
  const SetupDialogView& View() const { return view_; }

  // Clicks and changes, one per control.
  void SetPlayerName(Player p, const std::string& name);
  // The scroll bars; values outside the bar's range are brought into it.
  void SetScroll(TimeColumn column, Player p, int32_t value);
  void SetCheck(SetupCheck check, int32_t value);
  // A position of the clock-type list; -1 (no entry) selects the last valid
  // one again.
  void SelectClockType(int32_t position);
  // The moves list: a typed character, the text change it brings, and a
  // choice with the mouse or the arrow keys. Typed input is not accepted.
  void MovesKeyPress();
  void MovesTextChanged(const std::string& text);
  void MovesClick(int32_t position);
  // The sound lists change the clock's sound at once.
  void SelectButtonSound(int32_t position);
  void SelectFlagSound(int32_t position);
  // Plays the button sound (0) or the flag sound (1) now in effect.
  void PreviewSound(int which);
  // Sets LanguageIndex at once.
  void SelectLanguage(int32_t position);

  void ApplyDefaultPreset();
  // The DEFAULT button: the preset, and the clock window's first-period
  // labels show the preset's time.
  void DefaultButton();
  void ApplyBlitzPreset();

  // OK: stores the setup, makes it the clock's time control and resets the
  // clock. False when the settings file could not be written: a notice says
  // why and the dialog stays open with everything as it was.
  [[nodiscard]] bool Ok();
  // CANCEL: nothing is stored; the next layout leaves the score sheet alone.
  void Cancel();
  void Help();

  // The rules the controls run, public for the dialog's own sequences.
  void ApplySetupTexts();
  void ApplyClockType();
  void ShowTimeValue(TimeColumn column, Player p);

  int32_t PreviousClockType() const { return previousClockType_; }
  int32_t PreviousMovesIndex() const { return previousMovesIndex_; }

 private:
  std::string Text(int textBase) const;
  void FillListsIfEmpty();
  void FillListTexts();
  void SetClockTypePosition(int32_t position);
  void SetMovesPosition(int32_t position);
  void CaptionTimeRows(int32_t moves);
  void SetLanguagePosition(int32_t position);

  SetupDialogPorts ports_;
  std::string osName_;
  SetupDialogValues values_;
  SetupDialogView view_;
  int16_t previousClockType_ = 0;
  int16_t previousMovesIndex_ = 0;
  bool movesKeyPending_ = false;
  // The parts of the last value shown.
  std::string workHigh_, workLow_;
};

}  // namespace kronopax::settings
