// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/move_list.h"

namespace kronopax::scoresheet {

std::string MoveList::Row(int i) const {
  if (i < 0 || i >= ListCount()) return {};
  return rows_[static_cast<size_t>(i)];
}

// The index is clamped into 0..ListCount() first, so an unselected list (index_ is -1) passes the
// test below untouched. Otherwise the selection follows its text: with row 1 selected, inserting
// at 1 makes it row 2, and inserting at 2 leaves it at 1.
void MoveList::InsertAt(int index, std::string text) {
  if (index < 0) index = 0;
  if (index > ListCount()) index = ListCount();
  rows_.insert(rows_.begin() + index, std::move(text));
  if (index_ >= index) ++index_;
}

void MoveList::RemoveAt(int index) {
  if (index < 0 || index >= ListCount()) return;
  rows_.erase(rows_.begin() + index);
  if (index_ == index) {
    index_ = -1;
  } else if (index_ > index) {
    // A row above the selected one went away, so the selected text now sits one place higher.
    --index_;
  }
}

void MoveList::Select(int index) { index_ = (index >= 0 && index < ListCount()) ? index : -1; }

void MoveList::SetRow(int index, std::string text) {
  if (index < 0 || index >= ListCount()) return;
  rows_[static_cast<size_t>(index)] = std::move(text);
}

void MoveList::Clear() {
  rows_.clear();
  index_ = -1;
}

}  // namespace kronopax::scoresheet
