#!/usr/bin/env python3
"""Whole runs of the game through the Driver, timed from outside.

For one backend (--offscreen, or a 450 x 800 window under the DISPLAY given,
with SDL's software renderer) it reports:
  start        seconds from starting the process to Home being interactive
               (Home shown, no loading, the splash gone);
  idle         milliseconds of 60 frames at Home: at 60 Hz, the share of a core;
  chat reveal  milliseconds of 60 frames while a chat pop-up reveals its text;
  first visit  per scene, milliseconds of `load` without a cover plus one frame
               (offscreen, plus a screenshot), first time and again;
  RSS          resident memory after visiting all nine scenes twice.
The chat is qa_chat of tests/e2e/data, in an asset folder made as
scripts/chat_screenshots makes it (scripts/bench does).
Usage: bench/driver_runs.py TUMO_BINARY (--offscreen | --window) [--cache DIR] [--assets DIR]"""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCENES = ["Home", "MainMenu", "School", "Park", "ShoppingStreet", "Hospital", "Plaza", "Neighborhood",
          "AmusementPark"]


class Game:
    def __init__(self, binary, args, env):
        self.started = time.perf_counter()
        self.proc = subprocess.Popen([binary] + args + ["--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)

    def ask(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        return answer

    def timed(self, **command):
        t = time.perf_counter()
        answer = self.ask(**command)
        return (time.perf_counter() - t) * 1000, answer

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return 0

    def close(self):
        self.ask(cmd="quit")
        self.proc.wait(timeout=30)


def interactive(game):
    ui = game.ask(cmd="ui")
    scene = game.ask(cmd="scene")
    return scene.get("id") == "Home" and not ui.get("loading") and not ui.get("openLayers")


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    cache = sys.argv[sys.argv.index("--cache") + 1] if "--cache" in sys.argv else None
    assets = sys.argv[sys.argv.index("--assets") + 1] if "--assets" in sys.argv else None
    work = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, work, True)
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["SDL_RENDER_DRIVER"] = "software"
    env["XDG_DATA_HOME"] = work
    env["XDG_CACHE_HOME"] = cache or os.path.join(work, "cache")
    args = ["--offscreen"] if mode == "--offscreen" else []
    if assets:
        args += ["--assets", assets]
    args += ["--save", os.path.join(work, "save.db"), "--clock", "2026-03-02T08:30:00", "--seed", "7"]
    label = "offscreen" if mode == "--offscreen" else "window 450x800"

    game = Game(binary, args, env)
    frames = 0
    while frames < 2000:
        game.ask(cmd="frames", n=5)
        frames += 5
        if interactive(game):
            break
    start = time.perf_counter() - game.started
    print(f"[{label}] start to interactive Home: {start * 1000:.0f} ms ({frames} frames)")
    game.ask(cmd="frames", n=60)
    idle, _ = game.timed(cmd="frames", n=60)
    print(f"[{label}] 60 frames idle at Home: {idle:.0f} ms (at 60 Hz {idle / 10:.1f}% of a core)")
    game.ask(cmd="dialogue", id="qa_chat")
    if not game.ask(cmd="popup").get("open"):
        print(f"[{label}] the chat pop-up did not open: give --assets with the test dialogues")
    reveal, _ = game.timed(cmd="frames", n=60)
    print(f"[{label}] 60 frames of a chat reveal: {reveal:.0f} ms (at 60 Hz {reveal / 10:.1f}% of a core)")
    game.ask(cmd="tap", x=540, y=400)
    game.ask(cmd="tap", x=540, y=400)
    game.ask(cmd="frames", n=120)
    for round_name in ("first visit", "second visit"):
        times = []
        for scene in SCENES[1:] + SCENES[:1]:
            load, answer = game.timed(cmd="load", scene=scene, screen="None")
            frame, _ = game.timed(cmd="frames", n=1)
            if not answer.get("ok"):
                print(f"  load {scene}: {answer}")
            if mode == "--offscreen":
                # Offscreen draws only for a screenshot: the visit's drawing is that one.
                shot, _ = game.timed(cmd="screenshot", path=os.path.join(work, "shot.png"))
                frame += shot
            times.append((scene, load + frame))
            game.ask(cmd="frames", n=30)
        text = ", ".join(f"{s} {t:.0f}" for s, t in times)
        what = "load + 1 frame + screenshot" if mode == "--offscreen" else "load + 1 frame"
        print(f"[{label}] {round_name} ({what}, ms): {text}; worst {max(t for _, t in times):.0f}")
    print(f"[{label}] RSS after all nine scenes twice: {game.rss_mb():.0f} MB")
    game.close()


if __name__ == "__main__":
    main()
