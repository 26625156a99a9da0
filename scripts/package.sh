#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: a Release build with Debian's hardening flags, installed
# to /usr and packed by CPack into build/package/kronopax_<version>_<arch>.deb,
# then checked with lintian.
#
#   scripts/package.sh
#   apt-get install ./build/package/kronopax_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

tree=build/package-release
out=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRONOPAX_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  >/dev/null
cmake --build "$tree" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

rm -rf "$tree/cpack"
(cd "$tree" && cpack -G DEB -B "$PWD/cpack" >/dev/null)
mkdir -p "$out"
rm -f "$out"/kronopax_*.deb
cp "$tree"/cpack/kronopax_*.deb "$out"/
deb=$(ls "$out"/kronopax_*.deb)
echo "package: $deb"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
fi
