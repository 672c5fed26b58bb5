"""Draws the tappable things of the scenes (assets/sprites/SceneObject/),
named by the scene object id that shows them: furniture, stalls, rides, the
people who talk, and the town map's buildings (SceneButton_<scene>) and its
battle stage. Pivots in sprites.json: the middle of the bottom edge for
things that stand on the floor, the centre for things on a wall or lying
flat (pond).

Sizes suit the child shown at scale 1.5 (about 350 px tall); the map's
buildings fit its lots (about 340 px wide). Outlines are thicker than the
backgrounds' so that what can be tapped stands out.

    python3 tools/art/scene_objects.py
"""
import math
import os

from svgkit import OUTLINE as OL, Svg, SPRITES, shade, write_json
import icons

SET = os.path.join(SPRITES, "SceneObject")
OBJECTS = {}
SW = 6

PINK = "#f9b9c6"
CREAM = "#fff6e6"
GOLD = "#ffc940"
RED = "#f0616d"
BLUE = "#64a8e8"
GREEN = "#76c96b"
PURPLE = "#b59cff"
ORANGE = "#ff9d3a"
WOOD = "#c98a5a"
WOOD_DARK = "#a8764f"
METAL = "#9a9db8"
INK = "#4a4e69"
GLASS = "#bfe6fb"


def thing(name, w, h, pivot=(0.5, 0.0)):
    """Registers a drawing of `name` on a w x h canvas (y down) with its pivot
    given as a fraction, (0, 0) bottom left."""
    def wrap(draw):
        OBJECTS[name] = (w, h, pivot, draw)
        return draw
    return wrap


def soft(s, c, lighter=0.35, darker=-0.1):
    return s.rad([(0, shade(c, lighter)), (0.7, c), (1, shade(c, darker))], cx=0.4, cy=0.35, r=0.75)


def down(s, c, k=0.12):
    return s.lin([(0, shade(c, k)), (1, shade(c, -k))])


def box(s, x, y, w, h, c, rx=10, sw=SW):
    s.rect(x, y, w, h, rx=rx, fill=down(s, c), stroke=OL, sw=sw)


def shine(s, x, y, w, h, op=0.45):
    s.path(f"M{x},{y + h} L{x + w * 0.45},{y} M{x + w * 0.4},{y + h} L{x + w * 0.75},{y + h * 0.35}",
           stroke="#ffffff", sw=10, lc="round", op=op)


def star(s, x, y, r, c=GOLD, sw=4):
    pts = [(x + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
            y - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5)) for i in range(10)]
    s.poly(pts, fill=c, stroke=OL, sw=sw)


def heart(s, x, y, r, c=RED, sw=4):
    s.path(f"M{x},{y + r} Q{x - r * 1.6},{y - r * 0.2} {x - r * 0.8},{y - r * 0.9} Q{x - r * 0.2},{y - r * 1.2} {x},{y - r * 0.4} "
           f"Q{x + r * 0.2},{y - r * 1.2} {x + r * 0.8},{y - r * 0.9} Q{x + r * 1.6},{y - r * 0.2} {x},{y + r} Z",
           fill=c, stroke=OL, sw=sw)


def legs4(s, x0, x1, y0, y1, c=WOOD_DARK, lw=18):
    for x in (x0, x1 - lw):
        s.rect(x, y0, lw, y1 - y0, rx=5, fill=c, stroke=OL, sw=SW - 1)


# ---------------------------------------------------------------- Home

@thing("phone", 220, 330)
def phone(s):
    s.shadow(110, 318, 90, 12)
    # a little round table with the phone standing on its charger
    s.rect(98, 170, 24, 150, rx=6, fill=WOOD_DARK, stroke=OL, sw=SW)
    s.ellipse(110, 314, 60, 12, fill=WOOD_DARK, stroke=OL, sw=SW)
    s.ellipse(110, 172, 100, 24, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(70, 140, 80, 26, rx=8, fill=INK, stroke=OL, sw=5)
    s.open(transform="rotate(-6 110 90)")
    s.rect(70, 10, 80, 146, rx=16, fill=INK, stroke=OL, sw=SW)
    s.rect(80, 26, 60, 104, rx=5, fill=s.lin([(0, "#cdeeff"), (1, "#86c6f2")]))
    s.circle(110, 64, 18, fill=GREEN, stroke=OL, sw=3)
    s.rect(92, 98, 36, 8, rx=4, fill="#ffffff")
    s.circle(110, 142, 6, fill=METAL)
    s.close()
    # no ringing marks: a call waiting is told by the object's highlight, only while there is one


@thing("package", 260, 230)
def package(s):
    s.shadow(130, 218, 120, 14)
    s.poly([(20, 80), (130, 118), (130, 220), (20, 182)], fill="#d9a065", stroke=OL, sw=SW)
    s.poly([(240, 80), (130, 118), (130, 220), (240, 182)], fill="#c48550", stroke=OL, sw=SW)
    s.poly([(20, 80), (130, 42), (240, 80), (130, 118)], fill=s.lin([(0, "#f2c48c"), (1, "#e3ab6c")]), stroke=OL, sw=SW)
    s.poly([(75, 61), (185, 99), (185, 120), (75, 82)], fill="#f6e3b4", op=0.95)
    s.poly([(185, 99), (185, 201), (165, 194), (165, 106)], fill="#f6e3b4", op=0.95)
    s.rect(40, 130, 52, 34, rx=3, fill="#ffffff", stroke=OL, sw=3)
    s.path("M48,140 L84,144 M48,152 L76,155", stroke=METAL, sw=3)


@thing("oven", 320, 440)
def oven(s):
    s.shadow(160, 432, 150, 12)
    box(s, 20, 60, 280, 370, "#f4f6fa", rx=18)
    s.rect(20, 60, 280, 60, rx=18, fill="#b9c1d0", stroke=OL, sw=SW)
    for x in (70, 120, 170):
        s.circle(x, 90, 12, fill=INK, stroke=OL, sw=3)
    s.rect(210, 76, 66, 28, rx=6, fill="#2b2d3a")
    s.rect(222, 82, 42, 16, rx=3, fill="#7ef0a0")
    s.rect(50, 150, 220, 12, rx=6, fill=INK, stroke=OL, sw=3)
    s.rect(46, 178, 228, 170, rx=14, fill=s.lin([(0, "#4a3a3a"), (1, "#2b2020")]), stroke=OL, sw=SW)
    s.rect(62, 194, 196, 138, rx=8, fill=s.rad([(0, "#ffd27a"), (1, "#f08a3a")], cx=0.5, cy=0.6, r=0.7))
    s.ellipse(160, 296, 66, 18, fill=WOOD, stroke=OL, sw=4)
    s.path("M118,290 Q160,244 202,290 Z", fill="#e9b070", stroke=OL, sw=4)
    s.ellipse(96, 210, 18, 7, fill="#ffffff", op=0.5)
    s.rect(46, 366, 228, 46, rx=8, fill="#dfe3ea", stroke=OL, sw=4)
    # a pot on the hob
    s.rect(100, 10, 120, 50, rx=10, fill=RED, stroke=OL, sw=SW)
    s.rect(88, 8, 144, 14, rx=7, fill=shade(RED, -0.15), stroke=OL, sw=4)
    for x in (140, 180):
        s.path(f"M{x},0 q-6,-8 0,-14", stroke="#c9ccd6", sw=4, lc="round")


@thing("workingDesk", 440, 400)
def working_desk(s):
    s.shadow(220, 390, 210, 12)
    s.rect(30, 170, 380, 26, rx=8, fill=s.lin([(0, "#dca676"), (1, WOOD)]), stroke=OL, sw=SW)
    s.rect(300, 196, 100, 160, rx=6, fill=down(s, WOOD), stroke=OL, sw=SW)
    for y in (214, 286):
        s.rect(314, y, 72, 56, rx=6, fill=shade(WOOD, 0.1), stroke=OL, sw=4)
        s.rect(338, y + 24, 24, 8, rx=4, fill=OL)
    legs4(s, 44, 90, 196, 386)
    s.rect(300, 356, 100, 30, rx=4, fill=WOOD_DARK, stroke=OL, sw=4)
    # laptop
    s.rect(120, 60, 170, 108, rx=10, fill=INK, stroke=OL, sw=SW)
    s.rect(132, 72, 146, 84, rx=4, fill=s.lin([(0, "#cdeeff"), (1, "#86c6f2")]))
    s.path("M146,92 L220,92 M146,110 L250,110 M146,128 L196,128", stroke="#ffffff", sw=6, lc="round")
    s.poly([(100, 172), (310, 172), (294, 160), (116, 160)], fill=METAL, stroke=OL, sw=4)
    # lamp, mug and papers
    s.path("M380,170 L380,100 L344,44", stroke=OL, sw=14, lc="round")
    s.path("M380,170 L380,100 L344,44", stroke=GOLD, sw=6, lc="round")
    s.path("M310,40 L360,18 L372,58 Z", fill=GOLD, stroke=OL, sw=SW)
    s.rect(48, 128, 34, 42, rx=6, fill=RED, stroke=OL, sw=4)
    s.path("M48,138 Q32,148 48,160", stroke=OL, sw=4)
    s.poly([(200, 168), (260, 168), (268, 160), (208, 160)], fill="#ffffff", stroke=OL, sw=2)


@thing("bed", 560, 330)
def bed(s):
    s.shadow(280, 320, 270, 12)
    s.rect(20, 30, 44, 290, rx=14, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(496, 120, 44, 200, rx=14, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(50, 180, 460, 90, rx=16, fill="#ffffff", stroke=OL, sw=SW)
    s.rect(50, 250, 460, 46, rx=10, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.ellipse(140, 168, 80, 40, fill=soft(s, "#ffffff"), stroke=OL, sw=SW)
    s.path("M200,150 Q360,120 500,160 L500,260 Q350,276 200,262 Z", fill=soft(s, BLUE, 0.3), stroke=OL, sw=SW)
    for x, y in ((270, 190), (350, 210), (430, 186), (300, 240), (420, 236)):
        star(s, x, y, 14, "#fff3b0", 3)
    s.path("M210,180 Q350,150 495,186", stroke="#ffffff", sw=6, op=0.5, lc="round")


@thing("tv", 380, 400)
def tv(s):
    s.shadow(190, 390, 180, 12)
    box(s, 30, 270, 320, 110, WOOD, rx=12)
    for x in (50, 200):
        s.rect(x, 292, 130, 68, rx=8, fill=shade(WOOD, 0.1), stroke=OL, sw=4)
        s.circle(x + 65, 326, 7, fill=OL)
    s.rect(170, 236, 40, 36, fill=INK, stroke=OL, sw=4)
    s.rect(20, 20, 340, 220, rx=18, fill=INK, stroke=OL, sw=SW)
    s.rect(38, 38, 304, 184, rx=8, fill=s.lin([(0, "#9be0ff"), (1, "#5fb4f0")]))
    s.path("M38,190 Q120,150 200,176 Q280,200 342,160 L342,222 L38,222 Z", fill="#8fd46f")
    s.circle(280, 86, 24, fill="#fff3b0")
    icons.pig_head(s, 140, 150, 0.4)
    shine(s, 56, 50, 80, 60, 0.3)


@thing("mailbox", 170, 320)
def mailbox(s):
    s.shadow(85, 312, 70, 10)
    s.rect(72, 140, 26, 172, rx=6, fill=WOOD_DARK, stroke=OL, sw=SW)
    s.path("M20,150 L20,80 Q20,30 85,30 Q150,30 150,80 L150,150 Z", fill=soft(s, RED, 0.3), stroke=OL, sw=SW)
    s.path("M34,80 Q34,46 85,46", stroke="#ffffff", sw=6, op=0.5, lc="round")
    s.rect(44, 92, 82, 12, rx=6, fill=OL)
    s.rect(140, 40, 10, 70, fill=INK, stroke=OL, sw=3)
    s.poly([(150, 40), (176, 48), (150, 60)], fill=GOLD, stroke=OL, sw=3)
    # no letter sticking out: mail is told by the highlight, only while a letter waits


# ---------------------------------------------------------------- School

@thing("blackboard", 460, 320, (0.5, 0.5))
def blackboard(s):
    s.rect(10, 10, 440, 280, rx=14, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(30, 30, 400, 240, rx=6, fill=s.lin([(0, "#3f6e5a"), (1, "#2f5646")]))
    s.path("M60,80 L100,80 M80,60 L80,100 M130,80 L170,80 M200,70 L230,70 M200,90 L230,90 M260,80 Q280,50 300,80 Q320,110 340,80",
           stroke="#f4f0e0", sw=6, lc="round")
    s.path("M60,150 Q120,120 180,150 T300,150", stroke="#ffd8e0", sw=5, lc="round")
    star(s, 370, 170, 26, "#fff3b0", 3)
    s.circle(110, 216, 28, fill="none", stroke="#f4f0e0", sw=5)
    s.path("M96,210 L106,222 L126,200", stroke="#f4f0e0", sw=5, lc="round")
    s.rect(20, 282, 420, 24, rx=6, fill=WOOD_DARK, stroke=OL, sw=5)
    for x, c in ((80, "#ffffff"), (110, "#ffd8e0"), (140, "#fff3b0")):
        s.rect(x, 276, 24, 10, rx=4, fill=c, stroke=OL, sw=2)
    s.rect(330, 270, 60, 18, rx=4, fill="#6e7a8f", stroke=OL, sw=3)


@thing("schoolDesk", 280, 280)
def school_desk(s):
    s.shadow(140, 270, 130, 10)
    legs4(s, 34, 246, 120, 264, METAL, 16)
    s.rect(40, 140, 200, 70, rx=6, fill=down(s, "#dfe3ea"), stroke=OL, sw=5)
    s.rect(20, 96, 240, 30, rx=8, fill=s.lin([(0, "#e9bb88"), (1, WOOD)]), stroke=OL, sw=SW)
    s.poly([(60, 96), (140, 96), (150, 82), (70, 82)], fill=BLUE, stroke=OL, sw=4)
    s.line(105, 84, 105, 96, stroke=OL, sw=3)
    s.path("M176,90 L236,60", stroke=OL, sw=12, lc="round")
    s.path("M176,90 L236,60", stroke=GOLD, sw=6, lc="round")


@thing("teacherDesk", 320, 300)
def teacher_desk(s):
    s.shadow(160, 290, 150, 12)
    box(s, 30, 110, 260, 180, "#b98256", rx=10)
    s.rect(56, 140, 208, 120, rx=8, fill=shade(WOOD, 0.1), stroke=OL, sw=4)
    star(s, 160, 200, 34, GOLD)
    s.rect(14, 90, 292, 30, rx=8, fill=s.lin([(0, "#e9bb88"), (1, WOOD)]), stroke=OL, sw=SW)
    # an apple, a stack of books and the school bell
    s.circle(70, 66, 24, fill=soft(s, RED), stroke=OL, sw=5)
    s.path("M70,44 Q74,30 82,26", stroke=OL, sw=4, lc="round")
    s.ellipse(86, 34, 12, 6, fill=GREEN, stroke=OL, sw=3)
    for i, c in enumerate((BLUE, GREEN, PURPLE)):
        s.rect(130 + i * 4, 70 - i * 20, 90, 20, rx=4, fill=c, stroke=OL, sw=4)
    s.path("M250,90 L250,70 Q250,36 274,36 Q298,36 298,70 L298,90 Z", fill=GOLD, stroke=OL, sw=5)
    s.rect(268, 18, 12, 20, rx=4, fill=WOOD_DARK, stroke=OL, sw=3)


# ---------------------------------------------------------------- Park

@thing("bench", 440, 240)
def bench(s):
    s.shadow(220, 230, 210, 10)
    for x in (60, 350):
        s.rect(x, 120, 28, 104, rx=6, fill=INK, stroke=OL, sw=SW)
    for i, y in enumerate((20, 64)):
        s.rect(30, y, 380, 34, rx=10, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(20, 128, 400, 34, rx=10, fill=s.lin([(0, "#e9bb88"), (1, WOOD)]), stroke=OL, sw=SW)
    for x in (56, 370):
        s.rect(x, 30, 16, 110, rx=4, fill=INK, stroke=OL, sw=4)
    s.path("M50,36 L180,36", stroke="#ffffff", sw=6, op=0.4, lc="round")


@thing("pond", 640, 280, (0.5, 0.5))
def pond(s):
    s.ellipse(320, 146, 310, 126, fill="#d9c39c", stroke=OL, sw=SW)
    for i in range(14):
        a = i * 2 * math.pi / 14
        s.ellipse(320 + 296 * math.cos(a), 146 + 118 * math.sin(a), 30, 18, fill="#c9ccd6", stroke=OL, sw=4)
    s.ellipse(320, 146, 270, 100, fill=s.rad([(0, "#bfe9ff"), (0.7, "#7cc4ee"), (1, "#5aa8dc")]))
    s.ellipse(250, 120, 90, 16, fill="#ffffff", op=0.35)
    s.ellipse(400, 180, 60, 10, fill="#ffffff", op=0.3)
    for x, y in ((180, 170), (440, 110)):
        s.ellipse(x, y, 34, 16, fill=GREEN, stroke=OL, sw=3)
        s.path(f"M{x},{y} L{x + 30},{y - 6}", stroke=OL, sw=3)
    for a in (0.4, 1.3):
        s.circle(440 - a * 40, 180, 8 * a + 4, fill="#ff8fa8", stroke=OL, sw=3)
    # a little fish jumps
    s.path("M330,150 Q350,118 376,128 Q356,150 330,150 Z", fill=ORANGE, stroke=OL, sw=4)
    s.poly([(376, 128), (392, 114), (392, 140)], fill=ORANGE, stroke=OL, sw=3)
    for x in (80, 560):
        for dx in (-12, 0, 12):
            s.path(f"M{x + dx},{60} Q{x + dx + 6},{20} {x + dx + 2},{0}", stroke="#5fb653", sw=6, lc="round")
        s.ellipse(x + 2, 14, 7, 18, fill="#a8764f", stroke=OL, sw=3)


@thing("swing", 380, 420)
def swing(s):
    s.shadow(190, 410, 180, 12)
    s.path("M40,410 L100,30 L280,30 L340,410", stroke=OL, sw=26, lc="round", lj="round")
    s.path("M40,410 L100,30 L280,30 L340,410", stroke=RED, sw=14, lc="round", lj="round")
    for x in (150, 230):
        s.line(x, 34, x, 300, stroke=INK, sw=5)
    s.rect(132, 296, 116, 22, rx=8, fill=GOLD, stroke=OL, sw=SW)


# ---------------------------------------------------------------- ShoppingStreet

def stall(s, awning, goods):
    """A market stall 440 x 460: a counter, posts, a striped awning and goods."""
    s.shadow(220, 450, 210, 12)
    for x in (40, 384):
        s.rect(x, 90, 18, 280, rx=5, fill=down(s, WOOD), stroke=OL, sw=SW - 1)
    box(s, 20, 290, 400, 160, WOOD, rx=10)
    s.rect(40, 310, 360, 116, rx=8, fill=shade(WOOD, 0.12), stroke=OL, sw=4)
    s.rect(150, 336, 140, 60, rx=10, fill=CREAM, stroke=OL, sw=4)
    s.rect(10, 270, 420, 30, rx=8, fill=s.lin([(0, "#e9bb88"), (1, WOOD)]), stroke=OL, sw=SW)
    n = 8
    for k in range(n):
        x = 10 + k * 420 / n
        s.path(f"M{x:.1f},60 L{x + 420 / n:.1f},60 L{x + 420 / n:.1f},120 Q{x + 210 / n:.1f},146 {x:.1f},120 Z",
               fill=awning if k % 2 == 0 else "#ffffff", stroke=OL, sw=4)
    s.path("M10,60 L40,14 L400,14 L430,60 Z", fill=soft(s, awning), stroke=OL, sw=SW)
    goods(s)


def basket(s, x, y, fruit, c):
    s.path(f"M{x - 54},{y} L{x + 54},{y} L{x + 42},{y + 40} L{x - 42},{y + 40} Z", fill="#d9a065", stroke=OL, sw=4)
    for dx, dy in ((-30, -6), (0, -14), (30, -6), (-14, -26), (16, -26)):
        fruit(s, x + dx, y + dy, c)
    s.path(f"M{x - 54},{y} L{x + 54},{y}", stroke=OL, sw=5)


def apple(s, x, y, c):
    s.circle(x, y, 16, fill=soft(s, c), stroke=OL, sw=3)
    s.line(x, y - 14, x + 3, y - 22, stroke=OL, sw=3)


def pear(s, x, y, c):
    s.ellipse(x, y, 13, 17, fill=soft(s, c), stroke=OL, sw=3)


@thing("fruitStall", 440, 460)
def fruit_stall(s):
    def goods(s):
        basket(s, 90, 244, apple, RED)
        basket(s, 220, 244, pear, "#c6e06a")
        basket(s, 350, 244, apple, ORANGE)
        for x in (140, 300):
            s.path(f"M{x},120 L{x},150", stroke=OL, sw=3)
            s.path(f"M{x - 24},150 Q{x - 30},196 {x},206 Q{x + 30},196 {x + 24},150 Z", fill=GOLD, stroke=OL, sw=4)
    stall(s, RED, goods)


@thing("snackStall", 440, 460)
def snack_stall(s):
    def goods(s):
        for x in (80, 160, 240):
            s.path(f"M{x - 26},{200} L{x + 26},{200} L{x + 16},{270} L{x - 16},{270} Z", fill="#ffffff", stroke=OL, sw=4)
            s.rect(x - 24, 210, 48, 12, fill=RED)
            for dx in (-14, 0, 14):
                s.circle(x + dx, 194, 14, fill="#fff3b0", stroke=OL, sw=3)
        s.rect(290, 180, 110, 90, rx=10, fill=GLASS, stroke=OL, sw=4)
        for dx, dy in ((316, 246), (346, 246), (376, 246), (330, 214), (362, 214)):
            s.circle(dx, dy, 14, fill="#e9b070", stroke=OL, sw=3)
            s.circle(dx, dy, 5, fill="#fff6e6")
    stall(s, ORANGE, goods)


@thing("clothesStall", 440, 460)
def clothes_stall(s):
    # the clothes seller's rail: new looks for the child
    def goods(s):
        s.line(40, 150, 400, 150, stroke=OL, sw=8)
        for i, c in enumerate((PINK, BLUE, GREEN, PURPLE)):
            x = 84 + i * 90
            s.path(f"M{x},{150} L{x},{162}", stroke=OL, sw=3)
            s.poly([(x - 22, 164), (x + 22, 164), (x + 42, 184), (x + 30, 196), (x + 22, 190), (x + 22, 262),
                    (x - 22, 262), (x - 22, 190), (x - 30, 196), (x - 42, 184)], fill=soft(s, c), stroke=OL, sw=4)
            star(s, x, 218, 10, "#ffffff", 2)
    stall(s, PURPLE, goods)


@thing("vendingMachine", 220, 400)
def vending_machine(s):
    s.shadow(110, 392, 100, 10)
    box(s, 14, 20, 192, 370, BLUE, rx=16)
    s.rect(30, 40, 120, 220, rx=8, fill=GLASS, stroke=OL, sw=5)
    for r in range(3):
        s.rect(34, 100 + r * 70, 112, 6, fill=METAL)
        for c in range(3):
            s.rect(42 + c * 36, 62 + r * 70, 24, 38, rx=6, fill=(RED, GREEN, GOLD)[(r + c) % 3], stroke=OL, sw=3)
    for y in (60, 100, 140):
        s.rect(162, y, 30, 24, rx=5, fill="#ffffff", stroke=OL, sw=3)
    s.rect(166, 190, 22, 40, rx=4, fill=INK, stroke=OL, sw=3)
    s.rect(40, 290, 140, 54, rx=8, fill=INK, stroke=OL, sw=5)
    shine(s, 40, 50, 60, 120, 0.35)


# ---------------------------------------------------------------- Hospital

@thing("hospitalBed", 560, 360)
def hospital_bed(s):
    s.shadow(280, 350, 270, 12)
    for x in (60, 470):
        s.rect(x, 250, 14, 80, fill=METAL, stroke=OL, sw=4)
        s.circle(x + 7, 334, 14, fill=INK, stroke=OL, sw=4)
    s.path("M20,250 L20,60 Q20,40 40,40 L70,40 Q90,40 90,60 L90,250", fill=s.lin([(0, "#ffffff"), (1, "#dfe6ee")]), stroke=OL, sw=SW)
    s.rect(490, 130, 50, 120, rx=12, fill=s.lin([(0, "#ffffff"), (1, "#dfe6ee")]), stroke=OL, sw=SW)
    s.rect(40, 180, 480, 80, rx=14, fill="#ffffff", stroke=OL, sw=SW)
    s.rect(40, 236, 480, 30, rx=8, fill=METAL, stroke=OL, sw=5)
    s.ellipse(150, 170, 70, 34, fill=soft(s, "#ffffff"), stroke=OL, sw=SW)
    s.path("M200,150 Q360,130 512,164 L512,240 Q350,252 200,244 Z", fill=soft(s, "#9fd8cf", 0.3), stroke=OL, sw=SW)
    for x in range(240, 500, 60):
        s.line(x, 150, x - 10, 244, stroke="#ffffff", sw=5, op=0.5)
    # a drip stand by the bed's head
    s.line(110, 320, 110, 20, stroke=METAL, sw=8)
    s.line(110, 20, 150, 20, stroke=METAL, sw=6)
    s.rect(132, 22, 36, 50, rx=10, fill="#dff2ff", stroke=OL, sw=4)


@thing("reception", 480, 320)
def reception(s):
    s.shadow(240, 312, 230, 12)
    box(s, 20, 110, 440, 200, "#9fd8cf", rx=14)
    s.rect(10, 90, 460, 30, rx=10, fill="#ffffff", stroke=OL, sw=SW)
    s.rect(200, 150, 80, 80, rx=16, fill="#ffffff", stroke=OL, sw=5)
    s.rect(230, 162, 20, 56, rx=4, fill=RED)
    s.rect(212, 180, 56, 20, rx=4, fill=RED)
    # a bell, a pen pot and a clipboard on the counter
    s.path("M60,90 Q60,56 86,56 Q112,56 112,90 Z", fill=GOLD, stroke=OL, sw=4)
    s.circle(86, 50, 6, fill=GOLD, stroke=OL, sw=3)
    s.rect(360, 40, 40, 50, rx=6, fill=BLUE, stroke=OL, sw=4)
    for dx, c in ((-8, RED), (4, GREEN), (12, GOLD)):
        s.line(380 + dx, 40, 380 + dx * 1.6, 10, stroke=c, sw=6)
    s.rect(160, 46, 90, 46, rx=4, fill=WOOD, stroke=OL, sw=4)
    s.rect(170, 54, 70, 34, fill="#ffffff")
    s.path("M178,64 L230,64 M178,76 L214,76", stroke=METAL, sw=3)


@thing("medicineCabinet", 260, 380)
def medicine_cabinet(s):
    s.shadow(130, 372, 120, 10)
    box(s, 20, 20, 220, 350, "#ffffff", rx=12)
    s.rect(36, 36, 188, 200, rx=8, fill=GLASS, stroke=OL, sw=5)
    for r in range(2):
        y = 130 + r * 100
        s.rect(36, y, 188, 6, fill=METAL)
        for c in range(3):
            x = 56 + c * 56
            cols = ((RED, "#ffffff"), (GREEN, GOLD), (BLUE, PINK))[c]
            s.rect(x, y - 60, 36, 60, rx=8, fill=cols[r], stroke=OL, sw=3)
            s.rect(x + 4, y - 70, 28, 14, rx=4, fill=METAL, stroke=OL, sw=2)
    s.rect(36, 256, 188, 96, rx=8, fill="#f4f6fa", stroke=OL, sw=4)
    s.rect(110, 290, 40, 10, rx=5, fill=OL)
    s.rect(116, 46, 28, 10, rx=3, fill=RED, op=0.9)
    shine(s, 44, 50, 50, 120, 0.4)


# ---------------------------------------------------------------- Plaza

@thing("fountain", 580, 440)
def fountain(s):
    s.shadow(290, 426, 280, 16)
    s.ellipse(290, 360, 270, 70, fill="#c9ccd6", stroke=OL, sw=SW)
    s.rect(20, 360, 540, 50, fill=down(s, "#c9ccd6"), stroke=OL, sw=SW)
    s.ellipse(290, 410, 270, 24, fill="#b9c1d0", stroke=OL, sw=SW)
    s.ellipse(290, 358, 240, 52, fill=s.rad([(0, "#bfe9ff"), (1, "#6cbbe8")]))
    s.rect(260, 190, 60, 170, rx=10, fill=down(s, "#dfe3ea"), stroke=OL, sw=SW)
    s.ellipse(290, 200, 120, 28, fill="#c9ccd6", stroke=OL, sw=SW)
    s.ellipse(290, 196, 100, 18, fill="#8fd0f2")
    s.rect(274, 100, 32, 96, rx=8, fill="#dfe3ea", stroke=OL, sw=5)
    s.circle(290, 92, 24, fill="#dfe3ea", stroke=OL, sw=5)
    for sx in (-1, 1):
        s.path(f"M290,80 Q{290 + sx * 110},{10} {290 + sx * 150},{190}", stroke="#ffffff", sw=16, lc="round", op=0.9)
        s.path(f"M290,80 Q{290 + sx * 110},{10} {290 + sx * 150},{190}", stroke="#8fd0f2", sw=8, lc="round")
        s.path(f"M290,196 Q{290 + sx * 180},{150} {290 + sx * 220},{350}", stroke="#ffffff", sw=14, lc="round", op=0.9)
        s.path(f"M290,196 Q{290 + sx * 180},{150} {290 + sx * 220},{350}", stroke="#8fd0f2", sw=7, lc="round")
    s.path("M290,80 L290,30", stroke="#8fd0f2", sw=10, lc="round")
    for x, y in ((150, 350), (420, 366), (300, 376)):
        s.ellipse(x, y, 26, 6, fill="#ffffff", op=0.6)
    s.circle(200, 368, 8, fill=GOLD, stroke=OL, sw=2)


@thing("noticeBoard", 320, 380)
def notice_board(s):
    s.shadow(160, 372, 140, 10)
    for x in (40, 262):
        s.rect(x, 60, 18, 310, rx=5, fill=down(s, WOOD), stroke=OL, sw=SW - 1)
    s.rect(20, 40, 280, 220, rx=12, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.rect(36, 56, 248, 188, rx=6, fill="#d9a86c")
    for x, y, w, h, c in ((50, 70, 100, 76, "#ffffff"), (166, 66, 104, 90, "#fff3b0"), (56, 160, 86, 70, "#d6f0ff"),
                          (160, 170, 110, 60, "#ffd8e0")):
        s.rect(x, y, w, h, fill=c, stroke=OL, sw=3)
        s.circle(x + w / 2, y + 6, 6, fill=RED, stroke=OL, sw=2)
        s.path(f"M{x + 12},{y + h * 0.5} L{x + w - 12},{y + h * 0.5} M{x + 12},{y + h * 0.75} L{x + w * 0.6},{y + h * 0.75}",
               stroke=METAL, sw=3)
    star(s, 100, 108, 16, GOLD, 2)
    s.path("M10,40 L160,0 L310,40 Z", fill=soft(s, RED), stroke=OL, sw=SW)


@thing("iceCreamCart", 400, 420)
def ice_cream_cart(s):
    s.shadow(200, 410, 190, 12)
    s.line(200, 260, 200, 80, stroke=OL, sw=8)
    s.path("M40,100 Q200,-20 360,100 Z", fill=soft(s, PINK), stroke=OL, sw=SW)
    for x in (93, 147, 253, 307):
        s.path(f"M200,40 L{x},{100}", stroke="#ffffff", sw=6, op=0.7)
    box(s, 40, 200, 300, 150, "#ffffff", rx=16)
    s.rect(40, 240, 300, 40, fill=PINK)
    s.rect(40, 200, 300, 150, rx=16, stroke=OL, sw=SW)
    for x, c in ((110, PINK), (190, "#fff3b0"), (270, "#a8f08a")):
        s.poly([(x - 20, 190), (x + 20, 190), (x, 240)], fill="#e9b070", stroke=OL, sw=3)
        s.circle(x, 180, 22, fill=c, stroke=OL, sw=3)
    for x in (90, 290):
        s.circle(x, 370, 36, fill=INK, stroke=OL, sw=SW)
        s.circle(x, 370, 12, fill=METAL)
    s.path("M340,230 L380,210 L390,230", stroke=OL, sw=8, lc="round")


# Hung by a family for the lantern festival (bought with gold); shown from then on.
# The pivot is the foot of the pole; the lantern hangs from its arm to the right.
@thing("familyLantern", 260, 560, (60 / 260, 0.0))
def family_lantern(s):
    s.shadow(60, 550, 60, 10)
    s.rect(48, 60, 24, 486, rx=8, fill=down(s, WOOD), stroke=OL, sw=SW - 1)
    s.rect(14, 530, 92, 22, rx=8, fill=down(s, WOOD_DARK), stroke=OL, sw=SW - 1)
    s.path("M60,70 L196,70 Q206,70 206,80", stroke=OL, sw=10, lc="round")
    s.path("M60,70 L196,70", stroke=WOOD, sw=5, lc="round")
    s.circle(60, 56, 14, fill=GOLD, stroke=OL, sw=4)
    # a glow, a red paper body with ribs, gold caps and a tassel
    s.circle(200, 200, 60, fill=s.rad([(0, "#fff3b0"), (0.6, "#ffd36b"), (1, "#ffd36b")]), op=0.35)
    s.line(200, 80, 200, 118, stroke=OL, sw=4)
    s.rect(176, 116, 48, 18, rx=5, fill=GOLD, stroke=OL, sw=4)
    s.ellipse(200, 196, 56, 66, fill=soft(s, RED), stroke=OL, sw=SW)
    for dx in (-30, 0, 30):
        s.path(f"M{200 + dx * 0.5},{132} Q{200 + dx * 1.25},{196} {200 + dx * 0.5},{260}", stroke=shade(RED, -0.25), sw=4)
    s.ellipse(200, 196, 28, 20, fill="#fff3b0", stroke=OL, sw=3)
    heart(s, 200, 196, 10, RED, 3)
    s.rect(176, 258, 48, 18, rx=5, fill=GOLD, stroke=OL, sw=4)
    for dx in (-8, 0, 8):
        s.line(200 + dx, 276, 200 + dx * 1.6, 330, stroke=GOLD, sw=5, lc="round")
    # the family's name plate across the pole
    s.rect(22, 340, 76, 96, rx=10, fill=CREAM, stroke=OL, sw=4)
    for y in (362, 382, 402):
        s.line(36, y, 84, y, stroke=METAL, sw=4, lc="round")
    star(s, 60, 422, 9, GOLD, 2)


# ---------------------------------------------------------------- Neighborhood

def neighbour_house(s, wall, roof, door, flower):
    """A neighbour's house 480 x 560 with a path, a window box and a chimney."""
    s.shadow(240, 548, 230, 14)
    s.rect(320, 40, 44, 110, fill=down(s, "#e7835a"), stroke=OL, sw=SW)
    box(s, 50, 210, 380, 330, wall, rx=8)
    s.path("M20,226 L240,40 L460,226 Z", fill=soft(s, roof), stroke=OL, sw=SW)
    s.path("M90,190 L240,64", stroke="#ffffff", sw=8, op=0.35, lc="round")
    s.circle(240, 150, 34, fill=GLASS, stroke=OL, sw=5)
    s.line(206, 150, 274, 150, stroke=OL, sw=3)
    for x in (80, 300):
        s.rect(x, 280, 100, 100, rx=6, fill=GLASS, stroke=OL, sw=5)
        s.line(x + 50, 280, x + 50, 380, stroke=OL, sw=4)
        s.line(x, 330, x + 100, 330, stroke=OL, sw=4)
        s.rect(x - 8, 380, 116, 24, rx=6, fill=WOOD, stroke=OL, sw=4)
        for k in range(4):
            s.circle(x + 14 + k * 24, 374, 11, fill=flower, stroke=OL, sw=3)
    s.rect(200, 380, 80, 160, rx=10, fill=down(s, door), stroke=OL, sw=SW)
    s.circle(262, 466, 7, fill=GOLD, stroke=OL, sw=2)
    s.rect(190, 370, 100, 14, rx=6, fill=shade(door, -0.2), stroke=OL, sw=3)


@thing("houseA", 480, 560)
def house_a(s):
    neighbour_house(s, "#dff1f4", BLUE, "#f0a35e", "#ff8fa8")


@thing("houseB", 480, 560)
def house_b(s):
    neighbour_house(s, "#ffe1e6", PURPLE, GREEN, "#fff27a")


@thing("houseC", 480, 560)
def house_c(s):
    neighbour_house(s, "#fff3b0", RED, BLUE, "#ffffff")


# ---------------------------------------------------------------- AmusementPark

@thing("ferrisWheel", 720, 900)
def ferris_wheel(s):
    s.shadow(360, 884, 300, 16)
    cx, cy, r = 360, 350, 300
    for sx in (-1, 1):
        s.path(f"M{cx},{cy} L{cx + sx * 200},{880}", stroke=OL, sw=30, lc="round")
        s.path(f"M{cx},{cy} L{cx + sx * 200},{880}", stroke=METAL, sw=18, lc="round")
    s.circle(cx, cy, r, fill="none", stroke=OL, sw=22)
    s.circle(cx, cy, r, fill="none", stroke=PINK, sw=12)
    s.circle(cx, cy, r * 0.6, fill="none", stroke=OL, sw=10)
    s.circle(cx, cy, r * 0.6, fill="none", stroke="#ffffff", sw=4)
    cols = (RED, GOLD, BLUE, GREEN, PURPLE, ORANGE)
    for i in range(12):
        a = i * math.pi / 6
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.line(cx, cy, x, y, stroke=OL, sw=6)
    for i in range(12):
        a = i * math.pi / 6
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.line(x, y, x, y + 24, stroke=OL, sw=4)
        s.path(f"M{x - 34},{y + 24} L{x + 34},{y + 24} L{x + 30},{y + 70} Q{x},{y + 84} {x - 30},{y + 70} Z",
               fill=soft(s, cols[i % 6]), stroke=OL, sw=5)
        s.rect(x - 22, y + 32, 44, 20, rx=6, fill=GLASS, stroke=OL, sw=3)
    s.circle(cx, cy, 40, fill=soft(s, GOLD), stroke=OL, sw=SW)
    star(s, cx, cy, 22, "#ffffff", 3)
    s.rect(240, 840, 240, 44, rx=10, fill=down(s, RED), stroke=OL, sw=SW)


@thing("carousel", 600, 600)
def carousel(s):
    s.shadow(300, 588, 290, 16)
    s.ellipse(300, 520, 280, 60, fill=down(s, "#ffd8e0"), stroke=OL, sw=SW)
    s.rect(20, 520, 560, 50, fill=down(s, PINK), stroke=OL, sw=SW)
    s.ellipse(300, 570, 280, 20, fill=shade(PINK, -0.1), stroke=OL, sw=5)
    s.rect(285, 160, 30, 370, fill=GOLD, stroke=OL, sw=5)
    for i, x in enumerate((110, 300, 490)):
        s.line(x, 200, x, 520, stroke=GOLD, sw=8)
        y = 390 + (i % 2) * 40
        # a pig-shaped seat on its pole
        s.ellipse(x, y, 60, 34, fill=soft(s, ("#ffffff", PINK, "#fff3b0")[i]), stroke=OL, sw=5)
        icons.pig_head(s, x + 56, y - 34, 0.3, ("#ffffff", PINK, "#fff3b0")[i])
        for dx in (-36, 36):
            s.line(x + dx, y + 26, x + dx * 1.2, y + 70, stroke=OL, sw=8, lc="round")
        s.rect(x - 20, y - 40, 40, 16, rx=6, fill=(RED, BLUE, GREEN)[i], stroke=OL, sw=3)
    s.path("M20,200 L300,40 L580,200 Z", fill=soft(s, RED), stroke=OL, sw=SW)
    for k in range(6):
        x = 20 + k * 560 / 6
        s.path(f"M{x:.1f},200 L{x + 560 / 6:.1f},200 Q{x + 280 / 6:.1f},240 {x:.1f},200 Z",
               fill=(GOLD, "#ffffff")[k % 2], stroke=OL, sw=4)
    for k in range(1, 6):
        s.line(300, 40, 20 + k * 560 / 6, 200, stroke="#ffffff", sw=5, op=0.6)
    s.line(300, 40, 300, 0, stroke=OL, sw=4)
    s.poly([(300, 0), (340, 12), (300, 24)], fill=BLUE, stroke=OL, sw=3)


@thing("ticketBooth", 320, 440)
def ticket_booth(s):
    s.shadow(160, 432, 150, 12)
    box(s, 40, 140, 240, 290, "#fff3b0", rx=10)
    s.rect(70, 170, 180, 110, rx=8, fill=GLASS, stroke=OL, sw=5)
    s.path("M70,230 Q160,200 250,230", stroke="#ffffff", sw=4, op=0.6)
    s.rect(60, 280, 200, 24, rx=6, fill=WOOD, stroke=OL, sw=5)
    s.rect(120, 320, 80, 60, rx=8, fill=CREAM, stroke=OL, sw=4)
    s.poly([(136, 336), (184, 336), (184, 364), (136, 364)], fill=RED, stroke=OL, sw=3)
    s.circle(160, 350, 6, fill="#ffffff")
    s.path("M20,150 L60,60 L260,60 L300,150 Z", fill=soft(s, RED), stroke=OL, sw=SW)
    for k in range(5):
        x = 20 + k * 56
        s.path(f"M{x},150 L{x + 56},150 Q{x + 28},180 {x},150 Z", fill=("#ffffff", RED)[k % 2], stroke=OL, sw=4)
    star(s, 160, 30, 28)


# ---------------------------------------------------------------- people

def person(picture, body, legs="#4a4e69"):
    """A standing figure 300 x 470: the speaker's picture as head and
    shoulders (drawn 256 x 256 at the top) over a body and legs."""
    def draw(s):
        s.shadow(150, 458, 110, 12)
        for x in (104, 166):
            s.rect(x, 380, 30, 74, rx=12, fill=down(s, legs), stroke=OL, sw=SW)
            s.ellipse(x + 14, 452, 26, 12, fill=OL)
        for sx in (-1, 1):
            s.path(f"M{150 + sx * 80},{250} Q{150 + sx * 110},{310} {150 + sx * 96},{370}", stroke=OL, sw=34, lc="round")
            s.path(f"M{150 + sx * 80},{250} Q{150 + sx * 110},{310} {150 + sx * 96},{370}", stroke=body, sw=22, lc="round")
        s.path("M62,250 Q62,390 90,400 L210,400 Q238,390 238,250 Z", fill=body, stroke=OL, sw=SW)
        s.path("M84,300 Q84,380 104,388", stroke="#ffffff", sw=8, op=0.35, lc="round")
        s.open(transform="translate(22 0)")
        icons.PICTURES[("DialogIcon", picture)](s)
        s.close()
        s.rect(70, 246, 160, 22, fill=body)
    return draw


for _name, _body, _legs in (("teacher", "#7fbf7a", "#6e7a8f"), ("doctor", "#f4f7fb", "#64a8e8"),
                            ("shopkeeper", "#f0a35e", "#a8764f"), ("friend", "#7fb6e8", "#4a4e69")):
    thing(_name, 300, 470)(person(_name, _body, _legs))


# ---------------------------------------------------------------- town map

def sign_board(s, x, y, w, c="#fff6e6"):
    """An empty board on two posts: the scene's name label goes on it."""
    s.rect(x + 16, y + 30, 10, 44, fill=WOOD_DARK, stroke=OL, sw=3)
    s.rect(x + w - 26, y + 30, 10, 44, fill=WOOD_DARK, stroke=OL, sw=3)
    s.rect(x, y, w, 44, rx=10, fill=c, stroke=OL, sw=5)


def map_house(s, x, y, w, h, wall, roof, door=WOOD_DARK, windows=2):
    """A building for the map, standing at (x + w / 2, y), body w x h."""
    s.rect(x, y - h, w, h, rx=6, fill=down(s, wall), stroke=OL, sw=SW)
    s.path(f"M{x - 22},{y - h + 6} L{x + w / 2},{y - h - h * 0.6} L{x + w + 22},{y - h + 6} Z", fill=soft(s, roof), stroke=OL, sw=SW)
    for i in range(windows):
        wx = x + (i + 0.5) * w / windows - 22
        if windows % 2 and i == windows // 2:
            continue
        s.rect(wx, y - h + h * 0.2, 44, 44, rx=6, fill=GLASS, stroke=OL, sw=4)
        s.line(wx + 22, y - h + h * 0.2, wx + 22, y - h + h * 0.2 + 44, stroke=OL, sw=3)
    s.path(f"M{x + w / 2 - 26},{y} L{x + w / 2 - 26},{y - 60} Q{x + w / 2},{y - 86} {x + w / 2 + 26},{y - 60} L{x + w / 2 + 26},{y} Z",
           fill=door, stroke=OL, sw=5)


MAP_W, MAP_H = 340, 340


@thing("SceneButton_Home", MAP_W, MAP_H)
def map_home(s):
    s.shadow(170, 326, 160, 16)
    map_house(s, 70, 320, 200, 150, "#fff0d9", PINK, "#f08aa2")
    s.rect(210, 90, 32, 70, fill="#e7835a", stroke=OL, sw=5)
    heart(s, 170, 120, 20, "#f08aa2")
    icons.pig_head(s, 290, 250, 0.35)
    for x in (20, 300):
        s.circle(x, 300, 26, fill=GREEN, stroke=OL, sw=4)


@thing("SceneButton_School", MAP_W, MAP_H)
def map_school(s):
    s.shadow(170, 326, 160, 16)
    s.rect(30, 180, 280, 140, rx=6, fill=down(s, "#fff3b0"), stroke=OL, sw=SW)
    for x in (50, 110, 196, 256):
        s.rect(x, 206, 36, 40, rx=5, fill=GLASS, stroke=OL, sw=4)
    s.rect(120, 100, 100, 220, rx=6, fill=down(s, "#ffe1c4"), stroke=OL, sw=SW)
    s.poly([(104, 104), (236, 104), (170, 30)], fill=soft(s, RED), stroke=OL, sw=SW)
    s.path("M150,150 L150,134 Q150,116 170,116 Q190,116 190,134 L190,150 Z", fill=GOLD, stroke=OL, sw=4)
    s.rect(146, 250, 48, 70, rx=6, fill=WOOD_DARK, stroke=OL, sw=5)
    s.rect(20, 170, 300, 20, rx=6, fill=RED, stroke=OL, sw=5)
    s.line(170, 30, 170, 4, stroke=OL, sw=4)
    s.poly([(170, 4), (200, 12), (170, 22)], fill=BLUE, stroke=OL, sw=3)


@thing("SceneButton_Park", MAP_W, MAP_H)
def map_park(s):
    s.shadow(170, 326, 160, 16)
    for x, y, r in ((70, 170, 62), (270, 170, 62), (170, 120, 76)):
        s.circle(x, y, r, fill=soft(s, GREEN), stroke=OL, sw=SW)
    # park gate: two posts and an arch of leaves
    for x in (70, 250):
        s.rect(x, 160, 24, 160, rx=6, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.path("M58,170 Q170,80 282,170", stroke=OL, sw=34, lc="round")
    s.path("M58,170 Q170,80 282,170", stroke="#5fb653", sw=22, lc="round")
    for x, c in ((100, "#ff8fa8"), (140, "#fff27a"), (200, "#ffffff"), (240, "#ff8fa8")):
        s.circle(x, 130 + abs(x - 170) * 0.4, 9, fill=c, stroke=OL, sw=3)
    s.ellipse(170, 300, 70, 20, fill="#f0dfbf", stroke=OL, sw=4)


@thing("SceneButton_ShoppingStreet", MAP_W, MAP_H)
def map_shops(s):
    s.shadow(170, 326, 160, 16)
    for i, (wall, aw) in enumerate((("#ffe1c4", RED), ("#dff1f4", BLUE), ("#fff3b0", GREEN))):
        x = 20 + i * 100
        top = 130 + (i % 2) * 30
        s.rect(x, top, 100, 320 - top, rx=4, fill=down(s, wall), stroke=OL, sw=SW)
        s.rect(x + 14, top + 20, 72, 40, rx=4, fill=GLASS, stroke=OL, sw=4)
        for k in range(4):
            s.path(f"M{x + k * 25},{220} l25,0 l0,24 q-12.5,14 -25,0 Z", fill=aw if k % 2 == 0 else "#ffffff", stroke=OL, sw=3)
        s.rect(x + 20, 262, 60, 58, rx=4, fill=GLASS, stroke=OL, sw=4)


@thing("SceneButton_Hospital", MAP_W, MAP_H)
def map_hospital(s):
    s.shadow(170, 326, 160, 16)
    s.rect(40, 110, 260, 210, rx=8, fill=down(s, "#ffffff"), stroke=OL, sw=SW)
    s.rect(30, 96, 280, 28, rx=8, fill="#9fd8cf", stroke=OL, sw=5)
    for x in (62, 114, 196, 248):
        for y in (150, 220):
            s.rect(x, y, 34, 38, rx=5, fill=GLASS, stroke=OL, sw=4)
    s.rect(140, 250, 60, 70, rx=6, fill="#9fd8cf", stroke=OL, sw=5)
    s.circle(170, 60, 44, fill="#ffffff", stroke=OL, sw=SW)
    s.rect(160, 32, 20, 56, rx=4, fill=RED)
    s.rect(142, 50, 56, 20, rx=4, fill=RED)


@thing("SceneButton_Plaza", MAP_W, MAP_H)
def map_plaza(s):
    s.shadow(170, 326, 160, 16)
    s.ellipse(170, 280, 150, 44, fill="#e8d3ac", stroke=OL, sw=5)
    # clock tower with a little fountain in front
    s.rect(120, 60, 100, 200, rx=6, fill=down(s, "#f6e3c6"), stroke=OL, sw=SW)
    s.poly([(104, 64), (236, 64), (170, 0)], fill=soft(s, RED), stroke=OL, sw=SW)
    s.circle(170, 110, 30, fill="#ffffff", stroke=OL, sw=5)
    s.line(170, 110, 170, 90, stroke=OL, sw=4)
    s.line(170, 110, 184, 116, stroke=OL, sw=4)
    s.ellipse(170, 282, 90, 28, fill="#c9ccd6", stroke=OL, sw=SW)
    s.ellipse(170, 276, 70, 18, fill="#8fd0f2")
    s.path("M170,276 Q150,220 128,260 M170,276 Q190,220 212,260 M170,276 L170,226", stroke="#8fd0f2", sw=8, lc="round")


@thing("SceneButton_Neighborhood", MAP_W, MAP_H)
def map_neighborhood(s):
    s.shadow(170, 326, 160, 16)
    map_house(s, 30, 300, 130, 110, "#dff1f4", BLUE, windows=1)
    map_house(s, 190, 320, 120, 130, "#ffe1e6", PURPLE, windows=1)
    for x in range(20, 330, 30):
        s.rect(x, 292, 14, 34, rx=3, fill="#ffffff", stroke=OL, sw=3)
    s.rect(14, 304, 316, 8, fill="#ffffff", stroke=OL, sw=2)


@thing("SceneButton_AmusementPark", MAP_W, MAP_H)
def map_amusement(s):
    s.shadow(170, 326, 160, 16)
    cx, cy, r = 210, 140, 110
    s.path(f"M{cx - 60},{320} L{cx},{cy} L{cx + 60},{320}", stroke=OL, sw=16, lc="round")
    s.path(f"M{cx - 60},{320} L{cx},{cy} L{cx + 60},{320}", stroke=METAL, sw=8, lc="round")
    s.circle(cx, cy, r, fill="none", stroke=OL, sw=14)
    s.circle(cx, cy, r, fill="none", stroke=PINK, sw=6)
    for i in range(8):
        a = i * math.pi / 4
        s.line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), stroke=OL, sw=4)
        s.rect(cx + r * math.cos(a) - 16, cy + r * math.sin(a) - 10, 32, 28, rx=8,
               fill=(RED, GOLD, BLUE, GREEN)[i % 4], stroke=OL, sw=4)
    s.circle(cx, cy, 14, fill=GOLD, stroke=OL, sw=4)
    # a striped tent in front
    s.rect(20, 220, 150, 100, fill="#ffffff", stroke=OL, sw=SW)
    for x in range(20, 170, 50):
        s.rect(x, 220, 25, 100, fill=RED)
    s.rect(20, 220, 150, 100, stroke=OL, sw=SW)
    s.poly([(8, 224), (182, 224), (95, 150)], fill=soft(s, RED), stroke=OL, sw=SW)
    s.path("M75,320 L75,280 Q95,260 115,280 L115,320 Z", fill=OL)


@thing("battleStage", 380, 340)
def battle_stage(s):
    s.shadow(190, 328, 180, 16)
    # a boxing ring on a raised stage, with flags at its corners
    s.poly([(20, 250), (360, 250), (330, 320), (50, 320)], fill=down(s, "#8a6db0"), stroke=OL, sw=SW)
    s.poly([(60, 190), (320, 190), (360, 250), (20, 250)], fill=s.lin([(0, "#fff6e6"), (1, "#f3e3cc")]), stroke=OL, sw=SW)
    for y, c in ((120, RED), (150, "#ffffff"), (176, BLUE)):
        s.path(f"M40,{y + 50} L60,{y} L320,{y} L340,{y + 50}", stroke=OL, sw=10, lc="round")
        s.path(f"M40,{y + 50} L60,{y} L320,{y} L340,{y + 50}", stroke=c, sw=5, lc="round")
    for x, y, h in ((60, 70, 130), (320, 70, 130), (30, 120, 140), (350, 120, 140)):
        s.rect(x - 8, y, 16, h, rx=4, fill=INK, stroke=OL, sw=4)
    for x, c in ((60, RED), (320, BLUE)):
        s.line(x, 70, x, 20, stroke=OL, sw=4)
        s.poly([(x, 20), (x + (40 if x < 190 else -40), 32), (x, 46)], fill=c, stroke=OL, sw=3)
    star(s, 190, 240, 24)
    # two boxing gloves
    for x, c in ((150, RED), (230, BLUE)):
        s.ellipse(x, 80, 28, 34, fill=soft(s, c), stroke=OL, sw=5)
        s.rect(x - 20, 106, 40, 20, rx=6, fill="#ffffff", stroke=OL, sw=4)


@thing("SceneButton_MainMenu", 220, 340)
def signpost(s):
    # a signpost that leads back to the town map, for any scene
    s.shadow(110, 330, 80, 10)
    s.rect(98, 60, 24, 266, rx=6, fill=down(s, WOOD), stroke=OL, sw=SW)
    s.path("M20,70 L170,70 L206,104 L170,138 L20,138 Z", fill=soft(s, GOLD, 0.3), stroke=OL, sw=SW)
    s.path("M200,170 L50,170 L14,204 L50,238 L200,238 Z", fill=soft(s, GREEN, 0.3), stroke=OL, sw=SW)
    s.circle(110, 104, 8, fill=OL)
    s.circle(110, 204, 8, fill=OL)
    # a folded map on the top
    s.poly([(60, 10), (100, 22), (140, 10), (180, 22), (180, 58), (140, 46), (100, 58), (60, 46)], fill=CREAM, stroke=OL, sw=4)
    s.path("M70,36 Q100,20 130,38 T172,34", stroke=RED, sw=4, lc="round")


@thing("HomeDoor", 200, 480)
def home_door(s):
    # the door of Home to the street, drawn over the room's own door: it leads to the town map
    s.rect(3, 3, 194, 474, rx=14, fill=down(s, "#b87a4e"), stroke=OL, sw=5)
    s.rect(30, 30, 140, 180, rx=10, fill="#a66c44", stroke=OL, sw=3)
    s.rect(30, 240, 140, 200, rx=10, fill="#a66c44", stroke=OL, sw=3)
    s.circle(176, 240, 10, fill="#ffd25a", stroke=OL, sw=3)


def main():
    pivots = {}
    for name, (w, h, pivot, draw) in OBJECTS.items():
        s = Svg(w, h)
        draw(s)
        s.save(os.path.join(SET, name + ".svg"))
        if pivot != (0.5, 0.5):
            pivots[name] = {"pivot": list(pivot), "pixelsPerUnit": 100}
    write_json(os.path.join(SET, "sprites.json"), pivots)


if __name__ == "__main__":
    main()
