#!/usr/bin/env python3
"""Usage: line_check.py PNG LAYOUT_SH RATIO

Measures, on a picture of the window at 120 dpi and a device pixel ratio of RATIO, the grid's
lines: down a column inside the data rows, every horizontal line between two visible data rows
has one width; across a data row, every vertical line between two data cells has one width; and
the grid's border is as wide on its left as along its top."""
import sys

from window_picture import pixels, read_layout

png, layout_sh, ratio = sys.argv[1], sys.argv[2], float(sys.argv[3])
rects, facts = read_layout(layout_sh)
border, pitch_row, pitch_col = facts["GRID_BORDER"], facts["GRID_ROW_PITCH"], facts["GRID_COL_PITCH"]


def strip(left, top, width, height):
    return pixels(png, left, top, width, height)


def runs_between(colours, background):
    """Lengths of the runs that lie between runs of the background colour."""
    runs, current, seen_background = [], 0, False
    for colour in colours:
        if colour == background:
            if current and seen_background:
                runs.append(current)
            current, seen_background = 0, True
        else:
            current += 1
    return runs


left, top, width, height = rects["StringGrid1"]
inner_left, inner_top = left + border, top + border
failures = []
# Down the right part of column 1, where no text is, from the third data row to the seventh: the
# first data row is selected, and the last one in view is cut by the grid's edge.
x = round((inner_left + 50) * ratio)
y0 = round((inner_top + 3 * pitch_row) * ratio)
y1 = round((inner_top + 8 * pitch_row) * ratio)
column = strip(x, y0, 1, y1 - y0)
background = max(set(column), key=column.count)
rows = runs_between(column, background)
# Across the fifth data row, below its text, over the lines between the five data cells.
y = round((inner_top + 5 * pitch_row + 21) * ratio)
x0 = round((inner_left + 10) * ratio)
x1 = round((inner_left + 4 * pitch_col + 40) * ratio)
across = strip(x0, y, x1 - x0, 1)
cols = runs_between(across, background)
# Into the grid from the window around it, along a data row and down through a header cell: the
# border's dark edge, the first run of pixels that are neither the window's nor the cells'.


def border_run(colours):
    outside = colours[0]
    run = 0
    for colour in colours[1:]:
        if colour == outside and run == 0:
            continue
        if colour in (outside, background) and run:
            break
        run += 1
    return run


left_border = border_run(strip(round((left - 2) * ratio), round((inner_top + 4 * pitch_row + 10) * ratio), 12, 1))
top_border = border_run(strip(round((inner_left + pitch_col + 30) * ratio), round((top - 2) * ratio), 1, 12))
print("at ratio %s: lines between rows %s, between columns %s, border %s left and %s on top"
      % (ratio, rows, cols, left_border, top_border))
if left_border != top_border or left_border == 0:
    failures.append("the border is %s pixels on the left and %s on top" % (left_border, top_border))
if len(rows) < 4 or len(set(rows)) != 1:
    failures.append("the lines between rows are not of one width: %s" % rows)
if len(cols) != 4 or len(set(cols)) != 1:
    failures.append("the lines between columns are not of one width: %s" % cols)
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
