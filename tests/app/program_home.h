// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real program with a private XDG home, for the start-up tests.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

// Gives each test its own temporary home and starts the program in it as a separate process. Tests
// watch that process from outside, by polling the log it writes, and end it with Stop.
class ProgramHome : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }

  void Start(QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("XDG_STATE_HOME", home_.path() + "/state");
    env.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    // Lets the program run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(KRONOPAX_EXE, {});
    // A failed ASSERT leaves only Start; the calling test continues.
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  static void Stop(QProcess& p) {
    p.kill();
    p.waitForFinished(10000);
  }
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (done()) return true;
      QThread::msleep(50);
    }
    // One last look, for a condition met during the final sleep.
    return done();
  }
  QByteArray Log() const {
    QFile f(home_.path() + "/state/kronopax/LogFiles/KRONOPAX.log");
    // A log not yet created reads as empty, so polling can begin before the program has written
    // anything.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString SettingsFile() const { return home_.path() + "/config/kronopax/KRONOPAX.dat"; }

  QTemporaryDir home_;
};
