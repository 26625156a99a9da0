#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, the test build (warnings as errors) and the whole suite through ctest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# One layout for every C++ file (.clang-format), checked before the build
# (in a git checkout, which lists the files).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKRONOPAX_WERROR=ON -DKRONOPAX_SANITIZE=ON >/dev/null
cmake --build build/test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$jobs"
