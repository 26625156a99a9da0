// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/platform.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace kronopax::services {

XdgHomes UserXdgHomes() {
  XdgHomes homes;
  homes.dataHome = ToStd(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  homes.configHome = ToStd(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  // Qt 6.4 has no state location; the XDG rule is an absolute XDG_STATE_HOME,
  // else ~/.local/state.
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  homes.stateHome = ToStd(QDir::isAbsolutePath(state) ? state : QDir::homePath() + "/.local/state");
  return homes;
}

std::string LogDateTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  return ToStd(locale.toString(now.date(), QLocale::ShortFormat) + " " +
               now.time().toString("HH:mm:ss"));
}

}  // namespace kronopax::services
