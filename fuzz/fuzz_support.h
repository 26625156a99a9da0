// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target shares: the property check, a reader of the input
// bytes as a sequence of small choices, and a scratch folder of the process.
//
// Each target defines LLVMFuzzerTestOneInput only. With libFuzzer (the clang
// build) that is the fuzzer's entry; in the ordinary build replay_main.cpp
// calls it for every committed input, so a ctest replays the corpus and the
// crash inputs through the same code.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

// A property that must hold for every input: a breach aborts, which both
// libFuzzer and the replay report as a crash of that input.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

namespace kronopax::fuzz {

// The input as choices: each call takes bytes from the front; an exhausted
// input gives zeroes.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  uint32_t Long() { return static_cast<uint32_t>(Word()) | (static_cast<uint32_t>(Word()) << 16); }
  // A number in [lo, hi].
  int64_t In(int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    const uint64_t raw = span <= 256 ? Byte() : span <= 65536 ? Word() : Long();
    return lo + static_cast<int64_t>(raw % span);
  }
  bool Flag() { return (Byte() & 1) != 0; }
  // Up to `most` bytes as text.
  std::string Text(size_t most) {
    const size_t n =
        std::min<size_t>(In(0, static_cast<int64_t>(most)), size_ - std::min(pos_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A folder of this process for files the readers read: under
// KRONOPAX_FUZZ_SCRATCH when set (scripts/fuzz.sh removes it after the run,
// since a crashed process leaves its folder), else in memory where the system
// has a memory file system (fsync costs nothing there).
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const char* scratch = std::getenv("KRONOPAX_FUZZ_SCRATCH");
    std::filesystem::path base = scratch != nullptr ? std::filesystem::path(scratch)
                                 : std::filesystem::exists("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    auto path = base / ("kronopax-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  // Registered once the folder's path is made, so it runs before the path
  // is destroyed at exit.
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(folder, ignored);
           }) == 0;
  }();
  (void)removedAtExit;
  return folder;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace kronopax::fuzz
