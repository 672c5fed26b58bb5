"""Draws the character status screens (assets/sprites/CommonUI/status_*,
skin_* and naming_*.svg): the status panel with its portrait frame, number
rows and diary paper, the skin list's panel, block and cancel button, and the
naming pop-up's panel and submit button. Each is drawn at the size the screens
show it, so rounded corners keep their shape. Runs after ui.py, which clears
the set."""
import os

from svgkit import OUTLINE as OL, PanelSet, SPRITES, shade

SET = os.path.join(SPRITES, "CommonUI")
PANELS = PanelSet(SET)
panel = PANELS.panel

CREAM = "#fffdf8"
CREAM_DEEP = "#fff1e4"
PINK = "#ffa6c1"
PINK_DEEP = "#f0648f"
PINK_SHADE = "#d9557f"
MINT = "#9fe0c8"
GREEN = "#76c96b"
PAPER = "#fffaf0"
LINE = "#f3d9c6"



def card(s, w, h, r, top=PINK, deep=PINK_DEEP):
    """A cream card with a pink header band and a soft drop shadow."""
    s.rect(10, 26, w - 20, h - 32, rx=r, fill=OL, op=0.25)
    s.rect(6, 6, w - 12, h - 24, rx=r, fill=s.lin([(0, CREAM), (1, CREAM_DEEP)]), stroke=OL, sw=7)
    # the header band: rounded above, straight where it meets the card
    band = (f"M{6 + r},6 H{w - 6 - r} A{r},{r} 0 0 1 {w - 6},{6 + r} V118 H6 V{6 + r} "
            f"A{r},{r} 0 0 1 {6 + r},6 Z")
    s.path(band, fill=s.lin([(0, top), (1, deep)]), stroke=OL, sw=7)


@panel("status_panel", 980, 1660)
def status_panel(s):
    card(s, 980, 1660, 64)
    # little paw prints along the header
    for x in (150, 230, 310):
        s.circle(x, 60, 10, fill="#ffffff", op=0.45)
        for dx, dy in ((-12, -14), (0, -19), (12, -14)):
            s.circle(x + dx, 60 + dy, 4.5, fill="#ffffff", op=0.45)


@panel("status_portrait_frame", 400, 400)
def portrait_frame(s):
    s.rect(8, 20, 384, 376, rx=70, fill=OL, op=0.22)
    s.rect(6, 6, 388, 380, rx=70, fill=s.lin([(0, PINK), (1, PINK_DEEP)]), stroke=OL, sw=6)
    s.rect(28, 28, 344, 336, rx=54, fill=s.rad([(0, "#fff7ea"), (1, "#ffd3e0")], cx=0.45, cy=0.38, r=0.7))
    s.circle(56, 50, 10, fill="#ffffff", op=0.7)


@panel("status_stat_row", 450, 66)
def stat_row(s):
    s.rect(3, 8, 444, 56, rx=28, fill=PINK_SHADE, op=0.45)
    s.rect(3, 3, 444, 56, rx=28, fill=s.lin([(0, "#ffffff"), (1, "#ffeef3")]), stroke=OL, sw=4)


@panel("status_diary_paper", 880, 860)
def diary_paper(s):
    # a sheet with a folded corner; the text scrolls over it
    s.rect(4, 4, 872, 852, rx=40, fill=s.lin([(0, PAPER), (1, "#fff4e2")]), stroke=OL, sw=5)
    s.path("M876,760 L876,816 Q876,856 836,856 L780,856 Z", fill=LINE, stroke=OL, sw=4)


@panel("skin_panel", 980, 1660)
def skin_panel(s):
    card(s, 980, 1660, 64, top=MINT, deep="#5fc4a3")
    # a row of buttons along the header, like a coat's
    for x in (420, 490, 560):
        s.circle(x, 62, 13, fill="#ffffff", op=0.55)
        s.circle(x, 62, 4, fill="#5fc4a3")


@panel("skin_block", 280, 340)
def skin_block(s):
    s.rect(6, 16, 268, 320, rx=36, fill=OL, op=0.18)
    s.rect(4, 4, 272, 320, rx=36, fill=s.lin([(0, "#ffffff"), (1, "#fff1e4")]), stroke=OL, sw=5)
    s.rect(24, 20, 232, 232, rx=28, fill=s.rad([(0, "#fff7ea"), (1, "#e6f6ef")], cx=0.5, cy=0.4, r=0.7))


@panel("skin_cancel", 360, 130)
def skin_cancel(s):
    s.rect(4, 16, 352, 110, rx=55, fill=PINK_SHADE)
    s.rect(4, 4, 352, 110, rx=55, fill=s.lin([(0, PINK), (1, PINK_DEEP)]), stroke=OL, sw=6)
    s.ellipse(90, 30, 40, 9, fill="#ffffff", op=0.5)


@panel("naming_panel", 900, 600)
def naming_panel(s):
    card(s, 900, 600, 56)


@panel("naming_field", 700, 130)
def naming_field(s):
    # the box a name is typed into, sunk a little into the card
    s.rect(4, 4, 692, 122, rx=30, fill=PINK_SHADE, op=0.35)
    s.rect(4, 10, 692, 116, rx=30, fill="#ffffff", stroke=OL, sw=5)


@panel("naming_submit", 220, 140)
def naming_submit(s):
    s.rect(4, 18, 212, 118, rx=58, fill=shade(GREEN, -0.3))
    s.rect(4, 4, 212, 118, rx=58, fill=s.lin([(0, "#b4eaa8"), (1, GREEN)]), stroke=OL, sw=6)
    s.path("M72,64 L100,90 L150,38", stroke=OL, sw=26, lc="round")
    s.path("M72,64 L100,90 L150,38", stroke="#ffffff", sw=14, lc="round")


def main():
    PANELS.write()


if __name__ == "__main__":
    main()
