#!/usr/bin/env bash
# Usage: xvfb-screenshot.sh PROGRAM PNG [EXPECTED_WIDTHxHEIGHT]
# Starts PROGRAM on its own virtual X server at 120 dpi, waits for its window, saves a picture
# of the window as PNG, checks its size when asked to, and closes the program.
set -euo pipefail
program="$1"
png="$2"
expected="${3:-}"

tmp="$(mktemp -d)"
# Ends a process: politely first, then for certain.
stop() {
    local pid="$1"
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    [ -n "${app_pid:-}" ] && stop "$app_pid"
    [ -n "${xvfb_pid:-}" ] && stop "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT

# -displayfd picks a free display number and tells it once the server is ready.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -noreset -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$tmp/display")"
echo 'Xft.dpi: 120' | xrdb -merge

mkdir -m 700 "$tmp/runtime"
# A real X server, whatever the caller's platform setting.
unset QT_QPA_PLATFORM QT_FONT_DPI WAYLAND_DISPLAY
XDG_RUNTIME_DIR="$tmp/runtime" "$program" &
app_pid=$!

window=""
for _ in $(seq 200); do
    window="$(xwininfo -root -tree 2>/dev/null | awk '/"ShuntLine demo"/ { print $1; exit }')"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 0.5 # let the first frame be painted

mkdir -p "$(dirname "$png")"
import -window "$window" "$png"
size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
if [ -n "$expected" ] && [ "$size" != "$expected" ]; then
    echo "the window's client area is $size, not $expected" >&2
    exit 1
fi
echo "window $size"
