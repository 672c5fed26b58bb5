#!/usr/bin/env python3
"""Takes the pictures of docs/, each once the game shows what it is a picture of.

docs/pictures.json states, for every picture, the Driver's answers that show
its subject: the screen layers open, the scene, the mini-game and its stage,
the ad, the store, the pop-up... The answers are asked the moment before the
shot, and a picture whose subject does not show is not written: the run stops
and names the picture, what the game answered and what it should have.

As a program it plays a Driver script offscreen from standard input, passing
each command to the game, and takes each picture the script names with
  {"cmd": "picture", "name": "ad_layer.png"}
optionally with "rect" (an area of the frame), "file" (where to write it, by
default OUT/name: the parts of a sheet) and "shows" (answers this shot must
show besides the picture's own). {"cmd": "tapFish"} taps the first fish the
fish game reports, where a player aiming at it taps. A command the game
refuses stops the run.
Usage: scripts/docs_pictures.py BUILD_DIR OUT_DIR [tumo options...]
"""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(ROOT, "docs", "pictures.json")

# What is asked of the game when a picture has no subject stated yet, and
# which fields of each answer make a subject (printed as a draft to state).
DRAFT_FIELDS = {
    "ui": ["openLayers", "arrow", "mask"],
    "scene": ["id"],
    "state": ["phase"],
    "language": ["language"],
    "hud": ["popup"],
    "tutorial": ["ended"],
    "minigame": ["running", "stage"],
    "ads": ["showing"],
    "store": ["open", "dialog"],
    "status": ["open", "skins"],
    "popup": ["open", "revealed"],
}


class Refused(Exception):
    """The game refused a command, or a picture does not show its subject."""


def subjects():
    """Picture name -> its subject: Driver command -> the fields it must answer."""
    with open(MANIFEST, encoding="utf-8") as f:
        return {name: entry["shows"] for name, entry in json.load(f).items()}


def differences(expected, actual, where):
    """The fields of `expected` that `actual` does not answer alike: an object
    needs its named members alike, anything else needs to be equal."""
    if isinstance(expected, dict) and isinstance(actual, dict):
        found = []
        for key, value in expected.items():
            found += differences(value, actual.get(key), f"{where}.{key}")
        return found
    if expected == actual:
        return []
    return [f"{where} is {json.dumps(actual, ensure_ascii=False)}, not {json.dumps(expected, ensure_ascii=False)}"]


class Game:
    """The game offscreen, answering one Driver command at a time."""

    def __init__(self, build, options):
        self.process = subprocess.Popen(
            [os.path.join(build, "tumo"), "--offscreen", *options, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def __call__(self, cmd, **args):
        return self.send(json.dumps(dict(cmd=cmd, **args)))

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        reply = self.process.stdout.readline()
        if not reply:
            raise Refused(f"the game ended before answering {line}")
        answer = json.loads(reply)
        if not answer.get("ok"):
            raise Refused(f"the game refused {line}: {answer.get('error')}")
        return answer

    def close(self):
        self.process.stdin.close()
        return self.process.wait()


def unseen(game, shows):
    """What of `shows` the game does not answer now, one line per field."""
    return [line for cmd, fields in shows.items() for line in differences(fields, game(cmd), cmd)]


def draft(game):
    """A subject to state for a picture, from what the game answers now."""
    answers = {cmd: game(cmd) for cmd in DRAFT_FIELDS}
    return {cmd: {k: answers[cmd].get(k) for k in keys} for cmd, keys in DRAFT_FIELDS.items()}


def take(game, name, path, rect=None, shows=None, known=None):
    """Writes the picture `name` at `path` once its subject is seen to show."""
    known = subjects() if known is None else known
    if name not in known:
        raise Refused(f"{name} has no subject in docs/pictures.json; the game shows now "
                      + json.dumps(draft(game), ensure_ascii=False))
    missing = unseen(game, {**known[name], **(shows or {})})
    if missing:
        raise Refused(f"{name} does not show its subject: " + "; ".join(missing))
    game("screenshot", path=path, **({"rect": rect} if rect else {}))


def tap_fish(game):
    """Taps the first fish of the running fish game that a tap can catch."""
    objects = (game("minigame").get("fish") or {}).get("objects", [])
    fish = [o for o in objects if o["isFish"] and o["touchable"]]
    if not fish:
        raise Refused("tapFish: the fish game shows no fish to tap")
    game("tap", x=fish[0]["x"], y=fish[0]["y"])


def play(game, lines, out):
    """Plays the script's lines, taking the pictures they name into `out`."""
    known = subjects()
    for line in lines:
        if not line.strip():
            continue
        command = json.loads(line)
        if command.get("cmd") == "tapFish":
            tap_fish(game)
            continue
        if command.get("cmd") != "picture":
            game.send(line.strip())
            continue
        name = command["name"]
        take(game, name, command.get("file", os.path.join(out, name)), command.get("rect"),
             command.get("shows"), known)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    build, out, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    game = Game(build, options)
    try:
        play(game, sys.stdin, out)
    except Refused as refusal:
        game.close()
        raise SystemExit(f"docs_pictures: {refusal}")
    game.close()


if __name__ == "__main__":
    main()
