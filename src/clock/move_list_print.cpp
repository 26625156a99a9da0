// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/move_list_print.h"

#include "clock/zero_filled.h"

namespace kronopax::clock {

namespace {

// Lays out the score sheet's two move lists as one text page, names and date on top and White's
// moves beside Black's. PrintMoveListText decides whether there is anything to print and has the
// lists padded first; MoveListPrintText then builds the page from its arguments alone.
constexpr const char* kCrLf = "\r\n";

std::string PaddedToColumn(std::string text) {
  // The test also guards the unsigned subtraction, which would wrap for a longer text; such a text
  // stays uncut.
  if (text.size() < kPrintColumn) text.append(kPrintColumn - text.size(), ' ');
  return text;
}

}  // namespace

std::string MoveListPrintText(const SharedTexts& texts, const std::array<std::string, 2>& names,
                              const PrintDate& date, char separator,
                              const scoresheet::MoveList& white,
                              const scoresheet::MoveList& black) {
  const std::string& whiteHeading = texts.MessageTexts[texts::MessageText::WhiteHeading];
  const std::string& blackHeading = texts.MessageTexts[texts::MessageText::BlackHeading];
  const std::string& dateHeading = texts.MessageTexts[texts::MessageText::DateHeading];
  std::string text;
  text += whiteHeading + ": " + names[0] + kCrLf + kCrLf;
  text += blackHeading + ": " + names[1] + kCrLf + kCrLf;
  text += dateHeading + ": " + ZeroFilled(date.Day, 2) + separator + ZeroFilled(date.Month, 2) +
          separator + ZeroFilled(date.Year, 4) + kCrLf + kCrLf + kCrLf;
  text += PaddedToColumn(whiteHeading) + blackHeading + kCrLf + kCrLf;
  // Black's count sets the number of paired rows. With three White rows and two Black ones, two
  // pairs are written and White's third row follows alone, without a line end.
  for (int i = 0; i < black.ListCount(); ++i) {
    text += PaddedToColumn(white.Row(i)) + black.Row(i) + kCrLf;
  }
  if (white.ListCount() > black.ListCount()) text += white.LastRow();
  return text;
}

std::optional<std::string> PrintMoveListText(ClockEngine& engine, const PrintDate& today,
                                             char separator) {
  ScoreSheetLink* sheet = engine.ScoreSheet();
  if (sheet == nullptr || !sheet->IsVisible()) return std::nullopt;
  // Tested before the padding, so two empty lists are left untouched; one filled list is enough to
  // print.
  if (sheet->WhiteMoveList().ListCount() == 0 && sheet->BlackMoveList().ListCount() == 0) {
    return std::nullopt;
  }
  // Opened before the padding so that the list change is made inside the scope, which lasts until
  // the text is built.
  const ClockEngine::ChangeScope scope(engine, Change::Lists);
  engine.PadMoveLists();
  return MoveListPrintText(engine.Texts(), engine.Options().PlayerNames, today, separator,
                           sheet->WhiteMoveList(), sheet->BlackMoveList());
}

}  // namespace kronopax::clock
