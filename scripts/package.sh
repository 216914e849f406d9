#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a clean release build: build/package/dist/payquill_*.deb.
# Install it with  sudo apt install ./build/package/dist/payquill_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -rf build/package
# Debian's own build flags, with its hardening. The package's program is stripped, so the
# debugging information -g would make is left out from the start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /') $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DPAYQUILL_SYSTEM_INSTALL=ON -DPAYQUILL_TESTS=OFF -DPAYQUILL_BENCH=OFF >/dev/null
cmake --build build/package --parallel "$(nproc)"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/dist/payquill_*.deb
