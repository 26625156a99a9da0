// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/text_table.h"

#include <charconv>
#include <vector>

namespace kronopax::texts {

// Turns tab-separated text into a map from text number to string and answers lookups in it. Parse
// cuts the input into lines and has SplitTabs cut each data line into cells; Builtin runs Parse
// once, on its first call. CaptionText works apart from the table, on a string already fetched.
extern const std::string_view kTextsTsv;

namespace {

// Two tabs give three cells, empty ones included. The cells are views into the text behind `line`
// and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

const TextTable& TextTable::Builtin() {
  static const TextTable table = Parse(kTextsTsv);
  return table;
}

TextTable TextTable::Parse(std::string_view tsv) {
  TextTable table;
  bool header = true;
  while (!tsv.empty()) {
    size_t end = tsv.find('\n');
    std::string_view line = tsv.substr(0, end);
    tsv = end == std::string_view::npos ? std::string_view{} : tsv.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      header = false;
      continue;
    }
    auto cells = SplitTabs(line);
    if (cells.size() != 4) continue;
    int base = 0;
    auto [ptr, ec] = std::from_chars(cells[0].data(), cells[0].data() + cells[0].size(), base);
    // from_chars stops at the first character it cannot use, so "12x" is refused by the pointer
    // check alone.
    if (ec != std::errc{} || ptr != cells[0].data() + cells[0].size()) continue;
    for (int language = kTurkish; language <= kFrench; ++language) {
      // Base 100 fills 101, 102 and 103 from cells 1 to 3; a later row with the same number
      // overwrites.
      table.texts_[TextId(base, language)] = std::string(cells[static_cast<size_t>(language)]);
    }
  }
  return table;
}

std::string TextTable::Text(int textId) const {
  auto it = texts_.find(textId);
  return it == texts_.end() ? std::string{} : it->second;
}

std::string CaptionText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    out.push_back(stored[i]);
    // Skipping the second of a pair turns "&&&&" into "&&"; a single "&" stays.
    if (stored[i] == '&' && i + 1 < stored.size() && stored[i + 1] == '&') ++i;
  }
  return out;
}

}  // namespace kronopax::texts
