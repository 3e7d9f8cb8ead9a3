#!/usr/bin/env python3
"""Usage: column_check.py PNG LAYOUT_SH TEXT_HEIGHT RATIO [texts]

On a picture of the window laid out for a text height T (16 at the design's 120 dpi, 12 at 96,
19 at 144) and drawn at a device pixel ratio: all five column headers lie fully inside the
grid's viewport; with "texts", no header's or data cell's text reaches the grid line at its
cell's right either."""
import sys

from window_picture import pixels, read_layout

png, layout_sh, text_height, ratio = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
check_texts = sys.argv[5:] == ["texts"]
rects, facts = read_layout(layout_sh)


def scaled(length):
    """The layout's rounding: n * T / 16, halves away from zero."""
    product = length * text_height
    return (product + 8) // 16 if text_height != 16 else length


def strip(left, top, width, height):
    return pixels(png, left, top, width, height)


def dark(rgb):
    return sum(rgb) < 3 * 90


left, top, width, height = rects["StringGrid1"]
grid_left, grid_top = scaled(left), scaled(top)
grid_right = scaled(left + width)
border = facts["GRID_BORDER"]
col_width = scaled(64)
pitch = col_width + 1
row_pitch = facts["GRID_ROW_PITCH"]
viewport_left = grid_left + border
# The viewport ends at the scroll bar, as wide as the style makes it; the last column must end
# before the grid's border in any case, and before the bar's first pixel, which is not the
# header's colour.
failures = []
header_y = grid_top + border + row_pitch // 2
row = strip(round(viewport_left * ratio), round(header_y * ratio), round((grid_right - border - viewport_left) * ratio), 1)
# Each header ends in a dark edge; the first column's shows its colour.
edge_colour = row[round((col_width - 1) * ratio)]
for col in range(5):
    edge = round((col * pitch + col_width - 1) * ratio)
    if edge >= len(row) or row[edge] != edge_colour:
        failures.append("Column %d does not end inside the grid" % (col + 1))
# No text on a cell's last pixel, just left of the grid line, nor on the line (the texts are drawn
# last, over both): the header and three data rows, below the first one, which is selected.
for row_index in (0, 2, 3, 4) if check_texts else ():
    y0 = grid_top + border + row_index * row_pitch + 2
    for col in range(5):
        x = viewport_left + col * pitch + col_width - 1
        last_pixels = strip(round(x * ratio), round(y0 * ratio), max(1, round(2 * ratio)), round(20 * ratio))
        if any(dark(p) for p in last_pixels):
            failures.append("the text of row %d, column %d reaches its right line" % (row_index, col + 1))
print("columns %d pixels wide; %d faults" % (col_width, len(failures)))
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
