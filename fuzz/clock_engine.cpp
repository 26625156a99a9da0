// SPDX-License-Identifier: GPL-3.0-or-later
// The clock as a state machine with a fake monotonic clock: any agreed time
// control, then presses, pauses, resets, starts and time passing in steps from
// milliseconds to weeks, in any order. Properties: a tick charges exactly the
// whole seconds the fake clock advanced (with the second period and the
// hourglass applied as the per-second rule does, and less only when a flag
// fell), nothing else charges time, the move numbers keep their invariant, only
// the running player's button is enabled and no clock counting down goes below
// zero.

#include <algorithm>

#include "../tests/clock/clock_fakes.h"
#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "fuzz_support.h"
#include "texts/text_table.h"

namespace {

using namespace kronopax;

class Setup final : public clock::SetupSource {
 public:
  explicit Setup(const clock::TimeControl& tc) : tc_(tc) {}
  void ReloadTimeControl(clock::ClockEngine& engine) override { engine.Tc() = tc_; }

 private:
  clock::TimeControl tc_;
};

// The program ends when a resume finds no timer; the run ends there too.
class Windows final : public clock::ClockWindowsPort {
 public:
  void ShowSetupDialog() override {}
  void ShowGameFilesDialog(clock::GameFilesMode) override {}
  void LayoutWindows() override {}
  void UnloadScoreSheet() override {}
  void PrintMoveList() override {}
  void OpenHelp() override {}
  void ShowAbout() override {}
  void Quit() override { quit = true; }
  void CloseForShutdown() override {}
  bool quit = false;
};

constexpr int32_t kDay = 24 * 60 * 60;

clock::TimeControl AgreedTimeControl(fuzz::Choices& c) {
  clock::TimeControl tc;
  tc.ClockType = static_cast<int32_t>(c.In(0, 3));
  tc.CountDown = c.Flag();
  for (const Player p : kPlayers) {
    // The readers' ranges (a first period of at least one second).
    tc.FirstPeriodTime[p] = static_cast<int32_t>(c.Flag() ? c.In(1, 120) : c.In(1, kDay));
    tc.SecondPeriodTime[p] = static_cast<int32_t>(c.Flag() ? c.In(0, 120) : c.In(0, kDay));
    tc.BonusTime[p] = static_cast<int32_t>(c.Flag() ? 0 : c.In(0, 60));
  }
  tc.MovesFirstPeriod = static_cast<int32_t>(c.In(1, 99));
  tc.SecondPeriodEnabled = tc.ClockType == clock::kPerMoves || tc.ClockType == clock::kFischer;
  return tc;
}

// Whole milliseconds and a fraction of one: the clock is read in nanoseconds.
clock::Nanoseconds Gap(fuzz::Choices& c) {
  int64_t ms = 0;
  switch (c.In(0, 3)) {
    case 0:
      ms = c.In(0, 1500);
      break;
    case 1:
      ms = c.In(0, 120'000);
      break;
    case 2:
      ms = c.In(0, 4LL * 3600 * 1000);
      break;
    default:
      ms = c.In(0, 60LL * kDay * 1000);
  }
  return std::chrono::milliseconds(ms) + clock::Nanoseconds(c.In(0, 999'999));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Choices c(data, size);
  const clock::TimeControl agreed = AgreedTimeControl(c);
  clock::testing::FakeClock source;
  clock::testing::FakeTimer timer(source);
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::ClockEngine engine({sound, messages, timer, source});
  const texts::ProgramLanguage language;
  Setup setup(agreed);
  Windows windows;
  clock::ClockCommands commands(engine, texts::TextTable::Builtin(), language, setup, windows);
  commands.LoadClockWindow();
  const clock::ClockState& s = engine.State();
  const clock::ClockFace& face = engine.Face();

  for (int step = 0; step < 300 && !c.Empty() && !windows.quit; ++step) {
    const clock::ClockState before = s;
    const clock::TimeControl tcBefore = engine.Tc();
    const clock::Nanoseconds then = source.now;
    const int op = static_cast<int>(c.In(0, 15));
    switch (op) {
      case 0:
      case 1:
      case 2:
        // Time passes and the timer's event comes (late, when the thread
        // was blocked or the machine asleep).
        source.now += Gap(c);
        if (timer.armed) {
          timer.FireAtDeadline();
        } else {
          timer.Fire();
        }
        break;
      case 3:
      case 4: {
        const Player p = PlayerAt(static_cast<size_t>(c.In(0, 1)));
        if (face.ClockButtonEnabled[p]) engine.PressClock(p);
        break;
      }
      case 5:
        commands.MouseButtonPress(static_cast<int>(c.In(0, 3)));
        break;
      case 6: {
        const Player p = PlayerAt(static_cast<size_t>(c.In(0, 1)));
        if (face.PauseButtonEnabled[p]) commands.PauseButtonClick(p);
        break;
      }
      case 7:
        commands.TogglePause(true);
        break;
      case 8:
        commands.ResetClock();
        break;
      case 9:
        commands.StartCommand();
        break;
      case 10:
        commands.ButtonImageClick(PlayerAt(static_cast<size_t>(c.In(0, 1))));
        break;
      case 11:
        commands.PauseKeyOnClockButton();
        break;
      case 12:
        commands.PauseKeyOnPauseButton();
        break;
      case 13:
        messages.confirmAnswer = c.Flag();
        commands.ResetWithConfirmation();
        break;
      case 14:
        if (face.BlinkTimerEnabled) engine.OnBlinkTimer();
        break;
      default:
        timer.failCreate = c.Flag();
    }

    const auto& mn = s.MoveNumbers;
    FUZZ_CHECK(mn[kronopax::Player::White] == mn[kronopax::Player::Black] ||
               mn[kronopax::Player::White] == mn[kronopax::Player::Black] + 1);
    for (const Player p : kPlayers) {
      if (engine.Tc().CountDown) FUZZ_CHECK(s.ClockValue[p] >= 0);
      FUZZ_CHECK(s.Pending[p] >= clock::Nanoseconds{0} && s.Pending[p] < std::chrono::seconds(1));
    }
    FUZZ_CHECK(!(face.ClockButtonEnabled[Player::White] && face.ClockButtonEnabled[Player::Black]));
    // While a clock runs, only its player's button ends his move.
    if (s.TimerId > 1) {
      FUZZ_CHECK(face.ClockButtonEnabled[engine.RunningPlayer()]);
      FUZZ_CHECK(!face.ClockButtonEnabled[Opponent(engine.RunningPlayer())]);
    }

    const bool ran = before.TimerId > 1;
    const Player who = before.WhiteToMove ? Player::White : Player::Black;
    const Player other = Opponent(who);
    if (op <= 2) {
      // The charge of a tick: the whole seconds that passed, exactly.
      const clock::Nanoseconds elapsed = source.now - then;
      if (!ran) {
        FUZZ_CHECK(s.ClockValue == before.ClockValue);
        continue;
      }
      const int64_t seconds = (before.Pending[who] + elapsed) / std::chrono::seconds(1);
      const int64_t v0 = before.ClockValue[who], v1 = s.ClockValue[who];
      const bool granted = before.SecondPeriodDue[who] && !s.SecondPeriodDue[who];
      const bool fell = s.TimerId <= 1;
      if (tcBefore.CountDown) {
        const int64_t extra = granted ? tcBefore.SecondPeriodTime[who] : 0;
        if (fell) {
          FUZZ_CHECK(v1 == 0 && v0 + extra <= seconds);
        } else {
          FUZZ_CHECK(v1 == v0 + extra - seconds);
          FUZZ_CHECK(s.Pending[who] == (before.Pending[who] + elapsed) % std::chrono::seconds(1));
        }
        if (tcBefore.ClockType == clock::kHourglass) {
          FUZZ_CHECK(s.ClockValue[other] - before.ClockValue[other] == (fell ? v0 - 1 : seconds));
        } else {
          FUZZ_CHECK(s.ClockValue[other] == before.ClockValue[other]);
        }
      } else {
        FUZZ_CHECK(fell ? v1 - v0 <= seconds : v1 - v0 == seconds);
        FUZZ_CHECK(s.ClockValue[other] == before.ClockValue[other]);
      }
    } else if ((op >= 3 && op <= 7) || (op >= 10 && op <= 12) || op == 14) {
      // Presses and pauses take no time of their own: a clock counting down
      // only ever gains (a bonus), one counting up only ever stays.
      if (!ran || !before.GameStarted) continue;
      for (const Player p : kPlayers) {
        if (tcBefore.CountDown) {
          FUZZ_CHECK(s.ClockValue[p] >= before.ClockValue[p]);
        } else {
          FUZZ_CHECK(s.ClockValue[p] >= before.ClockValue[p] &&
                     s.ClockValue[p] <= before.ClockValue[p] + tcBefore.BonusTime[p]);
        }
      }
    }
  }
  return 0;
}
