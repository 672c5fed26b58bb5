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


@picture("DialogIcon", "battleStage")
def announcer(s):
    # a rooster announcer in a purple jacket and a gold bow tie, microphone in hand
    shoulders(s, "#8f6cc9", 198)
    s.path("M128,204 L104,190 L104,220 Z M128,204 L152,190 L152,220 Z", fill=GOLD, stroke=OL, sw=4)
    s.circle(128, 205, 7, fill=shade(GOLD, -0.15), stroke=OL, sw=3)
    for x, y, r in ((104, 74, 18), (128, 62, 21), (152, 74, 18)):
        s.circle(x, y, r, fill=soft(s, RED, 0.3), stroke=OL, sw=5)
    s.ellipse(128, 134, 66, 64, fill=soft(s, "#fffaf0", 0.6, -0.06), stroke=OL, sw=6)
    eyes(s, 122, (102, 154), 8)
    s.path("M110,142 L146,142 L128,166 Z", fill="#ffb23a", stroke=OL, sw=4)
    s.path("M122,166 Q116,190 128,190 Q140,190 134,166 Z", fill=RED, stroke=OL, sw=4)
    cheeks(s, 150, (90, 166), 10, 6)
    s.path("M206,256 L196,196", stroke=OL, sw=12, lc="round")
    s.path("M206,256 L196,196", stroke="#4a4e69", sw=6, lc="round")
    s.circle(194, 184, 16, fill=s.rad([(0, "#e6e9f0"), (1, "#8a8fa6")], cx=0.35, cy=0.35, r=0.7), stroke=OL, sw=5)


@picture("DialogIcon", "houseA")
def granny(s):
    # Mrs. Oink, the pig granny next door: grey bun, round glasses, lilac shawl
    shoulders(s, "#b89ad9", 200)
    s.path("M60,256 Q80,206 128,214 Q176,206 196,256", stroke="#d9c6ef", sw=10, lc="round")
    for x in (110, 128, 146):
        s.circle(x, 214 if x == 128 else 211, 5, fill="#ffffff", stroke=OL, sw=2)
    s.circle(128, 34, 24, fill=soft(s, "#d8d6de", 0.5), stroke=OL, sw=5)
    pig_head(s, 128, 132, 0.86, "#f7c9d1")
    s.path("M66,98 Q80,52 128,50 Q176,52 190,98 Q170,76 148,84 Q128,70 108,84 Q86,76 66,98 Z",
           fill=soft(s, "#d8d6de", 0.5), stroke=OL, sw=5)
    for x in (97, 159):
        s.circle(x, 120, 19, fill="#dff2ff", fo=0.25, stroke="#8a6a9a", sw=4)
    s.line(116, 118, 140, 118, stroke="#8a6a9a", sw=4)
    s.path("M116,180 Q128,188 140,180", stroke=OL, sw=4, lc="round")


@picture("DialogIcon", "houseB")
def neighbours_dog(s):
    # the neighbour's puppy: floppy ears, a patch over one eye, a red collar
    shoulders(s, "#e9c08a", 204)
    s.rect(84, 204, 88, 16, rx=8, fill=RED, stroke=OL, sw=4)
    s.circle(128, 228, 11, fill=GOLD, stroke=OL, sw=4)
    s.ellipse(128, 130, 72, 66, fill=soft(s, "#f3d3a3", 0.4, -0.06), stroke=OL, sw=6)
    for sx in (-1, 1):
        s.path(f"M{128 + sx * 50},{84} Q{128 + sx * 96},{80} {128 + sx * 88},{150} "
               f"Q{128 + sx * 80},{172} {128 + sx * 64},{150} Q{128 + sx * 58},{118} {128 + sx * 50},{84} Z",
               fill=soft(s, "#9a6440", 0.25), stroke=OL, sw=5)
    s.ellipse(154, 118, 22, 20, fill="#c48a5a", op=0.9)
    eyes(s, 120, (104, 154), 8)
    s.ellipse(128, 160, 30, 22, fill="#fff3dc", stroke=OL, sw=4)
    s.ellipse(128, 148, 12, 9, fill=OL)
    s.path("M118,170 Q128,178 138,170", stroke=OL, sw=4, lc="round")
    s.path("M122,174 Q122,194 128,194 Q134,194 134,174 Z", fill="#f47f99", stroke=OL, sw=3)
    cheeks(s, 150, (86, 170), 9, 5)


@picture("DialogIcon", "reception")
def nurse(s):
    # a ginger cat nurse in mint scrubs with a white cap
    shoulders(s, "#8fd8c8", 198)
    s.path("M104,198 L128,226 L152,198", stroke=OL, sw=5, fill="#ffffff")
    for sx in (-1, 1):
        s.poly([(128 + sx * 26, 88), (128 + sx * 70, 40), (128 + sx * 70, 104)], fill="#f5b36a", stroke=OL, sw=6)
        s.poly([(128 + sx * 40, 86), (128 + sx * 62, 58), (128 + sx * 62, 96)], fill="#f7b8c6")
    s.ellipse(128, 136, 72, 62, fill=soft(s, "#f7c07e", 0.35, -0.06), stroke=OL, sw=6)
    for x in (110, 128, 146):
        s.path(f"M{x},{76} L{x},{96}", stroke="#d98a3e", sw=6, lc="round")
    s.path("M90,82 L96,60 L160,60 L166,82 Z", fill="#ffffff", stroke=OL, sw=5)
    s.rect(124, 62, 8, 18, fill=RED)
    s.rect(119, 67, 18, 8, fill=RED)
    eyes(s, 128, (102, 154), 8, "smile")
    s.ellipse(128, 162, 28, 18, fill="#fff3dc", stroke=OL, sw=3)
    s.path("M120,154 L136,154 L128,162 Z", fill="#f47f99", stroke=OL, sw=3)
    s.path("M128,162 Q120,172 112,168 M128,162 Q136,172 144,168", stroke=OL, sw=3, lc="round")
    for sy in (-1, 1):
        s.line(82, 160 + sy * 6, 56, 156 + sy * 12, stroke=OL, sw=3)
        s.line(174, 160 + sy * 6, 200, 156 + sy * 12, stroke=OL, sw=3)
    cheeks(s, 152, (86, 170), 10, 6)


@picture("DialogIcon", "clothesStall")
def tailor(s):
    # a grey mouse tailor in a purple waistcoat with a tape measure round the neck
    shoulders(s, "#9a7ad4", 200)
    s.path("M128,200 L112,256 M128,200 L144,256", stroke=shade("#9a7ad4", -0.25), sw=4)
    s.path("M88,202 L92,256 M168,202 L164,256", stroke="#ffd84a", sw=12, lc="round")
    s.path("M88,202 L92,256 M168,202 L164,256", stroke=OL, sw=2, op=0.5)
    s.path("M84,200 Q128,222 172,200", stroke="#ffd84a", sw=12, lc="round")
    for sx in (-1, 1):
        s.circle(128 + sx * 64, 82, 40, fill=soft(s, "#c9c3d2", 0.35), stroke=OL, sw=6)
        s.circle(128 + sx * 64, 84, 24, fill="#f7b8c6")
    s.ellipse(128, 140, 66, 60, fill=soft(s, "#cfc9d8", 0.45, -0.06), stroke=OL, sw=6)
    eyes(s, 130, (104, 152), 8)
    s.ellipse(128, 162, 10, 8, fill="#f47f99", stroke=OL, sw=3)
    s.path("M118,174 Q128,182 138,174", stroke=OL, sw=4, lc="round")
    for sy in (-1, 1):
        s.line(98, 164 + sy * 5, 70, 160 + sy * 12, stroke=OL, sw=3)
        s.line(158, 164 + sy * 5, 186, 160 + sy * 12, stroke=OL, sw=3)
    cheeks(s, 154, (88, 168), 10, 6)
    s.circle(198, 230, 16, fill=RED, stroke=OL, sw=4)
    for dx, dy in ((-8, -14), (4, -18), (12, -8)):
        s.line(198 + dx * 0.4, 230 + dy * 0.4, 198 + dx * 1.5, 230 + dy * 1.5, stroke="#9a9db8", sw=3)


@picture("DialogIcon", "fruitStall")
def fruit_seller(s):
    # a monkey fruit seller in a straw hat and a green apron
    shoulders(s, "#f0616d", 198)
    s.rect(92, 208, 72, 48, rx=8, fill=GREEN, stroke=OL, sw=5)
    s.circle(128, 228, 10, fill=RED, stroke=OL, sw=3)
    s.path("M128,218 q2,-6 8,-8", stroke=OL, sw=3, lc="round")
    for sx in (-1, 1):
        s.circle(128 + sx * 72, 136, 22, fill="#a0704a", stroke=OL, sw=6)
        s.circle(128 + sx * 72, 136, 12, fill="#f1d2ab")
    s.ellipse(128, 136, 66, 62, fill=soft(s, "#a87650", 0.3, -0.08), stroke=OL, sw=6)
    s.path("M78,146 Q80,110 104,108 Q128,118 152,108 Q176,110 178,146 Q178,190 128,190 Q78,190 78,146 Z",
           fill=soft(s, "#f3d7b4", 0.4), stroke=OL, sw=4)
    s.ellipse(128, 86, 96, 18, fill="#f2d28a", stroke=OL, sw=5)
    s.path("M86,86 Q86,40 128,40 Q170,40 170,86 Z", fill=soft(s, "#f2d28a", 0.3), stroke=OL, sw=5)
    s.rect(86, 72, 84, 12, fill=RED, stroke=OL, sw=3)
    eyes(s, 132, (106, 150), 8)
    s.ellipse(120, 158, 4, 3, fill=OL)
    s.ellipse(136, 158, 4, 3, fill=OL)
    s.path("M108,168 Q128,184 148,168", stroke=OL, sw=4, lc="round")
    cheeks(s, 160, (92, 164), 9, 5)


@picture("DialogIcon", "snackStall")
def snack_seller(s):
    # a panda snack seller in a baker's hat and an orange neckerchief
    shoulders(s, "#fdfdfd", 200)
    s.poly([(96, 200), (160, 200), (128, 236)], fill="#ff9d3a", stroke=OL, sw=5)
    for sx in (-1, 1):
        s.circle(128 + sx * 60, 92, 22, fill="#3b3a48", stroke=OL, sw=5)
    s.ellipse(128, 138, 72, 64, fill=soft(s, "#ffffff", 0.6, -0.06), stroke=OL, sw=6)
    for x, y, r in ((96, 46, 22), (128, 36, 26), (160, 46, 22)):
        s.circle(x, y, r, fill=soft(s, "#ffffff", 0.6, -0.05), stroke=OL, sw=5)
    s.rect(88, 56, 80, 26, rx=6, fill="#ffffff", stroke=OL, sw=5)
    for x, rot in ((102, 30), (154, -30)):
        s.open(transform=f"rotate({rot} {x} 136)")
        s.ellipse(x, 136, 18, 24, fill="#3b3a48")
        s.close()
    eyes(s, 134, (102, 154), 7)
    s.ellipse(128, 164, 12, 8, fill=OL)
    s.path("M116,176 Q128,186 140,176", stroke=OL, sw=4, lc="round")
    cheeks(s, 160, (84, 172), 10, 6)


@picture("DialogIcon", "iceCreamCart")
def ice_cream_seller(s):
    # a penguin ice-cream seller in a striped paper hat and a pink bow tie
    shoulders(s, "#3b4a6b", 198)
    s.path("M92,256 Q92,206 128,206 Q164,206 164,256 Z", fill="#ffffff", stroke=OL, sw=4)
    s.path("M128,208 L106,196 L106,222 Z M128,208 L150,196 L150,222 Z", fill="#ff8fb0", stroke=OL, sw=4)
    s.ellipse(128, 134, 74, 68, fill=soft(s, "#4a5a80", 0.3, -0.1), stroke=OL, sw=6)
    s.path("M128,108 Q104,84 84,104 Q68,130 84,164 Q100,196 128,196 Q156,196 172,164 Q188,130 172,104 "
           "Q152,84 128,108 Z", fill=soft(s, "#ffffff", 0.6, -0.05), stroke=OL, sw=4)
    s.path("M76,78 L92,42 L164,42 L180,78 Z", fill="#ffffff", stroke=OL, sw=5)
    for x in (104, 128, 152):
        s.path(f"M{x - 4},{44} L{x + 4},{44} L{x + 8},{76} L{x - 8},{76} Z", fill="#ff8fb0")
    s.path("M76,78 L180,78", stroke=OL, sw=5)
    eyes(s, 134, (106, 150), 8)
    s.path("M112,154 L144,154 L128,172 Z", fill="#ffb23a", stroke=OL, sw=4)
    cheeks(s, 160, (92, 164), 10, 6)
    # a cone at the shoulder
    s.poly([(184, 206), (212, 206), (198, 250)], fill="#e9b070", stroke=OL, sw=4)
    s.circle(198, 196, 16, fill="#f9b9c6", stroke=OL, sw=4)


@picture("DialogIcon", "ferrisWheel")
def wheel_attendant(s):
    # a giraffe ride attendant in a blue uniform cap
    shoulders(s, "#64a8e8", 210)
    s.path("M104,214 L108,150 L148,150 L152,214 Z", fill="#f6cf6a", stroke=OL, sw=5)
    for x, y, r in ((118, 186, 8), (140, 170, 7), (124, 160, 5)):
        s.circle(x, y, r, fill="#c98a4a")
    s.circle(100, 232, 6, fill=GOLD, stroke=OL, sw=3)
    s.circle(156, 232, 6, fill=GOLD, stroke=OL, sw=3)
    for sx in (-1, 1):
        s.line(128 + sx * 22, 70, 128 + sx * 28, 32, stroke=OL, sw=12)
        s.line(128 + sx * 22, 70, 128 + sx * 28, 32, stroke="#e8b850", sw=6)
        s.circle(128 + sx * 28, 30, 11, fill="#9a6440", stroke=OL, sw=4)
        s.ellipse(128 + sx * 74, 96, 26, 12, fill="#f6cf6a", stroke=OL, sw=5)
    s.ellipse(128, 112, 58, 50, fill=soft(s, "#f8d877", 0.4, -0.06), stroke=OL, sw=6)
    for x, y, r in ((92, 92, 9), (164, 100, 8), (150, 78, 6)):
        s.circle(x, y, r, fill="#c98a4a")
    s.ellipse(128, 156, 44, 32, fill=soft(s, "#f3ddb0", 0.4), stroke=OL, sw=5)
    s.ellipse(114, 150, 5, 4, fill=OL)
    s.ellipse(142, 150, 5, 4, fill=OL)
    s.path("M114,166 Q128,176 142,166", stroke=OL, sw=4, lc="round")
    eyes(s, 108, (106, 150), 8)
    cheeks(s, 128, (88, 168), 9, 5)
    s.path("M84,76 Q88,46 128,46 Q168,46 172,76 Z", fill=BLUE, stroke=OL, sw=5)
    s.path("M80,76 L184,76 Q196,84 186,90 L80,86 Z", fill=shade(BLUE, -0.25), stroke=OL, sw=4)
    star(s, 128, 62, 9, 4, GOLD, OL, 2)


@picture("DialogIcon", "ticketBooth")
def ticket_seller(s):
    # a fox ticket seller in a boater hat and a striped waistcoat, a ticket in hand
    shoulders(s, "#ffffff", 198)
    for x in (64, 96, 160, 192):
        s.path(f"M{x},{204 if x in (96, 160) else 218} L{x},256", stroke=RED, sw=12)
    s.path("M110,200 L128,222 L146,200", fill="#ffffff", stroke=OL, sw=4)
    s.poly([(116, 222), (140, 222), (128, 236)], fill="#3b3a48", stroke=OL, sw=3)
    for sx in (-1, 1):
        s.poly([(128 + sx * 28, 90), (128 + sx * 74, 36), (128 + sx * 78, 112)], fill="#f08a4b", stroke=OL, sw=6)
        s.poly([(128 + sx * 66, 50), (128 + sx * 74, 36), (128 + sx * 76, 62)], fill="#4a3530")
        s.poly([(128 + sx * 42, 90), (128 + sx * 66, 62), (128 + sx * 70, 104)], fill="#fff3dc")
    s.path("M56,126 Q64,78 128,76 Q192,78 200,126 Q190,176 128,196 Q66,176 56,126 Z",
           fill=soft(s, "#f59a5c", 0.3, -0.08), stroke=OL, sw=6)
    s.path("M76,146 Q104,140 128,166 Q152,140 180,146 Q160,182 128,194 Q96,182 76,146 Z", fill="#fff6e6")
    s.path("M56,126 Q64,78 128,76 Q192,78 200,126 Q190,176 128,196 Q66,176 56,126 Z", stroke=OL, sw=6)
    eyes(s, 128, (100, 156), 8)
    s.ellipse(128, 168, 11, 8, fill=OL)
    s.path("M118,180 Q128,186 138,180", stroke=OL, sw=4, lc="round")
    cheeks(s, 152, (84, 172), 10, 6)
    s.ellipse(128, 78, 78, 14, fill="#f2d28a", stroke=OL, sw=5)
    s.path("M90,78 L94,44 Q128,36 162,44 L166,78 Z", fill=soft(s, "#f2d28a", 0.3), stroke=OL, sw=5)
    s.rect(92, 60, 72, 12, fill=RED, stroke=OL, sw=3)
    s.open(transform="rotate(-14 206 226)")
    s.rect(178, 210, 58, 32, rx=4, fill=GOLD, stroke=OL, sw=4)
    s.line(196, 212, 196, 240, stroke=OL, sw=2)
    star(s, 216, 226, 9, 4, RED)
    s.close()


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
@picture("DialogIcon", "postBox")
def mailbox(s):
    s.rect(118, 140, 20, 96, rx=4, fill=WOOD, stroke=OL, sw=5)
    s.path("M48,150 L48,100 Q48,56 92,56 L164,56 Q208,56 208,100 L208,150 Z", fill=s.lin([(0, "#ff9a9a"), (1, RED)]),
           stroke=OL, sw=6)
    s.path("M92,56 Q136,56 136,100 L136,150", stroke=OL, sw=5)
    s.rect(70, 112, 44, 8, rx=4, fill=OL)
    s.path("M172,64 L172,32 L204,40 L172,48", fill=GOLD, stroke=OL, sw=5)
    s.rect(140, 92, 56, 36, rx=4, fill="#ffffff", stroke=OL, sw=4)
    s.path("M140,92 L168,114 L196,92", stroke=OL, sw=4)


@picture("DialogIcon", "bench")
def bench(s):
    s.shadow(128, 214, 104, 12)
    for x in (56, 200):
        s.rect(x - 8, 84, 16, 130, rx=6, fill="#4a6b5a", stroke=OL, sw=5)
    for y in (84, 116):
        s.rect(28, y, 200, 22, rx=8, fill=s.lin([(0, "#dca676"), (1, WOOD)]), stroke=OL, sw=5)
    s.rect(20, 156, 216, 24, rx=8, fill=s.lin([(0, "#e6b384"), (1, WOOD)]), stroke=OL, sw=5)
    for y in (92, 124, 164):
        shine(s, 70, y, 24, 3, 0.5)
    # a sunny leaf resting on the seat
    s.path("M168,156 Q176,132 200,136 Q196,156 168,156 Z", fill=GREEN, stroke=OL, sw=4)
    s.circle(208, 40, 22, fill=s.rad([(0, "#fff3b0"), (1, GOLD)]), stroke=OL, sw=4)


@picture("DialogIcon", "blackboard")
def blackboard(s):
    s.rect(20, 40, 216, 156, rx=10, fill=WOOD, stroke=OL, sw=6)
    s.rect(34, 54, 188, 128, rx=4, fill=s.lin([(0, "#3f7a5e"), (1, "#2f5e48")]), stroke=OL, sw=4)
    s.path("M52,84 L72,84 M62,74 L62,94", stroke="#ffffff", sw=5, lc="round")
    s.path("M84,84 L104,84", stroke="#ffffff", sw=5, lc="round")
    s.path("M120,92 Q130,70 140,92 Q150,112 160,90", stroke="#ffffff", sw=5, lc="round")
    s.path("M52,124 L200,124 M52,148 L168,148", stroke="#ffffff", sw=4, lc="round", op=0.7)
    star(s, 196, 84, 14, 6, "#fff27a")
    s.rect(40, 194, 176, 14, rx=4, fill=shade(WOOD, -0.15), stroke=OL, sw=4)
    s.rect(70, 184, 30, 10, rx=4, fill="#ffffff", stroke=OL, sw=3)
    s.rect(150, 186, 40, 12, rx=3, fill="#9a9db8", stroke=OL, sw=3)
    s.line(60, 208, 48, 240, stroke=OL, sw=8)
    s.line(196, 208, 208, 240, stroke=OL, sw=8)


@picture("DialogIcon", "carousel")
def carousel(s):
    s.rect(122, 60, 12, 160, fill=GOLD, stroke=OL, sw=4)
    s.path("M24,86 L128,22 L232,86 Z", fill=s.lin([(0, "#ff9aa8"), (1, RED)]), stroke=OL, sw=6)
    for i in range(6):
        x = 24 + i * 34.67
        s.path(f"M{x},{86} Q{x + 17},{108} {x + 34.67},{86}", fill="#fff6e6", stroke=OL, sw=4)
    star(s, 128, 20, 14, 6, GOLD, OL, 3)
    s.ellipse(128, 222, 108, 20, fill=s.lin([(0, "#ffd0dc"), (1, "#f49db0")]), stroke=OL, sw=5)
    # the painted pony
    s.path("M80,176 L76,206 M96,178 L96,208 M150,178 L152,208 M166,176 L172,204", stroke=OL, sw=8, lc="round")
    s.ellipse(124, 162, 52, 26, fill=soft(s, "#ffffff", 0.6, -0.06), stroke=OL, sw=5)
    s.path("M160,150 Q168,116 182,108 L204,118 Q206,132 190,134 Q182,150 176,164 Z",
           fill=soft(s, "#ffffff", 0.6, -0.06), stroke=OL, sw=5)
    s.path("M164,124 Q172,100 188,104 Q176,112 172,134 Z", fill="#ff9ad0", stroke=OL, sw=3)
    s.path("M180,108 L176,98 L186,104 Z", fill="#ffffff", stroke=OL, sw=3)
    s.circle(190, 118, 3.5, fill=OL)
    s.path("M72,156 Q56,160 58,184", stroke="#ff9ad0", sw=9, lc="round")
    s.path("M100,148 Q124,136 148,148 L146,160 Q124,152 102,160 Z", fill=BLUE, stroke=OL, sw=3)


@picture("DialogIcon", "fountain")
def fountain(s):
    s.shadow(128, 226, 112, 12)
    s.ellipse(128, 196, 112, 30, fill="#d5dae4", stroke=OL, sw=6)
    s.ellipse(128, 190, 96, 20, fill=s.lin([(0, "#bfe6ff"), (1, BLUE)]))
    s.path("M16,196 L16,208 Q128,250 240,208 L240,196", fill="#c3c9d6", stroke=OL, sw=6)
    s.rect(114, 118, 28, 72, rx=6, fill="#e6e9f0", stroke=OL, sw=5)
    s.path("M70,116 Q128,146 186,116 Z", fill="#d5dae4", stroke=OL, sw=5)
    for sx in (-1, 1):
        s.path(f"M128,80 Q{128 + sx * 56},{40} {128 + sx * 78},{118}", stroke="#8fd0ff", sw=8, lc="round")
        s.path(f"M128,96 Q{128 + sx * 84},{90} {128 + sx * 96},{186}", stroke="#bfe6ff", sw=6, lc="round")
    s.path("M128,110 L128,56", stroke="#bfe6ff", sw=10, lc="round")
    for x, y in ((96, 40), (168, 48), (128, 34)):
        s.circle(x, y, 5, fill="#bfe6ff", stroke=BLUE, sw=2)
    s.circle(88, 190, 9, fill=GOLD, stroke=OL, sw=3)
    star(s, 176, 186, 9, 3.5, "#ffffff")


@picture("DialogIcon", "hospitalBed")
def hospital_bed(s):
    s.shadow(128, 226, 110, 10)
    s.rect(20, 80, 18, 146, rx=6, fill="#c7d3e0", stroke=OL, sw=5)
    s.rect(218, 128, 18, 98, rx=6, fill="#c7d3e0", stroke=OL, sw=5)
    s.rect(28, 96, 28, 50, rx=4, fill="#ffffff", stroke=OL, sw=4)
    s.rect(38, 108, 8, 26, fill=RED)
    s.rect(29, 117, 26, 8, fill=RED)
    s.rect(30, 150, 196, 40, rx=10, fill="#fdfdfd", stroke=OL, sw=6)
    s.ellipse(86, 142, 36, 18, fill="#ffffff", stroke=OL, sw=5)
    s.path("M112,136 Q160,124 222,146 L222,186 L116,186 Q106,160 112,136 Z",
           fill=s.lin([(0, "#c6f0e6"), (1, "#8fd8c8")]), stroke=OL, sw=6)
    s.path("M140,150 L210,160", stroke="#ffffff", sw=5, lc="round", op=0.6)
    for x in (50, 206):
        s.circle(x, 214, 10, fill="#4a4e69", stroke=OL, sw=4)
    s.path("M42,190 L214,190", stroke="#9a9db8", sw=8)


@picture("DialogIcon", "houseC")
def yellow_house(s):
    # the yellow house and its thirsty garden
    s.shadow(128, 236, 110, 10)
    s.rect(160, 34, 26, 54, fill="#e7835a", stroke=OL, sw=5)
    s.rect(40, 110, 176, 122, rx=6, fill=soft(s, "#fff3b0", 0.3), stroke=OL, sw=6)
    s.path("M20,118 L128,28 L236,118 Z", fill=soft(s, RED, 0.3), stroke=OL, sw=6)
    s.circle(128, 84, 16, fill="#cdeeff", stroke=OL, sw=4)
    s.rect(58, 136, 44, 40, rx=4, fill="#cdeeff", stroke=OL, sw=4)
    s.line(80, 136, 80, 176, stroke=OL, sw=3)
    s.rect(108, 156, 40, 76, rx=6, fill=BLUE, stroke=OL, sw=5)
    s.circle(140, 196, 4, fill=GOLD)
    s.rect(160, 136, 40, 40, rx=4, fill="#cdeeff", stroke=OL, sw=4)
    s.line(180, 136, 180, 176, stroke=OL, sw=3)
    for x in (50, 70, 186, 206):
        s.path(f"M{x},{232} L{x},{212}", stroke=GREEN, sw=4)
        s.circle(x, 208, 9, fill="#ffffff", stroke=OL, sw=3)
        s.circle(x, 208, 3.5, fill=GOLD)


@picture("DialogIcon", "medicineCabinet")
def medicine_cabinet(s):
    s.rect(44, 28, 168, 204, rx=12, fill=s.lin([(0, "#ffffff"), (1, "#dfe5ee")]), stroke=OL, sw=6)
    s.rect(112, 40, 32, 32, rx=4, fill="#ffffff")
    s.rect(120, 42, 16, 28, fill=RED)
    s.rect(114, 48, 28, 16, fill=RED)
    s.rect(60, 82, 136, 132, rx=6, fill="#e4f4ff", stroke=OL, sw=5)
    s.line(128, 82, 128, 214, stroke=OL, sw=4)
    s.line(60, 148, 196, 148, stroke=OL, sw=4)
    for x, c, h in ((76, RED, 40), (100, GREEN, 32), (144, BLUE, 44), (172, GOLD, 30)):
        s.rect(x - 9, 146 - h, 18, h, rx=4, fill=c, stroke=OL, sw=3)
        s.rect(x - 6, 142 - h, 12, 6, rx=2, fill="#ffffff", stroke=OL, sw=2)
    for x, c in ((80, "#ff9ad0"), (108, "#a78be0"), (152, "#ffb23a"), (176, GREEN)):
        s.ellipse(x, 198, 12, 14, fill=c, stroke=OL, sw=3)
        s.rect(x - 7, 178, 14, 8, rx=2, fill="#ffffff", stroke=OL, sw=2)
    shine(s, 88, 96, 18, 5, 0.6)
    s.circle(118, 180, 4, fill="#9a9db8")
    s.circle(138, 180, 4, fill="#9a9db8")


@picture("DialogIcon", "noticeBoard")
def notice_board(s):
    s.line(64, 200, 64, 244, stroke=OL, sw=14)
    s.line(192, 200, 192, 244, stroke=OL, sw=14)
    s.line(64, 200, 64, 244, stroke=WOOD, sw=7)
    s.line(192, 200, 192, 244, stroke=WOOD, sw=7)
    s.path("M20,52 L128,20 L236,52 Z", fill=RED, stroke=OL, sw=5)
    s.rect(28, 52, 200, 152, rx=8, fill=WOOD, stroke=OL, sw=6)
    s.rect(40, 64, 176, 128, rx=4, fill="#e9c48f", stroke=OL, sw=4)
    s.open(transform="rotate(-5 86 118)")
    s.rect(52, 76, 72, 88, rx=3, fill="#fff6e6", stroke=OL, sw=3)
    star(s, 88, 110, 20, 8, GOLD, OL, 3)
    s.path("M64,146 L112,146 M70,156 L106,156", stroke="#9a9db8", sw=4, lc="round")
    s.close()
    s.rect(138, 74, 66, 48, rx=3, fill="#cdeeff", stroke=OL, sw=3)
    s.path("M146,90 L196,90 M146,104 L184,104", stroke="#64748b", sw=4, lc="round")
    s.rect(142, 132, 60, 48, rx=3, fill="#ffd0dc", stroke=OL, sw=3)
    s.path("M154,148 Q158,140 164,148 Q170,140 174,148 Q174,158 164,164 Q154,158 154,148 Z", fill=RED)
    for x, y in ((88, 76), (171, 74), (172, 132)):
        s.circle(x, y, 6, fill=RED, stroke=OL, sw=3)


@picture("DialogIcon", "pond")
def pond(s):
    s.ellipse(128, 164, 118, 66, fill="#9bd37f", stroke=OL, sw=6)
    s.ellipse(128, 166, 104, 54, fill=s.lin([(0, "#bfe6ff"), (1, "#4f93d8")]), stroke=OL, sw=4)
    s.path("M60,170 Q80,162 100,170 M150,196 Q170,188 190,196", stroke="#ffffff", sw=4, lc="round", op=0.6)
    s.path("M48,150 A18,12 0 1 0 66,140 L56,150 Z", fill=GREEN, stroke=OL, sw=3)
    s.path("M190,176 A16,10 0 1 0 206,168 L196,176 Z", fill=GREEN, stroke=OL, sw=3)
    s.circle(200, 166, 6, fill="#ff9ad0", stroke=OL, sw=2)
    # a duck on the water
    s.ellipse(132, 156, 40, 24, fill=soft(s, "#ffe170", 0.45), stroke=OL, sw=5)
    s.path("M96,150 Q86,136 104,138", fill="#ffe170", stroke=OL, sw=4)
    s.circle(156, 118, 22, fill=soft(s, "#ffe170", 0.45), stroke=OL, sw=5)
    s.path("M172,116 L194,122 L172,130 Z", fill="#ff9d3a", stroke=OL, sw=4)
    s.circle(160, 112, 4, fill=OL)
    s.path("M122,150 Q134,140 146,152", stroke=OL, sw=3, lc="round")
    for x in (24, 234):
        s.path(f"M{x},{150} L{x},{98} M{x - 8},{154} L{x - 12},{108}", stroke="#5a9a4a", sw=5, lc="round")
        s.ellipse(x, 96, 5, 12, fill="#8a5a3a", stroke=OL, sw=2)


@picture("DialogIcon", "schoolDesk")
def school_desk(s):
    s.shadow(128, 230, 100, 10)
    s.poly([(28, 116), (228, 116), (212, 146), (44, 146)], fill=s.lin([(0, "#e6b384"), (1, WOOD)]), stroke=OL, sw=6)
    s.rect(44, 146, 168, 48, rx=4, fill="#c7d3e0", stroke=OL, sw=5)
    s.line(56, 194, 52, 232, stroke=OL, sw=10)
    s.line(200, 194, 204, 232, stroke=OL, sw=10)
    # the little pig someone carved into the top
    s.ellipse(92, 130, 16, 9, stroke="#8a5a3a", sw=3)
    s.ellipse(92, 132, 5, 3, stroke="#8a5a3a", sw=2)
    s.path("M80,123 L78,117 L86,121 M104,123 L106,117 L98,121", stroke="#8a5a3a", sw=2)
    s.open(transform="rotate(-8 170 126)")
    s.rect(126, 118, 84, 12, rx=3, fill=GOLD, stroke=OL, sw=3)
    s.poly([(210, 118), (226, 124), (210, 130)], fill="#f3ddb0", stroke=OL, sw=3)
    s.rect(118, 118, 10, 12, rx=2, fill="#ff9ad0", stroke=OL, sw=3)
    s.close()
    for i, (x, y) in enumerate(((150, 84), (176, 62), (204, 40))):
        k = 0.6 + i * 0.25
        s.path(f"M{x - 10 * k},{y - 10 * k} L{x + 10 * k},{y - 10 * k} L{x - 10 * k},{y + 10 * k} L{x + 10 * k},{y + 10 * k}",
               stroke=BLUE, sw=5, lc="round")


@picture("DialogIcon", "swing")
def swing(s):
    s.shadow(128, 232, 100, 10)
    s.path("M40,232 L72,30 M216,232 L184,30", stroke=OL, sw=16, lc="round")
    s.path("M40,232 L72,30 M216,232 L184,30", stroke=RED, sw=9, lc="round")
    s.line(56, 30, 200, 30, stroke=OL, sw=16)
    s.line(56, 30, 200, 30, stroke=shade(RED, -0.1), sw=9)
    s.path("M100,32 L92,176 M156,32 L164,176", stroke="#8a6a4a", sw=5)
    s.rect(78, 172, 100, 18, rx=6, fill=s.lin([(0, "#ffe08a"), (1, GOLD)]), stroke=OL, sw=5)
    for y in (120, 150):
        s.path(f"M200,{y} Q218,{y - 10} 232,{y}", stroke=BLUE, sw=5, lc="round", op=0.7)
    star(s, 34, 96, 12, 5, GOLD, OL, 3)


@picture("DialogIcon", "teacherDesk")
def teacher_desk(s):
    s.rect(20, 140, 216, 22, rx=6, fill=s.lin([(0, "#dca676"), (1, WOOD)]), stroke=OL, sw=6)
    s.rect(40, 162, 176, 74, rx=4, fill=shade(WOOD, -0.1), stroke=OL, sw=5)
    star(s, 128, 198, 18, 8, GOLD, OL, 3)
    # the homework tray
    s.poly([(36, 112), (116, 112), (110, 140), (42, 140)], fill="#a9c9f4", stroke=OL, sw=4)
    for i in range(3):
        s.rect(46 + i * 3, 96 + i * 6, 60, 14, rx=2, fill="#ffffff", stroke=OL, sw=2)
    for i, (c, w) in enumerate(((GREEN, 70), (BLUE, 62), ("#a78be0", 74))):
        s.rect(136 - (w - 62) / 2, 126 - i * 14, w, 14, rx=3, fill=c, stroke=OL, sw=3)
    s.circle(208, 118, 20, fill=soft(s, RED, 0.35), stroke=OL, sw=4)
    s.path("M208,98 Q210,88 218,84", stroke=OL, sw=4, lc="round")
    s.path("M210,94 Q222,86 226,96 Q216,100 210,94 Z", fill=GREEN, stroke=OL, sw=2)
    shine(s, 200, 110, 6, 4, 0.6)


@picture("DialogIcon", "vendingMachine")
def vending_machine(s):
    s.shadow(128, 240, 80, 8)
    s.rect(56, 16, 144, 222, rx=14, fill=s.lin([(0, "#7fb6f0"), (1, "#4f86c8")]), stroke=OL, sw=6)
    s.rect(70, 32, 88, 132, rx=6, fill="#e4f4ff", stroke=OL, sw=4)
    for row, y in enumerate((62, 104, 146)):
        s.line(72, y + 2, 156, y + 2, stroke="#9a9db8", sw=3)
        for i, c in enumerate((RED, GREEN, GOLD, "#ff9ad0")[row:] + (RED, GREEN, GOLD)[:row]):
            x = 82 + i * 22
            s.rect(x - 7, y - 26, 14, 26, rx=4, fill=c, stroke=OL, sw=2)
            s.rect(x - 4, y - 31, 8, 6, rx=1, fill="#ffffff", stroke=OL, sw=1.5)
    for y in (44, 64, 84):
        s.rect(168, y, 20, 12, rx=3, fill="#ffffff", stroke=OL, sw=3)
    s.rect(172, 110, 12, 30, rx=4, fill="#2b2d3a")
    s.rect(74, 184, 108, 32, rx=6, fill="#2b2d3a", stroke=OL, sw=4)
    shine(s, 92, 50, 14, 5, 0.7)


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
