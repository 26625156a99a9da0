// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/text.h"

namespace kronopax::io {

namespace {

std::string_view TrimOf(std::string_view s, std::string_view blanks) {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) { return TrimOf(s, " "); }

std::string_view TrimWhiteSpace(std::string_view s) { return TrimOf(s, " \t\r\n"); }

}  // namespace kronopax::io
