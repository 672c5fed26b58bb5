"""Draws the chat pop-up's panels (assets/sprites/CommonUI/chat_*.svg): the
speech bubble, the speaker's name plate and portrait card, the answer button,
the "more" indicator, the phone and its message bubble, and the backdrop that
dims the scene behind a pop-up. Each is drawn at the size the layouts show it,
so rounded corners keep their shape. Runs after ui.py, which clears the set."""
import os

from svgkit import OUTLINE as OL, PanelSet, SPRITES

SET = os.path.join(SPRITES, "CommonUI")
PANELS = PanelSet(SET)
panel = PANELS.panel

CREAM = "#fffdf8"
CREAM_DEEP = "#fff1e4"
PINK = "#ffa6c1"
PINK_DEEP = "#f0648f"
PINK_SHADE = "#d9557f"
PLUM = "#2a2238"



def rounded(x, y, w, h, r):
    """A rounded rectangle as a path, for shapes with holes."""
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


@panel("chat_bubble", 1000, 420)
def bubble(s):
    s.rect(10, 22, 980, 390, rx=56, fill=OL, op=0.25)
    s.rect(6, 6, 988, 396, rx=56, fill=s.lin([(0, CREAM), (1, CREAM_DEEP)]), stroke=OL, sw=7)


@panel("chat_name_plate", 400, 96)
def name_plate(s):
    s.rect(4, 12, 392, 80, rx=40, fill=OL, op=0.3)
    s.rect(4, 4, 392, 80, rx=40, fill=s.lin([(0, PINK), (1, PINK_DEEP)]), stroke=OL, sw=6)


@panel("chat_answer", 900, 124)
def answer(s):
    s.rect(4, 14, 892, 106, rx=53, fill=PINK_SHADE)
    s.rect(4, 4, 892, 106, rx=53, fill=s.lin([(0, "#ffffff"), (1, "#ffeef3")]), stroke=OL, sw=6)
    s.circle(62, 57, 16, fill="#ff8fb1", stroke=OL, sw=4)


@panel("chat_portrait_frame", 280, 280)
def portrait_frame(s):
    # Under the portrait: the card's shadow and the window's background.
    s.rect(4, 14, 272, 266, rx=56, fill=OL, op=0.25)
    s.circle(140, 140, 120, fill=s.rad([(0, "#fff7ea"), (1, "#ffd3e0")], cx=0.45, cy=0.38, r=0.65))


@panel("chat_portrait_ring", 280, 280)
def portrait_ring(s):
    # Over the portrait: a card with a round window, which hides the portrait's square corners.
    hole = "M140,24 A116,116 0 1 0 140,256 A116,116 0 1 0 140,24 Z"
    s.add(f'<path fill-rule="evenodd" fill="{s.lin([(0, PINK), (1, PINK_DEEP)])}" stroke="{OL}" '
          f'stroke-width="6" stroke-linejoin="round" d="{rounded(4, 4, 272, 272, 56)} {hole}"/>')
    s.circle(140, 140, 110, stroke="#ffffff", sw=5, op=0.8)
    s.circle(52, 46, 9, fill="#ffffff", op=0.6)


@panel("chat_more", 64, 48)
def more(s):
    s.path("M8,8 L56,8 L32,42 Z", fill="#ff7aa2", stroke=OL, sw=5)


@panel("chat_phone", 860, 1500)
def phone(s):
    s.rect(10, 24, 840, 1470, rx=110, fill="#000000", op=0.3)
    s.rect(6, 6, 848, 1480, rx=110, fill=s.lin([(0, "#4a3d63"), (1, PLUM)], x2=1), stroke="#1d1727", sw=6)
    s.rect(40, 40, 780, 1412, rx=78, fill=s.lin([(0, "#fff6ee"), (1, "#ffe9ef")]))
    s.rect(40, 40, 780, 190, rx=78, fill="#ff8fb1")
    s.rect(40, 150, 780, 80, fill="#ff8fb1")
    s.rect(340, 62, 180, 26, rx=13, fill=PLUM)
    s.rect(330, 1408, 200, 14, rx=7, fill=OL, op=0.5)


@panel("chat_phone_message", 720, 480)
def phone_message(s):
    # A chat bubble whose top left corner points at the sender.
    shape = "M{x},{y} H{r} Q{e},{y} {e},{t} V{b} Q{e},{f} {r},{f} H{l} Q{x0},{f} {x0},{b} V{y2} Q{x0},{y} {x},{y} Z"
    s.path(shape.format(x=34, y=20, r=672, e=716, t=64, b=432, f=476, l=70, x0=26, y2=28), fill=OL, op=0.18)
    s.path(shape.format(x=30, y=8, r=668, e=712, t=52, b=420, f=464, l=66, x0=22, y2=16), fill="#ffffff",
           stroke=OL, sw=5)


@panel("chat_backdrop", 1080, 1920)
def backdrop(s):
    s.rect(0, 0, 1080, 1920, fill=s.lin([(0, "#1d1727", 0), (0.45, "#1d1727", 0.15), (1, "#1d1727", 0.6)]))


def main():
    PANELS.write()


if __name__ == "__main__":
    main()
