// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One player's move list on the score sheet: plain text rows and the selected
// row. Row i (0-based) is the player's move i + 1. This is the list's whole
// state; the score-sheet window only draws it.

#include <string>
#include <vector>

namespace kronopax::scoresheet {

class MoveList {
 public:
  int ListCount() const { return static_cast<int>(rows_.size()); }
  // -1 when no row is selected.
  int ListIndex() const { return index_; }
  const std::vector<std::string>& Rows() const { return rows_; }
  // The text of row i, or "" when there is no such row.
  std::string Row(int i) const;
  std::string LastRow() const { return Row(ListCount() - 1); }

  void Append(std::string text) { rows_.push_back(std::move(text)); }
  // Inserts before row `index`; an index past the end appends.
  void InsertAt(int index, std::string text);
  // Removes row `index` if it exists. The selection follows the list box rule:
  // removing the selected row leaves no row selected.
  void RemoveAt(int index);
  void RemoveLast() { RemoveAt(ListCount() - 1); }
  // Selects row `index`; any value outside the rows selects nothing (-1).
  void Select(int index);
  void SelectLast() { Select(ListCount() - 1); }
  void SetRow(int index, std::string text);
  void Clear();

 private:
  std::vector<std::string> rows_;
  int index_ = -1;
};

}  // namespace kronopax::scoresheet
