#!/usr/bin/env bash
# Usage: window-screenshot.sh PROGRAM PNG [EXPECTED_WIDTHxHEIGHT]
# On the X server of DISPLAY: starts PROGRAM, waits for its window, saves a picture of the
# window as PNG, checks its size when asked to, and closes the program.
set -euo pipefail
program="$1"
png="$2"
expected="${3:-}"

# Ends the program: politely first, then for certain.
stop() {
    kill "$app_pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

"$program" &
app_pid=$!
trap stop EXIT

window=""
for _ in $(seq 200); do
    window="$(xwininfo -root -tree 2>/dev/null | awk '/"ShuntLine demo"/ { print $1; exit }')"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
mkdir -p "$(dirname "$png")"
# Until the first frame is painted the window is one flat colour.
painted=""
for _ in $(seq 200); do
    if import -window "$window" "$png" 2>/dev/null && [ "$(identify -format '%k' "$png")" -gt 16 ]; then
        painted=yes
        break
    fi
    sleep 0.05
done
[ -n "$painted" ] || { echo "the window was never painted" >&2; exit 1; }
size="$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
if [ -n "$expected" ] && [ "$size" != "$expected" ]; then
    echo "the window's client area is $size, not $expected" >&2
    exit 1
fi
echo "window $size"
