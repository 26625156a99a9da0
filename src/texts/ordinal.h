// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ordinal numbers as each language writes them in a caption such as
// "Time for after 40th move": English 1st 2nd 3rd 4th ... 11th 12th 13th ...
// 21st; French 1er, then 2e, 3e ...; Turkish 1., 2., 40.

#include <string>

namespace kronopax::texts {

std::string Ordinal(int number, int languageIndex);

}  // namespace kronopax::texts
