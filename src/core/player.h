// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two players (and the colour each plays), and a pair of values, one per
// player. Every rule module speaks of players through these; the numbers 0
// (White) and 1 (Black) appear only where a file stores them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kronopax {

enum class Player : uint8_t { White = 0, Black = 1 };
// White plays the white pieces: a piece's colour is its player.
using Colour = Player;

constexpr Player Opponent(Player p) { return p == Player::White ? Player::Black : Player::White; }
// The index a stored file or a two-slot table uses for p.
constexpr std::size_t Index(Player p) { return static_cast<std::size_t>(p); }
// The player a stored index names; anything but 0 is Black, as the files have it.
constexpr Player PlayerAt(std::size_t index) { return index == 0 ? Player::White : Player::Black; }
constexpr std::array<Player, 2> kPlayers{Player::White, Player::Black};

// One T per player, indexed by Player. Aggregate, so {a, b} gives White a and
// Black b, and == compares both.
template <typename T>
struct ByPlayer {
  std::array<T, 2> values{};

  constexpr T& operator[](Player p) { return values[Index(p)]; }
  constexpr const T& operator[](Player p) const { return values[Index(p)]; }
  constexpr auto begin() { return values.begin(); }
  constexpr auto end() { return values.end(); }
  constexpr auto begin() const { return values.begin(); }
  constexpr auto end() const { return values.end(); }
  constexpr void fill(const T& v) { values.fill(v); }

  bool operator==(const ByPlayer&) const = default;
};

}  // namespace kronopax
