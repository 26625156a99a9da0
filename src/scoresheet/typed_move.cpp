// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/typed_move.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "io/text.h"
#include "scoresheet/move_rows.h"

namespace kronopax::scoresheet {

namespace {

constexpr std::string_view kTypeable =
    "abcdefghABCDEFGH"
    "qrbnQRBN"
    "123456789"
    "oO-x=ep+#?!";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Position `pos` (1-based) of a typed long-notation move.
char NormaliseAt(int pos, char c) {
  // Long notation by position: 1-2 from, 3 separator, 4-5 to, 6-8 suffix. Characters are replaced
  // in place, never shifted, so "e7xd8=q+" gives "e7xd8=Q+", but "e2e4" gives "e2-?".
  switch (pos) {
    case 1:
    case 4:
      return In(c, "abcdefghABCDEFGH") ? Lower(c) : '?';
    case 2:
    case 5:
      return In(c, "12345678") ? c : '?';
    case 3:
      return (c == '-' || c == 'x') ? c : '-';
    case 6:
      return In(c, "=+#e!") ? c : '?';
    case 7:
      if (In(c, "QRBNqrbn")) return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return (c == 'p' || c == '!') ? c : '?';
    case 8:
      return In(c, "+#!") ? c : '?';
    default:
      return c;
  }
}

}  // namespace

int MoveEditBox::FilterMoveKey(int key) {
  if (key == io::kBackspace) return key;
  // The range is tested before the cast because narrowing could turn a large key code into a
  // typeable character.
  if (key <= 0 || key > 255 || !In(static_cast<char>(key), kTypeable) || Text.size() == 199) {
    return 0;
  }
  ToolTip = Text;
  return key;
}

void MoveEditBox::SetText(std::string text) {
  // The emptied text takes the short branch below, so a blank wipes the fallback in ToolTip too.
  if (text.find(' ') != std::string::npos) text.clear();
  if (text.size() < 9) {
    ToolTip = text;
    Text = std::move(text);
  } else {
    // A ninth character after "e7-e8=Q+" ends here: FilterMoveKey stored those eight in ToolTip,
    // and they come back.
    Text = ToolTip;
  }
}

void MoveEditBox::TypeKey(int key) {
  const int accepted = FilterMoveKey(key);
  if (accepted == 0) return;
  std::string next = Text;
  if (accepted == io::kBackspace) {
    // pop_back on an empty string is undefined behaviour.
    if (next.empty()) return;
    next.pop_back();
  } else {
    next.push_back(static_cast<char>(accepted));
  }
  SetText(std::move(next));
}

std::string NormaliseTypedMove(const std::string& typed) {
  const std::string t(io::TrimBlanks(typed));
  const std::string up = Upper(t);
  if (up == "O-O" || t == "0-0") return "O-O";
  if (up == "O-O+" || t == "0-0+") return "O-O+";
  if (up == "O-O-O" || t == "0-0-0") return "O-O-O";
  if (up == "O-O-O+" || t == "0-0-0+") return "O-O-O+";
  if (t == "1-0") return kWhiteWins;
  if (t == "0-1") return kBlackWins;
  if (t == "1/2-1/2") return kDrawResult;
  if (t.empty() || t.size() > 8) return "?\?-?\?";
  std::string out = typed;
  for (size_t i = 0; i < out.size(); ++i) out[i] = NormaliseAt(static_cast<int>(i) + 1, out[i]);
  return out;
}

}  // namespace kronopax::scoresheet
