"""Mock-ups of the scenes for a look by eye (not game assets): each background
with its objects at the suggested spots and the child at scale 1.5 in its
slot, so sizes and floor space can be judged together.

    python3 tools/art/scene_preview.py /tmp/scenes [Afternoon]

SPOTS gives, per scene, where each object's pivot sits, in background
pixels (x from the left, y from the top); "Character_0" is the child's slot.
With the background centred on the scene's origin at 100 px per unit, a
spot (x, y) is the world position ((x - width / 2) / 100, (960 - y) / 100).
"""
import json
import os
import sys

from compose import character
from scenes import CLOCKS, MAP_LOTS, WIDTHS
from sheet import sprite
from svgkit import ROOT, SPRITES

CHILD_SCALE = 1.5
PREVIEW_TIME = (10, 10)  # hours, minutes: what the mock-ups' wall clocks show

SPOTS = {
    "Home": {"oven": (170, 1330), "workingDesk": (560, 1330), "package": (900, 1500), "phone": (150, 1800),
             "Character_0": (600, 1720)},
    "School": {"blackboard": (540, 560), "teacherDesk": (540, 1360), "teacher": (800, 1330),
               "schoolDesk": (250, 1760), "friend": (840, 1780), "Character_0": (520, 1790)},
    "Hospital": {"medicineCabinet": (150, 1230), "reception": (790, 1330), "doctor": (930, 1420),
                 "hospitalBed": (320, 1820), "Character_0": (780, 1840)},
    "Park": {"pond": (1150, 1560), "bench": (420, 1430), "swing": (1350, 1250), "friend": (600, 1800),
             "SceneButton_MainMenu": (130, 1520), "Character_0": (860, 1820)},
    "ShoppingStreet": {"fruitStall": (380, 1560), "snackStall": (1000, 1560), "clothesStall": (1640, 1560),
                       "vendingMachine": (1990, 1500), "shopkeeper": (640, 1600), "Character_0": (1280, 1640)},
    "Plaza": {"fountain": (810, 1680), "noticeBoard": (260, 1450), "iceCreamCart": (1330, 1500), "familyLantern": (460, 1500),
              "Character_0": (500, 1830)},
    "Neighborhood": {"houseA": (300, 1700), "houseB": (810, 1700), "houseC": (1320, 1700),
                     "mailbox": (560, 1800), "Character_0": (1060, 1860)},
    "AmusementPark": {"ferrisWheel": (420, 1620), "carousel": (1140, 1640), "ticketBooth": (1720, 1560),
                      "Character_0": (1500, 1840)},
    "MainMenu": {name: (x, y + 40) for name, (x, y) in MAP_LOTS.items()},
}


def placed(path, x, y, pivot, prefix, k=1.0):
    w, h, inner = sprite(path, prefix)
    px, py = pivot
    return f'<g transform="translate({x - px * w * k:.1f} {y - (1 - py) * h * k:.1f}) scale({k})">{inner}</g>'


def clock_hands(scene, time):
    """The wall clock's hands at PREVIEW_TIME, turned about their pivots over the face as the game turns them."""
    x, y, _ = CLOCKS[scene]
    hours, minutes = PREVIEW_TIME
    folder = os.path.join(SPRITES, "Scene" + scene)
    pivots = json.load(open(os.path.join(folder, "sprites.json")))
    parts = []
    for name, angle in (("HourHand", (hours % 12 + minutes / 60) * 30), ("MinuteHand", minutes * 6)):
        w, h, inner = sprite(os.path.join(folder, name + time + ".svg"), "c" + name)
        px, py = pivots[name + time]["pivot"]
        parts.append(f'<g transform="translate({x} {y}) rotate({angle:g}) translate({-px * w:.1f} {-(1 - py) * h:.1f})">'
                     f'{inner}</g>')
    return parts


def mockup(scene, time, out):
    w = WIDTHS[scene]
    parts = [placed(os.path.join(SPRITES, "Scene" + scene, f"Background{time}.svg"), 0, 0, (0, 1), "bg")]
    if scene in CLOCKS:
        parts += clock_hands(scene, time)
    pivots = json.load(open(os.path.join(SPRITES, "SceneObject", "sprites.json")))
    layouts = json.load(open(os.path.join(ROOT, "assets", "characters", "body_datas.json")))
    body_pivots = json.load(open(os.path.join(SPRITES, "Character", "sprites.json")))
    layout = {entry["name"]: entry for entry in layouts["datas"]}["TumoNormal"]
    for i, (name, (x, y)) in enumerate(sorted(SPOTS[scene].items(), key=lambda item: item[1][1])):
        if name == "Character_0":
            parts.append(f'<g transform="translate({x} {y}) scale({CHILD_SCALE})">'
                         + character("TumoNormal", "Happy", "ch", layout, body_pivots) + "</g>")
            continue
        pivot = pivots.get(name, {"pivot": [0.5, 0.5]})["pivot"]
        parts.append(placed(os.path.join(SPRITES, "SceneObject", name + ".svg"), x, y, pivot, f"o{i}_"))
    with open(out, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="1920" viewBox="0 0 {w} 1920">'
                + "".join(parts) + "</svg>")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/scenes"
    times = sys.argv[2:] or ["Morning", "Afternoon", "Evening"]
    os.makedirs(folder, exist_ok=True)
    for scene in SPOTS:
        for time in times:
            mockup(scene, time, os.path.join(folder, f"{scene}{time}.svg"))
