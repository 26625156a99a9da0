// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_sound_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace kronopax::testing {
namespace {

using namespace std::chrono_literals;

// Runs a private PulseAudio server, records what is played to it and matches the recorded sounds
// with the plays a test asked for. The server's constructor returns once a client gets an answer
// or the start has failed, and PULSE_SERVER then leads later clients to it. A recorder thread
// collects samples along with their arrival times; after Stop(), Onsets turns them into moments
// and MatchPlays pairs those with the plays. The server has to outlive the recording, since the
// recorder is a client of it.
bool RunQuietly(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

}  // namespace

PrivateSoundServer::PrivateSoundServer() {
  // Both are read before the first early return, because the destructor restores them even after a
  // failed start. The flag is needed since qgetenv gives an empty array for an unset variable as
  // well as for an empty one.
  hadPulseServer_ = qEnvironmentVariableIsSet("PULSE_SERVER");
  savedPulseServer_ = qgetenv("PULSE_SERVER");
  if (!dir_.isValid()) {
    failure_ = QStringLiteral("no temporary folder");
    return;
  }
  const QString runtime = dir_.filePath(QStringLiteral("run"));
  const QString home = dir_.filePath(QStringLiteral("home"));
  const QString socket = runtime + QStringLiteral("/native");
  QDir().mkpath(runtime);
  QDir().mkpath(home);
  // XDG_RUNTIME_DIR has to be a folder open to its owner alone.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile script(dir_.filePath(QStringLiteral("server.pa")));
  if (!script.open(QIODevice::WriteOnly)) {
    failure_ = QStringLiteral("cannot write the server's start script");
    return;
  }
  script.write(QStringLiteral("load-module module-null-sink sink_name=kronopax_null\n"
                              "load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                              "set-default-sink kronopax_null\n")
                   .arg(socket)
                   .toUtf8());
  // Closing flushes the script, which the server reads as soon as it starts.
  script.close();
  address_ = QStringLiteral("unix:") + socket;

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("HOME"), home);
  env.remove(QStringLiteral("PULSE_SERVER"));
  // The server would look for the user's session bus; it needs none.
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  server_.setProcessEnvironment(env);
  // The server logs to stderr; merging the channels lets readAll() put that log into the failure
  // text.
  server_.setProcessChannelMode(QProcess::MergedChannels);
  // As root the server warns that it is not meant to run so, and runs.
  server_.start(QStringLiteral("pulseaudio"),
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                 QStringLiteral("--high-priority=no"), QStringLiteral("--realtime=no"),
                 QStringLiteral("--log-target=stderr"), QStringLiteral("-F"), script.fileName()});
  if (!server_.waitForStarted(5000)) {
    failure_ = QStringLiteral("pulseaudio could not be run: ") + server_.errorString();
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    // A server that has already exited will not come up, so the wait ends early and its output is
    // reported below.
    if (server_.state() == QProcess::NotRunning) break;
    // The socket file can exist before the server answers, so a real client request has to succeed
    // too.
    if (QFileInfo::exists(socket) &&
        RunQuietly(QStringLiteral("pactl"),
                   {QStringLiteral("--server=") + address_, QStringLiteral("info")})) {
      started_ = true;
      qputenv("PULSE_SERVER", address_.toUtf8());
      return;
    }
    // Serves as the pause between tries, but returns at once if the server exits, and keeps
    // server_.state() up to date without an event loop.
    server_.waitForFinished(100);
  }
  // Reached after an early exit and after the deadline; in the second case the server still runs
  // until the destructor ends it.
  failure_ = QStringLiteral("pulseaudio did not come up: ") +
             QString::fromLocal8Bit(server_.readAll()).trimmed();
}

PrivateSoundServer::~PrivateSoundServer() {
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
      server_.kill();
      server_.waitForFinished(5000);
    }
  }
  if (hadPulseServer_) {
    qputenv("PULSE_SERVER", savedPulseServer_);
  } else {
    qunsetenv("PULSE_SERVER");
  }
}

// The address is copied into the thread's function, so Run does not read the server object from
// another thread.
MonitorRecorder::MonitorRecorder(const PrivateSoundServer& server)
    : thread_([this, address = server.Address()] { Run(address); }) {}

MonitorRecorder::~MonitorRecorder() { Stop(); }

void MonitorRecorder::Stop() {
  // The flag must be set before the join, or the join would wait on a loop that has no reason to
  // end. A second call finds nothing to join, so the destructor may follow an explicit Stop().
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void MonitorRecorder::Run(QString server) {
  // The process object is created in the thread that waits on it and reads from it.
  QProcess parec;
  parec.start(
      QStringLiteral("parec"),
      {QStringLiteral("--server=") + server,
       QStringLiteral("--device=") + PrivateSoundServer::MonitorSource(), QStringLiteral("--raw"),
       QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
       QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--latency-msec=5")});
  if (!parec.waitForStarted(5000)) return;
  QByteArray pending;
  while (!stop_ && parec.state() == QProcess::Running) {
    // The short wait bounds how long a stop request goes unnoticed while no data comes.
    if (!parec.waitForReadyRead(20)) continue;
    // The time is taken before the lock, so waiting for a reader of the samples does not make the
    // delivery look late.
    const auto arrived = std::chrono::steady_clock::now();
    pending += parec.readAllStandardOutput();
    // A read may end in the middle of a sample: 441 bytes give 220 samples, and the odd byte stays
    // in pending for the next read.
    const qsizetype count = pending.size() / 2;
    std::lock_guard lock(mutex_);
    for (qsizetype i = 0; i < count; ++i) {
      samples_.push_back(qFromLittleEndian<qint16>(pending.constData() + 2 * i));
    }
    pending.remove(0, count * 2);
    // samplesSoFar is a running total that rises with each entry, which the binary search in
    // MomentOf relies on.
    if (count > 0) deliveries_.push_back({arrived, samples_.size()});
  }
  parec.terminate();
  if (!parec.waitForFinished(3000)) {
    parec.kill();
    parec.waitForFinished(3000);
  }
}

bool MonitorRecorder::WaitForData(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard lock(mutex_);
      // A tenth of a second of samples, 2205, is enough; they may be silence, as loudness is not
      // looked at.
      if (samples_.size() >= kRate / 10) return true;
    }
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// The caller holds the mutex. The search uses sample + 1 because deliveries store counts, not
// indexes. If a delivery brings the total to 1441, sample 999 has 441 samples after it, so it was
// taken at least 20 ms before that arrival.
SteadyTime MonitorRecorder::MomentOf(size_t sample) const {
  // A sample was taken no later than the delivery that brought it, less the
  // samples after it in that delivery. The tightest bound among the next
  // second's deliveries follows the server's clock even where it drops or
  // repeats a block.
  auto delivery =
      std::lower_bound(deliveries_.begin(), deliveries_.end(), sample + 1,
                       [](const Delivery& d, size_t end) { return d.samplesSoFar < end; });
  SteadyTime best = SteadyTime::max();
  for (; delivery != deliveries_.end() && delivery->samplesSoFar <= sample + kRate; ++delivery) {
    const auto after = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(double(delivery->samplesSoFar - 1 - sample) / kRate));
    best = std::min(best, delivery->arrived - after);
  }
  return best;
}

std::vector<SteadyTime> MonitorRecorder::Onsets(int quietMs, double threshold) const {
  std::lock_guard lock(mutex_);
  std::vector<SteadyTime> onsets;
  // With the defaults, loud means a magnitude of 1638 or more and the silence needed is 1323
  // samples.
  const int loud = int(threshold * 32768);
  const size_t quietSamples = size_t(kRate) * quietMs / 1000;
  // Starting with a full stretch of silence lets a sound at the very first sample count as an
  // onset.
  size_t quiet = quietSamples;
  for (size_t i = 0; i < samples_.size(); ++i) {
    if (std::abs(int(samples_[i])) < loud) {
      ++quiet;
      continue;
    }
    // A wave passes through small values on every swing; such short gaps stay below quietSamples
    // and do not start a new onset.
    if (quiet >= quietSamples) onsets.push_back(MomentOf(i));
    quiet = 0;
  }
  return onsets;
}

int PlaysHeard::Count() const { return int(std::count(heard.begin(), heard.end(), true)); }

// Both lists must be in time order, as one index walks the onsets once. For a play at 1000 ms, an
// onset at 985 is taken with a delay of -15, while one at 970 is counted as stray.
PlaysHeard MatchPlays(const std::vector<SteadyTime>& plays, const std::vector<SteadyTime>& onsets,
                      std::chrono::milliseconds window) {
  PlaysHeard result;
  size_t next = 0;
  for (const SteadyTime play : plays) {
    while (next < onsets.size() && onsets[next] < play - 20ms) {
      ++result.strayOnsets;
      ++next;
    }
    // An onset too late for this play is not consumed, so the next play can still take it.
    const bool heard = next < onsets.size() && onsets[next] <= play + window;
    result.heard.push_back(heard);
    if (heard) {
      result.delayMs.push_back(
          std::chrono::duration<double, std::milli>(onsets[next] - play).count());
      ++next;
    }
  }
  result.strayOnsets += int(onsets.size() - next);
  return result;
}

}  // namespace kronopax::testing
