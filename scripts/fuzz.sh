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
for target in "${targets[@]}"; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=fuzz/$(basename "$(dirname "$target")")/seeds/$name
    dirs=("$corpus")
    [ -d "$seeds" ] && dirs+=("$seeds")
    echo "-- $name for ${seconds}s"
    log=build/fuzz/$name.log
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/ \
        "${dirs[@]}" >"$log" 2>&1; then
        cat "$log"
        echo "FAIL: $name found a crash; the input is in build/fuzz/"
        exit 1
    fi
    tail -n 8 "$log"
done
