#!/usr/bin/env python3
"""Writes the balance report of a season bot run.

Usage: balance_report.py [--command TEXT] [--montage PATH] REPORT OUTDIR

REPORT holds one JSON object per line, one per game day a seed finished.
OUTDIR gets balance.md (a table per day: the median over the seeds with the
smallest and largest value), balance.svg (money, energy and gold per day, one
panel each) and balance.png, the SVG rasterized by tumo-montage.

A bad line is named by file and line, and the script exits with status 1.
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, HERE)

import stroke_font  # noqa: E402
import svgkit  # noqa: E402

# The table's columns: field of the report line, heading.
COLUMNS = [
    ("money", "Money"),
    ("energy", "Energy"),
    ("gold", "Gold"),
    ("eventsPlayed", "Events played"),
    ("miniGamePay", "Mini-game pay"),
    ("adEnergy", "Ad energy"),
    ("purchases", "Purchases"),
]

# The chart's panels: field, label, line colour, the field of its cap.
CURVES = [
    ("money", "MONEY", "#e07b20", "maxMoney"),
    ("energy", "ENERGY", "#2f9a48", "maxEnergy"),
    ("gold", "GOLD", "#b48a00", None),
]

INK = "#56524d"      # axes, ticks and labels: a neutral grey, so only the curves carry colour
GRID = "#e4e0da"
PAPER = "#fffdf8"

WIDTH = 960
PANEL_H = 270        # the panels share the picture's height equally
PLOT_LEFT = 96
PLOT_RIGHT = WIDTH - 72   # room for "DAY" after the day axis
PLOT_TOP = 46        # within a panel
PLOT_BOTTOM = PANEL_H - 44
LABEL = 13           # tick numbers, pixels tall
TITLE = 17


class BadReport(Exception):
    """A report the script cannot read; the message names the file and line."""


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def read_report(path):
    """Returns {seed: {day: line object}}."""
    seasons = {}
    first_line = {}
    try:
        with open(path, "rb") as f:
            lines = f.read().split(b"\n")
    except OSError as e:
        raise BadReport(f"{path}: cannot read: {e.strerror}")
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            raise BadReport(f"{where}: not UTF-8 text")
        if not text.strip():
            continue
        try:
            row = json.loads(text)
        except json.JSONDecodeError as e:
            raise BadReport(f"{where}: not a JSON object ({e.msg} at column {e.colno})")
        if not isinstance(row, dict):
            raise BadReport(f"{where}: not a JSON object")
        for key in ["seed", "day"] + [field for field, _ in COLUMNS]:
            if key not in row:
                raise BadReport(f"{where}: no \"{key}\"")
            if not is_number(row[key]):
                raise BadReport(f"{where}: \"{key}\" is {json.dumps(row[key])}, not a number")
        seed, day = row["seed"], row["day"]
        if not isinstance(seed, int) or not isinstance(day, int) or day < 1:
            raise BadReport(f"{where}: seed {json.dumps(seed)} day {json.dumps(day)}: "
                            "seed and day must be whole numbers, days from 1")
        if (seed, day) in first_line:
            raise BadReport(f"{where}: seed {seed} day {day} again (first on line {first_line[seed, day]})")
        first_line[seed, day] = number
        seasons.setdefault(seed, {})[day] = row
    if not seasons:
        raise BadReport(f"{path}: no game days in the report")
    return seasons


def number_text(v):
    """A value as the table shows it: whole numbers plain, others with up to two decimals."""
    if float(v).is_integer():
        return str(int(v))
    return f"{v:.2f}".rstrip("0").rstrip(".")


class DayFigures:
    """The median, minimum and maximum of one field on one day over the seeds
    that played it. With an even number of seeds the median is the mean of the
    two middle values."""

    def __init__(self, values):
        self.median = statistics.median(values)
        self.low = min(values)
        self.high = max(values)

    def cell(self):
        if self.low == self.high:
            return number_text(self.median)
        return f"{number_text(self.median)} ({number_text(self.low)}–{number_text(self.high)})"


def figures_per_day(seasons):
    """Returns [(day, seed count, {field: DayFigures})] for every day any seed
    played; a cap is among the fields when every seed gave it that day."""
    days = sorted({day for season in seasons.values() for day in season})
    caps = [cap for *_, cap in CURVES if cap]
    out = []
    for day in days:
        rows = [season[day] for season in seasons.values() if day in season]
        fields = [f for f, _ in COLUMNS] + [c for c in caps if all(is_number(r.get(c)) for r in rows)]
        out.append((day, len(rows), {field: DayFigures([r[field] for r in rows]) for field in fields}))
    return out


# ---------------------------------------------------------------- chart

def nice_step(span, count):
    """A step of 1, 2 or 5 times a power of ten giving at most about `count` steps over `span`."""
    raw = span / max(count, 1)
    power = 10.0 ** math.floor(math.log10(raw))
    return next(m * power for m in (1, 2, 5, 10) if m * power >= raw * 0.999)


def value_ticks(low, high):
    """Tick values covering [low, high]; the axis starts at zero unless values go below it."""
    low = min(0, low)
    if high <= low:
        high = low + 1
    step = max(1, nice_step(high - low, 4))  # money, energy and gold come in whole units
    first = int(low // step)
    last = -int(-high // step)
    return [i * step for i in range(first, last + 1)], step


def tick_text(v, step, thousands):
    if thousands:
        v, step = v / 1000, step / 1000
    decimals = 0
    while decimals < 3 and not float(round(step * 10 ** decimals, 6)).is_integer():
        decimals += 1
    text = f"{v:.{decimals}f}"
    if text.startswith("-") and float(text) == 0:
        text = text[1:]
    return text + ("K" if thousands and float(text) != 0 else "")


def day_ticks(first, last):
    """Every multiple of a step giving at most 15 ticks, and the first day when
    its number does not crowd the next."""
    step = 1 if last - first <= 15 else int(nice_step(last - first, 15))
    ticks = [d for d in range(first, last + 1) if d % step == 0]
    if not ticks or (ticks[0] != first and ticks[0] - first > step / 2):
        ticks.insert(0, first)
    return ticks


def label(s, text, x, y, size, colour=INK, anchor="left", sw=None):
    """Stroked text; y is the top of the letters, anchor places x at the left, middle or right."""
    w = stroke_font.width(text, size)
    x = {"left": x, "middle": x - w / 2, "right": x - w}[anchor]
    s.path(stroke_font.path(text, x, y, size), stroke=colour, sw=sw or max(1.4, size / 8), lc="round")


def dashed_line(s, points, colour):
    pts = " ".join(f"{svgkit.fmt(float(x))},{svgkit.fmt(float(y))}" for x, y in points)
    s.add(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="2" '
          'stroke-dasharray="7,5" stroke-linejoin="round"/>')


def draw_panel(s, top, field, name, colour, cap, per_day):
    days = [day for day, _, _ in per_day]
    figures = [f[field] for _, _, f in per_day]
    low = min(f.low for f in figures)
    high = max(f.high for f in figures)
    # The cap is shown once the values come near it: far above them it would
    # only flatten the curve.
    caps = [(d, f[cap].median) for d, _, f in per_day if cap in f]
    if caps and high * 2 >= min(c for _, c in caps) > 0:
        high = max(high, max(c for _, c in caps))
    else:
        caps = []
    ticks, step = value_ticks(low, high)
    thousands = max(abs(ticks[0]), abs(ticks[-1])) >= 10000
    y0, y1 = top + PLOT_TOP, top + PLOT_BOTTOM
    first, last = days[0], days[-1]

    def x_of(day):
        if first == last:
            return (PLOT_LEFT + PLOT_RIGHT) / 2
        return PLOT_LEFT + (day - first) * (PLOT_RIGHT - PLOT_LEFT) / (last - first)

    def y_of(v):
        return y1 - (v - ticks[0]) * (y1 - y0) / (ticks[-1] - ticks[0])

    s.rect(0, top, WIDTH, PANEL_H, fill=PAPER)
    label(s, name, PLOT_LEFT, top + 14, TITLE, colour=colour, sw=2.6)
    # legend: the median's line and the band of the smallest to the largest value
    lx = WIDTH - 28 - stroke_font.width("MIN-MAX", LABEL) - 38
    s.rect(lx, top + 15, 30, 12, fill=colour, fo=0.22)
    label(s, "MIN-MAX", lx + 38, top + 15, LABEL)
    mx = lx - stroke_font.width("MEDIAN", LABEL) - 68
    s.line(mx, top + 21, mx + 30, top + 21, stroke=colour, sw=3)
    label(s, "MEDIAN", mx + 38, top + 15, LABEL)
    if caps:
        cx = mx - stroke_font.width("CAP", LABEL) - 68
        dashed_line(s, [(cx, top + 21), (cx + 30, top + 21)], colour)
        label(s, "CAP", cx + 38, top + 15, LABEL)

    for v in ticks:
        y = y_of(v)
        s.line(PLOT_LEFT, y, PLOT_RIGHT, y, stroke=GRID, sw=1, lc="butt")
        s.line(PLOT_LEFT - 6, y, PLOT_LEFT, y, stroke=INK, sw=1.5, lc="butt")
        label(s, tick_text(v, step, thousands), PLOT_LEFT - 12, y - LABEL / 2, LABEL, anchor="right")
    for d in day_ticks(first, last):
        x = x_of(d)
        s.line(x, y1, x, y1 + 6, stroke=INK, sw=1.5, lc="butt")
        label(s, str(d), x, y1 + 11, LABEL, anchor="middle")
    label(s, "DAY", PLOT_RIGHT + 22, y1 + 11, LABEL)
    s.path(f"M{PLOT_LEFT},{y0} L{PLOT_LEFT},{y1} L{PLOT_RIGHT},{y1}", stroke=INK, sw=1.5, lc="butt")

    band = [(x_of(d), y_of(f.high)) for d, f in zip(days, figures)]
    band += [(x_of(d), y_of(f.low)) for d, f in reversed(list(zip(days, figures)))]
    if len(days) > 1:
        s.poly(band, fill=colour, fo=0.22)
        pts = " ".join(f"{svgkit.fmt(float(x_of(d)))},{svgkit.fmt(float(y_of(f.median)))}"
                       for d, f in zip(days, figures))
        s.add(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="3" '
              'stroke-linejoin="round" stroke-linecap="round"/>')
    else:  # one day: the band is a bar
        x = x_of(first)
        s.rect(x - 8, y_of(figures[0].high), 16, max(1, y_of(figures[0].low) - y_of(figures[0].high)),
               fill=colour, fo=0.22)
    for d, f in zip(days, figures):
        s.circle(x_of(d), y_of(f.median), 3.5, fill=colour)
    if len(caps) > 1:
        dashed_line(s, [(x_of(d), y_of(c)) for d, c in caps], colour)
    elif caps:
        x = x_of(caps[0][0])
        dashed_line(s, [(x - 20, y_of(caps[0][1])), (x + 20, y_of(caps[0][1]))], colour)


def chart(per_day):
    s = svgkit.Svg(WIDTH, PANEL_H * len(CURVES))
    for i, (field, name, colour, cap) in enumerate(CURVES):
        draw_panel(s, i * PANEL_H, field, name, colour, cap, per_day)
    return s


# ---------------------------------------------------------------- page

def seed_list(seeds):
    return ", ".join(str(seed) for seed in seeds)


def page(seasons, per_day, command, report_path, reading=None):
    seeds = sorted(seasons)
    last_days = {seed: max(season) for seed, season in seasons.items()}
    longest = max(last_days.values())
    short = [f"seed {seed} stopped after day {last}" for seed, last in sorted(last_days.items()) if last < longest]
    uneven = any(count != len(seeds) for _, count, _ in per_day)

    out = ["# Balance", ""]
    out.append("How money, energy and gold go over a season the bot plays, day by day.")
    out.append("")
    out.append("## How it was made")
    out.append("")
    plural = "s" if len(seeds) != 1 else ""
    span = f"days {per_day[0][0]}–{longest}" if longest > per_day[0][0] else f"day {longest}"
    stops = f" ({'; '.join(short)})" if short else ""
    out.append(f"The season bot played {len(seeds)} seed{plural} ({seed_list(seeds)}), {span}{stops}.")
    out.append(f"Made by `{command}`" if command else
               f"Made by `tools/balance/balance_report.py` from `{os.path.basename(report_path)}`")
    out[-1] += "; the resources are read at the end of each day, after its evening."
    out.append("")
    out.append("Each cell is the median over the seeds, with the smallest and the largest "
               "value in brackets; with an even number of seeds the median is the mean of the "
               "two middle values. A single number: every seed had the same."
               + (" The column Seeds counts the seeds that played the day." if uneven else ""))
    out.append("")
    out.append("## What the curves show")
    out.append("")
    if reading:
        out.extend(reading.rstrip("\n").split("\n"))
    else:
        out.append("> **Not read yet:** write what the table and the chart show (where money, energy or")
        out.append("> gold run short or pile up, and what to change) in the file given with --reading.")
    out.append("")
    out.append("## Chart")
    out.append("")
    out.append("Median per day (line) and the band from the smallest to the largest value, "
               "one panel per resource on its own scale ([SVG](balance.svg)).")
    out.append("")
    out.append("![money, energy and gold per day](balance.png)")
    out.append("")
    out.append("## Per day")
    out.append("")
    headings = ["Day"] + (["Seeds"] if uneven else []) + [h for _, h in COLUMNS]
    out.append("| " + " | ".join(headings) + " |")
    out.append("|" + "|".join("---:" for _ in headings) + "|")
    for day, count, figures in per_day:
        cells = [str(day)] + ([str(count)] if uneven else []) + [figures[f].cell() for f, _ in COLUMNS]
        out.append("| " + " | ".join(cells) + " |")
    out.append("")
    return "\n".join(out)


def find_montage(given):
    if given:
        return given
    if os.environ.get("TUMO_MONTAGE"):
        return os.environ["TUMO_MONTAGE"]
    return os.path.join(ROOT, "build", "tools", "montage", "tumo-montage")


def main(argv):
    parser = argparse.ArgumentParser(description="Writes balance.md, balance.svg and balance.png "
                                                 "from a season report.")
    parser.add_argument("--command", help="the command line that made the report, named on the page")
    parser.add_argument("--montage", help="the tumo-montage program (default $TUMO_MONTAGE, else build/tools/montage/tumo-montage)")
    parser.add_argument("--reading", help="a Markdown file with what the curves show, put on the page as it stands")
    parser.add_argument("report")
    parser.add_argument("outdir")
    args = parser.parse_args(argv)

    try:
        seasons = read_report(args.report)
    except BadReport as e:
        print(f"balance_report: {e}", file=sys.stderr)
        return 1
    per_day = figures_per_day(seasons)
    reading = None
    if args.reading:
        try:
            with open(args.reading, encoding="utf-8") as f:
                reading = f.read()
        except (OSError, UnicodeDecodeError) as e:
            print(f"balance_report: {args.reading}: cannot read it: {e}", file=sys.stderr)
            return 1

    os.makedirs(args.outdir, exist_ok=True)
    svg_path = os.path.join(args.outdir, "balance.svg")
    png_path = os.path.join(args.outdir, "balance.png")
    chart(per_day).save(svg_path)

    montage = find_montage(args.montage)
    if not os.access(montage, os.X_OK):
        print(f"balance_report: {montage} is missing; build it with scripts/build", file=sys.stderr)
        return 1
    run = subprocess.run([montage, png_path, svg_path], capture_output=True, text=True)
    if run.returncode != 0:
        print(f"balance_report: {montage} could not rasterize the chart: {run.stderr.strip()}", file=sys.stderr)
        return 1

    with open(os.path.join(args.outdir, "balance.md"), "w", encoding="utf-8") as f:
        f.write(page(seasons, per_day, args.command, args.report, reading))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
