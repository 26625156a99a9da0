// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/move_list_print.h"

#include "io/text.h"
#include "scoresheet/game_record.h"
#include "scoresheet/score_sheet.h"

namespace kronopax::scoresheet {

namespace {

// Builds the printable text of both move lists, with White's column padded to a fixed width and
// Black's text after it. PrintMoveListText takes the lists, names and texts from the engine and
// its score sheet, and MoveListPrintText lays them out without changing them.
constexpr const char* kCrLf = "\r\n";

std::string PaddedToColumn(std::string text) {
  // "1. e2-e4" has 8 characters and gets 31 blanks; text of 39 or more gets none, so Black's
  // follows it directly.
  if (text.size() < kPrintColumn) text.append(kPrintColumn - text.size(), ' ');
  return text;
}

}  // namespace

std::string MoveListPrintText(const clock::SharedTexts& texts, const ByPlayer<std::string>& names,
                              const io::CalendarDate& date, char separator, const MoveList& white,
                              const MoveList& black) {
  const std::string& whiteHeading = texts.MessageTexts[texts::MessageText::WhiteHeading];
  const std::string& blackHeading = texts.MessageTexts[texts::MessageText::BlackHeading];
  const std::string& dateHeading = texts.MessageTexts[texts::MessageText::DateHeading];
  std::string text;
  text += whiteHeading + ": " + names[Player::White] + kCrLf + kCrLf;
  text += blackHeading + ": " + names[Player::Black] + kCrLf + kCrLf;
  text += dateHeading + ": " + io::DateText(date, io::DateOrder::DayFirst, separator) + kCrLf +
          kCrLf + kCrLf;
  text += PaddedToColumn(whiteHeading) + blackHeading + kCrLf + kCrLf;
  // Black's count sets the number of full lines; a missing White row reads as "" and becomes 39
  // blanks.
  for (int i = 0; i < black.ListCount(); ++i) {
    text += PaddedToColumn(white.Row(i)) + black.Row(i) + kCrLf;
  }
  if (white.ListCount() > black.ListCount()) text += white.LastRow();
  return text;
}

std::optional<std::string> PrintMoveListText(clock::ClockEngine& engine,
                                             const io::CalendarDate& today, char separator) {
  const GameRecord& record = GameRecord::Of(engine);
  ScoreSheet* sheet = record.Sheet();
  // SheetHasRows is false without a sheet, so the pointer is not null past this test.
  if (!record.SheetHasRows()) return std::nullopt;
  sheet->PadLists();
  return MoveListPrintText(engine.Texts(), engine.Options().PlayerNames, today, separator,
                           sheet->List(Player::White), sheet->List(Player::Black));
}

}  // namespace kronopax::scoresheet
