// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the program's WAVE resources by name, asynchronously: the PCM of every
// sound is read once at start-up and a play only hands it to the audio output.
//
// Every play gets an output stream of its own, so a sound is never cut by the
// next one and overlapping sounds are mixed by the sound server. The streams
// are made and fed on a thread of their own: the window thread never waits
// for the sound server. OpenOutput opens the output there ahead of the first
// play (the program calls it just after its window's first paint), so the
// first press sounds as promptly as the others; a play before it opens the
// output first. Without an audio device every play is a silent no-op, and
// nothing is printed about it.

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "clock/ports.h"
#include "services/after_repaint.h"
#include "services/sound_output.h"

namespace kronopax::services {

// Reads a RIFF WAVE image (PCM, 8 or 16 bit); false when it is not one.
bool ParseWave(const QByteArray& wave, WavePcm& out);

class SoundOutput;

class SoundPlayer : public clock::SoundPort {
 public:
  // Loads ":/sounds/<name>.wav" for each name of the two sound tables and
  // starts the sound thread.
  SoundPlayer();
  ~SoundPlayer() override;
  // Loads the output module and opens the audio output, on the sound thread.
  void OpenOutput();
  void PlaySound(const std::string& name) override;
  // From now on a play is handed to the sound thread once the windows have
  // drawn the event that asked for it: waking that thread costs tens of
  // microseconds, which then no longer delay a press on the screen (the
  // sound's own start takes a 20 ms buffer). Needs the event loop to run.
  void HandOverAfterRepaint() { afterRepaint_ = true; }
  bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }
  // Milliseconds of sound in the resource, 0 when unknown.
  int DurationMs(const std::string& name) const;

  enum class Output { Opening, Ready, Missing };
  // Where the opening of the audio output stands (Opening until it is done;
  // Missing also when the output module cannot be loaded).
  Output OutputState() const { return output_.load(); }

 private:
  std::map<std::string, WavePcm> sounds_;
  std::atomic<Output> output_{Output::Opening};
  QThread thread_;
  SoundOutput* streams_ = nullptr;  // lives in thread_
  bool afterRepaint_ = false;
  std::vector<WavePcm> waiting_;  // to hand over after the repaint
  AfterRepaint handOver_{[this] { HandOver(); }};
  void HandOver();
};

}  // namespace kronopax::services
