#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine, builds Payquill and runs every test: a normal build, the Debian
# package and its checks, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The tests leave the processors idle much of the time: the real-window tests wait for windows,
# the spooler and the program, and each test is a program of its own started and ended. So the
# build the next step needs runs meanwhile, in the background at idle priority (SCHED_IDLE): it
# gets only the processor time the tests leave, and a test never waits for it. Its output goes
# to build/logs/, shown when it fails; a failure on either side fails the command.
logs=build/logs
background=
background_name=
inBackground() {
    background_name=$1
    shift
    mkdir -p "$logs"
    # A session of its own, so that the whole build stops when this script does.
    setsid --wait chrt --idle 0 "$@" >"$logs/$background_name.log" 2>&1 &
    background=$!
}
waitForBackground() {
    local status=0
    wait "$background" || status=$?
    background=
    if [ "$status" -ne 0 ]; then
        cat "$logs/$background_name.log"
        echo "FAIL: $background_name (exit status $status)"
        exit 1
    fi
    echo "-- $background_name built (log: $logs/$background_name.log)"
}
trap '[ -z "$background" ] || kill -- -"$background" 2>/dev/null || true' EXIT

echo "== formatting"
find core words data printing ui app tests bench fuzz tools -name '*.cpp' -o -name '*.h' |
    sort | xargs clang-format --dry-run --Werror

echo "== normal build and tests (the Debian package builds in the background)"
inBackground package scripts/package.sh
scripts/build.sh ci
(cd build/ci && ctest --output-on-failure --timeout 600 -j "$jobs")

echo "== Debian package (the sanitizer build runs in the background)"
waitForBackground
inBackground asan scripts/build.sh asan
tests/e2e/package/package_check.sh build/package/dist/payquill_*.deb

echo "== AddressSanitizer and UndefinedBehaviorSanitizer (the fuzzers build in the background)"
waitForBackground
inBackground fuzz scripts/build.sh fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure --timeout 900 -j "$jobs" -LE nosanitize)

echo "== fuzzers"
waitForBackground
scripts/fuzz.sh "${PAYQUILL_FUZZ_SECONDS:-30}"

echo "== all tests passed"
