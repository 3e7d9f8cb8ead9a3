#!/usr/bin/env python3
"""Usage: focus_check.py LAYOUT_SH THEME PNG...

On pictures of the window at 120 dpi, each taken after one more press of Tab: every control that
takes the focus (the text panel, the grid, every button) shows it on one of the pictures, against
the next one, where it has lost it, with a ring at least one pixel wide all round, each pixel of
which has a contrast of at least 3 to 1 between the two pictures (WCAG 2's relative luminance).
Prints, for each control, the ring's size and its weakest and median contrast."""
import sys

from window_picture import contrast, picture, read_layout

CONTROLS = ["Memo1", "StringGrid1", "TopBtn", "UpBtn", "DownBtn", "UpPageBtn", "DownPageBtn", "BottomBtn",
            "TimingBtn", "TimingBtn2", "DravelBtn"]
# Of each side of the ring, this share must stand out; a style's rounded corners may not.
SIDE_SHARE = 0.9


def ring(focused, unfocused, rect):
    """The ring that stands out in rect, grown by two pixels: (size, weakest, median), or None."""
    left, top, width, height = rect[0] - 2, rect[1] - 2, rect[2] + 4, rect[3] + 4
    strong = {}
    for y in range(top, top + height):
        for x in range(left, left + width):
            a, b = focused[y][x], unfocused[y][x]
            if a != b:
                ratio = contrast(a, b)
                if ratio >= 3:
                    strong[(x, y)] = ratio
    if not strong:
        return None
    xs = [x for x, _ in strong]
    ys = [y for _, y in strong]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    if x1 - x0 < 8 or y1 - y0 < 8:
        return None
    sides = [[(x, y0) for x in range(x0, x1 + 1)], [(x, y1) for x in range(x0, x1 + 1)],
             [(x0, y) for y in range(y0, y1 + 1)], [(x1, y) for y in range(y0, y1 + 1)]]
    for side in sides:
        if sum(1 for p in side if p in strong) < SIDE_SHARE * len(side):
            return None
    on_ring = sorted(strong[p] for side in sides for p in side if p in strong)
    return (x1 - x0 + 1, y1 - y0 + 1), on_ring[0], on_ring[len(on_ring) // 2]


def main():
    layout_sh, theme, pngs = sys.argv[1], sys.argv[2], sys.argv[3:]
    rects, _ = read_layout(layout_sh)
    pictures = [picture(png)[2] for png in pngs]
    failures = 0
    for name in CONTROLS:
        found = None
        for before, after in zip(pictures, pictures[1:]):
            found = ring(before, after, rects[name])
            if found:
                break
        if found:
            (w, h), weakest, median = found
            print("%s: %s shows its focus with a ring of %dx%d, contrast %.2f at the weakest, %.2f median"
                  % (theme, name, w, h, weakest, median))
        else:
            print("%s: %s shows no ring of 3:1 all round when it has the focus" % (theme, name))
            failures += 1
    sys.exit(1 if failures else 0)


main()
