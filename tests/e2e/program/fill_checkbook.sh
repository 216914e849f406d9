#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard as a user would, sets up a
# checkbook in a fresh folder: Accept with the boxes' instructions left in place is refused,
# nothing is saved and the focus is in the first box to fill; filled in from the keyboard, the
# checkbook is saved by Accept.
#   fill_checkbook.sh <payquill executable>
set -euo pipefail
exe=$1
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is not installed (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Payquill
mkdir -p "$folder" "$work/runtime"
chmod 700 "$work/runtime"
cp "$exe" "$folder/payquill"

cp "$(dirname "$0")/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
settings=$folder/Payquill.txt
source "$(dirname "$0")/window_driver.sh"
startAtMainMenu                  # a first run leads into creating a checkbook
xdotool key Return               # Create, with Business chosen
sleep 0.3

echo "-- Accept with the instructions left in place"
xdotool key alt+a
waitFocus Payquill               # the box naming what to fill in
[ ! -e "$settings" ] || fail "the checkbook was saved with its instructions"
xdotool key Return
waitFocus "Payquill Main Menu"
sleep 0.3
[ ! -e "$settings" ] || fail "the checkbook was saved with its instructions"

echo "-- the boxes filled from the keyboard"
# The focus is in the bank name box, its instruction gone: what is typed is the bank's name.
xdotool type "First Federal"
xdotool key Tab; xdotool type 12345678
xdotool key Tab Tab Tab          # past the checks on the first form and the style
xdotool type 1001
xdotool key alt+a
waitFile "$settings"
sleep 0.3
kill "$pid"
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder"

expected=$(printf '"First Federal"\r\n"12345678"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' | od -c)
actual=$(od -c "$folder/Payquill.txt")
if [ "$actual" != "$expected" ]; then
    echo "FAIL: the checkbook saved is not the one typed:"
    cat -A "$folder/Payquill.txt"
    exit 1
fi
echo PASS
