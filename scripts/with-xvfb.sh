#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Runs COMMAND on a virtual X server of its own at 120 dpi, the layout's own resolution, with a
# private runtime folder, and stops the server afterwards. COMMAND's exit code is the result.
# SHUNTLINE_XFT_DPI sets another resolution, SHUNTLINE_XVFB_SCREEN another screen size.
set -euo pipefail

tmp="$(mktemp -d)"
cleanup() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# -displayfd picks a free display number and tells it once the server is ready.
Xvfb -displayfd 3 -screen 0 "${SHUNTLINE_XVFB_SCREEN:-1600x1000}x24" -noreset -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
    cat "$tmp/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi

export DISPLAY=":$(cat "$tmp/display")"
echo "Xft.dpi: ${SHUNTLINE_XFT_DPI:-120}" | xrdb -merge
# A real X server, whatever the caller's platform setting.
unset QT_QPA_PLATFORM QT_FONT_DPI WAYLAND_DISPLAY
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"
# No session bus: nothing here needs one, and libdbus would otherwise start one of its own.
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
