#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under a virtual X server of its own. The server picks a free display number
# itself (-displayfd), so tests that run side by side never race for one; it never resets, so
# a program started just after another client left finds it; and only holders of its cookie may
# connect.
#   virtual_display.sh <command> [arguments...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh installs it)"; exit 1; }
scratch=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY=$scratch/Xauthority
touch "$XAUTHORITY" "$scratch/server"
# The server accepts any cookie in its file; the display part of this entry does not matter.
xauth -q -f "$scratch/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$scratch/display"
# -noreset: a server resets when its last client leaves, and refuses connections while it does;
# the programs and xdotool come and go.
Xvfb -displayfd 3 -auth "$scratch/server" -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$scratch/display" >"$scratch/server.log" 2>&1 &
server=$!
read -r number <"$scratch/display" || { cat "$scratch/server.log"; echo "Xvfb did not start"; exit 1; }
xauth -q add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
export DISPLAY=":$number"
"$@"
