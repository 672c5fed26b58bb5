"""Contact sheet of a sprite set: every SVG of assets/sprites/<set>/ in a grid,
each scaled into its cell, for a look by eye (not a game asset).

    python3 tools/art/sheet.py CommonUI /tmp/commonui.svg [cell]
"""
import os
import re
import sys

from svgkit import SPRITES


def sprite(path, prefix):
    t = open(path).read().strip()
    w = float(re.search(r'width="([\d.]+)"', t).group(1))
    h = float(re.search(r'height="([\d.]+)"', t).group(1))
    inner = re.sub(r"^<svg[^>]*>", "", t)[:-len("</svg>")]
    inner = re.sub(r'id="(\w+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#(\w+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    return w, h, inner


def sheet(set_name, out, cell=160, cols=8):
    folder = os.path.join(SPRITES, set_name)
    names = sorted(f for f in os.listdir(folder) if f.endswith(".svg"))
    rows = (len(names) + cols - 1) // cols
    body = []
    for i, f in enumerate(names):
        w, h, inner = sprite(os.path.join(folder, f), f"s{i}_")
        k = min((cell - 16) / w, (cell - 16) / h)
        x = (i % cols) * cell + (cell - w * k) / 2
        y = (i // cols) * cell + (cell - h * k) / 2
        bg = "#fff8ee" if (i // cols + i % cols) % 2 else "#f3ead9"
        body.append(f'<rect x="{(i % cols) * cell}" y="{(i // cols) * cell}" width="{cell}" height="{cell}" fill="{bg}"/>')
        body.append(f'<g transform="translate({x:.1f} {y:.1f}) scale({k:.4f})">{inner}</g>')
    W, H = cols * cell, rows * cell
    with open(out, "w") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                 + "".join(body) + "</svg>")
    return names


if __name__ == "__main__":
    names = sheet(sys.argv[1], sys.argv[2], *(int(a) for a in sys.argv[3:4]))
    print(" ".join(n[:-4] for n in names))
