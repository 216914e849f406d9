#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one flavour of the program into build/<flavour>.
#   scripts/build.sh release|ci|asan|fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
args=(-G Ninja)
# The test builds keep line tables for backtraces and sanitizer reports, not the full debug
# information, which costs a fifth of their build time.
case "$flavour" in
release) args+=(-DCMAKE_BUILD_TYPE=Release -DPAYQUILL_TESTS=OFF -DPAYQUILL_BENCH=OFF) ;;
ci) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
           -DPAYQUILL_TEST_CODE_OPTIONS=-O0 -DPAYQUILL_WERROR=ON) ;;
bench) args+=(-DCMAKE_BUILD_TYPE=Release -DPAYQUILL_TESTS=OFF) ;;
asan) args+=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPAYQUILL_WERROR=ON
             -DPAYQUILL_SANITIZE=ON -DPAYQUILL_BENCH=OFF) ;;
fuzz) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAYQUILL_FUZZ=ON
             -DCMAKE_CXX_COMPILER=clang++) ;;
*) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" "${args[@]}" >/dev/null
cmake --build "build/$flavour" --parallel "$(nproc)"
