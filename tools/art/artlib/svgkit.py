"""Small helpers for writing SVG by hand: documents, smooth curves, shapes."""
import math
import random


def fmt(v):
    """Short decimal text for coordinates (two decimals, no trailing zeros)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def doc(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(rx)}" {attrs(**kw)}/>')


def group(body, **kw):
    return f'<g {attrs(**kw)}>{body}</g>'


def polyline_d(pts, close=False):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def smooth_d(pts, close=False):
    """Catmull-Rom spline through pts as cubic Bezier path data."""
    n = len(pts)
    if n < 3:
        return polyline_d(pts, close)
    d = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if close or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if close or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    if close:
        d.append("Z")
    return " ".join(d)


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5, units=None):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"'
                + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    u = f' gradientUnits="{units}"' if units else ""
    return (f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{u}>'
            f'{s}</radialGradient>')


class Wave:
    """A hill crest: y(x) = base - sum of sines, seeded so it is repeatable."""

    def __init__(self, width, base, amps, seed):
        rnd = random.Random(seed)
        self.width = width
        self.base = base
        self.comps = [(a, f * rnd.uniform(0.8, 1.25), rnd.uniform(0, 2 * math.pi))
                      for a, f in amps]

    def y(self, x):
        return self.base - sum(a * math.sin(2 * math.pi * f * x / self.width + p)
                               for a, f, p in self.comps)

    def area_d(self, bottom, step=36):
        xs = list(range(-step, self.width + 2 * step, step))
        pts = [(x, self.y(x)) for x in xs]
        d = smooth_d(pts)
        return d + f" L{fmt(xs[-1])} {fmt(bottom)} L{fmt(xs[0])} {fmt(bottom)} Z"


def rounded_polygon_d(pts, r):
    """Closed polygon with its corners rounded by radius r (quadratic joins)."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        k1 = min(r, l1 / 2) / l1
        k2 = min(r, l2 / 2) / l2
        a = (p1[0] + v1[0] * k1, p1[1] + v1[1] * k1)
        b = (p1[0] + v2[0] * k2, p1[1] + v2[1] * k2)
        out.append((a, p1, b))
    d = [f"M{fmt(out[0][0][0])} {fmt(out[0][0][1])}"]
    for i, (a, p, b) in enumerate(out):
        if i:
            d.append(f"L{fmt(a[0])} {fmt(a[1])}")
        d.append(f"Q{fmt(p[0])} {fmt(p[1])} {fmt(b[0])} {fmt(b[1])}")
    d.append("Z")
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_d(cx, cy, w):
    """Heart shape centred on (cx, cy), about w wide and 0.9 w high."""
    s = w / 100.0

    def p(x, y):
        return f"{fmt(cx + x * s)} {fmt(cy + y * s)}"
    return (f"M{p(0, 42)} C{p(-8, 35)} {p(-50, 8)} {p(-50, -18)} "
            f"C{p(-50, -36)} {p(-37, -46)} {p(-24, -46)} "
            f"C{p(-12, -46)} {p(-4, -39)} {p(0, -30)} "
            f"C{p(4, -39)} {p(12, -46)} {p(24, -46)} "
            f"C{p(37, -46)} {p(50, -36)} {p(50, -18)} "
            f"C{p(50, 8)} {p(8, 35)} {p(0, 42)} Z")


def gear_d(cx, cy, r_out, r_in, teeth, hole=None, tooth_frac=0.5):
    """Gear outline as one path; hole radius cut out with the even-odd rule."""
    pts = []
    step = 2 * math.pi / teeth
    half = step * tooth_frac / 2
    for i in range(teeth):
        a = i * step
        for ang, r in ((a - step / 2 + half * 0.35, r_in), (a - half, r_out),
                       (a + half, r_out), (a + step / 2 - half * 0.35, r_in)):
            pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    d = rounded_polygon_d(pts, (r_out - r_in) * 0.35)
    if hole:
        d += (f" M{fmt(cx + hole)} {fmt(cy)} A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx - hole)} {fmt(cy)}"
              f" A{fmt(hole)} {fmt(hole)} 0 1 0 {fmt(cx + hole)} {fmt(cy)} Z")
    return d


def circle_d(cx, cy, r, ccw=False):
    sweep = 0 if ccw else 1
    return (f"M{fmt(cx + r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 {sweep} {fmt(cx - r)} {fmt(cy)} "
            f"A{fmt(r)} {fmt(r)} 0 1 {sweep} {fmt(cx + r)} {fmt(cy)} Z")


def crescent_d(cx, cy, r, ox, oy, r2, samples=160):
    """Disc (cx, cy, r) less the disc (cx + ox, cy + oy, r2), as one outline."""
    bx, by = cx + ox, cy + oy
    outer = []
    inner = []
    for i in range(samples):
        a = 2 * math.pi * i / samples
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        outer.append(((px - bx) ** 2 + (py - by) ** 2 > r2 * r2, (px, py)))
        qx, qy = bx + r2 * math.cos(a), by + r2 * math.sin(a)
        inner.append(((qx - cx) ** 2 + (qy - cy) ** 2 < r * r, (qx, qy)))

    def run(flags):
        # the points of the one contiguous run that is True, in order
        n = len(flags)
        start = next(i for i in range(n) if flags[i][0] and not flags[i - 1][0])
        out = []
        i = start
        while flags[i % n][0]:
            out.append(flags[i % n][1])
            i += 1
        return out

    pts = run(outer) + list(reversed(run(inner)))
    return polyline_d(pts, close=True)
