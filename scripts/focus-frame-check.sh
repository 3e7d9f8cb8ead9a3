#!/usr/bin/env bash
# Usage: focus-frame-check.sh PROGRAM
# On the X server of DISPLAY, at 120 dpi: starts PROGRAM, clicks row 3 of the grid, which does
# not have the focus before, and checks on the window's pixels that a dotted focus frame now
# runs along the top of the selected row: every other pixel of it in one colour, which none of
# the pixels between them has.
set -euo pipefail
program="$1"
source "$(dirname "$0")/program-window.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'

start_program "$program"
find_window

# The grid's viewport starts inside its border; row 3 is the fourth row, the header row first.
# shellcheck source=/dev/null
source "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"
read -r grid_left grid_top _ _ <<<"$StringGrid1_RECT"
viewport_left=$((grid_left + GRID_BORDER))
row_top=$((grid_top + GRID_BORDER + 3 * GRID_ROW_PITCH))
frame_width=$((5 * GRID_COL_PITCH - 1))
# The pixels of the frame's top edge, as colours, one per line.
top_edge() {
    import -window "$window" "$tmp/shot.png" 2>/dev/null || return 0
    convert "$tmp/shot.png" -crop "${frame_width}x1+$viewport_left+$row_top" +repage -depth 8 txt:- | awk 'NR > 1 { print $3 }'
}
dotted() {
    # Every other pixel, from the first, in one colour that no pixel between them has.
    awk -v width="$frame_width" 'NR == 1 { dot = $1 } { if ((NR % 2 == 1) != ($1 == dot)) bad = 1 }
         END { exit !(NR == width && !bad) }'
}

# Wait until the window is painted, then click row 3.
for _ in $(seq 100); do
    [ "$(top_edge | wc -l)" -eq "$frame_width" ] && break
    sleep 0.05
done
xdotool mousemove --window "$window" $((viewport_left + 34)) $((row_top + 12)) click 1
for _ in $(seq 100); do
    if top_edge | dotted; then
        echo "the clicked row has a dotted focus frame: $(top_edge | sort | uniq -c | tr -s ' ' | tr '\n' ';')"
        exit 0
    fi
    sleep 0.05
done
echo "no focus frame along the top of the clicked row; its colours: $(top_edge | sort | uniq -c | tr '\n' ';')" >&2
exit 1
