"""Draws the HUD's and the settings pop-up's pictures (assets/sprites/CommonUI/):
the bar across the top of the screen, the counter plates that hold the
money, gold and energy numbers, the round plate under each HUD button, the
portrait's frame, the pop-up frame, a row plate of the settings, the
link icon of its link rows and the two faces of its switches. Runs after ui.py, which clears the set; the
icons on the plates are ui.py's."""
import os

from svgkit import OUTLINE as OL, Svg, SPRITES, shade

SET = os.path.join(SPRITES, "CommonUI")

CREAM = "#fff6e6"
PEACH = "#f7d9a8"
PINK = "#f9b9c6"
GREEN = "#76c96b"
GREY = "#b9aca0"


def hud_bar(s):
    # a soft cream band with a scalloped lower edge
    s.rect(0, 0, 1080, 170, fill=s.lin([(0, "#fffaf1"), (1, PEACH)]))
    d = "M0,170 " + " ".join(f"Q{x + 45},{206} {x + 90},170" for x in range(0, 1080, 90)) + " L1080,0 L0,0 Z"
    s.path(d, fill=s.lin([(0, "#fffaf1"), (1, PEACH)]), stroke=OL, sw=5)
    s.rect(0, 0, 1080, 12, fill="#ffffff", op=0.6)


def counter(s):
    # a pill with a light inner line; the icon sits over its left end
    s.rect(4, 8, 292, 80, rx=40, fill="#3a2a20", op=0.18)
    s.rect(4, 4, 292, 80, rx=40, fill=s.lin([(0, "#ffffff"), (1, CREAM)]), stroke=OL, sw=5)
    s.rect(16, 14, 268, 20, rx=10, fill="#ffffff", op=0.7)


def button_plate(s):
    s.circle(75, 80, 68, fill="#3a2a20", op=0.18)
    s.circle(75, 75, 68, fill=s.rad([(0, "#ffffff"), (1, PINK)], fx=0.4, fy=0.3), stroke=OL, sw=5)
    s.ellipse(55, 45, 24, 12, fill="#ffffff", op=0.6)


def portrait_frame(s):
    s.circle(110, 114, 104, fill="#3a2a20", op=0.18)
    s.circle(110, 110, 104, fill=s.rad([(0, "#fffdf8"), (1, "#ffe1b3")]), stroke=OL, sw=6)
    s.circle(110, 110, 90, fill="none", stroke="#ffffff", sw=4, op=0.7)


def popup_frame(s, h=1300):
    w = 960
    s.rect(10, 18, w - 20, h - 26, rx=64, fill="#3a2a20", op=0.2)
    s.rect(6, 6, w - 12, h - 16, rx=60, fill=s.lin([(0, "#fffaf1"), (1, PEACH)]), stroke=OL, sw=6)
    s.rect(34, 150, w - 68, h - 210, rx=40, fill=CREAM, stroke=shade(PEACH, -0.25), sw=4)
    # the title ribbon
    s.path("M180,40 L780,40 L820,80 L780,120 L180,120 L140,80 Z", fill=s.lin([(0, shade(PINK, 0.2)), (1, PINK)]),
           stroke=OL, sw=5)


def row_plate(s):
    s.rect(4, 8, 852, 122, rx=36, fill="#3a2a20", op=0.14)
    s.rect(4, 4, 852, 122, rx=36, fill="#ffffff", stroke=shade(PEACH, -0.3), sw=4)


def switch(on):
    def draw(s):
        track = GREEN if on else GREY
        s.rect(4, 8, 192, 88, rx=44, fill="#3a2a20", op=0.18)
        s.rect(4, 4, 192, 88, rx=44, fill=s.lin([(0, shade(track, 0.25)), (1, track)]), stroke=OL, sw=5)
        cx = 148 if on else 52
        s.circle(cx, 48, 34, fill=s.rad([(0, "#ffffff"), (1, "#f1ebe4")], fx=0.4, fy=0.3), stroke=OL, sw=4)
        if on:
            s.path("M34,48 L46,60 L66,36", stroke="#ffffff", sw=8, lc="round")
        else:
            s.line(128, 36, 152, 60, stroke="#ffffff", sw=8)
            s.line(152, 36, 128, 60, stroke="#ffffff", sw=8)
    return draw


def link(s):
    # a page with an arrow leaving it: a link that opens in the browser
    s.rect(18, 34, 76, 76, rx=14, fill=CREAM, stroke=OL, sw=5)
    s.path("M56,72 L104,24", stroke=OL, sw=16, lc="round")
    s.path("M56,72 L104,24", stroke="#64a8e8", sw=8, lc="round")
    s.path("M76,20 L108,20 L108,52", stroke=OL, sw=16, lc="round")
    s.path("M76,20 L108,20 L108,52", stroke="#64a8e8", sw=8, lc="round")


PICTURES = {
    "settings_link": (128, 128, link),
    "hud_bar": (1080, 210, hud_bar),
    "hud_counter": (300, 92, counter),
    "hud_button": (150, 155, button_plate),
    "hud_portrait": (220, 225, portrait_frame),
    "popup_frame": (960, 1300, popup_frame),
    # the settings pop-up's frame, taller for its longer list of rows
    "settings_frame": (960, 1620, lambda s: popup_frame(s, 1620)),
    "settings_row": (860, 134, row_plate),
    "switch_on": (200, 100, switch(True)),
    "switch_off": (200, 100, switch(False)),
}


def main():
    for name, (w, h, draw) in PICTURES.items():
        s = Svg(w, h)
        draw(s)
        s.save(os.path.join(SET, name + ".svg"))


if __name__ == "__main__":
    main()
