#!/usr/bin/env bash
# Usage: window-screenshot.sh PROGRAM PNG [EXPECTED_WIDTHxHEIGHT]
# On the X server of DISPLAY: starts PROGRAM, waits for its window, saves a picture of the
# window as PNG, checks its size when asked to, and closes the program.
set -euo pipefail
program="$1"
png="$2"
expected="${3:-}"
source "$(dirname "$0")/program-window.sh"

start_program "$program"
find_window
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
