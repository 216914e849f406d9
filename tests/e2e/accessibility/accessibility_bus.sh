# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's accessibility bus for a test, on a private session bus (dbus-run-session), never
# the user's. On the host, the test script sourcing this: requireAccessibilityBus skips (through
# the script's skip) without the tools, and runOnPrivateBus <script> [arguments...] runs the
# script under a virtual X server and a private session bus of its own, with the test's work
# folder (work) as its runtime folder and home. Inside that bus, the script sourcing this:
# startAccessibilityBus starts the AT-SPI bus on it and has the programs started after it
# expose their windows there; a screen reader's view of them is read with atspi_probe.py.
# stopAccessibilityBus stops it.

requireAccessibilityBus() {
    command -v dbus-run-session >/dev/null ||
        skip "dbus-run-session is not installed (package dbus-bin)"
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        skip "python3 cannot reach Atspi (packages python3-gi, gir1.2-atspi-2.0)"
}

# Returns the script's own status, 77 (skipped) too, whether or not the caller stops on errors.
runOnPrivateBus() {
    local status errexit=${-//[^e]/}
    set +e
    # The private session bus's own notes are no part of the test's.
    env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" LC_ALL=C.UTF-8 \
        "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh" dbus-run-session -- "$@" 2>&1 |
        grep -v -e '^dbus-daemon' -e 'SpiRegistry daemon'
    status=${PIPESTATUS[0]}
    [ -z "$errexit" ] || set -e
    return "$status"
}

startAccessibilityBus() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || { echo "SKIPPED: $launcher is missing (package at-spi2-core)"; exit 77; }
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    bus_launcher=$!
    for _ in $(seq 100); do
        dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.1
    done
    # Qt exposes its windows on the bus only when asked, as a running screen reader asks.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

stopAccessibilityBus() {
    [ -n "${bus_launcher:-}" ] && kill "$bus_launcher" 2>/dev/null || true
}
