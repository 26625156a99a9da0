// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/os_name.h"

#include <array>
#include <cctype>
#include <utility>

namespace kronopax::app {

// Yields a fixed name for each known pair of platform and version; whatever the table lacks, such
// as minor 11 to 89 under kWin9x, gives "NONE".
std::string GetOsName(int platformId, int major, int minor) {
  switch (platformId) {
    case kWin32s:
      return "Win32s";
    case kWin9x:
      if (major != 4) return "NONE";
      if (minor <= 9) return "Windows 95";
      if (minor == 10) return "Windows 98";
      if (minor >= 90) return "Windows ME";
      return "NONE";
    case kWinNT:
      if (major >= 5) {
        if (minor == 0) return "Windows 2000";
        if (minor == 1) return "Windows XP";
        return "NONE";
      }
      if (major == 4) return "Windows NT 4";
      if (major == 3) return "Windows NT 3.51";
      return "NONE";
    default:
      return "NONE";
  }
}

std::string CompactOsName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == ' ') continue;
    // The cast keeps a byte above 127 from reaching toupper as a negative value, which would be
    // undefined behaviour.
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return out;
}

OsLook LookForOs(const std::string& osName) {
  // The keys are written as CompactOsName gives them: "Windows NT 3.51" becomes "WINDOWSNT3.51",
  // its dot kept. A name not listed, "NONE" or "WIN32S", leaves the default code of OsLook.
  static const std::array<std::pair<const char*, int>, 7> kCodes = {{
      {"WINDOWSXP", 43716},
      {"WINDOWS2000", 43726},
      {"WINDOWSNT4", 43736},
      {"WINDOWSNT3.51", 43746},
      {"WINDOWSME", 43756},
      {"WINDOWS98", 43766},
      {"WINDOWS95", 43776},
  }};
  OsLook look;
  for (const auto& [name, code] : kCodes) {
    if (osName == name) {
      look.logCode = code;
      break;
    }
  }
  if (osName == "WINDOWSXP") look.formBackColour = {208, 208, 208};
  return look;
}

}  // namespace kronopax::app
