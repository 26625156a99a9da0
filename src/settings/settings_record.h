// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings record: 1000 tagged slots, the layout of the settings file and
// of a saved game's .bin file. The file holds the slots one after the other
// from its first byte, all numbers little-endian, nothing in between:
//
//   tag  value                                    slot size
//    0   empty (never written)                    2 bytes
//    2   16-bit signed integer                    4
//    3   32-bit signed integer                    6
//    5   64-bit IEEE 754 double                   10
//   11   Boolean: 0 False, 0xFFFF True            4
//
// The two player names come first: slot 0 holds White's length L1 (tag 3),
// slots 1 to L1 one character each (its Unicode code point as a double),
// slot L1 + 1 Black's length L2 and then its characters. The values follow at
// RecordBase = L1 + L2 + 2, so they move with the names. Example: names "A"
// and "B" give slot 0 = 1, slot 1 = 65.0, slot 2 = 1, slot 3 = 66.0 and
// RecordBase = 4. Slot 300 holds the language, out of reach of any two names
// of at most 128 characters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kronopax::settings {

enum class SlotTag : uint16_t { Empty = 0, Int16 = 2, Int32 = 3, Double = 5, Boolean = 11 };

// The alternatives stand for the tags in the order above.
using Slot = std::variant<std::monostate, int16_t, int32_t, double, bool>;

SlotTag TagOf(const Slot& slot);
inline bool IsEmpty(const Slot& slot) { return std::holds_alternative<std::monostate>(slot); }
// The slot read as a number: empty is 0, False 0 and True -1 (the values the
// record's readers compare).
double NumberOf(const Slot& slot);

inline constexpr int kSlotCount = 1000;
inline constexpr int kLanguageSlot = 300;
inline constexpr int kMaxNameLength = 128;
inline constexpr std::size_t kMaxRecordBytes = 10 * kSlotCount;  // every slot a double

// Where each value sits, counted from RecordBase. Pairs are White then Black.
namespace offset {
inline constexpr int kFirstPeriodTime = 0;   // +0, +1
inline constexpr int kSecondPeriodTime = 2;  // +2, +3
inline constexpr int kBonusTime = 4;         // +4, +5
inline constexpr int kCountDown = 6;
inline constexpr int kTurnClock = 7;
inline constexpr int kShowMoveNumber = 8;
inline constexpr int kClockType = 9;
inline constexpr int kOpenScoreSheet = 10;
inline constexpr int kMovesFirstPeriod = 11;  // stored as moves - 1
inline constexpr int kButtonSound = 12;
inline constexpr int kFlagSound = 13;
// The game form only.
inline constexpr int kClockValue = 14;       // +14, +15
inline constexpr int kSecondPeriodDue = 16;  // +16, +17
inline constexpr int kMoveNumbers = 18;      // +18, +19
inline constexpr int kWhiteToMove = 20;
inline constexpr int kGameStarted = 21;
}  // namespace offset

// Why bytes are not a whole record.
enum class RecordFault {
  None,
  Empty,       // no byte at all
  CutShort,    // the bytes end before the 1000th slot is complete
  UnknownTag,  // a slot's tag is none of the five
};

struct StoredNames {
  std::array<std::string, 2> Names;  // UTF-8
  int RecordBase = 2;
};

class SettingsRecord {
 public:
  // Slots outside 0 to 999 read as empty and writes to them are dropped, so
  // positions computed from damaged name lengths stay harmless.
  const Slot& At(int index) const;
  void Set(int index, Slot value);

  // Exactly the 1000 slots, 2000 to 10000 bytes.
  std::vector<uint8_t> Encode() const;
  // Reads the slots in order from the first byte. Bytes that end in the middle
  // of a slot, or a tag outside the five, end the reading: that slot and every
  // later one stay empty. Bytes after the 1000th slot are ignored.
  static SettingsRecord Decode(std::span<const uint8_t> bytes);
  // Whether the bytes hold all 1000 slots, each with one of the five tags;
  // bytes after the 1000th slot are allowed. A saved game's .bin is always
  // written whole, so anything less is a damaged file and is not loaded.
  static RecordFault CheckWhole(std::span<const uint8_t> bytes);

  // Writes both names from slot 0, each cut to its first 128 characters, and
  // returns the new RecordBase. Slots beyond the names keep their values.
  int StoreNames(const std::array<std::string, 2>& names);
  // A stored length that is negative becomes 0; one that runs past slot 999
  // is cut to the slots left. A name keeps its first 128 characters, as the
  // writer stores it, while RecordBase follows the stored lengths. An empty
  // character slot adds nothing; one whose number is no Unicode character
  // reads as U+FFFD.
  StoredNames ReadNames() const;

  bool operator==(const SettingsRecord&) const = default;

 private:
  std::array<Slot, kSlotCount> slots_{};
};

// The whole number nearest to v, halves to even: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double v);
// v rounded as above when the result lies in [lo, hi]; nothing for anything
// else, NaN and infinities included.
std::optional<int32_t> WholeNumberIn(double v, int32_t lo, int32_t hi);

}  // namespace kronopax::settings
