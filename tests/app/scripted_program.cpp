// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a scripted player, for the tests that kill it: it
// answers the start's question, plays knight moves on the score sheet and
// presses the clock buttons at a random pace, and logs every state of the
// game with the monotonic time, so that a test can tell what a kill lost.
//
// Environment:
//   KRONOPAX_SCRIPT_LOG     the log, appended to (required)
//   KRONOPAX_SCRIPT_ANSWER  "no" answers the start's question No (default Yes)
//   KRONOPAX_SCRIPT_SEED    the pace's random seed
//   KRONOPAX_SCRIPT_EXIT    "1": log the state after the start, then Game > Exit
//
// Log lines, tab-separated:
//   R  ms  questions  caption  running  <game>    once, after the start
//   S  ms  <game>                                 after each change
// where <game> is both clock values, both move numbers, White to move and
// both lists padded to the move numbers as a save pads them.
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "scoresheet/move_rows.h"
#include "scoresheet/score_sheet.h"
#include "ui/program_main.h"
#include "ui/score_sheet_window.h"

namespace {

using kronopax::scoresheet::ScoreSheet;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Env(const char* name, const char* fallback = "") {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

class ScriptedMessages : public kronopax::clock::MessagePort {
 public:
  void Notice(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "notice: %s\n", text.c_str());
  }
  void Warning(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "warning: %s\n", text.c_str());
  }
  bool Confirm(const std::string&, const std::string&) override { return true; }
  bool AskYesNo(const std::string&, const std::string&, bool) override {
    ++questions;
    return Env("KRONOPAX_SCRIPT_ANSWER") != "no";
  }
  int questions = 0;
};

class Player {
 public:
  Player(kronopax::ui::ProgramParts& parts, int questions)
      : parts_(parts),
        log_(std::fopen(Env("KRONOPAX_SCRIPT_LOG").c_str(), "a")),
        random_(static_cast<unsigned>(std::stoul(Env("KRONOPAX_SCRIPT_SEED", "1")))) {
    kronopax::clock::ClockEngine& engine = parts_.app.Clock();
    const auto& s = engine.State();
    Log("R\t" + std::to_string(NowMs()) + "\t" + std::to_string(questions) + "\t" +
        engine.Face().WindowCaption + "\t" + (s.TimerId > 1 ? "1" : "0") + "\t" + Game());
    if (Env("KRONOPAX_SCRIPT_EXIT") == "1") {
      QTimer::singleShot(0, &parts_.window, [this] { parts_.window.close(); });
      return;
    }
    // The score sheet's changes come in the clock's notices too.
    observing_ = engine.AddObserver([this] { LogIfChanged(); });
    if (!s.GameStarted) {
      if (Sheet() == nullptr) parts_.window.Commands().ShowScoreSheetCommand();
      parts_.window.Commands().StartCommand();
    }
    LogIfChanged();
    Next();
  }
  ~Player() {
    if (log_ != nullptr) std::fclose(log_);
  }

 private:
  ScoreSheet* Sheet() {
    auto* window = parts_.windows.ScoreSheet();
    return window != nullptr ? &window->Model() : nullptr;
  }
  // Mostly quick moves; now and then a think long enough for the running
  // clock to charge a second or two.
  void Next() {
    std::uniform_int_distribution<int> quick(30, 150), slow(600, 2200), which(0, 9);
    const int ms = which(random_) < 8 ? quick(random_) : slow(random_);
    QTimer::singleShot(ms, &parts_.window, [this] {
      Play();
      Next();
    });
  }
  // The side to move makes his move on the board, unless it is there
  // already, and presses his button.
  void Play() {
    kronopax::clock::ClockEngine& engine = parts_.app.Clock();
    const kronopax::Player side = engine.RunningPlayer();
    ScoreSheet* sheet = Sheet();
    if (sheet == nullptr || !engine.State().GameStarted) return;
    // A restored game stands paused for its player: his pause button resumes.
    if (engine.State().Paused) {
      auto* pause = parts_.window.findChild<QPushButton*>(
          QStringLiteral("PauseButton%1").arg(kronopax::Index(side)));
      if (pause != nullptr && pause->isEnabled()) pause->click();
      return;
    }
    const kronopax::scoresheet::MoveList& list = sheet->List(side);
    const int32_t number = engine.State().MoveNumbers[side];
    const bool made = list.ListCount() >= number && number > 0 &&
                      list.Row(number - 1) != kronopax::scoresheet::PlaceholderRow(number);
    if (!made) {
      const bool white = side == kronopax::Player::White;
      const char* home = white ? "g1" : "g8";
      const char* out = white ? "f3" : "f6";
      const kronopax::scoresheet::Piece knight{side, kronopax::scoresheet::Role::Knight};
      const bool atHome = sheet->PieceAt(Square(home)) == knight;
      sheet->OnPieceClick(side, Square(atHome ? home : out));
      sheet->OnSquareClick(Square(atHome ? out : home));
    }
    auto* button = parts_.window.findChild<QPushButton*>(
        QStringLiteral("ClockButton%1").arg(kronopax::Index(side)));
    if (button != nullptr && button->isEnabled()) button->click();
  }
  static kronopax::scoresheet::SquareIndex Square(const char* name) {
    return kronopax::scoresheet::MakeSquare(name[0] - 'a' + 1, name[1] - '0');
  }
  std::string Game() {
    const auto& s = parts_.app.Clock().State();
    std::string game = std::to_string(s.ClockValue[kronopax::Player::White]) + "\t" +
                       std::to_string(s.ClockValue[kronopax::Player::Black]) + "\t" +
                       std::to_string(s.MoveNumbers[kronopax::Player::White]) + "\t" +
                       std::to_string(s.MoveNumbers[kronopax::Player::Black]) + "\t" +
                       (s.WhiteToMove ? "1" : "0");
    ScoreSheet* sheet = Sheet();
    for (const kronopax::Player p : kronopax::kPlayers) {
      game += "\t";
      if (sheet == nullptr) continue;
      const kronopax::scoresheet::MoveList& list = sheet->List(p);
      int count = 0;
      for (const std::string& row : list.Rows()) {
        game += row + ";";
        ++count;
      }
      for (; count < s.MoveNumbers[p]; ++count) {
        game += kronopax::scoresheet::PlaceholderRow(count + 1) + ";";
      }
    }
    return game;
  }
  void LogIfChanged() {
    const std::string game = Game();
    if (game == last_) return;
    last_ = game;
    Log("S\t" + std::to_string(NowMs()) + "\t" + game);
  }
  void Log(const std::string& line) {
    if (log_ == nullptr) return;
    std::fprintf(log_, "%s\n", line.c_str());
    // Written through at once: a kill must find every line in the file.
    std::fflush(log_);
  }

  kronopax::ui::ProgramParts parts_;  // references that live as long as the program
  std::FILE* log_;
  std::mt19937 random_;
  std::string last_;
  kronopax::clock::Subscription observing_;
};

}  // namespace

int main(int argc, char* argv[]) {
  ScriptedMessages messages;
  std::unique_ptr<Player> player;
  kronopax::ui::ProgramHooks hooks;
  hooks.messages = &messages;
  hooks.started = [&](kronopax::ui::ProgramParts& parts) {
    player = std::make_unique<Player>(parts, messages.questions);
  };
  return kronopax::ui::RunProgram(argc, argv, hooks);
}
