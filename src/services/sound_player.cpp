// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/sound_player.h"

#include <QFile>
#include <QtEndian>
#include <memory>
#include <mutex>
#include <utility>

#include "clock/sound_tables.h"
#include "services/program_module.h"

namespace kronopax::services {
namespace {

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
      out.format = WaveFormat{rate, channels, bits};
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      out.pcm = wave.mid(body, size);
      return true;
    }
    pos = body + size + (size & 1);
  }
  return false;
}

namespace {

std::unique_ptr<AudioOutput> LoadAudioOutput() {
  const auto make = reinterpret_cast<NewAudioOutputFunction>(
      ResolveProgramModule(QStringLiteral("libkronopax_sound.so"), kNewAudioOutputSymbol));
  return make != nullptr ? std::unique_ptr<AudioOutput>(make()) : nullptr;
}

}  // namespace

// Lives in the sound thread: loads the output module and opens the output
// there, and there hands it each play.
class SoundOutput : public QObject {
 public:
  SoundOutput(std::atomic<SoundPlayer::Output>& state, WavePcm silence)
      : state_(state), silence_(std::move(silence)) {}

  // Playing the silence at once makes the server set up what the first stream
  // of a client needs, which costs a press a few ms more than later ones.
  void Open() {
    if (state_.load() != SoundPlayer::Output::Opening) return;
    output_ = LoadAudioOutput();
    const bool found = output_ != nullptr && output_->Open();
    if (found && !silence_.pcm.isEmpty()) output_->Play(silence_);
    state_.store(found ? SoundPlayer::Output::Ready : SoundPlayer::Output::Missing);
  }

  void Play(const WavePcm& sound) {
    Open();
    if (output_ != nullptr) output_->Play(sound);
  }

 private:
  std::atomic<SoundPlayer::Output>& state_;
  const WavePcm silence_;
  std::unique_ptr<AudioOutput> output_;
};

namespace {

WavePcm Silence(const std::map<std::string, WavePcm>& sounds) {
  const auto it = sounds.find(std::string(clock::ButtonSoundNames[0]));
  return it == sounds.end() ? WavePcm{} : it->second;
}

}  // namespace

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
  streams_ = new SoundOutput(output_, Silence(sounds_));
  streams_->moveToThread(&thread_);
  // Streams still playing at the end close in their own thread.
  QObject::connect(&thread_, &QThread::finished, streams_, &QObject::deleteLater);
  thread_.start();
}

void SoundPlayer::OpenOutput() {
  QMetaObject::invokeMethod(
      streams_, [streams = streams_] { streams->Open(); }, Qt::QueuedConnection);
}

SoundPlayer::~SoundPlayer() {
  thread_.quit();
  thread_.wait();
}

int SoundPlayer::DurationMs(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return 0;
  return static_cast<int>(it->second.format.DurationUs(it->second.pcm.size()) / 1000);
}

void SoundPlayer::PlaySound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  waiting_.push_back(it->second);
  if (afterRepaint_) {
    handOver_.Ask();
  } else {
    HandOver();
  }
}

void SoundPlayer::HandOver() {
  if (waiting_.empty()) return;
  QMetaObject::invokeMethod(
      streams_,
      [streams = streams_, sounds = std::exchange(waiting_, {})] {
        for (const WavePcm& sound : sounds) streams->Play(sound);
      },
      Qt::QueuedConnection);
}

}  // namespace kronopax::services
