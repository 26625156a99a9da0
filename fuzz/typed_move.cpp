// SPDX-License-Identifier: GPL-3.0-or-later
// The typed-move path: keys into the move edit box and its change rule, the
// normalisation of any text, and the edit panel of a score sheet writing the
// row it was opened for. The box never holds more than 8 characters or a
// blank, and the normalised text is at most 8 characters.

#include "scoresheet/typed_move.h"
#include "clock/clock_engine.h"
#include "clock/quiet_ports.h"
#include "fuzz_support.h"
#include "io/text.h"
#include "scoresheet/move_rows.h"
#include "scoresheet/score_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kronopax;
  fuzz::Choices choices(data, size);

  const std::string typed = choices.Text(24);
  const std::string normalised = scoresheet::NormaliseTypedMove(typed);
  FUZZ_CHECK(!normalised.empty());
  // The box holds no blank; such a text normalises to at most 8 characters,
  // or to a result row.
  if (typed.find(' ') == std::string::npos) {
    FUZZ_CHECK(normalised.size() <= 8 || scoresheet::IsResultRow(normalised));
  }

  clock::StillClock still;
  clock::QuietTimer timer;
  clock::SilentSound sound;
  clock::QuietMessages messages{true};
  clock::ClockEngine engine({sound, messages, timer, still});
  scoresheet::ScoreSheet sheet(engine);
  sheet.Load();
  sheet.SetVisible(true);
  engine.PressClock(Player::Black);
  const int rows = static_cast<int>(choices.In(1, 6));
  for (int i = 1; i <= rows; ++i) {
    sheet.List(Player::White).Append(std::to_string(i) + ". e2-e4");
    sheet.List(Player::Black).Append(std::to_string(i) + ". e7-e5");
  }
  sheet.Input().ContextList = PlayerAt(static_cast<size_t>(choices.In(0, 1)));
  sheet.OnListClick(*sheet.Input().ContextList, static_cast<int>(choices.In(-1, rows)));
  sheet.EditMove();

  while (!choices.Empty()) {
    switch (choices.In(0, 5)) {
      case 0:
      case 1:
        sheet.TypeMoveKey(choices.Flag() ? io::kBackspace : choices.Byte());
        break;
      case 2:
        sheet.OnMoveEditChange(choices.Text(12));
        break;
      case 3:
        sheet.OnEditOk();
        break;
      case 4:
        sheet.OnEditCancel();
        break;
      default:
        sheet.Input().ContextList = PlayerAt(static_cast<size_t>(choices.In(0, 1)));
        sheet.EditMove();
    }
    const scoresheet::MoveEditBox& box = sheet.EditPanel().Box;
    FUZZ_CHECK(box.Text.size() <= 8);
    FUZZ_CHECK(box.Text.find(' ') == std::string::npos);
    FUZZ_CHECK(sheet.List(Player::White).ListCount() <= rows + 1);
    FUZZ_CHECK(sheet.List(Player::Black).ListCount() <= rows + 1);
  }
  return 0;
}
