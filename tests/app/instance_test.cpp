// Starts the real program twice with a private XDG folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <functional>

namespace {

bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (done()) return true;
    QThread::msleep(50);
  }
  return done();
}

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }

  void Start(QProcess& p) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("XDG_STATE_HOME", home_.path() + "/state");
    env.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(KRONOPAX_EXE, {});
    ASSERT_TRUE(p.waitForStarted(10000));
  }
  QByteArray Log() {
    QFile f(home_.path() + "/state/kronopax/LogFiles/KRONOPAX.log");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Stop(QProcess& p) {
    p.kill();
    p.waitForFinished(10000);
  }

  QTemporaryDir home_;
};

TEST_F(InstanceTest, SecondStartLogsAndEndsWhileTheFirstKeepsRunning) {
  QProcess first;
  Start(first);
  ASSERT_TRUE(WaitFor([&] { return Log().contains("#Message: 43786"); }, 20000))
      << "the first instance never reached its version check";

  QProcess second;
  Start(second);
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(Log().contains("#Message: 43528"));
  EXPECT_TRUE(Log().startsWith("#Software: KRONOPAX\r\n"));
  EXPECT_EQ(Log().count("#Software"), 1);
  EXPECT_EQ(first.state(), QProcess::Running);
  Stop(first);
}

TEST_F(InstanceTest, LockOfACrashedInstanceDoesNotBlockTheNextStart) {
  QProcess crashed;
  Start(crashed);
  ASSERT_TRUE(WaitFor([&] { return Log().contains("#Message: 43786"); }, 20000));
  Stop(crashed);  // SIGKILL: the lock file stays behind

  QProcess next;
  Start(next);
  ASSERT_TRUE(WaitFor([&] { return Log().count("#Message: 43786") == 2; }, 20000));
  EXPECT_FALSE(Log().contains("#Message: 43528"));
  EXPECT_EQ(next.state(), QProcess::Running);
  Stop(next);
}

}  // namespace
