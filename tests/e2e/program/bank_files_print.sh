#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a virtual X server, driven from the keyboard, imports a spreadsheet's CSV
# file through "Import..." on the check entry screen, after a check typed there, prints every
# check through the real print dialog to a private print spooler's PDF queue, and voids one in
# the Check History. Then `payquill --positive-pay`, read back by Python's csv module, lists
# exactly the checks printed and the one voided, each with the number of the form it printed on
# and the payee and the amount the PDF shows.
# Skips (exit 77), saying why, when not root (the spooler needs it) or a tool is missing.
#   bank_files_print.sh <payquill executable>
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../print/private_cupsd.sh"

startPrintingWork bankfiles
makeProgramFolder "$exe"
# Next check 1001, three blank checks on the form in the printer.
printf '"First Bank"\r\n"00012345"\r\n"1001"\r\n"3"\r\n"Deluxe 3-On-A-Page"\r\n' \
    >"$folder/Payquill.txt"
# As a spreadsheet saves it: another column, quoted texts, a thousands separator, a "$".
printf 'Date,Payee,Amount,Memo\r\n2026-05-01,"Smith, John","1,200.00",Rent\r\n2026-05-01,Zo\xc3\xab Caf\xc3\xa9,$3.50,"Lunch ""to go"""\r\n2026-05-02,Bolt Supply,17,Nuts\r\n' \
    >"$work/bills.csv"

cp "$here/window_driver.sh" "$work/"
cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
folder=$1
output=$2
queue=$3
bills=$4
register=$folder/TempRegister.txt
source "$(dirname "$0")/window_driver.sh"

startAtMainMenu
xdotool key alt+g
waitFocus Payquill

echo "-- a check typed, then three imported after it"
xdotool type "Ann Lee"; xdotool key Tab; xdotool type 5; xdotool key Tab; xdotool type Gift
xdotool key alt+e; sleep 0.3; xdotool key Return
waitRegister 115 "after Accept"
xdotool key alt+i                # Import...
waitFocus "Import Checks"
xdotool type "$bills"
xdotool key Return               # the file dialog's Open
sleep 0.5                        # the question that follows has the dialog's title
waitFocus "Import Checks"        # the count and the total, and the question
xdotool key alt+y                # Yes
waitRegister 460 "after the import"
waitFocus Payquill

echo "-- all four print"
xdotool key alt+p                # PrintChecks: the ready-to-print frame, on Print Checks
sleep 0.3
printWaiting
printed "$folder/printed.pdf"

echo "-- the one before the newest voided in the Check History"
xdotool key alt+h; sleep 0.3      # C&heck History
xdotool key Return               # Goto
waitFocus "Payquill Check History"
xdotool key Tab Tab Tab Tab Tab  # the two date boxes, Positive Pay File, the checkbook, the checks
xdotool key Down space           # from the newest, the one below it, selected
xdotool key alt+v                # &Void...
waitFocus "Void Check"
xdotool type "Lost in the mail"
xdotool key Return
waitFocus "Payquill Check History"
xdotool key Escape               # Close
waitFocus "Payquill Main Menu"
xdotool key ctrl+q
wait "$pid" 2>/dev/null || true
echo PASS
DRIVE
chmod +x "$work/drive.sh"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
    "$(dirname "$0")/../virtual_display.sh" "$work/drive.sh" "$folder" "$output" "$queue" \
    "$work/bills.csv"

failed() { echo "FAIL: $*"; exit 1; }
[ ! -e "$folder/TempRegister.txt" ] || failed "checks still wait after the run"
(cd "$folder" && ./payquill --positive-pay "$work/positive-pay.csv") || failed "--positive-pay failed"
pdftotext -layout "$folder/printed.pdf" "$work/printed.txt"
# Each check printed, in the order the forms took them (a business sheet holds three), with the
# payee and the amount as the PDF shows them; the positive pay file as Python's csv reads it.
python3 - "$work/positive-pay.csv" "$work/printed.txt" <<'PYTHON' || failed "the positive pay file is not what printed"
import csv, datetime, re, sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    raw = f.read()
assert not raw.startswith("\ufeff"), "a byte order mark"
assert raw.count("\r\n") == raw.count("\n") == 5, "lines not ended by CR LF: %r" % raw
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, strict=True))
assert rows[0] == ["Account", "CheckNumber", "Amount", "IssueDate", "Payee", "Status",
                   "VoidDate"], rows[0]

printed = open(sys.argv[2], encoding="utf-8").read()
payees = ["Ann Lee", "Smith, John", "Zo\u00eb Caf\u00e9", "Bolt Supply"]
# The order the payees come in on the pages is the order of the numbered forms.
order = sorted(payees, key=lambda p: printed.index(p))
assert order == payees, "printed in the order %s" % order
today = datetime.date.today().isoformat()
for number, (row, payee) in enumerate(zip(rows[1:], order), start=1001):
    account, check_no, amount, issued, written_to, status, voided = row
    assert account == "00012345", row
    assert check_no == str(number), row
    assert written_to == payee, row
    # The amount as the check shows it in figures: "$1,200.00" for 1200.00.
    figures = "$" + format(float(amount), ",.2f")
    line = next(l for l in printed.splitlines() if payee in l)
    assert figures in line, "%s not beside %s in: %s" % (figures, payee, line)
    assert re.fullmatch(r"\d+\.\d\d", amount), row
    assert issued == today, row
    assert (status, voided) == (("V", today) if number == 1003 else ("I", "")), row
assert len(rows) == 5, rows
print("the positive pay file reads back as printed:", rows[1:])
PYTHON
echo "PASS: imported through the window, printed, and told to the bank as printed"
