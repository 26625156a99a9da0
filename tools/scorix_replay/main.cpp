// scorix-replay: replays a game on the score sheet from standard input, one
// half-move per line, and prints what the sheet recorded:
//   movetext: <the movetext of the PGN export>
//   white: <row>   (every row of White's list)
//   black: <row>   (every row of Black's list)
// A malformed or refused line stops it with a message naming the line and
// exit status 1. A developer tool for checking the notation against other
// chess software; not part of the program.

#include <iostream>
#include <string>

#include "replay_game.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::cerr << "usage: " << argv[0]
              << " < game.txt   (one half-move a line: e2e4, e7e8q, d1h5 +, d8h4 #, resign, "
                 "draw)\n";
    return 2;
  }
  kronopax::replay::ReplayGame game;
  std::string text;
  int number = 0;
  while (std::getline(std::cin, text)) {
    ++number;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string error;
    if (!game.Play(text, error)) {
      if (!text.empty() && text.back() == '\r') text.pop_back();
      std::cerr << "scorix-replay: line " << number << " \"" << text << "\": " << error << "\n";
      return 1;
    }
  }
  std::cout << "movetext: " << game.Movetext() << "\n";
  for (const auto& row : game.Sheet().WhiteMoveList().Rows()) std::cout << "white: " << row << "\n";
  for (const auto& row : game.Sheet().BlackMoveList().Rows()) std::cout << "black: " << row << "\n";
  return 0;
}
