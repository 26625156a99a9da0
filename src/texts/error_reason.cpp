// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/error_reason.h"

#include "texts/text_bases.h"

namespace kronopax::texts {

// Sorts a failed operation's error code into one of five reason texts, then builds the sentence a
// notice shows. The first matching test wins, and a code that matches none gets the general text.
int ErrorReasonBase(std::error_code error) {
  // Compared as portable conditions, so a code of either category matches.
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large)
    return kNoSpaceReason;
#ifdef EDQUOT
  if (error == std::error_code(EDQUOT, std::generic_category())) return kNoSpaceReason;
#endif
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system)
    return kNoPermissionReason;
  if (error == std::errc::not_a_directory) return kNotAFolderReason;
  if (error == std::errc::no_such_file_or_directory) return kMissingReason;
  return kOtherErrorReason;
}

std::string ErrorReasonText(const TextTable& table, int languageIndex, std::error_code error) {
  const int base = ErrorReasonBase(error);
  std::string text = table.Lookup(base, languageIndex);
  // The number follows the text directly, so the stored text has to end in its own space: "system
  // error, code " and 5.
  if (base == kOtherErrorReason) text += std::to_string(error.value());
  return text + ".";
}

}  // namespace kronopax::texts
