// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_display.h"

#include "io/text.h"
#include "texts/ordinal.h"
#include "texts/text_bases.h"

namespace kronopax::clock {

using texts::ClockLabel;

namespace {

// Turns the engine's time control and clock state into the texts, pictures and enabled buttons of
// its face. ShowTimes formats one chosen row of times, in seconds, for both players;
// RefreshClockWindow settles buttons and flags first, then names, move numbers and push buttons.
// Both work directly on the state and face held by the engine, and in a few cases also reset
// state. RefreshClockWindow asks LoadedGameOver first, because a finished loaded game overrules
// what the clock values alone would suggest.
std::string TwoDigits(int32_t v) { return io::ZeroFilled(v < 0 ? 0 : v, 2); }

// The first `count` characters of a UTF-8 text.
std::string FirstChars(const std::string& text, size_t count) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted and a cut
    // never splits a character. With count 2, "éab" is cut before its fourth byte and gives "éa".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == count) return text.substr(0, i);
      ++chars;
    }
  }
  // Reached when the text has no more than count characters.
  return text;
}

}  // namespace

void ShowTimes(ClockEngine& engine, TimesKind kind) {
  ClockState& s = engine.State();
  ClockFace& face = engine.Face();
  const TimeControl& tc = engine.Tc();
  const SharedTexts& t = engine.Texts();
  face.WindowCaption = t.WindowCaption;

  const bool periodType = HasSecondPeriod(tc.ClockType);
  const std::string moves = std::to_string(tc.MovesFirstPeriod);
  for (const Player p : kPlayers) {
    int32_t v = 0;
    // The first switch only picks the seconds to show; the second writes them, so the split into
    // hours, minutes and seconds stands once between them.
    switch (kind) {
      case TimesKind::FirstPeriod:
        v = tc.FirstPeriodTime[p];
        break;
      case TimesKind::SecondPeriod:
        v = tc.SecondPeriodTime[p];
        break;
      case TimesKind::Bonus:
        v = tc.BonusTime[p];
        break;
      case TimesKind::ClockValues: {
        v = s.ClockValue[p];
        const bool bothZero = s.ClockValue[Player::White] == 0 && s.ClockValue[Player::Black] == 0;
        const bool bothFull = s.ClockValue[Player::White] == tc.FirstPeriodTime[Player::White] &&
                              s.ClockValue[Player::Black] == tc.FirstPeriodTime[Player::Black];
        // Counting down, two zeros mean a clock not yet started, so the full first period is
        // shown: 5400 gives 01:30:00. A single zero is a fallen flag and stays 00:00:00.
        if (tc.CountDown && (bothZero || bothFull)) v = tc.FirstPeriodTime[p];
      }
    }
    // TwoDigits raises negative parts to 0, so a value below zero shows as 00:00:00.
    const std::string hh = TwoDigits(v / 3600), mm = TwoDigits((v / 60) % 60),
                      ss = TwoDigits(v % 60);
    switch (kind) {
      case TimesKind::FirstPeriod:
        face.FirstPeriodLabel[p] = hh + ":" + mm;
        if (tc.CountDown) {
          face.TimeLabel[p] = hh + ":" + mm + ":" + ss;
        } else {
          // This overwrites the state as well as the label, so asking for this row loses the
          // elapsed times of a game counting up. ClockValues shows them without changing them.
          s.ClockValue[p] = 0;
          face.TimeLabel[p] = "00:00:00";
        }
        face.FirstPeriodTip[p] = periodType
                                     ? t.ClockLabelTexts[ClockLabel::FirstMovesPrefix] + moves +
                                           t.ClockLabelTexts[ClockLabel::FirstMovesSuffix]
                                     : t.ClockLabelTexts[ClockLabel::TimePerGameTip];
        break;
      case TimesKind::SecondPeriod:
        face.SecondPeriodLabel[p] = hh + ":" + mm;
        // The label is written for every clock type; only the tip is left empty when there is no
        // second period.
        face.SecondPeriodTip[p] = periodType
                                      ? t.ClockLabelTexts[ClockLabel::AfterMovePrefix] +
                                            texts::Ordinal(tc.MovesFirstPeriod, t.LanguageIndex) +
                                            t.ClockLabelTexts[ClockLabel::AfterMoveSuffix]
                                      : std::string{};
        break;
      case TimesKind::Bonus:
        // Minutes and seconds only: a bonus of 90 shows as 01:30.
        face.BonusLabel[p] = mm + ":" + ss;
        // For an empty or all-blank caption the search gives npos, which wraps to 0 when 1 is
        // added, so the tip is empty.
        if (UsesDelay(tc.ClockType)) {
          // The caption without the blank that joins it to the time.
          face.BonusTip[p] = t.DelayCaption.substr(0, t.DelayCaption.find_last_not_of(' ') + 1);
        } else {
          face.BonusTip[p] =
              periodType ? t.ClockLabelTexts[ClockLabel::BonusTimeTip] : std::string{};
        }
        break;
      case TimesKind::ClockValues:
        face.TimeLabel[p] = hh + ":" + mm + ":" + ss;
    }
  }
}

void RefreshClockWindow(ClockEngine& engine) {
  ClockState& s = engine.State();
  ClockFace& face = engine.Face();
  const TimeControl& tc = engine.Tc();
  const ClockOptions& o = engine.Options();

  const Player on = s.WhiteToMove ? Player::White : Player::Black;
  for (const Player p : kPlayers) {
    // The starting point: only the side to move has live buttons. The branches below may switch
    // them off, so this must come first.
    face.ClockButtonEnabled[p] = face.PauseButtonEnabled[p] = (p == on);
    face.PauseButtonTip[p] = engine.Texts().ClockLabelTexts[ClockLabel::PauseTip];
  }

  // Counting up, the whole allowance must be passed by one second: with periods of 3600 and 1800
  // that is exactly 5401. The sum is widened to 64 bits so that it cannot overflow.
  auto exhausted = [&](Player p) {
    return tc.CountDown
               ? s.ClockValue[p] == 0
               : s.ClockValue[p] == int64_t{tc.FirstPeriodTime[p]} + tc.SecondPeriodTime[p] + 1;
  };
  // Whose flag fell, read from the values its fall left: 0 counting down,
  // past the limit (less the bonus) counting up.
  auto flagFallen = [&](Player p) {
    // Counting up with a first period of 3600 and a bonus of 30, a value of 3571 counts as fallen
    // and 3570 does not.
    return tc.CountDown ? s.ClockValue[p] == 0
                        : int64_t{s.ClockValue[p]} + tc.BonusTime[p] > tc.FirstPeriodTime[p];
  };
  const bool bothZero = s.ClockValue[Player::White] == 0 && s.ClockValue[Player::Black] == 0;
  const bool bothAtLimit =
      tc.CountDown
          ? (s.ClockValue[Player::White] ==
                 int64_t{tc.FirstPeriodTime[Player::White]} + tc.SecondPeriodTime[Player::White] &&
             s.ClockValue[Player::Black] ==
                 int64_t{tc.FirstPeriodTime[Player::Black]} + tc.SecondPeriodTime[Player::Black])
          : (s.ClockValue[Player::White] == int64_t{tc.FirstPeriodTime[Player::White]} + 1 &&
             s.ClockValue[Player::Black] == int64_t{tc.FirstPeriodTime[Player::Black]} + 1);
  const bool loaded = s.LoadedGame[Player::White] || s.LoadedGame[Player::Black];
  const bool over = LoadedGameOver(engine);
  // Tested before the clock values, since a finished game with both clocks at 0 would otherwise
  // take the next branch and keep a live button.
  if (over) {
    // A game that ended before it was saved stays over until a reset: no
    // button may press it on.
    face.ClockButtonEnabled = {false, false};
    face.PauseButtonEnabled = {false, false};
    // When the values single out one player, only his flag is shown down; if they fit both or
    // neither, both are.
    const bool one = flagFallen(Player::White) != flagFallen(Player::Black);
    for (const Player p : kPlayers) {
      face.FlagDownImage[p] = !one || flagFallen(p);
      face.FlagUpImage[p] = !face.FlagDownImage[p];
    }
  } else if (bothZero || bothAtLimit) {
    face.FlagDownImage = {true, true};
    face.FlagUpImage = {false, false};
    // A loaded game keeps the move numbers of its file: its lists follow them.
    if (!loaded) {
      // Done before the labels below are built, so they already show 0.
      s.MoveNumbers = {0, 0};
      s.SecondPeriodDue = {false, false};
    }
  } else if (exhausted(Player::White) != exhausted(Player::Black)) {
    // Exactly one player is out of time: his flag is down, the opponent's is up, and no button can
    // continue the game.
    const Player out = exhausted(Player::White) ? Player::White : Player::Black;
    face.FlagDownImage[out] = true;
    face.FlagUpImage[out] = false;
    face.FlagDownImage[Opponent(out)] = false;
    face.FlagUpImage[Opponent(out)] = true;
    face.ClockButtonEnabled = {false, false};
    face.PauseButtonEnabled = {false, false};
  } else {
    // Neither player alone is out of time, so both flags get the same pictures as at the start and
    // the side to move keeps his buttons.
    face.FlagDownImage = {true, true};
    face.FlagUpImage = {false, false};
  }

  for (const Player p : kPlayers) {
    // The label has room for 16 characters; the tip carries the full name.
    face.PlayerNameLabel[p] = FirstChars(o.PlayerNames[p], 16);
    face.PlayerNameTip[p] = o.PlayerNames[p];
    // TurnClock swaps the two panel positions, so White moves from 120 to 4560 and Black the other
    // way.
    face.PanelLeft[p] =
        (o.TurnClock ? (p == Player::White ? 4560 : 120) : (p == Player::White ? 120 : 4560));
    face.MoveNumberVisible[p] = o.ShowMoveNumber;
    face.MoveNumberLabel[p] = std::to_string(s.MoveNumbers[p]) + ".";
  }

  // Only a loaded game still in play shows whose turn it is, with the button of the side to move
  // up. Otherwise both stand at Half.
  if (loaded && !over) {
    face.PushButtons = s.WhiteToMove ? ByPlayer<PushButton>{PushButton::Up, PushButton::Down}
                                     : ByPlayer<PushButton>{PushButton::Down, PushButton::Up};
  } else {
    face.PushButtons = {PushButton::Half, PushButton::Half};
  }
}

// A loaded game that is not started but has move numbers 12 and 11 is over; with both at 0 it is
// merely waiting to begin.
bool LoadedGameOver(const ClockEngine& engine) {
  const ClockState& s = engine.State();
  // Only a press starts a game, and only a flag or a reset ends it; a reset
  // leaves the move numbers at 0.
  return (s.LoadedGame[Player::White] || s.LoadedGame[Player::Black]) && !s.GameStarted &&
         (s.MoveNumbers[Player::White] != 0 || s.MoveNumbers[Player::Black] != 0);
}

}  // namespace kronopax::clock
