#!/usr/bin/env bash
# Usage: focus-frame-check.sh PROGRAM
# On the X server of DISPLAY, at 120 dpi: starts PROGRAM, clicks row 3 of the grid, which does
# not have the focus before, and checks on the window's pixels that the style's focus frame now
# runs along the top of the selected row: once Tab has taken the focus on, the same row is
# selected still, and most of that line is another colour then.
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
# The colour most of an edge has, and how many pixels of two edges differ.
dominant() { sort "$1" | uniq -c | sort -rn | awk 'NR == 1 { print $2 }'; }
differing() { paste -d ' ' "$1" "$2" | awk '$1 != $2 { n++ } END { print n + 0 }'; }
# Waits until the edge, saved as FILE, is whole and passes the check CHECK FILE.
wait_for_edge() {
    for _ in $(seq 100); do
        top_edge >"$1"
        [ "$(wc -l <"$1")" -eq "$frame_width" ] && "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}
painted() { [ -n "$(dominant "$1")" ]; }
selected() { [ "$(dominant "$1")" != "$(dominant "$tmp/before")" ]; }
unfocused() { selected "$1" && [ "$(differing "$tmp/focused" "$1")" -ge $((frame_width * 9 / 10)) ]; }

wait_for_edge "$tmp/before" painted || { echo "the window was never painted" >&2; exit 1; }
# Clicked, row 3 is selected and has the focus; Tab then takes the focus on to the next control
# and leaves the selection.
xdotool mousemove --window "$window" $((viewport_left + 34)) $((row_top + 12)) click 1
wait_for_edge "$tmp/focused" selected || { echo "the click selected no row" >&2; exit 1; }
xdotool key --window "$window" Tab
if wait_for_edge "$tmp/unfocused" unfocused; then
    echo "the clicked row shows the focus frame while the grid has the focus: $(differing "$tmp/focused" "$tmp/unfocused")" \
        "of $frame_width pixels of its top edge change as the focus leaves"
    exit 0
fi
echo "no focus frame along the top of the clicked row; with the focus: $(sort "$tmp/focused" | uniq -c | tr '\n' ';')" \
    "without: $(sort "$tmp/unfocused" | uniq -c | tr '\n' ';')" >&2
exit 1
