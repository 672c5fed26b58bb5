"""Draws the store's pictures (assets/sprites/CommonUI/): the store panel
with its title ribbon, the two row cards (normal and large), the buy button,
the purchase overlay's turning ring, and the sandbox store's confirmation card
with its Confirm and Cancel buttons. Each is drawn at the size the screens
show it. Runs after ui.py, which clears the set."""
import os

from svgkit import OUTLINE as OL, PanelSet, SPRITES

SET = os.path.join(SPRITES, "CommonUI")
PANELS = PanelSet(SET)
panel = PANELS.panel

CREAM = "#fffdf8"
CREAM_DEEP = "#fff1e4"
HONEY = "#ffd36b"
HONEY_DEEP = "#f2a93b"
MINT = "#9be08a"
MINT_DEEP = "#4fb25a"
MINT_SHADE = "#3b8f46"
ROSE = "#ffb3a7"
ROSE_DEEP = "#e5736b"
ROSE_SHADE = "#b9544f"
SKY = "#bfe6ff"



def sparkle(s, x, y, r, colour="#ffffff", op=0.9):
    s.path(f"M{x},{y - r} Q{x},{y} {x + r},{y} Q{x},{y} {x},{y + r} Q{x},{y} {x - r},{y} Q{x},{y} {x},{y - r} Z",
           fill=colour, op=op)


@panel("store_panel", 1000, 1640)
def store_panel(s):
    s.rect(14, 60, 976, 1570, rx=70, fill=OL, op=0.25)
    s.rect(8, 44, 984, 1576, rx=70, fill=s.lin([(0, CREAM), (1, CREAM_DEEP)]), stroke=OL, sw=8)
    # Awning scallops along the top edge, as over a little shop.
    for i in range(8):
        x = 60 + i * 110
        colour = ROSE if i % 2 == 0 else "#ffffff"
        s.path(f"M{x},44 h110 v36 a55,36 0 0 1 -110,0 Z", fill=colour, stroke=OL, sw=5)
    # The title ribbon.
    s.path("M170,96 L830,96 L880,160 L830,224 L170,224 L120,160 Z", fill=OL, op=0.3, )
    s.path("M170,82 L830,82 L880,146 L830,210 L170,210 L120,146 Z",
           fill=s.lin([(0, HONEY), (1, HONEY_DEEP)]), stroke=OL, sw=7)
    sparkle(s, 200, 120, 16)
    sparkle(s, 800, 176, 12)
    # The list's well.
    s.rect(42, 268, 916, 1320, rx=44, fill="#f6e2cc", stroke=OL, sw=4, op=0.9)


@panel("store_row_normal", 440, 540)
def row_normal(s):
    s.rect(8, 18, 424, 516, rx=44, fill=OL, op=0.22)
    s.rect(6, 6, 428, 516, rx=44, fill=s.lin([(0, "#ffffff"), (1, "#fff4ea")]), stroke=OL, sw=6)
    s.circle(220, 150, 122, fill=s.rad([(0, "#fff8df"), (1, SKY)], cx=0.45, cy=0.4, r=0.6))
    sparkle(s, 92, 64, 14, HONEY)
    sparkle(s, 352, 236, 10, HONEY)


@panel("store_row_large", 900, 330)
def row_large(s):
    s.rect(8, 18, 884, 306, rx=48, fill=OL, op=0.22)
    s.rect(6, 6, 888, 306, rx=48, fill=s.lin([(0, "#fffaf0"), (1, "#ffe9d6")]), stroke=OL, sw=6)
    s.circle(160, 162, 138, fill=s.rad([(0, "#fff8df"), (1, "#ffd1dc")], cx=0.45, cy=0.4, r=0.6))
    # A ribbon corner marks the big offers.
    s.path("M780,6 L850,6 Q894,6 894,50 L894,120 Z", fill=ROSE_DEEP, stroke=OL, sw=5)
    sparkle(s, 858, 46, 13)


def button(s, w, h, top, bottom, shade):
    s.rect(4, 14, w - 8, h - 18, rx=(h - 18) / 2, fill=shade)
    s.rect(4, 4, w - 8, h - 18, rx=(h - 18) / 2, fill=s.lin([(0, top), (1, bottom)]), stroke=OL, sw=6)
    s.rect(28, 14, w - 56, (h - 18) * 0.3, rx=(h - 18) * 0.15, fill="#ffffff", op=0.35)


@panel("store_buy", 260, 86)
def buy(s):
    button(s, 260, 86, MINT, MINT_DEEP, MINT_SHADE)


@panel("sandbox_confirm", 340, 140)
def confirm(s):
    button(s, 340, 140, MINT, MINT_DEEP, MINT_SHADE)


@panel("sandbox_cancel", 340, 140)
def cancel(s):
    button(s, 340, 140, ROSE, ROSE_DEEP, ROSE_SHADE)


@panel("sandbox_dialog", 860, 900)
def sandbox_dialog(s):
    s.rect(12, 28, 840, 866, rx=64, fill=OL, op=0.28)
    s.rect(6, 6, 848, 870, rx=64, fill=s.lin([(0, CREAM), (1, "#eef6ff")]), stroke=OL, sw=8)
    # A header band: this is the device's test store, not a real till.
    s.path("M6,70 Q6,6 70,6 L790,6 Q854,6 854,70 L854,150 L6,150 Z", fill=s.lin([(0, SKY), (1, "#8ccbf2")]),
           stroke=OL, sw=6)
    # Dashed edge, as on a ticket.
    for i in range(16):
        s.circle(70 + i * 48, 660, 7, fill="#c9d9ea")
    # A little sand pail beside the title.
    s.path("M58,52 L112,52 L104,118 L66,118 Z", fill=HONEY, stroke=OL, sw=4)
    s.path("M62,54 Q85,18 108,54", stroke=OL, sw=4)
    sparkle(s, 800, 200, 14, HONEY)


@panel("purchase_ring", 260, 260)
def purchase_ring(s):
    s.circle(130, 130, 100, stroke="#ffffff", sw=22, op=0.25)
    s.path("M130,30 A100,100 0 0 1 230,130", stroke=HONEY, sw=22, lc="round")
    s.path("M130,30 A100,100 0 0 1 200.7,59.3", stroke="#ffffff", sw=10, lc="round", op=0.7)
    # A coin in the middle.
    s.circle(130, 130, 44, fill=s.lin([(0, HONEY), (1, HONEY_DEEP)]), stroke=OL, sw=5)
    s.rect(122, 108, 16, 44, rx=8, fill="#fff6d0")


def main():
    PANELS.write()


if __name__ == "__main__":
    main()
