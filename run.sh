#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, an optimised build under build/, then the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRONOPAX_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target kronopax
exec build/release/src/kronopax "$@"
