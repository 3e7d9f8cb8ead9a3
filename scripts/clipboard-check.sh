#!/usr/bin/env bash
# Usage: clipboard-check.sh PROGRAM
# On the X server of DISPLAY, at 120 dpi: starts PROGRAM, selects rows 3 to 5 of the grid with a
# click and a Shift-click, presses Ctrl+C, and checks that the X clipboard holds exactly those
# three rows, one line each, their cells separated by tabs.
set -euo pipefail
program="$1"
source "$(dirname "$0")/program-window.sh"

start_program "$program"
find_window

# shellcheck source=/dev/null
source "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"
read -r grid_left grid_top _ _ <<<"$StringGrid1_RECT"
# Row r is the (r + 1)th, the header row first.
row_y() { echo $((grid_top + GRID_BORDER + $1 * GRID_ROW_PITCH + 12)); }
x=$((grid_left + GRID_BORDER + 34))
xdotool mousemove --window "$window" "$x" "$(row_y 3)" click 1
xdotool mousemove --window "$window" "$x" "$(row_y 5)" keydown shift click 1 keyup shift
xdotool key --window "$window" ctrl+c
expected="$(printf '3\tCCCC1\tCCCC2\tCCCC3\tCCCC4\n4\tDDDD1\tDDDD2\tDDDD3\tDDDD4\n5\tEEEE1\tEEEE2\tEEEE3\tEEEE4')"
copied=""
for _ in $(seq 100); do
    # The program owns the clipboard and answers for it while it runs.
    copied="$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)"
    [ "$copied" != "$expected" ] || break
    sleep 0.05
done
if [ "$copied" != "$expected" ]; then
    printf 'the clipboard holds %q, not the rows 3 to 5\n' "$copied" >&2
    exit 1
fi
echo "Ctrl+C put rows 3 to 5 on the clipboard, tab-separated, one line each"
