// SPDX-License-Identifier: GPL-3.0-or-later
// How promptly a press is heard, and whether it is heard at all.
//
// A private PulseAudio with a null sink; its monitor is recorded and every
// sound's onset found in the recording. Two players run the same schedule,
// each in a fresh process, so that the first press pays whatever opening the
// output costs: the program's SoundPlayer, and as baseline a player that
// reuses one QAudioSink with stop() + start() and opens it at the first play.
// The schedule: the first press 300 ms after the player is made, then 40
// presses 300 to 800 ms apart, then a flag.
//
// A sample's moment comes from when the recorder received it, which is right
// to a few ms either way (the null sink renders a block at a time), so a
// prompt sound can show a delay slightly below zero.
//
// Run by hand: build/test/bench/sound_latency/sound_latency

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "clock/sound_tables.h"
#include "private_sound_server.h"
#include "services/sound_player.h"

namespace {

using namespace std::chrono_literals;
using kronopax::services::SoundPlayer;
using kronopax::services::WavePcm;
using kronopax::testing::SteadyTime;
using Steady = std::chrono::steady_clock;

constexpr int kPresses = 40;
// Below the shortest gap, so that no sound is taken for the next press's.
constexpr auto kHeardWithin = 280ms;

const std::string kButton(kronopax::clock::ButtonSoundNames[2]);
const std::string kFlag(kronopax::clock::FlagSoundNames[1]);

// Runs the event loop for `ms`: the baseline's output is fed by its timers.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

class Player {
 public:
  virtual ~Player() = default;
  virtual void Play(const std::string& name) = 0;
};

class ProgramPlayer : public Player {
 public:
  ProgramPlayer() { player_.OpenOutput(); }
  void Play(const std::string& name) override { player_.PlaySound(name); }

 private:
  SoundPlayer player_;
};

// One output, opened at the first play, stopped and started again for each.
class ReusedSinkPlayer : public Player {
 public:
  ReusedSinkPlayer() {
    for (const std::string& name : {kButton, kFlag}) {
      QFile file(QStringLiteral(":/sounds/%1.wav").arg(QString::fromStdString(name)));
      WavePcm pcm;
      if (file.open(QIODevice::ReadOnly) && kronopax::services::ParseWave(file.readAll(), pcm)) {
        sounds_[name] = pcm;
      }
    }
  }
  ~ReusedSinkPlayer() override {
    if (sink_) sink_->stop();
  }
  void Play(const std::string& name) override {
    const WavePcm& sound = sounds_[name];
    if (!sink_) {
      QAudioFormat format;
      format.setSampleRate(sound.format.sampleRate);
      format.setChannelCount(sound.format.channelCount);
      format.setSampleFormat(sound.format.bitsPerSample == 8 ? QAudioFormat::UInt8
                                                             : QAudioFormat::Int16);
      sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    } else {
      sink_->stop();
    }
    buffer_.close();
    buffer_.setData(sound.pcm);
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
  }

 private:
  std::map<std::string, WavePcm> sounds_;
  std::unique_ptr<QAudioSink> sink_;
  QBuffer buffer_;
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch())
      .count();
}

// The child: plays the schedule and prints "make <us>" and "play <ns> <us>"
// lines (the steady clock is the same in every process).
int RunChild(const std::string& which) {
  const int64_t before = NowNs();
  std::unique_ptr<Player> player;
  if (which == "program") {
    player = std::make_unique<ProgramPlayer>();
  } else {
    player = std::make_unique<ReusedSinkPlayer>();
  }
  std::printf("make %lld\n", static_cast<long long>((NowNs() - before) / 1000));
  std::mt19937 random(7);
  std::uniform_int_distribution<int> gapMs(300, 800);
  Wait(300);
  for (int i = 0; i <= kPresses + 1; ++i) {
    const int64_t at = NowNs();
    player->Play(i <= kPresses ? kButton : kFlag);
    std::printf("play %lld %lld\n", static_cast<long long>(at),
                static_cast<long long>((NowNs() - at) / 1000));
    Wait(i < kPresses ? gapMs(random) : 1000);
  }
  std::fflush(stdout);
  return 0;
}

struct Run {
  std::string name;
  long long makeUs = -1;
  std::vector<SteadyTime> plays;
  std::vector<double> callUs;
};

Run RunPlayer(const std::string& which) {
  Run run;
  run.name = which;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--child"), QString::fromStdString(which)});
  if (!child.waitForFinished(120000)) return run;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    long long a = 0, b = 0;
    if (std::sscanf(line.constData(), "make %lld", &a) == 1) run.makeUs = a;
    if (std::sscanf(line.constData(), "play %lld %lld", &a, &b) == 2) {
      run.plays.push_back(SteadyTime(std::chrono::nanoseconds(a)));
      run.callUs.push_back(double(b));
    }
  }
  return run;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[size_t(q * double(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2]);

  kronopax::testing::PrivateSoundServer server;
  if (!server.Started()) {
    std::printf("no sound server: %s\n", qPrintable(server.Failure()));
    return 1;
  }
  kronopax::testing::MonitorRecorder recorder(server);
  if (!recorder.WaitForData(10s)) {
    std::printf("the null sink's monitor gives no data\n");
    return 1;
  }
  std::vector<Run> runs = {RunPlayer("program"), RunPlayer("reused-sink")};
  recorder.Stop();
  const std::vector<SteadyTime> onsets = recorder.Onsets();

  std::printf(
      "Sound latency: private PulseAudio null sink, a press 300 ms after start, %d more"
      " 300-800 ms apart, a flag; each player in a fresh process\n",
      kPresses);
  std::printf("  %-34s %12s %12s\n", "figure", runs[0].name.c_str(), runs[1].name.c_str());
  std::vector<kronopax::testing::PlaysHeard> heard;
  for (const Run& run : runs)
    heard.push_back(kronopax::testing::MatchPlays(run.plays, onsets, kHeardWithin));
  auto row = [&](const char* label, auto value) {
    std::printf("  %-34s %12s %12s\n", label, value(0).c_str(), value(1).c_str());
  };
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  row("plays heard within 280 ms", [&](int r) {
    return std::to_string(heard[r].Count()) + "/" + std::to_string(runs[r].plays.size());
  });
  row("first press delay ms", [&](int r) {
    return !heard[r].heard.empty() && heard[r].heard[0] ? number(heard[r].delayMs[0])
                                                        : std::string("silent");
  });
  auto later = [&](int r) {
    std::vector<double> d = heard[r].delayMs;
    if (!d.empty() && heard[r].heard[0]) d.erase(d.begin());
    return d;
  };
  row("later delays ms: min", [&](int r) {
    const auto d = later(r);
    return d.empty() ? std::string("-") : number(*std::min_element(d.begin(), d.end()));
  });
  row("                 median", [&](int r) { return number(Quantile(later(r), 0.5)); });
  row("                 p95", [&](int r) { return number(Quantile(later(r), 0.95)); });
  row("                 max", [&](int r) {
    const auto d = later(r);
    return d.empty() ? std::string("-") : number(*std::max_element(d.begin(), d.end()));
  });
  row("play call us: median", [&](int r) { return number(Quantile(runs[r].callUs, 0.5)); });
  row("              max", [&](int r) { return number(Quantile(runs[r].callUs, 1.0)); });
  row("making the player us", [&](int r) { return std::to_string(runs[r].makeUs); });
  return 0;
}
