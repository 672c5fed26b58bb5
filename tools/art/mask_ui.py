"""Draws the scene mask's pictures (assets/sprites/CommonUI/): the pointer
arrow, its tip at the left middle so the game can mirror it about the target,
and the loading cover that the mask fades in over the screen (its lower part,
where the greeting's bubble stands, is left clear). Runs after ui.py, which
clears the set."""
import os

from svgkit import SPRITES

SET = os.path.join(SPRITES, "CommonUI")

ARROW = """<svg xmlns="http://www.w3.org/2000/svg" width="160" height="96" viewBox="0 0 160 96">
  <defs>
    <linearGradient id="body" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#ffd54a"/>
      <stop offset="1" stop-color="#f59a1b"/>
    </linearGradient>
  </defs>
  <path d="M4 48 L60 6 L60 30 L152 30 L152 66 L60 66 L60 90 Z" fill="#7a3d00" opacity="0.35" transform="translate(3 4)"/>
  <path d="M4 48 L60 6 L60 30 L152 30 L152 66 L60 66 L60 90 Z" fill="url(#body)" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>
</svg>
"""

LOADING_COVER = """<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">
  <defs>
    <linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#ffe9c7"/>
      <stop offset="0.55" stop-color="#ffd1dc"/>
      <stop offset="1" stop-color="#c9b8f0"/>
    </linearGradient>
    <radialGradient id="glow" cx="50%" cy="50%" r="50%">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="0" y="0" width="1080" height="1920" fill="url(#sky)"/>
  <circle cx="540" cy="960" r="520" fill="url(#glow)"/>
  <g fill="#ffffff" opacity="0.55">
    <circle cx="160" cy="300" r="70"/><circle cx="240" cy="280" r="90"/><circle cx="330" cy="310" r="60"/>
    <circle cx="760" cy="520" r="60"/><circle cx="840" cy="490" r="85"/><circle cx="930" cy="525" r="55"/>
    <circle cx="640" cy="1010" r="55"/><circle cx="710" cy="985" r="75"/><circle cx="785" cy="1015" r="50"/>
  </g>
  <g fill="#ff9fb5" opacity="0.8">
    <circle cx="450" cy="1200" r="22"/><circle cx="540" cy="1200" r="22"/><circle cx="630" cy="1200" r="22"/>
  </g>
</svg>
"""


def main():
    for name, text in (("Arrow", ARROW), ("LoadingCover", LOADING_COVER)):
        with open(os.path.join(SET, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
