// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The low-time warning of a counting-down clock. All times are milliseconds
// of measured remaining time (the seconds not yet charged count as left).
//
// The whole-second display rounds up (9 001 ms to 10 000 ms left read
// "00:00:10"; "00:00:00" only when the flag falls), and so do the tenths:
// 9 701 ms to 9 800 ms left read "00:00:09.8". Tenths are shown once the
// rounded time is below 10 s, from 9 900 ms left, so the last whole second
// shown is "00:00:10" and the next reading is "00:00:09.9".
//
// Example, threshold 10 s: at 10 000 ms left the digits turn the warning
// colour (and the sound plays once); at 9 900 ms they read "00:00:09.9"; at
// 9 850 ms still "00:00:09.9", the next change comes 50 ms later.

#include <cstdint>
#include <string>

namespace kronopax::clock {

inline constexpr int kDefaultLowTimeThresholdSeconds = 10;
// The short sound of the crossing, from the program's sounds: distinct from
// the default button and flag sounds.
inline constexpr const char* kLowTimeSoundName = "TYPEWRITER";

// True while the warning shows: a threshold above 0 and at most that many
// seconds left, but some left.
bool LowTime(int64_t remainingMs, int thresholdSeconds);
// True when the warning starts between two readings (the sound's moment).
bool CrossesLowTime(int64_t previousMs, int64_t nowMs, int thresholdSeconds);
// True when the clock reads in tenths.
bool ShowsTenths(int64_t remainingMs);
// "hh:mm:ss.t", the time rounded up to the tenth.
std::string TenthsText(int64_t remainingMs);
// Milliseconds until the tenths reading changes (1 to 100).
int64_t MsToNextTenth(int64_t remainingMs);

}  // namespace kronopax::clock
