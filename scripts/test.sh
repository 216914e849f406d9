#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine, builds Payquill and runs every test: a normal build, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== formatting"
find core words data printing ui app tests bench fuzz tools -name '*.cpp' -o -name '*.h' |
    sort | xargs clang-format --dry-run --Werror

echo "== normal build"
scripts/build.sh ci
(cd build/ci && ctest --output-on-failure --timeout 600 -j "$jobs")

echo "== Debian package"
scripts/package.sh
tests/e2e/package/package_check.sh build/package/dist/payquill_*.deb

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure --timeout 900 -j "$jobs" -LE nosanitize)

echo "== fuzzers"
scripts/fuzz.sh "${PAYQUILL_FUZZ_SECONDS:-30}"

echo "== all tests passed"
