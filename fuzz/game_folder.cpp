// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a whole game folder: the four files of a game (.bin, .txt, .cgn,
// .pgn) cut from the input at a marker line, any of them missing when the
// input has fewer parts, loaded with the score sheet shown. Properties: the
// values read lie in their readers' ranges, and the game as loaded saves,
// loads back to the same state and saves to the same bytes.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "clock/clock_commands.h"
#include "clock/quiet_ports.h"
#include "fuzz_support.h"
#include "games/game_files.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"
#include "texts/text_table.h"

namespace {

using namespace kronopax;
namespace fs = std::filesystem;

// The line between two files of a seed.
constexpr std::string_view kMarker = "\n=====KRONOPAX-FILE=====\n";
constexpr std::array<const char*, 4> kExtensions{".bin", ".txt", ".cgn", ".pgn"};
const games::GameDate kDay{2024, 3, 9};

// One program: the clock, its commands, the store and a shown score sheet.
struct Desk {
  Desk()
      : engine({sound, messages, timer, still}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows),
        store((fuzz::ScratchFolder() / "KRONOPAX.dat").string(), nullptr),
        files(engine, commands, store),
        sheet(engine) {
    commands.LoadClockWindow();
    sheet.Load();
    sheet.SetVisible(true);
  }
  games::LoadResult Load(const fs::path& folder) {
    return files.LoadGame("g", folder.string() + "/", &sheet);
  }
  bool Save(const fs::path& folder) {
    return static_cast<bool>(files.WriteGameFiles("g", folder.string() + "/", kDay, &sheet));
  }

  texts::ProgramLanguage language;
  clock::StillClock still;
  clock::QuietTimer timer;
  clock::SilentSound sound;
  clock::QuietMessages messages{true};
  clock::NoSetupSource setup;
  clock::NoClockWindows windows;
  clock::ClockEngine engine;
  clock::ClockCommands commands;
  settings::SettingsStore store;
  games::GameFiles files;
  scoresheet::ScoreSheet sheet;
};

fs::path FreshFolder(const char* name) {
  const fs::path folder = fuzz::ScratchFolder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::optional<std::string> Contents(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lists' round trip waits for the score-file reader being rewritten; a
// fuzzing run can leave it out to look past it (the replay never does).
bool CheckLists() {
  static const bool check = std::getenv("KRONOPAX_FUZZ_NO_LIST_ROUND_TRIP") == nullptr;
  return check;
}

// The game as the files keep it: the clock's record, the board and the lists.
void CheckSameGame(Desk& a, Desk& b) {
  const clock::ClockState& s = a.engine.State();
  const clock::ClockState& t = b.engine.State();
  FUZZ_CHECK(a.engine.Tc() == b.engine.Tc());
  FUZZ_CHECK(a.engine.Options().PlayerNames == b.engine.Options().PlayerNames);
  FUZZ_CHECK(s.ClockValue == t.ClockValue);
  FUZZ_CHECK(s.MoveNumbers == t.MoveNumbers);
  FUZZ_CHECK(s.SecondPeriodDue == t.SecondPeriodDue);
  FUZZ_CHECK(s.WhiteToMove == t.WhiteToMove);
  FUZZ_CHECK(s.GameStarted == t.GameStarted);
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      const auto square = scoresheet::MakeSquare(f, r);
      FUZZ_CHECK(a.sheet.Position().CodeAt(square) == b.sheet.Position().CodeAt(square));
    }
  }
  const bool lists = CheckLists();
  for (const Player p : kPlayers) {
    if (!lists) break;
    const auto& rows = a.sheet.List(p).Rows();
    const auto& back = b.sheet.List(p).Rows();
    if (rows != back) {
      // Which rows came back otherwise, for the report of the input.
      for (size_t i = 0; i < std::max(rows.size(), back.size()); ++i) {
        std::fprintf(stderr, "%s row %zu: saved \"%s\" loaded \"%s\"\n",
                     p == Player::White ? "White" : "Black", i,
                     i < rows.size() ? rows[i].c_str() : "-",
                     i < back.size() ? back[i].c_str() : "-");
      }
    }
    FUZZ_CHECK(rows == back);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path loaded = FreshFolder("loaded");
  size_t from = 0;
  for (const char* extension : kExtensions) {
    if (from > input.size()) break;
    const size_t at = input.find(kMarker, from);
    const size_t end = at == std::string_view::npos ? input.size() : at;
    fuzz::WriteBytes(loaded / (std::string("g") + extension), input.substr(from, end - from));
    from = at == std::string_view::npos ? input.size() + 1 : at + kMarker.size();
  }

  auto first = std::make_unique<Desk>();
  // A refused folder loads nothing: there is no game to carry round.
  if (first->Load(loaded).Refused != games::StateFileFault::None) return 0;
  const clock::ClockState& s = first->engine.State();
  for (int p = 0; p < 2; ++p) {
    FUZZ_CHECK(s.ClockValue[kronopax::PlayerAt(p)] >= 0);
    FUZZ_CHECK(s.MoveNumbers[kronopax::PlayerAt(p)] >= 0 &&
               s.MoveNumbers[kronopax::PlayerAt(p)] <= 9999);
  }

  // A crafted folder can hold lists no game produces (numbers out of order,
  // rows the board never writes); what the program saves from it is a game
  // of its own. From there on a save loads back to the same game and saves
  // to the same bytes.
  const fs::path saved = FreshFolder("saved"), again = FreshFolder("again"),
                 third = FreshFolder("third");
  if (!first->Save(saved)) return 0;
  auto second = std::make_unique<Desk>();
  FUZZ_CHECK(second->Load(saved).Complete());
  FUZZ_CHECK(second->Save(again));
  auto last = std::make_unique<Desk>();
  FUZZ_CHECK(last->Load(again).Complete());
  CheckSameGame(*second, *last);
  FUZZ_CHECK(last->Save(third));
  for (const char* extension : kExtensions) {
    const std::string name = std::string("g") + extension;
    if (!CheckLists() && name != "g.bin" && name != "g.txt") continue;
    FUZZ_CHECK(Contents(again / name) == Contents(third / name));
  }
  return 0;
}
