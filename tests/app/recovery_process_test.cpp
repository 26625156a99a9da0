// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, killed in the middle of a game and started again: the
// game comes back with at most the last second lost.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "program_home.h"

namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One line of the scripted player's log.
struct Entry {
  char kind = 0;  // 'R' the state after the start, 'S' a state while playing
  int64_t ms = 0;
  int questions = 0;
  std::string caption;
  bool running = false;
  std::array<int, 2> clocks{};
  std::string game;  // move numbers, side to move and both lists
};

std::vector<Entry> ReadLog(const QString& path) {
  QFile file(path);
  std::vector<Entry> entries;
  if (!file.open(QIODevice::ReadOnly)) return entries;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.split('\t');
    Entry e;
    int at = 2;
    if (f.size() == 9 && f[0] == "S") {
      e.kind = 'S';
    } else if (f.size() == 12 && f[0] == "R") {
      e.kind = 'R';
      e.questions = f[2].toInt();
      e.caption = f[3].toStdString();
      e.running = f[4] == "1";
      at = 5;
    } else {
      continue;  // a line the kill cut short
    }
    e.ms = f[1].toLongLong();
    e.clocks = {f[at].toInt(), f[at + 1].toInt()};
    for (int i = at + 2; i < f.size(); ++i) e.game += f[i].toStdString() + "\t";
    entries.push_back(e);
  }
  return entries;
}

class RecoveryProcessTest : public ProgramHome {
 protected:
  QString LogPath(int run) const { return home_.path() + QStringLiteral("/run%1.log").arg(run); }
  void StartScripted(QProcess& p, int run, const char* exitAfterStart = "0") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("XDG_STATE_HOME", home_.path() + "/state");
    env.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KRONOPAX_SCRIPT_LOG", LogPath(run));
    env.insert("KRONOPAX_SCRIPT_SEED", QString::number(run + 1));
    env.insert("KRONOPAX_SCRIPT_EXIT", exitAfterStart);
    p.setProcessEnvironment(env);
    p.start(KRONOPAX_SCRIPTED_EXE, {});
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  QDir Recovery() const { return QDir(home_.path() + "/state/kronopax/Recovery"); }
};

TEST_F(RecoveryProcessTest, AKillAtAnyMomentLosesAtMostTheLastSecond) {
  constexpr int kKills = 20;
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> playFor(150, 900);
  std::vector<int64_t> killedAt(kKills);

  for (int run = 0; run <= kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    QProcess program;
    const bool last = run == kKills;
    StartScripted(program, run, last ? "1" : "0");
    if (last) {
      // The last start only reports what it recovered, then ends by Exit.
      ASSERT_TRUE(program.waitForFinished(20000));
      EXPECT_EQ(program.exitCode(), 0);
    } else {
      // A few moves and presses into the game, then the kill.
      ASSERT_TRUE(WaitFor(
          [&] {
            const auto log = ReadLog(LogPath(run));
            return std::count_if(log.begin(), log.end(),
                                 [](const Entry& e) { return e.kind == 'S'; }) >= 4;
          },
          20000));
      if (run == 0) {
        // A second instance meanwhile neither offers nor touches the set.
        QProcess second;
        StartScripted(second, 1000);
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(LogPath(1000)));
      }
      QThread::msleep(playFor(random));
      killedAt[run] = NowMs();
      Stop(program);  // SIGKILL
    }

    if (run == 0) continue;
    // What this start recovered against what the killed run had.
    const std::vector<Entry> before = ReadLog(LogPath(run - 1));
    const std::vector<Entry> after = ReadLog(LogPath(run));
    ASSERT_FALSE(after.empty());
    const Entry& recovered = after.front();
    ASSERT_EQ(recovered.kind, 'R');
    EXPECT_EQ(recovered.questions, 1) << "no question after the kill";
    EXPECT_NE(recovered.caption.find("[Recovered Game]"), std::string::npos) << recovered.caption;
    EXPECT_FALSE(recovered.running) << "the recovered clock must stand";

    const int64_t kill = killedAt[run - 1];
    std::vector<const Entry*> states;
    for (const Entry& e : before) {
      if (e.kind == 'S' && e.ms <= kill) states.push_back(&e);
    }
    ASSERT_FALSE(states.empty());
    // The state in force one second before the kill, and every later one.
    std::size_t earliest = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i]->ms <= kill - 1000) earliest = i;
    }
    bool found = false;
    for (std::size_t i = earliest; i < states.size() && !found; ++i) {
      found = states[i]->game == recovered.game && states[i]->clocks == recovered.clocks;
    }
    EXPECT_TRUE(found) << "the recovered game is no state of the last second before the kill:\n"
                       << recovered.game << "\nlast state:\n"
                       << states.back()->game;
    for (int p = 0; p < 2; ++p) {
      EXPECT_LE(std::abs(recovered.clocks[p] - states.back()->clocks[p]), 1) << "player " << p;
    }
  }

  // Exit is a clean end: the set is gone, and the next start asks nothing.
  EXPECT_TRUE(Recovery().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
      << Recovery().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString();
  QProcess clean;
  StartScripted(clean, kKills + 1, "1");
  ASSERT_TRUE(clean.waitForFinished(20000));
  const std::vector<Entry> fresh = ReadLog(LogPath(kKills + 1));
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(fresh.front().questions, 0);
  EXPECT_EQ(fresh.front().caption.find("Recovered"), std::string::npos);
}

}  // namespace
