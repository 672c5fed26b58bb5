"""Draws the splash's headphone notice picture (assets/sprites/CommonUI/Headphone):
a pair of headphones with a sound mark between the ear cups, in the notice's
cream on its dark backdrop. Runs after ui.py, which clears the set."""
import os

from svgkit import SPRITES

SET = os.path.join(SPRITES, "CommonUI")

HEADPHONE = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256"><path d="M52,156 L52,120 C52,74 86,40 128,40 C170,40 204,74 204,120 L204,156" fill="none" stroke="#f4e7d3" stroke-width="18" stroke-linecap="round"/><rect x="30" y="138" width="52" height="84" rx="20" fill="#e8789a" stroke="#f4e7d3" stroke-width="8"/><rect x="174" y="138" width="52" height="84" rx="20" fill="#e8789a" stroke="#f4e7d3" stroke-width="8"/><ellipse cx="128" cy="196" rx="10" ry="10" fill="#f4e7d3"/><path d="M112,172 C104,184 104,208 112,220" fill="none" stroke="#f4e7d3" stroke-width="6" stroke-linecap="round"/><path d="M144,172 C152,184 152,208 144,220" fill="none" stroke="#f4e7d3" stroke-width="6" stroke-linecap="round"/></svg>
"""


def main():
    with open(os.path.join(SET, "Headphone.svg"), "w", encoding="utf-8") as f:
        f.write(HEADPHONE)


if __name__ == "__main__":
    main()
