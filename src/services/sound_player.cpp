// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include "clock/sound_tables.h"

namespace kronopax::services {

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
}

SoundPlayer::~SoundPlayer() {
  if (sink_) sink_->stop();
}

int SoundPlayer::DurationMs(const std::string& name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return 0;
  return static_cast<int>(it->second.format.durationForBytes(it->second.pcm.size()) / 1000);
}

void SoundPlayer::PlaySound(const std::string& name) {
  auto it = sounds_.find(name);
  if (it == sounds_.end() || noDevice_) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    noDevice_ = true;
    return;
  }
  const WavePcm& sound = it->second;
  if (!sink_ || sinkFormat_ != sound.format) {
    if (sink_) sink_->stop();
    sink_ = std::make_unique<QAudioSink>(device, sound.format);
    sinkFormat_ = sound.format;
  } else {
    sink_->stop();
  }
  buffer_.close();
  buffer_.setData(sound.pcm);
  buffer_.open(QIODevice::ReadOnly);
  sink_->start(&buffer_);
}

}  // namespace kronopax::services
