// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Change notices: after each action its observers hear once what it changed,
// however many steps the action took. An observer stays subscribed as long as
// its Subscription lives, so a window that goes away simply stops hearing.

#include <cstdint>
#include <functional>
#include <utility>

#include "core/subscription.h"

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
using kronopax::Subscription;

// The observers of a model and the batch that is open on it: changes marked
// while a batch is open are told once, when the outermost batch closes.
class Notifier {
 public:
  Subscription Subscribe(Observer observer) { return observers_.Subscribe(std::move(observer)); }

  void Begin() { ++depth_; }
  void Mark(Changes what) { pending_ |= what; }
  // True when this closed the outermost batch with changes marked; the owner
  // then calls Deliver (after bringing derived state up to date).
  bool End() { return --depth_ == 0 && !pending_.Empty(); }

  void Deliver() { observers_.Notify(std::exchange(pending_, Changes())); }

 private:
  ObserverList<Changes> observers_;
  Changes pending_;
  int depth_ = 0;
};

}  // namespace kronopax::clock
