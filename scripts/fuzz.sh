#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/build.sh fuzz
shopt -s nullglob
targets=(build/fuzz/fuzz/*/fuzz_*)
# Each target runs on a core of its own, so the bounded time costs as few minutes as it can.
fuzzOne() {
    local target=$1 name corpus seeds dirs log
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=fuzz/$(basename "$(dirname "$target")")/seeds/$name
    dirs=("$corpus")
    [ -d "$seeds" ] && dirs+=("$seeds")
    log=build/fuzz/$name.log
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/ \
        "${dirs[@]}" >"$log" 2>&1; then
        cat "$log"
        echo "FAIL: $name found a crash; the input is in build/fuzz/"
        return 1
    fi
    echo "-- $name for ${seconds}s"
    tail -n 8 "$log"
}
export -f fuzzOne
export seconds
runnable=()
for target in "${targets[@]}"; do
    [ -x "$target" ] && [ -f "$target" ] && runnable+=("$target")
done
printf '%s\n' "${runnable[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzzOne "$1"' _ {}
