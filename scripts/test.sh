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

echo "== formatting"
find core words data printing ui app tests bench fuzz tools -name '*.cpp' -o -name '*.h' |
    sort | xargs clang-format --dry-run --Werror

# The tests leave the processors idle much of the time: the real-window tests wait for windows,
# the spooler and the program, and each test is a program of its own started and ended; a build
# waits for its links and for its precompiled headers. So the other builds (the Debian package,
# the sanitizer build, the fuzzers) run one after another from the start, in the background at
# idle priority (SCHED_IDLE): they get only the processor time the rest leaves, and a test never
# waits for them. Each build's output goes to build/logs/, shown when it fails; a failure on
# either side fails the command.
logs=build/logs
rm -rf "$logs"
mkdir -p "$logs"
buildInLog() {
    local name=$1 status=0
    shift
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
    return "$status"
}
export -f buildInLog
export logs
# A session of its own, so that the builds stop when this script does.
setsid --wait chrt --idle 0 bash -c 'buildInLog package scripts/package.sh &&
    buildInLog asan scripts/build.sh asan && buildInLog fuzz scripts/build.sh fuzz' &
background=$!
trap 'kill -- -"$background" 2>/dev/null || true' EXIT
waitForBuild() {
    local name=$1
    while [ ! -f "$logs/$name.status" ] && kill -0 "$background" 2>/dev/null; do
        sleep 1
    done
    if [ "$(cat "$logs/$name.status" 2>/dev/null)" != 0 ]; then
        cat "$logs/$name.log" 2>/dev/null || true
        echo "FAIL: the $name build"
        exit 1
    fi
    echo "-- the $name build is done (its output: $logs/$name.log)"
}

echo "== normal build"
scripts/build.sh ci
(cd build/ci && ctest --output-on-failure --timeout 600 -j "$jobs")

echo "== Debian package"
waitForBuild package
tests/e2e/package/package_check.sh build/package/dist/payquill_*.deb

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
waitForBuild asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure --timeout 900 -j "$jobs" -LE nosanitize)

echo "== fuzzers"
waitForBuild fuzz
scripts/fuzz.sh "${PAYQUILL_FUZZ_SECONDS:-30}"

echo "== all tests passed"
