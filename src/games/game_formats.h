// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text files of a saved game, byte for byte. A game named N in the
// saved-games folder has up to four files:
//
//   N.bin  the clock: the settings record in its game form (SettingsStore)
//   N.txt  the board: 8 lines, rank 8 first, of 8 cells of 4 characters, a
//          piece code or "--" and two blanks, each line ended by CR LF
//          (272 bytes)
//   N.cgn  the score: 7 tag lines, an empty line, then the movetext of the two
//          move lists on one line without a line break at its end
//   N.pgn  the PGN export: the same 7 tags (standard PGN: dotted date, quotes
//          and backslashes escaped), an empty line, the game's movetext and
//          its result on one line ended by CR LF
//
// Text is UTF-8 and every line ends with CR LF. Example, the .cgn of a game
// of two moves saved on 2024-03-09 with White to move:
//
//   [Event ""]
//   [Site ""]
//   [Date "2024-03-09"]
//   [Round ""]
//   [White "Ann"]
//   [Black "Bob"]
//   [Result "*"]
//
//   1. e2-e4 1... e7-e5 2. g1-f3 2... b8-c6 3. ??-?? *
//
// The readers validate nothing and accept anything without crashing: cells,
// segments and tokens they do not recognise give squares, rows or nothing, as
// the rules below say.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/text.h"
#include "scoresheet/board.h"
#include "scoresheet/move_list.h"
#include "scoresheet/square.h"

namespace kronopax::games {

// The date of saving. Tests pass a fixed one; the program passes io::Today().
using GameDate = io::CalendarDate;

struct GameFileSet {
  std::string StateFile;  // .bin
  std::string BoardFile;  // .txt
  std::string ScoreFile;  // .cgn
  std::string PgnFile;    // .pgn
};
// The four paths of the game `name` in `folder` (with or without a final "/").
GameFileSet FilesOf(const std::string& folder, const std::string& name);

inline constexpr std::string_view kLineEnd = "\r\n";

// ---- BoardFile ----

// The 272 bytes of the position: "--" for an empty square (or one never set).
std::string BoardFileText(const scoresheet::Board& board);

struct PlacedPiece {
  scoresheet::SquareIndex Square = 0;
  scoresheet::PieceCode Code;
  bool operator==(const PlacedPiece&) const = default;
};
// Every cell that is not "--", rank 8 first, file a to h: its square and its
// two characters as they are. A cell is found 4 characters after the one
// before it, and 2 more at the start of each line, whatever the file holds;
// cells past the end of a short file stay empty.
std::vector<PlacedPiece> ReadBoardFile(std::string_view text);

// ---- ScoreFile and PgnFile ----

// The tag values of both files. Names are cut to the record's 128 characters;
// control characters in them become blanks so that every tag stays one line.
struct GameTags {
  ByPlayer<std::string> PlayerNames;
  GameDate Date;
  std::string Result;  // "1-0", "0-1", "1/2-1/2" or "*"
};

// The Result tag: White's row at the index of White's last row, trimmed, when
// it is a result; else Black's row at that index; else "*".
std::string ResultTag(const scoresheet::MoveList& white, const scoresheet::MoveList& black);

struct ScoreMovetext {
  std::string Text;  // empty when White's list is empty
  // The last result written ("*" when no row holds one), for the pending
  // move's result token; empty when White's list is empty and nothing was
  // written.
  std::string Result;
};
// The movetext of the two lists: per move White's row and a blank, then
// Black's row as "n... move" and a blank, results trimmed in their place, and
// "*" at the end when the game has no result.
ScoreMovetext BuildScoreMovetext(const scoresheet::MoveList& white,
                                 const scoresheet::MoveList& black);

// The tag section (dashed date, values as they are), the empty line and the
// movetext without a final line break.
std::string ScoreFileText(const GameTags& tags, const std::string& movetext);
// The standard PGN form of the tags, the empty line, and `movetextLine`
// ended by CR LF.
std::string PgnFileText(const GameTags& tags, const std::string& movetextLine);

// The movetext line of the PGN export: the recorded movetext, the pending move
// and the result. A result already ending `gameMovetext` (a loaded game that
// got no further move) is dropped first, so the game keeps one result.
std::string PgnMovetextLine(std::string gameMovetext, const std::string& pendingMove,
                            const std::string& result);

// The recorded movetext of a loaded game: the text after the 8th CR LF without the
// file's last two characters. With fewer than 8 line ends it starts at the
// beginning of the file.
std::string ReadPgnMovetext(std::string_view text);

// The two lists rebuilt from a ScoreFile; the last row of each is selected.
// The movetext is everything after the tag section (the 8th CR LF, or the
// whole of a file with fewer line ends), read in one pass as words between
// blanks or line ends:
//   "n."        White's move n: the words up to the next number, result or
//               "*" are the move, and White's row is "n. move"
//   "n..."      Black's move n likewise: Black's row "n. move"
//   "1-0", "0-1", "1/2-1/2"
//               the result row in the loser's list (both for the draw), also
//               when nothing comes before it
//   "*"         nothing; any other word outside a move is skipped
// Rows follow in the order of the text. A move of more than 12 characters
// (no list holds one) gives no row; for White the row keeps the number's
// digits but the last, as such files have always read ("10." gives "1"). A
// list stops growing at 10000 rows, more than a game can have.
std::array<scoresheet::MoveList, 2> ParseScoreFile(std::string_view text);

}  // namespace kronopax::games
