# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for driving the real program's windows from the keyboard in a virtual X server, to be
# sourced by the scripts that run there. There is no window manager in such a server: when a box
# closes and the focus goes nowhere, waitFocus hands it to the window shown, as a desktop would.

fail() {
    echo "FAIL: $*"
    xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null || true
    exit 1
}

focused() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# A title as a regular expression that matches it alone ("Correctly?" has a question mark).
regexOf() { sed 's/[.*?+(){}|$]/[&]/g' <<<"$1"; }

# Waits until the window with the keyboard focus has this title.
waitFocus() {
    for _ in $(seq 300); do
        [ "$(focused)" = "$1" ] && return 0
        if [ -z "$(focused)" ]; then
            xdotool search --onlyvisible --name "^$(regexOf "$1")\$" windowfocus 2>/dev/null || true
        fi
        sleep 0.1
    done
    fail "the focus never came to \"$1\" (it is on \"$(focused)\")"
}

# Starts the program in its data folder (folder, set by the sourcing script) as pid, on to the menu.
startAtMainMenu() {
    (cd "$folder" && ./payquill) &
    pid=$!
    waitFocus "Payquill by QUORVANE Co"
    xdotool key Return           # Continue
    waitFocus "Payquill Main Menu"
}

# Ctrl+Q on the main menu, and the program (pid) gone within five seconds.
quitWithCtrlQ() {
    xdotool key ctrl+q
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$pid" 2>/dev/null || fail "Ctrl+Q did not end the program"
}

# The question after every run: every check printed correctly.
allPrinted() {
    waitFocus "Did Every Check Print Correctly?"
    xdotool key alt+a
}

# From the ready-to-print frame, its Print Checks in the focus, through the print dialog.
printNow() {
    xdotool key Return           # Print Checks, which has the focus
    waitFocus Print
    xdotool key Return           # the print dialog's Print, on the default printer
}

# The same, every check printed correctly, and back at the menu.
printWaiting() {
    printNow
    allPrinted
    waitFocus "Payquill Main Menu"
}

# Waits until this many visible windows carry the title.
waitWindows() {
    for _ in $(seq 300); do
        [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "there were never $2 windows titled \"$1\""
}

# Waits until the file is there.
waitFile() {
    for _ in $(seq 300); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 never appeared"
}

# Waits for the print queue to finish its job and keeps the document it wrote as <file>; the
# sourcing script sets output and queue.
printed() {
    for _ in $(seq 300); do
        [ -s "$output" ] && [ -z "$(lpstat -W not-completed -o "$queue")" ] && break
        sleep 0.1
    done
    [ -s "$output" ] || fail "the queue wrote no document"
    mv "$output" "$1"
}

# Waits until the register file (register, set by the sourcing script) holds <bytes>; <when> names
# the step for the failure.
waitRegister() {
    for _ in $(seq 300); do [ "$(stat -c %s "$register" 2>/dev/null)" = "$1" ] && return 0; sleep 0.1; done
    fail "$2: the register does not hold $1 bytes"
}
