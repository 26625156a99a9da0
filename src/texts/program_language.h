// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks, one for the whole process. Whoever looks
// a text up reads Index() at that moment; whoever keeps texts of its own
// (Qt's translations) follows its changes. The settings file stores it.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "texts/text_table.h"

namespace kronopax::texts {

class ProgramLanguage {
  struct Followers;

 public:
  // 1 Turkish, 2 English, 3 French.
  explicit ProgramLanguage(int index = kEnglish) : index_(index) {}
  ProgramLanguage(const ProgramLanguage&) = delete;
  ProgramLanguage& operator=(const ProgramLanguage&) = delete;

  int Index() const { return index_; }
  // Tells every follower once when the language is another than before.
  void Set(int index);

  // A follower's place; destroying it (or Cancel) stops the notices. It may
  // outlive the language, and may go from inside a notice.
  class [[nodiscard]] Following {
   public:
    Following() = default;
    Following(Following&& other) noexcept
        : followers_(std::move(other.followers_)), id_(std::exchange(other.id_, 0)) {}
    Following& operator=(Following&& other) noexcept;
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;
    ~Following() { Cancel(); }
    void Cancel();

   private:
    friend class ProgramLanguage;
    Following(std::weak_ptr<Followers> followers, uint64_t id)
        : followers_(std::move(followers)), id_(id) {}
    std::weak_ptr<Followers> followers_;
    uint64_t id_ = 0;
  };
  // `follower` hears the new language after each change.
  Following Follow(std::function<void(int)> follower) const;

 private:
  struct Followers {
    std::vector<std::pair<uint64_t, std::shared_ptr<std::function<void(int)>>>> list;
    uint64_t nextId = 1;
  };
  int index_;
  std::shared_ptr<Followers> followers_ = std::make_shared<Followers>();
};

}  // namespace kronopax::texts
