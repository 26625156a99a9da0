// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the program's WAVE resources by name, asynchronously: the PCM of every
// sound is read once at start-up and a play only hands it to the audio output.
//
// Every play gets an output stream of its own, so a sound is never cut by the
// next one and overlapping sounds are mixed by the sound server. The streams
// are made and fed on a thread of their own: the window thread never waits
// for the sound server, and the output is opened there at start-up, so the
// first press sounds as promptly as the others. Without an audio device every
// play is a silent no-op, and nothing is printed about it.

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <map>
#include <string>

#include "clock/ports.h"

namespace kronopax::services {

struct WavePcm {
  QAudioFormat format;
  QByteArray pcm;
};

// Reads a RIFF WAVE image (PCM, 8 or 16 bit); false when it is not one.
bool ParseWave(const QByteArray& wave, WavePcm& out);

class SoundOutput;

class SoundPlayer : public clock::SoundPort {
 public:
  // Loads ":/sounds/<name>.wav" for each name of the two sound tables and
  // starts opening the audio output in the background.
  SoundPlayer();
  ~SoundPlayer() override;
  void PlaySound(const std::string& name) override;
  bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }
  // Milliseconds of sound in the resource, 0 when unknown.
  int DurationMs(const std::string& name) const;

  enum class Output { Opening, Ready, Missing };
  // Where the start-up opening of the audio output stands.
  Output OutputState() const { return output_.load(); }

 private:
  std::map<std::string, WavePcm> sounds_;
  std::atomic<Output> output_{Output::Opening};
  QThread thread_;
  SoundOutput* streams_ = nullptr;  // lives in thread_
};

}  // namespace kronopax::services
