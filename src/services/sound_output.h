// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio output behind SoundPlayer. It is built on Qt Multimedia, which
// with the sound server's client libraries it pulls in costs a start several
// ms of loading and linking; so it is a module of its own
// (libkronopax_sound.so), loaded on the sound thread at the first need.
// Only Qt Core types cross between the two.

#include <QByteArray>
#include <cstdint>

namespace kronopax::services {

// The format of a PCM sound: 8-bit samples are unsigned, 16-bit ones signed.
struct WaveFormat {
  int sampleRate = 0;
  int channelCount = 0;
  int bitsPerSample = 0;

  int BytesPerFrame() const { return channelCount * bitsPerSample / 8; }
  // Microseconds of whole frames in `bytes`, 0 when the format is unknown.
  int64_t DurationUs(int64_t bytes) const {
    const int frame = BytesPerFrame();
    return frame > 0 && sampleRate > 0 ? 1000000LL * (bytes / frame) / sampleRate : 0;
  }
};

struct WavePcm {
  WaveFormat format;
  QByteArray pcm;
};

// Made, used and deleted on the sound thread.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Connects to the sound server; false when it has no output device.
  virtual bool Open() = 0;
  // Plays `sound` on a stream of its own; nothing without a device.
  virtual void Play(const WavePcm& sound) = 0;
};

// The module's one entry point, a C name: `AudioOutput* <name>()`.
inline constexpr const char* kNewAudioOutputSymbol = "kronopax_new_audio_output";
using NewAudioOutputFunction = AudioOutput* (*)();

}  // namespace kronopax::services
