// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Change notices: after each action its observers hear once what it changed,
// however many steps the action took. An observer stays subscribed as long as
// its Subscription lives, so a window that goes away simply stops hearing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kronopax::clock {

// What a notice says changed, so that an observer redraws only that.
enum class Change : uint8_t {
  // The clocks' time, move-number and delay labels (all a running second changes).
  Times = 1 << 0,
  // The rest of the clock face: buttons, flags, captions, menus, focus.
  Face = 1 << 1,
  // The game's movetext or its pending move.
  Movetext = 1 << 2,
  // The score sheet's move lists.
  Lists = 1 << 3,
  // The score sheet's board, trays, move input, edit panel and announcement.
  Board = 1 << 4,
};

class Changes {
 public:
  constexpr Changes() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a single Change is a set.
  constexpr Changes(Change c) : bits_(static_cast<uint8_t>(c)) {}
  static constexpr Changes All() { return FromBits(0x1f); }

  constexpr bool Has(Change c) const { return (bits_ & static_cast<uint8_t>(c)) != 0; }
  constexpr bool Any(Changes c) const { return (bits_ & c.bits_) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Changes operator|(Changes c) const { return FromBits(bits_ | c.bits_); }
  constexpr Changes& operator|=(Changes c) { return *this = *this | c; }
  constexpr bool operator==(const Changes&) const = default;

 private:
  static constexpr Changes FromBits(unsigned bits) {
    Changes c;
    c.bits_ = static_cast<uint8_t>(bits);
    return c;
  }
  uint8_t bits_ = 0;
};

constexpr Changes operator|(Change a, Change b) { return Changes(a) | b; }

using Observer = std::function<void(Changes)>;

namespace detail {
struct ObserverList {
  std::vector<std::pair<uint64_t, std::shared_ptr<Observer>>> entries;
  uint64_t nextId = 1;
};
}  // namespace detail

// An observer's place in a notifier's list; destroying it (or Cancel) takes
// the observer off. Safe to outlive the notifier, and to drop from inside a
// notice.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Subscription() { Cancel(); }

  void Cancel() {
    if (const auto list = list_.lock()) {
      std::erase_if(list->entries, [this](const auto& e) { return e.first == id_; });
    }
    list_.reset();
    id_ = 0;
  }

 private:
  friend class Notifier;
  Subscription(std::weak_ptr<detail::ObserverList> list, uint64_t id)
      : list_(std::move(list)), id_(id) {}

  std::weak_ptr<detail::ObserverList> list_;
  uint64_t id_ = 0;
};

// The observers of a model and the batch that is open on it: changes marked
// while a batch is open are told once, when the outermost batch closes.
class Notifier {
 public:
  Subscription Subscribe(Observer observer) {
    const uint64_t id = list_->nextId++;
    list_->entries.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
    return Subscription(list_, id);
  }

  void Begin() { ++depth_; }
  void Mark(Changes what) { pending_ |= what; }
  // True when this closed the outermost batch with changes marked; the owner
  // then calls Deliver (after bringing derived state up to date).
  bool End() { return --depth_ == 0 && !pending_.Empty(); }

  void Deliver() {
    const Changes what = std::exchange(pending_, Changes());
    // An observer may drop its own or another's subscription meanwhile.
    const auto entries = list_->entries;
    for (const auto& [id, observer] : entries) {
      const bool still = std::any_of(list_->entries.begin(), list_->entries.end(),
                                     [id = id](const auto& e) { return e.first == id; });
      if (still) (*observer)(what);
    }
  }

 private:
  std::shared_ptr<detail::ObserverList> list_ = std::make_shared<detail::ObserverList>();
  Changes pending_;
  int depth_ = 0;
};

}  // namespace kronopax::clock
