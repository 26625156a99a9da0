#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rewrites docs/screenshots/ from the windows as they are now. Runs under a
# virtual X server (Xvfb) so the pictures are what a desktop shows.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test --target kronopax-screenshots >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  build/test/tools/screenshots/kronopax-screenshots docs/screenshots
