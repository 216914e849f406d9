#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard as a user would, keeps every
# entered check: through a damaged register, Esc on the unprinted-checks question, Cancel Print,
# a cancelled print dialog, and a crash followed by a restart.
#   keeps_checks.sh <payquill executable>
set -euo pipefail
exe=$1
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is not installed (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Payquill
mkdir -p "$folder" "$work/runtime"
chmod 700 "$work/runtime"
cp "$exe" "$folder/payquill"
printf '"B"\r\n"1"\r\n"1001"\r\n"2"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"
# The first 58 bytes of a record, as an append cut short leaves them.
printf '%-20s%-10s%-25s%-15s' 1000 12/16/2026 "Old Alpha" 123456.78 | head -c 58 \
    >"$folder/TempRegister.txt"

cp "$(dirname "$0")/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
register=$folder/TempRegister.txt
source "$(dirname "$0")/window_driver.sh"
registerSize() { stat -c %s "$register" 2>/dev/null || echo missing; }
expectRegister() { [ "$(registerSize)" = "$1" ] || fail "$2: the register holds $(registerSize) bytes, not $1"; }
enterCheck() {
    xdotool type "$1"; xdotool key Tab; xdotool type "$2"; xdotool key Tab; xdotool type "$3"
    xdotool key alt+e            # Enter: the verify frame, with the focus on Accept
    sleep 0.3
    xdotool key Return           # Accept
}

startAtMainMenu
echo "-- a damaged register"
xdotool key alt+g                # Goto: the check entry screen reports the damaged register
waitWindows Payquill 2
xdotool key Return
waitWindows Payquill 1
waitFocus Payquill
[ "$(stat -c %s "$folder/TempRegister.damaged" 2>/dev/null)" = 58 ] || fail "the damaged bytes were not kept"
enterCheck "New Bravo" 5 Rent
for _ in $(seq 300); do [ "$(registerSize)" = 115 ] && break; sleep 0.1; done
expectRegister 115 "after Accept"
head -c 20 "$register" | grep -q '^1001 ' || fail "the new check is not No. 1001"

echo "-- Esc on the question"
xdotool key alt+m                # Menu: the unprinted-checks question
waitFocus "Checks are NOT Printed"
xdotool key Escape
waitFocus Payquill
expectRegister 115 "after Esc on the question"

echo "-- Cancel Print"
xdotool key alt+p                # PrintChecks, then Cancel Print
sleep 0.3
xdotool key Tab Return
waitFocus "Payquill Main Menu"
expectRegister 115 "after Cancel Print"

echo "-- a crash and a restart"
kill -9 "$pid"                   # a crash
wait "$pid" 2>/dev/null || true
expectRegister 115 "after the crash"

startAtMainMenu
xdotool key alt+g
waitFocus Payquill
enterCheck "Charlie Fuel" 7 Oil  # the waiting check counts: this one is No. 1002
for _ in $(seq 300); do [ "$(registerSize)" = 230 ] && break; sleep 0.1; done
expectRegister 230 "after the second Accept"
tail -c 115 "$register" | head -c 20 | grep -q '^1002 ' || fail "the check after the waiting one is not No. 1002"

echo "-- a cancelled print dialog"
xdotool key alt+p                # PrintChecks, Print Checks, and Esc in the print dialog
sleep 0.3
xdotool key Return
waitFocus Print
xdotool key Escape
waitFocus Payquill
expectRegister 230 "after the print dialog was cancelled"
grep -q '"1001"' "$folder/Payquill.txt" || fail "a cancelled run advanced the checkbook"
kill "$pid"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder"
