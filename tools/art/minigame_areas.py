"""Draws the two mini-games' play areas and their pieces (assets/sprites/MiniGame/):
the copy game's desk, copy button, rule card and right/wrong stamps, and the fish game's
pond. The areas are 1080 x 1740, the play area of a mini-game template."""
import math
import os
import random

from svgkit import OUTLINE as OL, Svg, SPRITES, shade

SET = os.path.join(SPRITES, "MiniGame")
W, H = 1080, 1740
GREEN = "#76c96b"
RED = "#f0616d"
CREAM = "#fff6e6"


def copy_desk():
    s = Svg(W, H)
    # the office wall and the wooden desk top
    s.rect(0, 0, W, H, fill=s.lin([(0, "#f7e9cf"), (1, "#f1d9b0")]))
    for x in range(0, W, 90):
        s.line(x, 0, x, 300, stroke="#ecd4a8", sw=6)
    s.rect(0, 300, W, H - 300, fill=s.lin([(0, "#d9a36c"), (1, "#b97d4a")]))
    s.line(0, 300, W, 300, stroke=OL, sw=8)
    rng = random.Random(7)
    for _ in range(14):
        y = rng.randint(340, H - 40)
        x = rng.randint(-100, W - 300)
        s.path(f"M{x},{y} q120,-14 240,0 t240,0", stroke="#c48a55", sw=5, lc="round", op=0.7)
    # the paper tray in the middle, where papers land
    s.rect(220, 470, 640, 820, rx=36, fill="#e8c394", stroke=OL, sw=7, op=0.9)
    s.rect(250, 500, 580, 760, rx=24, fill="none", stroke="#ffffff", sw=5, op=0.35)
    # swipe hints on both sides: either way leads to a waste bin
    for sx in (-1, 1):
        cx = 540 + sx * 430
        s.path(f"M{cx - sx * 40},820 L{cx + sx * 30},840 L{cx - sx * 40},860",
               stroke="#ffffff", sw=12, lc="round", lj="round", op=0.55)
        bin_(s, cx, 950, 0.8, op=0.55)
    s.save(os.path.join(SET, "CopyDesk.svg"))


def bin_(s, cx, cy, k, op=1.0):
    """A waste bin centred at (cx, cy), k times 100 px tall."""
    s.path(f"M{cx - 34 * k},{cy - 30 * k} L{cx + 34 * k},{cy - 30 * k} L{cx + 26 * k},{cy + 50 * k} "
           f"L{cx - 26 * k},{cy + 50 * k} Z", fill="#9aa3b5", stroke=OL, sw=5, op=op)
    s.rect(cx - 42 * k, cy - 46 * k, 84 * k, 16 * k, rx=6 * k, fill="#c3cad8", stroke=OL, sw=5, op=op)
    for dx in (-12, 0, 12):
        s.line(cx + dx * k, cy - 16 * k, cx + dx * k * 0.8, cy + 38 * k, stroke=OL, sw=4, op=op)


def mini_paper(s, x, y, k, mark):
    """A paper 100 x 130 times k with its top left at (x, y) and a shape on it."""
    w, h = 100 * k, 130 * k
    s.path(f"M{x},{y} L{x + w - 22 * k},{y} L{x + w},{y + 22 * k} L{x + w},{y + h} L{x},{y + h} Z",
           fill="#ffffff", stroke=OL, sw=5)
    cx, cy = x + w / 2, y + h * 0.45
    if mark == "star":
        pts = []
        for i in range(10):
            r = (34 if i % 2 == 0 else 15) * k
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        s.poly(pts, fill="#64a8e8", stroke=OL, sw=4)
    else:
        s.circle(cx, cy, 28 * k, fill="#64a8e8", stroke=OL, sw=4)
    s.line(x + 14 * k, y + h - 18 * k, x + w - 14 * k, y + h - 18 * k, stroke="#d5d9e3", sw=4)


def arrow(s, x1, y, x2):
    """A thick arrow from x1 to x2 along y."""
    d = 1 if x2 > x1 else -1
    s.path(f"M{x1},{y} L{x2},{y} M{x2 - d * 26},{y - 24} L{x2},{y} L{x2 - d * 26},{y + 24}",
           stroke="#5a3b2e", sw=12, lc="round", lj="round")


def copy_rule():
    """The copy game's rule for its ready screen: the sample's page goes to the
    copier, any other page is swiped off to a bin. The bottom strip holds the
    rule's line of text."""
    s = Svg(960, 380)
    s.rect(8, 8, 944, 364, rx=40, fill=s.lin([(0, "#fffaf0"), (1, "#ffeccc")]), stroke=OL, sw=7)
    s.line(480, 40, 480, 250, stroke="#e6cfa8", sw=5)
    # left: the same page as the sample goes to the copier, a green tick
    mini_paper(s, 50, 70, 1.25, "star")
    arrow(s, 190, 150, 270)
    s.rect(290, 100, 150, 100, rx=26, fill=GREEN, stroke=OL, sw=6)
    s.rect(326, 124, 78, 40, rx=8, fill=CREAM, stroke=OL, sw=5)
    s.rect(338, 156, 54, 26, rx=4, fill="#ffffff", stroke=OL, sw=4)
    s.circle(420, 90, 26, fill="#3f9e48", stroke=OL, sw=5)
    s.path("M408,90 L417,99 L433,81", stroke="#ffffff", sw=7, lc="round", lj="round")
    # right: another page is swiped either way, into a bin
    mini_paper(s, 658, 70, 1.25, "circle")
    arrow(s, 640, 150, 565)
    arrow(s, 800, 150, 875)
    bin_(s, 540, 200, 0.7)
    bin_(s, 905, 200, 0.7)
    # the strip for the rule's line
    s.rect(40, 270, 880, 84, rx=30, fill="#ffffff", stroke="#e8cfae", sw=5)
    s.save(os.path.join(SET, "CopyRule.svg"))


def copy_button():
    s = Svg(420, 200)
    s.rect(10, 18, 400, 172, rx=52, fill=shade(GREEN, 0.7), stroke=OL, sw=7)
    s.rect(10, 8, 400, 164, rx=52, fill=s.lin([(0, "#9be08f"), (1, GREEN)]), stroke=OL, sw=7)
    s.ellipse(150, 44, 90, 16, fill="#ffffff", op=0.45)
    # a copier: the machine with a paper coming out
    s.rect(140, 70, 140, 70, rx=12, fill=CREAM, stroke=OL, sw=6)
    s.rect(160, 50, 100, 30, rx=6, fill="#ffffff", stroke=OL, sw=5)
    s.rect(170, 120, 80, 40, rx=4, fill="#ffffff", stroke=OL, sw=5)
    s.circle(258, 92, 8, fill=GREEN, stroke=OL, sw=4)
    s.save(os.path.join(SET, "CopyButton.svg"))


def stamp(name, colour, mark):
    s = Svg(200, 200)
    s.circle(100, 100, 86, fill="#ffffff", stroke=colour, sw=14, op=0.9)
    s.circle(100, 100, 66, fill="none", stroke=colour, sw=5, op=0.7)
    s.path(mark, stroke=colour, sw=20, lc="round", lj="round")
    s.save(os.path.join(SET, name + ".svg"))


def fish_pond():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.lin([(0, "#9ad36e"), (1, "#6fb24f")]))
    s.ellipse(540, 930, 560, 700, fill="#d6c08a", stroke=OL, sw=8)
    s.ellipse(540, 930, 520, 660, fill=s.rad([(0, "#8fd4ff"), (0.7, "#4f9ee0"), (1, "#3a7fc0")]), stroke=OL, sw=6)
    rng = random.Random(11)
    for r in (140, 260, 380):
        s.ellipse(540, 930, r, r * 1.2, fill="none", stroke="#ffffff", sw=5, op=0.25)
    for _ in range(9):
        a = rng.uniform(0, 2 * math.pi)
        x, y = 540 + math.cos(a) * 430, 930 + math.sin(a) * 560
        s.ellipse(x, y, 46, 30, fill="#5fae4e", stroke=OL, sw=5)
        s.path(f"M{x},{y} L{x + 40},{y - 12}", stroke=OL, sw=4)
    for _ in range(12):
        x, y = rng.randint(20, W - 20), rng.choice((rng.randint(20, 180), rng.randint(H - 180, H - 20)))
        s.circle(x, y, rng.randint(10, 22), fill="#5b9c43", op=0.6)
    s.save(os.path.join(SET, "FishPond.svg"))


def main():
    os.makedirs(SET, exist_ok=True)
    copy_desk()
    copy_button()
    copy_rule()
    stamp("CopyGood", "#3f9e48", "M60,104 L90,134 L144,72")
    stamp("CopyBad", "#d8434f", "M66,66 L134,134 M134,66 L66,134")
    fish_pond()


if __name__ == "__main__":
    main()
