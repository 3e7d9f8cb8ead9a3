#!/usr/bin/env python3
"""Usage: column_check.py PNG LAYOUT_SH TEXT_HEIGHT RATIO

On a picture of the window laid out for a text height T (16 at the design's 120 dpi, 12 at 96,
19 at 144) and drawn at a device pixel ratio: the columns, as wide as the picture shows them, are
at least 64 * T / 16 wide and all five lie fully inside the grid's viewport; every header's ink
ends at least 2 pixels before its line, and no data cell's text reaches the line at its right."""
import sys

from window_picture import pixels, read_layout

png, layout_sh, text_height, ratio = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
rects, facts = read_layout(layout_sh)


def scaled(length):
    """The layout's rounding: n * T / 16, halves away from zero."""
    product = length * text_height
    return (product + 8) // 16 if text_height != 16 else length


def device(logical):
    return round(logical * ratio)


def strip(left, top, width, height):
    """Logical pixels from left to left + width, top to top + height, in device pixels."""
    return pixels(png, device(left), device(top), max(1, device(left + width) - device(left)),
                  max(1, device(top + height) - device(top)))


def dark(rgb):
    return sum(rgb) < 3 * 90


left, top, width, height = rects["StringGrid1"]
border, row_pitch = facts["GRID_BORDER"], facts["GRID_ROW_PITCH"]
viewport_left, viewport_top = scaled(left) + border, scaled(top) + border
failures = []

# Across the header row below its texts: the header's face, and at each column's end its dark
# edge and the line after it. The columns' pitch is where the second column's light edge starts.
scan_y = viewport_top + 20
scan = strip(viewport_left, scan_y, 5 * 2 * scaled(64), 1)
face = scan[device(3)]
light = scan[0]
starts = [x for x in range(1, len(scan)) if scan[x] == light and scan[x - 1] != light]
if not starts:
    sys.exit("no second header found along the header row")
pitch = round(starts[0] / ratio)
col_width = pitch - 1
# The line before the second header, in the colour of every header's dark edge.
edge_colour = scan[starts[0] - 1]
print("columns %d pixels wide, at least %d" % (col_width, scaled(64)))
if col_width < scaled(64):
    failures.append("the columns are %d pixels wide, less than %d" % (col_width, scaled(64)))

# Each column ends inside the grid: its header's line is there, not the scroll bar or the grid's
# border.
for col in range(5):
    edge = strip(viewport_left + col * pitch + col_width, scan_y, 1, 1)[0]
    if edge != edge_colour:
        failures.append("Column %d does not end inside the grid" % (col + 1))

# Each header's ink ends at least 2 pixels before its line: counted in device pixels from the ink's
# last column to where the line starts, after the header's dark edge, with a device pixel's leeway
# at a fractional ratio. Ink is what is darker than the face by a quarter of the way to black: the
# faintest edge of a smoothed glyph is not.
line_width = max(1, round(ratio))


def inked(rgb):
    return rgb not in (light, edge_colour) and sum(face) - sum(rgb) > sum(face) / 4


for col in range(5):
    cell_left, cell_top = viewport_left + col * pitch, viewport_top + 1
    across = device(cell_left + pitch) - device(cell_left)
    cell = strip(cell_left, cell_top, pitch, row_pitch - 3)
    down = len(cell) // across
    ink = [x for x in range(across) if any(inked(cell[y * across + x]) for y in range(down))]
    scan_row = cell[(down - 2) * across:(down - 1) * across]
    last_ink = max(ink) if ink else across
    edges = [x for x in range(last_ink + 1, across) if scan_row[x] == edge_colour]
    gap = (edges[0] + line_width if edges else across) - (last_ink + 1)
    if not ink or gap < int(2 * ratio):
        failures.append("the ink of header %d ends %d device pixels before its line" % (col + 1, gap))

# No data text on a cell's last pixel, just left of the grid line, nor on the line (the texts are
# drawn last, over both): three data rows, below the first one, which is selected.
for row_index in (2, 3, 4):
    y0 = viewport_top + row_index * row_pitch + 2
    for col in range(5):
        x = viewport_left + col * pitch + col_width - 1
        if any(dark(p) for p in strip(x, y0, 2, 20)):
            failures.append("the text of row %d, column %d reaches its right line" % (row_index, col + 1))
print("%d faults" % len(failures))
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
