#!/usr/bin/env bash
# Usage: window-screenshot.sh PROGRAM PNG [EXPECTED_WIDTHxHEIGHT]
# On the X server of DISPLAY: starts PROGRAM, waits for its window, saves a picture of the
# window as PNG, checks its size when asked to, and closes the program. SHUNTLINE_LOCALE (he_IL,
# say) gives the program alone that language and locale.
set -euo pipefail
program="$1"
png="$2"
expected="${3:-}"
source "$(dirname "$0")/program-window.sh"

if [ -n "${SHUNTLINE_LOCALE:-}" ]; then
    start_program env LANG="$SHUNTLINE_LOCALE.UTF-8" LANGUAGE="${SHUNTLINE_LOCALE%%_*}" "$program"
else
    start_program "$program"
fi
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
