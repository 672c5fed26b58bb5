"""A small stroke font for charts.

SDL2_image's SVG rasterizer draws no <text>, so chart labels are written as
stroked paths: each glyph is a few polylines on a grid 4 units wide and 6 tall
(x right, y down), the strokes drawn with round caps and joins.
"""

WIDTH = 4
HEIGHT = 6
GAP = 1.6  # between glyphs, in grid units

_O = "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"
_P = "0,6 0,0 3,0 4,1 4,2 3,3 0,3"

# Each glyph: polylines separated by "|", points "x,y" separated by spaces.
GLYPHS = {
    "0": _O + "|3.6,0.6 0.4,5.4",
    "1": "1,1.2 2.2,0 2.2,6|1,6 3.4,6",
    "2": "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6",
    "3": "0,0 4,0 1.8,2.6 3,2.6 4,3.6 4,5 3,6 1,6 0,5",
    "4": "3,6 3,0 0,4.2 4,4.2",
    "5": "4,0 0.3,0 0,2.6 3,2.6 4,3.6 4,5 3,6 1,6 0,5",
    "6": "3.6,0 1.6,0 0,1.8 0,5 1,6 3,6 4,5 4,3.6 3,2.6 0.4,2.6",
    "7": "0,0 4,0 1.4,6",
    "8": "1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3|1,3 0,2 0,1 1,0",
    "9": "0.4,6 2.4,6 4,4.2 4,1 3,0 1,0 0,1 0,2.4 1,3.4 4,3.4",
    "-": "0.6,3.2 3.4,3.2",
    ".": "2,5.8 2,6",
    "/": "0.4,6 3.6,0",
    "A": "0,6 2,0 4,6|0.7,4 3.3,4",
    "B": "0,3 0,0 3,0 3.8,0.8 3.8,2.2 3,3 0,3 0,6 3,6 4,5 4,4 3,3",
    "C": "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5",
    "D": "0,0 0,6 2.4,6 4,4.4 4,1.6 2.4,0 0,0",
    "E": "4,0 0,0 0,6 4,6|0,3 3,3",
    "F": "4,0 0,0 0,6|0,3 3,3",
    "G": "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.4 2.4,3.4",
    "H": "0,0 0,6|4,0 4,6|0,3 4,3",
    "I": "1,0 3,0|2,0 2,6|1,6 3,6",
    "J": "4,0 4,5 3,6 1,6 0,5",
    "K": "0,0 0,6|4,0 0,4|1.4,2.8 4,6",
    "L": "0,0 0,6 4,6",
    "M": "0,6 0,0 2,3.4 4,0 4,6",
    "N": "0,6 0,0 4,6 4,0",
    "O": _O,
    "P": _P,
    "Q": _O + "|2.6,4.6 4,6",
    "R": _P + "|2,3 4,6",
    "S": "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5",
    "T": "0,0 4,0|2,0 2,6",
    "U": "0,0 0,5 1,6 3,6 4,5 4,0",
    "V": "0,0 2,6 4,0",
    "W": "0,0 1,6 2,2.4 3,6 4,0",
    "X": "0,0 4,6|4,0 0,6",
    "Y": "0,0 2,3 4,0|2,3 2,6",
    "Z": "0,0 4,0 0,6 4,6",
    " ": "",
}


def _fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def width(text, size):
    """Width in pixels of `text` drawn with letters `size` pixels tall."""
    unit = size / HEIGHT
    n = len(text)
    return (n * (WIDTH + GAP) - GAP) * unit if n else 0


def path(text, x, y, size):
    """Path data of `text` with its top-left corner at (x, y), letters `size` pixels tall.

    Letters are upper-cased; a character without a glyph is drawn as a gap.
    """
    unit = size / HEIGHT
    parts = []
    for i, ch in enumerate(text.upper()):
        left = x + i * (WIDTH + GAP) * unit
        for line in filter(None, GLYPHS.get(ch, "").split("|")):
            points = [tuple(float(v) for v in p.split(",")) for p in line.split()]
            parts.append("M" + " L".join(f"{_fmt(left + gx * unit)},{_fmt(y + gy * unit)}" for gx, gy in points))
    return " ".join(parts)
