"""Draws the scene backgrounds, one set per scene (assets/sprites/Scene<Name>/,
e.g. SceneHome), each as BackgroundMorning, BackgroundAfternoon and
BackgroundEvening, and the shared time-of-day decorations of the
GeneralScene set (Tree, Bush, StreetLamp, Cloud, each with the three times).
The scenes with a wall clock (CLOCKS) get its hands too, HourHand<Time> and
MinuteHand<Time>, which the game turns to the device's time over the face.

Backgrounds are 1920 px high (the reference screen height at 100 px per
world unit); scenes that pan are wider than the 1080 px screen (WIDTHS).
Every colour of a picture goes through a Tone, which warms the afternoon and
dims the evening, so one drawing serves all three times; only lights (lit
windows, lamps, moon, stars) skip the tone and so glow at night.

    python3 tools/art/scenes.py
"""
import math
import os
import random

from svgkit import OUTLINE as OL, Svg, SPRITES, shade, write_json

H = 1920
TIMES = ("Morning", "Afternoon", "Evening")
WIDTHS = {"Home": 1080, "School": 1080, "Hospital": 1080, "MainMenu": 1080,
          "Park": 1620, "Neighborhood": 1620, "Plaza": 1620,
          "ShoppingStreet": 2160, "AmusementPark": 2160}
INDOORS = ("Home", "School", "Hospital")
BACKGROUNDS = {}
GENERAL = {}

LIGHT = "#ffd86e"
LIGHT_HOT = "#fff3b8"


def background(scene):
    def wrap(draw):
        BACKGROUNDS[scene] = draw
        return draw
    return wrap


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


class Tone:
    """Colour of the time of day: tone(c) shifts c towards the light of `time`."""
    OUT = {"Morning": ("#fff2d8", 0.06), "Afternoon": ("#ffb45c", 0.12), "Evening": ("#262b62", 0.46)}
    IN = {"Morning": ("#fff6e6", 0.04), "Afternoon": ("#ffc27a", 0.08), "Evening": ("#4d3f72", 0.24)}

    def __init__(self, time, indoor=False):
        self.time = time
        self.night = time == "Evening"
        self.to, self.k = (self.IN if indoor else self.OUT)[time]

    def __call__(self, c):
        return mix(c, self.to, self.k)


# ---------------------------------------------------------------- sky and land

SKY = {"Morning": [(0, "#78c6f4"), (0.55, "#b9e4fb"), (1, "#fff0cf")],
       "Afternoon": [(0, "#3f9fe6"), (0.6, "#8ccdf6"), (1, "#e2f4ff")],
       "Evening": [(0, "#171a45"), (0.5, "#433a80"), (0.82, "#b25f8c"), (1, "#f59a6a")]}


def sky(s, t, w, h, seed=1):
    s.rect(0, 0, w, h, fill=s.lin(SKY[t.time]))
    rng = random.Random(seed)
    sun_x = {"Morning": 0.2, "Afternoon": 0.78, "Evening": 0.8}[t.time] * w
    if t.time == "Morning":
        sun(s, sun_x, h * 0.5, 70, "#fff4c2", "#ffe9a0")
    elif t.time == "Afternoon":
        sun(s, sun_x, h * 0.22, 80, "#fffbe6", "#ffe680")
    else:
        for _ in range(int(w / 18)):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.6)
            r = rng.choice((2, 2.5, 3, 4))
            s.circle(x, y, r, fill="#fff8dc", op=rng.uniform(0.5, 1))
        moon(s, sun_x, h * 0.22, 56)
    rng = random.Random(seed + 7)
    for i in range(max(2, int(w / 420))):
        x = (i + 0.3 + rng.uniform(-0.2, 0.2)) * w / max(2, int(w / 420))
        if abs(x - sun_x) < 200:
            x = sun_x - 260 if sun_x > w / 2 else sun_x + 260
        cloud(s, t, x, h * rng.uniform(0.25, 0.6), rng.uniform(0.7, 1.2))


def sun(s, x, y, r, core, rim):
    s.circle(x, y, r * 3, fill=s.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))
    s.circle(x, y, r, fill=s.rad([(0, core), (1, rim)]))


def moon(s, x, y, r):
    s.circle(x, y, r * 2.6, fill=s.rad([(0, "#fff4c8", 0.35), (1, "#fff4c8", 0)]))
    s.circle(x, y, r, fill="#fff3c4")
    s.circle(x - r * 0.3, y - r * 0.2, r * 0.18, fill="#eedd9c")
    s.circle(x + r * 0.35, y + r * 0.3, r * 0.12, fill="#eedd9c")


def cloud(s, t, x, y, k=1.0, op=0.92):
    c = "#e9c6d8" if t.night else "#ffffff"
    under = shade(t(c), -0.08)
    s.open(transform=f"translate({x:.1f} {y:.1f}) scale({k:.2f})", op=op)
    s.rect(-120, -10, 240, 44, rx=22, fill=under)
    for cx, cy, r in ((-70, 0, 40), (-15, -26, 56), (50, -6, 44), (95, 12, 28)):
        s.circle(cx, cy, r, fill=t(c))
    s.rect(-120, -4, 240, 30, rx=15, fill=t(c))
    s.close()


def hills(s, t, w, y, amp, colour, seed, bumps=4):
    rng = random.Random(seed)
    n = max(2, int(bumps * w / 1080))
    step = w / n
    d = f"M0,{H} L0,{y:.0f}"
    for i in range(n):
        x0 = i * step
        peak = y - amp * rng.uniform(0.5, 1.0)
        d += f" Q{x0 + step / 2:.0f},{peak * 2 - y:.0f} {x0 + step:.0f},{y:.0f}"
    d += f" L{w},{H} Z"
    s.path(d, fill=t(colour))


def grass(s, t, w, y0, y1=H, colour="#8fd46f"):
    s.rect(0, y0, w, y1 - y0, fill=s.lin([(0, t(shade(colour, 0.1))), (1, t(shade(colour, -0.12)))]))
    rng = random.Random(int(y0))
    for _ in range(int(w / 30)):
        x, y = rng.uniform(0, w), rng.uniform(y0 + 20, y1 - 10)
        s.path(f"M{x:.0f},{y:.0f} l6,-16 l6,16 l6,-12 l4,12", stroke=t(shade(colour, -0.2)), sw=3, lc="round")


def flowers(s, t, w, y0, y1, n, seed):
    rng = random.Random(seed)
    for _ in range(n):
        x, y = rng.uniform(20, w - 20), rng.uniform(y0, y1)
        c = rng.choice(("#ff8fa8", "#fff27a", "#ffffff", "#b59cff"))
        for a in range(5):
            ang = a * 2 * math.pi / 5
            s.circle(x + 7 * math.cos(ang), y + 7 * math.sin(ang), 5.5, fill=t(c))
        s.circle(x, y, 4, fill=t("#ffb13d"))


# ---------------------------------------------------------------- town pieces

def tree(s, t, x, y, k=1.0, colour="#6cc15a", kind="round"):
    """A tree standing at (x, y), about 300 * k px high."""
    s.ellipse(x, y, 80 * k, 16 * k, fill="#2a3a20", op=0.18)
    s.path(f"M{x - 16 * k:.1f},{y} L{x - 10 * k:.1f},{y - 130 * k:.1f} L{x + 10 * k:.1f},{y - 130 * k:.1f} L{x + 16 * k:.1f},{y} Z",
           fill=t("#a8764f"), stroke=t(OL), sw=4 * k)
    leaf, dark = t(colour), t(shade(colour, -0.18))
    if kind == "pine":
        for i, (wy, ww) in enumerate(((-110, 110), (-180, 90), (-240, 66))):
            s.poly([(x - ww * k, y + wy * k), (x + ww * k, y + wy * k), (x, y + (wy - 110) * k)],
                   fill=leaf if i % 2 else shade(leaf, 0.06), stroke=t(OL), sw=4 * k)
        return
    for cx, cy, r in ((-52, -150, 62), (52, -150, 62), (0, -210, 80)):
        s.circle(x + cx * k, y + cy * k, r * k, fill=dark, stroke=t(OL), sw=4 * k)
    for cx, cy, r in ((-46, -156, 52), (46, -156, 52), (0, -214, 70)):
        s.circle(x + cx * k, y + cy * k, r * k, fill=leaf)
    s.ellipse(x - 28 * k, y - 246 * k, 26 * k, 14 * k, fill="#ffffff", op=0.28)


def bush(s, t, x, y, k=1.0, colour="#5fb653", berries=True):
    for cx, cy, r in ((-50, -30, 38), (0, -46, 48), (50, -30, 38)):
        s.circle(x + cx * k, y + cy * k, r * k, fill=t(colour), stroke=t(OL), sw=4 * k)
    s.rect(x - 88 * k, y - 34 * k, 176 * k, 34 * k, rx=14 * k, fill=t(colour))
    s.path(f"M{x - 88 * k:.1f},{y} L{x + 88 * k:.1f},{y}", stroke=t(OL), sw=4 * k)
    if berries:
        for cx, cy in ((-40, -40), (10, -60), (44, -28), (-8, -22)):
            s.circle(x + cx * k, y + cy * k, 6 * k, fill=t("#ff7b8a"))


def lamp(s, t, x, y, k=1.0, colour="#4a4e69"):
    """A street lamp standing at (x, y), 420 * k px high; lit in the evening."""
    if t.night:
        s.circle(x, y - 400 * k, 150 * k, fill=s.rad([(0, LIGHT, 0.55), (1, LIGHT, 0)]))
        s.ellipse(x, y, 120 * k, 26 * k, fill=LIGHT, op=0.25)
    s.rect(x - 8 * k, y - 380 * k, 16 * k, 380 * k, fill=t(colour), stroke=t(OL), sw=3 * k)
    s.rect(x - 20 * k, y - 24 * k, 40 * k, 24 * k, rx=6 * k, fill=t(colour), stroke=t(OL), sw=3 * k)
    s.path(f"M{x - 30 * k:.1f},{y - 380 * k:.1f} L{x + 30 * k:.1f},{y - 380 * k:.1f} L{x + 20 * k:.1f},{y - 440 * k:.1f} "
           f"L{x - 20 * k:.1f},{y - 440 * k:.1f} Z", fill=LIGHT_HOT if t.night else t("#eaf4ff"), stroke=t(OL), sw=4 * k)
    s.path(f"M{x - 38 * k:.1f},{y - 440 * k:.1f} L{x + 38 * k:.1f},{y - 440 * k:.1f} L{x},{y - 470 * k:.1f} Z",
           fill=t(colour), stroke=t(OL), sw=4 * k)


def window(s, t, x, y, w, h, lit, frame="#ffffff", sw=4):
    """An outside window; in the evening it glows when `lit`."""
    if t.night and lit:
        s.rect(x - 10, y - 10, w + 20, h + 20, rx=10, fill=LIGHT, op=0.3)
        glass = s.lin([(0, LIGHT_HOT), (1, LIGHT)])
    elif t.night:
        glass = s.lin([(0, "#3d4478"), (1, "#2c3260")])
    else:
        glass = s.lin([(0, t("#d6f0ff")), (1, t("#8fc9ef"))])
    s.rect(x, y, w, h, rx=4, fill=glass, stroke=t(frame), sw=sw * 2)
    s.rect(x, y, w, h, rx=4, stroke=t(OL), sw=sw * 0.6)
    s.line(x + w / 2, y, x + w / 2, y + h, stroke=t(frame), sw=sw)
    s.line(x, y + h / 2, x + w, y + h / 2, stroke=t(frame), sw=sw)
    if not t.night:
        s.path(f"M{x + w * 0.12:.1f},{y + h * 0.4:.1f} L{x + w * 0.3:.1f},{y + h * 0.1:.1f}", stroke="#ffffff", sw=sw * 1.5, op=0.6)


def house(s, t, x, y, w, h, wall, roof, rng, door=True, floors=None, sw=4):
    """A house standing at (x, y) (bottom left), w wide and h high without its roof."""
    s.rect(x, y - h, w, h, fill=t(wall), stroke=t(OL), sw=sw)
    s.rect(x, y - h, w, h * 0.12, fill=t(shade(wall, -0.08)))
    rh = h * 0.45
    s.path(f"M{x - 20},{y - h} L{x + w / 2},{y - h - rh} L{x + w + 20},{y - h} Z", fill=t(roof), stroke=t(OL), sw=sw)
    s.path(f"M{x + w * 0.2},{y - h - rh * 0.6} L{x + w / 2},{y - h - rh * 0.88}", stroke="#ffffff", sw=sw * 1.4, op=0.35, lc="round")
    floors = floors or max(1, round(h / 160))
    cols = max(2, round(w / 150))
    fh = h / floors
    for f in range(floors):
        for c in range(cols):
            if door and f == floors - 1 and c == cols // 2:
                continue
            ww, wh = min(70, w / cols * 0.55), fh * 0.5
            wx = x + (c + 0.5) * w / cols - ww / 2
            wy = y - h + f * fh + fh * 0.25
            window(s, t, wx, wy, ww, wh, rng.random() < 0.7, sw=sw * 0.8)
    if door:
        dw, dh = min(70, w * 0.28), min(120, fh * 0.75)
        dx = x + (cols // 2 + 0.5) * w / cols - dw / 2
        s.rect(dx, y - dh, dw, dh, rx=dw / 2 if dw < 60 else 10, fill=t(shade(roof, -0.2)), stroke=t(OL), sw=sw)
        s.circle(dx + dw * 0.78, y - dh * 0.45, 4, fill=t("#ffd25a"))


def skyline(s, t, w, y, seed, colour="#b9c7e6", lit=0.5):
    """Far buildings along the horizon: flat shapes with small windows."""
    rng = random.Random(seed)
    x = -20
    while x < w:
        bw, bh = rng.uniform(90, 180), rng.uniform(120, 320)
        c = t(shade(colour, rng.uniform(-0.08, 0.08)))
        s.rect(x, y - bh, bw, bh + 4, fill=c)
        for wy in range(int(y - bh + 24), int(y - 30), 44):
            for wx in range(int(x + 16), int(x + bw - 28), 36):
                on = t.night and rng.random() < lit
                s.rect(wx, wy, 14, 20, fill=LIGHT if on else t(shade(colour, 0.3)), op=0.9 if on else 0.6)
        x += bw + rng.uniform(-10, 20)


def road(s, t, w, y0, y1, colour="#8a8fa3"):
    s.rect(0, y0, w, y1 - y0, fill=t(colour))
    s.rect(0, y0, w, 10, fill=t(shade(colour, -0.2)))
    mid = (y0 + y1) / 2
    for x in range(40, int(w), 180):
        s.rect(x, mid - 6, 90, 12, rx=6, fill=t("#f4f0e0"))


def pavement(s, t, w, y0, y1, colour="#e8d9c0", tile=90):
    s.rect(0, y0, w, y1 - y0, fill=s.lin([(0, t(shade(colour, 0.06))), (1, t(shade(colour, -0.06)))]))
    edge = t(shade(colour, -0.14))
    for y in range(int(y0) + tile, int(y1), tile):
        s.line(0, y, w, y, stroke=edge, sw=3)
    for i, y in enumerate(range(int(y0), int(y1), tile)):
        off = (i % 2) * tile / 2
        for x in range(int(off), int(w), tile):
            s.line(x, y, x, min(y + tile, y1), stroke=edge, sw=3)
    s.rect(0, y0, w, 12, fill=t(shade(colour, -0.2)))


def bunting(s, t, x0, x1, y, sag=60, n=12):
    s.path(f"M{x0},{y} Q{(x0 + x1) / 2},{y + sag * 2} {x1},{y}", stroke=t(OL), sw=3)
    cols = ("#f0616d", "#ffc940", "#64a8e8", "#76c96b", "#b59cff")
    for i in range(n):
        u = (i + 0.5) / n
        px = x0 + (x1 - x0) * u
        py = y + sag * 2 * 2 * u * (1 - u)
        s.poly([(px - 18, py), (px + 18, py), (px, py + 40)], fill=t(cols[i % len(cols)]), stroke=t(OL), sw=2)


# ---------------------------------------------------------------- indoors

def room(s, t, w, floor_y, wall, stripe, floor, board="#ffffff", planks=True):
    """A room's back wall from the top down to floor_y and the floor below it."""
    s.rect(0, 0, w, floor_y, fill=t(wall))
    for x in range(0, w, 80):
        s.rect(x, 0, 36, floor_y, fill=t(stripe), op=0.5)
    s.rect(0, floor_y - 40, w, 40, fill=t(board), stroke=t(OL), sw=4)
    s.rect(0, floor_y, w, H - floor_y, fill=s.lin([(0, t(shade(floor, 0.06))), (1, t(shade(floor, -0.1)))]))
    line = t(shade(floor, -0.16))
    if planks:
        for i, y in enumerate(range(floor_y + 70, H, 90)):
            s.line(0, y, w, y, stroke=line, sw=3)
            for x in range(120 + (i % 2) * 160, w, 320):
                s.line(x, y - 90, x, y, stroke=line, sw=3)
    else:
        for y in range(floor_y + 80, H, 110):
            s.line(0, y, w, y, stroke=line, sw=3)
        for x in range(60, w, 120):
            s.line(x, floor_y, x, H, stroke=line, sw=3)


def inside_window(s, t, x, y, w, h, curtains="#f59fb0", seed=3):
    """A window seen from inside, showing the sky of the time of day."""
    s.rect(x - 14, y - 14, w + 28, h + 28, rx=12, fill=t("#ffffff"), stroke=t(OL), sw=5)
    s.open()
    s.rect(x, y, w, h, fill=s.lin(SKY[t.time]))
    if t.night:
        rng = random.Random(seed)
        for _ in range(14):
            s.circle(x + rng.uniform(10, w - 10), y + rng.uniform(10, h * 0.6), rng.choice((2, 3)), fill="#fff8dc")
        moon(s, x + w * 0.72, y + h * 0.28, min(w, h) * 0.1)
    elif t.time == "Morning":
        sun(s, x + w * 0.25, y + h * 0.55, min(w, h) * 0.1, "#fff4c2", "#ffe9a0")
    else:
        sun(s, x + w * 0.72, y + h * 0.25, min(w, h) * 0.1, "#fffbe6", "#ffe680")
    s.path(f"M{x},{y + h} L{x},{y + h * 0.72} Q{x + w * 0.3},{y + h * 0.6} {x + w * 0.55},{y + h * 0.74} "
           f"Q{x + w * 0.8},{y + h * 0.62} {x + w},{y + h * 0.7} L{x + w},{y + h} Z", fill=t("#8fd46f"))
    s.close()
    s.line(x + w / 2, y, x + w / 2, y + h, stroke=t("#ffffff"), sw=10)
    s.line(x, y + h / 2, x + w, y + h / 2, stroke=t("#ffffff"), sw=10)
    s.rect(x - 24, y + h + 8, w + 48, 22, rx=6, fill=t("#f3e3cc"), stroke=t(OL), sw=4)
    if curtains:
        s.rect(x - 50, y - 40, w + 100, 14, rx=7, fill=t("#a8764f"), stroke=t(OL), sw=3)
        cx = x + w / 2
        for mirror in ("", f"translate({2 * cx} 0) scale(-1 1)"):
            s.open(transform=mirror or None)
            s.path(f"M{x + w + 60},{y - 30} L{x + w - 30},{y - 30} Q{x + w - 10},{y + h * 0.45} {x + w + 6},{y + h * 0.55} "
                   f"Q{x + w - 20},{y + h * 0.8} {x + w - 6},{y + h + 24} L{x + w + 64},{y + h + 24} "
                   f"Q{x + w + 40},{y + h * 0.7} {x + w + 60},{y - 30} Z", fill=t(curtains), stroke=t(OL), sw=4)
            s.rect(x + w - 4, y + h * 0.52, 56, 14, rx=7, fill=t(shade(curtains, -0.15)), stroke=t(OL), sw=3)
            s.close()


def room_light(s, t, x, y, w, colour="#fff0c0", reach=700):
    """Ceiling lamp; in the evening it throws a warm pool of light."""
    if t.night:
        s.ellipse(x, y + reach * 0.6, reach, reach * 0.8, fill=s.rad([(0, "#ffe6a8", 0.5), (0.5, "#ffe6a8", 0.22), (1, "#ffe6a8", 0)]))
    s.line(x, 0, x, y - 40, stroke=t(OL), sw=4)
    s.path(f"M{x - w / 2},{y} Q{x},{y - 90} {x + w / 2},{y} Z", fill=t(colour), stroke=t(OL), sw=4)
    s.ellipse(x, y, w / 4, 12, fill=LIGHT_HOT if t.night else t("#fffbe6"), stroke=t(OL), sw=3)


def frame(s, t, x, y, w, h, draw_inside, colour="#c98a5a"):
    s.rect(x, y, w, h, rx=6, fill=t(colour), stroke=t(OL), sw=4)
    s.rect(x + 12, y + 12, w - 24, h - 24, fill=t("#fff6e6"))
    draw_inside(x + 12, y + 12, w - 24, h - 24)


# Where each wall clock's face is drawn in its scene's background: centre and
# radius in the background's pixels. The face has no hands: the game turns
# hand pictures (clock_hands) over it to the device's time.
CLOCKS = {"Home": (190, 260, 70), "School": (540, 150, 64), "Plaza": (810, 270, 48)}


def clock(s, t, x, y, r):
    s.circle(x, y, r, fill=t("#ffffff"), stroke=t(OL), sw=6)
    for i in range(12):
        a = i * math.pi / 6
        s.circle(x + r * 0.78 * math.sin(a), y - r * 0.78 * math.cos(a), 3, fill=t(OL))


# A hand points at twelve; its picture's pivot is the clock's centre, where
# the game turns it. (length and tail as fractions of the radius, stroke width)
HANDS = {"HourHand": (0.45, 0.0, 6), "MinuteHand": (0.68, 0.14, 4)}
HAND_PAD = 6


def clock_hand(s, t, r, length, tail, sw, cap):
    """One hand drawn upwards from its pivot at (0, 0); the minute hand, which
    lies on top, carries the red cap over the centre."""
    s.line(0, r * tail, 0, -r * length, stroke=t(OL), sw=sw)
    if cap:
        s.circle(0, 0, 5, fill=t("#f0616d"))


def write_clock_hands():
    """HourHand<Time> and MinuteHand<Time> of each scene with a clock, in the
    scene's tone and at its clock's size, with their pivots in sprites.json."""
    for scene, (_, _, r) in CLOCKS.items():
        folder = os.path.join(SPRITES, "Scene" + scene)
        pivots = {}
        for name, (length, tail, sw) in HANDS.items():
            w = 2 * HAND_PAD
            below = r * tail + HAND_PAD
            h = math.ceil(r * length + below + HAND_PAD)
            for time in TIMES:
                s = Svg(w, h)
                s.open(transform=f"translate({HAND_PAD:g} {h - below:g})")
                clock_hand(s, Tone(time, indoor=scene in INDOORS), r, length, tail, sw, name == "MinuteHand")
                s.close()
                s.save(os.path.join(folder, name + time + ".svg"))
                pivots[name + time] = {"pivot": [0.5, round(below / h, 4)], "pixelsPerUnit": 100}
        write_json(os.path.join(folder, "sprites.json"), pivots)


# ---------------------------------------------------------------- backgrounds

@background("Home")
def home(s, t, w):
    floor_y = 1240
    room(s, t, w, floor_y, "#fde8d8", "#fbd9c6", "#d9a470")
    # kitchen tiles behind the oven's place, on the left
    for r in range(6):
        for c in range(4):
            s.rect(20 + c * 70, floor_y - 460 + r * 70, 66, 66, rx=6, fill=t("#dff1f4" if (r + c) % 2 else "#ffffff"),
                   stroke=t("#b7d9df"), sw=3)
    s.rect(10, floor_y - 500, 300, 30, rx=6, fill=t("#c98a5a"), stroke=t(OL), sw=4)
    for i, c in enumerate(("#f0616d", "#64a8e8", "#ffc940")):
        s.rect(40 + i * 84, floor_y - 560, 56, 60, rx=10, fill=t(c), stroke=t(OL), sw=4)
    inside_window(s, t, 400, 440, 300, 340)
    # shelf with plants and books
    s.rect(760, 600, 260, 22, rx=6, fill=t("#c98a5a"), stroke=t(OL), sw=4)
    for i, c in enumerate(("#64a8e8", "#f0616d", "#76c96b", "#ffc940")):
        s.rect(780 + i * 34, 520, 28, 80, rx=4, fill=t(c), stroke=t(OL), sw=3)
    s.path("M940,600 L930,548 L1000,548 L990,600 Z", fill=t("#e7835a"), stroke=t(OL), sw=4)
    for dx, dy in ((-22, -30), (0, -46), (22, -30)):
        s.ellipse(965 + dx, 548 + dy, 16, 26, fill=t("#6cc15a"), stroke=t(OL), sw=3)
    def photo(x, y, w2, h2):
        s.rect(x, y, w2, h2, fill=s.lin([(0, t("#bfe6fb")), (1, t("#e2f4ff"))]))
        s.rect(x, y + h2 * 0.7, w2, h2 * 0.3, fill=t("#8fd46f"))
        for px, r in ((0.35, 0.2), (0.68, 0.14)):
            s.circle(x + w2 * px, y + h2 * (0.9 - r), w2 * r, fill=t("#f9b9c6"), stroke=t(OL), sw=3)
    frame(s, t, 800, 300, 170, 140, photo)
    clock(s, t, *CLOCKS["Home"])
    # door to the street on the right, at the back wall
    s.rect(820, floor_y - 520, 200, 480, rx=14, fill=t("#b87a4e"), stroke=t(OL), sw=5)
    s.rect(850, floor_y - 490, 140, 180, rx=10, fill=t("#a66c44"), stroke=t(OL), sw=3)
    s.rect(850, floor_y - 280, 140, 200, rx=10, fill=t("#a66c44"), stroke=t(OL), sw=3)
    s.circle(996, floor_y - 280, 10, fill=t("#ffd25a"), stroke=t(OL), sw=3)
    # rug in the middle of the floor, where the child stands
    s.ellipse(540, 1560, 380, 150, fill=t("#f59fb0"), stroke=t(OL), sw=5)
    s.ellipse(540, 1560, 310, 112, fill="none", stroke=t("#fff6e6"), sw=10)
    s.ellipse(540, 1560, 230, 80, fill=t("#f7b7c4"))
    room_light(s, t, 540, 160, 200)


@background("School")
def school(s, t, w):
    floor_y = 1180
    room(s, t, w, floor_y, "#e4f2d9", "#d6ebc8", "#c9955f", board="#f3e3cc")
    inside_window(s, t, 60, 300, 230, 420, curtains=None, seed=5)
    inside_window(s, t, 790, 300, 230, 420, curtains=None, seed=6)
    clock(s, t, *CLOCKS["School"])
    # pinned drawings on a cork board
    s.rect(60, 800, 230, 220, rx=10, fill=t("#d9a86c"), stroke=t(OL), sw=5)
    for i, (x, y, c) in enumerate(((80, 820, "#ffffff"), (180, 830, "#fff3b0"), (90, 920, "#d6f0ff"), (190, 915, "#ffd8e0"))):
        s.rect(x, y, 82, 72, fill=t(c), stroke=t(OL), sw=2)
        s.circle(x + 41, y + 4, 6, fill=t("#f0616d"))
        s.circle(x + 30, y + 40, 14, fill=t(("#ffc940", "#76c96b", "#64a8e8", "#f59fb0")[i]))
    # bookshelf
    s.rect(800, 820, 220, 340, rx=8, fill=t("#c98a5a"), stroke=t(OL), sw=5)
    rng = random.Random(4)
    for r in range(3):
        y = 840 + r * 106
        s.rect(812, y + 90, 196, 10, fill=t("#a8764f"))
        x = 820
        while x < 990:
            bw = rng.choice((18, 22, 26))
            s.rect(x, y + rng.choice((10, 20, 26)), bw, 80, rx=3,
                   fill=t(rng.choice(("#64a8e8", "#f0616d", "#76c96b", "#ffc940", "#b59cff"))), stroke=t(OL), sw=2)
            x += bw + 4
    # bunting of paper flags across the ceiling
    bunting(s, t, 0, w, 40, 30, 14)
    room_light(s, t, 300, 230, 150, reach=500)
    room_light(s, t, 780, 230, 150, reach=500)


@background("Hospital")
def hospital(s, t, w):
    floor_y = 1200
    room(s, t, w, floor_y, "#e3f4f2", "#d3ece9", "#dfe6ee", board="#ffffff", planks=False)
    s.rect(0, 700, w, 30, fill=t("#9fd8cf"))
    inside_window(s, t, 90, 280, 300, 330, curtains="#9fd8cf", seed=8)
    # red cross sign
    s.rect(600, 220, 200, 200, rx=30, fill=t("#ffffff"), stroke=t(OL), sw=6)
    s.rect(675, 250, 50, 140, rx=10, fill=t("#f0616d"))
    s.rect(630, 295, 140, 50, rx=10, fill=t("#f0616d"))
    # a heart poster and a height chart
    s.rect(860, 500, 150, 190, rx=8, fill=t("#ffffff"), stroke=t(OL), sw=4)
    s.path("M935,640 Q870,590 890,555 Q910,525 935,560 Q960,525 980,555 Q1000,590 935,640 Z", fill=t("#f59fb0"), stroke=t(OL), sw=3)
    s.rect(880, 760, 40, 400, rx=6, fill=t("#fff3b0"), stroke=t(OL), sw=3)
    for y in range(780, 1150, 40):
        s.line(880, y, 900 if y % 80 else 908, y, stroke=t(OL), sw=3)
    # waiting chairs along the wall
    for x in (430, 560):
        s.rect(x, 1010, 110, 24, rx=8, fill=t("#64a8e8"), stroke=t(OL), sw=4)
        s.rect(x + 8, 920, 94, 90, rx=14, fill=t("#7fb6e8"), stroke=t(OL), sw=4)
        s.rect(x + 14, 1034, 10, 90, fill=t("#9a9db8"))
        s.rect(x + 86, 1034, 10, 90, fill=t("#9a9db8"))
    s.path("M330,1160 L320,1080 L400,1080 L390,1160 Z", fill=t("#ffffff"), stroke=t(OL), sw=4)
    for dx, dy, r in ((-24, -40, 30), (18, -60, 34), (8, -20, 26)):
        s.circle(360 + dx, 1080 + dy, r, fill=t("#6cc15a"), stroke=t(OL), sw=3)
    room_light(s, t, 540, 140, 220, colour="#ffffff", reach=650)


@background("Park")
def park(s, t, w):
    horizon = 1020
    sky(s, t, w, horizon + 40, seed=11)
    hills(s, t, w, horizon - 40, 160, "#a9d98a", 3)
    hills(s, t, w, horizon + 20, 120, "#93cf72", 4, bumps=3)
    for x, k, kind in ((120, 0.8, "pine"), (420, 0.65, "round"), (1220, 0.7, "pine"), (1500, 0.8, "round")):
        tree(s, t, x, horizon + 40, k, "#5fb653", kind)
    grass(s, t, w, horizon + 40)
    # a winding gravel path through the lawn
    s.path(f"M{w * 0.35},{horizon + 40} Q{w * 0.2},{horizon + 300} {w * 0.5},{horizon + 480} "
           f"Q{w * 0.8},{horizon + 650} {w * 0.6},{H} L{w * 0.85},{H} Q{w},{horizon + 620} {w * 0.6},{horizon + 430} "
           f"Q{w * 0.33},{horizon + 300} {w * 0.43},{horizon + 40} Z", fill=t("#f0dfbf"), stroke=t("#d9c39c"), sw=6)
    for x in range(0, w, 110):
        s.rect(x, horizon + 60, 12, 90, rx=4, fill=t("#fff6e6"), stroke=t(OL), sw=3)
    s.rect(0, horizon + 80, w, 12, fill=t("#fff6e6"), stroke=t(OL), sw=3)
    s.rect(0, horizon + 120, w, 12, fill=t("#fff6e6"), stroke=t(OL), sw=3)
    for x, k in ((60, 1.1), (w - 80, 1.2), (w * 0.55, 0.9)):
        bush(s, t, x, horizon + 190, k)
    flowers(s, t, w, horizon + 220, H - 40, 40, 12)
    for x, k in ((-20, 1.5), (w + 10, 1.6)):
        tree(s, t, x, H - 80, k)
    lamp(s, t, w * 0.3, horizon + 320, 0.9)
    lamp(s, t, w * 0.78, horizon + 320, 0.9)
    if t.night:
        rng = random.Random(13)
        for _ in range(26):
            x, y = rng.uniform(40, w - 40), rng.uniform(horizon + 160, H - 200)
            s.circle(x, y, 14, fill=s.rad([(0, "#f6ff9a", 0.8), (1, "#f6ff9a", 0)]))
            s.circle(x, y, 3.5, fill="#fbffd0")


@background("ShoppingStreet")
def shopping_street(s, t, w):
    base = 1200
    sky(s, t, w, base, seed=21)
    skyline(s, t, w, 700, 22, "#b9c7e6")
    rng = random.Random(23)
    shops = (("#ffe1c4", "#f0616d", "bread"), ("#dff1f4", "#64a8e8", "fish"), ("#fff3b0", "#76c96b", "shirt"),
             ("#f3e0ff", "#b59cff", "star"), ("#ffd8e0", "#ff9d3a", "cup"), ("#e4f2d9", "#f0616d", "flower"))
    sw_ = w / len(shops)
    for i, (wall, awning, sign) in enumerate(shops):
        x, bw = i * sw_ + 10, sw_ - 20
        top = base - rng.choice((560, 620, 680))
        s.rect(x, top, bw, base - top, fill=t(wall), stroke=t(OL), sw=5)
        s.rect(x - 8, top - 24, bw + 16, 30, rx=6, fill=t(shade(wall, -0.2)), stroke=t(OL), sw=4)
        for c in range(2):
            window(s, t, x + 40 + c * (bw - 160), top + 50, 80, 100, rng.random() < 0.8)
        # shop window with its goods, and the door
        gx, gw = x + 24, bw - 150
        s.rect(gx, base - 300, gw, 260, rx=8, fill=LIGHT if t.night else t("#d6f0ff"), stroke=t(OL), sw=5)
        if t.night:
            s.rect(gx, base - 300, gw, 260, rx=8, fill=s.rad([(0, LIGHT_HOT), (1, LIGHT)]))
        for k in range(2):
            sy = base - 190 + k * 100
            s.rect(gx + 8, sy, gw - 16, 8, fill=t("#c98a5a"))
            for j in range(4):
                s.rect(gx + 20 + j * (gw - 40) / 4, sy - 44, (gw - 40) / 4 - 12, 44, rx=8,
                       fill=t(shade(awning, 0.15 * j - 0.1)), stroke=t(OL), sw=2)
        s.path(f"M{gx},{base - 240} L{gx + 40},{base - 300} M{gx + 30},{base - 200} L{gx + 100},{base - 290}",
               stroke="#ffffff", sw=8, op=0.35, lc="round")
        s.rect(x + bw - 110, base - 230, 86, 230, rx=10, fill=t(shade(awning, -0.25)), stroke=t(OL), sw=5)
        s.rect(x + bw - 96, base - 214, 58, 90, rx=6, fill=LIGHT if t.night else t("#d6f0ff"), stroke=t(OL), sw=3)
        s.circle(x + bw - 38, base - 110, 6, fill=t("#ffd25a"))
        n = 7
        for k in range(n):
            c = awning if k % 2 == 0 else "#ffffff"
            ax = x + k * bw / n
            s.path(f"M{ax:.1f},{base - 360} L{ax + bw / n:.1f},{base - 360} L{ax + bw / n:.1f},{base - 300} "
                   f"Q{ax + bw / n / 2:.1f},{base - 270} {ax:.1f},{base - 300} Z", fill=t(c), stroke=t(OL), sw=3)
        s.rect(x + bw / 2 - 70, top + 180, 140, 90, rx=45, fill=t("#ffffff"), stroke=t(OL), sw=4)
        shop_sign(s, t, sign, x + bw / 2, top + 225)
    pavement(s, t, w, base, 1660)
    road(s, t, w, 1660, H)
    for x in range(0, w + 1, 720):
        lamp(s, t, x, 1300, 0.85)
    bunting(s, t, 0, w / 2, 560, 40, 16)
    bunting(s, t, w / 2, w, 560, 40, 16)


def shop_sign(s, t, kind, x, y):
    o = dict(stroke=t(OL), sw=3)
    if kind == "bread":
        s.path(f"M{x - 40},{y + 18} Q{x - 44},{y - 24} {x},{y - 26} Q{x + 44},{y - 24} {x + 40},{y + 18} Z", fill=t("#e9b070"), **o)
        for dx in (-16, 0, 16):
            s.line(x + dx - 6, y - 10, x + dx + 6, y + 4, stroke=t(OL), sw=3)
    elif kind == "fish":
        s.path(f"M{x - 40},{y} Q{x - 10},{y - 28} {x + 22},{y} Q{x - 10},{y + 28} {x - 40},{y} Z", fill=t("#64a8e8"), **o)
        s.poly([(x + 18, y), (x + 42, y - 18), (x + 42, y + 18)], fill=t("#64a8e8"), **o)
        s.circle(x - 22, y - 4, 4, fill=t(OL))
    elif kind == "shirt":
        s.poly([(x - 20, y - 26), (x + 20, y - 26), (x + 44, y - 6), (x + 30, y + 6), (x + 22, y), (x + 22, y + 28),
                (x - 22, y + 28), (x - 22, y), (x - 30, y + 6), (x - 44, y - 6)], fill=t("#76c96b"), **o)
    elif kind == "star":
        pts = [(x + (30 if i % 2 == 0 else 13) * math.sin(i * math.pi / 5), y - (30 if i % 2 == 0 else 13) * math.cos(i * math.pi / 5))
               for i in range(10)]
        s.poly(pts, fill=t("#ffc940"), **o)
    elif kind == "cup":
        s.path(f"M{x - 26},{y - 20} L{x + 26},{y - 20} L{x + 20},{y + 26} L{x - 20},{y + 26} Z", fill=t("#ff9d3a"), **o)
        s.path(f"M{x + 24},{y - 10} Q{x + 44},{y} {x + 22},{y + 14}", stroke=t(OL), sw=4)
        s.path(f"M{x - 8},{y - 26} q-6,-8 0,-14 M{x + 8},{y - 26} q-6,-8 0,-14", stroke=t(OL), sw=3)
    else:
        for a in range(5):
            ang = a * 2 * math.pi / 5
            s.circle(x + 16 * math.cos(ang), y + 16 * math.sin(ang), 14, fill=t("#f59fb0"), **o)
        s.circle(x, y, 11, fill=t("#ffc940"), **o)


@background("Plaza")
def plaza(s, t, w):
    base = 1150
    sky(s, t, w, base, seed=31)
    skyline(s, t, w, 820, 32, "#c3cfe9")
    rng = random.Random(33)
    # the town hall with its clock tower in the middle, houses at the sides
    cx = w / 2
    s.rect(cx - 70, base - 1000, 140, 400, fill=t("#f6e3c6"), stroke=t(OL), sw=5)
    s.poly([(cx - 90, base - 1000), (cx + 90, base - 1000), (cx, base - 1140)], fill=t("#f0616d"), stroke=t(OL), sw=5)
    clock(s, t, *CLOCKS["Plaza"])  # on the tower, at (cx, base - 880)
    house(s, t, cx - 300, base, 600, 520, "#fff0d9", "#d96a5a", rng, floors=2)
    for x in (cx - 290, cx - 162, cx - 12, cx + 138, cx + 266):
        s.rect(x, base - 260, 24, 260, fill=t("#ffffff"), stroke=t(OL), sw=3)
    house(s, t, 40, base, 360, 380, "#dff1f4", "#64a8e8", rng)
    house(s, t, w - 400, base, 360, 420, "#ffe1c4", "#76c96b", rng)
    # round tiled square; the fountain stands in its middle ring
    pavement(s, t, w, base, H, "#ecdcc2", 100)
    s.ellipse(cx, 1560, 560, 250, fill=t("#d9c39c"), stroke=t("#c4ab80"), sw=8)
    s.ellipse(cx, 1560, 440, 190, fill=t("#efe2c8"), stroke=t("#c4ab80"), sw=6)
    for x in (cx - 355, cx + 355):
        tree(s, t, x, base + 60, 0.8)
    for x in (cx - 460, cx + 460):
        lamp(s, t, x, base + 200, 0.9)
    # pigeons
    for x, y in ((300, 1760), (360, 1790), (w - 320, 1740)):
        s.ellipse(x, y, 26, 18, fill=t("#b9c1d0"), stroke=t(OL), sw=3)
        s.circle(x + 20, y - 14, 11, fill=t("#b9c1d0"), stroke=t(OL), sw=3)
        s.poly([(x + 30, y - 14), (x + 40, y - 10), (x + 30, y - 8)], fill=t("#ff9d3a"))
    bunting(s, t, 0, w, 380, 60, 18)


@background("Neighborhood")
def neighborhood(s, t, w):
    base = 980
    sky(s, t, w, base, seed=41)
    hills(s, t, w, base - 60, 140, "#b5dd97", 42)
    rng = random.Random(43)
    x = 0
    while x < w:
        hw = rng.uniform(180, 240)
        house(s, t, x + 20, base, hw, rng.uniform(170, 230), rng.choice(("#fff0d9", "#dff1f4", "#ffe1e6", "#f3f0ff")),
              rng.choice(("#d96a5a", "#64a8e8", "#76c96b", "#b59cff")), rng, sw=3)
        x += hw + 50
    grass(s, t, w, base, base + 90, "#93cf72")
    road(s, t, w, base + 90, base + 280)
    pavement(s, t, w, base + 280, base + 380, "#e8e0d0", 100)
    grass(s, t, w, base + 380)
    # hedges and picket fences along the front gardens
    for x in range(0, w, 540):
        for px in range(x + 20, x + 460, 60):
            s.path(f"M{px},{base + 470} L{px},{base + 400} L{px + 18},{base + 380} L{px + 36},{base + 400} L{px + 36},{base + 470} Z",
                   fill=t("#ffffff"), stroke=t(OL), sw=3)
        s.rect(x + 10, base + 420, 460, 14, fill=t("#ffffff"), stroke=t(OL), sw=3)
    for x in (270, 810, 1350):
        tree(s, t, x, base + 300, 0.9, "#6cc15a")
        lamp(s, t, x + 140, base + 300, 0.7)
    flowers(s, t, w, base + 520, H - 30, 30, 44)


@background("AmusementPark")
def amusement_park(s, t, w):
    base = 1120
    sky(s, t, w, base, seed=51)
    hills(s, t, w, base - 20, 120, "#a9d98a", 52)
    # a roller coaster track far behind
    d = f"M0,{base - 200}"
    for i in range(8):
        x0 = i * w / 8
        d += f" Q{x0 + w / 16:.0f},{base - (520 if i % 2 else 260)} {x0 + w / 8:.0f},{base - 200}"
    s.path(d, stroke=t("#f0616d"), sw=14)
    for i in range(0, 33):
        x = i * w / 32
        s.line(x, base - 150, x, base, stroke=t("#f6b0b6"), sw=6)
    # striped tents
    for i, (x, c) in enumerate(((200, "#f0616d"), (760, "#64a8e8"), (1400, "#b59cff"), (1960, "#ff9d3a"))):
        tw, th = 300, 260
        s.rect(x - tw / 2, base - th, tw, th, fill=t("#ffffff"), stroke=t(OL), sw=4)
        for k in range(0, 6, 2):
            s.rect(x - tw / 2 + k * tw / 6, base - th, tw / 6, th, fill=t(c))
        s.rect(x - tw / 2, base - th, tw, th, stroke=t(OL), sw=4)
        s.poly([(x - tw / 2 - 20, base - th), (x + tw / 2 + 20, base - th), (x, base - th - 170)], fill=t(c), stroke=t(OL), sw=4)
        s.line(x, base - th - 170, x, base - th - 220, stroke=t(OL), sw=4)
        s.poly([(x, base - th - 220), (x + 44, base - th - 206), (x, base - th - 192)], fill=t("#ffc940"), stroke=t(OL), sw=3)
        s.path(f"M{x - 50},{base} L{x - 50},{base - 120} Q{x},{base - 170} {x + 50},{base - 120} L{x + 50},{base} Z",
               fill=LIGHT if t.night else t("#5a3d2b"), stroke=t(OL), sw=4)
    pavement(s, t, w, base, H, "#f2d6c2", 120)
    # coloured strings of bulbs
    for x0 in range(0, w, 540):
        s.path(f"M{x0},{base + 40} Q{x0 + 270},{base + 160} {x0 + 540},{base + 40}", stroke=t(OL), sw=3)
        for k in range(1, 10):
            u = k / 10
            bx = x0 + 540 * u
            by = base + 40 + 120 * 2 * u * (1 - u)
            c = ("#ff7b8a", "#ffe170", "#8fd0f2", "#a8f08a")[k % 4]
            if t.night:
                s.circle(bx, by + 10, 22, fill=c, op=0.35)
            s.circle(bx, by + 10, 10, fill=c if t.night else t(shade(c, -0.1)), stroke=t(OL), sw=2)
        lamp(s, t, x0, base + 330, 0.8, "#b25f8c")
    # balloons tied to the lamps
    rng = random.Random(53)
    for x0 in range(0, w, 540):
        for k in range(3):
            bx, by = x0 + rng.uniform(-60, 60), base - 40 - rng.uniform(0, 90)
            s.line(x0, base - 40 + 330 * 0.8 - 300, bx, by + 40, stroke=t(OL), sw=2)
            s.ellipse(bx, by, 30, 38, fill=t(rng.choice(("#f0616d", "#ffc940", "#64a8e8", "#76c96b"))), stroke=t(OL), sw=3)


# Spots on the town map where the scene buttons stand (centre of each lot's floor).
MAP_LOTS = {"SceneButton_Neighborhood": (780, 1760), "SceneButton_Home": (300, 1620), "SceneButton_School": (800, 1340),
            "SceneButton_Park": (190, 1300), "SceneButton_Plaza": (480, 1080), "SceneButton_Hospital": (830, 1010),
            "SceneButton_ShoppingStreet": (250, 760), "SceneButton_AmusementPark": (830, 700), "battleStage": (540, 520)}


@background("MainMenu")
def town_map(s, t, w):
    horizon = 330
    sky(s, t, w, horizon + 60, seed=61)
    hills(s, t, w, horizon, 120, "#a9d98a", 62, bumps=3)
    s.rect(0, horizon, w, H - horizon, fill=s.lin([(0, t("#a6dc84")), (1, t("#86c964"))]))
    # the winding main road that links every lot
    pts = list(MAP_LOTS.values())  # in the order the road links them
    d = f"M{pts[0][0]},{pts[0][1]}"
    on_road = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        cx, cy = (x0 + x1) / 2 + (y1 - y0) * 0.25, (y0 + y1) / 2 + (x0 - x1) * 0.1
        d += f" Q{cx:.0f},{cy:.0f} {x1},{y1}"
        for k in range(21):
            u = k / 20
            on_road.append(((1 - u) ** 2 * x0 + 2 * u * (1 - u) * cx + u * u * x1,
                            (1 - u) ** 2 * y0 + 2 * u * (1 - u) * cy + u * u * y1))
    s.path(d, stroke=t("#d9c39c"), sw=96, lc="round")
    s.path(d, stroke=t("#f3e5c6"), sw=80, lc="round")
    s.path(d, stroke=t("#ffffff"), sw=6, lc="round", op=0.7)
    for x, y in MAP_LOTS.values():
        s.ellipse(x, y, 170, 60, fill=t("#e8d3ac"), stroke=t("#d9c39c"), sw=6)
    rng = random.Random(63)
    spots = []
    while len(spots) < 34:
        x, y = rng.uniform(30, w - 30), rng.uniform(horizon + 80, H - 40)
        free = all((x - lx) ** 2 / 4 + (y - ly) ** 2 > 150 ** 2 for lx, ly in MAP_LOTS.values())
        if free and all((x - rx) ** 2 + (y - 20 - ry) ** 2 > 90 ** 2 for rx, ry in on_road):
            spots.append((x, y))
    for x, y in sorted(spots, key=lambda p: p[1]):
        if rng.random() < 0.6:
            tree(s, t, x, y, rng.uniform(0.35, 0.5), rng.choice(("#6cc15a", "#5fb653", "#7fcf6a")), rng.choice(("round", "pine")))
        else:
            bush(s, t, x, y, 0.45, berries=rng.random() < 0.5)
    flowers(s, t, w, horizon + 100, H - 20, 60, 64)
    if t.night:
        for x, y in MAP_LOTS.values():
            s.ellipse(x, y, 200, 80, fill=s.rad([(0, LIGHT, 0.3), (1, LIGHT, 0)]))


# ---------------------------------------------------------------- GeneralScene

def general(name, w, h, pivot=(0.5, 0.0)):
    """A decoration drawn for each time of day, as name + time; (x, y) of the
    drawing is the pivot point, which sits at `pivot` of the w x h picture."""
    def wrap(draw):
        GENERAL[name] = (w, h, pivot, draw)
        return draw
    return wrap


@general("Tree", 360, 400)
def general_tree(s, t):
    tree(s, t, 0, 0, 1.2)


@general("PineTree", 300, 440)
def general_pine(s, t):
    tree(s, t, 0, 0, 1.2, "#5fb653", "pine")


@general("Bush", 260, 130)
def general_bush(s, t):
    bush(s, t, 0, -4, 1.3)


@general("StreetLamp", 320, 600)
def general_lamp(s, t):
    lamp(s, t, 0, -10, 1.0)


@general("Cloud", 300, 140, (0.5, 0.5))
def general_cloud(s, t):
    cloud(s, t, 0, 0, 1.1, op=1)


def write_general():
    folder = os.path.join(SPRITES, "GeneralScene")
    pivots = {}
    for name, (w, h, pivot, draw) in GENERAL.items():
        for time in TIMES:
            s = Svg(w, h)
            s.open(transform=f"translate({w * pivot[0]:g} {h * (1 - pivot[1]):g})")
            draw(s, Tone(time))
            s.close()
            s.save(os.path.join(folder, name + time + ".svg"))
            if pivot != (0.5, 0.5):
                pivots[name + time] = {"pivot": list(pivot), "pixelsPerUnit": 100}
    write_json(os.path.join(folder, "sprites.json"), pivots)


def main():
    for scene, draw in BACKGROUNDS.items():
        folder = os.path.join(SPRITES, "Scene" + scene)
        for time in TIMES:
            w = WIDTHS[scene]
            s = Svg(w, H)
            draw(s, Tone(time, indoor=scene in INDOORS), w)
            s.save(os.path.join(folder, "Background" + time + ".svg"))
    write_clock_hands()
    write_general()


if __name__ == "__main__":
    main()
