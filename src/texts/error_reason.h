// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file operation failed, in the user's language: the system's error
// code picks one of a few texts, and any code without its own text is named
// by its number.

#include <string>
#include <system_error>

#include "texts/text_table.h"

namespace kronopax::texts {

// The text base that names `error`.
int ErrorReasonBase(std::error_code error);

// The reason as a notice shows it after its message, ending in a full stop:
// "there is no space left on the disk.", "system error, code 5.".
std::string ErrorReasonText(const TextTable& table, int languageIndex, std::error_code error);

}  // namespace kronopax::texts
