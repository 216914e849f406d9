#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as Debian and the desktop will see it: its files and dependencies,
# lintian, the desktop entry and AppStream data, and the program itself, unpacked into a scratch
# root and started under a virtual X server by a user of its own, who sets up a checkbook that
# lands in that user's data folder.
#   package_check.sh <payquill_*.deb>
set -euo pipefail
deb=$1
fail() { echo "FAIL: $*"; exit 1; }
# The application id, by which the desktop entry, icon and AppStream data go.
id=$(dpkg-deb -c "$deb" | sed -n 's|.*/usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p')
[ -n "$id" ] || fail "the package has no AppStream data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

echo "-- files"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/payquill "./usr/share/applications/$id.desktop" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/doc/payquill/copyright ./usr/share/doc/payquill/changelog.gz \
    ./usr/share/man/man1/payquill.1.gz; do
    grep -qxF "$f" <<<"$listing" || fail "the package lacks $f"
done
unexpected=$(grep -v -E '/$|^\./usr/(bin/payquill|share/(applications|icons|metainfo|doc/payquill|man/man1)/)' <<<"$listing" || true)
[ -z "$unexpected" ] || fail "the package holds more than it should: $unexpected"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 libqt6sql6 libcups2 qt6-qpa-plugins libqt6sql6-sqlite; do
    grep -q "$d" <<<"$depends" || fail "Depends does not name $d: $depends"
done

echo "-- the version, the same everywhere"
version=$(dpkg-deb -f "$deb" Version)
docs=$work/docs
dpkg -x "$deb" "$docs"
zcat "$docs/usr/share/doc/payquill/changelog.gz" | sed -n 1p | grep -qF "payquill ($version)" ||
    fail "the changelog does not begin with version $version"
zcat "$docs/usr/share/man/man1/payquill.1.gz" | grep -qF "\"Payquill $version\"" ||
    fail "the manual page does not name version $version"
"$docs/usr/bin/payquill" --version | grep -qxF "Payquill $version" ||
    fail "the program does not say it is version $version"

echo "-- lintian"
lintian --fail-on error "$deb" 2> >(grep -v "running with root privileges" >&2)

echo "-- desktop entry and AppStream data"
root=$work/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
grep -qxF "Exec=payquill" "$root/usr/share/applications/$id.desktop" || fail "Exec is not payquill"
grep -qxF "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "Icon is not $id"
if grep -q '^[[:space:]]*$' "$root/usr/share/applications/$id.desktop"; then fail "the desktop entry has a blank line"; fi
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "-- the program, started by a user who cannot write beside it"
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup.sh installs it)"
user=nobody
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
[ "$(id -u)" -ne 0 ] || chown -R "$user" "$home"
cp "$(dirname "$0")/../program/window_driver.sh" "$(dirname "$0")/../virtual_display.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
program=$1
source "$(dirname "$0")/window_driver.sh"
"$program" &
pid=$!
waitFocus "Payquill by QUORVANE Co"
xdotool key Return              # Continue: a first run leads into creating a checkbook
waitFocus "Payquill Main Menu"
xdotool key Return              # Create, with Business chosen
sleep 0.3
menu=$(xdotool search --onlyvisible --name '^Payquill Main Menu$' | head -n 1)
xdotool mousemove --window "$menu" 90 46 click 1   # into Bank Name, which empties its instruction
xdotool type "First Federal"
xdotool key Tab; xdotool type 12345678             # Account Number
xdotool key Tab Tab Tab; xdotool type 1001         # past the checks and the style to Next Check #
xdotool key alt+a               # Accept the checkbook information
for _ in $(seq 300); do [ -f "$HOME/.local/share/Payquill/Payquill.txt" ] && break; sleep 0.1; done
kill "$pid"
DRIVE
chmod +x "$work/drive.sh"
run=(env -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
    "$work/virtual_display.sh" "$work/drive.sh" "$root/usr/bin/payquill")
if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "${run[@]}"
else
    "${run[@]}"
fi
settings=$home/.local/share/Payquill/Payquill.txt
[ -f "$settings" ] || fail "no checkbook was saved in the user's data folder"
grep -q '"Deluxe 3-On-A-Page"' "$settings" || fail "the checkbook saved is not the one created"
grep -q '"First Federal"' "$settings" || fail "the checkbook saved is not the one typed"
[ "$(stat -c %a "$home/.local/share/Payquill")" = 700 ] || fail "the data folder is not the user's alone"
[ "$(ls -A "$root/usr/bin")" = payquill ] || fail "files were written beside the program"

# Whoever unpacked the package may write beside its program, as root may in /usr/bin: the
# package's program keeps its files in the user's own data folder all the same.
echo "-- the program, run by $(id -un), who may write beside it"
ownHome=$work/own-home
mkdir -p "$ownHome/runtime"
chmod 700 "$ownHome/runtime"
help=$(env -u XDG_DATA_HOME HOME="$ownHome" "$root/usr/bin/payquill" --help | tr -s ' \n' '  ')
grep -qF "Payquill keeps its checkbook files in $ownHome/.local/share/Payquill" <<<"$help" \
    || fail "--help does not name the user's data folder: $help"
env -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$ownHome" XDG_RUNTIME_DIR="$ownHome/runtime" \
    "$work/virtual_display.sh" "$work/drive.sh" "$root/usr/bin/payquill"
[ -f "$ownHome/.local/share/Payquill/Payquill.txt" ] || fail "no checkbook was saved in the user's data folder"
[ "$(ls -A "$root/usr/bin")" = payquill ] || fail "files were written beside the program: $(ls -A "$root/usr/bin")"
echo "PASS"
