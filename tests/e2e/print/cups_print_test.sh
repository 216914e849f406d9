#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints checks through a real print spooler: a private cupsd of its own (own configuration,
# own socket, nothing of the system's touched) with a PDF queue that writes to a file, then
# checks the texts of the document the queue wrote. A stopped queue holds the job and the run
# has printed; a queue that rejects jobs makes a failed run. With the queue as the default
# destination, the given test programs run too: Qt loads its printer description, as it does
# on a user's machine with a printer, while every other test sees no spooler at all. Skips
# (exit 77), saying why, when not root or when cupsd cannot run here; scripts/setup.sh installs
# the cups packages.
#   cups_print_test.sh <cups_print_run program> [<test program>...]
set -euo pipefail

program=${1:?usage: cups_print_test.sh <cups_print_run program> [<test program>...]}
shift
testPrograms=("$@")
work=$(mktemp -d /tmp/payquill-cups.XXXXXX)
cleanup() {
    stop_private_cupsd
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/private_cupsd.sh"
queue=PayquillChecks
output=$work/out/checks.pdf
start_private_cupsd "$work" "$queue" "$output"
# The user's own CUPS settings (~/.cups), default printer and language play no part.
export HOME=$work/home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
unset PRINTER LPDEST

# The printable area of Letter paper as the printer description gives it, in points from the
# bottom-left corner: its left and top edges, in inches from the top-left corner.
read -r left top < <(sed -n 's/^\*ImageableArea Letter\/[^:]*: *"\([0-9.]*\) [0-9.]* [0-9.]* \([0-9.]*\)".*/\1 \2/p' "$ppd" |
    awk '{ printf "%.4f %.4f\n", $1 / 72, (792 - $2) / 72 }')
[ -n "${top:-}" ] || { echo "no Letter printable area in $ppd"; exit 1; }

status=0
failed() {
    echo "FAIL: $*"
    status=1
}
# Every job the queue ever took, and a wait for the last one to be done: a queue's output file
# is complete a moment before its job.
allJobs() { lpstat -W all -o "$queue" | wc -l; }
settle() {
    for _ in $(seq 300); do
        [ -z "$(lpstat -W not-completed -o "$queue")" ] && return
        sleep 0.1
    done
    failed "a job never finished: $(lpstat -W not-completed -o "$queue")"
}

# Qt fetches the default printer's description when a program makes its first QPrinter.
fetches() { grep -cF "GET /printers/$queue.ppd" "$work/log/access_log" || true; }
for test in "${testPrograms[@]}"; do
    echo "== $(basename "$test") with $queue as the default printer"
    before=$(fetches)
    "$test" --gtest_brief=1 || failed "$(basename "$test")"
    [ "$(fetches)" -gt "$before" ] ||
        failed "$(basename "$test") did not load the printer description"
done

echo "== 3-On-A-Page"
rm -f "$output"
"$program" print "$queue" "$output" 3-On-A-Page "$left" "$top" || failed "3-On-A-Page"

# A stopped queue still takes the job and holds it: the run has printed, and the checks come out
# once the queue is started again.
echo "== Wallet, on a stopped queue"
rm -f "$output"
settle
cupsdisable "$queue"
cat >"$work/resume.sh" <<RESUME
set -e
[ ! -e "$output" ] || { echo "the stopped queue printed"; exit 1; }
[ "\$(lpstat -W not-completed -o "$queue" | wc -l)" -eq 1 ] ||
    { echo "the stopped queue holds no job"; exit 1; }
cupsenable "$queue"
RESUME
"$program" print "$queue" "$output" Wallet "$left" "$top" "bash $work/resume.sh" ||
    failed "Wallet on a stopped queue"
cupsenable "$queue" # should the run have stopped before resuming it

# A queue that rejects jobs: the document then ended, and a whole run, fail with the reason.
echo "== a queue rejecting jobs"
settle
rm -f "$output"
taken=$(allJobs)
"$program" refused "$queue" "cupsreject $queue" || failed "rejecting queue"
[ "$(allJobs)" -eq "$taken" ] || failed "the rejecting queue took a job"
[ ! -e "$output" ] || failed "the rejecting queue printed"

if [ $status -ne 0 ]; then
    echo "-- spooler log"
    cat "$work/log/error_log" || true
fi
exit $status
