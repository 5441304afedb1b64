#!/usr/bin/python3
"""Turn Natural Earth country shapes (npm package world-atlas, 1:110m) into
tools/art/maps/continents.json: one entry per country with its continent and
its rings in degrees, rounded to 0.01. The art generator projects these onto
globes and flat maps; it never needs the npm package itself."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "node_modules", "world-atlas", "countries-110m.json")

# Countries that a centroid rule would put on the wrong continent, or that
# players expect elsewhere (Russia and Cyprus in Europe, Turkey in Asia).
OVERRIDES = {
    "Russia": "europe", "Cyprus": "europe", "N. Cyprus": "europe",
    "Turkey": "asia", "Georgia": "asia", "Armenia": "asia", "Azerbaijan": "asia",
    "Kazakhstan": "asia", "Greenland": "america", "Iceland": "europe",
    "Egypt": "africa", "Madagascar": "africa", "Indonesia": "asia",
    "Timor-Leste": "asia", "Papua New Guinea": "oceania",
    "Fr. S. Antarctic Lands": "none", "Antarctica": "none",
    "Falkland Is.": "america", "Fiji": "oceania", "New Caledonia": "oceania",
    "Vanuatu": "oceania", "Solomon Is.": "oceania", "New Zealand": "oceania",
    "Australia": "oceania", "Israel": "asia", "Eritrea": "africa", "Palestine": "asia",
    "Lebanon": "asia", "Jordan": "asia", "Syria": "asia",
}


def decode(topo):
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    return arcs


def ring(arcs, idx):
    out = []
    for i in idx:
        pts = arcs[i] if i >= 0 else list(reversed(arcs[~i]))
        out.extend(pts if not out else pts[1:])
    return out


def clip_ring(ring, lon, keep_west):
    """Sutherland-Hodgman clip of one ring against the meridian `lon`."""
    def inside(p):
        return p[0] < lon if keep_west else p[0] >= lon

    def cut(a, b):
        t = (lon - a[0]) / (b[0] - a[0])
        return (lon, a[1] + t * (b[1] - a[1]))

    out = []
    for i, cur in enumerate(ring):
        prev = ring[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cut(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(cut(prev, cur))
    return out


# Russia is split at the Urals (60 degrees east): its European part belongs to
# the Europe silhouette, the rest to Asia's.
SPLIT = {"Russia": (60.0, "europe", "asia")}
OVERSEAS = {"France"}


def continent(name, rings):
    if name in OVERRIDES:
        return OVERRIDES[name]
    pts = [p for r in rings for p in r]
    lon = sum(p[0] for p in pts) / len(pts)
    lat = sum(p[1] for p in pts) / len(pts)
    if lat < -60:
        return "none"
    if lon < -25:
        return "america"
    if lon > 110 and lat < -10:
        return "oceania"
    if lat > 35 and lon < 45:
        return "europe"
    if lon < 52 and lat < 37 and not (lon > 34 and lat > 12):
        return "africa"
    return "asia"


def main():
    topo = json.load(open(SRC))
    arcs = decode(topo)
    out = []
    for g in topo["objects"]["countries"]["geometries"]:
        if g["type"] == "Polygon":
            polys = [g["arcs"]]
        elif g["type"] == "MultiPolygon":
            polys = g["arcs"]
        else:
            continue
        rings = [ring(arcs, r) for poly in polys for r in poly]
        name = g["properties"]["name"]
        if name in SPLIT:
            lon, west, east = SPLIT[name]
            # its far east lies past the antimeridian: count it as east of 180
            rings = [[(x + 360 if x < 0 else x, y) for x, y in r] for r in rings]
            pieces = [(f"{name} ({west})", west, [clip_ring(r, lon, True) for r in rings]),
                      (f"{name} ({east})", east, [clip_ring(r, lon, False) for r in rings])]
        elif name in OVERSEAS:
            # overseas parts (French Guiana) are drawn with the land they lie in
            home = continent(name, rings)
            near, far = [], []
            for r in rings:
                (far if continent("", [r]) != home else near).append(r)
            pieces = [(name, home, near)] + ([(f"{name} (overseas)", continent("", far), far)] if far else [])
        else:
            pieces = [(name, continent(name, rings), rings)]
        for pname, cont, prings in pieces:
            prings = [r for r in prings if len(r) >= 3]
            if cont == "none" or not prings:
                continue
            out.append({
                "name": pname,
                "continent": cont,
                "rings": [[[round(x, 2), round(y, 2)] for x, y in r] for r in prings],
            })
    out.sort(key=lambda c: c["name"])
    dest = os.path.join(HERE, "continents.json")
    with open(dest, "w") as f:
        json.dump({"source": "world-atlas 2.0.2 countries-110m (Natural Earth, public domain)",
                   "countries": out}, f, separators=(",", ":"))
    if "-v" in sys.argv:
        for c in out:
            print(c["continent"], c["name"])


if __name__ == "__main__":
    main()
