#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard, prints a check through the
# real print dialog to a private print spooler's PDF queue, then, with the checkbook's amounts
# protected, types the first letters of that payee, takes it from the list the payee box offers
# (which fills the memo written to it before) and prints a second check. Read back from the
# PDFs: unprotected, no asterisk is printed; protected, the figures read "$", asterisks, the
# figures, and end where the unprotected ones ended (within 0.02 in), and the words' last line
# ends with asterisks inside the words' box.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   protected_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"

startPrintingWork protected
makeProgramFolder "$exe"
printf '"B"\r\n"1"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"

cp "$here/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
register=$folder/TempRegister.txt
source "$(dirname "$0")/window_driver.sh"
field() { tail -c +$(($1 + 1)) "$register" | head -c "$2" | sed 's/ *$//'; }
printFromEntry() {
    xdotool key alt+p            # PrintChecks: the ready-to-print frame, on Print Checks
    sleep 0.3
    printWaiting
}

startAtMainMenu

echo "-- a check printed as it always has"
xdotool key alt+g
waitFocus Payquill
xdotool type "Acme Supply"; xdotool key Tab; xdotool type 1234.56; xdotool key Tab
xdotool type "Office paper"
xdotool key alt+e; sleep 0.3; xdotool key Return
waitRegister 115 "after Accept"
printFromEntry
printed "$folder/plain.pdf"

echo "-- the checkbook's amounts protected, read at the menu's next showing"
printf 'Protect amounts with asterisks: Yes\r\n' >"$folder/PayquillOptions.txt"
xdotool key alt+g
waitFocus Payquill
xdotool key alt+m                # Menu: back to the splash, nothing entered
waitFocus "Payquill by QUORVANE Co"
xdotool key Return
waitFocus "Payquill Main Menu"

echo "-- the payee taken from the list its first letters offer"
xdotool key alt+g
waitFocus Payquill
xdotool type "ac"
sleep 0.5
xdotool key Down Return
sleep 0.3
xdotool key Tab; xdotool type 1234.56
xdotool key alt+e; sleep 0.3; xdotool key Return
waitRegister 115 "after Accept"
[ "$(field 30 25)" = "Acme Supply" ] || fail "the payee is \"$(field 30 25)\", not Acme Supply"
[ "$(field 70 35)" = "Office paper" ] || fail "the memo is \"$(field 70 35)\", not its last one"
[ "$(field 55 15)" = "1234.56" ] || fail "the amount is \"$(field 55 15)\""
printFromEntry
printed "$folder/protected.pdf"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
    "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder" "$output" "$queue"

failed() { echo "FAIL: $*"; exit 1; }
# Each word of a PDF with its box, in points: xMin yMin xMax word.
words() {
    pdftotext -bbox "$1" - | sed -n 's/.*xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)".*>\(.*\)<\/word>/\1 \2 \3 \4/p'
}
plain=$(words "$folder/plain.pdf")
guarded=$(words "$folder/protected.pdf")
! grep -q '\*' <<<"$plain" || failed "the unprotected check has asterisks"
grep -q 'Acme Supply\|Acme' <<<"$guarded" || failed "the protected check lacks its payee"

read -r _ _ plainRight _ < <(grep ' \$1,234\.56$' <<<"$plain") ||
    failed "the unprotected amount is not \$1,234.56"
read -r _ _ right figures < <(grep -E ' \$\*+1,234\.56$' <<<"$guarded") ||
    failed "the protected amount is not \$, asterisks and 1,234.56: $(grep '1,234' <<<"$guarded")"
awk -v a="$right" -v b="$plainRight" 'BEGIN { d = a - b; exit !(d < 1.44 && d > -1.44) }' ||
    failed "the protected amount ends at $right pt, not where it ended ($plainRight pt)"

# The words' box: from the first word of the words to 5740 twips (287 pt) right of it.
read -r left top _ _ < <(grep ' One$' <<<"$guarded" | head -n 1) || failed "no words on the check"
read -r _ lastTop _ _ < <(grep ' CENTS$' <<<"$guarded") || failed "no CENTS on the check"
read -r starLeft starTop starRight stars < <(awk -v t="$lastTop" '$2 > t - 1 && $2 < t + 1 && $4 ~ /^\*+$/' <<<"$guarded") ||
    failed "the words' last line has no asterisks"
awk -v r="$starRight" -v l="$left" 'BEGIN { exit !(r <= l + 287 + 1.44) }' ||
    failed "the asterisks end at $starRight pt, past the words' box (from $left pt)"
echo "PASS: the protected check printed $figures and the words ending $stars"
