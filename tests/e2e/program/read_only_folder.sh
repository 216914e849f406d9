#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a folder its user cannot write to, as an installed program is: under a
# virtual X server, as a user of its own, it creates a checkbook, accepts a check and prints it
# through a real print spooler, with every file in the user's own data folder and nothing
# written beside the program. Needs root for the user and the private spooler; skips (77) else.
#   read_only_folder.sh <payquill executable>
set -euo pipefail
exe=$1
source "$(dirname "$0")/../print/private_cupsd.sh"
user=nobody

startPrintingWork readonly
unset PRINTER LPDEST

# The program's folder belongs to root and is closed to others for writing.
program=$work/program
mkdir -p "$program"
cp "$exe" "$program/payquill"
chmod 755 "$work" "$program"
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chown -R "$user" "$home"

cp "$(dirname "$0")/window_driver.sh" "$(dirname "$0")/../virtual_display.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
program=$1
data=$HOME/.local/share/Payquill
source "$(dirname "$0")/window_driver.sh"
"$program" &
pid=$!
waitFocus "Payquill by QUORVANE Co"
xdotool key Return                        # Continue: a first run leads into creating a checkbook
waitFocus "Payquill Main Menu"
xdotool key Return                        # Create, with Business chosen
sleep 0.3
menu=$(xdotool search --onlyvisible --name '^Payquill Main Menu$' | head -n 1)
xdotool mousemove --window "$menu" 90 46 click 1    # into Bank Name, which empties its prompt
xdotool type "First Federal"
xdotool key Tab; xdotool type 12345678              # Account Number
xdotool key Tab Tab Tab; xdotool type 1001          # past the checks and the style to Next Check #
xdotool key alt+a                         # Accept: the checkbook is saved
waitFile "$data/Payquill.txt"
xdotool key alt+g                         # Goto the check entry screen
waitFocus Payquill
xdotool type "Ann Smith"; xdotool key Tab; xdotool type 12.5; xdotool key Tab; xdotool type Rent
xdotool key alt+e; sleep 0.3; xdotool key Return   # Enter, then Accept
waitFile "$data/TempRegister.txt"
xdotool key alt+p; sleep 0.3              # PrintChecks: the ready-to-print frame, on Print Checks
printWaiting
kill "$pid"
DRIVE
chmod 755 "$work/drive.sh"
runuser -u "$user" -- env -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$home" \
    XDG_RUNTIME_DIR="$home/runtime" CUPS_SERVER="$CUPS_SERVER" "$work/virtual_display.sh" "$work/drive.sh" \
    "$program/payquill"

fail() { echo "FAIL: $*"; exit 1; }
data=$home/.local/share/Payquill
for _ in $(seq 300); do [ -s "$output" ] && break; sleep 0.1; done
pdftotext "$output" - | grep -q "Ann Smith" || fail "the printed checks are not in the spooler's PDF"
grep -q '"1002"' "$data/Payquill.txt" || fail "the checkbook did not move past the printed check"
[ ! -e "$data/TempRegister.txt" ] || fail "the printed check is still waiting"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder is not the user's alone"
[ "$(ls -A "$program")" = payquill ] || fail "files were written beside the program: $(ls -A "$program")"
echo "PASS"
