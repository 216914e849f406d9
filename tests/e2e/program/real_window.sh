#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a virtual X server shows its splash window; without any display it
# says so in one line instead of crashing.
#   real_window.sh <payquill executable>
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Without a display: one clear line on stderr and a failing exit status.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" 2>&1 >/dev/null)
status=$?
set -e
lines=$(printf '%s\n' "$message" | wc -l)
if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -q "xvfb-run" <<<"$message"; then
    echo "FAIL: without a display the program said (status $status):"
    printf '%s\n' "$message"
    exit 1
fi

# Under Xvfb: a window titled "Payquill by QUORVANE Co" appears. The program runs from a folder
# of its own, the folder its single-instance lock guards, so a copy the developer has open does
# not get in the way; Qt's runtime folder is the test's own as well.
mkdir -m 700 "$work/runtime"
cp "$exe" "$work/payquill"
cat >"$work/look.sh" <<'LOOK'
#!/usr/bin/env bash
"$1" &
pid=$!
for _ in $(seq 1 50); do
    if xwininfo -root -tree | grep -q '"Payquill by QUORVANE Co"'; then
        kill "$pid"
        exit 0
    fi
    sleep 0.2
done
kill "$pid" 2>/dev/null
xwininfo -root -tree
exit 1
LOOK
chmod +x "$work/look.sh"
if ! env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$(dirname "$0")/../virtual_display.sh" "$work/look.sh" "$work/payquill"; then
    echo "FAIL: no window titled \"Payquill by QUORVANE Co\" appeared"
    exit 1
fi
# The run left no file beside the program but the program itself.
leftovers=$(ls -A "$work" | grep -v -E '^(payquill|look.sh|runtime)$' || true)
if [ -n "$leftovers" ]; then
    echo "FAIL: the run left files beside the program: $leftovers"
    exit 1
fi
echo "PASS"
