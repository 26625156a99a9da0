// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program twice with a private XDG folder.
#include <gtest/gtest.h>

#include "program_home.h"

namespace {

using InstanceTest = ProgramHome;

// Checks that one running instance keeps a second from staying up, and that a killed instance does
// not. Both tests follow the processes through the log in their shared private home, where message
// 43786 marks a start that got through and 43528 one that found another instance.
TEST_F(InstanceTest, SecondStartLogsAndEndsWhileTheFirstKeepsRunning) {
  QProcess first;
  Start(first);
  // The second start must wait for this, or it could overtake the first and become the running
  // instance itself.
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
  // The killed run's entry is still in the log, so only a second one proves that this start got
  // through.
  ASSERT_TRUE(WaitFor([&] { return Log().count("#Message: 43786") == 2; }, 20000));
  EXPECT_FALSE(Log().contains("#Message: 43528"));
  EXPECT_EQ(next.state(), QProcess::Running);
  Stop(next);
}

}  // namespace
