"""Draws the frame around every mini-game (assets/sprites/MiniGame/): the
top bar with the pause button, the pause panel and its two buttons, the
ready banner and caption, the Pass/Fail sign, the combo badge, the results
board with its best-score ribbon, lines and collect button, and the menu's
panel, entries and close button. Each is drawn at the size the frame shows
it, so rounded corners keep their shape. Runs after minigames.py."""
import os

from svgkit import OUTLINE as OL, PanelSet, SPRITES, shade

SET = os.path.join(SPRITES, "MiniGame")
PANELS = PanelSet(SET)
panel = PANELS.panel

CREAM = "#fff6e6"
CREAM_DEEP = "#ffe9cc"
WOOD = "#c98a5a"
WOOD_DEEP = "#8f5a36"
GOLD = "#ffc940"
RED = "#f0616d"
GREEN = "#76c96b"
BLUE = "#64a8e8"



def pill(s, w, h, top, bottom):
    """A raised button: a darker foot under a glossy face."""
    r = (h - 18) / 2
    s.rect(4, 14, w - 8, h - 18, rx=r, fill=shade(bottom, -0.25))
    s.rect(4, 4, w - 8, h - 18, rx=r, fill=s.lin([(0, top), (1, bottom)]), stroke=OL, sw=6)
    s.rect(24, 14, w - 48, (h - 18) * 0.32, rx=(h - 18) * 0.16, fill="#ffffff", op=0.35)


def board(s, w, h, r=56):
    s.rect(10, 24, w - 20, h - 30, rx=r, fill=OL, op=0.25)
    s.rect(6, 6, w - 12, h - 18, rx=r, fill=s.lin([(0, CREAM), (1, CREAM_DEEP)]), stroke=OL, sw=8)


def round_button(s, size, top, bottom):
    c = size / 2
    s.circle(c, c + 5, c - 6, fill=shade(bottom, -0.25))
    s.circle(c, c, c - 6, fill=s.lin([(0, top), (1, bottom)]), stroke=OL, sw=6)
    s.ellipse(c, c - size * 0.2, size * 0.24, size * 0.1, fill="#ffffff", op=0.35)


@panel("TopBar", 1080, 180)
def top_bar(s):
    s.rect(0, 0, 1080, 168, fill=s.lin([(0, WOOD), (1, WOOD_DEEP)]))
    s.rect(0, 160, 1080, 20, fill=OL, op=0.3)
    for x in range(0, 1080, 120):
        s.path(f"M{x + 20},40 q30,-10 60,0", stroke="#ffffff", sw=4, lc="round", op=0.15)
    # The score and the seconds sit in two sunken wells.
    s.rect(70, 30, 560, 110, rx=55, fill=OL, op=0.35)
    s.rect(740, 30, 160, 110, rx=55, fill=OL, op=0.35)


@panel("PauseButton", 130, 130)
def pause_button(s):
    round_button(s, 130, "#ffe08a", "#f2a93a")
    s.rect(44, 38, 14, 54, rx=5, fill="#ffffff", stroke=OL, sw=4)
    s.rect(72, 38, 14, 54, rx=5, fill="#ffffff", stroke=OL, sw=4)


@panel("MenuCloseButton", 130, 130)
def close_button(s):
    round_button(s, 130, "#ff9aa4", RED)
    s.path("M44,44 L86,86 M86,44 L44,86", stroke=OL, sw=16, lc="round")
    s.path("M44,44 L86,86 M86,44 L44,86", stroke="#ffffff", sw=8, lc="round")


@panel("PausePanel", 840, 760)
def pause_panel(s):
    board(s, 840, 760)
    s.rect(120, 60, 600, 120, rx=60, fill=s.lin([(0, "#ffe08a"), (1, "#f2a93a")]), stroke=OL, sw=6)


@panel("ContinueButton", 520, 150)
def continue_button(s):
    pill(s, 520, 150, "#a6e39c", GREEN)
    s.poly([(56, 42), (56, 100), (102, 71)], fill="#ffffff", stroke=OL, sw=5)


@panel("ExitButton", 520, 150)
def exit_button(s):
    pill(s, 520, 150, "#ff9aa4", RED)
    s.rect(50, 36, 46, 70, rx=6, fill="#ffffff", stroke=OL, sw=5)
    s.path("M84,71 L116,71 M104,58 L118,71 L104,84", stroke=OL, sw=6, lc="round")


@panel("ReadyBanner", 900, 200)
def ready_banner(s):
    s.path("M30,40 L90,40 L60,100 L90,160 L30,160 Z", fill=shade(GOLD, -0.3), stroke=OL, sw=6)
    s.path("M870,40 L810,40 L840,100 L810,160 L870,160 Z", fill=shade(GOLD, -0.3), stroke=OL, sw=6)
    s.rect(70, 20, 760, 150, rx=30, fill=s.lin([(0, CREAM), (1, CREAM_DEEP)]), stroke=OL, sw=7)


@panel("ReadyCaption", 900, 360)
def ready_caption(s):
    pts = []
    import math
    for i in range(32):
        a = math.pi * 2 * i / 32
        r = 170 if i % 2 == 0 else 130
        pts.append((450 + math.cos(a) * r * 2.4, 180 + math.sin(a) * r))
    s.poly(pts, fill=s.lin([(0, "#ffe08a"), (1, "#f2a93a")]), stroke=OL, sw=7)
    s.rect(120, 110, 660, 140, rx=70, fill="#ffffff", stroke=OL, sw=6)


def sign(s, colour, draw):
    s.circle(210, 222, 190, fill=OL, op=0.25)
    s.circle(210, 210, 190, fill=s.rad([(0, shade(colour, 0.4)), (1, colour)], cx=0.4, cy=0.35, r=0.7),
             stroke=OL, sw=10)
    s.circle(210, 210, 150, fill="none", stroke="#ffffff", sw=8, op=0.5)
    draw()


@panel("PassSign", 420, 420)
def pass_sign(s):
    sign(s, GREEN, lambda: (s.path("M120,215 L185,280 L305,145", stroke=OL, sw=44, lc="round", lj="round"),
                            s.path("M120,215 L185,280 L305,145", stroke="#ffffff", sw=26, lc="round", lj="round")))


@panel("FailSign", 420, 420)
def fail_sign(s):
    sign(s, RED, lambda: (s.path("M135,135 L285,285 M285,135 L135,285", stroke=OL, sw=44, lc="round"),
                          s.path("M135,135 L285,285 M285,135 L135,285", stroke="#ffffff", sw=26, lc="round")))


@panel("ComboBadge", 320, 140)
def combo_badge(s):
    s.rect(8, 18, 304, 116, rx=58, fill=OL, op=0.25)
    s.rect(8, 8, 304, 116, rx=58, fill=s.lin([(0, "#ff9fd0"), (1, "#e0569a")]), stroke=OL, sw=6)
    for x in (40, 280):
        s.path(f"M{x},40 l6,18 l18,6 l-18,6 l-6,18 l-6,-18 l-18,-6 l18,-6 Z", fill="#ffffff", op=0.8)


@panel("ResultBoard", 960, 1400)
def result_board(s):
    board(s, 960, 1400, r=64)
    s.rect(80, 40, 800, 160, rx=80, fill=s.lin([(0, "#ff9fd0"), (1, "#e0569a")]), stroke=OL, sw=7)
    for x in (140, 820):
        s.circle(x, 120, 18, fill=GOLD, stroke=OL, sw=4)


@panel("ResultScoreBox", 820, 150)
def result_score_box(s):
    s.rect(3, 3, 814, 144, rx=40, fill="#ffffff", stroke=OL, sw=5)


@panel("HighestScoreRibbon", 600, 110)
def best_ribbon(s):
    s.path("M20,20 L80,20 L60,55 L80,90 L20,90 Z", fill=shade(GOLD, -0.3), stroke=OL, sw=5)
    s.path("M580,20 L520,20 L540,55 L520,90 L580,90 Z", fill=shade(GOLD, -0.3), stroke=OL, sw=5)
    s.rect(60, 8, 480, 94, rx=20, fill=s.lin([(0, "#ffe08a"), (1, "#f2a93a")]), stroke=OL, sw=6)


@panel("ResultLine", 820, 96)
def result_line(s):
    s.rect(4, 4, 812, 88, rx=44, fill="#ffffff", stroke="#e8cfae", sw=5)


@panel("ResultCloseButton", 420, 150)
def result_close(s):
    pill(s, 420, 150, "#ffe08a", "#f2a93a")
    s.circle(70, 71, 34, fill=GOLD, stroke=OL, sw=5)
    s.circle(70, 71, 20, fill="none", stroke=shade(GOLD, -0.35), sw=5)


@panel("MenuPanel", 1000, 1240)
def menu_panel(s):
    board(s, 1000, 1240, r=64)
    s.rect(100, 20, 800, 140, rx=70, fill=s.lin([(0, BLUE), (1, shade(BLUE, -0.25))]), stroke=OL, sw=7)


@panel("MenuBlock", 900, 240)
def menu_block(s):
    s.rect(6, 18, 888, 216, rx=40, fill=OL, op=0.2)
    s.rect(6, 6, 888, 216, rx=40, fill=s.lin([(0, "#ffffff"), (1, "#fff1dc")]), stroke=OL, sw=6)
    s.rect(230, 150, 300, 60, rx=30, fill="#e6f1fc")
    s.rect(530, 150, 330, 60, rx=30, fill="#fff0c7")


def main():
    PANELS.write()


if __name__ == "__main__":
    main()
