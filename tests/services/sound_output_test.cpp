// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player against a real sound server, and without one.
//
// Qt connects to the sound server once per process, so each test needs a
// process of its own; ctest runs every test so.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "clock/sound_tables.h"
#include "private_sound_server.h"
#include "services/sound_player.h"

namespace kronopax::services {
namespace {

using namespace std::chrono_literals;
using testing::MatchPlays;
using testing::MonitorRecorder;
using testing::PrivateSoundServer;
using testing::SteadyTime;

bool soundServiceUsed = false;

// True when this process has not met a sound server yet.
bool FirstUseOfTheSoundService() {
  const bool first = !soundServiceUsed;
  soundServiceUsed = true;
  return first;
}

bool WaitForOutput(const SoundPlayer& player, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (player.OutputState() == SoundPlayer::Output::Opening) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

std::string Figures(const std::vector<double>& delays) {
  std::string text;
  for (double d : delays) text += " " + std::to_string(int(std::lround(d)));
  return text;
}

// 30 presses at random moments 200 to 1000 ms apart, then a flag: each is
// heard, once, soon after its call. A player that reuses one output can fall
// silent after a few plays.
TEST(SoundOutput, EveryPlayIsHeardPromptlyOnASoundServer) {
  if (!FirstUseOfTheSoundService()) GTEST_SKIP() << "needs a process of its own";
  PrivateSoundServer server;
  if (!server.Started())
    GTEST_SKIP() << "no sound server to play to: " << server.Failure().toStdString();
  MonitorRecorder recorder(server);
  ASSERT_TRUE(recorder.WaitForData(10s)) << "the monitor of the null sink gave no sound data";

  const std::string button(clock::ButtonSoundNames[2]);  // the shortest, "CLICK"
  const std::string flag(clock::FlagSoundNames[1]);
  SoundPlayer player;
  // Opened as the program does once its window is drawn, before any press.
  player.OpenOutput();
  ASSERT_TRUE(WaitForOutput(player, 10s));
  ASSERT_EQ(player.OutputState(), SoundPlayer::Output::Ready);

  std::mt19937 random(12);
  std::uniform_int_distribution<int> gapMs(200, 1000);
  std::vector<SteadyTime> plays;
  for (int i = 0; i < 30; ++i) {
    plays.push_back(std::chrono::steady_clock::now());
    player.PlaySound(button);
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
  }
  std::this_thread::sleep_for(500ms);
  plays.push_back(std::chrono::steady_clock::now());
  player.PlaySound(flag);
  std::this_thread::sleep_for(1000ms);
  // As the program plays: handed over once the event that asked is drawn.
  player.HandOverAfterRepaint();
  for (int i = 0; i < 5; ++i) {
    plays.push_back(std::chrono::steady_clock::now());
    player.PlaySound(button);
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
  }
  recorder.Stop();

  // A loaded machine may be late by far more than a listener would bear; the
  // fault looked for is a play never heard.
  const testing::PlaysHeard result = MatchPlays(plays, recorder.Onsets(), 400ms);
  std::printf("heard %d of %zu plays, delays in ms (to a few ms either way):%s\n", result.Count(),
              plays.size(), Figures(result.delayMs).c_str());
  for (size_t i = 0; i < plays.size(); ++i) EXPECT_TRUE(result.heard[i]) << "play " << i + 1;
  EXPECT_EQ(result.strayOnsets, 0);

  // The program may end while sounds still play: their streams close cleanly.
  player.PlaySound(std::string(clock::FlagSoundNames[5]));
  for (int i = 0; i < 5; ++i) player.PlaySound(button);
  QCoreApplication::processEvents();
  std::this_thread::sleep_for(50ms);
}

TEST(SoundOutput, WithoutASoundServerNothingIsPrinted) {
  if (!FirstUseOfTheSoundService()) GTEST_SKIP() << "needs a process of its own";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qputenv("PULSE_SERVER", ("unix:" + dir.filePath("no-server")).toUtf8());
  static QStringList printed;
  printed.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { printed << message; });
  {
    SoundPlayer player;
    // A play before OpenOutput opens the output first.
    player.PlaySound(std::string(clock::ButtonSoundNames[2]));
    ASSERT_TRUE(WaitForOutput(player, 10s));
    EXPECT_EQ(player.OutputState(), SoundPlayer::Output::Missing);
    player.PlaySound(std::string(clock::FlagSoundNames[5]));
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
  // Only the sound service's notes are dropped.
  qWarning("kept");
  EXPECT_EQ(printed, QStringList{"kept"});
  qInstallMessageHandler(previous);
  qunsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace kronopax::services
