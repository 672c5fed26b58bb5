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


def portraits(skins, emotion, path, cell=200):
    """Each skin as a portrait shows it: the DialogueRange rectangle filling a square."""
    layouts = json.load(open(os.path.join(ROOT, "assets", "characters", "body_datas.json")))
    pivots = json.load(open(os.path.join(SET, "sprites.json")))
    index = {l["name"]: l for l in layouts["datas"]}
    body = []
    for i, skin in enumerate(skins):
        frame = index[skin]["DialogueRange"]
        x, y, _ = frame["localPosition"]
        sx, sy, _ = frame["localScale"]
        k = cell / (100 * sx)
        x0, y0 = x * 100 - 50 * sx, -y * 100 - 50 * sy
        ox = i * (cell + 20) + 10
        body.append(f'<g transform="translate({ox} 10) scale({k:.4f} {cell / (100 * sy):.4f}) translate({-x0:.1f} {-y0:.1f})">'
                    + character(skin, emotion, f"p{i}_", index[skin], pivots) + "</g>")
        # cover what lies outside the frame
        body.append(f'<rect x="{ox - 10}" y="{cell + 10}" width="{cell + 20}" height="{cell}" fill="#fff8ee"/>')
        body.append(f'<rect x="{ox - 10}" y="{-cell + 10}" width="{cell + 20}" height="{cell}" fill="#fff8ee"/>')
    W = len(skins) * (cell + 20)
    for i in range(len(skins) + 1):
        body.append(f'<rect x="{i * (cell + 20) - 10}" y="0" width="20" height="{cell + 20}" fill="#fff8ee"/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{cell + 20}" viewBox="0 0 {W} {cell + 20}">'
           f'<rect width="{W}" height="{cell + 20}" fill="#fff8ee"/>' + "".join(body) + "</svg>")
    open(path, "w").write(svg)


if __name__ == "__main__":
    from character import SKIN_ORDER, EMOTIONS
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/artcheck"
    sheet([(s, "Happy") for s in SKIN_ORDER], os.path.join(out, "skins.svg"))
    sheet([("TumoNormal", e) for e in EMOTIONS] + [("TumoNerd", "Joy")], os.path.join(out, "emotions.svg"))
    sheet([("TumoNerd", "Happy"), ("TumoBacon", "Angry"), ("TumoBun", "Cry")], os.path.join(out, "zoom.svg"))
    portraits(SKIN_ORDER, "Happy", os.path.join(out, "portraits.svg"))
