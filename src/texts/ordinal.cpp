// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/ordinal.h"

#include "texts/text_table.h"

namespace kronopax::texts {

// Writes a number with the ending its language gives it; a language index other than Turkish or
// French gets the English rules.
std::string Ordinal(int number, int languageIndex) {
  const std::string digits = std::to_string(number);
  switch (languageIndex) {
    case kTurkish:
      return digits + ".";
    case kFrench:
      return digits + (number == 1 ? "er" : "e");
    default: {
      // 11, 12 and 13 take "th" whatever their last digit.
      const int lastTwo = (number < 0 ? -number : number) % 100;
      // Tested before the last digit: 112 gives 12 and so "112th", while 122 gives 22 and goes on
      // to "122nd".
      if (lastTwo >= 11 && lastTwo <= 13) return digits + "th";
      switch (lastTwo % 10) {
        case 1:
          return digits + "st";
        case 2:
          return digits + "nd";
        case 3:
          return digits + "rd";
        default:
          return digits + "th";
      }
    }
  }
}

}  // namespace kronopax::texts
