// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound server of the test's own: PulseAudio with one null sink, under a
// private runtime folder and home, and a recorder of that sink's monitor, so
// that a test hears what the program played and when.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace kronopax::testing {

using SteadyTime = std::chrono::steady_clock::time_point;

class PrivateSoundServer {
 public:
  // Starts the server and points this process's sound clients at it
  // (PULSE_SERVER); Started() tells whether it runs.
  PrivateSoundServer();
  // Stops the server and restores PULSE_SERVER.
  ~PrivateSoundServer();
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  bool Started() const { return started_; }
  // Why it did not start, with the server's own words.
  QString Failure() const { return failure_; }
  // "unix:<socket>", for the clients.
  QString Address() const { return address_; }
  // The monitor source of the null sink, every sound played to the server.
  static QString MonitorSource() { return QStringLiteral("kronopax_null.monitor"); }

 private:
  QTemporaryDir dir_;
  QProcess server_;
  QString address_;
  QString failure_;
  QByteArray savedPulseServer_;
  bool hadPulseServer_ = false;
  bool started_ = false;
};

// Records the monitor as 16-bit mono samples, with each sample's moment on the
// steady clock. The moments come from when the samples arrive, so they can be
// early or late by about the server's block length (a few ms).
class MonitorRecorder {
 public:
  static constexpr int kRate = 22050;

  explicit MonitorRecorder(const PrivateSoundServer& server);
  ~MonitorRecorder();  // stops the recording
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  // Waits until sound data flows; false when none came within the time.
  bool WaitForData(std::chrono::milliseconds timeout);
  void Stop();

  // Moments at which a sound begins: the first loud sample after a stretch of
  // silence of at least `quietMs`. Valid after Stop().
  std::vector<SteadyTime> Onsets(int quietMs = 60, double threshold = 0.05) const;

 private:
  void Run(QString server);

  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  struct Delivery {
    SteadyTime arrived;
    size_t samplesSoFar;
  };
  SteadyTime MomentOf(size_t sample) const;

  std::vector<int16_t> samples_;
  std::vector<Delivery> deliveries_;
  std::thread thread_;  // last: it starts at once and uses the members above
};

// Pairs each play with the first onset not yet taken that falls between a
// little before it and `window` after it; a play without one was not heard.
// Delays are in ms; a prompt sound can show a few ms below zero.
struct PlaysHeard {
  std::vector<bool> heard;
  std::vector<double> delayMs;  // one per heard play, in order
  int strayOnsets = 0;          // onsets that belong to no play
  int Count() const;
};
PlaysHeard MatchPlays(const std::vector<SteadyTime>& plays, const std::vector<SteadyTime>& onsets,
                      std::chrono::milliseconds window);

}  // namespace kronopax::testing
