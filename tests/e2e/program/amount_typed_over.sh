#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard: an amount typed over the
# selected amount replaces it, whether Shift+Tab or Ctrl+A selected it, and Ctrl+A with
# Backspace empties the box. The register keeps each check's amount as typed.
#   amount_typed_over.sh <payquill executable>
set -euo pipefail
exe=$1
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is not installed (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Payquill
mkdir -p "$folder" "$work/runtime"
chmod 700 "$work/runtime"
cp "$exe" "$folder/payquill"
printf '"B"\r\n"1"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' >"$folder/Payquill.txt"

cp "$(dirname "$0")/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
register=$folder/TempRegister.txt
source "$(dirname "$0")/window_driver.sh"
registerSize() { stat -c %s "$register" 2>/dev/null || echo 0; }
# The amount field of the nth record, without its padding.
amountOf() { tail -c +$(( ($1 - 1) * 115 + 56 )) "$register" | head -c 15 | sed 's/ *$//'; }
# Enter and Accept; waits until the register holds the nth record.
enterAndAccept() {
    xdotool key alt+e            # Enter: the verify frame, with the focus on Accept
    sleep 0.3
    xdotool key Return           # Accept
    for _ in $(seq 300); do [ "$(registerSize)" -ge $(( $1 * 115 )) ] && break; sleep 0.1; done
    [ "$(registerSize)" -eq $(( $1 * 115 )) ] || fail "check $1 was not accepted (the register holds $(registerSize) bytes)"
}
expectAmount() { [ "$(amountOf "$1")" = "$2" ] || fail "check $1 has the amount \"$(amountOf "$1")\", not \"$2\""; }

startAtMainMenu
xdotool key alt+g                # Goto: the check entry screen
waitFocus Payquill

echo "-- Shift+Tab back to the amount and type over it"
xdotool type Ann; xdotool key Tab; xdotool type 12.34; xdotool key Tab; xdotool type Rent
xdotool key shift+Tab
xdotool type 98765.43
enterAndAccept 1
expectAmount 1 98765.43

echo "-- Ctrl+A and type over it"
xdotool type Bob; xdotool key Tab; xdotool type 12.34
xdotool key ctrl+a
xdotool type 500.00
xdotool key Tab; xdotool type Fuel
enterAndAccept 2
expectAmount 2 500.00

echo "-- Ctrl+A and Backspace empty the box"
xdotool type Cy; xdotool key Tab; xdotool type 12.34
xdotool key ctrl+a BackSpace
xdotool type 7
xdotool key Tab; xdotool type Oil
enterAndAccept 3
expectAmount 3 7
kill "$pid"
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder"
