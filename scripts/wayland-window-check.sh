#!/usr/bin/env bash
# Usage: wayland-window-check.sh PROGRAM WIDTHxHEIGHT
# In the Wayland session of WAYLAND_DISPLAY: starts PROGRAM natively (Qt's Wayland platform,
# drawing no title bar of its own, so that the surface is the client area), waits until its
# window is on the compositor, checks the window's size, ends it as a session would, and checks
# that it exited with code 0 and printed nothing.
set -euo pipefail
program="$1"
expected="$2"
source "$(dirname "$0")/started.sh"
log="$(mktemp)"
at_exit 'rm -f "$log"'

# libwayland's own protocol log shows what the program tells the compositor.
WAYLAND_DEBUG=client QT_WAYLAND_DISABLE_WINDOWDECORATION=1 start_bg "$program" 2>"$log"
app_pid="$last_pid"
size=""
for _ in $(seq 200); do
    # The window's size, once a buffer of it has been handed over.
    if grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log"; then
        size="$(sed -n 's/.*xdg_surface@[0-9]*\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p' "$log" | tail -n 1)"
        break
    fi
    running "$app_pid" || break
    sleep 0.05
done
if [ -z "$size" ]; then
    grep -v '^\[' "$log" >&2 || true
    echo "no window appeared on the compositor" >&2
    exit 1
fi
if [ "$size" != "$expected" ]; then
    echo "the window is $size, not $expected" >&2
    exit 1
fi

signal_pid TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
forget_pid "$app_pid"
# Everything but the protocol log is the program's own output.
if [ "$status" -ne 0 ] || grep -qv '^\[' "$log"; then
    grep -v '^\[' "$log" >&2 || true
    echo "the program ended with exit code $status and printed the above" >&2
    exit 1
fi
echo "window $size on Wayland"
