// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the program's WAVE resources by name, asynchronously: the PCM of every
// sound is read once at start-up and a play only hands it to the audio output.
// Without an audio device every play is a silent no-op.

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "clock/ports.h"

class QAudioSink;

namespace kronopax::services {

struct WavePcm {
  QAudioFormat format;
  QByteArray pcm;
};

// Reads a RIFF WAVE image (PCM, 8 or 16 bit); false when it is not one.
bool ParseWave(const QByteArray& wave, WavePcm& out);

class SoundPlayer : public clock::SoundPort {
 public:
  // Loads ":/sounds/<name>.wav" for each name of the two sound tables.
  SoundPlayer();
  ~SoundPlayer() override;
  void PlaySound(const std::string& name) override;
  bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }
  // Milliseconds of sound in the resource, 0 when unknown.
  int DurationMs(const std::string& name) const;

 private:
  std::map<std::string, WavePcm> sounds_;
  std::unique_ptr<QAudioSink> sink_;
  QAudioFormat sinkFormat_;
  QBuffer buffer_;
  bool noDevice_ = false;
};

}  // namespace kronopax::services
