// SPDX-License-Identifier: GPL-3.0-or-later
// The audio output on Qt Multimedia: the libkronopax_sound.so module.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <algorithm>

#include "services/sound_output.h"

namespace kronopax::services {
namespace {

// Each stream asks the server for this much queued audio. It bounds how far
// ahead of the listener the server mixes, hence the delay of a new sound; and
// a sound only starts once this much of it is queued, so shorter ones are
// padded with silence.
constexpr qint64 kStreamBufferUs = 20000;
constexpr qint64 kShortestPlayUs = 2 * kStreamBufferUs;
// A stream that never reports its end is closed this long after it should have.
constexpr int kStreamGraceMs = 2000;

QAudioFormat ToQt(const WaveFormat& wave) {
  QAudioFormat format;
  format.setSampleRate(wave.sampleRate);
  format.setChannelCount(wave.channelCount);
  format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  return format;
}

// Its streams are its children: they close with it, in the sound thread.
class QtAudioOutput : public QObject, public AudioOutput {
 public:
  bool Open() override {
    // The first query connects to the sound server and lists its devices.
    return !QMediaDevices::defaultAudioOutput().isNull();
  }

  void Play(const WavePcm& sound) override {
    // Asked anew each time: it follows a change of the default output and
    // costs nothing once the server is known.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    const QAudioFormat format = ToQt(sound.format);
    // Pushed, not pulled: a pulled stream is first read a timer period after
    // its start, a pushed one is written at once.
    auto* stream = new QAudioSink(device, format, this);
    stream->setBufferSize(format.bytesForDuration(kStreamBufferUs));
    QIODevice* input = stream->start();
    if (input == nullptr) {
      delete stream;
      return;
    }
    input->write(sound.pcm);
    const qint64 shortest = format.bytesForDuration(kShortestPlayUs);
    if (sound.pcm.size() < shortest) {
      const char silent = format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
      input->write(QByteArray(shortest - sound.pcm.size(), silent));
    }
    // Idle once the server has played it all, stopped when the server is gone.
    connect(stream, &QAudioSink::stateChanged, stream, [stream](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) stream->deleteLater();
    });
    const qint64 lengthUs = format.durationForBytes(std::max(sound.pcm.size(), shortest));
    QTimer::singleShot(int(lengthUs / 1000) + kStreamGraceMs, stream,
                       [stream] { stream->deleteLater(); });
  }
};

}  // namespace
}  // namespace kronopax::services

extern "C" Q_DECL_EXPORT kronopax::services::AudioOutput* kronopax_new_audio_output() {
  return new kronopax::services::QtAudioOutput;
}
