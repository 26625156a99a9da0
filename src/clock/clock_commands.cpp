// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_commands.h"

#include <string_view>
#include <utility>

#include "clock/clock_display.h"
#include "texts/text_bases.h"

namespace kronopax::clock {

using texts::ClockLabel;
using texts::MessageText;
using texts::MessageTitle;

namespace {

constexpr char kLF = '\n';
// The indent of each hint that MessageA appends.
const std::string kPad10(10, ' ');

}  // namespace

ClockCommands::ClockCommands(ClockEngine& engine, const texts::TextTable& table,
                             const texts::ProgramLanguage& language, SetupSource& setup,
                             ClockWindowsPort& windows)
    : engine_(engine), table_(table), language_(language), setup_(setup), windows_(&windows) {}

// The language is asked on each call, but texts already copied into the engine keep their old
// language until ApplyTexts runs again.
std::string ClockCommands::Text(int textBase) const {
  return table_.Lookup(textBase, language_.Index());
}

ClockMenuTexts ClockCommands::ComposeMenuTexts() const {
  using namespace texts;
  // The initialisers go by position and are all strings, so two swapped lines would still compile
  // and only show as wrong menu items.
  return ClockMenuTexts{Text(kGameMenu),
                        Text(kGameStartItem),
                        Text(kGameLoadItem),
                        Text(kGameSaveItem),
                        Text(kGameDeleteItem),
                        Text(kGameExitItem),
                        Text(kClockMenu),
                        Text(kClockResetItem),
                        Text(kClockPauseItem),
                        Text(kClockSetupItem),
                        Text(kScoreSheetMenu),
                        Text(kScoreSheetShowItem),
                        Text(kScoreSheetCloseItem),
                        Text(kScoreSheetPrintItem),
                        Text(kHelpMenu),
                        Text(kHelpContentsItem),
                        Text(kHelpAboutItem),
                        Text(kClockFullScreenItem)};
}

void ClockCommands::ApplyTexts() {
  using namespace texts;
  SharedTexts& t = engine_.Texts();
  ClockFace& face = engine_.Face();
  face.WindowCaption = Text(kClockWindowCaption);
  t.WindowCaption = face.WindowCaption;
  t.LoadedGameText = Text(kLoadedGameText);
  t.DelayCaption = Text(kDelayCaption);
  menu_ = ComposeMenuTexts();
  // Entry i of a table gets the text of bases[i]; a base of 0 gives an empty string without a
  // lookup. The tables must therefore be in the order of their base lists.
  auto fill = [this](auto& table, const auto& bases) {
    for (size_t i = 0; i < bases.size(); ++i)
      table.values[i] = bases[i] == 0 ? std::string() : Text(bases[i]);
  };
  fill(t.ClockLabelTexts, kClockLabelTexts);
  fill(t.MessageTexts, kMessageTexts);
  fill(t.MessageTitles, kMessageTitles);
  t.HelpWindowTitle = Text(kHelpWindowTitle);
  t.LanguageIndex = language_.Index();

  // Chosen by the state, so that a change of language during a pause keeps the resume caption.
  face.PauseMenuCaption = Text(engine_.State().Paused ? kClockResumeItem : kClockPauseItem);
  // The tips are copied from the label texts, so they have to follow the fill above.
  face.FlagTip.fill(t.ClockLabelTexts[ClockLabel::ResetTip]);
  face.MoveNumberTip.fill(t.ClockLabelTexts[ClockLabel::MoveNumberTip]);
}

void ClockCommands::LoadClockWindow() {
  const ClockEngine::ChangeScope scope(engine_, Changes::All());
  ApplyTexts();
  // The time control is loaded before the three kinds of times are shown from it.
  setup_.ReloadTimeControl(engine_);
  ShowTimes(engine_, TimesKind::FirstPeriod);
  ShowTimes(engine_, TimesKind::SecondPeriod);
  ShowTimes(engine_, TimesKind::Bonus);
  RefreshClockWindow(engine_);
  windows_->LayoutWindows();
  engine_.Face().FocusOn(FocusControl::ClockButton, Player::Black);
}

void ClockCommands::MouseButtonPress(int button) {
  // Buttons other than 1 and 2 do nothing.
  if (button != 1 && button != 2) return;
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  const ClockState& s = engine_.State();
  const ClockFace& face = engine_.Face();
  // The left button is White's, the right one Black's; turned, the other way.
  const Player left = engine_.Options().TurnClock ? Player::Black : Player::White;
  // With TurnClock set, button 1 is Black's and button 2 White's.
  const Player p = button == 1 ? left : Opponent(left);
  // The side whose clock button is enabled presses: Black's at rest, the
  // side to move's in a loaded game, the running side's during play.
  if (face.ClockButtonEnabled[p]) {
    engine_.PressClock(p);
  } else if (s.TimerId <= 1 && face.PauseButtonEnabled[p]) {
    // A pause leaves both clock buttons disabled, so the mouse button of the side whose pause
    // button is enabled resumes the game. While the timer runs, the opponent's mouse button has no
    // effect.
    PauseButtonClick(p);
  }
}

void ClockCommands::ClockButtonClick(Player p) {
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  engine_.PressClock(p);
}

// Can only pause, since it needs a running timer and an enabled clock button. Resuming by key goes
// through PauseKeyOnPauseButton, which has no such condition; PauseButtonClick moves the focus to
// the pause button for it.
void ClockCommands::PauseKeyOnClockButton() {
  const ClockFace& face = engine_.Face();
  if (engine_.State().TimerId < 2) return;
  if (!face.ClockButtonEnabled[Player::White] && !face.ClockButtonEnabled[Player::Black]) return;
  if (face.PauseButtonEnabled[Player::White]) {
    PauseButtonClick(Player::White);
  } else if (face.PauseButtonEnabled[Player::Black]) {
    PauseButtonClick(Player::Black);
  }
}

void ClockCommands::PauseKeyOnPauseButton() {
  const ClockFace& face = engine_.Face();
  if (face.PauseButtonEnabled[Player::White]) {
    PauseButtonClick(Player::White);
  } else if (face.PauseButtonEnabled[Player::Black]) {
    PauseButtonClick(Player::Black);
  }
}

bool ClockCommands::KeyOnButton(FaceButton button, std::string_view text) {
  // Only a lower-case "p" is taken; false tells the caller that the key was not used.
  if (text != "p") return false;
  if (button == FaceButton::Clock) {
    PauseKeyOnClockButton();
  } else {
    PauseKeyOnPauseButton();
  }
  return true;
}

void ClockCommands::Shutdown() {
  if (shutDown_) return;
  // Set before the windows are closed, so that a second call made while they close returns at
  // once.
  shutDown_ = true;
  windows_->CloseForShutdown();
  ClockState& s = engine_.State();
  if (!s.ClockRunning || s.TimerId <= 1) return;
  engine_.StopClockTimer();
  // The state is read again after the stop: a TimerId of 0 now reports that the timer could not be
  // stopped.
  if (s.TimerId == 0) {
    const SharedTexts& t = engine_.Texts();
    engine_.Ports().messages.Warning(t.MessageTexts[MessageText::CannotKillTimer],
                                     t.MessageTitles[MessageTitle::Timer]);
  }
}

bool ClockCommands::FlagFellBeforeThePause() {
  ClockState& s = engine_.State();
  // With no running timer there is no time to account, and the caller goes on with its own cases.
  if (s.Paused || s.TimerId <= 1) return false;
  // The running player's time up to now comes first: when it ran out, his
  // flag falls and there is nothing left to pause.
  engine_.AccountRunningTime();
  // The id was above 1 on entry, so a value of 1 or less means that the accounting ended the run.
  return s.TimerId <= 1;
}

void ClockCommands::PauseButtonClick(Player p) {
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  // Asked before the tip is swapped, or a game just lost on time would be left offering to resume.
  if (FlagFellBeforeThePause()) return;
  ClockFace& face = engine_.Face();
  const SharedTexts& t = engine_.Texts();
  if (engine_.State().TimerId > 0) {
    // The swap goes by the text shown now: the pause tip becomes the resume tip, and any other
    // text becomes the pause tip.
    face.PauseButtonTip[p] = face.PauseButtonTip[p] == t.ClockLabelTexts[ClockLabel::PauseTip]
                                 ? t.ClockLabelTexts[ClockLabel::ResumeTip]
                                 : t.ClockLabelTexts[ClockLabel::PauseTip];
  }
  TogglePause(true);
  // TogglePause has decided the direction, so the focus follows the new state: to the enabled
  // pause button after a pause, otherwise to the clock button of the player who clicked.
  if (engine_.State().Paused) {
    if (face.PauseButtonEnabled[Player::White]) {
      face.FocusOn(FocusControl::PauseButton, Player::White);
    } else if (face.PauseButtonEnabled[Player::Black]) {
      face.FocusOn(FocusControl::PauseButton, Player::Black);
    }
  } else {
    face.FocusOn(FocusControl::ClockButton, p);
  }
}

// Builds by hand the state that a user's pause leaves behind, without a timer having run. The next
// TogglePause then takes its resume branch and starts the timer for the side to move.
void ClockCommands::PauseRestoredGame() {
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  ClockState& s = engine_.State();
  ClockFace& face = engine_.Face();
  // A game that has not started or is already over has nothing to resume and is left untouched.
  if (!s.GameStarted || LoadedGameOver(engine_)) return;
  const Player c = s.WhiteToMove ? Player::White : Player::Black;
  // The same game, not a loaded one: its period flags are as they were.
  s.LoadedGame = {false, false};
  // It has run, and stands as after a pause by its player.
  s.TimerId = 1;
  s.ClockRunning = false;
  SetPauseCaption(true);
  // No press is possible until the game is resumed; only the pause button of the side to move is
  // enabled, and its click resumes.
  face.ClockButtonEnabled = {false, false};
  face.PauseButtonEnabled = {c == Player::White, c == Player::Black};
  face.PauseButtonTip[c] = engine_.Texts().ClockLabelTexts[ClockLabel::ResumeTip];
  face.PushButtons = {PushButton::Half, PushButton::Half};
  face.FlagUpImage = {true, true};
  face.FlagDownImage = {false, false};
  // Accepting the setup would reset the restored game. ResetClock enables the menu again.
  face.SetupMenuEnabled = false;
  // The time is kept apart from the label while it blinks; TogglePause writes it back on resuming.
  s.BlinkText = face.TimeLabel[c];
  face.BlinkTimerEnabled = true;
  face.FocusOn(FocusControl::PauseButton, c);
}

// Sets the state and the menu caption together, so that the menu item names what it will do next.
void ClockCommands::SetPauseCaption(bool paused) {
  engine_.State().Paused = paused;
  engine_.Face().PauseMenuCaption = Text(paused ? texts::kClockResumeItem : texts::kClockPauseItem);
}

// The raised button belongs to the player who may press next; ButtonImageClickable goes by it.
void ClockCommands::ShowPushButtonUp(Player c) {
  ByPlayer<PushButton>& buttons = engine_.Face().PushButtons;
  buttons[c] = PushButton::Up;
  buttons[Opponent(c)] = PushButton::Down;
}

// Acts on one of three states: a running clock is paused, a clock that stands without a pause gets
// at most a hint, and a paused one is resumed. fromUser is false when ResetClock uses it to stop
// the timer.
void ClockCommands::TogglePause(bool fromUser) {
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  // Time is accounted before the state is examined, so a flag that falls at this moment ends the
  // command instead of being paused over.
  if (FlagFellBeforeThePause()) return;
  ClockState& s = engine_.State();
  ClockFace& face = engine_.Face();
  const SharedTexts& t = engine_.Texts();
  const Player c = s.WhiteToMove ? Player::White : Player::Black;

  if (!s.Paused && s.TimerId > 1) {
    SetPauseCaption(true);
    // Accounted just above: the running player keeps the part of a second
    // he has used.
    engine_.StopClockTimer();
    face.ClockButtonEnabled = {false, false};
    face.PushButtons = {PushButton::Half, PushButton::Half};
    if (fromUser) {
      // Saved before the blinking starts, because resuming restores the label from this copy.
      s.BlinkText = face.TimeLabel[c];
      face.BlinkTimerEnabled = true;
    } else {
      // A stop made for a reset is not shown as a pause, so nothing blinks.
      face.BlinkTimerEnabled = false;
    }
  } else if (!s.Paused) {
    // An enabled clock button means that the game can be begun by a press; with none enabled, a
    // reset has to come first. The message is chosen by this.
    const bool anyEnabled =
        face.ClockButtonEnabled[Player::White] || face.ClockButtonEnabled[Player::Black];
    if (fromUser) {
      if (!s.GameStarted && anyEnabled) {
        engine_.Ports().messages.Notice(MessageA(), t.MessageTitles[MessageTitle::Information]);
        FocusEnabledClockButton();
      } else if (!s.GameStarted) {
        engine_.Ports().messages.Notice(MessageB(), t.MessageTitles[MessageTitle::Information]);
      }
    } else if (anyEnabled) {
      // ResetClock gets here when the clock is reset at rest with a clock button still enabled.
      engine_.Ports().messages.Notice(MessageC(), t.MessageTitles[MessageTitle::Information]);
    }
  } else {
    SetPauseCaption(false);
    // Replaces whatever the blinking left in the label by the time saved at the pause.
    face.TimeLabel[c] = s.BlinkText;
    face.PauseButtonTip[c] = t.ClockLabelTexts[ClockLabel::PauseTip];
    face.BlinkTimerEnabled = false;
    s.BlinkText.clear();
    // Without a timer the clock cannot go on: the program is asked to quit, and the return leaves
    // the clock buttons disabled and ClockRunning unset.
    if (!engine_.StartClockTimer()) {
      engine_.Ports().messages.Warning(t.MessageTexts[MessageText::TimerEndingProgram],
                                       t.MessageTitles[MessageTitle::Timer]);
      windows_->Quit();
      return;
    }
    s.ClockRunning = true;
    // Only the side to move gets its button back, as just before the pause.
    face.ClockButtonEnabled[c] = true;
    face.FocusOn(FocusControl::ClockButton, c);
    ShowPushButtonUp(c);
  }
}

// The opening hint is followed by four ways to begin, each after an empty line and indented by ten
// blanks. MessageB and MessageC end with the same text.
std::string ClockCommands::MessageA() const {
  const auto& m = engine_.Texts().MessageTexts;
  std::string text = m[MessageText::HintBeginGame];
  for (const MessageText hint : {MessageText::HintPushButton, MessageText::HintMenuStart,
                                 MessageText::HintSpaceKey, MessageText::HintMouseButtons}) {
    text += std::string(2, kLF) + kPad10 + m[hint];
  }
  return text;
}

// Shown when the game has not started and no clock button is enabled: it puts the reset before the
// ways to begin.
std::string ClockCommands::MessageB() const {
  const auto& m = engine_.Texts().MessageTexts;
  return m[MessageText::HintResetFirst] + std::string(2, kLF) + m[MessageText::HintThenBegin] +
         std::string(2, kLF) + MessageA();
}

std::string ClockCommands::MessageC() const {
  const auto& m = engine_.Texts().MessageTexts;
  return m[MessageText::HintChangeSetup] + std::string(2, kLF) + m[MessageText::HintOr] +
         std::string(2, kLF) + MessageA();
}

// Leaves the focus where it is when neither clock button is enabled.
void ClockCommands::FocusEnabledClockButton() {
  ClockFace& face = engine_.Face();
  if (face.ClockButtonEnabled[Player::White]) {
    face.FocusOn(FocusControl::ClockButton, Player::White);
  } else if (face.ClockButtonEnabled[Player::Black]) {
    face.FocusOn(FocusControl::ClockButton, Player::Black);
  }
}

void ClockCommands::ResetClock() {
  const ClockEngine::ChangeScope scope(engine_, Changes::All());
  ClockState& s = engine_.State();
  ClockFace& face = engine_.Face();
  face.BlinkTimerEnabled = false;
  // Cleared before TogglePause is called, which would otherwise take a paused game for one to
  // resume and start its timer in the middle of the reset.
  SetPauseCaption(false);
  face.SetupMenuEnabled = true;
  // Stops a running clock, with its time accounted; for a game that was paused the timer stands
  // already and nothing is stopped.
  TogglePause(false);
  // The pause of a running clock above is no pause the players made.
  SetPauseCaption(false);
  // The new game's record, and the score sheet's initial position: after the
  // stop, whose last second may have dropped a flag into the game before.
  engine_.StartNewRecord();
  // Black presses first, which starts White's clock, so a new game begins with White not yet to
  // move.
  s.WhiteToMove = false;
  // The stored setup is read before the state is reset and the times are shown.
  // SettingsSetupSource leaves the engine's setup as it was when the file gives none, and the
  // reset goes on with that.
  setup_.ReloadTimeControl(engine_);
  engine_.ResetClockState();
  ShowTimes(engine_, TimesKind::FirstPeriod);
  ShowTimes(engine_, TimesKind::SecondPeriod);
  ShowTimes(engine_, TimesKind::Bonus);
  RefreshClockWindow(engine_);
  FocusEnabledClockButton();
}

void ClockCommands::ResetWithConfirmation() {
  // Only a started game has something to lose, so a fresh clock is reset without a question.
  // Refusing leaves the game as it is.
  if (engine_.State().GameStarted) {
    const SharedTexts& t = engine_.Texts();
    if (!engine_.Ports().messages.Confirm(t.MessageTexts[MessageText::ResetQuery],
                                          t.MessageTitles[MessageTitle::ResetClock]))
      return;
  }
  ResetClock();
}

void ClockCommands::StartCommand() {
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  const ClockState& s = engine_.State();
  // Without either flag, a TimerId of 1 or more belongs to a game that has already run, and it is
  // reset below; at 0 the fresh clock is simply pressed.
  const bool loaded = s.LoadedGame[Player::White] || s.LoadedGame[Player::Black];
  // A new game, as after any finished game; a loaded game in play goes on.
  if ((!loaded && s.TimerId >= 1) || LoadedGameOver(engine_)) ResetClock();
  const ClockFace& face = engine_.Face();
  // One press at most: a press can enable the other side's button, and a second separate test
  // would then press the clock straight back.
  if (face.ClockButtonEnabled[Player::White]) {
    engine_.PressClock(Player::White);
  } else if (face.ClockButtonEnabled[Player::Black]) {
    engine_.PressClock(Player::Black);
  }
}

void ClockCommands::GameFilesCommand(GameFilesMode mode) {
  // Both flags are set before the dialog opens, because GameLoaded reports back while it is still
  // showing.
  inLoadDialog_ = mode == GameFilesMode::Load;
  loadedInDialog_ = false;
  windows_->ShowGameFilesDialog(mode);
  inLoadDialog_ = false;
  // A load has told the focus with everything else it changed.
  if (std::exchange(loadedInDialog_, false)) return;
  // Reached in other modes and when a load dialog closes without a load; only the load mode then
  // moves the focus.
  const ClockEngine::ChangeScope scope(engine_, Changes::All());
  if (mode == GameFilesMode::Load) FocusEnabledClockButton();
}

void ClockCommands::GameLoaded() {
  // Counts only inside the load dialog; a load from elsewhere leaves the focus alone.
  if (!inLoadDialog_) return;
  loadedInDialog_ = true;
  FocusEnabledClockButton();
}

void ClockCommands::SetupCommand() {
  // Its OK resets the clock: never under a running timer.
  if (engine_.State().TimerId > 1) return;
  // Lets SetupAccepted open its batch only while the dialog shows, since the batch is closed at
  // the end of this method.
  inSetupDialog_ = true;
  windows_->ShowSetupDialog();
  inSetupDialog_ = false;
  {
    // This scope ends before afterSetup_ is released. After an accepted setup it is thus an inner
    // batch, and the reset, the layout and the focus reach the observers in one notice.
    const ClockEngine::ChangeScope scope(engine_, Changes::All());
    windows_->LayoutWindows();
    FocusEnabledClockButton();
  }
  afterSetup_.reset();
}

void ClockCommands::SetupAccepted() {
  // Opens the batch once; a repeated call in the same dialog keeps the one already open.
  if (inSetupDialog_ && !afterSetup_) afterSetup_.emplace(engine_, Changes::All());
}

void ClockCommands::ShowScoreSheetCommand() {
  const ClockEngine::ChangeScope scope(engine_, Changes::All());
  // PlanLayout shows the sheet only while this option is set, so it has to be set before the
  // windows are laid out.
  engine_.Options().OpenScoreSheet = true;
  windows_->LayoutWindows();
}

void ClockCommands::CloseScoreSheetCommand() {
  if (!engine_.ScoreSheetVisible()) return;
  // An empty sheet closes without a question.
  if (engine_.ScoreSheetHasRows()) {
    const SharedTexts& t = engine_.Texts();
    if (!engine_.Ports().messages.Confirm(t.MessageTexts[MessageText::CloseScoreSheetQuery],
                                          t.MessageTitles[MessageTitle::CloseScoreSheet]))
      return;
  }
  // Opened only after the answer, so that no batch is held while the message box waits.
  const ClockEngine::ChangeScope scope(engine_, Changes::All());
  windows_->UnloadScoreSheet();
}

bool ClockCommands::ButtonImageClickable(Player p) const {
  // Before the first press the image does not react, even where the clock button itself is
  // enabled.
  return engine_.State().GameStarted && engine_.Face().PushButtons[p] == PushButton::Up;
}

void ClockCommands::ButtonImageClick(Player p) {
  if (!ButtonImageClickable(p)) return;
  const ClockEngine::ChangeScope scope(engine_, Change::Times | Change::Face);
  engine_.PressClock(p);
}

bool ClockCommands::ShouldRecentrePointer(double x, double y, double w, double h) const {
  if (engine_.ScoreSheetVisible()) return false;
  // The pointer counts as near within 100 of any edge, but the middle of the top edge is spared
  // for the menu bar. In a window of 1000 by 800, the point (500, 50) is left alone while (150,
  // 50) is recentred.
  const bool near = x <= 100 || x >= w - 100 || y <= 100 || y >= h - 100;
  const bool notTheMenuBar = x <= 200 || x >= w - 200 || y >= h - 200;
  return near && notTheMenuBar;
}

// On a screen of 1920 by 1080, a clock of 800 by 600 gets left 560 and top 240.
LayoutPlan PlanClockAlone(const LayoutInput& in) {
  LayoutPlan plan;
  plan.clockLeft = (in.screenWidth - in.clockWidth) / 2;
  plan.clockTop = (in.screenHeight - in.clockHeight) / 2;
  return plan;
}

// Planning uses up skipScoreSheetOnce_, so two calls with the same input can give different plans;
// call it once for each layout.
LayoutPlan ClockCommands::PlanLayout(const LayoutInput& in) {
  LayoutPlan plan;
  plan.clockLeft = (in.screenWidth - in.clockWidth) / 2;
  // An existing sheet is restored and centred across the screen even when the skip below ends the
  // plan early.
  if (in.sheetExists) {
    plan.restoreSheet = true;
    plan.placeSheet = true;
    plan.sheetLeft = (in.screenWidth - in.sheetWidth) / 2;
  }
  // For this one call the clock keeps its height on the screen and the sheet is neither shown nor
  // unloaded; the next call plans by the option again.
  if (skipScoreSheetOnce_) {
    skipScoreSheetOnce_ = false;
    plan.moveClockTop = false;
    return plan;
  }
  if (engine_.Options().OpenScoreSheet) {
    plan.showSheet = true;
    plan.placeSheet = true;
    plan.sheetLeft = (in.screenWidth - in.sheetWidth) / 2;
    // Clock and sheet are centred as one block: with a screen height of 1080, a clock of 400 and a
    // sheet of 500, the clock's top is 90 and the sheet's 490.
    plan.clockTop = (in.screenHeight - (in.clockHeight + in.sheetHeight)) / 2;
    plan.sheetTop = plan.clockTop + in.clockHeight;
  } else {
    plan.clockTop = PlanClockAlone(in).clockTop;
    plan.unloadSheet = in.sheetVisible;
  }
  return plan;
}

}  // namespace kronopax::clock
