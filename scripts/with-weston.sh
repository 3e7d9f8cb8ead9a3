#!/usr/bin/env bash
# Usage: with-weston.sh COMMAND [ARGS...]
# Runs COMMAND in a Wayland session of its own: a headless Weston compositor with a 1600 x 1000
# output, no X server, a private runtime folder. Stops the compositor afterwards. COMMAND's exit
# code is the result.
set -euo pipefail

tmp="$(mktemp -d)"
cleanup() {
    if [ -n "${weston_pid:-}" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"
socket="shuntline-test"
weston --backend=headless-backend.so --socket="$socket" --width=1600 --height=1000 --idle-time=0 \
    >"$tmp/weston.log" 2>&1 &
weston_pid=$!
# The compositor is ready once its socket exists.
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    cat "$tmp/weston.log" >&2
    echo "weston did not start" >&2
    exit 1
fi

export WAYLAND_DISPLAY="$socket"
# Wayland only: no X server to fall back to, whatever the caller's session has.
unset DISPLAY QT_QPA_PLATFORM QT_FONT_DPI
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
