"""Small helpers for writing the game's SVG art.

Only what SDL2_image's rasterizer draws: shapes, paths, linear and radial
gradients, transforms, opacity and #rrggbb colours.
"""
import json
import os

OUTLINE = "#5a3d2b"
STROKE = 5


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def coord(user):
    """Formats a gradient coordinate: as is in user space, else as a percentage of the box."""
    return fmt if user else (lambda v: fmt(float(v) * 100) + "%")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def style(fill=None, stroke=None, sw=None, op=None, lc=None, lj=None, fo=None, so=None):
    return dict(fill=fill if fill is not None else "none", stroke=stroke, stroke_width=sw if stroke else None,
                opacity=op, stroke_linecap=lc, stroke_linejoin=lj or ("round" if stroke else None),
                fill_opacity=fo, stroke_opacity=so)


class Svg:
    """One picture; elements are appended as text."""

    def __init__(self, w, h):
        self.w, self.h = int(round(w)), int(round(h))
        self.defs = []
        self.body = []
        self._gid = 0

    def gid(self, stem):
        self._gid += 1
        return f"{stem}{self._gid}"

    # Gradients return "url(#id)". Box-relative coordinates are written as
    # percentages: the rasterizer reads plain fractions as user-space pixels.
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        i = self.gid("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                     for o, c, *rest in stops for a in [rest[0] if rest else None])
        c = coord(user)
        self.defs.append(f'<linearGradient id="{i}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" y2="{c(y2)}"{units}>{st}</linearGradient>')
        return f"url(#{i})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        i = self.gid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = coord(user)
        f = f' fx="{c(fx)}" fy="{c(fy)}"' if fx is not None else ""
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                     for o, c, *rest in stops for a in [rest[0] if rest else None])
        self.defs.append(f'<radialGradient id="{i}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{f}{units}>{st}</radialGradient>')
        return f"url(#{i})"

    def add(self, text):
        self.body.append(text)

    def open(self, transform=None, op=None):
        self.body.append(f"<g {attrs(transform=transform, opacity=op)}>")

    def close(self):
        self.body.append("</g>")

    def rect(self, x, y, w, h, rx=0, **st):
        self.add(f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, ry=rx or None, **style(**st))}/>")

    def circle(self, cx, cy, r, **st):
        self.add(f"<circle {attrs(cx=cx, cy=cy, r=r, **style(**st))}/>")

    def ellipse(self, cx, cy, rx, ry, **st):
        self.add(f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style(**st))}/>")

    def path(self, d, **st):
        self.add(f"<path {attrs(d=d, **style(**st))}/>")

    def line(self, x1, y1, x2, y2, **st):
        st.setdefault("lc", "round")
        self.add(f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **style(**st))}/>")

    def poly(self, pts, **st):
        p = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts)
        self.add(f"<polygon {attrs(points=p, **style(**st))}/>")

    def shadow(self, cx, cy, rx, ry, op=0.18):
        self.ellipse(cx, cy, rx, ry, fill="#3a2a20", op=op)

    def text(self):
        d = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{d}{"".join(self.body)}</svg>\n')

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2, sort_keys=False)
        f.write("\n")


def shade(hex_colour, k):
    """Lighter (k > 0) or darker (k < 0) version of a colour."""
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    if k >= 0:
        c = [round(v + (255 - v) * k) for v in c]
    else:
        c = [round(v * (1 + k)) for v in c]
    return "#" + "".join(f"{max(0, min(255, v)):02x}" for v in c)


ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")


class PanelSet:
    """Pictures drawn at the size a screen shows them, so rounded corners keep
    their shape: each registers with @panel(name, w, h), and write() saves
    them all as name.svg in the folder."""

    def __init__(self, folder):
        self.folder = folder
        self.panels = {}

    def panel(self, name, w, h):
        def wrap(draw):
            self.panels[name] = (w, h, draw)
            return draw
        return wrap

    def write(self):
        os.makedirs(self.folder, exist_ok=True)
        for name, (w, h, draw) in self.panels.items():
            s = Svg(w, h)
            draw(s)
            s.save(os.path.join(self.folder, name + ".svg"))
