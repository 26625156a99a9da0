// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup dialog's controls as plain data: what the name boxes, scroll bars,
// check boxes and lists hold. Lists hold positions, not what they stand for.
// A default-made value is the DEFAULT preset with empty names and English.

#include <cstdint>
#include <string>

#include "core/player.h"

namespace kronopax::settings {

// The ranges the scroll bars and lists keep their values in.
inline constexpr int32_t kFirstPeriodScrollMin = 1;  // minutes
inline constexpr int32_t kFirstPeriodScrollMax = 180;
inline constexpr int32_t kSecondPeriodScrollMin = 0;  // minutes
inline constexpr int32_t kSecondPeriodScrollMax = 180;
inline constexpr int32_t kBonusScrollMin = 0;  // seconds
inline constexpr int32_t kBonusScrollMax = 3599;
inline constexpr int32_t kClockTypeComboLast = 5;
inline constexpr int32_t kMovesComboLast = 98;  // "1" to "99"

struct SetupDialogValues {
  ByPlayer<std::string> PlayerNameBox;           // UTF-8 free text
  ByPlayer<int32_t> FirstPeriodScroll{20, 20};   // minutes, 1 to 180
  ByPlayer<int32_t> SecondPeriodScroll{20, 20};  // minutes, 0 to 180
  ByPlayer<int32_t> BonusScroll{0, 0};           // seconds, 0 to 3599
  // Check boxes: 0 clear, 1 ticked.
  int32_t CountDownCheck = 1;
  int32_t TurnClockCheck = 0;
  int32_t ShowMoveNumberCheck = 1;
  int32_t OpenScoreSheetCheck = 1;
  int32_t ClockTypeCombo = 1;    // the ClockType: 0 per game, 1 per moves, 2 Fischer, 3 hourglass,
                                 // 4 delay, 5 Bronstein
  int32_t MovesCombo = 39;       // moves of the first period - 1, 0 to 98
  int32_t ButtonSoundCombo = 1;  // index into ButtonSoundNames, 0 to 4
  int32_t FlagSoundCombo = 1;    // index into FlagSoundNames, 0 to 5
  int32_t LanguageCombo = 0;     // 0 English, 1 Français, 2 Türkçe

  bool operator==(const SetupDialogValues&) const = default;
};

// The language list's order differs from LanguageIndex (1 Turkish, 2 English,
// 3 French): 2 -> 0, 3 -> 1, 1 -> 2, and back. Anything else is English.
int32_t LanguageComboPosition(int32_t languageIndex);
int32_t LanguageOfComboPosition(int32_t position);

// What the DEFAULT button sets, with the language list on the current
// language. The names come back empty; the button itself leaves the boxes as
// they are.
SetupDialogValues DefaultSetupValues(int32_t languageIndex);

}  // namespace kronopax::settings
