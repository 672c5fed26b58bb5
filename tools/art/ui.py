"""Draws the common interface icons (assets/sprites/CommonUI/): the grade
badges, the happiness faces, the resource icons shown inline in texts and the
HUD's button icons. Every icon is a 128 x 128 square with its pivot at the
centre, drawn with the same outline as the characters so it reads on any
background."""
import math
import os

from svgkit import OUTLINE as OL, Svg, SPRITES, shade

SET = os.path.join(SPRITES, "CommonUI")
SIZE = 128
ICONS = {}

PINK = "#f9b9c6"
CREAM = "#fff6e6"
GOLD = "#ffc940"
RED = "#f0616d"
BLUE = "#64a8e8"
GREEN = "#76c96b"


def icon(name):
    def wrap(draw):
        ICONS[name] = draw
        return draw
    return wrap


def thick(s, d, colour, w, ow=5):
    """A stroked path with an outline around the stroke."""
    s.path(d, stroke=OL, sw=w + 2 * ow, lc="round")
    s.path(d, stroke=colour, sw=w, lc="round")


def shine(s, cx, cy, rx, ry, op=0.55):
    s.ellipse(cx, cy, rx, ry, fill="#ffffff", op=op)


# ---------------------------------------------------------------- letters

# stroke glyphs on a 0..1 box (x right, y down)
GLYPHS = {
    "A": "M0.1,1 L0.5,0 L0.9,1 M0.26,0.62 L0.74,0.62",
    "B": "M0.15,0 L0.15,1 L0.6,1 Q0.92,1 0.92,0.74 Q0.92,0.5 0.58,0.5 L0.15,0.5 M0.15,0 L0.55,0 "
         "Q0.84,0 0.84,0.25 Q0.84,0.5 0.58,0.5",
    "C": "M0.88,0.18 Q0.72,0 0.5,0 Q0.1,0 0.1,0.5 Q0.1,1 0.5,1 Q0.72,1 0.88,0.82",
    "D": "M0.15,0 L0.15,1 L0.45,1 Q0.9,1 0.9,0.5 Q0.9,0 0.45,0 L0.15,0",
    "E": "M0.85,0 L0.15,0 L0.15,1 L0.85,1 M0.15,0.5 L0.7,0.5",
}


def letter(s, ch, x, y, w, h, colour="#ffffff", sw=11):
    """Draws glyph `ch` into the box (x, y, w, h)."""
    points = []
    for tok in GLYPHS[ch].split():
        cmd = tok[0] if tok[0].isalpha() else ""
        gx, gy = (float(v) for v in tok[len(cmd):].split(","))
        points.append(f"{cmd}{x + gx * w:.1f},{y + gy * h:.1f}")
    thick(s, " ".join(points), colour, sw, 4)


# ---------------------------------------------------------------- grades

GRADES = {"GradeA": ("A", "#ffc940"), "GradeB": ("B", "#7fd16f"), "GradeC": ("C", "#6cb6f0"),
          "GradeD": ("D", "#f6a35a"), "GradeE": ("E", "#b7a8c9")}


def grade(name):
    ch, c = GRADES[name]

    def draw(s):
        # a rounded shield with a ribbon notch
        d = "M64,8 L110,22 Q112,74 64,120 Q16,74 18,22 Z"
        s.path(d, fill=s.lin([(0, shade(c, 0.35)), (1, shade(c, -0.12))]), stroke=OL, sw=5)
        s.path("M64,18 L101,29 Q102,70 64,108 Q26,70 27,29 Z", fill="none", stroke="#ffffff", sw=3, op=0.5)
        shine(s, 42, 34, 12, 6, 0.5)
        letter(s, ch, 44, 38, 40, 46)
        if ch == "A":
            for x, y, r in ((98, 14, 7), (26, 100, 5)):
                star(s, x, y, r, r * 0.45, "#fff3b0")
    return draw


def star(s, cx, cy, R, r, fill, stroke=None, sw=None, n=5):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + i * math.pi / n
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, fill=fill, stroke=stroke, sw=sw)


for _g in GRADES:
    ICONS[_g] = grade(_g)


# ---------------------------------------------------------------- happiness

MOODS = {
    "VeryHappy": ("#8cd97a", "grin"), "Happy": ("#c2e07a", "smile"), "Normal": ("#ffd36a", "flat"),
    "Sad": ("#f5a66b", "frown"), "VerySad": ("#8fb0e6", "cry"),
}


def mood(name):
    c, kind = MOODS[name]

    def draw(s):
        s.circle(64, 64, 54, fill=s.rad([(0, shade(c, 0.45)), (0.7, c), (1, shade(c, -0.12))], cx=0.4, cy=0.35, r=0.7),
                 stroke=OL, sw=5)
        shine(s, 42, 32, 14, 7, 0.5)
        # eyes
        if kind == "grin":
            for x in (44, 84):
                s.path(f"M{x - 10},58 Q{x},44 {x + 10},58", stroke=OL, sw=6, lc="round")
        elif kind == "cry":
            for x in (44, 84):
                s.path(f"M{x - 10},52 L{x + 9},56", stroke=OL, sw=5, lc="round")
                s.ellipse(x, 62, 6, 7, fill=OL)
            s.path("M36,70 q-6,14 0,24 q6,-10 0,-24 Z", fill="#8fd0f2", stroke="#4d9acb", sw=2)
        else:
            for x in (44, 84):
                s.ellipse(x, 56, 6.5, 8, fill=OL)
                s.circle(x - 2, 53, 2.4, fill="#ffffff")
        # mouth
        if kind == "grin":
            s.path("M38,74 Q64,78 90,74 Q86,104 64,104 Q42,104 38,74 Z", fill="#a8475a", stroke=OL, sw=4)
            s.path("M52,96 Q64,88 76,96 Q70,102 64,102 Q58,102 52,96 Z", fill="#f27d92")
        elif kind == "smile":
            s.path("M42,80 Q64,100 86,80", stroke=OL, sw=6, lc="round")
        elif kind == "flat":
            s.line(46, 86, 82, 86, stroke=OL, sw=6)
        elif kind == "frown":
            s.path("M44,94 Q64,76 84,94", stroke=OL, sw=6, lc="round")
        else:
            s.path("M42,98 Q64,74 86,98 Q64,90 42,98 Z", fill="#a8475a", stroke=OL, sw=4)
        # rosy cheeks
        if kind in ("grin", "smile"):
            s.ellipse(30, 74, 8, 5, fill="#f47f99", op=0.45)
            s.ellipse(98, 74, 8, 5, fill="#f47f99", op=0.45)
    return draw


for _m in MOODS:
    ICONS[_m] = mood(_m)


# ---------------------------------------------------------------- resources

@icon("money")
def money(s):
    # a copper-gold coin stamped with a pig snout
    s.ellipse(64, 70, 50, 48, fill="#c98a2a", stroke=OL, sw=5)
    s.circle(64, 62, 50, fill=s.rad([(0, "#ffe9a0"), (0.6, "#ffcf4d"), (1, "#e9a62b")], cx=0.4, cy=0.35, r=0.7),
             stroke=OL, sw=5)
    s.circle(64, 62, 38, fill="none", stroke="#d9982a", sw=4)
    s.ellipse(64, 64, 20, 14, fill="#f5b640", stroke="#b97a1c", sw=3.5)
    s.ellipse(57, 65, 3.5, 5.5, fill="#b97a1c")
    s.ellipse(71, 65, 3.5, 5.5, fill="#b97a1c")
    shine(s, 44, 36, 12, 6, 0.7)


@icon("gold")
def gold(s):
    # a stack of three gold bars
    def bar(x, y):
        s.poly([(x - 26, y + 22), (x + 26, y + 22), (x + 18, y), (x - 18, y)],
               fill=s.lin([(0, "#fff1a8"), (1, "#f2b42a")]), stroke=OL, sw=4.5)
        s.poly([(x - 14, y + 4), (x + 14, y + 4), (x + 18, y), (x - 18, y)], fill="#fff8d0", op=0.8)
    bar(38, 86)
    bar(90, 86)
    bar(64, 60)
    star(s, 98, 40, 12, 4, "#ffffff")
    star(s, 28, 52, 7, 2.5, "#ffffff")


@icon("energy")
def energy(s):
    d = "M74,6 L28,72 L60,72 L50,122 L100,50 L68,50 L84,6 Z"
    s.path(d, fill=s.lin([(0, "#fff38a"), (1, "#ffb02e")]), stroke=OL, sw=5)
    s.path("M72,16 L42,62", stroke="#ffffff", sw=4, lc="round", op=0.7)


# ---------------------------------------------------------------- HUD and pop-up buttons

@icon("Home")
def home(s):
    s.rect(30, 58, 68, 58, rx=6, fill=CREAM, stroke=OL, sw=5)
    s.path("M14,64 L64,18 L114,64 Q116,72 106,72 L22,72 Q12,72 14,64 Z", fill=s.lin([(0, "#ff8f8f"), (1, RED)]),
           stroke=OL, sw=5)
    s.rect(52, 80, 24, 36, rx=5, fill="#c98a5a", stroke=OL, sw=4)
    s.circle(70, 99, 2.5, fill=OL)
    s.rect(84, 26, 12, 22, fill="#c98a5a", stroke=OL, sw=4)
    shine(s, 44, 50, 10, 4, 0.6)


@icon("Characters")
def characters(s):
    # the child's face as the button to the character status
    for sx in (-1, 1):
        s.path(f"M{64 + sx * 26},36 Q{64 + sx * 36},6 {64 + sx * 48},12 Q{64 + sx * 52},36 {64 + sx * 40},50 Z",
               fill=PINK, stroke=OL, sw=5)
    s.ellipse(64, 70, 48, 44, fill=s.rad([(0, "#fde0e6"), (1, "#f3a0b3")], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    for x in (46, 82):
        s.ellipse(x, 60, 5.5, 7, fill=OL)
        s.circle(x - 1.5, 57, 2, fill="#ffffff")
    s.ellipse(64, 82, 18, 12, fill="#f49db0", stroke=OL, sw=4)
    s.ellipse(58, 83, 3, 4.5, fill="#9c5563")
    s.ellipse(70, 83, 3, 4.5, fill="#9c5563")
    s.ellipse(34, 82, 7, 4.5, fill="#f47f99", op=0.5)
    s.ellipse(94, 82, 7, 4.5, fill="#f47f99", op=0.5)


@icon("Phone")
def phone(s):
    s.rect(34, 8, 60, 112, rx=12, fill="#4a4e69", stroke=OL, sw=5)
    s.rect(41, 20, 46, 78, rx=4, fill=s.lin([(0, "#bfe6ff"), (1, "#7fc1f0")]))
    s.circle(64, 108, 5, fill="#9a9db8")
    s.line(56, 14, 72, 14, stroke="#9a9db8", sw=3)
    s.path("M46,28 L60,28 M46,36 L74,36", stroke="#ffffff", sw=4, lc="round", op=0.8)
    s.rect(52, 50, 30, 16, rx=7, fill="#ffffff")
    s.rect(46, 72, 26, 14, rx=6, fill="#a8f0a0")


@icon("ChatGroup")
def chat_group(s):
    s.path("M54,18 Q100,18 100,48 Q100,76 62,76 L46,90 L48,74 Q12,68 12,46 Q12,18 54,18 Z",
           fill=s.lin([(0, "#b3a4ff"), (1, "#8a78e6")]), stroke=OL, sw=5)
    s.path("M82,56 Q116,56 116,80 Q116,100 98,102 L100,116 L84,104 Q52,104 52,80 Q52,56 82,56 Z",
           fill=s.lin([(0, "#ffffff"), (1, "#e3e0f5")]), stroke=OL, sw=5)
    for x in (36, 54, 72):
        s.circle(x, 46, 5, fill="#ffffff")
    for x in (72, 86, 100):
        s.circle(x, 81, 4.5, fill="#8a78e6")


@icon("MiniGame")
def mini_game(s):
    d = "M30,40 L98,40 Q120,40 122,70 Q124,104 106,104 Q94,104 86,88 L42,88 Q34,104 22,104 Q4,104 6,70 Q8,40 30,40 Z"
    s.path(d, fill=s.lin([(0, "#9fd7ff"), (1, "#5aa6e6")]), stroke=OL, sw=5)
    s.rect(26, 58, 24, 8, rx=3, fill=CREAM, stroke=OL, sw=3)
    s.rect(34, 50, 8, 24, rx=3, fill=CREAM, stroke=OL, sw=3)
    s.rect(34, 58, 8, 8, fill=CREAM)
    s.circle(90, 54, 7, fill=RED, stroke=OL, sw=3)
    s.circle(104, 68, 7, fill=GOLD, stroke=OL, sw=3)
    shine(s, 40, 44, 12, 3, 0.6)


@icon("Shop")
def shop(s):
    s.path("M44,46 Q44,14 64,14 Q84,14 84,46", stroke=OL, sw=7, lc="round")
    s.path("M22,42 L106,42 L112,112 Q112,118 106,118 L22,118 Q16,118 16,112 Z",
           fill=s.lin([(0, "#ffb0c4"), (1, "#f0738f")]), stroke=OL, sw=5)
    s.circle(44, 56, 4.5, fill=OL)
    s.circle(84, 56, 4.5, fill=OL)
    star(s, 64, 86, 20, 9, GOLD, OL, 3.5)
    shine(s, 34, 60, 5, 14, 0.4)


@icon("Setting")
def setting(s):
    teeth, R, r = 8, 56, 44
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) + math.pi / (teeth * 4)
        rr = R if (i % 4) in (1, 2) else r
        pts.append((64 + rr * math.cos(a), 64 + rr * math.sin(a)))
    s.poly(pts, fill=s.lin([(0, "#d6dbe6"), (1, "#99a2b8")]), stroke=OL, sw=5)
    s.circle(64, 64, 18, fill=CREAM, stroke=OL, sw=5)
    shine(s, 44, 36, 10, 5, 0.6)


@icon("Close")
def close(s):
    s.circle(64, 64, 52, fill=s.rad([(0, "#ff9a9a"), (1, RED)], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    s.path("M44,44 L84,84 M84,44 L44,84", stroke="#ffffff", sw=13, lc="round")
    shine(s, 42, 32, 12, 6, 0.45)


@icon("Check")
def check(s):
    s.circle(64, 64, 52, fill=s.rad([(0, "#b4eaa8"), (1, GREEN)], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    s.path("M38,66 L56,84 L90,46", stroke="#ffffff", sw=13, lc="round")
    shine(s, 42, 32, 12, 6, 0.45)


def note(s, colour):
    s.path("M48,94 L48,30 L98,18 L98,82", stroke=OL, sw=8, lc="round")
    s.path("M48,36 L98,24", stroke=OL, sw=12)
    s.ellipse(38, 96, 16, 12, fill=colour, stroke=OL, sw=5)
    s.ellipse(88, 84, 16, 12, fill=colour, stroke=OL, sw=5)


def speaker(s, colour):
    s.path("M20,48 L40,48 L68,22 L68,106 L40,80 L20,80 Z", fill=colour, stroke=OL, sw=5)


def cross_out(s):
    s.line(18, 110, 110, 18, stroke=OL, sw=16)
    s.line(18, 110, 110, 18, stroke=RED, sw=8)


@icon("Music")
def music(s):
    note(s, BLUE)


@icon("MusicOff")
def music_off(s):
    note(s, "#b9bccb")
    cross_out(s)


@icon("Sound")
def sound(s):
    speaker(s, GOLD)
    s.path("M82,48 Q92,64 82,80", stroke=OL, sw=7, lc="round")
    s.path("M96,36 Q114,64 96,92", stroke=OL, sw=7, lc="round")


@icon("SoundOff")
def sound_off(s):
    speaker(s, "#b9bccb")
    s.path("M86,50 L110,78 M110,50 L86,78", stroke=RED, sw=8, lc="round")


@icon("Language")
def language(s):
    s.circle(64, 64, 52, fill=s.rad([(0, "#bfe6ff"), (1, "#5aa6e6")], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    s.ellipse(64, 64, 22, 52, fill="none", stroke=OL, sw=4)
    s.line(64, 12, 64, 116, stroke=OL, sw=4)
    s.line(12, 64, 116, 64, stroke=OL, sw=4)
    s.path("M22,38 Q64,50 106,38 M22,90 Q64,78 106,90", stroke=OL, sw=4)
    s.path("M30,30 Q40,24 46,32 Q40,42 30,44 Z M80,82 Q92,76 100,84 Q94,96 84,98 Z", fill=GREEN, op=0.8)


@icon("Restore")
def restore(s):
    d = "M100,64 A36,36 0 1 1 84,34"
    thick(s, d, GREEN, 12)
    s.poly([(70, 14), (104, 28), (78, 52)], fill=GREEN, stroke=OL, sw=5)


def save_tray(s, up):
    """A save card over a tray, with an arrow leaving it (export) or entering it (import)."""
    s.rect(18, 76, 92, 38, rx=10, fill=s.lin([(0, "#ffe9c4"), (1, "#f5c98a")]), stroke=OL, sw=5)
    s.rect(34, 54, 60, 40, rx=6, fill=BLUE, stroke=OL, sw=5)
    s.rect(46, 60, 36, 12, rx=3, fill="#ffffff", op=0.8)
    tip, tail = (10, 48) if up else (52, 10)
    head = [(64, tip), (88, tip + (24 if up else -24)), (40, tip + (24 if up else -24))]
    thick(s, f"M64,{tail} L64,{tip + (12 if up else -12)}", GREEN, 10)
    s.poly(head, fill=GREEN, stroke=OL, sw=5)


@icon("Export")
def export_save(s):
    save_tray(s, True)


@icon("Import")
def import_save(s):
    save_tray(s, False)


def arrow(s, direction):
    k = direction
    pts = [(64 - 36 * k, 64), (64 + 4 * k, 26), (64 + 4 * k, 48), (64 + 40 * k, 48), (64 + 40 * k, 80),
           (64 + 4 * k, 80), (64 + 4 * k, 102)]
    s.poly(pts, fill=s.lin([(0, "#ffe08a"), (1, "#ffb03a")]), stroke=OL, sw=5)


@icon("Previous")
def previous(s):
    arrow(s, -1)


@icon("Next")
def next_(s):
    arrow(s, 1)


@icon("Hat")
def hat(s):
    # the skin button: a party hat
    s.poly([(64, 10), (104, 104), (24, 104)], fill=s.lin([(0, "#c7b6ff"), (1, "#8a78e6")]), stroke=OL, sw=5)
    s.path("M44,58 L84,58 M36,82 L92,82", stroke="#ffe08a", sw=7)
    s.ellipse(64, 106, 48, 12, fill=s.lin([(0, "#ffb0c4"), (1, "#f0738f")]), stroke=OL, sw=5)
    s.circle(64, 12, 10, fill=GOLD, stroke=OL, sw=4)


@icon("Pencil")
def pencil(s):
    s.open(transform="rotate(45 64 64)")
    s.rect(50, 8, 28, 82, rx=4, fill=s.lin([(0, "#ffd36a"), (1, "#f2a93a")], 0, 0, 1, 0), stroke=OL, sw=5)
    s.rect(50, 8, 28, 16, rx=4, fill="#f49db0", stroke=OL, sw=5)
    s.poly([(50, 90), (78, 90), (64, 120)], fill="#f5deb8", stroke=OL, sw=5)
    s.poly([(59, 110), (69, 110), (64, 120)], fill=OL)
    s.close()


@icon("NewSign")
def new_sign(s):
    s.circle(64, 64, 50, fill=s.rad([(0, "#ff9a9a"), (1, RED)], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    s.path("M64,30 L64,72", stroke="#ffffff", sw=14, lc="round")
    s.circle(64, 96, 8, fill="#ffffff")


@icon("SpecialSign")
def special_sign(s):
    star(s, 64, 66, 58, 26, GOLD, OL, 5)
    star(s, 64, 66, 40, 18, "#fff1a0")
    shine(s, 52, 50, 8, 4, 0.8)


@icon("Lock")
def lock(s):
    s.path("M40,58 L40,40 Q40,14 64,14 Q88,14 88,40 L88,58", stroke=OL, sw=18, lc="round")
    s.path("M40,58 L40,40 Q40,14 64,14 Q88,14 88,40 L88,58", stroke="#b9bccb", sw=8, lc="round")
    s.rect(24, 54, 80, 64, rx=12, fill=s.lin([(0, "#ffe08a"), (1, "#f2b42a")]), stroke=OL, sw=5)
    s.circle(64, 80, 8, fill=OL)
    s.rect(60, 82, 8, 18, rx=3, fill=OL)


@icon("Clock")
def clock(s):
    s.circle(64, 68, 50, fill=CREAM, stroke=OL, sw=5)
    s.circle(64, 68, 42, fill="none", stroke=BLUE, sw=5)
    for i in range(12):
        a = i * math.pi / 6
        r0 = 34 if i % 3 else 30
        s.line(64 + r0 * math.cos(a), 68 + r0 * math.sin(a), 64 + 38 * math.cos(a), 68 + 38 * math.sin(a),
               stroke=OL, sw=3)
    s.line(64, 68, 64, 40, stroke=OL, sw=6)
    s.line(64, 68, 84, 78, stroke=RED, sw=5)
    s.circle(64, 68, 5, fill=OL)
    s.rect(56, 8, 16, 12, rx=3, fill=BLUE, stroke=OL, sw=4)


@icon("Diary")
def diary(s):
    s.rect(24, 12, 80, 104, rx=8, fill=s.lin([(0, "#ffb0c4"), (1, "#f0738f")]), stroke=OL, sw=5)
    s.rect(36, 12, 68, 104, rx=6, fill="none", stroke=OL, sw=3)
    s.rect(46, 30, 46, 22, rx=4, fill=CREAM, stroke=OL, sw=3)
    s.path("M54,72 Q62,62 70,72 Q78,62 86,72 Q86,84 70,94 Q54,84 54,72 Z", fill="#ffffff", op=0.9)
    s.rect(88, 56, 22, 18, rx=4, fill=GOLD, stroke=OL, sw=4)


@icon("Plus")
def plus(s):
    s.circle(64, 64, 52, fill=s.rad([(0, "#b4eaa8"), (1, GREEN)], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=5)
    s.path("M64,38 L64,90 M38,64 L90,64", stroke="#ffffff", sw=14, lc="round")


@icon("Video")
def video(s):
    # the rewarded video button
    s.rect(10, 26, 108, 76, rx=16, fill=s.lin([(0, "#ff9a9a"), (1, RED)]), stroke=OL, sw=5)
    s.poly([(52, 44), (88, 64), (52, 84)], fill="#ffffff", stroke=OL, sw=3)
    shine(s, 34, 36, 12, 4, 0.5)


def main():
    os.makedirs(SET, exist_ok=True)
    for f in os.listdir(SET):
        if f.endswith(".svg"):
            os.remove(os.path.join(SET, f))
    for name, draw in ICONS.items():
        s = Svg(SIZE, SIZE)
        draw(s)
        s.save(os.path.join(SET, name + ".svg"))


if __name__ == "__main__":
    main()
