// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks, one for the whole process. Whoever looks
// a text up reads Index() at that moment; whoever keeps texts of its own
// (Qt's translations) follows its changes. The settings file stores it.

#include <functional>

#include "core/subscription.h"
#include "texts/text_table.h"

namespace kronopax::texts {

class ProgramLanguage {
 public:
  // 1 Turkish, 2 English, 3 French.
  explicit ProgramLanguage(int index = kEnglish) : index_(index) {}
  ProgramLanguage(const ProgramLanguage&) = delete;
  ProgramLanguage& operator=(const ProgramLanguage&) = delete;

  int Index() const { return index_; }
  // Tells every follower once when the language is another than before.
  void Set(int index) {
    if (index == index_) return;
    index_ = index;
    followers_.Notify(index_);
  }

  // `follower` hears the new language after each change, while the
  // subscription lives.
  Subscription Follow(std::function<void(int)> follower) const {
    return followers_.Subscribe(std::move(follower));
  }

 private:
  int index_;
  ObserverList<int> followers_;
};

}  // namespace kronopax::texts
