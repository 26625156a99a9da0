// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start after a run that did not end cleanly: the recovery set it left
// is offered back ("The last game was interrupted. Resume it?", Yes the
// default). Yes restores it as Game > Load restores a saved game, with the
// caption naming it recovered and the clock standing until the player to
// move presses. No, or a set that cannot be read, keeps it aside as a saved
// game named by the date and time of its last write, and the clock starts
// fresh: nothing is thrown away.

#include <ctime>
#include <functional>
#include <string>

#include "clock/clock_engine.h"
#include "clock/ports.h"
#include "games/game_files.h"
#include "texts/text_table.h"

namespace kronopax::games {

struct RecoveryOfferPorts {
  clock::MessagePort& messages;
  const texts::TextTable& table;
  int languageIndex = texts::kEnglish;
  std::string recoveryFolder;
  std::string savedGamesFolder;
  // Loads the set `name` of `folder` into the clock, with the score sheet
  // shown first when `withSheet`; `caption` goes between the brackets of the
  // window caption.
  std::function<LoadResult(const std::string& name, const std::string& folder, bool withSheet,
                           const std::string& caption)>
      restore;
};

// KeepFailed: the set could not be copied into the saved games and stays in
// the recovery folder; this run must then keep no set of its own, which would
// overwrite it.
enum class RecoveryOutcome { NoSet, Resumed, KeptAside, Unreadable, KeepFailed };
struct RecoveryOfferResult {
  RecoveryOutcome Outcome = RecoveryOutcome::NoSet;
  std::string SavedGameName;  // the name it was kept under
  std::string Reason;         // why keeping it failed
};

RecoveryOfferResult OfferRecovery(const RecoveryOfferPorts& ports);

}  // namespace kronopax::games
