#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program into a folder whose name has a space, then validates the desktop entry
# and the AppStream data the way the desktop will read them. The package's entry, which the
# package's build makes, is made too and checked alike.
#   install_check.sh <build folder> <application id> <source folder>
set -euo pipefail
build=$1
id=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/My Payquill"

# A blank line inside the entry's group is no key, no group and no comment.
noBlankLine() {
    if grep -n '^[[:space:]]*$' "$1"; then
        echo "FAIL: the entry has a blank line: $1"
        cat "$1"
        exit 1
    fi
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in payquill "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -e "$prefix/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
done
entry="$prefix/share/applications/$id.desktop"
grep -qxF "Exec=\"$prefix/payquill\"" "$entry" || { echo "FAIL: Exec does not point at the program"; cat "$entry"; exit 1; }
grep -qxF "Path=$prefix" "$entry" || { echo "FAIL: Path is not the program's folder"; cat "$entry"; exit 1; }
noBlankLine "$entry"

# The package's build, configured only: its entry is made then.
cmake -S "$source" -B "$work/package" -G Ninja -DPAYQUILL_SYSTEM_INSTALL=ON -DPAYQUILL_TESTS=OFF \
    -DPAYQUILL_BENCH=OFF >/dev/null
packageEntry="$work/package/desktop/$id.desktop"
grep -qxF "Exec=payquill" "$packageEntry" || { echo "FAIL: the package's Exec is not payquill"; cat "$packageEntry"; exit 1; }
if grep -q "^Path=" "$packageEntry"; then echo "FAIL: the package's entry has a Path"; cat "$packageEntry"; exit 1; fi
noBlankLine "$packageEntry"

# The desktop knows the program's windows by their class: the entry must name the class the
# running program's windows carry, or the desktop shows them without the program's icon.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xdotool >/dev/null; then
    cat >"$work/class.sh" <<'CLASS'
#!/usr/bin/env bash
"$1" & pid=$!
for _ in $(seq 100); do
    window=$(xdotool search --name '^Payquill by QUORVANE Co$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p'
kill "$pid"
CLASS
    chmod +x "$work/class.sh"
    mkdir -m 700 "$work/runtime"
    class=$(env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$(dirname "$0")/../virtual_display.sh" "$work/class.sh" "$prefix/payquill")
    grep -qxF "StartupWMClass=$class" "$entry" || { echo "FAIL: the windows' class \"$class\" is not the entry's"; cat "$entry"; exit 1; }
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
    desktop-file-validate "$packageEntry"
else
    echo "note: desktop-file-validate is not installed; entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
else
    echo "note: appstreamcli is not installed; AppStream data not validated"
fi
echo "PASS"
