// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock in the PGN export: the time-control tags and a clock comment
// after every move, in the forms analysis tools read.
//
// Tags, written after the seven of the tag roster:
//   TimeControl   the agreed control, as the PGN standard writes it: "1200"
//                 (a game), "1200+5" (with an increment), "40/7200:1800"
//                 (moves, then a period), "40/5400+30:1800+30", "*60"
//                 (hourglass). Written when both players have the same one.
//   WhiteClock,   each player's starting time, h:mm:ss, when the players'
//   BlackClock    controls differ.
//   DelayMode,    for the delay types, which the standard's TimeControl has no
//   Delay         form for: "Simple" or "Bronstein", and the delay in seconds
//                 (WhiteDelay and BlackDelay when they differ). TimeControl
//                 then holds the base and the periods only, which is what a
//                 reader that knows no delay still gets right; "1500+5" would
//                 tell it that 5 s are added at every move, a different game.
// Movetext: after every move "{[%clk h:mm:ss]}", the mover's clock after his
// press (his bonus or time back included); counting up, his elapsed time.
//
// Example, 25 minutes with a 5 s Bronstein delay, after 1. e4 e5:
//   [TimeControl "1500"]
//   [DelayMode "Bronstein"]
//   [Delay "5"]
//
//   1. e4 {[%clk 0:25:00]} e5 {[%clk 0:24:58]} *

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clock/clock_state.h"
#include "clock/time_control.h"
#include "games/game_formats.h"
#include "scoresheet/move_list.h"
#include "scoresheet/movetext.h"

namespace kronopax::games {

using PgnTag = std::pair<std::string, std::string>;

// Player p's control in the TimeControl form (the delay left out).
std::string TimeControlForm(const clock::TimeControl& tc, Player p);
// The tags above, in their order.
std::vector<PgnTag> ClockTags(const clock::TimeControl& tc);

// "{[%clk 1:05:09]}"; a negative value reads as 0.
std::string ClockComment(int32_t seconds);

// `movetext` with " {[%clk ...]}" after its k-th move for every clocks[k] that
// is not negative; numbers, results, comments and the rest stay as they are.
std::string WithClockComments(std::string_view movetext, const std::vector<int32_t>& clocks);

// The number of moves in `movetext` (the words that are no move number,
// result, comment or annotation).
std::size_t MoveCount(std::string_view movetext);

struct MovetextClocks {
  std::string Movetext;         // without the clock comments
  std::vector<int32_t> Clocks;  // one per move, -1 where the move has none
};
// The movetext of a PGN file: everything after its tag section (the lines
// beginning with "[" and the empty lines after them), without the final line
// end, with each comment that holds only a clock value taken out (with the
// blank before it) and its value kept for the move before it.
MovetextClocks ReadPgnMovetextAndClocks(std::string_view fileText);

// The whole .pgn: the tag roster, the clock tags, the empty line, the
// movetext with its clock comments and `result`, and the final line end.
// The move still pending (entered, not yet pressed) gets the mover's clock
// only while the clock stands, when that value no longer changes.
std::string ClockPgnFileText(const GameTags& tags, const clock::TimeControl& tc,
                             const clock::ClockState& state, const scoresheet::Movetext& moves,
                             const std::string& result);

// The game's PGN as the lists and the clock stand now (the tags and the
// result from the lists, as a save writes them); nothing when the movetext
// holds moves that were played without being recorded.
std::optional<std::string> CurrentGamePgn(const clock::TimeControl& tc,
                                          const clock::ClockState& state,
                                          const scoresheet::Movetext& moves,
                                          const ByPlayer<std::string>& playerNames,
                                          const scoresheet::MoveList& white,
                                          const scoresheet::MoveList& black, const GameDate& date);

}  // namespace kronopax::games
