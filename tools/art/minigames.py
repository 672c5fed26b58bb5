"""Draws the mini-game pictures (assets/sprites/MiniGame/): the menu logos
(mini-game id + "Logo", and "UnknownLogo" for a locked game), the fish game's
catch and junk (Fish1..3, Nonfish1..3) and the cat's paw, and the copy game's
papers: five picture sets (CopyA..CopyE) of five papers each (P1..P5), where
P1 is the sample to copy and the other four look alike but differ."""
import math
import os

from svgkit import OUTLINE as OL, Svg, SPRITES, shade
from ui import star, thick

SET = os.path.join(SPRITES, "MiniGame")
PICTURES = {}

CREAM = "#fff6e6"
GOLD = "#ffc940"
RED = "#f0616d"
BLUE = "#64a8e8"
GREEN = "#76c96b"


def picture(name, w=256, h=256):
    def wrap(draw):
        PICTURES[name] = (w, h, draw)
        return draw
    return wrap


def shine(s, cx, cy, rx, ry, op=0.55):
    s.ellipse(cx, cy, rx, ry, fill="#ffffff", op=op)


def tile(s, top, bottom):
    s.rect(20, 20, 216, 216, rx=40, fill=s.lin([(0, top), (1, bottom)]), stroke=OL, sw=6)
    s.rect(36, 36, 184, 184, rx=30, fill="none", stroke="#ffffff", sw=4, op=0.45)


# ---------------------------------------------------------------- logos

@picture("UnknownLogo")
def unknown_logo(s):
    tile(s, "#d9d4e8", "#a9a2c2")
    thick(s, "M98,98 Q98,66 128,66 Q160,66 160,96 Q160,118 136,126 Q128,130 128,146", "#ffffff", 22, 6)
    s.circle(128, 184, 15, fill="#ffffff", stroke=OL, sw=6)


@picture("fishLogo")
def fish_logo(s):
    tile(s, "#9fd7ff", "#4f9ee0")
    for y in (190, 210):
        s.path(f"M40,{y} q22,-12 44,0 t44,0 t44,0 t44,0", stroke="#ffffff", sw=5, lc="round", op=0.6)
    fish_body(s, 118, 116, 1.15, "#ff9f5a")
    paw(s, 182, 76, 0.55, open_=False)


@picture("copyLogo")
def copy_logo(s):
    tile(s, "#ffe08a", "#f2a93a")
    for dx, dy, op in ((22, 18, 1), (0, 0, 1)):
        s.rect(64 + dx, 52 + dy, 112, 144, rx=10, fill="#ffffff", stroke=OL, sw=5, op=op)
    for i, w in enumerate((70, 56, 76, 48)):
        s.line(84, 96 + i * 22, 84 + w, 96 + i * 22, stroke="#b9bccb", sw=7)
    s.circle(170, 172, 28, fill=GREEN, stroke=OL, sw=5)
    s.path("M156,172 L166,182 L184,162", stroke="#ffffff", sw=7, lc="round")


# ---------------------------------------------------------------- fish game

def fish_body(s, cx, cy, k, colour, stripes=0, spots=False):
    s.path(f"M{cx + 44 * k},{cy} L{cx + 84 * k},{cy - 30 * k} Q{cx + 76 * k},{cy} {cx + 84 * k},{cy + 30 * k} Z",
           fill=shade(colour, -0.1), stroke=OL, sw=5)
    s.path(f"M{cx - 10 * k},{cy - 34 * k} Q{cx + 4 * k},{cy - 62 * k} {cx + 26 * k},{cy - 38 * k} Z",
           fill=shade(colour, -0.1), stroke=OL, sw=5)
    s.ellipse(cx, cy, 58 * k, 38 * k, fill=s.rad([(0, shade(colour, 0.45)), (0.7, colour), (1, shade(colour, -0.1))],
                                                 cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    for i in range(stripes):
        dx = -4 + i * 20
        half = 38 * math.sqrt(1 - (dx / 58) ** 2) - 6  # stays inside the body
        x = cx + dx * k
        s.path(f"M{x},{cy - half * k} Q{x + 8 * k},{cy} {x},{cy + half * k}", stroke="#ffffff", sw=7 * k, lc="round",
               op=0.8)
    if spots:
        for dx, dy, r in ((6, -12, 6), (24, 8, 5), (-4, 14, 4)):
            s.circle(cx + dx * k, cy + dy * k, r * k, fill="#ffffff", op=0.75)
    s.circle(cx - 32 * k, cy - 8 * k, 9 * k, fill="#ffffff", stroke=OL, sw=3)
    s.circle(cx - 34 * k, cy - 8 * k, 4.5 * k, fill=OL)
    s.path(f"M{cx - 54 * k},{cy + 10 * k} Q{cx - 46 * k},{cy + 14 * k} {cx - 44 * k},{cy + 8 * k}", stroke=OL, sw=3,
           lc="round")
    shine(s, cx - 14 * k, cy - 22 * k, 14 * k, 5 * k, 0.5)


def paw(s, cx, cy, k, open_=True):
    """The cat's paw from below: spread with claws out, or curled shut."""
    if open_:
        for a in (-60, -22, 22, 60):
            r = math.radians(a)
            ux, uy = math.sin(r), -math.cos(r)  # outward
            bx, by = cx + ux * 52 * k, cy + uy * 47 * k
            s.poly([(bx - uy * 7 * k, by + ux * 7 * k), (bx + ux * 22 * k, by + uy * 22 * k), (bx + uy * 7 * k, by - ux * 7 * k)],
                   fill="#ffffff", stroke=OL, sw=3)
        s.ellipse(cx, cy, 60 * k, 54 * k, fill="#f6e7d6", stroke=OL, sw=6)
        s.ellipse(cx, cy + 14 * k, 28 * k, 22 * k, fill="#f7a8bb")
        for a in (-60, -22, 22, 60):
            r = math.radians(a)
            s.ellipse(cx + math.sin(r) * 40 * k, cy - math.cos(r) * 34 * k, 11 * k, 13 * k, fill="#f7a8bb")
    else:
        s.ellipse(cx, cy, 52 * k, 50 * k, fill="#f6e7d6", stroke=OL, sw=6)
        for dx in (-26, 0, 26):
            s.path(f"M{cx + dx * k - 12 * k},{cy - 20 * k} Q{cx + dx * k},{cy - 4 * k} {cx + dx * k + 12 * k},{cy - 20 * k}",
                   stroke=OL, sw=4, lc="round")
        s.ellipse(cx, cy + 22 * k, 20 * k, 14 * k, fill="#f7a8bb", op=0.8)


@picture("Fish1")
def fish1(s):
    fish_body(s, 120, 128, 1.3, "#ff9f5a", stripes=2)


@picture("Fish2")
def fish2(s):
    fish_body(s, 120, 128, 1.3, "#6cc3f0", spots=True)


@picture("Fish3")
def fish3(s):
    fish_body(s, 120, 128, 1.3, "#ffd55a", stripes=3)


@picture("Nonfish1")
def boot(s):
    # an old boot
    s.path("M86,44 L156,44 L158,150 Q214,150 222,184 L222,206 L66,206 L66,188 Q82,176 84,150 Z",
           fill=s.lin([(0, "#8fbf7a"), (1, "#5f9150")]), stroke=OL, sw=6)
    s.rect(60, 202, 168, 20, rx=8, fill="#4a4e69", stroke=OL, sw=5)
    for y in (76, 100, 124):
        s.line(104, y, 140, y, stroke="#ffffff", sw=5, op=0.7)
    s.path("M170,168 q8,-8 16,0", stroke=OL, sw=4, lc="round")
    s.ellipse(98, 60, 8, 4, fill="#ffffff", op=0.5)


@picture("Nonfish2")
def can(s):
    # a dented tin can
    s.open(transform="rotate(-18 128 128)")
    s.rect(74, 50, 108, 156, rx=12, fill=s.lin([(0, "#e2e6ee"), (0.5, "#ffffff"), (1, "#aab1c0")], 0, 0, 1, 0),
           stroke=OL, sw=6)
    s.rect(74, 92, 108, 72, fill=RED, stroke=OL, sw=4)
    star(s, 128, 128, 22, 10, GOLD, OL, 3)
    s.ellipse(128, 52, 54, 12, fill="#c9ced8", stroke=OL, sw=5)
    s.path("M170,150 L160,160 L172,170", stroke=OL, sw=4, lc="round")
    s.close()


@picture("Nonfish3")
def bottle(s):
    # a bottle with a note inside
    s.open(transform="rotate(30 128 128)")
    s.path("M112,30 L144,30 L144,70 Q176,86 176,118 L176,210 Q176,226 160,226 L96,226 Q80,226 80,210 L80,118 "
           "Q80,86 112,70 Z", fill="#9ee0c0", fo=0.75, stroke=OL, sw=6)
    s.rect(106, 18, 44, 22, rx=6, fill="#c98a5a", stroke=OL, sw=5)
    s.rect(100, 130, 56, 64, rx=4, fill=CREAM, stroke=OL, sw=3)
    s.path("M110,146 L146,146 M110,160 L140,160 M110,174 L146,174", stroke="#b9bccb", sw=4)
    s.rect(92, 96, 10, 100, rx=5, fill="#ffffff", op=0.5)
    s.close()


@picture("CatHand")
def cat_hand(s):
    paw(s, 128, 136, 1.6)


@picture("CatHandClosed")
def cat_hand_closed(s):
    paw(s, 128, 136, 1.6, open_=False)


# ---------------------------------------------------------------- copy game papers

PAPER_W, PAPER_H = 200, 260


def paper(s):
    s.path(f"M10,10 L{PAPER_W - 46},10 L{PAPER_W - 10},46 L{PAPER_W - 10},{PAPER_H - 10} L10,{PAPER_H - 10} Z",
           fill="#ffffff", stroke=OL, sw=5)
    s.path(f"M{PAPER_W - 46},10 L{PAPER_W - 46},46 L{PAPER_W - 10},46 Z", fill="#e3e6ee", stroke=OL, sw=4)
    s.line(32, PAPER_H - 40, PAPER_W - 32, PAPER_H - 40, stroke="#d5d9e3", sw=5)
    s.line(32, PAPER_H - 26, PAPER_W - 70, PAPER_H - 26, stroke="#d5d9e3", sw=5)


def heart(s, cx, cy, r, fill):
    s.path(f"M{cx},{cy + r * 0.9} C{cx - r * 1.6},{cy - r * 0.2} {cx - r * 0.7},{cy - r * 1.3} {cx},{cy - r * 0.45} "
           f"C{cx + r * 0.7},{cy - r * 1.3} {cx + r * 1.6},{cy - r * 0.2} {cx},{cy + r * 0.9} Z", fill=fill, stroke=OL, sw=5)


def shape(s, kind, cx=100, cy=110, r=52, fill=BLUE):
    if kind == "circle":
        s.circle(cx, cy, r, fill=fill, stroke=OL, sw=5)
    elif kind == "square":
        s.rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, rx=8, fill=fill, stroke=OL, sw=5)
    elif kind == "triangle":
        s.poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill=fill, stroke=OL, sw=5)
    elif kind == "star":
        star(s, cx, cy, r, r * 0.45, fill, OL, 5)
    elif kind == "heart":
        heart(s, cx, cy, r * 0.75, fill)


def face(s, mood, colour="#ffd36a"):
    s.circle(100, 110, 56, fill=colour, stroke=OL, sw=5)
    # bold features: the faces must tell apart in the small sample too
    for x in (80, 120):
        if mood == "wink" and x == 120:
            s.path("M110,100 Q120,88 130,100", stroke=OL, sw=8, lc="round")
        elif mood == "surprised":
            s.circle(x, 96, 11, fill=OL)
        else:
            s.ellipse(x, 96, 8, 11, fill=OL)
    mouths = {
        "smile": "M70,122 Q100,162 130,122", "wink": "M70,122 Q100,162 130,122",
        "sad": "M72,148 Q100,114 128,148", "surprised": "", "flat": "M74,134 L126,134",
    }
    if mood == "surprised":
        s.ellipse(100, 136, 13, 17, fill="#a8475a", stroke=OL, sw=5)
    else:
        s.path(mouths[mood], stroke=OL, sw=10, lc="round")


def fruit(s, kind):
    if kind == "apple":
        s.path("M100,78 C60,56 38,100 52,136 C62,164 88,170 100,160 C112,170 138,164 148,136 C162,100 140,56 100,78 Z",
               fill=RED, stroke=OL, sw=5)
        s.path("M100,78 Q102,58 112,48", stroke=OL, sw=6, lc="round")
        s.path("M104,64 Q124,50 138,62 Q122,76 104,64 Z", fill=GREEN, stroke=OL, sw=4)
    elif kind == "orange":
        s.circle(100, 116, 50, fill="#ffa23a", stroke=OL, sw=5)
        s.path("M100,66 Q96,56 104,48", stroke=OL, sw=6, lc="round")
        s.path("M104,60 Q124,46 138,58 Q122,72 104,60 Z", fill=GREEN, stroke=OL, sw=4)
    elif kind == "cherries":
        s.path("M76,136 Q82,84 120,52 M128,130 Q126,84 120,52", stroke="#5f9150", sw=6, lc="round")
        s.circle(74, 146, 26, fill=RED, stroke=OL, sw=5)
        s.circle(128, 140, 26, fill=RED, stroke=OL, sw=5)
    elif kind == "lemon":
        s.ellipse(100, 116, 58, 42, fill="#ffe35a", stroke=OL, sw=5)
        s.path("M42,116 L32,112 M158,116 L168,112", stroke=OL, sw=6, lc="round")
    elif kind == "pear":
        s.path("M100,62 C82,62 84,96 70,114 C52,140 66,172 100,172 C134,172 148,140 130,114 C116,96 118,62 100,62 Z",
               fill="#b8dc6a", stroke=OL, sw=5)
        s.path("M100,62 Q98,50 106,42", stroke=OL, sw=6, lc="round")
    shine(s, 78, 100, 10, 6, 0.5)


def chart(s, heights, colour=BLUE):
    s.line(36, 170, 168, 170, stroke=OL, sw=5)
    s.line(36, 170, 36, 50, stroke=OL, sw=5)
    for i, h in enumerate(heights):
        x = 50 + i * 30
        s.rect(x, 170 - h * 22, 22, h * 22, rx=3, fill=colour, stroke=OL, sw=4)


def house(s, roof, door):
    s.rect(52, 104, 96, 80, rx=4, fill=CREAM, stroke=OL, sw=5)
    s.poly([(40, 108), (100, 52), (160, 108)], fill=roof, stroke=OL, sw=5)
    s.rect(88, 140, 24, 44, rx=4, fill=door, stroke=OL, sw=4)
    s.rect(62, 118, 20, 18, rx=2, fill="#bfe6ff", stroke=OL, sw=3)
    s.rect(118, 118, 20, 18, rx=2, fill="#bfe6ff", stroke=OL, sw=3)


COPY_SETS = {
    "CopyA": [lambda s, k=k: shape(s, k) for k in ("star", "circle", "square", "triangle", "heart")],
    "CopyB": [lambda s, k=k: face(s, k) for k in ("smile", "sad", "wink", "surprised", "flat")],
    "CopyC": [lambda s, k=k: fruit(s, k) for k in ("apple", "orange", "cherries", "lemon", "pear")],
    "CopyD": [lambda s, h=h: chart(s, h) for h in ((3, 5, 2, 4), (4, 2, 5, 3), (3, 5, 4, 2), (2, 3, 4, 5), (5, 3, 2, 4))],
    "CopyE": [lambda s, r=r, d=d: house(s, r, d) for r, d in ((RED, "#c98a5a"), (BLUE, "#c98a5a"), (RED, GREEN),
                                                              (GREEN, "#c98a5a"), ("#b38ae0", GOLD))],
}

for _goal, _draws in COPY_SETS.items():
    for _i, _draw in enumerate(_draws):
        PICTURES[f"{_goal}P{_i + 1}"] = (PAPER_W, PAPER_H, lambda s, d=_draw: (paper(s), d(s)))


def main():
    os.makedirs(SET, exist_ok=True)
    for name, (w, h, draw) in PICTURES.items():
        s = Svg(w, h)
        draw(s)
        s.save(os.path.join(SET, name + ".svg"))


if __name__ == "__main__":
    main()
