// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three-language text table. A text is addressed by its TextId, the
// language-independent TextBase plus the LanguageIndex:
// TextId = TextBase + LanguageIndex (1 Turkish, 2 English, 3 French).

#include <map>
#include <string>
#include <string_view>

namespace kronopax::texts {

enum Language : int { kTurkish = 1, kEnglish = 2, kFrench = 3 };

constexpr int TextId(int textBase, int languageIndex) { return textBase + languageIndex; }

class TextTable {
 public:
  // The table compiled into the program (resources/texts/texts.tsv).
  static const TextTable& Builtin();
  // Reads the tab-separated form: a header row, then "base<TAB>tr<TAB>en<TAB>fr".
  // Malformed rows are skipped.
  static TextTable Parse(std::string_view tsv);

  // The text stored at `textId`, or "" when there is none.
  std::string Text(int textId) const;
  bool Has(int textId) const { return texts_.count(textId) != 0; }
  std::string Lookup(int textBase, int languageIndex) const {
    return Text(TextId(textBase, languageIndex));
  }
  size_t Size() const { return texts_.size(); }

 private:
  std::map<int, std::string> texts_;
};

// The caption form of a stored text: "&&" shows as one "&".
std::string CaptionText(std::string_view stored);

}  // namespace kronopax::texts
