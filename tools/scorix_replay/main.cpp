// SPDX-License-Identifier: GPL-3.0-or-later
// scorix-replay: replays a game on the score sheet from standard input, one
// half-move per line, and prints what the sheet recorded:
//   movetext: <the movetext of the PGN export>
//   white: <row>   (every row of White's list)
//   black: <row>   (every row of Black's list)
// A malformed or refused line stops it with a message naming the line and
// exit status 1. A developer tool for checking the notation against other
// chess software; not part of the program.
//
// With --load FOLDER NAME the saved game NAME is restored first, as the
// program loads it, and the lines play on from there; with --save FOLDER NAME
// the game's files are written at the end, as the program saves them (which
// pads the lists), before the output is printed.

#include <iostream>
#include <optional>
#include <string>

#include "replay_files.h"
#include "replay_game.h"

namespace {

struct GameName {
  std::string folder, name;
};

struct Options {
  std::optional<GameName> load, save;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 3) {
    const std::string option = argv[i];
    if (i + 2 >= argc || (option != "--load" && option != "--save")) return std::nullopt;
    auto& slot = option == "--load" ? options.load : options.save;
    if (slot) return std::nullopt;
    slot = GameName{argv[i + 1], argv[i + 2]};
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ReadOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: " << argv[0]
              << " [--load FOLDER NAME] [--save FOLDER NAME] < game.txt   (one half-move a line: "
                 "e2e4, e7e8q, d1h5 +, d8h4 #, resign, draw)\n";
    return 2;
  }
  kronopax::replay::ReplayGame game;
  kronopax::replay::ReplayFiles files(game);
  if (options->load) {
    const auto& [folder, name] = *options->load;
    const auto loaded = files.Load(folder, name);
    for (const auto& path : loaded.Unreadable) {
      std::cerr << "scorix-replay: " << path << " is missing or unreadable; its part was skipped\n";
    }
    if (!loaded.Complete()) return 1;
  }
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
  if (options->save) {
    const auto& [folder, name] = *options->save;
    if (const auto saved = files.Save(folder, name); !saved) {
      std::cerr << "scorix-replay: cannot save " << name << ": " << saved.Reason << "\n";
      return 1;
    }
  }
  std::cout << "movetext: " << files.Movetext() << "\n";
  for (const auto& row : game.Sheet().List(kronopax::Player::White).Rows())
    std::cout << "white: " << row << "\n";
  for (const auto& row : game.Sheet().List(kronopax::Player::Black).Rows())
    std::cout << "black: " << row << "\n";
  return 0;
}
