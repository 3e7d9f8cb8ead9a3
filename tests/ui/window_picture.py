"""What the pixel checks share: the layout the build writes, the colours of a region or of the
whole of a picture of the window, read through ImageMagick, and WCAG 2's contrast of two colours."""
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


def picture(png):
    """The picture as (width, height, rows of (r, g, b))."""
    data = subprocess.run(["convert", png, "-depth", "8", "-alpha", "off", "ppm:-"], check=True,
                          capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    body = data[at + 1:]
    return width, height, [[tuple(body[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                           for y in range(height)]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
