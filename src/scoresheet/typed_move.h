// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typed moves: the key filter and the change rule of the move edit box, and
// the normalisation of a typed text to the long notation of the lists.

#include <string>

namespace kronopax::scoresheet {

// The move edit box: its text, and in its tool tip the last accepted content,
// which a text that breaks the change rule falls back to (the tip shows the
// user what that is).
struct MoveEditBox {
  std::string Text;
  std::string ToolTip;

  // A key about to be typed: returns the key, or 0 when it is discarded. An
  // accepted key (other than Backspace) keeps the content before it.
  int FilterMoveKey(int key);
  // The change rule, run after every change of the text: a blank empties the
  // box, up to 8 characters are kept, a longer text falls back to the last
  // accepted content.
  void SetText(std::string text);
  // Types `key` at the end of the text as the box would: filter, then change.
  void TypeKey(int key);
};

// The row's new move text for a typed text (castling and results by name,
// anything else character by character; "??-??" for nothing or too much).
std::string NormaliseTypedMove(const std::string& typed);

}  // namespace kronopax::scoresheet
