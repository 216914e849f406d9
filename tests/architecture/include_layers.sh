#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own. The arrows point one way:
#   app -> ui -> printing -> data, words -> core
# data and words do not include each other, and a screen's folder under ui/ includes the toolkit
# and its own files, never another screen's; printing/qt is part of printing. Tests, benchmarks,
# fuzzers and tools may include anything.
# Each library's folder is its include root, so an include names a header by its file name alone;
# where that header lives says its layer. "Name.h", <Name.h> and "../folder/Name.h" are read
# alike. Two headers of one name would leave that unclear, and are refused too.
#   include_layers.sh [--self-test] <source folder>
# --self-test first plants upward includes, in every form, in a scratch copy of the layout and
# makes sure each is caught, so the check cannot pass by checking nothing.
set -euo pipefail

layers=(core words data printing ui app)

# The unit a file belongs to: its top folder, or under ui/ its screen's folder (or the toolkit).
unitOf() {
    local path=$1
    case "$path" in
    ui/*/*) path=${path#ui/}; unit=ui/${path%%/*} ;;
    *) unit=${path%%/*} ;;
    esac
}

rankOf() {
    case "$1" in
    core) rank=0 ;;
    words | data) rank=1 ;;
    printing) rank=2 ;;
    ui | ui/*) rank=3 ;;
    app) rank=4 ;;
    esac
}

# Prints one line for every include that points up, or across where it must not.
violations() {
    local root=$1 path name file line target from to fromRank toRank unit rank
    local -A headerUnit=() headerPath=()
    local -a folders=()
    for name in "${layers[@]}"; do
        [ -d "$root/$name" ] && folders+=("$root/$name")
    done
    [ ${#folders[@]} -gt 0 ] || return 0
    while IFS= read -r path; do
        path=${path#"$root"/}
        name=${path##*/}
        name=${name%.in}
        if [ -n "${headerPath[$name]:-}" ]; then
            echo "$path: a header of the same name as ${headerPath[$name]}, which an include cannot tell apart"
            continue
        fi
        unitOf "$path"
        headerUnit[$name]=$unit
        headerPath[$name]=$path
    done < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.h.in' \) | sort)

    while IFS= read -r line; do
        file=${line%%:*}
        file=${file#"$root"/}
        target=${line#*:}
        target=${target#*include}
        target=${target#"${target%%[<\"]*}"} # from the opening < or "
        if [ "${target:0:1}" = "<" ]; then
            target=${target%%>*}'>'
        else
            target=${target:1}
            target='"'${target%%\"*}'"'
        fi
        name=${target:1:${#target}-2}
        name=${name##*/}
        to=${headerUnit[$name]:-}
        [ -n "$to" ] || continue # not one of ours: Qt, the system, a generated form
        unitOf "$file"
        from=$unit
        rankOf "$from"
        fromRank=$rank
        rankOf "$to"
        toRank=$rank
        if [ "$toRank" -gt "$fromRank" ] \
            || { [ "$toRank" -eq 1 ] && [ "$fromRank" -eq 1 ] && [ "$to" != "$from" ]; }; then
            echo "$file: includes $target, of $to"
        elif [ "$toRank" -eq 3 ] && [ "$fromRank" -eq 3 ] && [ "$to" != "$from" ] \
            && [ "$to" != ui/toolkit ]; then
            echo "$file: includes $target, another screen's ($to)"
        fi
    done < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) \
        -print0 | sort -z \
        | xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' || true)
}

selfTest() {
    local scratch header plant file
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    for header in core/NumberedError.h core/ProgramInfo.h.in words/MoneyConverter.h \
        data/DataFiles.h printing/Printer.h printing/qt/QtPrinter.h ui/toolkit/Screen.h \
        ui/toolkit/Form.h ui/splash/frmSplash.h ui/about/frmAbout.h app/MoneyRoutines.h; do
        mkdir -p "$scratch/${header%/*}"
        echo '#pragma once' >"$scratch/$header"
    done
    for plant in 'core/Planted.h:<Screen.h>' 'core/Planted.cpp:"Screen.h"' \
        'core/Planted.cpp:"../ui/toolkit/Screen.h"' 'data/Planted.h:"../toolkit/Screen.h"' \
        'core/Planted.h:"MoneyConverter.h"' 'words/Planted.cpp:"DataFiles.h"' \
        'data/Planted.h:<MoneyConverter.h>' 'data/Planted.h:"Printer.h"' \
        'printing/Planted.cpp:"Form.h"' 'printing/qt/Planted.cpp:"../../ui/toolkit/Screen.h"' \
        'printing/qt/Planted.cpp:<MoneyRoutines.h>' 'ui/about/Planted.cpp:"frmSplash.h"' \
        'ui/about/Planted.cpp:"../splash/frmSplash.h"' 'ui/toolkit/Planted.h:<frmAbout.h>' \
        'ui/toolkit/Planted.h:"MoneyRoutines.h"' 'ui/splash/Screen.h:"NumberedError.h"'; do
        file=$scratch/${plant%%:*}
        printf '#include "NumberedError.h"\n#include %s\n' "${plant#*:}" >"$file"
        if [ -z "$(violations "$scratch")" ]; then
            echo "FAIL: the planted include ${plant%%:*} -> ${plant#*:} went unnoticed"
            return 1
        fi
        rm "$file"
    done
    # Includes down the layers, of the toolkit, and of a screen's own files, pass in every form.
    printf '%s\n' '#include "ui_frmAbout.h"' '#include "frmAbout.h"' '#include <Screen.h>' \
        '#  include "../toolkit/Form.h"' '#include "DataFiles.h"' '#include <QString>' \
        >"$scratch/ui/about/frmAbout.cpp"
    printf '%s\n' '#include "frmAbout.h"' '#include <QtPrinter.h>' '#include "ProgramInfo.h"' \
        >"$scratch/app/Main.cpp"
    printf '%s\n' '#include "Printer.h"' '#include "../DataFiles.h"' '#include <gtest/gtest.h>' \
        >"$scratch/printing/qt/QtPrinter.cpp"
    if [ -n "$(violations "$scratch")" ]; then
        echo "FAIL: includes down the layers were refused:"
        violations "$scratch"
        return 1
    fi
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
