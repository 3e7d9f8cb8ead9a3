#!/usr/bin/env python3
"""Usage: ink_check.py LAYOUT_SH REFERENCE_PNG PNG...

On pictures of the window at 120 dpi: the ink of the grid's headers and of the cells of its
second column in the rows in view spans as many pixels on every picture as on the reference, to
a pixel, and no cell's text runs into its right edge. A font other than the window's shows as
wider ink and as cut-off text."""
import sys
from collections import Counter

from window_picture import pixels, read_layout

layout_sh, reference, others = sys.argv[1], sys.argv[2], sys.argv[3:]
rects, facts = read_layout(layout_sh)
left, top, _, height = rects["StringGrid1"]
border, row_pitch, col_pitch = facts["GRID_BORDER"], facts["GRID_ROW_PITCH"], facts["GRID_COL_PITCH"]
rows = (height - 2 * border) // row_pitch


def inks(png):
    """For the header row and each data row in view: the ink's width in the cell of column 2."""
    found = []
    for row in range(rows):
        x, y = left + border + col_pitch, top + border + row * row_pitch
        cell = pixels(png, x + 1, y + 2, col_pitch - 3, row_pitch - 4)
        width = col_pitch - 3
        background = Counter(cell).most_common(1)[0][0]
        columns = [i % width for i, rgb in enumerate(cell)
                   if sum(abs(a - b) for a, b in zip(rgb, background)) > 120]
        found.append((min(columns), max(columns)) if columns else None)
    return found


expected = inks(reference)
failures = 0
for png in others:
    seen = inks(png)
    for row, (want, got) in enumerate(zip(expected, seen)):
        wide = lambda span: span[1] - span[0] + 1 if span else 0
        if abs(wide(want) - wide(got)) > 1 or (got and got[1] >= col_pitch - 4):
            print("%s: row %d's ink in column 2 is %d pixels wide, %d with no theme%s"
                  % (png, row, wide(got), wide(want), ", cut off at the cell's edge" if got and got[1] >= col_pitch - 4
                     else ""))
            failures += 1
if failures:
    sys.exit(1)
print("the grid's text is as wide under every theme as with none: %s" % [span for span in expected])
