// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/os_name.h"

#include <gtest/gtest.h>

namespace kronopax::app {
namespace {

// Checks the step from platform and version numbers to a system name, and from that name to a log
// code and a form colour. The first test compares GetOsName with a table of names. The second
// sends names through CompactOsName before LookForOs.
struct OsCase {
  int platform, major, minor;
  const char* name;
};

TEST(GetOsName, WholeTable) {
  // Rows sit on both sides of the limits. For kWin9x 4.x, minor 9 is still Windows 95, 10 is
  // Windows 98, 11 and 89 give "NONE", and 90 and 200 are Windows ME. For kWinNT, 6.0 is named
  // like 5.0 and 10.1 like 5.1.
  const OsCase cases[] = {
      {kWin32s, 0, 0, "Win32s"},
      {kWin32s, 9, 99, "Win32s"},
      {kWin9x, 4, 0, "Windows 95"},
      {kWin9x, 4, 9, "Windows 95"},
      {kWin9x, 4, 10, "Windows 98"},
      {kWin9x, 4, 11, "NONE"},
      {kWin9x, 4, 89, "NONE"},
      {kWin9x, 4, 90, "Windows ME"},
      {kWin9x, 4, 200, "Windows ME"},
      {kWin9x, 3, 10, "NONE"},
      {kWin9x, 5, 0, "NONE"},
      {kWinNT, 5, 0, "Windows 2000"},
      {kWinNT, 6, 0, "Windows 2000"},
      {kWinNT, 5, 1, "Windows XP"},
      {kWinNT, 10, 1, "Windows XP"},
      {kWinNT, 5, 2, "NONE"},
      {kWinNT, 4, 0, "Windows NT 4"},
      {kWinNT, 4, 7, "Windows NT 4"},
      {kWinNT, 3, 51, "Windows NT 3.51"},
      {kWinNT, 2, 0, "NONE"},
      {kWinNT, 0, 0, "NONE"},
      {3, 5, 1, "NONE"},
      {kNoPlatform, 0, 0, "NONE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetOsName(c.platform, c.major, c.minor), c.name)
        << "platform " << c.platform << " version " << c.major << "." << c.minor;
  }
}

TEST(LookForOs, XpIsLighterEverythingElseIsTheDefault) {
  struct LookCase {
    const char* name;
    int code;
    Rgb colour;
  };
  // Win32s and "NONE" share code 43786; the other names have a code each.
  const LookCase cases[] = {
      {"Windows XP", 43716, {208, 208, 208}},   {"Windows 2000", 43726, {191, 191, 191}},
      {"Windows NT 4", 43736, {191, 191, 191}}, {"Windows NT 3.51", 43746, {191, 191, 191}},
      {"Windows ME", 43756, {191, 191, 191}},   {"Windows 98", 43766, {191, 191, 191}},
      {"Windows 95", 43776, {191, 191, 191}},   {"Win32s", 43786, {191, 191, 191}},
      {"NONE", 43786, {191, 191, 191}},
  };
  for (const auto& c : cases) {
    const OsLook look = LookForOs(CompactOsName(c.name));
    EXPECT_EQ(look.logCode, c.code) << c.name;
    EXPECT_EQ(look.formBackColour, c.colour) << c.name;
  }
  // Compacting drops the spaces and raises the letters, but keeps the dot.
  EXPECT_EQ(CompactOsName("Windows NT 3.51"), "WINDOWSNT3.51");
}

}  // namespace
}  // namespace kronopax::app
