#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard as a user would, sets aside a
# check that cannot print and prints the rest through the real print dialog to a private print
# spooler's PDF queue. The forms are numbered from 1001: the three checks that print take the
# numbers 1001 to 1003 of the forms they print on, in the journal too, the checkbook goes on at
# 1004, and the next visit's check is No. 1004, no number used twice.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   set_aside_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"

startPrintingWork setaside
makeProgramFolder "$exe"
# Next check 1001, three blank checks on the form in the printer.
printf '"B"\r\n"1"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"
# Three checks waiting from an earlier visit; the first has an amount no check can carry.
record() { printf '%-20s%-10s%-25s%-15s%-35s%-10s' "$1" 12/16/2026 "$2" "$3" "$4" Printed; }
{
    record 1001 "Bad Amount" abc "Typed wrong"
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
register=$folder/TempRegister.txt
source "$(dirname "$0")/window_driver.sh"
registerSize() { stat -c %s "$register" 2>/dev/null || echo missing; }
waitRegister() {
    for _ in $(seq 300); do [ "$(registerSize)" = "$1" ] && return 0; sleep 0.1; done
    fail "$2: the register holds $(registerSize) bytes, not $1"
}
# The check number and payee of record n of the register.
numberOf() { tail -c +$((($1 - 1) * 115 + 1)) "$register" | head -c 20 | tr -d ' '; }
payeeOf() { tail -c +$((($1 - 1) * 115 + 31)) "$register" | head -c 25 | sed 's/ *$//'; }
enterCheck() {
    xdotool type "$1"; xdotool key Tab; xdotool type "$2"; xdotool key Tab; xdotool type "$3"
    xdotool key alt+e            # Enter: the verify frame, with the focus on Accept
    sleep 0.3
    xdotool key Return           # Accept
}

startAtMainMenu

echo "-- a fourth check after the three waiting"
xdotool key alt+g
waitFocus Payquill
enterCheck "Delta Dairy" 5.00 Milk
waitRegister 460 "after Accept"
[ "$(numberOf 4)" = 1004 ] || fail "the fourth check is No. $(numberOf 4), not 1004"

echo "-- the first check cannot print: OK, no form to eject, and set it aside"
xdotool key alt+p                # PrintChecks: the ready-to-print frame, on Print Checks
sleep 0.3
printNow
waitFocus "Print Error"
xdotool key Return               # OK
waitFocus "Form in Printer"
xdotool key alt+n                # No
waitFocus "Check cannot be printed"
xdotool key Return               # Yes, set it aside
waitFocus Payquill
waitRegister 345 "after setting the check aside"
for n in 1 2 3; do
    expected=$(sed -n "${n}p" <<<$'1001 Bravo\n1002 Charlie\n1003 Delta Dairy')
    [ "$(numberOf $n) $(payeeOf $n)" = "$expected" ] ||
        fail "record $n is No. $(numberOf $n) to $(payeeOf $n), not $expected"
done
[ ! -e "$output" ] || fail "something was printed before the check was set aside"

echo "-- printed again"
printWaiting
printed "$folder/first.pdf"
[ "$(sed -n 3p "$folder/Payquill.txt")" = $'"1004"\r' ] ||
    fail "after the run the checkbook's next number is $(sed -n 3p "$folder/Payquill.txt")"

echo "-- the next visit's check"
xdotool key alt+g
waitFocus Payquill
enterCheck "Echo Electric" 7.00 Power
waitRegister 115 "after the next visit's Accept"
[ "$(numberOf 1)" = 1004 ] || fail "the next visit's check is No. $(numberOf 1), not 1004"
xdotool key alt+p
sleep 0.3
printWaiting
printed "$folder/second.pdf"
kill "$pid"
wait "$pid" 2>/dev/null || true
(cd "$folder" && ./payquill --export-history "$folder/history.csv") ||
    fail "the history could not be exported"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
    "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder" "$output" "$queue"

failed() { echo "FAIL: $*"; exit 1; }
first=$(pdftotext -layout "$folder/first.pdf" -)
for payee in Bravo Charlie "Delta Dairy"; do
    grep -q "$payee" <<<"$first" || failed "the printed checks lack $payee"
done
! grep -q "Bad Amount" <<<"$first" || failed "the set-aside check was printed"
grep -q "Echo Electric" <(pdftotext -layout "$folder/second.pdf" -) ||
    failed "the next visit's check was not printed"

# The journal: each check under the number of the form it printed on, none twice.
rows=$(tail -n +2 "$folder/history.csv" | tr -d '\r' | cut -d, -f1,3)
expected=$'1001,Bravo\n1002,Charlie\n1003,Delta Dairy\n1004,Echo Electric'
[ "$rows" = "$expected" ] || failed "the journal holds: $(tr '\n' ';' <<<"$rows")"
[ -z "$(cut -d, -f1 <<<"$rows" | sort | uniq -d)" ] || failed "a number is in the journal twice"

# After the next visit's check the checkbook goes on at 1005.
[ "$(sed -n 3p "$folder/Payquill.txt")" = $'"1005"\r' ] ||
    failed "the checkbook's next number is $(sed -n 3p "$folder/Payquill.txt")"

# The set-aside check is kept as entered, marked so.
aside=$folder/TempRegister.setaside
[ "$(stat -c %s "$aside" 2>/dev/null)" = 115 ] || failed "the set-aside file holds no one check"
[ "$(head -c 20 "$aside" | tr -d ' ')" = 1001 ] || failed "the set-aside check's number changed"
[ "$(tail -c +31 "$aside" | head -c 25 | sed 's/ *$//')" = "Bad Amount" ] ||
    failed "the set-aside file does not hold the Bad Amount check"
[ "$(tail -c +56 "$aside" | head -c 15 | sed 's/ *$//')" = abc ] ||
    failed "the set-aside check's amount changed"
[ "$(tail -c 10 "$aside" | sed 's/ *$//')" = "Set aside" ] || failed "the set-aside check is not marked"
echo "PASS: the checks printed and were journaled under the numbers of their forms"
