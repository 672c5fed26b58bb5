#!/usr/bin/env python3
"""The window's figures of one or more builds, side by side, in one run.

Each build runs in a 450 x 800 window with SDL's software renderer, on a
virtual X server (Xvfb) managed by a real window manager (openbox), so that
minimising really minimises. Per build:
  first picture   ms from starting the process to the window showing a
                  picture (the screen read back through the X server);
  chat waiting    % of a core while the tutorial's opening chat waits for a tap
                  (a fresh save, the game's own loop);
  idle at Home    % of a core at Home with nothing to do (a save past the
                  tutorial, the game's own loop);
  minimised       % of a core with that window minimised;
  scene change    the slowest frame (ms) from a `load` of each of the nine
                  scenes to half a second after it, first visits and again,
                  through the Driver;
  RSS             resident memory (MB) after the nine scenes twice.
Every figure is the median of --runs runs (others may be busy on the machine).
Usage: bench/window_figures.py [--runs N] NAME=TUMO_BINARY [NAME=TUMO_BINARY ...]
"""
import ctypes
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_runs import SCENES, Game  # noqa: E402

SCREEN_W, SCREEN_H = 1280, 1024
HZ = os.sysconf("SC_CLK_TCK")


class Display:
    """Xvfb with a black root and openbox on it."""

    def __init__(self):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-br",
                                      "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.name = ":" + self.xvfb.stdout.readline().strip()
        self.wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=self.name), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.conn = self.x11.XOpenDisplay(self.name.encode())
        self.root = self.x11.XDefaultRootWindow(self.conn)

    def env(self, work):
        return dict(os.environ, DISPLAY=self.name, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy",
                    XDG_DATA_HOME=work, XDG_CACHE_HOME=os.path.join(work, "cache"))

    def shows_something(self):
        """True when any of a few points around the screen's centre is not black."""
        image = self.x11.XGetImage(self.conn, self.root, SCREEN_W // 2 - 100, SCREEN_H // 2 - 200, 200, 400,
                                   0xFFFFFFFF, 2)
        if not image:
            return False
        lit = any(self.x11.XGetPixel(image, x, y) & 0xFFFFFF for x in range(0, 200, 40) for y in range(0, 400, 40))
        # What XDestroyImage (a macro) does: its pixels, then itself; the pixels follow four ints.
        self.x11.XFree(ctypes.c_void_p.from_address(image + 16).value)
        self.x11.XFree(image)
        return lit

    def close(self):
        self.wm.terminate()
        self.xvfb.terminate()
        self.wm.wait()
        self.xvfb.wait()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cpu_share(pid, seconds):
    a = cpu_ticks(pid)
    time.sleep(seconds)
    return (cpu_ticks(pid) - a) * 100 / HZ / seconds


def own_loop(binary, display, work, save):
    return subprocess.Popen([binary, "--save", save], env=display.env(work), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, cwd=work)


def first_picture_ms(binary, display, work):
    start = time.perf_counter()
    game = own_loop(binary, display, work, os.path.join(work, "first.db"))
    shown = None
    while time.perf_counter() - start < 10:
        if display.shows_something():
            shown = (time.perf_counter() - start) * 1000
            break
        time.sleep(0.002)
    game.terminate()
    game.wait()
    return shown


def save_past_the_tutorial(binary, display, work):
    save = os.path.join(work, "home.db")
    game = Game(binary, ["--save", save, "--clock", "2026-03-02T10:30:00", "--seed", "7"], display.env(work))
    game.ask(cmd="frames", n=60)
    game.ask(cmd="tutorial", skip=True)
    game.ask(cmd="frames", n=300)
    game.close()
    return save


def minimise(display, pid):
    found = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=dict(os.environ, DISPLAY=display.name),
                           capture_output=True, text=True).stdout.split()
    for window in found:
        subprocess.run(["xdotool", "windowminimize", window], env=dict(os.environ, DISPLAY=display.name),
                       capture_output=True)
    return bool(found)


def loop_figures(binary, display, work, settle, span):
    """Chat waiting on a fresh save; idle at Home and minimised on a save past the tutorial."""
    figures = {}
    game = own_loop(binary, display, work, os.path.join(work, f"fresh{time.monotonic_ns()}.db"))
    time.sleep(settle)
    figures["chat waiting"] = cpu_share(game.pid, span)
    game.terminate()
    game.wait()
    save = save_past_the_tutorial(binary, display, work)
    game = own_loop(binary, display, work, save)
    time.sleep(settle)
    figures["idle at Home"] = cpu_share(game.pid, span)
    if minimise(display, game.pid):
        time.sleep(1)
        figures["minimised"] = cpu_share(game.pid, span)
    game.terminate()
    game.wait()
    return figures


def scene_figures(binary, display, work):
    """The slowest frame of each scene change, first visits and again, and the memory after."""
    cache = os.path.join(work, "cache")
    shutil.rmtree(cache, ignore_errors=True)
    game = Game(binary, ["--save", os.path.join(work, "scenes.db"), "--clock", "2026-03-02T08:30:00", "--seed", "7"],
                display.env(work))
    game.ask(cmd="frames", n=10)
    game.ask(cmd="tutorial", skip=True)
    game.ask(cmd="frames", n=60)
    figures = {}
    for round_name in ("scene change, first", "scene change, again"):
        worst = 0
        for scene in SCENES[1:] + SCENES[:1]:
            load, _ = game.timed(cmd="load", scene=scene, screen="None")
            worst = max(worst, load)
            began = time.perf_counter()
            while time.perf_counter() - began < 0.5:
                frame, _ = game.timed(cmd="frames", n=1)
                worst = max(worst, frame)
        figures[round_name] = worst
    figures["RSS"] = game.rss_mb()
    game.close()
    return figures


UNITS = {"first picture": "ms", "chat waiting": "% core", "idle at Home": "% core", "minimised": "% core",
         "scene change, first": "ms (slowest frame)", "scene change, again": "ms (slowest frame)", "RSS": "MB"}


def main():
    args = sys.argv[1:]
    runs = 3
    if args[:1] == ["--runs"]:
        runs, args = int(args[1]), args[2:]
    builds = [a.split("=", 1) for a in args]
    display = Display()
    samples = {name: {} for name, _ in builds}
    try:
        for run in range(runs):
            for name, binary in builds:  # builds take turns, so both see the same load
                work = tempfile.mkdtemp()
                binary = os.path.realpath(binary)
                got = {"first picture": first_picture_ms(binary, display, work)}
                got.update(loop_figures(binary, display, work, settle=6, span=5))
                got.update(scene_figures(binary, display, work))
                for key, value in got.items():
                    if value is not None:
                        samples[name].setdefault(key, []).append(value)
                shutil.rmtree(work, ignore_errors=True)
                print(f"run {run + 1}/{runs} {name}: " + json.dumps({k: round(v, 1) for k, v in got.items() if v is not None}),
                      flush=True)
    finally:
        display.close()
    names = [name for name, _ in builds]
    print(f"\nmedians of {runs} runs, 450 x 800 window, software renderer, Xvfb + openbox")
    print(f"{'':22}" + "".join(f"{n:>14}" for n in names))
    for key, unit in UNITS.items():
        cells = "".join(f"{statistics.median(samples[n][key]):>14.1f}" if samples[n].get(key) else f"{'-':>14}"
                        for n in names)
        print(f"{key:22}{cells}  {unit}")


if __name__ == "__main__":
    main()
