// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs part of a test as a user that file modes stop. Root reads and writes
// any file whatever its mode, so under root the part runs in a forked child
// that first gives up every privilege (uid and gid 65534, "nobody", and no
// supplementary groups); under any other user it runs in a child as well, so
// both runs take the same path. The part checks with EXPECT_*/ASSERT_*: the
// child prints their messages, and any failure there fails the test here.
// Whatever the part must reach needs modes that let others in (the folders
// from NewTempFolder are the owner's only).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace kronopax::testing_support {

inline constexpr uid_t kUnprivilegedId = 65534;

inline void RunUnprivileged(const std::function<void()>& part) {
  // Nothing buffered before the fork may be written twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1) << "fork failed";
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
                             ::setuid(kUnprivilegedId) != 0)) {
      ::_exit(2);
    }
    int code = 3;  // an exception left the part
    try {
      part();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    } catch (...) {
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Never back into the test program: the parent runs the other tests.
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  const int code = WEXITSTATUS(status);
  EXPECT_EQ(code, 0) << (code == 1   ? "a check in the child failed (above)"
                         : code == 2 ? "the child could not drop to uid 65534"
                                     : "an exception left the part in the child");
}

}  // namespace kronopax::testing_support
