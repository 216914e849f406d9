#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard as a user would, prints
# through the real print dialog to a private print spooler's PDF queue: a check printed before
# alignment, then the same check after moving the print 0.10 in right and 0.05 in up in the
# Printer Alignment dialog. Every text of the second stands exactly that far from the first.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   aligned_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"

startPrintingWork aligned
makeProgramFolder "$exe"
printf '"B"\r\n"1"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"

cp "$here/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
source "$(dirname "$0")/window_driver.sh"
enterCheck() {
    xdotool type "Alpha Plumbing"; xdotool key Tab; xdotool type "1234.56"; xdotool key Tab
    xdotool type "Pipes and valves"
    xdotool key alt+e            # Enter: the verify frame, with the focus on Accept
    sleep 0.3
    xdotool key Return           # Accept
    sleep 0.3
}

startAtMainMenu

echo "-- a check printed before alignment"
xdotool key alt+g
waitFocus Payquill
enterCheck
xdotool key alt+p                # PrintChecks: the ready-to-print frame, on Print Checks
sleep 0.3
printWaiting
printed "$folder/before.pdf"

echo "-- the print moved 0.10 in right and 0.05 in up, then the same check again"
xdotool key alt+g
waitFocus Payquill
enterCheck
xdotool key alt+p
sleep 0.3
xdotool key alt+l                # A&lignment...
waitFocus "Printer Alignment"
xdotool key alt+r Page_Up        # Move right: a tenth up from 0
xdotool key alt+d Down Down Down Down Down
xdotool key Return               # OK
waitFocus Payquill
[ "$(cat "$folder/PrinterOffsets.txt" 2>/dev/null)" = "$(printf '+0.10\t-0.05\t%s' "$queue")" ] ||
    fail "the offsets kept are: $(cat "$folder/PrinterOffsets.txt" 2>/dev/null)"
printWaiting
printed "$folder/after.pdf"
kill "$pid"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
    "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder" "$output" "$queue"

# Every word of the first document, and where the same word stands in the second, in points.
words() { pdftotext -bbox "$1" - | sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*>\(.*\)<\/word>/\3 \1 \2/p'; }
words "$folder/before.pdf" >"$work/before.txt"
words "$folder/after.pdf" >"$work/after.txt"
[ "$(wc -l <"$work/before.txt")" -ge 10 ] || { echo "FAIL: the first document holds too few words"; exit 1; }
# 0.10 in right is 7.2 points, 0.05 in up is -3.6; within 0.005 in, 0.36 points.
paste -d ' ' "$work/before.txt" "$work/after.txt" | awk '
    { dx = $5 - $2; dy = $6 - $3
      if ($1 != $4 || (dx - 7.2) ^ 2 > 0.36 ^ 2 || (dy + 3.6) ^ 2 > 0.36 ^ 2) {
          printf "FAIL: \"%s\" at %s,%s moved to \"%s\" at %s,%s\n", $1, $2, $3, $4, $5, $6; bad = 1 } }
    END { exit bad }'
[ "$(wc -l <"$work/before.txt")" -eq "$(wc -l <"$work/after.txt")" ] ||
    { echo "FAIL: the documents hold different words"; exit 1; }
echo "PASS: $(wc -l <"$work/before.txt") words moved by the offsets"
