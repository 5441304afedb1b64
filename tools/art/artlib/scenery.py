"""Background pictures: the back layer (sky, sun or moon, a globe or a map)
and the front layer (hills with landmarks), by day and by night.

Geometry shared with the layout of the background view:
- back pictures are BACK_W x BACK_H and are drawn from the top of the canvas;
  they stretch only in the band between BACK_TOP and BACK_H - BACK_BOTTOM,
  which holds nothing but the sky gradient;
- front pictures are FRONT_W x FRONT_H; their bottom edge lies 20 units below
  the bottom of the back picture and they stretch upwards only in their top
  FRONT_H - FRONT_BOTTOM rows, which are transparent.
"""
import math
import random

from . import geo
from .palette import HILLS, PALETTE, REGION, darken, lighten, mix
from .svgkit import (Wave, circle, circle_d, crescent_d, doc, ellipse, fmt, gear_d, group,
                     linear_gradient, path, polyline_d, radial_gradient, rect,
                     rounded_polygon_d, smooth_d, star_points)

BACK_W, BACK_H = 1080, 980
BACK_TOP, BACK_BOTTOM = 340, 560          # sliced borders of the back pictures
MAP_TOP, MAP_BOTTOM = 720, 180            # the world map sits higher up
FRONT_W, FRONT_H = 1080, 560
FRONT_BOTTOM = 480                        # rows 0..80 of a front are empty and stretch

BAND = (BACK_TOP, BACK_H - BACK_BOTTOM)
# The sun (or the moon) of every back picture but the game's: its centre and radius on the picture, which
# hangs from the canvas's top, centred across. gen.py writes it to resources/Sprites/Background/sky.json for
# the code that keeps titles and buttons off it.
SUN_X, SUN_Y, SUN_R = 294, 100, 38


# ---------------------------------------------------------------- sky parts

def sky(theme, gid="sky"):
    p = PALETTE[theme]
    defs = linear_gradient(gid, [(0, p["sky_top"]), (0.55, p["sky_mid"]), (1, p["sky_bottom"])])
    return defs, rect(0, 0, BACK_W, BACK_H, fill=f"url(#{gid})")


def cloud(cx, cy, s, fill, opacity):
    body = (rect(cx - 86 * s, cy - 26 * s, 172 * s, 52 * s, rx=26 * s)
            + circle(cx - 40 * s, cy - 24 * s, 36 * s)
            + circle(cx + 12 * s, cy - 40 * s, 48 * s)
            + circle(cx + 58 * s, cy - 18 * s, 30 * s))
    return group(body, fill=fill, opacity=opacity)


def sun(cx, cy, r, theme):
    p = PALETTE[theme]
    if theme == "day":
        return (circle(cx, cy, r * 1.7, fill=p["sun_glow"], opacity=0.16)
                + circle(cx, cy, r * 1.4, fill=p["sun_glow"], opacity=0.3)
                + circle(cx, cy, r, fill=p["sun"]))
    # a crescent moon: a disc with an offset disc taken away
    d = crescent_d(cx, cy, r, r * 0.42, -r * 0.28, r * 0.86)
    return (circle(cx, cy, r * 1.7, fill=p["sun_glow"], opacity=0.06)
            + circle(cx, cy, r * 1.4, fill=p["sun_glow"], opacity=0.08)
            + path(d, fill=p["sun"]))


def sparkle_d(cx, cy, s):
    k = s * 0.22
    return (f"M{fmt(cx)} {fmt(cy - s)} Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + s)} {fmt(cy)} "
            f"Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + s)} "
            f"Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - s)} {fmt(cy)} "
            f"Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - s)} Z")


def night_stars(seed, keep_out=(), count=70, rows=((24, BACK_TOP - 12), (BAND[1] + 12, 760))):
    """Small dots and a few sparkles, outside the stretch band and the
    circles given in keep_out (cx, cy, r)."""
    rnd = random.Random(seed)
    out = []
    tries = 0
    while len(out) < count and tries < count * 40:
        tries += 1
        y0, y1 = rows[rnd.randrange(len(rows))]
        x, y = rnd.uniform(20, BACK_W - 20), rnd.uniform(y0, y1)
        if any(math.hypot(x - cx, y - cy) < r for cx, cy, r in keep_out):
            continue
        if rnd.random() < 0.12:
            out.append(path(sparkle_d(x, y, rnd.uniform(7, 12)), fill="#FFE9B0",
                            opacity=round(rnd.uniform(0.7, 1.0), 2)))
        else:
            out.append(circle(x, y, rnd.uniform(1.4, 3.0), fill="#FFF4D6",
                              opacity=round(rnd.uniform(0.35, 0.95), 2)))
    return "".join(out)


def clouds(theme, spots):
    p = PALETTE[theme]
    out = []
    for cx, cy, s, a in spots:
        out.append(cloud(cx, cy, s, p["cloud"], a if theme == "day" else a * 0.55))
    return "".join(out)


# Cloud spots that keep clear of the stretch band: (cx, cy, scale, opacity).
TOP_CLOUDS = [(170, 262, 0.95, 0.95), (640, 300, 0.6, 0.7), (1010, 170, 0.7, 0.8)]
LOW_CLOUDS = [(120, 560, 0.75, 0.85), (985, 520, 0.85, 0.9)]


# ---------------------------------------------------------------- globes

def globe(theme, cx, cy, r, lon0, lat0, highlight=None, coloured=False, gid="g"):
    """A globe with its land; `highlight` is a continent drawn in its region
    colour, `coloured` draws every continent in its own colour."""
    p = PALETTE[theme]
    reg = REGION[theme]
    proj = geo.Orthographic(lon0, lat0, cx, cy, r)
    defs = f'<clipPath id="{gid}clip"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    body = circle(cx, cy, r, fill=p["ocean"])
    land = []
    if coloured:
        for cont in geo.CONTINENTS:
            d = geo.land_d(proj, geo.in_continent(cont))
            land.append(path(d, fill=reg[cont], stroke=reg[cont], stroke_width=0.8,
                             stroke_linejoin="round"))
    else:
        muted = p["land"]
        others = geo.not_continent(highlight) if highlight else (lambda c: True)
        land.append(path(geo.land_d(proj, others), fill=muted, stroke=muted,
                         stroke_width=0.8, stroke_linejoin="round"))
        if highlight:
            col = reg[highlight]
            d = geo.land_d(proj, geo.in_continent(highlight))
            # a light outline first, so the continent stands out from the sea
            land.append(path(d, fill="none", stroke=p["globe_rim"], stroke_width=6, stroke_linejoin="round",
                             opacity=0.9 if theme == "day" else 0.5))
            land.append(path(d, fill=col, stroke=col, stroke_width=1.0, stroke_linejoin="round"))
    body += group("".join(land), clip_path=f"url(#{gid}clip)")
    # flat light and shade: a lighter lune at the top left, a darker one at the bottom right
    shade = "#0B2A55" if theme == "day" else "#000814"
    body += group(path(circle_d(cx, cy, r) + " " + circle_d(cx - r * 0.16, cy - r * 0.16, r * 1.02, ccw=True),
                       fill=shade, opacity=0.16 if theme == "day" else 0.3, fill_rule="evenodd"),
                  clip_path=f"url(#{gid}clip)")
    # a glint: a short arc just inside the rim, top left
    a0, a1 = math.radians(200), math.radians(250)
    rr = r * 0.86
    body += path(f"M{fmt(cx + rr * math.cos(a0))} {fmt(cy + rr * math.sin(a0))} "
                 f"A{fmt(rr)} {fmt(rr)} 0 0 1 {fmt(cx + rr * math.cos(a1))} {fmt(cy + rr * math.sin(a1))}",
                 fill="none", stroke="#FFFFFF", stroke_width=r * 0.05, stroke_linecap="round",
                 opacity=0.45 if theme == "day" else 0.2)
    body += circle(cx, cy, r - 3, fill="none", stroke=p["globe_rim"], stroke_width=6,
                   opacity=0.8 if theme == "day" else 0.35)
    halo = circle(cx, cy, r + 22, fill=p["globe_rim"], opacity=0.14 if theme == "day" else 0.06)
    return defs, halo + body


def orbit(cx, cy, rx, ry, angle, theme, front):
    """A tilted ring round the globe: the whole ring (drawn before the globe,
    which hides its back) or its front half (drawn after the globe)."""
    col = "#FFFFFF" if theme == "day" else "#FFE29A"
    if front:
        d = f"M{fmt(cx - rx)} {fmt(cy)} A{fmt(rx)} {fmt(ry)} 0 0 0 {fmt(cx + rx)} {fmt(cy)}"
    else:
        d = (f"M{fmt(cx - rx)} {fmt(cy)} A{fmt(rx)} {fmt(ry)} 0 1 1 {fmt(cx + rx)} {fmt(cy)} "
             f"A{fmt(rx)} {fmt(ry)} 0 1 1 {fmt(cx - rx)} {fmt(cy)}")
    return path(d, fill="none", stroke=col, stroke_width=5, stroke_linecap="round",
                opacity=0.8 if theme == "day" else 0.6, transform=f"rotate({angle} {cx} {cy})")


def plane(x, y, s, angle, theme):
    col = "#FFFFFF" if theme == "day" else "#FFE29A"
    d = ("M-30 0 L26 -6 Q36 -6 36 0 Q36 6 26 6 L-30 0 Z "
         "M2 -4 L-10 -26 L-2 -26 L16 -4 Z M2 4 L-10 26 L-2 26 L16 4 Z "
         "M-24 -1 L-32 -12 L-26 -12 L-16 -1 Z M-24 1 L-32 12 L-26 12 L-16 1 Z")
    return path(d, fill=col, transform=f"translate({x} {y}) rotate({angle}) scale({s})")


def balloon(x, y, s, theme):
    a, b = ("#FF8A3D", "#FFC53D") if theme == "day" else ("#E9A93A", "#FFD36B")
    basket = "#B5673A" if theme == "day" else "#8A5A3A"
    rope = "#FFFFFF" if theme == "day" else "#C9D6EA"
    env = "M0 -62 C36 -62 56 -36 56 -8 C56 20 26 38 14 56 L-14 56 C-26 38 -56 20 -56 -8 C-56 -36 -36 -62 0 -62 Z"
    stripes = "M0 -62 C16 -50 22 -24 22 -6 C22 22 10 42 6 56 L-6 56 C-10 42 -22 22 -22 -6 C-22 -24 -16 -50 0 -62 Z"
    body = (path(env, fill=a) + path(stripes, fill=b)
            + path("M-12 58 L-10 74 M12 58 L10 74", stroke=rope, stroke_width=2.5, fill="none")
            + rect(-13, 72, 26, 18, rx=4, fill=basket))
    return group(body, transform=f"translate({x} {y}) scale({s})")


# ---------------------------------------------------------------- the world map

def world_map(theme, cx, cy, width):
    p = PALETTE[theme]
    reg = REGION[theme]
    proj = geo.NaturalEarth(cx, cy, width)
    # outline of the whole projected sphere, and a graticule
    edge = []
    for lat in range(-90, 91, 3):
        edge.append(proj.project(-179.999 + proj.lon0, lat)[:2])
    for lat in range(90, -91, -3):
        edge.append(proj.project(179.999 + proj.lon0, lat)[:2])
    out = path(smooth_d(edge, close=True), fill="#FFFFFF" if theme == "day" else "#7FB3E6",
               opacity=0.22 if theme == "day" else 0.08)
    grat = []
    for lat in range(-60, 61, 30):
        pts = [proj.project(lon + proj.lon0, lat)[:2] for lon in range(-180, 181, 6)]
        grat.append(smooth_d(pts))
    for lon in range(-150, 181, 30):
        pts = [proj.project(lon + proj.lon0 - 0.001, lat)[:2] for lat in range(-90, 91, 6)]
        grat.append(smooth_d(pts))
    out += path(" ".join(grat), fill="none", stroke="#FFFFFF", stroke_width=1.5,
                opacity=0.35 if theme == "day" else 0.12)
    for cont in geo.CONTINENTS:
        d = geo.land_d(proj, geo.in_continent(cont), tol=0.6, min_area=4)
        out += path(d, fill=reg[cont], stroke=reg[cont], stroke_width=0.8, stroke_linejoin="round")
    return out


# ---------------------------------------------------------------- landmarks
# Each is drawn with its base at (0, 0) and grows upwards (negative y).

def eiffel(col, light):
    d = ("M-62 0 C-40 -52 -20 -140 -10 -262 L10 -262 C20 -140 40 -52 62 0 L38 0 "
         "C30 -30 16 -46 0 -46 C-16 -46 -30 -30 -38 0 Z")
    return (path(d, fill=col) + rect(-40, -104, 80, 12, rx=4, fill=col)
            + rect(-26, -182, 52, 10, rx=4, fill=col) + rect(-3, -300, 6, 44, rx=3, fill=col)
            + rect(-14, -268, 28, 10, rx=4, fill=col))


def windmill(col, light, angle=18):
    body = path("M-30 0 L-20 -132 L20 -132 L30 0 Z", fill=col)
    body += path("M-24 -132 Q0 -168 24 -132 Z", fill=col)
    body += rect(-9, -40, 18, 40, rx=9, fill=light)
    blades = ""
    for k in range(4):
        blades += group(rect(-5, -104, 10, 104, rx=5, fill=col)
                        + rect(5, -100, 26, 70, rx=4, fill=col),
                        transform=f"rotate({angle + 90 * k})")
    body += group(blades + circle(0, 0, 10, fill=light), transform="translate(0 -132)")
    return body


def pagoda(col, light):
    out = ""
    widths = [150, 126, 102, 80]
    y = 0
    out += rect(-58, -46, 116, 46, fill=col)
    y = -46
    for i, w in enumerate(widths):
        roof = (f"M{-w / 2 - 16} {y} Q{-w / 2 + 10} {y - 8} {-w / 2 + 14} {y - 24} L{w / 2 - 14} {y - 24} "
                f"Q{w / 2 - 10} {y - 8} {w / 2 + 16} {y} Z")
        out += path(roof, fill=col)
        y -= 24
        if i < len(widths) - 1:
            bw = widths[i + 1] * 0.62
            out += rect(-bw / 2, y - 30, bw, 30, fill=col)
            out += rect(-8, y - 24, 16, 18, rx=3, fill=light)
            y -= 30
    out += rect(-4, y - 44, 8, 44, rx=4, fill=col) + circle(0, y - 46, 7, fill=col)
    out += rect(-12, -34, 24, 34, rx=4, fill=light)
    return out


def fuji(col, snow):
    d = "M-250 0 C-150 -60 -80 -150 -40 -196 Q0 -214 40 -196 C80 -150 150 -60 250 0 Z"
    cap = ("M-40 -196 Q0 -214 40 -196 C52 -182 62 -170 72 -158 L50 -148 L34 -162 L16 -140 "
           "L-2 -160 L-20 -140 L-36 -160 L-56 -146 L-72 -158 C-62 -170 -52 -182 -40 -196 Z")
    return path(d, fill=col) + path(cap, fill=snow)


def cactus(col):
    s = dict(stroke=col, stroke_linecap="round", stroke_linejoin="round", fill="none")
    return (path("M0 0 L0 -180", stroke_width=38, **s)
            + path("M-50 -80 L-50 -112 M-50 -80 Q-50 -58 -20 -58 L0 -58", stroke_width=26, **s)
            + path("M48 -100 L48 -146 M48 -100 Q48 -80 20 -80 L0 -80", stroke_width=26, **s))


def skyline(col, win, lit):
    out = ""
    blds = [(-120, 46, 150), (-70, 40, 210), (-26, 50, 300), (28, 44, 180), (74, 52, 240), (122, 40, 130)]
    rnd = random.Random(7)
    for x, w, h in blds:
        out += rect(x - w / 2, -h, w, h, fill=col)
        for wy in range(int(-h + 22), -16, 26):
            for wx in (x - w / 4 - 4, x + w / 4 - 4):
                on = rnd.random() < (0.45 if lit else 0.0)
                if lit and not on:
                    continue
                out += rect(wx, wy, 8, 12, rx=2, fill=win, opacity=1 if lit else 0.35)
    # the tall one gets a stepped top and a spire
    out += rect(-40, -318, 28, 18, fill=col) + rect(-30, -340, 8, 22, fill=col) + rect(-27.5, -380, 3, 40, fill=col)
    return out


def acacia(col):
    trunk = path("M-6 0 L-4 -90 L-40 -150 M-4 -90 L30 -160 M-4 -110 L-2 -170", stroke=col, stroke_width=14,
                 stroke_linecap="round", stroke_linejoin="round", fill="none")
    canopy = (ellipse(-56, -168, 86, 26, fill=col) + ellipse(40, -178, 96, 30, fill=col)
              + ellipse(-6, -196, 90, 28, fill=col))
    return trunk + canopy


def pyramids(col, light):
    out = ""
    for x, s in ((-90, 1.0), (70, 0.72)):
        w, h = 170 * s, 150 * s
        out += path(f"M{x - w / 2} 0 L{x} {-h} L{x + w / 2} 0 Z", fill=col)
        out += path(f"M{x} {-h} L{x + w / 2} 0 L{x + w * 0.12} 0 Z", fill=light)
    return out


def palm(col, lean=1):
    trunk = path(f"M0 0 Q{-10 * lean} -120 {28 * lean} -230", stroke=col, stroke_width=18,
                 stroke_linecap="round", fill="none")
    tx, ty = 28 * lean, -230
    leaves = ""
    for ang, ln in ((-160, 120), (-120, 110), (-60, 110), (-20, 120), (20, 96), (160, 96)):
        a = math.radians(ang)
        ex, ey = tx + ln * math.cos(a) * lean, ty + ln * math.sin(a) + 30
        mx, my = tx + ln * 0.5 * math.cos(a) * lean, ty + ln * 0.5 * math.sin(a) - 26
        leaves += path(f"M{fmt(tx)} {fmt(ty)} Q{fmt(mx)} {fmt(my)} {fmt(ex)} {fmt(ey)} "
                       f"Q{fmt(mx + 8)} {fmt(my + 22)} {fmt(tx)} {fmt(ty)} Z", fill=col)
    return trunk + leaves + circle(tx, ty + 6, 9, fill=col)


def opera(col, shells):
    base = rect(-150, -26, 300, 26, fill=col)
    out = ""
    for x, h, w in ((-100, 100, 80), (-40, 140, 96), (30, 120, 90), (92, 84, 70)):
        out += path(f"M{x - w / 2} -26 Q{x - w * 0.42} {-26 - h} {x + w / 2} {-26 - h} "
                    f"Q{x + w * 0.1} {-26 - h * 0.4} {x + w * 0.18} -26 Z", fill=shells)
    return base + out


def round_tree(col, trunk, s=1.0):
    return (rect(-4 * s, -34 * s, 8 * s, 34 * s, rx=3 * s, fill=trunk)
            + circle(0, -50 * s, 26 * s, fill=col) + circle(-14 * s, -38 * s, 18 * s, fill=col)
            + circle(15 * s, -40 * s, 18 * s, fill=col))


def pine(col, s=1.0):
    return path(f"M0 {-120 * s} L{34 * s} {-40 * s} L{14 * s} {-40 * s} L{40 * s} 0 L{-40 * s} 0 "
                f"L{-14 * s} {-40 * s} L{-34 * s} {-40 * s} Z", fill=col)


def pennant(pole, flag, h=150, wave=1):
    return (rect(-3, -h, 6, h, rx=3, fill=pole) + circle(0, -h - 4, 6, fill=pole)
            + path(f"M3 {-h + 2} Q{40} {-h - 8 * wave} {78} {-h + 18} Q{40} {-h + 26} 3 {-h + 46} Z", fill=flag))


def ground_y(wave, x, foot):
    """The lowest crest point under a footprint (x - foot .. x + foot), so a
    flat base never floats above a dip of its hill."""
    return max(wave.y(x + dx) for dx in range(-foot, foot + 1, 6))


def place(shape, x, y, s=1.0, flip=False):
    sx = -s if flip else s
    return group(shape, transform=f"translate({fmt(x)} {fmt(y + 6)}) scale({fmt(sx)} {fmt(s)})")


# ---------------------------------------------------------------- pictures

def back_picture(theme, kind, seed=1):
    """kind: 'menu', a continent name, 'world', 'game', 'result', 'settings', 'apps'."""
    defs, body = sky(theme)
    p = PALETTE[theme]
    is_day = theme == "day"
    # The sun (or the moon) sits in the gap of the menu bar, between the button at its left edge and the four
    # at its right, where no title or button ever covers it, on every screen shape; smaller than the buttons,
    # so that it does not pass for one. The game window's display
    # spans that gap and its prompt runs across the sky below, so the game's sky has none.
    sun_xy = (SUN_X, SUN_Y, SUN_R)
    has_sun = kind != "game"
    keep_out = [(sun_xy[0], sun_xy[1], 120)]
    globe_at = None
    top, bottom = BACK_TOP, BACK_BOTTOM

    if kind == "menu":
        globe_at = dict(cx=540, cy=640, r=196, lon0=-18, lat0=24, coloured=True)
    elif kind in geo.CONTINENTS:
        # centres sit a little south of each continent, which lifts it into the
        # part of the globe that the hills leave visible
        centre = {"europe": (18, 38), "asia": (92, 24), "america": (-84, 4),
                  "africa": (18, -6), "oceania": (150, -34)}[kind]
        globe_at = dict(cx=540, cy=640, r=196, lon0=centre[0], lat0=centre[1], highlight=kind)
    elif kind == "world":
        top, bottom = MAP_TOP, MAP_BOTTOM

    if globe_at:
        keep_out.append((globe_at["cx"], globe_at["cy"], globe_at["r"] + 40))

    # distant decoration first
    if not is_day:
        rows = ((24, top - 12), (BACK_H - bottom + 12, 760)) if kind != "world" else ((24, 250),)
        body += night_stars(seed, keep_out, count=60 if kind != "world" else 45, rows=rows)
    if has_sun:
        body += sun(*sun_xy, theme)

    if kind == "world":
        body += clouds(theme, [(150, 150, 0.7, 0.9), (560, 120, 0.45, 0.6)])
        body += world_map(theme, 540, 450, 1000)
    else:
        body += clouds(theme, TOP_CLOUDS)
        if kind not in ("result",):
            body += clouds(theme, LOW_CLOUDS)

    if kind == "result":
        cx, cy = 540, 760
        rays = ""
        n = 18
        for i in range(n):
            a0 = 2 * math.pi * i / n
            a1 = a0 + math.pi / n
            R = 900
            rays += (f"M{cx} {cy} L{fmt(cx + R * math.cos(a0))} {fmt(cy + R * math.sin(a0))} "
                     f"L{fmt(cx + R * math.cos(a1))} {fmt(cy + R * math.sin(a1))} Z ")
        defs += radial_gradient("rayfade", [(0, "#FFFFFF", 1), (0.6, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)],
                                cx=cx, cy=cy, r=320, units="userSpaceOnUse")
        defs += (f'<mask id="raymask"><rect x="0" y="{BAND[1]}" width="{BACK_W}" height="{BACK_H}" '
                 f'fill="url(#rayfade)"/></mask>')
        body += group(path(rays, fill="#FFFFFF" if is_day else "#FFE29A"),
                      mask="url(#raymask)", opacity=0.45 if is_day else 0.16)
        body += circle(cx, cy, 150, fill=p["sun_glow"], opacity=0.35 if is_day else 0.1)
        # soft sparkles: the same sky serves the won and the lost run
        rnd = random.Random(seed)
        col = "#FFFFFF" if is_day else "#FFE9B0"
        for k in range(26):
            rows = ((40, top - 20), (BAND[1] + 20, 720))
            y0, y1 = rows[k % 2]
            x, y = rnd.uniform(30, 1050), rnd.uniform(y0, y1)
            if math.hypot(x - sun_xy[0], y - sun_xy[1]) < 110:
                continue
            if k % 3 == 0:
                body += path(sparkle_d(x, y, rnd.uniform(10, 16)), fill=col, opacity=0.85 if is_day else 0.8)
            else:
                body += circle(x, y, rnd.uniform(3, 5), fill=col, opacity=0.6 if is_day else 0.55)

    if kind == "settings":
        col = "#FFFFFF" if is_day else "#9CC7F0"
        op = 0.22 if is_day else 0.08
        body += path(gear_d(150, 640, 130, 104, 10, hole=46), fill=col, opacity=op, fill_rule="evenodd")
        body += path(gear_d(335, 520, 72, 56, 8, hole=26), fill=col, opacity=op, fill_rule="evenodd")
        body += path(gear_d(930, 660, 110, 88, 9, hole=38), fill=col, opacity=op, fill_rule="evenodd")
        body += path(gear_d(720, 540, 56, 42, 8, hole=18), fill=col, opacity=op, fill_rule="evenodd")

    if kind == "apps":
        col = "#FFFFFF" if is_day else "#9CC7F0"
        op = 0.24 if is_day else 0.09
        for x, y, s, a in ((130, 640, 150, -12), (330, 520, 96, 8), (760, 520, 110, -6),
                           (950, 660, 150, 12), (560, 690, 80, 4)):
            body += rect(x - s / 2, y - s / 2, s, s, rx=s * 0.26, fill=col, opacity=op,
                         transform=f"rotate({a} {x} {y})")

    if kind == "game":
        col = "#FFFFFF" if is_day else "#9CC7F0"
        op = 0.26 if is_day else 0.09
        for x, y, s, a in ((140, 660, 1.1, -8), (420, 520, 0.7, 6), (700, 640, 0.9, -4),
                           (960, 520, 0.8, 10), (560, 760, 0.6, 0)):
            fl = (rect(-4, -96, 8, 100, rx=4) +
                  path("M4 -94 Q40 -110 76 -94 Q112 -78 148 -94 L148 -26 Q112 -10 76 -26 Q40 -42 4 -26 Z"))
            body += group(fl, fill=col, opacity=op, transform=f"translate({x - 70 * s} {y + 50 * s}) rotate({a}) scale({s})")

    if globe_at:
        g = globe_at
        gd, gb = globe(theme, g["cx"], g["cy"], g["r"], g["lon0"], g["lat0"],
                       highlight=g.get("highlight"), coloured=g.get("coloured", False), gid="gl")
        defs += gd
        if kind == "menu":
            body += orbit(g["cx"], g["cy"], 290, 66, 14, theme, front=False)
        body += gb
        if kind == "menu":
            body += orbit(g["cx"], g["cy"], 290, 66, 14, theme, front=True)
            body += plane(g["cx"] - 262, g["cy"] - 37, 1.0, -140, theme)
            body += balloon(150, 540, 0.95, theme)
    return doc(BACK_W, BACK_H, body, defs), (0, bottom, 0, top)


def front_picture(theme, kind):
    """Hills with landmarks; the lowest layer is the plain ground colour so
    the picture runs into the colour layer below it."""
    is_day = theme == "day"
    land = {"europe": "green", "asia": "teal", "america": "meadow", "africa": "savanna",
            "oceania": "coast"}.get(kind, "green")
    far, mid, near = HILLS[theme][land]
    ground = PALETTE[theme]["ground"]
    W, H = FRONT_W, FRONT_H
    seed = sum(map(ord, kind))
    w_far = Wave(W, 330, [(26, 1.3), (14, 3.1)], seed)
    w_mid = Wave(W, 386, [(28, 1.0), (12, 2.7)], seed + 1)
    w_near = Wave(W, 444, [(20, 1.6), (9, 3.7)], seed + 2)
    w_ground = Wave(W, 506, [(10, 1.2), (5, 2.5)], seed + 3)
    trunk = darken(near, 0.35) if is_day else darken(near, 0.4)
    tree_mid = darken(mid, 0.12)
    tree_near = darken(near, 0.14)
    light = "#FFE08A" if not is_day else lighten(mid, 0.45)
    body = ""

    layers_behind, layers_far, layers_mid, layers_near = "", "", "", ""
    if kind == "europe":
        layers_mid += place(windmill(tree_mid, light), 178, ground_y(w_mid, 178, 28), 0.95)
        layers_near += place(eiffel(tree_near, light), 900, ground_y(w_near, 900, 60), 1.0)
        layers_mid += place(pine(tree_mid, 0.8), 300, w_mid.y(300)) + place(pine(tree_mid, 0.6), 340, w_mid.y(340))
    elif kind == "asia":
        snow = "#FFFFFF" if is_day else "#9DB7D6"
        # a distant mountain: behind the far hill, which hides its foot
        layers_behind += place(fuji(mix(far, PALETTE[theme]["sky_mid"], 0.35 if is_day else 0.12), snow), 210, w_far.y(210) + 34, 0.95)
        layers_near += place(pagoda(tree_near, light), 905, ground_y(w_near, 905, 60), 1.0)
        layers_mid += place(round_tree(tree_mid, trunk, 0.9), 720, w_mid.y(720))
    elif kind == "america":
        win = "#FFD36B" if not is_day else "#FFFFFF"
        layers_mid += place(skyline(tree_mid, win, not is_day), 880, ground_y(w_mid, 880, 104), 0.72)
        layers_near += place(cactus(tree_near), 150, w_near.y(150), 1.0)
        layers_near += place(cactus(tree_near), 260, w_near.y(260), 0.6, flip=True)
    elif kind == "africa":
        layers_far += place(pyramids(darken(far, 0.12), lighten(far, 0.25) if is_day else lighten(far, 0.12)),
                            200, ground_y(w_far, 200 - 40, 130), 1.0)
        layers_near += place(acacia(tree_near), 890, w_near.y(890), 1.0)
        layers_mid += place(acacia(tree_mid), 330, w_mid.y(330), 0.55)
    elif kind == "oceania":
        shells = "#FFFFFF" if is_day else "#C9D6EA"
        layers_mid += place(opera(darken(mid, 0.15), shells), 880, ground_y(w_mid, 880, 135), 0.9)
        layers_near += place(palm(tree_near), 150, w_near.y(150), 1.0)
        layers_near += place(palm(tree_near, lean=-1), 250, w_near.y(250), 0.7)
    elif kind in ("menu", "world"):
        flags = ["#4C8DF6", "#F25F5C", "#2EBD74", "#F5A524", "#9B6CF6", "#14B8A6"]
        if not is_day:
            flags = [REGION["night"][k] for k in ("europe", "asia", "america", "africa", "oceania", "world")]
        pole = "#FFFFFF" if is_day else "#C9D6EA"
        xs = (110, 250, 830, 970) if kind == "menu" else (90, 200, 310, 770, 880, 990)
        for i, x in enumerate(xs):
            hgt = 150 + 24 * ((i * 7) % 3)
            layers_near += place(pennant(pole, flags[(i * 2) % 6], hgt, wave=1 if i % 2 else -1), x, w_near.y(x), 1.0)
        layers_mid += place(round_tree(tree_mid, trunk, 0.9), 420, w_mid.y(420))
        layers_mid += place(round_tree(tree_mid, trunk, 0.7), 660, w_mid.y(660))
    else:
        layers_mid += place(round_tree(tree_mid, trunk, 1.0), 140, w_mid.y(140))
        layers_mid += place(round_tree(tree_mid, trunk, 0.75), 215, w_mid.y(215))
        layers_near += place(pine(tree_near, 0.9), 930, w_near.y(930))
        layers_near += place(pine(tree_near, 0.65), 990, w_near.y(990))
        layers_mid += place(round_tree(tree_mid, trunk, 0.6), 820, w_mid.y(820))

    body += layers_behind + path(w_far.area_d(H), fill=far) + layers_far
    body += path(w_mid.area_d(H), fill=mid) + layers_mid
    body += path(w_near.area_d(H), fill=near) + layers_near
    body += path(w_ground.area_d(H), fill=ground)
    return doc(W, H, body), (0, FRONT_BOTTOM, 0, 0)
