// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small Qt-backed helpers of the platform layer.

#include <QString>
#include <string>

namespace kronopax::services {

struct XdgHomes {
  std::string dataHome;
  std::string stateHome;
  std::string configHome;
};

// The user's XDG base folders (XDG_*_HOME, or their documented defaults).
XdgHomes UserXdgHomes();

// The current date and time as the event log writes them: the system locale's
// short date, a blank and the time with seconds.
std::string LogDateTimeText();

inline std::string ToStd(const QString& s) { return s.toStdString(); }
// A UTF-8 text for a Qt control.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace kronopax::services
