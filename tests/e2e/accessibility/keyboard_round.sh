#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole round by keyboard alone, as a blind user makes it with a screen reader: from a first
# start, set up the checkbook, write a check, verify it as the accessibility bus reads it out,
# print it through the real print dialog to a private print spooler's PDF queue, find it in the
# Check History, void it and export the history; then Ctrl+Q. What the screens said without a
# dialog (the loading instructions, the history's totals) was heard on the bus. Skips (exit 77),
# saying why, when not root (the spooler needs it) or a tool is missing.
#   keyboard_round.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"
. "$here/accessibility_bus.sh"
requireAccessibilityBus

startPrintingWork round
makeProgramFolder "$exe"
cp "$here/../program/window_driver.sh" "$here/accessibility_bus.sh" "$here/atspi_probe.py" "$work/"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
here=$(dirname "$0")
source "$here/window_driver.sh"
source "$here/accessibility_bus.sh"
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$@" || fail "read over the bus: $*"; }
startAccessibilityBus
/usr/bin/python3 "$here/atspi_probe.py" listen "$here/heard.txt" &
listener=$!
trap 'kill $listener 2>/dev/null; stopAccessibilityBus' EXIT
for _ in $(seq 50); do [ -s "$here/heard.txt" ] && break; sleep 0.1; done
# An access key presses its control a moment later, as it shows itself pressed.
press() { xdotool key "$1"; sleep 0.3; }

startAtMainMenu                    # no checkbook yet: the menu asks its type
sleep 0.3
echo "-- set up: a business checkbook"
xdotool key Return                 # Create, with Business chosen: on the bank's name
sleep 0.3
xdotool type "First Federal"; xdotool key Tab
xdotool type "12345678"; xdotool key Tab Tab Tab   # 3 checks on the first form, the style
xdotool type "1001"
xdotool key Return                 # Accept: the menu, on Print Checks
sleep 0.3
echo "-- write and verify a check"
xdotool key Return                 # Goto
waitFocus Payquill
xdotool type "Alpha Plumbing"; xdotool key Tab; xdotool type "1234.56"; xdotool key Tab
xdotool type "Pipes and valves"
xdotool key Return                 # Enter: the verify frame, on Accept
sleep 0.3
heard=$(probe focused)
case "$heard" in
"push button|Accept|Check No: 1001. Pay to the Order of: Alpha Plumbing. Amount: \$1,234.56. Amount in words: One Thousand Two Hundred Thirty Four DOLLARS and Fifty Six CENTS. Memo: Pipes and valves. Bank Name: First Federal. Account Number: 12345678.") ;;
*) fail "Accept reads: $heard" ;;
esac
xdotool key Return                 # Accept
sleep 0.3
echo "-- print it"
press alt+p                        # PrintChecks: the ready-to-print frame, on Print Checks
heard=$(probe focused)
case "$heard" in
"push button|Print Checks|Load your First Check Form with 3 blank checks"*) ;;
*) fail "Print Checks reads: $heard" ;;
esac
xdotool key Return                 # Print Checks
waitFocus Print
xdotool key Return                 # the print dialog's Print, on the default printer
waitFocus "Did Every Check Print Correctly?"
probe check "Did Every Check Print Correctly?"
xdotool key alt+a                  # &All Printed Correctly
waitFocus "Payquill Main Menu"
printed "$folder/printed.pdf"
echo "-- find it in the history, void it, export"
press alt+h                        # C&heck History
xdotool key Return                 # Goto: on the search
waitFocus "Payquill Check History"
xdotool key Tab Tab Tab Tab Tab    # the two date boxes, one stop each, Positive Pay File,
                                   # the checkbook, the checks
xdotool key Down space             # the check, selected
press alt+v                        # &Void...
waitFocus "Void Check"
probe check "Void Check"
xdotool type "Wrong amount"
xdotool key Return
waitFocus "Payquill Check History"
press alt+e                        # &Export CSV...
waitFocus "Export CSV"
xdotool key ctrl+a; xdotool type "$folder/history.csv"
xdotool key Return
waitFile "$folder/history.csv"
sleep 0.3
xdotool key Return                 # the message saying what was written where
waitFocus "Payquill Check History"
xdotool key Escape                 # Close
waitFocus "Payquill Main Menu"
quitWithCtrlQ
grep -q "^Load your First Check Form with 3 blank checks" "$here/heard.txt" ||
    fail "the loading instructions were not heard: $(cat "$here/heard.txt")"
grep -q "^1 check, total \$1,234.56\$" "$here/heard.txt" ||
    fail "the history's totals were not heard: $(cat "$here/heard.txt")"
grep -q "^0 checks, total \$0.00; 1 void check not counted\$" "$here/heard.txt" ||
    fail "the totals after the void were not heard: $(cat "$here/heard.txt")"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
runOnPrivateBus "$work/drive.sh" "$folder" "$output" "$queue"

pdftotext "$folder/printed.pdf" - | grep -q "Alpha Plumbing" || { echo "FAIL: the check did not print"; exit 1; }
grep -q "Alpha Plumbing" "$folder/history.csv" && grep -q "Wrong amount" "$folder/history.csv" ||
    { echo "FAIL: the export lacks the voided check: $(cat "$folder/history.csv")"; exit 1; }
echo "PASS: a round by keyboard alone, read over the accessibility bus"
