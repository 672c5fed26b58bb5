"""Builds preview pictures of whole characters from the part sprites and the
body layout table, to check the layout by eye (not game assets)."""
import json
import os
import re
import sys

from svgkit import ROOT, SPRITES

SET = os.path.join(SPRITES, "Character")


def load(name):
    path = os.path.join(SET, name + ".svg")
    if not os.path.exists(path):
        return None
    t = open(path).read()
    w = float(re.search(r'width="([\d.]+)"', t).group(1))
    h = float(re.search(r'height="([\d.]+)"', t).group(1))
    inner = re.sub(r"^<svg[^>]*>", "", t.strip())[:-len("</svg>")]
    return w, h, inner


def character(skin, emotion, prefix, layout, pivots):
    names = {"Skin": skin, "LeftHand": skin + "LHand", "RightHand": skin + "RHand", "LeftLeg": skin + "LLeg",
             "RightLeg": skin + "RLeg"}
    for i in range(1, 5):
        names[f"Extra{i}"] = skin + f"Extra{i}"
    for p in ("LeftEye", "LeftEyebrow", "RightEye", "RightEyebrow", "Mouth", "Nose"):
        names[p] = emotion + p
    parts = layout
    order = sorted(names, key=lambda p: -parts[p]["localPosition"][2])
    out = []
    for k, part in enumerate(order):
        got = load(names[part])
        if not got:
            continue
        w, h, inner = got
        px, py = pivots.get(names[part], {"pivot": [0.5, 0.5]})["pivot"]
        x, y, _ = parts[part]["localPosition"]
        sx, sy, _ = parts[part]["localScale"]
        tx, ty = x * 100 - px * w * sx, -y * 100 - (1 - py) * h * sy
        inner = re.sub(r'id="(\w+)"', lambda m: f'id="{prefix}{k}{m.group(1)}"', inner)
        inner = re.sub(r"url\(#(\w+)\)", lambda m: f"url(#{prefix}{k}{m.group(1)})", inner)
        out.append(f'<g transform="translate({tx:.1f} {ty:.1f}) scale({sx} {sy})">{inner}</g>')
    # the portrait frame, as a thin outline
    x, y, _ = parts["DialogueRange"]["localPosition"]
    sx, sy, _ = parts["DialogueRange"]["localScale"]
    out.append(f'<rect x="{x * 100 - 50 * sx:.1f}" y="{-y * 100 - 50 * sy:.1f}" width="{100 * sx:.1f}" '
               f'height="{100 * sy:.1f}" fill="none" stroke="#3399ff" stroke-width="2" opacity="0.6"/>')
    return "".join(out)


def sheet(pairs, path, cell=300):
    layouts = json.load(open(os.path.join(ROOT, "assets", "characters", "body_datas.json")))
    pivots = json.load(open(os.path.join(SET, "sprites.json")))
    index = {l["name"]: l for l in layouts["datas"]}
    cols = min(len(pairs), 6)
    rows = (len(pairs) + cols - 1) // cols
    body = []
    for i, (skin, emo) in enumerate(pairs):
        cx, cy = (i % cols) * cell + cell / 2, (i // cols) * cell + cell - 20
        body.append(f'<g transform="translate({cx} {cy})">' + character(skin, emo, f"c{i}_", index[skin], pivots) + "</g>")
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell}" height="{rows * cell}" '
           f'viewBox="0 0 {cols * cell} {rows * cell}"><rect width="{cols * cell}" height="{rows * cell}" fill="#fff8ee"/>'
           + "".join(body) + "</svg>")
    open(path, "w").write(svg)


if __name__ == "__main__":
    from character import SKIN_ORDER, EMOTIONS
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/artcheck"
    sheet([(s, "Happy") for s in SKIN_ORDER], os.path.join(out, "skins.svg"))
    sheet([("TumoNormal", e) for e in EMOTIONS] + [("TumoNerd", "Joy")], os.path.join(out, "emotions.svg"))
    sheet([("TumoNerd", "Happy"), ("TumoBacon", "Angry"), ("TumoBun", "Cry")], os.path.join(out, "zoom.svg"))
