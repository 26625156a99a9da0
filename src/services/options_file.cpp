// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/options_file.h"

#include <QSettings>

#include "services/platform.h"

namespace kronopax::services {

namespace {

// Translates ProgramOptions to and from the INI text of the options file. LoadOptions reads each
// key through a helper that falls back on damaged text, then has Clamped() settle the ranges.
// SaveOptions writes the same keys, so a key renamed in one of them must be renamed in the other.
settings::WindowSize ReadSize(const QSettings& file, const QString& key) {
  const QVariant value = file.value(key);
  const QStringList parts = value.toString().split(QLatin1Char('x'));
  // "800x600" gives two parts and 800 by 600; a missing key gives one empty part and so the 0 x 0
  // default.
  if (parts.size() != 2) return {};
  bool okWidth = false;
  bool okHeight = false;
  settings::WindowSize size{parts[0].toInt(&okWidth), parts[1].toInt(&okHeight)};
  // One bad half discards both: "800x" gives 0 x 0, not 800 x 0.
  return okWidth && okHeight ? size : settings::WindowSize{};
}

void WriteSize(QSettings& file, const QString& key, settings::WindowSize size) {
  // The default size is stored as no key at all, which ReadSize turns back into 0 x 0.
  if (size == settings::WindowSize{}) {
    file.remove(key);
  } else {
    file.setValue(key, QStringLiteral("%1x%2").arg(size.width).arg(size.height));
  }
}

// Only the words QSettings writes; anything else is damage, not a yes.
bool ReadBool(const QSettings& file, const QString& key, bool fallback) {
  const QString text = file.value(key).toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

int ReadInt(const QSettings& file, const QString& key, int fallback) {
  bool ok = false;
  const int value = file.value(key).toInt(&ok);
  return ok ? value : fallback;
}

}  // namespace

// Joins without a separator, so settingsFolder must already end in a slash.
std::string OptionsFilePath(const std::string& settingsFolder) {
  return settingsFolder + "kronopax.conf";
}

settings::ProgramOptions LoadOptions(const std::string& path) {
  const QSettings file(Q(path), QSettings::IniFormat);
  settings::ProgramOptions o;
  o.ClockWindowSize = ReadSize(file, QStringLiteral("windows/clock_size"));
  o.ScoreSheetWindowSize = ReadSize(file, QStringLiteral("windows/score_sheet_size"));
  o.ClockFullScreen = ReadBool(file, QStringLiteral("windows/clock_full_screen"), false);
  // The fallback is the field's own initialiser, still untouched in `o` at this point.
  o.LowTimeThresholdSeconds =
      ReadInt(file, QStringLiteral("clock/low_time_threshold_s"), o.LowTimeThresholdSeconds);
  o.LowTimeSound = ReadBool(file, QStringLiteral("clock/low_time_sound"), false);
  o.LivePgnPath = ToStd(file.value(QStringLiteral("games/live_pgn_path")).toString());
  // ReadInt accepts any integer, so the range is enforced here: a stored threshold of 90 comes
  // back as 60.
  return o.Clamped();
}

bool SaveOptions(const std::string& path, const settings::ProgramOptions& options) {
  QSettings file(Q(path), QSettings::IniFormat);
  WriteSize(file, QStringLiteral("windows/clock_size"), options.ClockWindowSize);
  WriteSize(file, QStringLiteral("windows/score_sheet_size"), options.ScoreSheetWindowSize);
  file.setValue(QStringLiteral("windows/clock_full_screen"), options.ClockFullScreen);
  file.setValue(QStringLiteral("clock/low_time_threshold_s"), options.LowTimeThresholdSeconds);
  file.setValue(QStringLiteral("clock/low_time_sound"), options.LowTimeSound);
  file.setValue(QStringLiteral("games/live_pgn_path"), Q(options.LivePgnPath));
  // Writes now, so that status() reports this write; left to the destructor, a failure would come
  // after the result was returned.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace kronopax::services
