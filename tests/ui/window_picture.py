"""What the pixel checks share: the layout the build writes, and the colours of a region of a
picture of the window, read through ImageMagick."""
import subprocess


def read_layout(layout_sh):
    """The controls' rectangles at 120 dpi, by name, and the grid's numbers (GRID_...)."""
    rects, facts = {}, {}
    for line in open(layout_sh):
        if "_RECT=" in line:
            name, value = line.strip().split("_RECT=")
            rects[name] = [int(v) for v in value.strip('"').split()]
        elif line.startswith("GRID_"):
            name, value = line.strip().split("=")
            facts[name] = int(value)
    return rects, facts


def pixels(png, left, top, width, height):
    """The colours of a region of device pixels, row by row, as (r, g, b)."""
    out = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage",
                          "-depth", "8", "-alpha", "off", "txt:-"], check=True, capture_output=True,
                         text=True).stdout
    return [tuple(int(float(c)) for c in line.split("(")[1].split(")")[0].split(",")[:3])
            for line in out.splitlines()[1:]]
