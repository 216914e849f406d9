#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a folder whose name has a space, then validates the desktop entry
# and the AppStream data the way the desktop will read them.
#   install_check.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/My Payquill"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in payquill share/applications/example.quorvane.Payquill.desktop \
         share/metainfo/example.quorvane.Payquill.metainfo.xml \
         share/icons/hicolor/scalable/apps/example.quorvane.Payquill.svg; do
    [ -e "$prefix/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
entry="$prefix/share/applications/example.quorvane.Payquill.desktop"
grep -qxF "Exec=\"$prefix/payquill\"" "$entry" || { echo "FAIL: Exec does not point at the program"; cat "$entry"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
else
    echo "note: desktop-file-validate is not installed; entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/example.quorvane.Payquill.metainfo.xml"
else
    echo "note: appstreamcli is not installed; AppStream data not validated"
fi
echo "PASS"
