// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <mutex>

#include "clock/sound_tables.h"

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

QtMessageHandler previousMessageHandler = nullptr;

// Qt's sound service reports a missing or vanished sound server in the
// default category, prefixed with its name. Without a server the clock is
// silent by design, so those lines only alarm the user; every other message
// goes on to the handler that was there before.
void DropSoundServiceMessages(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (qstrcmp(context.category, "default") == 0 && message.startsWith(u"PulseAudioService: ")) {
    return;
  }
  if (previousMessageHandler != nullptr) previousMessageHandler(type, context, message);
}

void InstallSoundServiceMessageFilter() {
  static std::once_flag once;
  std::call_once(once,
                 [] { previousMessageHandler = qInstallMessageHandler(DropSoundServiceMessages); });
}

}  // namespace

bool ParseWave(const QByteArray& wave, WavePcm& out) {
  if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE") return false;
  const auto* bytes = reinterpret_cast<const uchar*>(wave.constData());
  qsizetype pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= wave.size()) {
    const QByteArray id = wave.mid(pos, 4);
    const qsizetype size = qFromLittleEndian<quint32>(bytes + pos + 4);
    const qsizetype body = pos + 8;
    if (size < 0 || body + size > wave.size()) return false;
    if (id == "fmt " && size >= 16) {
      const int tag = qFromLittleEndian<quint16>(bytes + body);
      const int channels = qFromLittleEndian<quint16>(bytes + body + 2);
      const int rate = static_cast<int>(qFromLittleEndian<quint32>(bytes + body + 4));
      const int bits = qFromLittleEndian<quint16>(bytes + body + 14);
      if (tag != 1 || channels < 1 || rate <= 0 || (bits != 8 && bits != 16)) return false;
      out.format.setSampleRate(rate);
      out.format.setChannelCount(channels);
      out.format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      out.pcm = wave.mid(body, size);
      return true;
    }
    pos = body + size + (size & 1);
  }
  return false;
}

// Lives in the sound thread: opens the output there, and there makes, feeds
// and closes one stream per play.
class SoundOutput : public QObject {
 public:
  explicit SoundOutput(std::atomic<SoundPlayer::Output>& state) : state_(state) {}

  // Playing `silence` at once makes the server set up what the first stream of
  // a client needs, which costs a press a few ms more than later ones.
  void Open(const WavePcm& silence) {
    // The first query connects to the sound server and lists its devices.
    const bool found = !QMediaDevices::defaultAudioOutput().isNull();
    if (found && !silence.pcm.isEmpty()) Play(silence);
    state_.store(found ? SoundPlayer::Output::Ready : SoundPlayer::Output::Missing);
  }

  void Play(const WavePcm& sound) {
    // Asked anew each time: it follows a change of the default output and
    // costs nothing once the server is known.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    // Pushed, not pulled: a pulled stream is first read a timer period after
    // its start, a pushed one is written at once.
    auto* stream = new QAudioSink(device, sound.format, this);
    stream->setBufferSize(sound.format.bytesForDuration(kStreamBufferUs));
    QIODevice* input = stream->start();
    if (input == nullptr) {
      delete stream;
      return;
    }
    input->write(sound.pcm);
    const qint64 shortest = sound.format.bytesForDuration(kShortestPlayUs);
    if (sound.pcm.size() < shortest) {
      const char silent = sound.format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
      input->write(QByteArray(shortest - sound.pcm.size(), silent));
    }
    // Idle once the server has played it all, stopped when the server is gone.
    connect(stream, &QAudioSink::stateChanged, stream, [stream](QAudio::State state) {
      if (state == QAudio::IdleState || state == QAudio::StoppedState) stream->deleteLater();
    });
    const qint64 lengthUs = sound.format.durationForBytes(std::max(sound.pcm.size(), shortest));
    QTimer::singleShot(int(lengthUs / 1000) + kStreamGraceMs, stream,
                       [stream] { stream->deleteLater(); });
  }

 private:
  std::atomic<SoundPlayer::Output>& state_;
};

SoundPlayer::SoundPlayer() {
  auto load = [this](std::string_view name) {
    const std::string key(name);
    if (sounds_.count(key)) return;
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QString::fromUtf8(name.data(), name.size())));
    WavePcm pcm;
    if (file.open(QIODevice::ReadOnly) && ParseWave(file.readAll(), pcm)) sounds_[key] = pcm;
  };
  for (auto name : clock::ButtonSoundNames) load(name);
  for (auto name : clock::FlagSoundNames) load(name);

  InstallSoundServiceMessageFilter();
  thread_.setObjectName(QStringLiteral("sound"));
  streams_ = new SoundOutput(output_);
  streams_->moveToThread(&thread_);
  // Streams still playing at the end close in their own thread.
  QObject::connect(&thread_, &QThread::finished, streams_, &QObject::deleteLater);
  thread_.start();
  const auto silence = sounds_.find(std::string(clock::ButtonSoundNames[0]));
  QMetaObject::invokeMethod(
      streams_,
      [streams = streams_, pcm = silence == sounds_.end() ? WavePcm{} : silence->second] {
        streams->Open(pcm);
      },
      Qt::QueuedConnection);
}

SoundPlayer::~SoundPlayer() {
  thread_.quit();
  thread_.wait();
}

int SoundPlayer::DurationMs(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return 0;
  return static_cast<int>(it->second.format.durationForBytes(it->second.pcm.size()) / 1000);
}

void SoundPlayer::PlaySound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  QMetaObject::invokeMethod(
      streams_, [streams = streams_, sound = it->second] { streams->Play(sound); },
      Qt::QueuedConnection);
}

}  // namespace kronopax::services
