// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of operating-system versions and their names, as a pure function.
// This platform reports no version of the table, so the start routine asks
// with kNoPlatform and gets "NONE".

#include <string>

namespace kronopax::app {

enum PlatformId : int { kWin32s = 0, kWin9x = 1, kWinNT = 2, kNoPlatform = -1 };

std::string GetOsName(int platformId, int major, int minor);

struct Rgb {
  int r = 191, g = 191, b = 191;
  bool operator==(const Rgb&) const = default;
};

// What the start routine derives from the upper-cased, blank-free name.
struct OsLook {
  int logCode = 43786;
  Rgb formBackColour{191, 191, 191};
};

OsLook LookForOs(const std::string& osName);

// "Windows XP" -> "WINDOWSXP".
std::string CompactOsName(const std::string& name);

}  // namespace kronopax::app
