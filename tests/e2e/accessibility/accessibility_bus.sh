# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's accessibility bus for a test, to be sourced inside a private session bus
# (dbus-run-session), never the user's: startAccessibilityBus starts the AT-SPI bus on it and
# has the programs started after it expose their windows there; a screen reader's view of them
# is read with atspi_probe.py. stopAccessibilityBus stops it.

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
