"""Draws the speaker pictures of things and people that talk in dialogues
(assets/sprites/DialogIcon/, named by the scene object id that speaks) and the
store items (assets/sprites/IAPItem/, named by product id).

Pictures are 256 x 256 with the subject in the middle: a portrait shows a
speaker's picture enlarged, so the edges may be cut off."""
import os

from svgkit import OUTLINE as OL, Svg, SPRITES, shade
from ui import star

SIZE = 256
PICTURES = {}

PINK = "#f9b9c6"
CREAM = "#fff6e6"
GOLD = "#ffc940"
RED = "#f0616d"
BLUE = "#64a8e8"
GREEN = "#76c96b"
WOOD = "#c98a5a"


def picture(set_name, name):
    def wrap(draw):
        PICTURES[(set_name, name)] = draw
        return draw
    return wrap


def shine(s, cx, cy, rx, ry, op=0.55):
    s.ellipse(cx, cy, rx, ry, fill="#ffffff", op=op)


def soft(s, c, lighter=0.4, darker=-0.1):
    return s.rad([(0, shade(c, lighter)), (0.7, c), (1, shade(c, darker))], cx=0.4, cy=0.35, r=0.75)


def eyes(s, y, xs, r=9, kind="open"):
    for x in xs:
        if kind == "smile":
            s.path(f"M{x - r * 1.2},{y + 3} Q{x},{y - r * 1.4} {x + r * 1.2},{y + 3}", stroke=OL, sw=7, lc="round")
        else:
            s.ellipse(x, y, r, r * 1.2, fill=OL)
            s.circle(x - r * 0.35, y - r * 0.45, r * 0.38, fill="#ffffff")


def cheeks(s, y, xs, rx=14, ry=8):
    for x in xs:
        s.ellipse(x, y, rx, ry, fill="#f47f99", op=0.45)


def pig_head(s, cx, cy, k=1.0, colour=PINK):
    """The child's head, centred at (cx, cy), k times 200 px wide."""
    for sx in (-1, 1):
        s.path(f"M{cx + sx * 44 * k},{cy - 50 * k} Q{cx + sx * 60 * k},{cy - 104 * k} {cx + sx * 86 * k},{cy - 96 * k} "
               f"Q{cx + sx * 94 * k},{cy - 56 * k} {cx + sx * 72 * k},{cy - 30 * k} Z", fill=colour, stroke=OL, sw=6)
        s.path(f"M{cx + sx * 54 * k},{cy - 52 * k} Q{cx + sx * 64 * k},{cy - 88 * k} {cx + sx * 80 * k},{cy - 84 * k} "
               f"Q{cx + sx * 84 * k},{cy - 60 * k} {cx + sx * 70 * k},{cy - 42 * k} Z", fill="#f08aa2", op=0.85)
    s.ellipse(cx, cy, 96 * k, 84 * k, fill=soft(s, colour, 0.5, -0.08), stroke=OL, sw=6)
    shine(s, cx - 50 * k, cy - 50 * k, 18 * k, 9 * k, 0.5)
    eyes(s, cy - 14 * k, (cx - 36 * k, cx + 36 * k), 10 * k)
    s.ellipse(cx, cy + 24 * k, 34 * k, 24 * k, fill=soft(s, "#f49db0", 0.35, 0), stroke=OL, sw=5)
    s.ellipse(cx - 11 * k, cy + 26 * k, 5 * k, 8 * k, fill="#9c5563")
    s.ellipse(cx + 11 * k, cy + 26 * k, 5 * k, 8 * k, fill="#9c5563")
    cheeks(s, cy + 20 * k, (cx - 64 * k, cx + 64 * k), 14 * k, 8 * k)


def shoulders(s, colour, y=200):
    s.path(f"M40,256 Q40,{y} 128,{y} Q216,{y} 216,256 Z", fill=soft(s, colour, 0.3, -0.1), stroke=OL, sw=6)


# ---------------------------------------------------------------- people

@picture("DialogIcon", "Tumo")
def tumo(s):
    shoulders(s, PINK, 196)
    pig_head(s, 128, 128, 1.0)
    s.path("M114,188 Q128,198 142,188", stroke=OL, sw=5, lc="round")


@picture("DialogIcon", "teacher")
def teacher(s):
    # a sheep teacher with a woolly bun, glasses and a green cardigan
    shoulders(s, "#7fbf7a", 198)
    s.poly([(108, 198), (148, 198), (128, 232)], fill="#ffffff", stroke=OL, sw=4)
    for x, y, r in ((70, 96, 30), (96, 70, 32), (128, 60, 34), (160, 70, 32), (186, 96, 30), (128, 30, 24)):
        s.circle(x, y, r, fill=soft(s, "#fbf7f0", 0.6, -0.05), stroke=OL, sw=5)
    for sx in (-1, 1):
        s.ellipse(128 + sx * 78, 122, 26, 12, fill="#e8c9a8", stroke=OL, sw=5)
    s.ellipse(128, 132, 64, 64, fill=soft(s, "#f3dcc0", 0.4, -0.05), stroke=OL, sw=6)
    for x, y, r in ((100, 82, 20), (128, 74, 22), (156, 82, 20)):
        s.circle(x, y, r, fill="#fbf7f0")
    eyes(s, 128, (104, 152), 8)
    for x in (104, 152):
        s.circle(x, 128, 20, fill="#dff2ff", fo=0.25, stroke="#3e3a4a", sw=5)
    s.line(124, 126, 132, 126, stroke="#3e3a4a", sw=5)
    s.ellipse(128, 160, 12, 8, fill="#c9967a")
    s.path("M116,172 Q128,180 140,172", stroke=OL, sw=4, lc="round")
    cheeks(s, 156, (90, 166), 10, 6)


@picture("DialogIcon", "doctor")
def doctor(s):
    # a bunny doctor in a white coat with a head mirror
    shoulders(s, "#f4f7fb", 198)
    s.path("M128,198 L106,256 M128,198 L150,256", stroke="#c7d3e0", sw=5)
    s.path("M96,206 Q96,236 118,236", stroke="#4a4e69", sw=5, lc="round")
    s.circle(118, 236, 6, fill="#9a9db8", stroke=OL, sw=3)
    for sx in (-1, 1):
        s.ellipse(128 + sx * 30, 52, 18, 48, fill="#f2eef0", stroke=OL, sw=6)
        s.ellipse(128 + sx * 30, 56, 8, 34, fill="#f7b8c6")
    s.ellipse(128, 140, 72, 64, fill=soft(s, "#f2eef0", 0.6, -0.06), stroke=OL, sw=6)
    s.rect(74, 94, 108, 12, rx=6, fill="#6e7a8f", stroke=OL, sw=3)
    s.circle(128, 100, 16, fill=s.rad([(0, "#ffffff"), (1, "#a9c9e8")], cx=0.35, cy=0.35, r=0.7), stroke=OL, sw=4)
    eyes(s, 136, (102, 154), 8)
    s.path("M120,160 L136,160 L128,168 Z", fill="#f49db0", stroke=OL, sw=3)
    s.path("M128,168 Q118,180 110,174 M128,168 Q138,180 146,174", stroke=OL, sw=4, lc="round")
    cheeks(s, 164, (88, 168), 10, 6)


@picture("DialogIcon", "shopkeeper")
def shopkeeper(s):
    # a bear shopkeeper with a striped cap and an apron
    shoulders(s, "#f0a35e", 198)
    s.rect(92, 206, 72, 50, rx=8, fill="#fff6e6", stroke=OL, sw=5)
    for sx in (-1, 1):
        s.circle(128 + sx * 62, 82, 22, fill="#a8764f", stroke=OL, sw=6)
        s.circle(128 + sx * 62, 82, 11, fill="#d9a67c")
    s.ellipse(128, 136, 74, 66, fill=soft(s, "#b9855c", 0.35, -0.08), stroke=OL, sw=6)
    s.path("M66,96 Q128,36 190,96 Z", fill=RED, stroke=OL, sw=5)
    s.path("M96,72 L104,94 M128,64 L128,92 M160,72 L152,94", stroke="#ffffff", sw=7)
    s.path("M60,96 L196,96", stroke=OL, sw=8, lc="round")
    eyes(s, 132, (100, 156), 8, "smile")
    s.ellipse(128, 164, 30, 22, fill="#e8c9a8", stroke=OL, sw=4)
    s.ellipse(128, 156, 10, 7, fill=OL)
    s.path("M118,172 Q128,180 138,172", stroke=OL, sw=4, lc="round")
    cheeks(s, 158, (84, 172), 10, 6)


@picture("DialogIcon", "friend")
def friend(s):
    # a duckling classmate with a school cap
    shoulders(s, "#7fb6e8", 198)
    s.ellipse(128, 132, 76, 72, fill=soft(s, "#ffe170", 0.45, -0.08), stroke=OL, sw=6)
    s.path("M62,96 Q128,40 194,96 Q128,84 62,96 Z", fill=BLUE, stroke=OL, sw=5)
    s.path("M150,90 Q196,86 210,100 Q184,104 150,98 Z", fill=shade(BLUE, -0.15), stroke=OL, sw=5)
    s.path("M104,60 Q128,50 152,60", stroke="#ffffff", sw=4, lc="round", op=0.6)
    eyes(s, 128, (100, 156), 9)
    s.path("M102,158 Q128,144 154,158 Q128,180 102,158 Z", fill="#ff9d3a", stroke=OL, sw=5)
    s.path("M108,158 Q128,164 148,158", stroke=OL, sw=3)
    cheeks(s, 150, (84, 172), 11, 7)


# ---------------------------------------------------------------- things

@picture("DialogIcon", "phone")
def phone(s):
    for r, op in ((92, 0.35), (112, 0.2)):
        s.path(f"M{128 - r},{80} Q{128 - r - 14},{128} {128 - r},{176}", stroke=BLUE, sw=8, lc="round", op=op * 2)
        s.path(f"M{128 + r},{80} Q{128 + r + 14},{128} {128 + r},{176}", stroke=BLUE, sw=8, lc="round", op=op * 2)
    s.open(transform="rotate(-10 128 128)")
    s.rect(74, 24, 108, 208, rx=20, fill="#4a4e69", stroke=OL, sw=6)
    s.rect(86, 46, 84, 152, rx=6, fill=s.lin([(0, "#cdeeff"), (1, "#86c6f2")]))
    s.circle(128, 216, 8, fill="#9a9db8")
    s.circle(128, 104, 26, fill=GREEN, stroke=OL, sw=4)
    s.path("M116,96 Q114,112 128,120 L136,114 L130,108 L124,112 Q118,106 120,98 L126,94 L122,86 Z",
           fill="#ffffff", stroke=OL, sw=2)
    s.rect(98, 148, 60, 12, rx=6, fill="#ffffff")
    s.rect(108, 168, 40, 10, rx=5, fill="#ffffff", op=0.7)
    s.close()


@picture("DialogIcon", "package")
def package(s):
    s.shadow(128, 214, 96, 14)
    s.poly([(40, 96), (128, 128), (128, 216), (40, 184)], fill="#d9a065", stroke=OL, sw=6)
    s.poly([(216, 96), (128, 128), (128, 216), (216, 184)], fill="#c48550", stroke=OL, sw=6)
    s.poly([(40, 96), (128, 64), (216, 96), (128, 128)], fill=s.lin([(0, "#f2c48c"), (1, "#e3ab6c")]), stroke=OL, sw=6)
    s.poly([(84, 80), (172, 112), (172, 130), (84, 98)], fill="#f6e3b4", op=0.9)
    s.poly([(172, 112), (172, 196), (156, 190), (156, 118)], fill="#f6e3b4", op=0.9)
    s.rect(58, 140, 44, 28, rx=3, fill="#ffffff", stroke=OL, sw=3, op=0.95)
    s.path("M64,148 L94,152 M64,158 L86,161", stroke="#9a9db8", sw=3)
    s.path("M60,120 Q70,110 80,120 Q90,110 100,120 Q100,132 80,142 Q60,132 60,120 Z", fill=RED, op=0.85)


@picture("DialogIcon", "oven")
def oven(s):
    s.rect(44, 40, 168, 184, rx=16, fill=s.lin([(0, "#fbfbfd"), (1, "#d5dae4")]), stroke=OL, sw=6)
    s.rect(44, 40, 168, 40, rx=16, fill="#b9c1d0", stroke=OL, sw=6)
    for x in (76, 112, 148):
        s.circle(x, 60, 9, fill="#4a4e69", stroke=OL, sw=3)
    s.rect(168, 52, 30, 16, rx=4, fill="#2b2d3a")
    s.rect(176, 56, 14, 8, rx=2, fill="#7ef0a0")
    s.rect(64, 100, 128, 96, rx=10, fill=s.lin([(0, "#4a3a3a"), (1, "#2b2020")]), stroke=OL, sw=5)
    s.rect(76, 112, 104, 72, rx=6, fill=s.rad([(0, "#ffd27a"), (1, "#f08a3a")], cx=0.5, cy=0.6, r=0.7))
    s.ellipse(128, 164, 36, 12, fill="#c98a5a", stroke=OL, sw=3)
    s.path("M104,156 Q128,132 152,156 Z", fill="#e9b070", stroke=OL, sw=3)
    s.rect(80, 86, 96, 8, rx=4, fill="#4a4e69", stroke=OL, sw=3)
    shine(s, 92, 124, 12, 5, 0.5)
    for x in (100, 128, 156):
        s.path(f"M{x},36 q-8,-10 0,-18 q8,-8 0,-16", stroke="#c9ccd6", sw=5, lc="round", op=0.8)


@picture("DialogIcon", "workingDesk")
def working_desk(s):
    s.rect(24, 150, 208, 20, rx=6, fill=s.lin([(0, "#dca676"), (1, WOOD)]), stroke=OL, sw=6)
    s.rect(40, 168, 18, 68, rx=4, fill=shade(WOOD, -0.1), stroke=OL, sw=5)
    s.rect(198, 168, 18, 68, rx=4, fill=shade(WOOD, -0.1), stroke=OL, sw=5)
    # laptop
    s.rect(70, 72, 108, 74, rx=8, fill="#4a4e69", stroke=OL, sw=5)
    s.rect(78, 80, 92, 58, rx=4, fill=s.lin([(0, "#cdeeff"), (1, "#86c6f2")]))
    s.path("M88,96 L140,96 M88,108 L156,108 M88,120 L124,120", stroke="#ffffff", sw=5, lc="round")
    s.poly([(56, 150), (192, 150), (180, 140), (68, 140)], fill="#9a9db8", stroke=OL, sw=4)
    # lamp
    s.path("M212,150 L212,110 L188,72", stroke=OL, sw=12, lc="round")
    s.path("M212,150 L212,110 L188,72", stroke=GOLD, sw=5, lc="round")
    s.path("M164,62 L202,48 L210,76 Z", fill=GOLD, stroke=OL, sw=5)
    s.ellipse(212, 150, 16, 5, fill=GOLD, stroke=OL, sw=4)
    # mug
    s.rect(32, 118, 26, 32, rx=5, fill=RED, stroke=OL, sw=4)
    s.path("M32,126 Q20,134 32,142", stroke=OL, sw=4)
    s.path("M40,110 q-4,-6 0,-10 q4,-4 0,-10", stroke="#c9ccd6", sw=4, lc="round")


@picture("DialogIcon", "bed")
def bed(s):
    s.rect(20, 96, 24, 130, rx=8, fill=WOOD, stroke=OL, sw=6)
    s.rect(212, 136, 24, 90, rx=8, fill=WOOD, stroke=OL, sw=6)
    s.rect(30, 150, 196, 52, rx=12, fill="#fdfdfd", stroke=OL, sw=6)
    s.ellipse(80, 140, 38, 20, fill="#ffffff", stroke=OL, sw=5)
    s.path("M96,132 Q150,110 222,144 L222,196 L100,196 Q92,160 96,132 Z", fill=s.lin([(0, "#a9c9f4"), (1, BLUE)]),
           stroke=OL, sw=6)
    for x, y in ((130, 150), (170, 160), (200, 176), (140, 178)):
        star(s, x, y, 8, 3.5, "#ffffff")
    for i, (x, y) in enumerate(((150, 84), (178, 62), (204, 40))):
        k = 0.6 + i * 0.25
        s.path(f"M{x - 10 * k},{y - 10 * k} L{x + 10 * k},{y - 10 * k} L{x - 10 * k},{y + 10 * k} L{x + 10 * k},{y + 10 * k}",
               stroke=BLUE, sw=5, lc="round")


@picture("DialogIcon", "tv")
def tv(s):
    s.path("M96,58 L128,84 L168,40", stroke=OL, sw=6, lc="round")
    s.rect(28, 80, 200, 140, rx=22, fill="#7a5a8a", stroke=OL, sw=6)
    s.rect(44, 96, 140, 108, rx=14, fill=s.lin([(0, "#bdf0d0"), (1, "#6ed0a0")]), stroke=OL, sw=5)
    s.circle(206, 118, 10, fill=GOLD, stroke=OL, sw=4)
    s.circle(206, 150, 10, fill=RED, stroke=OL, sw=4)
    s.path("M206,176 L206,196", stroke=OL, sw=5, lc="round")
    star(s, 112, 150, 28, 12, GOLD, OL, 4)
    shine(s, 72, 112, 18, 7, 0.6)
    s.rect(60, 218, 20, 16, rx=4, fill=OL)
    s.rect(176, 218, 20, 16, rx=4, fill=OL)


@picture("DialogIcon", "mailbox")
def mailbox(s):
    s.rect(118, 140, 20, 96, rx=4, fill=WOOD, stroke=OL, sw=5)
    s.path("M48,150 L48,100 Q48,56 92,56 L164,56 Q208,56 208,100 L208,150 Z", fill=s.lin([(0, "#ff9a9a"), (1, RED)]),
           stroke=OL, sw=6)
    s.path("M92,56 Q136,56 136,100 L136,150", stroke=OL, sw=5)
    s.rect(70, 112, 44, 8, rx=4, fill=OL)
    s.path("M172,64 L172,32 L204,40 L172,48", fill=GOLD, stroke=OL, sw=5)
    s.rect(140, 92, 56, 36, rx=4, fill="#ffffff", stroke=OL, sw=4)
    s.path("M140,92 L168,114 L196,92", stroke=OL, sw=4)


# ---------------------------------------------------------------- store items

def friend_pig(s, bow):
    shoulders(s, "#ffe08a" if bow else "#8ec5f0", 196)
    pig_head(s, 128, 130, 0.92)
    s.path("M116,186 Q128,194 140,186", stroke=OL, sw=5, lc="round")
    if bow:
        s.path("M128,52 L92,30 Q80,52 92,76 Z M128,52 L164,30 Q176,52 164,76 Z", fill=RED, stroke=OL, sw=5)
        s.circle(128, 52, 12, fill=shade(RED, -0.1), stroke=OL, sw=5)
        s.path("M88,212 Q128,228 168,212", stroke="#ffffff", sw=6, lc="round", op=0.6)
    else:
        s.path("M58,82 Q60,30 128,30 Q196,30 198,82 Q128,66 58,82 Z", fill=BLUE, stroke=OL, sw=5)
        s.path("M58,82 Q30,84 22,98 Q60,98 92,80 Z", fill=shade(BLUE, -0.15), stroke=OL, sw=5)
        s.circle(128, 30, 8, fill=GOLD, stroke=OL, sw=4)
        s.path("M96,50 Q128,40 160,50", stroke="#ffffff", sw=5, lc="round", op=0.5)
    # a heart: a friend to keep
    s.path("M206,164 Q194,148 182,160 Q172,172 206,198 Q240,172 230,160 Q218,148 206,164 Z", fill=RED, stroke=OL, sw=5)


@picture("IAPItem", "kq_friend_boy")
def friend_boy(s):
    friend_pig(s, False)


@picture("IAPItem", "kq_friend_girl")
def friend_girl(s):
    friend_pig(s, True)


def gold_bar(s, x, y, k=1.0):
    s.poly([(x - 34 * k, y + 26 * k), (x + 34 * k, y + 26 * k), (x + 24 * k, y), (x - 24 * k, y)],
           fill=s.lin([(0, "#fff1a8"), (1, "#f2b42a")]), stroke=OL, sw=5)
    s.poly([(x - 18 * k, y + 5 * k), (x + 18 * k, y + 5 * k), (x + 24 * k, y), (x - 24 * k, y)], fill="#fff8d0", op=0.8)


def sparkles(s, points):
    for x, y, r in points:
        star(s, x, y, r, r * 0.35, "#ffffff", OL, 2.5)


@picture("IAPItem", "kq_money_100")
def money_100(s):
    s.shadow(128, 196, 60, 10)
    gold_bar(s, 128, 142, 1.5)
    sparkles(s, ((184, 110, 14),))


@picture("IAPItem", "kq_money_500")
def money_500(s):
    s.shadow(128, 206, 96, 12)
    for x, y in ((84, 158), (172, 158), (128, 118)):
        gold_bar(s, x, y, 1.25)
    sparkles(s, ((200, 100, 14), (56, 112, 10)))


@picture("IAPItem", "kq_money_1000")
def money_1000(s):
    s.shadow(128, 214, 110, 12)
    for x, y in ((64, 170), (128, 170), (192, 170), (96, 132), (160, 132), (128, 94)):
        gold_bar(s, x, y, 1.0)
    sparkles(s, ((210, 90, 14), (44, 110, 10), (168, 56, 9)))


@picture("IAPItem", "kq_money_2000")
def money_2000(s):
    # a treasure chest spilling gold
    s.shadow(128, 224, 110, 12)
    s.rect(40, 120, 176, 100, rx=12, fill=s.lin([(0, "#c98a5a"), (1, "#8f5a34")]), stroke=OL, sw=6)
    for x, y in ((86, 104), (170, 104), (128, 82), (100, 66), (156, 66)):
        gold_bar(s, x, y, 0.9)
    s.path("M40,126 L216,126", stroke=OL, sw=5)
    s.rect(40, 150, 176, 14, fill=GOLD, stroke=OL, sw=4)
    s.rect(112, 140, 32, 40, rx=6, fill=GOLD, stroke=OL, sw=5)
    s.circle(128, 156, 5, fill=OL)
    for x in (60, 196):
        s.rect(x - 8, 120, 16, 100, fill="#f2b42a", stroke=OL, sw=4)
    sparkles(s, ((214, 60, 16), (40, 80, 11), (128, 30, 10)))


def main():
    for (set_name, name), draw in PICTURES.items():
        s = Svg(SIZE, SIZE)
        draw(s)
        s.save(os.path.join(SPRITES, set_name, name + ".svg"))


if __name__ == "__main__":
    main()
