#!/usr/bin/env python3
"""Usage: colour_check.py PNG LAYOUT_SH designed|readable

Measures, on a picture of the window at 120 dpi, the text panel's paper and text and the footer
link against what lies behind it. "designed": the panel's paper is (255, 255, 221) with black
text and the link pure blue. "readable": the panel's paper is still that yellow, and the text
and the link each have a contrast of at least 4.5:1 on their backgrounds."""
import collections
import sys

from window_picture import contrast, pixels, read_layout

png, layout_sh, mode = sys.argv[1], sys.argv[2], sys.argv[3]


def region(name, inset_left, inset_top, inset_right, inset_bottom):
    left, top, width, height = read_layout(layout_sh)[0][name]
    return pixels(png, left + inset_left, top + inset_top, width - inset_left - inset_right,
                  height - inset_top - inset_bottom)


failures = []
# Inside the panel's frame, left of its scroll bar; the footer's whole strip.
panel = region("Memo1", 4, 4, 24, 4)
footer = region("StaticText1", 0, 0, 0, 0)
for what, colours in (("the text panel", panel), ("the footer", footer)):
    background = collections.Counter(colours).most_common(1)[0][0]
    text = max(colours, key=lambda c: contrast(c, background))
    ratio = contrast(text, background)
    print("%s: background %s, text %s, contrast %.2f:1" % (what, background, text, ratio))
    if what == "the text panel" and background != (255, 255, 221):
        failures.append("the panel's paper is %s, not (255, 255, 221)" % (background,))
    if mode == "readable" and ratio < 4.5:
        failures.append("%s's text has a contrast of %.2f:1" % (what, ratio))
if mode == "designed":
    if (0, 0, 0) not in panel:
        failures.append("the panel's text is not black")
    if (0, 0, 255) not in footer:
        failures.append("the link is not pure blue")
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
