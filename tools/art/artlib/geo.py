"""Country shapes projected onto globes and flat maps, as SVG path data."""
import json
import math
import os

from .svgkit import fmt

_HERE = os.path.dirname(os.path.abspath(__file__))
_DATA = os.path.join(_HERE, "..", "maps", "continents.json")
_countries = None

CONTINENTS = ("europe", "asia", "america", "africa", "oceania")


def countries():
    global _countries
    if _countries is None:
        with open(_DATA) as f:
            _countries = json.load(f)["countries"]
    return _countries


def _densify(ring, max_step=1.0):
    out = [ring[0]]
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        # a step across the antimeridian is a short step, not a trip round the world
        if x1 - x0 > 180:
            x1 -= 360
        elif x0 - x1 > 180:
            x1 += 360
        n = max(1, int(math.ceil(max(abs(x1 - x0), abs(y1 - y0)) / max_step)))
        for k in range(1, n + 1):
            out.append((x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n))
    return out


def _rdp(pts, tol):
    if len(pts) < 3:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        ax, ay = pts[a]
        bx, by = pts[b]
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy)
        best, idx = -1.0, -1
        for i in range(a + 1, b):
            px, py = pts[i]
            if norm == 0:
                dist = math.hypot(px - ax, py - ay)
            else:
                dist = abs(dy * px - dx * py + bx * ay - by * ax) / norm
            if dist > best:
                best, idx = dist, i
        if best > tol and idx > 0:
            keep[idx] = True
            stack.append((a, idx))
            stack.append((idx, b))
    return [p for p, k in zip(pts, keep) if k]


def _area(pts):
    return 0.5 * abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1])))


def _ring_d(pts):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"


class Orthographic:
    """A globe seen from above (lon0, lat0), radius r, centre (cx, cy).
    Points behind the horizon are pulled onto the rim, which is close enough
    to a real clip for densified rings."""

    def __init__(self, lon0, lat0, cx, cy, r):
        self.lon0 = math.radians(lon0)
        self.lat0 = math.radians(lat0)
        self.cx, self.cy, self.r = cx, cy, r

    def project(self, lon, lat):
        lam, phi = math.radians(lon), math.radians(lat)
        dl = lam - self.lon0
        x = math.cos(phi) * math.sin(dl)
        y = math.cos(self.lat0) * math.sin(phi) - math.sin(self.lat0) * math.cos(phi) * math.cos(dl)
        vis = math.sin(self.lat0) * math.sin(phi) + math.cos(self.lat0) * math.cos(phi) * math.cos(dl)
        if vis < 0:
            n = math.hypot(x, y) or 1.0
            x, y = x / n, y / n
        return self.cx + self.r * x, self.cy - self.r * y, vis >= 0


class NaturalEarth:
    """Natural Earth I projection (Savric et al.), scaled to a given width."""

    def __init__(self, cx, cy, width, lon0=10):
        self.cx, self.cy = cx, cy
        self.k = width / (2 * 2.7354)  # x runs from -2.7354 to 2.7354 before scaling
        self.lon0 = lon0

    def project(self, lon, lat):
        lon = ((lon - self.lon0 + 180) % 360) - 180
        lam, phi = math.radians(lon), math.radians(lat)
        p2 = phi * phi
        p4 = p2 * p2
        x = lam * (0.8707 - 0.131979 * p2 + p4 * (-0.013791 + p4 * (0.003971 * p2 - 0.001529 * p4)))
        y = phi * (1.007226 + p2 * (0.015085 + p4 * (-0.044475 + 0.028874 * p2 - 0.005916 * p4)))
        return self.cx + self.k * x, self.cy - self.k * y, True


def land_d(proj, select=lambda c: True, tol=0.7, min_area=6.0, bbox=None):
    """Path data of the chosen countries' rings under a projection.
    Rings that lie wholly behind a globe are dropped; rings smaller than
    min_area square pixels after simplification too."""
    parts = []
    for c in countries():
        if not select(c):
            continue
        for ring in c["rings"]:
            if isinstance(proj, NaturalEarth):
                # Rings that cross the antimeridian after recentring would
                # smear across the map: skip their far pieces.
                lons = [((x - proj.lon0 + 180) % 360) - 180 for x, _ in ring]
                if max(lons) - min(lons) > 300:
                    continue
            pts = []
            any_vis = False
            for lon, lat in _densify(ring):
                x, y, vis = proj.project(lon, lat)
                any_vis |= vis
                pts.append((x, y))
            if not any_vis:
                continue
            pts = _rdp(pts, tol)
            if len(pts) < 3 or _area(pts) < min_area:
                continue
            if bbox:
                x0, y0, x1, y1 = bbox
                if max(p[0] for p in pts) < x0 or min(p[0] for p in pts) > x1:
                    continue
                if max(p[1] for p in pts) < y0 or min(p[1] for p in pts) > y1:
                    continue
            parts.append(_ring_d(pts))
    return " ".join(parts)


def in_continent(*names):
    return lambda c: c["continent"] in names


def not_continent(*names):
    return lambda c: c["continent"] not in names


def extent(proj, select):
    xs, ys = [], []
    for c in countries():
        if not select(c):
            continue
        for ring in c["rings"]:
            for lon, lat in ring:
                x, y, vis = proj.project(lon, lat)
                if vis:
                    xs.append(x)
                    ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)
