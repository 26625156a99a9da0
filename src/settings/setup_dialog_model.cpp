// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setup_dialog_model.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "clock/clock_display.h"
#include "clock/sound_tables.h"
#include "settings/stored_language.h"
#include "texts/error_reason.h"
#include "texts/ordinal.h"
#include "texts/text_bases.h"

namespace kronopax::settings {

namespace {

// Runs the setup dialog without its window: one set of values holds what will be stored, and a
// view holds the captions, tips and enabled states to show. Load puts the preset in first, then
// the stored setup through the same setters the user's actions reach, and the captions last.
// Setting the clock type clears or locks other controls, so times and bonus must be set after it.
// Sounds and language take effect in the engine and the language port at once, while the rest
// reaches the clock only through Ok, which writes the file and reads it back.
std::string TwoDigits(int32_t v) {
  if (v >= 60 || v < 0) return "00";
  return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

// Empty text is no number. Comparing with '0' and '9' directly keeps the result independent of the
// locale, and bytes outside ASCII simply fail the test.
bool IsWholeNumber(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasSecondPeriod(int32_t clockType) { return clock::HasSecondPeriod(clockType); }

// List positions run from 0 to 2 and are not language numbers; LanguageOfComboPosition and
// LanguageComboPosition convert between the two.
constexpr int32_t kLastLanguagePosition = 2;
constexpr int32_t kLastButtonSound = static_cast<int32_t>(clock::ButtonSoundNames.size()) - 1;
constexpr int32_t kLastFlagSound = static_cast<int32_t>(clock::FlagSoundNames.size()) - 1;

}  // namespace

// Serves minutes as hours:minutes and seconds as minutes:seconds, since both split at 60: 90 gives
// 01:30. Negative input counts as 0. Values up to 3599 (59:59) fit; TwoDigits turns a part of 60
// or more into 00.
TimeValueText SplitTimeValue(int32_t value) {
  if (value < 0) value = 0;
  TimeValueText t;
  t.High = TwoDigits(value / 60);
  t.Low = TwoDigits(value % 60);
  t.Text = t.High + ":" + t.Low;
  return t;
}

SetupDialogModel::SetupDialogModel(SetupDialogPorts ports, std::string osName)
    : ports_(std::move(ports)), osName_(std::move(osName)) {}

// Looks the text up in the language in force at the time of the call. Captions already placed in
// the view do not follow a later change until they are set again.
std::string SetupDialogModel::Text(int textBase) const {
  return texts::CaptionText(ports_.table.Lookup(textBase, ports_.language.Index()));
}

// Must run before the dialog is shown. If the settings file can be neither found nor created it
// returns early, with values_ untouched, and the caller has to check the result.
LocateResult SetupDialogModel::Load() {
  view_.ValueLabelsBold = osName_ == "WINDOWSXP";
  SettingsStore& store = ports_.store;
  LocateResult located = store.LocateSettingsFile();
  if (!located) return located;
  // Fills the lists and gives every control but the names a valid value before the stored setup is
  // laid over it.
  ApplyDefaultPreset();

  // The stored setup goes in control by control, in the reader's order, so
  // each control runs its rules as it is set: the clock type before the
  // times it would clear.
  SetupDialogValues stored = values_;
  // Read into a copy because SetClockTypePosition below sets the bonus to 0, and the second period
  // too for some types. Read straight into values_, the stored times would be lost before they
  // were applied.
  store.LoadRecordIntoDialog(stored);
  for (const Player p : kPlayers) {
    values_.PlayerNameBox[p] = stored.PlayerNameBox[p];
    view_.PlayerNameTip[p] = stored.PlayerNameBox[p];
  }
  // For a Fischer clock with a stored bonus of 5 this sets the bonus to 0 and enables its column;
  // the SetScroll calls after it then bring back the 5.
  SetClockTypePosition(stored.ClockTypeCombo);
  for (const Player p : kPlayers)
    SetScroll(TimeColumn::FirstPeriod, p, stored.FirstPeriodScroll[p]);
  for (const Player p : kPlayers)
    SetScroll(TimeColumn::SecondPeriod, p, stored.SecondPeriodScroll[p]);
  for (const Player p : kPlayers) SetScroll(TimeColumn::Bonus, p, stored.BonusScroll[p]);
  SetCheck(SetupCheck::CountDown, stored.CountDownCheck);
  SetCheck(SetupCheck::TurnClock, stored.TurnClockCheck);
  SetCheck(SetupCheck::ShowMoveNumber, stored.ShowMoveNumberCheck);
  SetCheck(SetupCheck::OpenScoreSheet, stored.OpenScoreSheetCheck);
  SetMovesPosition(stored.MovesCombo);
  SelectButtonSound(stored.ButtonSoundCombo);
  SelectFlagSound(stored.FlagSoundCombo);

  // Comes last because it depends on the clock type and the moves just set, and because it reads
  // the stored language again.
  ApplySetupTexts();
  return located;
}

void SetupDialogModel::ApplySetupTexts() {
  using namespace texts;
  // Leaves the language as it is should the file have gone; the load has
  // just found it.
  (void)ReloadLanguage(ports_.store, ports_.language);

  SetupDialogView& v = view_;
  v.WindowCaption = Text(kSetupDialogCaption);
  v.ClockTypeFrame = Text(kClockTypeFrame);
  v.ScoreSheetFrame = Text(kScoreSheetFrame);
  v.LanguageFrame = Text(kLanguageFrame);
  v.PlayerFrame = Text(kPlayerFrame);
  v.SoundFrame = Text(kSoundFrame);
  v.GeneralFrame = Text(kGeneralFrame);
  v.ClockTypePrompt.Caption = Text(kClockTypePrompt);
  v.MovesPrompt.Caption = Text(kMovesPrompt);
  v.WhiteNameCaption.Caption = Text(kWhiteNameCaption);
  v.BlackNameCaption.Caption = Text(kBlackNameCaption);
  v.UnitLabel[0] = {Text(kHoursMinutesUnit), Text(kHoursMinutesTip), true, true};
  v.UnitLabel[1] = {Text(kMinutesSecondsUnit), Text(kMinutesSecondsTip), true, true};
  v.OpenScoreSheetCheck.Caption = Text(kOpenScoreSheetCheck);
  v.ShowMoveNumberCheck.Caption = Text(kShowMoveNumberCheck);
  v.TurnClockCheck.Caption = Text(kTurnClockCheck);
  v.CountDownCheck.Caption = Text(kCountDownCheck);
  v.ButtonSoundCaption.Caption = Text(kButtonSoundCaption);
  v.FlagSoundCaption.Caption = Text(kFlagSoundCaption);
  v.PreviewTip = {Text(kPreviewTip), Text(kPreviewTip)};
  v.BlitzButton = Text(kBlitzButton);
  v.DefaultButton = Text(kDefaultButton);
  v.HelpButton = Text(kHelpButton);
  v.CancelButton = Text(kCancelButton);
  v.OkButton = Text(kOkButton);
  v.MoreOptionsButton = Text(kMoreOptionsButton);
  // Repeats the choice ApplyClockType makes, now in the language just read. The two must stay
  // alike, or the caption would change with the order of calls.
  for (auto& caption : v.BonusCaption) {
    caption.Caption =
        Text(clock::UsesDelay(values_.ClockTypeCombo) ? kDelayEachMoveCaption : kBonusCaption);
  }

  // The lists and the time rows were captioned before the language was read
  // again; they follow it too, so that the whole dialog opens in the stored
  // language. The time rows keep the number they showed.
  FillListTexts();
  // Takes the list's choice, position + 1, so position 39 is captioned as 40 moves.
  CaptionTimeRows(values_.MovesCombo + 1);
  SetLanguagePosition(LanguageComboPosition(ports_.language.Index()));
}

// Rebuilds all five lists from nothing, so it can be called again after a change of language. An
// entry's position is the value the dialog stores, so the order of the entries must not change.
void SetupDialogModel::FillListTexts() {
  using namespace texts;
  SetupDialogView& v = view_;
  v.ClockTypeCombo.Entries.clear();
  for (int base : kClockTypeNames) v.ClockTypeCombo.Entries.push_back(Text(base));
  v.ButtonSoundCombo.Entries.clear();
  for (int base : kButtonSoundNames) v.ButtonSoundCombo.Entries.push_back(Text(base));
  v.FlagSoundCombo.Entries.clear();
  for (int base : kFlagSoundNames) v.FlagSoundCombo.Entries.push_back(Text(base));
  v.MovesCombo.Entries.clear();
  // Gives the entries 1 to 99 at positions 0 to 98.
  for (int32_t n = 1; n <= kMovesComboLast + 1; ++n)
    v.MovesCombo.Entries.push_back(std::to_string(n));
  // Each language under its own name, whatever language is in use.
  v.LanguageCombo.Entries.clear();
  for (int32_t position = 0; position <= kLastLanguagePosition; ++position) {
    v.LanguageCombo.Entries.push_back(
        CaptionText(ports_.table.Text(LanguageNameId(LanguageOfComboPosition(position)))));
  }
}

// FillListTexts fills the lists together, so one of them being empty tells that none has been
// filled. Presets applied later then skip the rebuild.
void SetupDialogModel::FillListsIfEmpty() {
  if (view_.ClockTypeCombo.Entries.empty()) FillListTexts();
}

void SetupDialogModel::SetPlayerName(Player p, const std::string& name) {
  values_.PlayerNameBox[p] = name;
}

// Stores the clamped value first and lets ShowTimeValue read it back, so the label cannot show a
// number that differs from the one to be saved.
void SetupDialogModel::SetScroll(TimeColumn column, Player p, int32_t value) {
  switch (column) {
    case TimeColumn::FirstPeriod:
      values_.FirstPeriodScroll[p] =
          std::clamp(value, kFirstPeriodScrollMin, kFirstPeriodScrollMax);
      break;
    case TimeColumn::SecondPeriod:
      values_.SecondPeriodScroll[p] =
          std::clamp(value, kSecondPeriodScrollMin, kSecondPeriodScrollMax);
      break;
    case TimeColumn::Bonus:
      values_.BonusScroll[p] = std::clamp(value, kBonusScrollMin, kBonusScrollMax);
      break;
  }
  ShowTimeValue(column, p);
}

// Rewrites the label's caption and tip from values_, so it has to be called after each change to a
// time. Each column must have a case here, since the label pointer is used without a test after
// the switch.
void SetupDialogModel::ShowTimeValue(TimeColumn column, Player p) {
  int32_t value = 0;
  SetupLabel* label = nullptr;
  switch (column) {
    case TimeColumn::FirstPeriod:
      value = values_.FirstPeriodScroll[p];
      label = &view_.FirstPeriodValue[p];
      break;
    case TimeColumn::SecondPeriod:
      value = values_.SecondPeriodScroll[p];
      label = &view_.SecondPeriodValue[p];
      break;
    case TimeColumn::Bonus:
      value = values_.BonusScroll[p];
      label = &view_.BonusValue[p];
      break;
  }
  const TimeValueText t = SplitTimeValue(value);
  workHigh_ = t.High;
  workLow_ = t.Low;
  label->Caption = t.Text;
  const auto& units = ports_.engine.Texts().ClockLabelTexts;
  using texts::ClockLabel;
  // For a value of 90 a period's tip reads 01 and 30 with the hour and minute units, a bonus's tip
  // 01 and 30 with the minute and second units. The units come from the engine's texts, not from
  // the dialog's table.
  label->Tip = column == TimeColumn::Bonus ? workHigh_ + units[ClockLabel::MinutesUnit] + " : " +
                                                 workLow_ + units[ClockLabel::SecondsUnit]
                                           : workHigh_ + units[ClockLabel::HoursUnit] + workLow_ +
                                                 units[ClockLabel::MinutesUnit];
}

// Reduces any non-zero value to 1, so values_ holds only 0 or 1 for a check box.
void SetupDialogModel::SetCheck(SetupCheck check, int32_t value) {
  const int32_t ticked = value != 0 ? 1 : 0;
  switch (check) {
    case SetupCheck::OpenScoreSheet:
      values_.OpenScoreSheetCheck = ticked;
      break;
    case SetupCheck::ShowMoveNumber:
      values_.ShowMoveNumberCheck = ticked;
      break;
    case SetupCheck::TurnClock:
      values_.TurnClockCheck = ticked;
      break;
    case SetupCheck::CountDown:
      values_.CountDownCheck = ticked;
      break;
  }
}

// A position outside the list, such as -1 for no selection, goes back to the last type. The type's
// rules run again even then, so the bonus is cleared.
void SetupDialogModel::SelectClockType(int32_t position) {
  // The list cannot stay without an entry.
  if (position < 0 || position > kClockTypeComboLast) position = previousClockType_;
  SetClockTypePosition(position);
}

// Every change of type passes through here, which keeps the value, the remembered position and the
// dependent controls in step.
void SetupDialogModel::SetClockTypePosition(int32_t position) {
  values_.ClockTypeCombo = std::clamp(position, 0, kClockTypeComboLast);
  previousClockType_ = static_cast<int16_t>(values_.ClockTypeCombo);
  ApplyClockType();
}

// Brings the controls that depend on the type in line with it. It overwrites times, so a caller
// that wants to keep or set them must do so afterwards.
void SetupDialogModel::ApplyClockType() {
  const int32_t type = values_.ClockTypeCombo;
  const bool second = HasSecondPeriod(type);
  // The delay types set their delay in the bonus column.
  const bool bonus = type == clock::kFischer || clock::UsesDelay(type);
  for (const Player p : kPlayers) {
    view_.SecondPeriodScrollEnabled[p] = view_.SecondPeriodValue[p].Enabled = second;
    if (!second) {
      // A period that cannot be used is set to 0, so no leftover number is shown or saved. Going
      // back to a type with a second period does not restore it.
      values_.SecondPeriodScroll[p] = 0;
      ShowTimeValue(TimeColumn::SecondPeriod, p);
    }
    // Every type starts from no bonus; only FISCHER TIMER and the delay types
    // let one be set.
    view_.BonusScrollEnabled[p] = view_.BonusValue[p].Enabled = bonus;
    values_.BonusScroll[p] = 0;
    ShowTimeValue(TimeColumn::Bonus, p);
    view_.BonusCaption[p].Visible = bonus;
    view_.BonusCaption[p].Caption =
        Text(clock::UsesDelay(type) ? texts::kDelayEachMoveCaption : texts::kBonusCaption);
  }
  // The number of moves in force, not the list's current choice.
  CaptionTimeRows(ports_.engine.Tc().MovesFirstPeriod);
  // The number of moves only matters when a second period follows it.
  view_.MovesPrompt.Enabled = view_.MovesCombo.Enabled = second;
  // The hourglass and the delays are rules of a clock that counts down.
  if (type == clock::kHourglass || clock::UsesDelay(type)) {
    // Ticked and locked together. The other branch only unlocks the box, so it is still ticked
    // after a change from the hourglass to another type.
    values_.CountDownCheck = 1;
    view_.CountDownCheck.Enabled = false;
  } else {
    view_.CountDownCheck.Enabled = true;
  }
}

// With a second period and 40 moves, the first caption carries the number 40 and the second its
// ordinal in the current language. Without one, the first row stands for the complete game and the
// second caption is empty.
void SetupDialogModel::CaptionTimeRows(int32_t moves) {
  using namespace texts;
  const bool second = HasSecondPeriod(values_.ClockTypeCombo);
  for (const Player p : kPlayers) {
    if (second) {
      view_.FirstPeriodCaption[p].Caption =
          Text(kFirstPeriodPrefix) + std::to_string(moves) + Text(kFirstPeriodSuffix);
      view_.SecondPeriodCaption[p].Caption = Text(kSecondPeriodPrefix) +
                                             Ordinal(moves, ports_.language.Index()) +
                                             Text(kSecondPeriodSuffix);
    } else {
      view_.FirstPeriodCaption[p].Caption = Text(kCompleteGameCaption);
      view_.SecondPeriodCaption[p].Caption.clear();
    }
  }
}

// Together with MovesTextChanged this keeps typed keys from changing the list: the position is
// remembered before the key takes effect, and the text change that follows is undone.
void SetupDialogModel::MovesKeyPress() {
  movesKeyPending_ = true;
  previousMovesIndex_ = static_cast<int16_t>(values_.MovesCombo);
}

void SetupDialogModel::MovesTextChanged(const std::string& text) {
  // A pending key covers one change only. With 40 chosen, typing a 5 leads back to position 39,
  // which is 40 moves.
  if (movesKeyPending_) {
    movesKeyPending_ = false;
    SetMovesPosition(previousMovesIndex_);
  } else if (text.size() >= 3 || !IsWholeNumber(text)) {
    SetMovesPosition(previousMovesIndex_);
  }
}

// A position outside the list is ignored, where SetMovesPosition would clamp it and so pick the
// first or last entry.
void SetupDialogModel::MovesClick(int32_t position) {
  if (position < 0 || position > kMovesComboLast) return;
  SetMovesPosition(position);
}

void SetupDialogModel::SetMovesPosition(int32_t position) {
  values_.MovesCombo = std::clamp(position, 0, kMovesComboLast);
  // Remembered as the place MovesTextChanged returns to, so it must follow every accepted choice,
  // including those made by presets.
  previousMovesIndex_ = static_cast<int16_t>(values_.MovesCombo);
  // White's flag can stand for both players because ApplyClockType sets the two alike. When it is
  // off, the rows keep their caption for a complete game.
  if (view_.SecondPeriodValue[Player::White].Enabled) CaptionTimeRows(values_.MovesCombo + 1);
}

// A position outside the table is ignored, which also protects the lookup below. The name goes
// straight into the engine's options, so PreviewSound plays the new choice before the setup is
// accepted.
void SetupDialogModel::SelectButtonSound(int32_t position) {
  if (position < 0 || position > kLastButtonSound) return;
  values_.ButtonSoundCombo = position;
  ports_.engine.Options().ButtonSound = std::string(clock::ButtonSoundNames[position]);
}

void SetupDialogModel::SelectFlagSound(int32_t position) {
  if (position < 0 || position > kLastFlagSound) return;
  values_.FlagSoundCombo = position;
  ports_.engine.Options().FlagSound = std::string(clock::FlagSoundNames[position]);
}

// 0 plays the button sound and any other number the flag sound, as the engine's options name them
// at that moment.
void SetupDialogModel::PreviewSound(int which) {
  const clock::ClockOptions& o = ports_.engine.Options();
  ports_.engine.Ports().sound.PlaySound(which == 0 ? o.ButtonSound : o.FlagSound);
}

void SetupDialogModel::SelectLanguage(int32_t position) {
  if (position < 0 || position > kLastLanguagePosition) return;
  SetLanguagePosition(position);
}

// Changes the language in force at once, but does not rebuild the captions. Ok stores the language
// from the port, not from this list position.
void SetupDialogModel::SetLanguagePosition(int32_t position) {
  values_.LanguageCombo = position;
  ports_.language.Set(LanguageOfComboPosition(position));
}

// Goes through the setters, so labels, enabled states and sound names follow the values. Player
// names are not touched.
void SetupDialogModel::ApplyDefaultPreset() {
  FillListsIfEmpty();
  for (const Player p : kPlayers) SetScroll(TimeColumn::FirstPeriod, p, 20);
  for (const Player p : kPlayers) SetScroll(TimeColumn::SecondPeriod, p, 20);
  for (const Player p : kPlayers) SetScroll(TimeColumn::Bonus, p, 0);
  SetCheck(SetupCheck::ShowMoveNumber, 1);
  SetCheck(SetupCheck::TurnClock, 0);
  SetCheck(SetupCheck::CountDown, 1);
  SetClockTypePosition(clock::kPerMoves);
  SelectButtonSound(1);
  SelectFlagSound(1);
  SetCheck(SetupCheck::OpenScoreSheet, 1);
  // Set after the clock type, whose rules caption the rows with the engine's number of moves; this
  // puts the preset's 40 in its place.
  SetMovesPosition(39);
  // The list follows the language; the language does not change.
  SetLanguagePosition(LanguageComboPosition(ports_.language.Index()));
}

// Unlike the preset alone, the button also shows the new first period on the clock face, 00:20.
// The scope lives to the end of the method, so it covers both the preset and the face labels.
void SetupDialogModel::DefaultButton() {
  const clock::ClockEngine::ChangeScope scope(ports_.engine, clock::Change::Face);
  ApplyDefaultPreset();
  clock::ClockFace& face = ports_.engine.Face();
  for (const Player p : kPlayers) {
    face.FirstPeriodLabel[p] = SplitTimeValue(values_.FirstPeriodScroll[p]).Text;
  }
}

// Gives each player 5 minutes, shown as 00:05. The second period is not set here, since the clock
// type's rules decide it, and the names and the language stay as they are.
void SetupDialogModel::ApplyBlitzPreset() {
  FillListsIfEmpty();
  SetClockTypePosition(clock::kPerGame);
  for (const Player p : kPlayers) SetScroll(TimeColumn::FirstPeriod, p, 5);
  for (const Player p : kPlayers) SetScroll(TimeColumn::Bonus, p, 0);
  SetCheck(SetupCheck::ShowMoveNumber, 0);
  SetCheck(SetupCheck::TurnClock, 0);
  SetCheck(SetupCheck::CountDown, 1);
  SetClockTypePosition(clock::kPerGame);
  SelectButtonSound(1);
  SelectFlagSound(0);
  SetCheck(SetupCheck::OpenScoreSheet, 0);
  SetMovesPosition(39);
}

// Writes the file first and touches the clock only once that has worked. On failure it returns
// false with the engine's setup and state unchanged, so the dialog can stay open with its values.
bool SetupDialogModel::Ok() {
  SettingsStore& store = ports_.store;
  clock::ClockEngine& engine = ports_.engine;
  const FileResult written = store.WriteRecord(values_, ports_.language.Index());
  if (!written) {
    // The setup would be lost without a word; the players can try again or
    // cancel.
    engine.Ports().messages.Warning(
        Text(texts::kSetupNotSavedMessage) +
            texts::ErrorReasonText(ports_.table, ports_.language.Index(), written.Error),
        Text(texts::kSetupDialogCaption));
    return false;
  }

  ports_.commands.SetupAccepted();
  // Opened only after the file is written and held until the return, so the changes to setup,
  // state and display below all fall within it.
  const clock::ClockEngine::ChangeScope scope(engine, clock::Changes::All());
  clock::ClockState& state = engine.State();
  if (state.TimerId == 1) state.TimerId = 0;
  // Reading the file back puts the dialog's values through the conversions of ClockRecordOf, such
  // as 20 minutes to 1200 seconds and position 39 to 40 moves. The clock state in the result is
  // left unused, because WriteRecord may have kept it from an earlier record. If nothing is
  // returned, the engine keeps its former setup.
  if (const std::optional<ClockRecord> setup = store.LoadClockSetup()) {
    engine.Tc() = setup->TimeControl;
    engine.Options() = setup->Options;
  }
  // The reset and the displays after it come after the new time control and options are in place,
  // so that they work from the accepted setup.
  engine.ResetClockState();
  engine.StartNewRecord();
  clock::ShowTimes(engine, clock::TimesKind::FirstPeriod);
  clock::ShowTimes(engine, clock::TimesKind::SecondPeriod);
  clock::ShowTimes(engine, clock::TimesKind::Bonus);
  clock::RefreshClockWindow(engine);
  return true;
}

void SetupDialogModel::Cancel() { ports_.commands.SkipScoreSheetOnce(); }

void SetupDialogModel::Help() {
  // The help port is optional; without one the button does nothing.
  if (ports_.openHelp) ports_.openHelp();
}

}  // namespace kronopax::settings
