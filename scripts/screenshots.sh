#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures again, after the screens or the check layout have changed: the
# screens under a virtual X server, and one printed sheet of each check style from a PDF print.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
out=docs/screenshots
mkdir -p "$out"
env -u QT_QPA_PLATFORM xvfb-run -a build/release/tools/payquill_screenshots "$out"
for sheet in "$out"/sheet-*.pdf; do
    pdftoppm -png -r 50 -singlefile "$sheet" "${sheet%.pdf}"
    rm "$sheet"
done
ls -l "$out"
