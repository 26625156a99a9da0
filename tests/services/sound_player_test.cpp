// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/sound_player.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "clock/sound_tables.h"

namespace kronopax::services {
namespace {

// Checks the sounds built into the program: the player must know each name in the clock's tables
// with a bounded duration, and the wave data must share one format and start without silence.
// Durations are asked of SoundPlayer, while ReadSound parses the resource of the same name itself,
// so that PeakOfFirst can look at the samples. A file that fails to open or parse is reported, and
// the caller goes on with what was filled in.
WavePcm ReadSound(std::string_view name) {
  QFile file(QStringLiteral(":/sounds/%1.wav").arg(QString::fromLatin1(name.data(), name.size())));
  WavePcm pcm;
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  EXPECT_TRUE(ParseWave(file.readAll(), pcm)) << name;
  return pcm;
}

// The loudest sample of the first milliseconds, as a share of full scale.
double PeakOfFirst(const WavePcm& pcm, int ms) {
  const auto* samples = reinterpret_cast<const uchar*>(pcm.pcm.constData());
  // Two bytes make a sample: 5 ms at 22050 a second is 110 samples, and a shorter sound is read to
  // its end.
  const qsizetype count = std::min<qsizetype>(pcm.pcm.size() / 2, 22050 * ms / 1000);
  int peak = 0;
  for (qsizetype i = 0; i < count; ++i) {
    // Widened to int before abs, -32768 gives 32768 and so a peak of 1.0.
    peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(samples + 2 * i))));
  }
  return peak / 32768.0;
}

TEST(SoundPlayer, EveryTableSoundLoadsAndKeepsToItsLength) {
  const SoundPlayer player;
  for (auto name : clock::ButtonSoundNames) {
    const std::string key(name);
    SCOPED_TRACE(key);
    ASSERT_TRUE(player.HasSound(key));
    EXPECT_GT(player.DurationMs(key), 0);
    // A press waits for nothing, but a long sound would blur the next one.
    EXPECT_LE(player.DurationMs(key), 300);
  }
  for (auto name : clock::FlagSoundNames) {
    const std::string key(name);
    SCOPED_TRACE(key);
    ASSERT_TRUE(player.HasSound(key));
    EXPECT_GT(player.DurationMs(key), 0);
    EXPECT_LE(player.DurationMs(key), key == "TADA" ? 2000 : 1000);
  }
  EXPECT_LE(player.DurationMs("NOSOUND"), 20);
}

TEST(SoundPlayer, SoundsShareOneFormatAndStartAtOnce) {
  std::vector<std::string_view> names(clock::ButtonSoundNames.begin(),
                                      clock::ButtonSoundNames.end());
  names.insert(names.end(), clock::FlagSoundNames.begin() + 1, clock::FlagSoundNames.end());
  for (auto name : names) {
    SCOPED_TRACE(std::string(name));
    const WavePcm pcm = ReadSound(name);
    EXPECT_EQ(pcm.format.sampleRate, 22050);
    EXPECT_EQ(pcm.format.channelCount, 1);
    EXPECT_EQ(pcm.format.bitsPerSample, 16);
    if (name == "NOSOUND") {
      // A silent 16-bit sample is zero in both bytes, so counting zero bytes is enough.
      EXPECT_EQ(pcm.pcm.count('\0'), pcm.pcm.size());
    } else {
      // Heard the moment the button goes down: no silence in front.
      EXPECT_GT(PeakOfFirst(pcm, 5), 0.1);
    }
  }
}

}  // namespace
}  // namespace kronopax::services
