"""Draws the local rewarded video and its button:
assets/sprites/CommonUI/AdBackdrop, AdCard, AdCardBakery, AdCardBuns,
AdCardOffer and AdSkip (the full-screen video layer, its card with the three
scenes of the little bakery advert, and the skip button), and
assets/sprites/SceneObject/AdButton and AdButtonUsed (the sign on the TV at
Home, lit while the phase's video is there and greyed once it is used).
Runs after ui.py and scene_objects.py, which rewrite those sets."""
import os

from svgkit import OUTLINE as OL, SPRITES, STROKE as SW, Svg

COMMON = os.path.join(SPRITES, "CommonUI")
OBJECTS = os.path.join(SPRITES, "SceneObject")

PINK = "#f9b9c6"
CREAM = "#fff6e6"
GOLD = "#ffc940"
RED = "#f0616d"
GREEN = "#76c96b"
WOOD = "#c98a5a"
NIGHT = "#2b2140"
BUN = "#f2c27b"
BUN_DARK = "#d99a4e"


def bolt(s, x, y, k=1.0):
    """The energy bolt of the HUD, its box's top left at (x, y), k times 100 x 120."""
    pts = [(74, 6), (28, 72), (60, 72), (50, 122), (100, 50), (68, 50), (84, 6)]
    s.poly([(x + (px - 20) * k, y + py * k) for px, py in pts], fill=s.lin([(0, "#fff38a"), (1, "#ffb02e")]),
           stroke=OL, sw=SW)


def play_mark(s, cx, cy, r, fill):
    s.circle(cx, cy, r, fill=fill, stroke=OL, sw=SW)
    s.poly([(cx - r * 0.3, cy - r * 0.45), (cx - r * 0.3, cy + r * 0.45), (cx + r * 0.5, cy)], fill=CREAM,
           stroke=OL, sw=4)


def bun(s, cx, cy, k=1.0):
    """A pig-faced bun of the bakery, centred at (cx, cy)."""
    s.shadow(cx, cy + 46 * k, 70 * k, 10 * k)
    s.ellipse(cx, cy, 76 * k, 52 * k, fill=s.rad([(0, "#ffe0a8"), (1, BUN)]), stroke=OL, sw=SW)
    for sx in (-1, 1):
        s.poly([(cx + sx * 30 * k, cy - 40 * k), (cx + sx * 54 * k, cy - 64 * k), (cx + sx * 58 * k, cy - 30 * k)],
               fill=BUN_DARK, stroke=OL, sw=4)
        s.circle(cx + sx * 24 * k, cy - 8 * k, 5 * k, fill=OL)
    s.ellipse(cx, cy + 14 * k, 20 * k, 13 * k, fill=PINK, stroke=OL, sw=4)
    for sx in (-1, 1):
        s.circle(cx + sx * 7 * k, cy + 14 * k, 3 * k, fill=OL)


def backdrop():
    s = Svg(540, 960)
    s.rect(0, 0, 540, 960, fill=s.lin([(0, "#3b2d5a"), (1, NIGHT)]))
    for x, y, r, c in ((90, 140, 70, "#4d3d73"), (470, 300, 110, "#45366a"), (120, 820, 130, "#3e3061"),
                       (440, 860, 60, "#4d3d73")):
        s.circle(x, y, r, fill=c, op=0.8)
    return s


def card():
    s = Svg(820, 1040)
    s.rect(16, 24, 788, 1000, rx=48, fill="#3a2a20", op=0.25)
    s.rect(10, 10, 790, 1000, rx=48, fill=CREAM, stroke=OL, sw=8)
    # the bakery's striped awning along the top
    for i in range(8):
        s.rect(40 + i * 92.5, 40, 92.5, 90, fill=RED if i % 2 == 0 else "#ffffff")
    s.rect(40, 40, 740, 90, rx=0, stroke=OL, sw=6)
    for i in range(8):
        s.path(f"M{40 + i * 92.5},130 Q{86 + i * 92.5},176 {133 + i * 92.5},130", fill=RED if i % 2 == 0 else "#ffffff",
               stroke=OL, sw=5)
    s.rect(90, 790, 640, 180, rx=32, fill="#ffe9c4", stroke=OL, sw=5)
    return s


def bakery():
    s = Svg(560, 560)
    s.shadow(280, 520, 230, 22)
    s.rect(70, 170, 420, 340, rx=16, fill=s.lin([(0, "#ffd9b0"), (1, "#f3b98a")]), stroke=OL, sw=SW)
    s.path("M50,180 L280,60 L510,180 Z", fill=s.lin([(0, "#ff8f8f"), (1, RED)]), stroke=OL, sw=SW)
    s.rect(110, 250, 150, 120, rx=10, fill="#bfe6fb", stroke=OL, sw=SW)
    bun(s, 185, 320, 0.55)
    s.rect(310, 260, 130, 250, rx=10, fill=WOOD, stroke=OL, sw=SW)
    s.circle(418, 390, 8, fill=OL)
    s.rect(200, 120, 160, 50, rx=12, fill=GOLD, stroke=OL, sw=4)
    bun(s, 280, 144, 0.25)
    return s


def buns():
    s = Svg(560, 560)
    s.ellipse(280, 420, 240, 70, fill="#e9d8c4", stroke=OL, sw=SW)
    bun(s, 170, 370, 0.95)
    bun(s, 390, 370, 0.95)
    bun(s, 280, 280, 1.05)
    for x, y in ((90, 120), (470, 150), (280, 80)):
        s.path(f"M{x},{y + 40} Q{x - 16},{y + 20} {x},{y} Q{x + 16},{y - 20} {x},{y - 40}", stroke="#ffffff", sw=8,
               lc="round", op=0.7)
    return s


def offer():
    s = Svg(560, 560)
    s.shadow(280, 510, 200, 20)
    s.rect(110, 250, 340, 250, rx=18, fill=s.lin([(0, "#8fd46f"), (1, GREEN)]), stroke=OL, sw=SW)
    s.rect(90, 190, 380, 80, rx=16, fill="#a6e08a", stroke=OL, sw=SW)
    s.rect(250, 190, 60, 310, fill=GOLD, stroke=OL, sw=5)
    for sx in (-1, 1):
        s.path(f"M280,190 Q{280 + sx * 110},{90} {280 + sx * 40},{120} Q{280 + sx * 10},{140} 280,190 Z", fill=GOLD,
               stroke=OL, sw=5)
    bolt(s, 330, 20, 1.4)
    return s


def skip():
    s = Svg(300, 120)
    s.rect(8, 12, 284, 100, rx=50, fill="#3a2a20", op=0.25)
    s.rect(6, 6, 284, 100, rx=50, fill=s.lin([(0, "#ffffff"), (1, "#f4e7d3")]), stroke=OL, sw=SW)
    return s


def ad_button(used):
    s = Svg(180, 160)
    s.shadow(90, 150, 70, 8)
    face = "#c9c3bb" if used else GOLD
    s.rect(10, 10, 160, 130, rx=26, fill=s.lin([(0, "#fff3b0" if not used else "#e4dfd8"), (1, face)]), stroke=OL,
           sw=SW)
    play_mark(s, 70, 75, 38, "#a8a29b" if used else RED)
    if used:
        s.path("M118,60 L150,92 M150,60 L118,92", stroke=OL, sw=8, lc="round")
    else:
        bolt(s, 112, 28, 0.55)
    return s


def main():
    for name, draw in (("AdBackdrop", backdrop), ("AdCard", card), ("AdCardBakery", bakery), ("AdCardBuns", buns),
                       ("AdCardOffer", offer), ("AdSkip", skip)):
        draw().save(os.path.join(COMMON, name + ".svg"))
    ad_button(False).save(os.path.join(OBJECTS, "AdButton.svg"))
    ad_button(True).save(os.path.join(OBJECTS, "AdButtonUsed.svg"))


if __name__ == "__main__":
    main()
