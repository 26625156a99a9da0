// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kronopax.conf: the program options beyond the settings record, as an INI
// file through QSettings (which replaces the file atomically on write).

#include <string>

#include "settings/program_options.h"

namespace kronopax::services {

// <config home>/kronopax/kronopax.conf, beside the settings record.
std::string OptionsFilePath(const std::string& settingsFolder);

// Missing keys, a missing or unreadable file and out-of-range values give the
// defaults of ProgramOptions.
settings::ProgramOptions LoadOptions(const std::string& path);

// False when the file could not be written; the options then stay as they
// were on disk.
bool SaveOptions(const std::string& path, const settings::ProgramOptions& options);

}  // namespace kronopax::services
