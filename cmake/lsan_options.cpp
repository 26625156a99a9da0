// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every executable of a sanitized build (kronopax_leak_options in
// cmake/Kronopax.cmake): LeakSanitizer reads the project's suppressions
// without LSAN_OPTIONS, so the program run by hand and each test under ctest
// end with the same verdict. LSAN_OPTIONS, when set, is read after this.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" KRONOPAX_LSAN_SUPPRESSIONS;
}
