// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/program_language.h"

#include <algorithm>

namespace kronopax::texts {

void ProgramLanguage::Set(int index) {
  if (index == index_) return;
  // Stored before the calls, so a follower that reads Index() already gets the new language.
  index_ = index;
  // A follower may cancel its own place or another's meanwhile.
  const auto list = followers_->list;
  for (const auto& [id, follower] : list) {
    // The loop runs over a copy, which followers cannot disturb; the live list is asked before
    // each call, so one cancelled by an earlier follower is skipped.
    const bool still = std::any_of(followers_->list.begin(), followers_->list.end(),
                                   [id = id](const auto& f) { return f.first == id; });
    // The copy's shared pointer keeps the function alive even when it cancels itself while
    // running.
    if (still) (*follower)(index_);
  }
}

ProgramLanguage::Following ProgramLanguage::Follow(std::function<void(int)> follower) const {
  const uint64_t id = followers_->nextId++;
  followers_->list.emplace_back(id,
                                std::make_shared<std::function<void(int)>>(std::move(follower)));
  return Following(followers_, id);
}

ProgramLanguage::Following& ProgramLanguage::Following::operator=(Following&& other) noexcept {
  if (this != &other) {
    // Gives up the place held so far; otherwise its follower would stay listed with no handle to
    // remove it.
    Cancel();
    followers_ = std::move(other.followers_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ProgramLanguage::Following::Cancel() {
  if (const auto followers = followers_.lock()) {
    std::erase_if(followers->list, [this](const auto& f) { return f.first == id_; });
  }
  followers_.reset();
  id_ = 0;
}

}  // namespace kronopax::texts
