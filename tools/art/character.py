"""Draws the child's skins, hands, legs, extras and the face parts of every
emotion, and writes the body layout table that places them.

Parts are drawn in character space: x to the right, y down, in pixels at
100 px per world unit, with the feet at (0, 0). Each sprite's pivot is the
point where it attaches, so the layout table only says where that point sits.
"""
import json
import math
import os

from svgkit import OUTLINE as OL, STROKE, Svg, SPRITES, ROOT, shade, write_json

SET = os.path.join(SPRITES, "Character")
PIVOTS = {}

PINK = "#f9b9c6"
PINK_DARK = "#ee98ab"
PINK_LIGHT = "#fde0e6"
SNOUT = "#f49db0"
NOSTRIL = "#9c5563"
EYE = "#3b2a24"
CHEEK = "#f47f99"
MOUTH = "#a8475a"
TONGUE = "#f27d92"
TEAR = "#8fd0f2"


def emit(name, box, anchor, draw):
    """Writes sprite `name` whose picture spans `box` (x0, y0, x1, y1) in
    character space; `anchor` becomes its pivot. Returns the anchor in world
    units (y up)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    s = Svg(w, h)
    s.open(transform=f"translate({-x0} {-y0})")
    draw(s)
    s.close()
    s.save(os.path.join(SET, name + ".svg"))
    ax, ay = anchor
    px, py = (ax - x0) / w, (y1 - ay) / h
    if abs(px - 0.5) > 1e-3 or abs(py - 0.5) > 1e-3:
        PIVOTS[name] = {"pivot": [round(px, 4), round(py, 4)], "pixelsPerUnit": 100}
    return [round(ax / 100, 3), round(-ay / 100, 3)]


# ---------------------------------------------------------------- body shapes

def blob(W, T, M, B, kb=0.8, cx=0):
    """Egg-like outline: top T, widest at M with half width W, bottom B."""
    k = 0.56
    return (f"M{cx},{T} C{cx + k * W},{T} {cx + W},{M - k * (M - T)} {cx + W},{M} "
            f"C{cx + W},{M + kb * (B - M)} {cx + kb * W},{B} {cx},{B} "
            f"C{cx - kb * W},{B} {cx - W},{M + kb * (B - M)} {cx - W},{M} "
            f"C{cx - W},{M - k * (M - T)} {cx - k * W},{T} {cx},{T} Z")


def cubic_split(p0, p1, p2, p3, t):
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    a, b, c = lerp(p0, p1), lerp(p1, p2), lerp(p2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (p0, a, d, f), (f, e, c, p3)


def cubic_t_for_y(p, y):
    lo, hi = 0.0, 1.0
    for _ in range(40):
        m = (lo + hi) / 2
        (q, _b) = cubic_split(*p, m)
        if (q[3][1] - y) * (p[3][1] - p[0][1]) < 0:
            lo = m
        else:
            hi = m
    return (lo + hi) / 2


def lower_blob(W, T, M, B, Y, kb=0.8):
    """Path of the part of blob() below height Y (Y between M and B)."""
    right = ((W, M), (W, M + kb * (B - M)), (kb * W, B), (0, B))
    t = cubic_t_for_y(right, Y)
    _, lowr = cubic_split(*right, t)
    P = lambda p: f"{p[0]:.1f},{p[1]:.1f}"
    mirror = [(-x, y) for x, y in reversed(lowr)]
    return (f"M{P(lowr[0])} C{P(lowr[1])} {P(lowr[2])} {P(lowr[3])} "
            f"C{P(mirror[1])} {P(mirror[2])} {P(mirror[3])} Z"), lowr[0][0]


SKINS = {
    # half width, top, widest line, bottom of the body; leg and arm spread
    "TumoNormal": dict(W=100, T=-238, M=-118, B=-24, leg=40, arm=(-96, -92), face=(-150, -186, -122, -84, 36)),
    "TumoFat": dict(W=126, T=-226, M=-106, B=-22, leg=58, arm=(-122, -84), face=(-146, -180, -116, -78, 40)),
    "TumoThin": dict(W=80, T=-250, M=-134, B=-28, leg=30, arm=(-76, -104), face=(-160, -194, -132, -96, 31)),
    "TumoBacon": dict(W=104, T=-240, M=-118, B=-24, leg=40, arm=(-100, -92), face=(-150, -186, -122, -84, 36)),
    "TumoBun": dict(W=112, T=-236, M=-112, B=-24, leg=44, arm=(-108, -88), face=(-148, -182, -120, -82, 36)),
    "TumoNerd": dict(W=100, T=-238, M=-118, B=-24, leg=40, arm=(-96, -92), face=(-150, -186, -122, -84, 36)),
    "TumoChef": dict(W=102, T=-236, M=-118, B=-24, leg=40, arm=(-98, -92), face=(-150, -186, -122, -84, 36)),
}


def pink_body(s, p, colour=PINK, dark=PINK_DARK):
    W, T, M, B = p["W"], p["T"], p["M"], p["B"]
    fill = s.rad([(0, shade(colour, 0.45)), (0.55, colour), (1, dark)], cx=0.42, cy=0.35, r=0.7)
    s.path(blob(W, T, M, B), fill=fill, stroke=OL, sw=STROKE)
    # belly
    s.ellipse(0, B - (B - M) * 0.42, W * 0.58, (B - M) * 0.5, fill=shade(colour, 0.4), op=0.55)
    # cheeks
    ey, _, ny, _, ex = p["face"]
    s.ellipse(-ex - 30, ny + 6, 16, 10, fill=CHEEK, op=0.35)
    s.ellipse(ex + 30, ny + 6, 16, 10, fill=CHEEK, op=0.35)
    # soft shine on the head
    s.ellipse(-W * 0.38, T + (M - T) * 0.35, W * 0.18, (M - T) * 0.12, fill="#ffffff", op=0.45)


def face_hole(s, p, rx=80, ry=82):
    ey, by, ny, my, ex = p["face"]
    cy = (by + my) / 2 + 4
    s.ellipse(0, cy, rx, ry, fill=s.rad([(0, shade(PINK, 0.4)), (0.7, PINK), (1, PINK_DARK)], cx=0.45, cy=0.4, r=0.65),
              stroke=OL, sw=4)
    s.ellipse(-ex - 28, ny + 6, 14, 9, fill=CHEEK, op=0.35)
    s.ellipse(ex + 28, ny + 6, 14, 9, fill=CHEEK, op=0.35)
    return cy


def body_bacon(s, p):
    W, T, M, B = p["W"], p["T"], p["M"], p["B"]
    # a strip of bacon worn like a sleeping bag, wavy at the sides
    n = 6
    h = (B - T)
    right = []
    for i in range(n + 1):
        y = T + 30 + (h - 44) * i / n
        right.append((W - 8 + (8 if i % 2 else -4), y))
    d = f"M{-W + 30},{T + 10} Q0,{T - 18} {W - 30},{T + 10} "
    prev = (W - 30, T + 10)
    for i, (x, y) in enumerate(right):
        d += f"Q{x + 16},{(prev[1] + y) / 2} {x},{y} "
        prev = (x, y)
    d += f"Q{W * 0.6},{B + 10} 0,{B} Q{-W * 0.6},{B + 10} {-right[-1][0]},{right[-1][1]} "
    prev = (-right[-1][0], right[-1][1])
    for (x, y) in reversed(right[:-1]):
        d += f"Q{-x - 16},{(prev[1] + y) / 2} {-x},{y} "
        prev = (-x, y)
    d += f"Q{-W + 14},{T + 16} {-W + 30},{T + 10} Z"
    s.path(d, fill=s.lin([(0, "#d8705c"), (0.5, "#c65a4a"), (1, "#a94439")], 0, 0, 1, 0), stroke=OL, sw=STROKE)
    # fat stripes running down the strip
    for x, wob in ((-W * 0.55, 10), (-W * 0.1, -8), (W * 0.45, 10)):
        s.path(f"M{x},{T + 20} Q{x + wob},{T + h * 0.3} {x},{T + h * 0.5} T{x},{B - 14}",
               stroke="#f6d7c4", sw=13, lc="round", op=0.95)
        s.path(f"M{x + 3},{T + 24} Q{x + 3 + wob},{T + h * 0.3} {x + 3},{T + h * 0.5} T{x + 3},{B - 16}",
               stroke="#fff1e6", sw=4, lc="round", op=0.8)
    face_hole(s, p, 82, 84)
    s.ellipse(-W * 0.5, T + 40, 16, 8, fill="#ffffff", op=0.35)


def body_bun(s, p):
    W, T, M, B = p["W"], p["T"], p["M"], p["B"]
    fill = s.rad([(0, "#ffffff"), (0.6, "#fbf3e4"), (1, "#ead9bd")], cx=0.45, cy=0.35, r=0.7)
    s.path(blob(W, T + 8, M, B, kb=0.85), fill=fill, stroke=OL, sw=STROKE)
    # pleats gathering at the top
    for a in (-60, -35, -12, 12, 35, 60):
        r = math.radians(a)
        x2, y2 = math.sin(r) * W * 0.95, T + 8 + (1 - math.cos(r)) * 70 + 40
        s.path(f"M0,{T + 12} Q{x2 * 0.35},{T + 22} {x2},{y2}", stroke="#d9c3a0", sw=4, lc="round")
    face_hole(s, p, 80, 80)
    s.ellipse(W * 0.55, B - 40, 16, 8, fill="#e9d2ad", op=0.7)
    s.ellipse(-W * 0.45, T + 60, 18, 9, fill="#ffffff", op=0.7)


def body_nerd(s, p):
    W, T, M, B = p["W"], p["T"], p["M"], p["B"]
    pink_body(s, p)
    Y = -72
    # shirt collar peeking out of the vest
    vest, xw = lower_blob(W, T, M, B, Y)
    s.path(vest, fill=s.lin([(0, "#8db5d6"), (1, "#6e96bd")]), stroke=OL, sw=4)
    # V neck with a white shirt and a small red tie
    s.poly([(-34, Y - 1), (34, Y - 1), (0, Y + 40)], fill="#ffffff", stroke=OL, sw=3)
    s.poly([(-6, Y + 2), (6, Y + 2), (4, Y + 30), (0, Y + 36), (-4, Y + 30)], fill="#e2626b", stroke=OL, sw=2)
    # argyle diamonds
    for cx, cy in ((-50, Y + 18), (50, Y + 18), (-26, Y + 30), (26, Y + 30)):
        s.poly([(cx, cy - 9), (cx + 8, cy), (cx, cy + 9), (cx - 8, cy)], fill="#f4d47c", op=0.9)
    # pocket pen
    s.rect(36, Y + 10, 6, 18, rx=2, fill="#5b7fe0", stroke=OL, sw=2)


def body_chef(s, p):
    W, T, M, B = p["W"], p["T"], p["M"], p["B"]
    pink_body(s, p)
    Y = -70
    # a white apron tied round the waist under the chin, with a red band
    apron, xw = lower_blob(W, T, M, B, Y)
    s.path(apron, fill=s.lin([(0, "#ffffff"), (1, "#e6ecf1")]), stroke=OL, sw=4)
    s.line(-xw + 6, Y + 5, xw - 6, Y + 5, stroke="#e2626b", sw=8, lc="round")
    # the bow of the tie at one side
    s.path(f"M{xw - 16},{Y + 5} q14,-14 22,-2 q-8,10 -22,2 Z", fill="#e2626b", stroke=OL, sw=2.5)
    s.path(f"M{xw - 16},{Y + 5} q6,16 18,14", stroke="#e2626b", sw=5, lc="round")
    # the pocket with a wooden spoon in it, and a floury smudge
    s.rect(-50, Y + 16, 34, 22, rx=5, fill="#f2f5f8", stroke=OL, sw=3)
    s.line(-26, Y + 20, -20, Y - 2, stroke="#c98a4b", sw=5, lc="round")
    s.ellipse(-19, Y - 6, 6, 8, fill="#d99a5a", stroke=OL, sw=2)
    s.ellipse(28, Y + 28, 13, 5, fill="#ffffff", op=0.9)
    s.ellipse(40, Y + 34, 5, 2.5, fill="#ffffff", op=0.7)


def body(skin, p):
    def draw(s):
        if skin == "TumoBacon":
            body_bacon(s, p)
        elif skin == "TumoBun":
            body_bun(s, p)
        elif skin == "TumoNerd":
            body_nerd(s, p)
        elif skin == "TumoChef":
            body_chef(s, p)
        elif skin == "TumoThin":
            pink_body(s, p, "#fac3cf", "#eea3b3")
        elif skin == "TumoFat":
            pink_body(s, p, "#f8b1c0", "#ea8ea3")
        else:
            pink_body(s, p)
    W, T, B = p["W"], p["T"], p["B"]
    return emit(skin, (-W - 8, T - 12, W + 8, 0), (0, 0), draw)


# ---------------------------------------------------------------- limbs

def limb_colours(skin):
    return {
        "TumoBacon": ("#c65a4a", "#a94439"),
        "TumoBun": ("#fbf3e4", "#e2cfae"),
        "TumoNerd": (PINK, PINK_DARK),
        "TumoThin": ("#fac3cf", "#eea3b3"),
        "TumoFat": ("#f8b1c0", "#ea8ea3"),
    }.get(skin, (PINK, PINK_DARK))


def leg(skin, p, side):
    c, d = limb_colours(skin)
    fat = skin == "TumoFat"
    thin = skin == "TumoThin"
    w = 44 if fat else 28 if thin else 36
    hip = p["B"] - 14
    x = side * p["leg"]

    def draw(s):
        s.shadow(x, -3, w * 0.85, 7)
        top = hip
        bot = -4
        r = w / 2
        # fill first without a top edge so the leg melts into the body
        s.path(f"M{x - r},{top} L{x - r},{bot - 12} Q{x - r},{bot} {x},{bot} Q{x + r},{bot} {x + r},{bot - 12} L{x + r},{top} Z",
               fill=s.lin([(0, shade(c, 0.2)), (1, c)], 0, 0, 1, 0))
        s.path(f"M{x - r},{top} L{x - r},{bot - 12} Q{x - r},{bot} {x},{bot} Q{x + r},{bot} {x + r},{bot - 12} L{x + r},{top}",
               stroke=OL, sw=STROKE, lc="round")
        if skin == "TumoNerd":
            # brown loafers
            s.path(f"M{x - r - 3},{bot - 14} Q{x},{bot - 20} {x + r + 3},{bot - 14} L{x + r + 4},{bot - 6} "
                   f"Q{x + r + 3},{bot + 1} {x},{bot + 1} Q{x - r - 3},{bot + 1} {x - r - 4},{bot - 6} Z",
                   fill="#8a5a3c", stroke=OL, sw=4)
            s.ellipse(x - 4, bot - 11, 6, 2.5, fill="#ffffff", op=0.35)
        else:
            hoof = "#b06b6f" if skin not in ("TumoBacon", "TumoBun") else "#c9818c"
            s.path(f"M{x - r + 2},{bot - 13} Q{x},{bot - 17} {x + r - 2},{bot - 13} Q{x + r - 2},{bot - 2} {x},{bot - 2} "
                   f"Q{x - r + 2},{bot - 2} {x - r + 2},{bot - 13} Z", fill=hoof)
            s.line(x, bot - 14, x, bot - 3, stroke=OL, sw=3)
    name = skin + ("LLeg" if side < 0 else "RLeg")
    r = w / 2
    return emit(name, (x - r - 10, hip - 4, x + r + 10, 6), (x, hip), draw)


def hand(skin, p, side):
    c, d = limb_colours(skin)
    ax, ay = p["arm"]
    ax = -ax * side
    fat = skin == "TumoFat"
    wid = 34 if fat else 26 if skin == "TumoThin" else 30
    L = 44
    ang = math.radians(32)
    dx, dy = math.sin(ang) * L * side, math.cos(ang) * L
    ex, ey = ax + dx, ay + dy

    def draw(s):
        s.line(ax - side * 6, ay - 4, ex, ey, stroke=OL, sw=wid + 2 * STROKE, lc="round")
        s.line(ax - side * 6, ay - 4, ex, ey, stroke=c, sw=wid, lc="round")
        s.line(ax - side * 2, ay - 8, ex - side * 4, ey - 6, stroke=shade(c, 0.35), sw=wid * 0.3, lc="round", op=0.7)
        # little hoof at the tip
        hx, hy = ex + side * 2, ey + 4
        hoof = "#b06b6f" if skin not in ("TumoBun",) else "#e59aa8"
        if skin in ("TumoBacon", "TumoBun"):
            s.line(ex - side * 8, ey - 9, ex - side * 2, ey + 1, stroke=shade(c, -0.15), sw=6, lc="round")
        s.circle(hx, hy, wid * 0.42, fill=hoof, stroke=OL, sw=4)
        s.line(hx, hy - wid * 0.42 + 2, hx + side * 2, hy + 3, stroke=OL, sw=3)
    name = skin + ("LHand" if side < 0 else "RHand")
    pad = wid / 2 + STROKE + 6
    xs = sorted([ax - side * 6, ex + side * 2])
    return emit(name, (xs[0] - pad, ay - 4 - pad, xs[1] + pad, ey + 4 + pad), (ax, ay), draw)


# ---------------------------------------------------------------- extras

def ear(skin, p, side, name):
    W, T, M = p["W"], p["T"], p["M"]
    # where the ear meets the head
    bx = side * W * 0.52
    by = T + (M - T) * 0.14 + 6
    colour = PINK if skin not in ("TumoThin", "TumoFat") else limb_colours(skin)[0]

    def draw(s):
        tip = (bx + side * 40, by - 54)
        d = (f"M{bx - side * 26},{by + 10} Q{bx - side * 20},{by - 30} {tip[0]},{tip[1]} "
             f"Q{bx + side * 44},{by - 6} {bx + side * 26},{by + 14} Z")
        s.path(d, fill=s.lin([(0, shade(colour, 0.3)), (1, colour)]), stroke=OL, sw=STROKE)
        din = (f"M{bx - side * 12},{by + 4} Q{bx - side * 8},{by - 24} {tip[0] - side * 6},{tip[1] + 14} "
               f"Q{bx + side * 28},{by - 4} {bx + side * 14},{by + 8} Z")
        s.path(din, fill="#f08aa2", op=0.85)
    xs = sorted([bx - side * 30, bx + side * 52])
    return emit(name, (xs[0] - 4, by - 64, xs[1] + 4, by + 22), (bx, by), draw)


def tail(skin, p, name):
    W, M, B = p["W"], p["M"], p["B"]
    ax = W * 0.84
    ay = B - (B - M) * 0.3
    colour = limb_colours(skin)[0] if skin != "TumoBacon" else PINK
    if skin == "TumoBun":
        colour = PINK

    def draw(s):
        d = (f"M{ax - 8},{ay} C{ax + 18},{ay - 4} {ax + 30},{ay - 28} {ax + 18},{ay - 34} "
             f"C{ax + 6},{ay - 40} {ax + 2},{ay - 20} {ax + 18},{ay - 16} C{ax + 34},{ay - 12} {ax + 42},{ay - 30} {ax + 38},{ay - 42}")
        s.path(d, stroke=OL, sw=12 + 2 * 4, lc="round")
        s.path(d, stroke=colour, sw=12, lc="round")
        s.path(d, stroke="#ffffff", sw=3, lc="round", op=0.35)
    return emit(name, (ax - 22, ay - 62, ax + 58, ay + 16), (ax, ay), draw)


def glasses(p, name):
    ey, by, ny, my, ex = p["face"]

    def draw(s):
        for sx in (-1, 1):
            s.circle(sx * ex, ey + 2, 24, fill="#dff2ff", fo=0.25, stroke="#3e3a4a", sw=5)
            s.path(f"M{sx * ex - 12},{ey - 12} Q{sx * ex - 6},{ey - 18} {sx * ex + 2},{ey - 16}", stroke="#ffffff", sw=3, lc="round", op=0.8)
        s.path(f"M{-ex + 24},{ey - 2} Q0,{ey - 12} {ex - 24},{ey - 2}", stroke="#3e3a4a", sw=5, lc="round")
        s.line(-ex - 24, ey - 2, -ex - 44, ey - 8, stroke="#3e3a4a", sw=5)
        s.line(ex + 24, ey - 2, ex + 44, ey - 8, stroke="#3e3a4a", sw=5)
    return emit(name, (-ex - 50, ey - 32, ex + 50, ey + 32), (0, ey), draw)


def bun_knob(p, name):
    T = p["T"] + 8

    def draw(s):
        s.path(f"M-22,{T + 8} Q-26,{T - 16} 0,{T - 24} Q26,{T - 16} 22,{T + 8} Q0,{T + 16} -22,{T + 8} Z",
               fill=s.rad([(0, "#ffffff"), (1, "#efdfc3")], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=4)
        s.path(f"M-10,{T - 14} Q0,{T - 4} 12,{T - 16}", stroke="#d9c3a0", sw=3, lc="round")
    return emit(name, (-32, T - 32, 32, T + 20), (0, T), draw)


def chef_hat(p, name):
    # a puffed toque pulled down to the brows, between the ears
    T = p["T"] + 18

    def draw(s):
        cloth = s.rad([(0, "#ffffff"), (0.7, "#f6f8fa"), (1, "#dfe6ec")], cx=0.4, cy=0.35, r=0.7)
        for cx, cy, r in ((-30, T - 30, 27), (30, T - 30, 27), (0, T - 44, 32)):
            s.circle(cx, cy, r, fill=cloth, stroke=OL, sw=4)
        s.rect(-44, T - 30, 88, 34, rx=4, fill=cloth)
        s.path(f"M-44,{T - 28} L-44,{T + 6} M44,{T - 28} L44,{T + 6}", stroke=OL, sw=4)
        s.rect(-50, T, 100, 26, rx=10, fill="#ffffff", stroke=OL, sw=4)
        s.line(-38, T + 13, 38, T + 13, stroke="#dfe6ec", sw=3, lc="round")
        s.path(f"M-12,{T - 34} Q-8,{T - 16} -14,{T - 2}", stroke="#dfe6ec", sw=3, lc="round")
        s.path(f"M12,{T - 34} Q8,{T - 16} 14,{T - 2}", stroke="#dfe6ec", sw=3, lc="round")
        s.ellipse(-16, T - 60, 10, 5, fill="#ffffff", op=0.9)
    return emit(name, (-64, T - 84, 64, T + 32), (0, T), draw)


def bacon_crisp(p, name):
    # a little sizzle curl on top of the bacon hood
    T = p["T"] + 6

    def draw(s):
        for i, x in enumerate((-20, 0, 20)):
            s.path(f"M{x},{T - 6} q-8,-10 0,-18 q8,-8 0,-18", stroke="#ffffff", sw=4, lc="round", op=0.55)
    return emit(name, (-34, T - 50, 34, T), (0, T), draw)


# ---------------------------------------------------------------- face parts

def eye_sprite(emotion, side):
    """side -1 is the eye on the viewer's left."""
    def draw(s):
        m = -side  # mirror so slants point to the middle of the face
        if emotion in ("Happy", "Worry", "Sad", "Sick"):
            ry = 14 if emotion != "Worry" else 12
            s.ellipse(0, 0, 12, ry + 1, fill=EYE)
            s.circle(-3, -5, 4.2, fill="#ffffff")
            s.circle(4, 5, 2, fill="#ffffff", op=0.8)
            if emotion == "Sad":
                s.path(f"M{m * 9},12 q{m * 4},8 0,12 q{-m * 4},-4 0,-12 Z", fill=TEAR, stroke="#5aa7d6", sw=1.5)
            if emotion == "Worry" and side > 0:
                s.path("M18,-22 q6,10 0,14 q-6,-4 0,-14 Z", fill=TEAR, stroke="#5aa7d6", sw=1.5)
            if emotion == "Sick":
                s.path(f"M-13,-4 Q0,-16 13,-4", fill=PINK, stroke=OL, sw=3)
                s.path("M-12,20 Q0,26 12,20", stroke="#8fb98a", sw=4, lc="round", op=0.8)
                s.path("M-9,26 Q0,30 9,26", stroke="#8fb98a", sw=3, lc="round", op=0.6)
        elif emotion == "Tired":
            s.path("M-12,-2 Q0,20 12,-2 Z", fill=EYE)
            s.line(-13, -2, 13, -2, stroke=OL, sw=4)
            s.circle(-3, 3, 2.5, fill="#ffffff", op=0.8)
            s.path("M-10,16 Q0,22 10,16", stroke="#b79ac8", sw=3, lc="round", op=0.8)
        elif emotion == "Sleep":
            s.path("M-12,-2 Q0,12 12,-2", stroke=OL, sw=4.5, lc="round")
            s.line(-12, -2, -16, -6, stroke=OL, sw=3)
            s.line(12, -2, 16, -6, stroke=OL, sw=3)
        elif emotion == "Joy":
            s.path("M-13,6 Q0,-16 13,6", stroke=EYE, sw=5.5, lc="round")
            s.ellipse(m * -4, 20, 13, 6, fill=CHEEK, op=0.55)
        elif emotion == "Cry":
            s.path(f"M{-12 * m},-8 L{10 * m},0 L{-12 * m},8", stroke=EYE, sw=5, lc="round")
            s.path(f"M{-2 * m},8 C{-8 * m},24 {4 * m},34 {-4 * m},48 C{-10 * m},58 {6 * m},64 0,76",
                   stroke=TEAR, sw=9, lc="round", op=0.9)
            s.path(f"M{-2 * m},8 C{-8 * m},24 {4 * m},34 {-4 * m},48", stroke="#ffffff", sw=2.5, lc="round", op=0.7)
        elif emotion == "Angry":
            s.path(f"M{-12 * m},{-2} L{12 * m},{-10} Q{13 * m},12 0,13 Q{-13 * m},12 {-12 * m},{-2} Z", fill=EYE)
            s.circle(-2 * m, 2, 3, fill="#ffffff")
        elif emotion == "WhiteEyes":
            s.circle(0, 0, 14, fill="#ffffff", stroke=OL, sw=3.5)
            s.circle(0, 1, 3, fill=EYE)
        elif emotion == "Crazy":
            d = "M0,0"
            for i in range(1, 34):
                a = i * 0.55 * side
                r = i * 0.42
                d += f" L{math.cos(a) * r:.1f},{math.sin(a) * r:.1f}"
            s.circle(0, 0, 15, fill="#ffffff", stroke=OL, sw=3)
            s.path(d, stroke=EYE, sw=2.6, lc="round")
    h = 80 if emotion == "Cry" else 40
    top = -h if emotion == "Cry" else -26
    name = emotion + ("LeftEye" if side < 0 else "RightEye")
    return name, (-24, top, 24, -top), draw


def brow_sprite(emotion, side):
    m = -side  # +1 means the inner end is to the right

    def draw(s):
        # (outer, inner) heights; negative is up
        shapes = {
            "Happy": ("arc", -2, -2, -6), "Joy": ("arc", -2, -2, -9), "Sad": ("line", 4, -6, 0),
            "Tired": ("line", 3, 1, 0), "Sleep": ("arc", 0, 0, 3), "Worry": ("wave", 5, -7, 0),
            "Cry": ("line", 5, -7, 0), "Angry": ("line", -6, 6, 0), "Sick": ("line", 4, -4, 0),
            "WhiteEyes": ("arc", -3, -3, -10), "Crazy": ("line", -6 * side, 6 * side, 0),
        }
        kind, outer, inner, bend = shapes[emotion]
        x1, x2 = -12 * m, 12 * m
        if kind == "arc":
            s.path(f"M{x1},{outer} Q0,{outer + bend * 1.6 - 3} {x2},{inner}", stroke=OL, sw=5.5, lc="round")
        elif kind == "wave":
            s.path(f"M{x1},{outer} Q{-4 * m},{outer - 2} 0,{(outer + inner) / 2} T{x2},{inner}", stroke=OL, sw=5, lc="round")
        else:
            s.line(x1, outer, x2, inner, stroke=OL, sw=6 if emotion == "Angry" else 5)
    name = emotion + ("LeftEyebrow" if side < 0 else "RightEyebrow")
    return name, (-20, -16, 20, 16), draw


def mouth_sprite(emotion):
    def draw(s):
        if emotion == "Happy":
            s.path("M-16,-4 Q0,2 16,-4 Q14,14 0,15 Q-14,14 -16,-4 Z", fill=MOUTH, stroke=OL, sw=3.5)
            s.path("M-8,10 Q0,5 8,10 Q4,14 0,14 Q-4,14 -8,10 Z", fill=TONGUE)
        elif emotion == "Joy":
            s.path("M-22,-8 Q0,-2 22,-8 Q20,20 0,21 Q-20,20 -22,-8 Z", fill=MOUTH, stroke=OL, sw=3.5)
            s.path("M-12,12 Q0,4 12,12 Q6,20 0,20 Q-6,20 -12,12 Z", fill=TONGUE)
            s.path("M-17,-6 L17,-6 L15,-1 L-15,-1 Z", fill="#ffffff")
        elif emotion in ("Sad", "Sick"):
            s.path("M-14,8 Q0,-8 14,8", stroke=OL, sw=4.5, lc="round")
            if emotion == "Sick":
                s.line(10, 2, 30, -14, stroke="#e8eef5", sw=7, lc="round")
                s.line(10, 2, 30, -14, stroke=OL, sw=1.5, lc="round", op=0.5)
                s.circle(10, 2, 4.5, fill="#e2575f", stroke=OL, sw=2)
        elif emotion == "Tired":
            s.path("M-12,2 Q-6,-3 0,2 T12,2", stroke=OL, sw=4, lc="round")
        elif emotion == "Sleep":
            s.ellipse(0, 2, 6, 7, fill=MOUTH, stroke=OL, sw=3)
        elif emotion == "Worry":
            s.path("M-15,4 Q-10,-3 -5,4 T5,4 T15,4", stroke=OL, sw=4, lc="round")
        elif emotion == "Cry":
            s.path("M-18,10 Q-16,-10 0,-10 Q16,-10 18,10 Q0,4 -18,10 Z", fill=MOUTH, stroke=OL, sw=3.5)
            s.path("M-10,7 Q0,0 10,7 Q0,5 -10,7 Z", fill=TONGUE)
        elif emotion == "Angry":
            s.rect(-17, -8, 34, 16, rx=6, fill="#ffffff", stroke=OL, sw=3.5)
            s.line(-17, 0, 17, 0, stroke=OL, sw=2)
            for x in (-8, 0, 8):
                s.line(x, -8, x, 8, stroke=OL, sw=2)
        elif emotion == "WhiteEyes":
            s.ellipse(0, 2, 9, 11, fill=MOUTH, stroke=OL, sw=3.5)
            s.ellipse(0, 7, 5, 4, fill=TONGUE)
        elif emotion == "Crazy":
            s.path("M-22,-6 Q-10,2 0,-4 Q12,4 22,-8 Q18,14 0,14 Q-18,14 -22,-6 Z", fill=MOUTH, stroke=OL, sw=3.5)
            s.path("M6,6 Q14,4 16,12 Q17,26 8,26 Q2,24 4,12 Z", fill=TONGUE, stroke=OL, sw=3)
            s.line(10, 10, 10, 20, stroke=MOUTH, sw=2)
    return emotion + "Mouth", (-36, -22, 36, 30), draw


def nose_sprite(emotion):
    colour = {"Angry": "#ef7f96", "Sick": "#f1b7c0", "Cry": "#f48aa2"}.get(emotion, SNOUT)

    def draw(s):
        s.ellipse(0, 0, 30, 21, fill=s.rad([(0, shade(colour, 0.35)), (1, colour)], cx=0.4, cy=0.35, r=0.7), stroke=OL, sw=4)
        flare = 1.25 if emotion == "Angry" else 1.0
        s.ellipse(-10, 2, 4.5 * flare, 7 * flare, fill=NOSTRIL)
        s.ellipse(10, 2, 4.5 * flare, 7 * flare, fill=NOSTRIL)
        s.ellipse(-12, -10, 8, 3.5, fill="#ffffff", op=0.5)
        if emotion == "Sleep":
            s.circle(20, 14, 10, fill="#cdeefe", fo=0.55, stroke="#7fc1e6", sw=2)
            s.circle(17, 10, 3, fill="#ffffff", op=0.8)
        if emotion == "Angry":
            for dx in (-1, 1):
                s.path(f"M{dx * 30},-14 q{dx * 6},-6 {dx * 2},-10", stroke="#ffffff", sw=3, lc="round", op=0.7)
    return emotion + "Nose", (-38, -28, 38, 28), draw


EMOTIONS = ["Happy", "Sad", "Tired", "Sleep", "Worry", "Cry", "Joy", "Angry", "Sick", "WhiteEyes", "Crazy"]
SKIN_ORDER = ["TumoNormal", "TumoFat", "TumoThin", "TumoBacon", "TumoBun", "TumoNerd", "TumoChef"]


def part(pos, z=0.0, scale=(1, 1, 1)):
    return {"localPosition": [pos[0], pos[1], z], "localRotation": [0, 0, 0, 1], "localScale": list(scale)}


def main():
    os.makedirs(SET, exist_ok=True)
    for f in os.listdir(SET):
        if f.endswith(".svg"):
            os.remove(os.path.join(SET, f))
    for e in EMOTIONS:
        for side in (-1, 1):
            name, box, draw = eye_sprite(e, side)
            emit(name, box, (0, 0), draw)
            name, box, draw = brow_sprite(e, side)
            emit(name, box, (0, 0), draw)
        for maker in (mouth_sprite, nose_sprite):
            name, box, draw = maker(e)
            emit(name, box, (0, 0), draw)

    layouts = []
    for skin in SKIN_ORDER:
        p = SKINS[skin]
        parts = {}
        ey, by, ny, my, ex = p["face"]
        w = lambda x, y: [round(x / 100, 3), round(-y / 100, 3)]
        parts["LeftEye"] = part(w(-ex, ey), -0.01)
        parts["LeftEyebrow"] = part(w(-ex, by), -0.012)
        parts["RightEye"] = part(w(ex, ey), -0.01)
        parts["RightEyebrow"] = part(w(ex, by), -0.012)
        parts["Mouth"] = part(w(0, my), -0.01)
        parts["Nose"] = part(w(0, ny), -0.011)
        extras = [ear(skin, p, -1, skin + "Extra1"), ear(skin, p, 1, skin + "Extra2"), tail(skin, p, skin + "Extra3")]
        ez = [0.01, 0.01, 0.02]
        if skin == "TumoNerd":
            extras.append(glasses(p, skin + "Extra4"))
            ez.append(-0.02)
        elif skin == "TumoBun":
            extras.append(bun_knob(p, skin + "Extra4"))
            ez.append(-0.005)
        elif skin == "TumoBacon":
            extras.append(bacon_crisp(p, skin + "Extra4"))
            ez.append(-0.005)
        elif skin == "TumoChef":
            extras.append(chef_hat(p, skin + "Extra4"))
            ez.append(-0.005)
        for i in range(4):
            parts[f"Extra{i + 1}"] = part(extras[i] if i < len(extras) else [0, 0], ez[i] if i < len(ez) else 0)
        parts["Skin"] = part(body(skin, p), 0)
        parts["LeftHand"] = part(hand(skin, p, -1), -0.02)
        parts["RightHand"] = part(hand(skin, p, 1), -0.02)
        parts["LeftLeg"] = part(leg(skin, p, -1), 0.03)
        parts["RightLeg"] = part(leg(skin, p, 1), 0.03)
        size = 2.6 if skin == "TumoFat" else 2.7 if skin == "TumoChef" else 2.3
        # the chef's frame reaches up to the top of the hat
        middle = 1.5 if skin == "TumoThin" else 1.56 if skin == "TumoChef" else 1.42
        parts["DialogueRange"] = part([0, middle], 0, (size, size, 1))
        layouts.append({"name": skin, **{k: parts[k] for k in PART_ORDER}})
    none = {**layouts[0], "name": "None"}
    write_body_table(os.path.join(ROOT, "assets", "characters", "body_datas.json"), [none] + layouts)
    write_json(os.path.join(SET, "sprites.json"), dict(sorted(PIVOTS.items())))


PART_ORDER = ["LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose", "Extra1", "Extra2", "Extra3",
              "Extra4", "Skin", "LeftHand", "RightHand", "LeftLeg", "RightLeg", "DialogueRange"]


def write_body_table(path, datas):
    """{"datas": [BodyData by skin value]}, one part per line so diffs stay readable."""
    lines = ['{', '  "datas": [']
    for i, d in enumerate(datas):
        lines.append('    {')
        lines.append(f'      "name": {json.dumps(d["name"])},')
        for j, k in enumerate(PART_ORDER):
            comma = "," if j + 1 < len(PART_ORDER) else ""
            lines.append(f'      "{k}": {json.dumps(d[k])}{comma}')
        lines.append('    }' + ("," if i + 1 < len(datas) else ""))
    lines += ['  ]', '}']
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
