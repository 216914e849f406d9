#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard, on a data folder as today's
# Payquill leaves it: one business checkbook numbered as a bank numbers it (Next Check # 100234)
# with a check waiting. It opens as one checkbook and prints that check through the real print
# dialog to a private print spooler's PDF queue; New Checkbook sets up a second one, wallet
# style, at another bank, from 2001, which prints a check of its own and keeps another waiting.
# The loading instructions are read as a screen reader reads them; the Check History exports
# the checkbook in use, all checkbooks, and the first one once it is chosen again. Read back:
# the sheets, each checkbook's files, the list of checkbooks and the exports.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   checkbooks_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"
. "$here/../accessibility/accessibility_bus.sh"
requireAccessibilityBus

startPrintingWork checkbooks
makeProgramFolder "$exe"
printf '"First Prairie Bank"\r\n"123456789"\r\n"100234"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' \
    >"$folder/Payquill.txt"
# One 115-byte record: number, date, payee, amount, memo, status, each padded to its width.
printf '%-20s%-10s%-25s%-15s%-35s%-10s' 100234 12/16/2026 "Acme Supply" 1234.56 "Office paper" \
    Printed >"$folder/TempRegister.txt"
cp "$here/window_driver.sh" "$here/../accessibility/accessibility_bus.sh" \
    "$here/../accessibility/atspi_probe.py" "$work/"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
here=$(dirname "$0")
source "$here/window_driver.sh"
source "$here/accessibility_bus.sh"
startAccessibilityBus
trap stopAccessibilityBus EXIT
press() { xdotool key "$1"; sleep 0.3; }
# The ready-to-print frame's Print Checks, which a screen reader reads with the loading
# instructions, prints the checks waiting; the sheet is kept as $1.
printAll() {
    press alt+p                  # PrintChecks: the ready-to-print frame, on Print Checks
    heard=$(/usr/bin/python3 "$here/atspi_probe.py" focused) || fail "read over the bus"
    case "$heard" in
    "push button|Print Checks|Load your First Check Form with $2 blank checks beginning with Check No. $3 into the printer"*) ;;
    *) fail "Print Checks reads: $heard" ;;
    esac
    printWaiting
    printed "$folder/$1"
}
# The Check History's checks as a CSV file, $1; the checkbook box moved by $2 first, if given.
exportHistory() {
    press alt+h                  # C&heck History
    xdotool key Return           # Goto: on the search
    waitFocus "Payquill Check History"
    if [ -n "${2:-}" ]; then
        press alt+k              # Chec&kbook
        xdotool key "$2"
        sleep 0.3
    fi
    press alt+e                  # &Export CSV...
    waitFocus "Export CSV"
    xdotool key ctrl+a; xdotool type "$folder/$1"
    xdotool key Return
    waitFile "$folder/$1"
    sleep 0.3
    xdotool key Return           # the message saying what was written where
    waitFocus "Payquill Check History"
    xdotool key Escape           # Close
    waitFocus "Payquill Main Menu"
}

startAtMainMenu

echo "-- today's checkbook prints the check waiting in it"
press alt+g                      # Goto, on Print Checks
waitFocus Payquill
printAll business.pdf 3 100234

echo "-- a second checkbook: wallet style, another bank, from 2001"
press alt+n                      # &New Checkbook...: its type
press alt+p                      # Create a &Personal (Home) type Checkbook.
press alt+c                      # &Create: on the bank's name
xdotool type "Hometown Bank"; xdotool key Tab
xdotool type "0042-7731"; xdotool key Tab Tab Tab   # 3 checks on the first form, the style
xdotool type "2001"
xdotool key Return               # Accept: the menu, on Print Checks, with the new checkbook
sleep 0.3
press alt+g
waitFocus Payquill
xdotool type "Corner Grocer"; xdotool key Tab; xdotool type 42.10; xdotool key Tab
xdotool type "Groceries"
press alt+e; xdotool key Return  # Enter, Accept
sleep 0.3
printAll wallet.pdf 3 2001
press alt+g
waitFocus Payquill
xdotool type "Town Water"; xdotool key Tab; xdotool type 30; xdotool key Tab
xdotool type "Water bill"
press alt+e; xdotool key Return
press alt+p; xdotool key Escape  # the ready-to-print frame, then Cancel Print: it waits
waitFocus "Payquill Main Menu"

echo "-- the history of the checkbook in use, of all, and of the first chosen again"
exportHistory second.csv
exportHistory all.csv Down       # All checkbooks
press alt+k; xdotool key Up      # the first checkbook, chosen in the main menu
sleep 0.5
exportHistory first.csv
quitWithCtrlQ
echo PASS
DRIVE
chmod +x "$work/drive.sh"
runOnPrivateBus "$work/drive.sh" "$folder" "$output" "$queue"

failed() { echo "FAIL: $*"; exit 1; }
sheet() { pdftotext -layout "$folder/$1" -; }
sheet business.pdf | grep -q "Acme Supply" || failed "the waiting check did not print"
sheet wallet.pdf | grep -q "Corner Grocer" || failed "the second checkbook's check did not print"
# The wallet form's stub carries the account of the checkbook it was written from.
sheet wallet.pdf | grep -q "0042-7731" || failed "the wallet stub lacks the second account"
! sheet wallet.pdf | grep -q "123456789" || failed "the wallet sheet shows the first account"

# Each checkbook keeps its own settings, advanced past its own checks, and its own register.
second=$folder/"Checkbook 2"
[ "$(cat "$folder/Payquill.txt")" = "$(printf '"First Prairie Bank"\r\n"123456789"\r\n"100235"\r\n"2"\r\n"Deluxe 3-On-A-Page"\r')" ] ||
    failed "the first settings file holds: $(cat -A "$folder/Payquill.txt")"
[ "$(cat "$second/Payquill.txt")" = "$(printf '"Hometown Bank"\r\n"0042-7731"\r\n"2002"\r\n"2"\r\n"Deluxe Wallet-Size"\r')" ] ||
    failed "the second settings file holds: $(cat -A "$second/Payquill.txt")"
[ ! -e "$folder/TempRegister.txt" ] || failed "the first checkbook still has checks waiting"
[ "$(head -c 20 "$second/TempRegister.txt" | sed 's/ *$//')" = 2002 ] &&
    [ "$(stat -c %s "$second/TempRegister.txt")" = 115 ] ||
    failed "the second register does not hold check 2002 alone"
grep -qxF $'Last used: .\r' "$folder/PayquillCheckbooks.txt" ||
    failed "the list of checkbooks holds: $(cat -A "$folder/PayquillCheckbooks.txt")"

# The journal gave each check its number and its checkbook; each export holds what it should.
rows() { tail -n +2 "$folder/$1" | cut -d, -f1,13 | tr -d '\r' | sort | tr '\n' ' '; }
[ "$(rows second.csv)" = "2001,Hometown Bank ...7731 " ] || failed "second.csv: $(rows second.csv)"
[ "$(rows all.csv)" = "100234,First Prairie Bank ...6789 2001,Hometown Bank ...7731 " ] ||
    failed "all.csv: $(rows all.csv)"
[ "$(rows first.csv)" = "100234,First Prairie Bank ...6789 " ] || failed "first.csv: $(rows first.csv)"
echo "PASS: two checkbooks, each with its own numbers, files and history"
