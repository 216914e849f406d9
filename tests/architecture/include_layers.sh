#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own. The arrows point one way:
#   app -> ui -> printing -> data, words -> core
# data and words do not include each other, and a screen's folder under ui/ includes the toolkit
# and its own files, never another screen's. Tests, benchmarks, fuzzers and tools may include
# anything.
#   include_layers.sh [--self-test] <source folder>
# --self-test first plants upward includes in a scratch copy of the layout and makes sure each
# is caught, so the check cannot pass by checking nothing.
set -euo pipefail

rank() {
    case "$1" in
    core) echo 0 ;;
    words | data) echo 1 ;;
    printing) echo 2 ;;
    ui) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
    esac
}

# Prints one line for every include that points up, or across where it must not.
violations() {
    local root=$1 file from to line target fromScreen toScreen
    while IFS= read -r file; do
        from=${file#"$root"/}
        from=${from%%/*}
        while IFS= read -r line; do
            target=${line#*\"}
            target=${target%%\"*}
            [[ $target == */* ]] || continue # a file of the same folder
            to=${target%%/*}
            [ "$(rank "$to")" -ge 0 ] || continue
            if [ "$(rank "$to")" -gt "$(rank "$from")" ] \
                || { [ "$(rank "$to")" -eq 1 ] && [ "$(rank "$from")" -eq 1 ] && [ "$to" != "$from" ]; }; then
                echo "${file#"$root"/}: includes $target"
            elif [ "$from" = ui ] && [ "$to" = ui ]; then
                fromScreen=$(cut -d/ -f2 <<<"${file#"$root"/}")
                toScreen=$(cut -d/ -f2 <<<"$target")
                if [ "$fromScreen" != "$toScreen" ] && [ "$toScreen" != toolkit ]; then
                    echo "${file#"$root"/}: includes $target, another screen's"
                fi
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
    done < <(find "$root"/core "$root"/words "$root"/data "$root"/printing "$root"/ui "$root"/app \
        -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) 2>/dev/null | sort)
}

selfTest() {
    local scratch plant
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    for plant in "core/Planted.h:ui/toolkit/Screen.h" "words/Planted.cpp:data/DataFiles.h" \
        "data/Planted.h:printing/Printer.h" "printing/Planted.cpp:ui/toolkit/Form.h" \
        "ui/about/Planted.cpp:ui/splash/frmSplash.h" "ui/toolkit/Planted.h:app/MoneyRoutines.h"; do
        rm -rf "${scratch:?}"/*
        mkdir -p "$scratch/$(dirname "${plant%%:*}")" "$scratch/core"
        printf '#include "core/NumberedError.h"\n#include "%s"\n' "${plant#*:}" >"$scratch/${plant%%:*}"
        if [ -z "$(violations "$scratch")" ]; then
            echo "FAIL: the planted include ${plant%%:*} -> ${plant#*:} went unnoticed"
            return 1
        fi
    done
    # Includes down the layers, and of a screen's own files, pass.
    rm -rf "${scratch:?}"/*
    mkdir -p "$scratch/ui/about" "$scratch/app"
    printf '#include "ui_frmAbout.h"\n#include "ui/toolkit/Screen.h"\n#include "data/DataFiles.h"\n' \
        >"$scratch/ui/about/frmAbout.cpp"
    printf '#include "ui/about/frmAbout.h"\n' >"$scratch/app/Main.cpp"
    [ -z "$(violations "$scratch")" ] || { echo "FAIL: includes down the layers were refused"; return 1; }
}

if [ "${1:-}" = --self-test ]; then
    shift
    selfTest
fi
root=${1:?usage: include_layers.sh [--self-test] <source folder>}
found=$(violations "$root")
if [ -n "$found" ]; then
    echo "Includes against the layers (app -> ui -> printing -> data, words -> core):"
    echo "$found"
    exit 1
fi
echo "PASS"
