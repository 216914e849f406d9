#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard, prints through the real print
# dialog to a private print spooler's PDF queue and asks after each run whether every check
# printed correctly. Killed while that question is open, it asks again at the next start, and
# nothing was journaled or advanced meanwhile; the second of three checks marked Spoiled is void
# "Spoiled in printing" in the journal, its copy prints at once as the next number, and the
# checks after continue from there. The Next Check # set back to a printed number: the run
# refuses to print it again, and Renumber prints the check on a fresh number. The exported
# history shows every row and which check replaced which.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   reprint_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"

startPrintingWork reprint
makeProgramFolder "$exe"
# Next check 1001, three blank checks on the form in the printer.
printf '"B"\r\n"1"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"
# Three checks waiting from an earlier visit.
record() { printf '%-20s%-10s%-25s%-15s%-35s%-10s' "$1" 12/16/2026 "$2" "$3" "$4" Printed; }
{
    record 1001 Alpha 10.00 Apples
    record 1002 Bravo 20.00 Bread
    record 1003 Charlie 30.00 Coal
} >"$folder/TempRegister.txt"

cp "$here/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
source "$(dirname "$0")/window_driver.sh"
nextCheckNo() { sed -n 3p "$folder/Payquill.txt" | tr -d '"\r'; }
history() { (cd "$folder" && ./payquill --export-history -) | tail -n +2 | tr -d '\r'; }
start() {
    (cd "$folder" && ./payquill) &
    pid=$!
    waitFocus "Payquill by QUORVANE Co"
    xdotool key Return           # Continue
}
question="Did Every Check Print Correctly?"

echo "-- the three waiting checks print; the program is killed while it asks"
start
waitFocus "Payquill Main Menu"
xdotool key alt+g
waitFocus Payquill
xdotool key alt+p                # PrintChecks: the ready-to-print frame, on Print Checks
sleep 0.3
printNow
waitFocus "$question"
printed "$folder/first.pdf"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ -f "$folder/PrintRun.txt" ] || fail "no record of the run is left"
[ "$(nextCheckNo)" = 1001 ] || fail "the checkbook moved on to $(nextCheckNo) unanswered"
[ -z "$(history)" ] || fail "the journal holds checks unanswered: $(history)"

echo "-- the next start asks again; the second came out spoiled"
start
waitFocus "$question"
xdotool key shift+Tab shift+Tab  # from All Printed Correctly back to the second row's box
xdotool key space                # Spoiled
xdotool key alt+r                # Reprint Spoiled Checks
waitFocus "Reprint Spoiled Checks"
xdotool key alt+p                # Print Them Now: the ready-to-print frame for the copy
waitFocus Payquill
sleep 0.3
printWaiting
printed "$folder/copy.pdf"
[ "$(nextCheckNo)" = 1005 ] || fail "after the copy the checkbook is at $(nextCheckNo), not 1005"
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "-- the Next Check # set back to a printed number: Renumber"
printf '"B"\r\n"1"\r\n"1002"\r\n"2"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"
start
waitFocus "Payquill Main Menu"
xdotool key alt+g
waitFocus Payquill
xdotool type Delta; xdotool key Tab; xdotool type 40.00; xdotool key Tab; xdotool type Diesel
xdotool key alt+e                # Enter: the verify frame, with the focus on Accept
sleep 0.3
xdotool key Return               # Accept
sleep 0.3
xdotool key alt+p
sleep 0.3
printNow
waitFocus "Check Numbers Already Used"
xdotool key alt+r                # Renumber
waitFocus "$question"
xdotool key alt+a
waitFocus "Payquill Main Menu"
printed "$folder/renumbered.pdf"
kill "$pid"
wait "$pid" 2>/dev/null || true
[ "$(nextCheckNo)" = 1006 ] || fail "after renumbering the checkbook is at $(nextCheckNo), not 1006"
history >"$folder/history.txt"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
    "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder" "$output" "$queue"

failed() { echo "FAIL: $*"; exit 1; }
grep -q Bravo <(pdftotext -layout "$folder/copy.pdf" -) || failed "the copy was not printed"
grep -q Delta <(pdftotext -layout "$folder/renumbered.pdf" -) ||
    failed "the renumbered check was not printed"
# Number, payee, amount, status, void reason and the number replaced; each number once.
rows=$(python3 -c '
import csv, sys
for r in csv.reader(open(sys.argv[1], newline="")):
    print(",".join([r[0], r[2], r[3], r[6], r[7], r[11]]))
' "$folder/history.txt")
expected='1001,Alpha,10.00,Printed,,
1002,Bravo,20.00,Void,Spoiled in printing,
1003,Charlie,30.00,Printed,,
1004,Bravo,20.00,Printed,,1002
1005,Delta,40.00,Printed,,'
[ "$rows" = "$expected" ] || failed "the journal holds: $(tr '\n' ';' <<<"$rows")"
echo "PASS: a spoiled check is void, its copy printed on the next number, and none twice"
