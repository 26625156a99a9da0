// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

namespace kronopax::settings {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Surrogates (0xD800 to 0xDFFF) are excluded because UTF-8 may not encode them. The wide signed
// parameter takes both the decoder's char32_t and the int32_t read from a slot without wrapping.
bool IsScalarValue(int64_t code) {
  return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Code points of a UTF-8 text. The names come from text boxes and are valid;
// a stray byte that is not still becomes one U+FFFD rather than vanishing.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> codes;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Continuation bytes after the lead, and the least code that needs them
    // (anything below is an overlong form).
    int extra = 0;
    // For example, C0 80 decodes to 0, which is below 0x80, and is rejected although its bits are
    // well formed.
    char32_t least = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
      extra = 3;
      least = 0x10000;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2;
      least = 0x800;
    } else if (lead >= 0xC0 && lead < 0xE0) {
      extra = 1;
      least = 0x80;
    } else if (lead >= 0x80) {
      codes.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask drops the length marker of the lead byte; the zero bit that ends the marker may
    // stay, as it adds nothing. C3 A9 gives 0xC3 & 0x3F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> extra);
    bool whole = i + extra < text.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!whole || code < least || !IsScalarValue(code)) {
      codes.push_back(kReplacement);
      // Only the lead is skipped, so a good character after a broken sequence survives: E2 82 41
      // gives two U+FFFD and then "A".
      ++i;
      continue;
    }
    codes.push_back(code);
    i += extra + 1;
  }
  return codes;
}

// Does not check the code itself; the caller must pass a scalar value, as ReadNames does by
// substituting U+FFFD first.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

template <typename T>
void PutLittleEndian(std::vector<uint8_t>& out, T value) {
  using U = std::make_unsigned_t<T>;
  // Shifting the unsigned form keeps the two's complement bits: the int16_t -2 is written as FE
  // FF.
  const auto bits = static_cast<U>(value);
  for (std::size_t k = 0; k < sizeof(T); ++k) out.push_back(static_cast<uint8_t>(bits >> (8 * k)));
}

// The caller must have checked that at + width lies within the bytes. A width of 0, the empty
// slot's, gives 0.
uint64_t GetLittleEndian(std::span<const uint8_t> bytes, std::size_t at, std::size_t width) {
  uint64_t v = 0;
  for (std::size_t k = 0; k < width; ++k) v |= static_cast<uint64_t>(bytes[at + k]) << (8 * k);
  return v;
}

// Bytes that follow the tag, or nothing for a tag we do not know.
std::optional<std::size_t> PayloadWidth(uint16_t tag) {
  // SlotTag has a fixed underlying type, so casting an unlisted number is well defined; it matches
  // no case and falls through to nullopt.
  switch (static_cast<SlotTag>(tag)) {
    case SlotTag::Empty:
      return 0;
    case SlotTag::Int16:
    case SlotTag::Boolean:
      return 2;
    case SlotTag::Int32:
      return 4;
    case SlotTag::Double:
      return 8;
  }
  return std::nullopt;
}

int LengthIn(const Slot& slot, int slotsLeft) {
  const double v = NumberOf(slot);
  if (!(v > 0)) return 0;  // negative, zero or NaN
  // Compared before the conversion below, because turning a huge or infinite double into an int is
  // undefined.
  if (v >= slotsLeft) return slotsLeft;
  return std::min(static_cast<int>(RoundHalfEven(v)), slotsLeft);
}

}  // namespace

SlotTag TagOf(const Slot& slot) {
  // Indexed by the variant's alternative, so the order must match that of Slot, not the numeric
  // order of the tags: Boolean is alternative 4 but tag 11.
  static constexpr std::array<SlotTag, 5> kTags = {SlotTag::Empty, SlotTag::Int16, SlotTag::Int32,
                                                   SlotTag::Double, SlotTag::Boolean};
  return kTags[slot.index()];
}

double NumberOf(const Slot& slot) {
  struct Visitor {
    double operator()(std::monostate) const { return 0; }
    double operator()(int16_t v) const { return v; }
    double operator()(int32_t v) const { return v; }
    double operator()(double v) const { return v; }
    double operator()(bool v) const { return v ? -1 : 0; }
  };
  return std::visit(Visitor{}, slot);
}

const Slot& SettingsRecord::At(int index) const {
  // Static because At returns a reference, which must outlive the call.
  static const Slot kEmpty{};
  if (index < 0 || index >= kSlotCount) return kEmpty;
  return slots_[static_cast<std::size_t>(index)];
}

void SettingsRecord::Set(int index, Slot value) {
  if (index < 0 || index >= kSlotCount) return;
  slots_[static_cast<std::size_t>(index)] = value;
}

std::vector<uint8_t> SettingsRecord::Encode() const {
  std::vector<uint8_t> out;
  out.reserve(kMaxRecordBytes);
  for (const Slot& slot : slots_) {
    // The tag goes first and at most one of the tests below then matches; an empty slot matches
    // none and stays two bytes. An int16_t 5 becomes 02 00 05 00.
    PutLittleEndian(out, static_cast<uint16_t>(TagOf(slot)));
    if (const auto* v = std::get_if<int16_t>(&slot)) PutLittleEndian(out, *v);
    if (const auto* v = std::get_if<int32_t>(&slot)) PutLittleEndian(out, *v);
    if (const auto* v = std::get_if<double>(&slot))
      PutLittleEndian(out, std::bit_cast<uint64_t>(*v));
    if (const auto* v = std::get_if<bool>(&slot))
      PutLittleEndian(out, static_cast<uint16_t>(*v ? 0xFFFF : 0));
  }
  return out;
}

SettingsRecord SettingsRecord::Decode(std::span<const uint8_t> bytes) {
  SettingsRecord record;
  std::size_t at = 0;
  for (Slot& slot : record.slots_) {
    if (at + 2 > bytes.size()) break;
    const auto tag = static_cast<uint16_t>(GetLittleEndian(bytes, at, 2));
    const std::optional<std::size_t> width = PayloadWidth(tag);
    // The width is tested before it is used, and the whole payload must be present before it is
    // read, so a slot is never filled from part of its bytes.
    if (!width || at + 2 + *width > bytes.size()) break;
    const uint64_t raw = GetLittleEndian(bytes, at + 2, *width);
    switch (static_cast<SlotTag>(tag)) {
      case SlotTag::Empty:
        break;
      case SlotTag::Int16:
        slot = static_cast<int16_t>(static_cast<uint16_t>(raw));
        break;
      case SlotTag::Int32:
        slot = static_cast<int32_t>(static_cast<uint32_t>(raw));
        break;
      case SlotTag::Double:
        slot = std::bit_cast<double>(raw);
        break;
      case SlotTag::Boolean:
        // Only 0xFFFF is ever written for True; any other non-zero is True too.
        slot = raw != 0;
        break;
    }
    // The next tag starts right after this payload, which is why an unknown tag has to end the
    // reading: without a width the next slot cannot be found.
    at += 2 + *width;
  }
  return record;
}

// Walks the bytes as Decode does, with the same PayloadWidth, but reports where Decode would stop
// quietly. On None, Decode fills its slots to the end.
RecordFault SettingsRecord::CheckWhole(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return RecordFault::Empty;
  std::size_t at = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (at + 2 > bytes.size()) return RecordFault::CutShort;
    const std::optional<std::size_t> width =
        PayloadWidth(static_cast<uint16_t>(GetLittleEndian(bytes, at, 2)));
    if (!width) return RecordFault::UnknownTag;
    if (at + 2 + *width > bytes.size()) return RecordFault::CutShort;
    at += 2 + *width;
  }
  return RecordFault::None;
}

int SettingsRecord::StoreNames(const std::array<std::string, 2>& names) {
  int at = 0;
  for (const std::string& name : names) {
    std::vector<char32_t> codes = DecodeUtf8(name);
    // Cutting after decoding cannot split a character in the middle of its UTF-8 bytes.
    if (codes.size() > static_cast<std::size_t>(kMaxNameLength)) codes.resize(kMaxNameLength);
    Set(at++, static_cast<int32_t>(codes.size()));
    for (char32_t code : codes) Set(at++, static_cast<double>(code));
  }
  return at;
}

StoredNames SettingsRecord::ReadNames() const {
  StoredNames stored;
  int at = 0;
  // A damaged length of 2000 in slot 0 is cut to 999, leaving at on 1000; the second name is then
  // empty and RecordBase becomes 1001, where At reads empty and Set drops the write.
  for (std::string& name : stored.Names) {
    // The length slot itself may already lie past the record: no name then.
    const int length = at < kSlotCount ? LengthIn(At(at), kSlotCount - 1 - at) : 0;
    ++at;
    for (int k = 0; k < length; ++k, ++at) {
      // Goes on instead of stopping so that at still passes the surplus slots: a stored length of
      // 200 keeps 128 characters but moves RecordBase by 200.
      if (k >= kMaxNameLength) continue;
      if (IsEmpty(At(at))) continue;  // cut off, as in a truncated file
      const double v = NumberOf(At(at));
      // Fractions are rounded, so 65.2 still reads as "A"; the surrogates inside this range are
      // caught on the next line.
      const std::optional<int32_t> code = WholeNumberIn(v, 0, 0x10FFFF);
      AppendUtf8(name, code && IsScalarValue(*code) ? static_cast<char32_t>(*code) : kReplacement);
    }
  }
  stored.RecordBase = at;
  return stored;
}

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double down = std::floor(v);
  const double rest = v - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1;
  // An exact half goes to the even neighbour. For -2.5, down is -3, whose remainder is -1, so the
  // result is -2.
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::optional<int32_t> WholeNumberIn(double v, int32_t lo, int32_t hi) {
  const double r = RoundHalfEven(v);
  // The range is tested after rounding, so with hi = 10 a value of 10.4 passes as 10 and 10.6
  // fails as 11. Passing also guarantees that the cast fits an int32_t.
  if (!(r >= lo && r <= hi)) return std::nullopt;  // NaN fails both tests
  return static_cast<int32_t>(r);
}

}  // namespace kronopax::settings
