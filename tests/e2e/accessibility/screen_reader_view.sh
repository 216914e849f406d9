#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, read over a private accessibility bus as a screen
# reader reads it: on every screen and dialog, each control the user can reach is named for what
# it is, and the verify frame reads each value with its caption. Skips (exit 77), saying why,
# when a tool is missing.
#   screen_reader_view.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIPPED: $*"
    exit 77
}
command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/setup.sh installs it)"
. "$here/accessibility_bus.sh"
requireAccessibilityBus

work=$(mktemp -d /tmp/payquill-reader.XXXXXX)
trap 'rm -rf "$work"' EXIT
folder=$work/Payquill
mkdir -p "$folder" "$work/runtime"
chmod 700 "$work/runtime"
cp "$exe" "$folder/payquill"
printf '"First Federal"\r\n"12345678"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"
cp "$here/../program/window_driver.sh" "$here/accessibility_bus.sh" "$here/atspi_probe.py" "$work/"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
here=$(dirname "$0")
source "$here/window_driver.sh"
source "$here/accessibility_bus.sh"
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$@" || fail "read over the bus: $*"; }
startAccessibilityBus
trap stopAccessibilityBus EXIT

(cd "$folder" && ./payquill) &
pid=$!
waitFocus "Payquill by QUORVANE Co"
probe check "Payquill by QUORVANE Co"
xdotool key alt+a                  # &About
waitFocus "About Payquill"
probe check "About Payquill"
xdotool key Escape                 # Menu
waitFocus "Payquill by QUORVANE Co"
xdotool key Return                 # Continue
waitFocus "Payquill Main Menu"
probe check "Payquill Main Menu"
# An access key presses its control a moment later, as it shows itself pressed.
xdotool key alt+c; sleep 0.3       # &Create Checkbook
xdotool key Return                 # Goto: the checkbook type
sleep 0.3
probe check "Payquill Main Menu"
xdotool key Return                 # Create: the checkbook information
sleep 0.3
probe check "Payquill Main Menu"
xdotool key alt+l                  # A&lignment...
waitFocus "Printer Alignment"
probe check "Printer Alignment"
xdotool key Escape
waitFocus "Payquill Main Menu"
xdotool key Return                 # Accept: the menu, with Print Checks chosen
sleep 0.3
xdotool key Return                 # Goto
waitFocus Payquill
probe check Payquill
xdotool type "Alpha Plumbing"; xdotool key Tab; xdotool type "1234.56"; xdotool key Tab
xdotool type "Pipes and valves"
xdotool key Return                 # Enter: the verify frame
sleep 0.3
probe check Payquill
probe shows Payquill "Bank Name: First Federal" "Account Number: 12345678" "Check No: 1001" \
    "Pay to the Order of: Alpha Plumbing" "Amount: \$1,234.56" "Memo: Pipes and valves" \
    "Amount in words"
[ "$(probe text Payquill "Amount in words")" = \
    "One Thousand Two Hundred Thirty Four DOLLARS and Fifty Six CENTS" ] ||
    fail "the amount in words reads: $(probe text Payquill "Amount in words")"
xdotool key Return                 # Accept
sleep 0.3
xdotool key alt+p                  # PrintChecks: the ready-to-print frame
sleep 0.3
probe check Payquill
xdotool key Escape                 # Cancel Print
waitFocus "Payquill Main Menu"
xdotool key alt+g                  # Goto: the check entry again, its check unprinted
waitFocus Payquill
xdotool key Escape                 # Menu: asks whether to print
waitFocus "Checks are NOT Printed"
probe check "Checks are NOT Printed"
xdotool key Return                 # Yes: the ready-to-print frame
waitFocus Payquill
xdotool key Escape                 # Cancel Print
waitFocus "Payquill Main Menu"
xdotool key alt+h; sleep 0.3       # C&heck History
xdotool key Return                 # Goto
waitFocus "Payquill Check History"
probe check "Payquill Check History"
xdotool key Escape                 # Close
waitFocus "Payquill Main Menu"
quitWithCtrlQ
echo PASS
DRIVE
chmod +x "$work/drive.sh"
runOnPrivateBus "$work/drive.sh" "$folder"
