"""Interface sprites: button faces, stars, hearts, clock, icons, slider,
overlays, frames, region and mode icons, result illustrations, app icons.

Faces and glyphs meant to be tinted by the game are white (or white with
partial alpha where one part must read lighter after tinting)."""
import math

from . import geo
from .palette import PALETTE, REGION, darken, lighten
from .svgkit import (circle, circle_d, crescent_d, doc, ellipse, fmt, gear_d, group, heart_d,
                     linear_gradient, path, radial_gradient, rect, rounded_polygon_d,
                     star_points)

WHITE = "#FFFFFF"


def sprite(name, w, h, body, defs="", border=None):
    return {"name": name, "w": w, "h": h, "svg": doc(w, h, body, defs), "border": border}


# ---------------------------------------------------------------- faces

def faces():
    out = []
    out.append(sprite("button", 128, 128, rect(0, 0, 128, 128, rx=40, fill=WHITE), border=(44, 44, 44, 44)))
    # borders one row short of the radius leave two rows at the widest point of
    # the round ends to stretch, so a taller pill keeps straight sides
    out.append(sprite("button_pill", 160, 112, rect(0, 0, 160, 112, rx=56, fill=WHITE), border=(56, 55, 56, 55)))
    out.append(sprite("button_outline", 128, 128,
                      path("M40 0 H88 A40 40 0 0 1 128 40 V88 A40 40 0 0 1 88 128 H40 A40 40 0 0 1 0 88 V40 "
                           "A40 40 0 0 1 40 0 Z M40 8 A32 32 0 0 0 8 40 V88 A32 32 0 0 0 40 120 H88 "
                           "A32 32 0 0 0 120 88 V40 A32 32 0 0 0 88 8 Z", fill=WHITE, fill_rule="evenodd"),
                      border=(44, 44, 44, 44)))
    out.append(sprite("button_round", 128, 128, circle(64, 64, 64, fill=WHITE)))
    out.append(sprite("panel", 160, 160, rect(0, 0, 160, 160, rx=56, fill=WHITE), border=(60, 60, 60, 60)))
    for theme in ("day", "night"):
        p = PALETTE[theme]
        out.append(sprite(f"button_face_{theme}", 128, 128, rect(0, 0, 128, 128, rx=40, fill=p["face"]),
                          border=(44, 44, 44, 44)))
        out.append(sprite(f"button_primary_{theme}", 128, 128, rect(0, 0, 128, 128, rx=40, fill=p["primary"]),
                          border=(44, 44, 44, 44)))
        out.append(sprite(f"button_accent_{theme}", 128, 128, rect(0, 0, 128, 128, rx=40, fill=p["accent"]),
                          border=(44, 44, 44, 44)))
        out.append(sprite(f"panel_{theme}", 160, 160, rect(0, 0, 160, 160, rx=56, fill=p["face"]),
                          border=(60, 60, 60, 60)))
    # the white overlay of a pressed button is the plain face, tinted (1, 1, 1, 0.3) by the game
    return out


# ---------------------------------------------------------------- stars, hearts

def stars():
    out = []
    for name, size in (("star", 64), ("star_large", 128)):
        c = size / 2
        pts = star_points(c, c + size * 0.03, size * 0.49, size * 0.235)
        out.append(sprite(name, size, size, path(rounded_polygon_d(pts, size * 0.07), fill=WHITE)))
    return out


def hearts():
    out = []
    w, h = 120, 108
    d = heart_d(60, 56, 116)
    for theme in ("day", "night"):
        col = PALETTE[theme]["heart"]
        body = path(d, fill=col)
        body += path("M30 30 Q38 20 48 24", stroke=WHITE, stroke_width=8, stroke_linecap="round",
                     fill="none", opacity=0.55)
        out.append(sprite("heart" if theme == "day" else "heart_night", w, h, body))
    out.append(sprite("heart_white", w, h, path(d, fill=WHITE)))
    # the empty heart: a soft outline that reads on light and dark grounds
    ring = path(d, fill="#8FA3BF", opacity=0.35) + path(heart_d(60, 56, 116), fill="none", stroke="#8FA3BF",
                                                         stroke_width=6, opacity=0.9)
    out.append(sprite("heart_empty", w, h, group(ring, transform="translate(60 56) scale(0.94) translate(-60 -56)")))
    return out


# ---------------------------------------------------------------- clock

def clock():
    s = 168
    c = s / 2
    out = [sprite("clock_back", s, s, circle(c, c, c, fill=WHITE)),
           sprite("clock_fill", s, s, circle(c, c, c - 12, fill=WHITE))]
    ticks = ""
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (c - 34, c - 18) if i % 3 == 0 else (c - 28, c - 18)
        ticks += (f"M{fmt(c + r0 * math.sin(a))} {fmt(c - r0 * math.cos(a))} "
                  f"L{fmt(c + r1 * math.sin(a))} {fmt(c - r1 * math.cos(a))} ")
    face = circle(c, c, c - 5, fill="none", stroke=WHITE, stroke_width=10)
    face += path(ticks, stroke=WHITE, stroke_width=7, stroke_linecap="round", fill="none")
    face += rect(c - 14, -2, 28, 14, rx=5, fill=WHITE)  # the stopwatch crown
    out.append(sprite("clock_face", s, s, face))
    # hand: points up; the picture's centre (14, 75) is the pivot, the hub sits on it
    hand = (path("M14 12 L14 75", stroke=WHITE, stroke_width=10, stroke_linecap="round")
            + circle(14, 75, 13, fill=WHITE))
    out.append(sprite("clock_hand", 28, 150, hand))
    return out


# ---------------------------------------------------------------- icons (96 x 96, white)

S = dict(stroke=WHITE, stroke_linecap="round", stroke_linejoin="round", fill="none")


def _icon(name, body, size=96):
    return sprite(f"icon_{name}", size, size, body)


def speaker():
    return path("M16 38 H30 L50 20 V76 L30 58 H16 Q12 58 12 54 V42 Q12 38 16 38 Z", fill=WHITE,
                stroke=WHITE, stroke_width=4, stroke_linejoin="round")


def icons():
    out = []
    out.append(_icon("back", path("M74 48 H26 M46 26 L24 48 L46 70", stroke_width=11, **S)))
    out.append(_icon("home", path("M14 46 L48 16 L82 46", stroke_width=10, **S)
                     + path("M24 44 L48 24 L72 44 V74 Q72 82 64 82 H56 V60 H40 V82 H32 Q24 82 24 74 Z",
                            fill=WHITE)))
    out.append(_icon("settings", path(gear_d(48, 48, 40, 30, 8, hole=13), fill=WHITE, fill_rule="evenodd")))
    out.append(_icon("sound_on", speaker()
                     + path("M62 36 Q70 48 62 60 M72 26 Q88 48 72 70", stroke_width=8, **S)))
    out.append(_icon("sound_off", speaker() + path("M64 36 L86 58 M86 36 L64 58", stroke_width=8, **S)))
    sun = circle(48, 48, 17, fill=WHITE)
    rays = ""
    for i in range(8):
        a = math.radians(i * 45)
        rays += (f"M{fmt(48 + 27 * math.cos(a))} {fmt(48 + 27 * math.sin(a))} "
                 f"L{fmt(48 + 38 * math.cos(a))} {fmt(48 + 38 * math.sin(a))} ")
    out.append(_icon("day", sun + path(rays, stroke_width=8, **S)))
    moon = crescent_d(44, 50, 34, 18, -14, 28)
    out.append(_icon("night", path(moon, fill=WHITE)
                     + path(rounded_polygon_d(star_points(74, 66, 11, 4.6, 4, rot=0), 1.2), fill=WHITE)))
    like = ("M36 44 L50 16 Q54 10 60 12 Q68 15 66 26 L62 40 H78 Q88 40 86 50 L80 76 Q78 84 70 84 H36 Z")
    out.append(_icon("like", rect(10, 42, 18, 42, rx=5, fill=WHITE)
                     + path(like, fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round")))
    apps = "".join(rect(x, y, 32, 32, rx=9, fill=WHITE) for x in (12, 52) for y in (12, 52))
    out.append(_icon("apps", apps))
    book = ("M48 26 Q34 16 12 18 V74 Q34 72 48 82 Q62 72 84 74 V18 Q62 16 48 26 Z")
    out.append(_icon("learn", path(book, fill=WHITE) + path("M48 28 V78", stroke="#000000", stroke_width=4,
                                                            opacity=0.25, fill="none")))
    out.append(_icon("info", circle(48, 48, 38, fill="none", stroke=WHITE, stroke_width=8)
                     + circle(48, 30, 6, fill=WHITE) + path("M48 44 V68", stroke_width=10, **S)))
    rep = ("M72 34 A28 28 0 1 0 76 54")
    out.append(_icon("repeat", path(rep, stroke_width=10, **S)
                     + path("M78 14 L78 38 L54 38 Z", fill=WHITE, stroke=WHITE, stroke_width=4,
                            stroke_linejoin="round")))
    out.append(_icon("play", path(rounded_polygon_d([(30, 18), (80, 48), (30, 78)], 10), fill=WHITE)))
    out.append(_icon("close", path("M26 26 L70 70 M70 26 L26 70", stroke_width=12, **S)))
    out.append(_icon("check", path("M20 50 L40 70 L78 28", stroke_width=12, **S)))
    trash = (rect(18, 22, 60, 10, rx=5, fill=WHITE) + rect(38, 12, 20, 12, rx=4, fill=WHITE)
             + path("M24 36 H72 L67 80 Q66 86 60 86 H36 Q30 86 29 80 Z", fill=WHITE)
             + path("M40 46 V74 M56 46 V74", stroke="#000000", stroke_width=5, stroke_linecap="round",
                    opacity=0.25, fill="none"))
    out.append(_icon("reset", trash))
    video = (rect(8, 22, 62, 52, rx=12, fill=WHITE)
             + path(rounded_polygon_d([(72, 42), (90, 30), (90, 66), (72, 54)], 4), fill=WHITE)
             + path(rounded_polygon_d([(30, 36), (50, 48), (30, 60)], 3), fill="#000000", opacity=0.3))
    out.append(_icon("video", video))
    out.append(_icon("star", path(rounded_polygon_d(star_points(48, 51, 44, 21), 5), fill=WHITE)))
    out.append(_icon("heart", path(heart_d(48, 50, 84), fill=WHITE)))
    return out


# ---------------------------------------------------------------- blocked answer, slider, frame

def overlays():
    out = []
    err = PALETTE["day"]["error"]
    out.append(sprite("block_overlay", 128, 128, rect(0, 0, 128, 128, rx=40, fill=err, opacity=0.55),
                      border=(44, 44, 44, 44)))
    cross = (circle(48, 48, 44, fill=WHITE) + circle(48, 48, 37, fill=err)
             + path("M33 33 L63 63 M63 33 L33 63", stroke=WHITE, stroke_width=10, stroke_linecap="round"))
    out.append(sprite("block_cross", 96, 96, cross))
    out.append(sprite("slider_track", 96, 32, rect(0, 0, 96, 32, rx=16, fill=WHITE, opacity=0.35),
                      border=(16, 15, 16, 15)))
    out.append(sprite("slider_fill", 96, 32, rect(0, 0, 96, 32, rx=16, fill=WHITE), border=(16, 15, 16, 15)))
    out.append(sprite("slider_knob", 72, 72, circle(36, 36, 36, fill=WHITE)
                      + circle(36, 36, 22, fill="none", stroke="#000000", stroke_width=4, opacity=0.12)))
    ring = ("M20 0 H140 A20 20 0 0 1 160 20 V100 A20 20 0 0 1 140 120 H20 A20 20 0 0 1 0 100 V20 A20 20 0 0 1 20 0 Z "
            "M20 8 A12 12 0 0 0 8 20 V100 A12 12 0 0 0 20 112 H140 A12 12 0 0 0 152 100 V20 A12 12 0 0 0 140 8 Z")
    out.append(sprite("flag_frame", 160, 120, path(ring, fill=WHITE, fill_rule="evenodd"), border=(28, 28, 28, 28)))
    out.append(sprite("flag_card", 160, 120, rect(0, 0, 160, 120, rx=20, fill=WHITE), border=(28, 28, 28, 28)))
    # the empty app tile: tinted by the apps window's empty-tile colours
    dash = rect(8, 8, 224, 224, rx=56, fill="none", stroke=WHITE, stroke_width=6, stroke_dasharray="18 14",
                opacity=0.85)
    tile = (rect(0, 0, 240, 240, rx=60, fill=WHITE, opacity=0.3) + dash
            + path("M120 92 V148 M92 120 H148", stroke=WHITE, stroke_width=12, stroke_linecap="round",
                   opacity=0.8))
    out.append(sprite("app_tile_empty", 240, 240, tile))
    return out


# ---------------------------------------------------------------- region and mode icons

REGION_VIEW = {"europe": (16, 52), "asia": (95, 38), "america": (-84, 12), "africa": (18, 2),
               "oceania": (148, -26)}


def region_icons():
    out = []
    size = 160
    for cont, (lon0, lat0) in REGION_VIEW.items():
        # project on a unit globe, then fit the continent's extent into the icon
        probe = geo.Orthographic(lon0, lat0, 0, 0, 100)
        x0, y0, x1, y1 = geo.extent(probe, geo.in_continent(cont))
        span = max(x1 - x0, y1 - y0)
        r = 100 * (size - 16) / span
        cx = size / 2 - (x0 + x1) / 2 * r / 100
        cy = size / 2 - (y0 + y1) / 2 * r / 100
        proj = geo.Orthographic(lon0, lat0, cx, cy, r)
        d = geo.land_d(proj, geo.in_continent(cont), tol=0.5, min_area=3)
        out.append(sprite(f"region_{cont}", size, size,
                          path(d, fill=WHITE, stroke=WHITE, stroke_width=1.2, stroke_linejoin="round")))
    # the whole world: a globe disc at partial alpha with the land in full white
    proj = geo.Orthographic(10, 20, 80, 80, 74)
    land = geo.land_d(proj, lambda c: True, tol=0.5, min_area=3)
    body = (f'<clipPath id="wc"><circle cx="80" cy="80" r="74"/></clipPath>'
            + circle(80, 80, 78, fill=WHITE, opacity=0.4)
            + group(path(land, fill=WHITE, stroke=WHITE, stroke_width=1.2), clip_path="url(#wc)"))
    out.append(sprite("region_world", size, size, body))
    return out


def _flag_glyph(x, y, s, alpha=1.0):
    fl = (rect(-5, -4, 10, 108, rx=5)
          + path("M5 0 Q30 -12 56 0 Q82 12 108 0 V58 Q82 70 56 58 Q30 46 5 58 Z"))
    return group(fl, fill=WHITE, opacity=alpha, transform=f"translate({x} {y}) scale({s})")


def mode_icons():
    out = []
    out.append(sprite("mode_50", 128, 128, _flag_glyph(18, 12, 0.95)))
    out.append(sprite("mode_100", 128, 128, _flag_glyph(8, 6, 0.72, 0.55) + _flag_glyph(38, 26, 0.82)))
    c = 64
    watch = (circle(c, c + 6, 48, fill="none", stroke=WHITE, stroke_width=11)
             + rect(c - 12, 2, 24, 14, rx=5, fill=WHITE)
             + path(f"M{c} {c + 6} L{c} {c - 22} M{c} {c + 6} L{c + 18} {c + 16}", stroke=WHITE, stroke_width=9,
                    stroke_linecap="round")
             + path("M104 20 L114 30", stroke=WHITE, stroke_width=9, stroke_linecap="round"))
    out.append(sprite("mode_time", 128, 128, watch))
    return out


# ---------------------------------------------------------------- win and lose illustrations

def _burst(cx, cy, r, n, col, op):
    d = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        d += (f"M{cx} {cy} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
              f"L{fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z ")
    return path(d, fill=col, opacity=op)


def results():
    out = []
    W, H = 900, 640
    cx, cy = 450, 330
    for theme in ("day", "night"):
        p = PALETTE[theme]
        day = theme == "day"
        defs = radial_gradient("fade", [(0, WHITE, 1), (0.7, WHITE, 0.6), (1, WHITE, 0)], cx=cx, cy=cy, r=320,
                               units="userSpaceOnUse")
        defs += f'<mask id="m"><rect width="{W}" height="{H}" fill="url(#fade)"/></mask>'
        glow = p["accent_2"] if day else p["accent"]
        # ---- win: a trophy in a burst of light, three stars, confetti
        body = group(_burst(cx, cy, 460, 20, glow, 0.5 if day else 0.22), mask="url(#m)")
        body += circle(cx, cy, 190, fill=glow, opacity=0.35 if day else 0.14)
        gold, gold_d = ("#FFC53D", "#F29E1F") if day else ("#FFD35C", "#E0A53A")
        cup = ("M330 190 H570 V250 Q570 370 450 392 Q330 370 330 250 Z")
        body += path("M338 214 Q270 214 272 266 Q276 324 350 336", stroke=gold_d, stroke_width=20, fill="none",
                     stroke_linecap="round")
        body += path("M562 214 Q630 214 628 266 Q624 324 550 336", stroke=gold_d, stroke_width=20, fill="none",
                     stroke_linecap="round")
        body += path(cup, fill=gold)
        body += path("M450 190 H570 V250 Q570 370 450 392 Z", fill=gold_d, opacity=0.35)
        body += rect(424, 386, 52, 50, fill=gold_d) + rect(368, 432, 164, 34, rx=12, fill=gold)
        body += rect(340, 462, 220, 46, rx=16, fill=gold_d)
        body += path(rounded_polygon_d(star_points(450, 282, 48, 22), 5), fill=WHITE, opacity=0.95)
        for sx, sy, sr in ((246, 150, 40), (450, 84, 52), (654, 150, 40)):
            body += path(rounded_polygon_d(star_points(sx, sy, sr, sr * 0.48), sr * 0.12), fill=p["star_on"])
        conf = ["#FF8A3D", "#2EBD74", "#4C8DF6", "#F25F5C", "#9B6CF6", "#14B8A6"] if day else \
            ["#FFC94D", "#3FB5A8", "#6FA3F7", "#F47C7A", "#AE8AF7", "#3CCABB"]
        spots = [(120, 300, 20), (190, 470, -30), (780, 290, 40), (720, 480, 10), (90, 560, 60),
                 (820, 560, -20), (300, 560, 35), (600, 560, -45), (160, 80, 15), (760, 70, -15),
                 (60, 200, 0), (850, 190, 30)]
        for i, (x, y, a) in enumerate(spots):
            col = conf[i % len(conf)]
            if i % 3 == 0:
                body += circle(x, y, 10, fill=col)
            else:
                body += rect(x - 8, y - 16, 16, 32, rx=4, fill=col, transform=f"rotate({a} {x} {y})")
        out.append(sprite(f"win_{theme}", W, H, body, defs))
        # ---- lose: a cracked heart under a small rain cloud, with a soft halo
        body = circle(cx, cy + 40, 230, fill=glow, opacity=0.22 if day else 0.1)
        hc = p["heart"]
        left = ("M0 -30 L-12 -6 L8 12 L-8 40 L0 42 C-8 35 -50 8 -50 -18 C-50 -36 -37 -46 -24 -46 "
                "C-12 -46 -4 -39 0 -30 Z")
        right = ("M0 -30 L-12 -6 L8 12 L-8 40 L0 42 C8 35 50 8 50 -18 C50 -36 37 -46 24 -46 "
                 "C12 -46 4 -39 0 -30 Z")
        # the halves tip apart about the heart's lower point
        body += group(path(left, fill=hc), transform=f"translate({cx - 8} {cy + 96}) scale(3.3) rotate(-9 0 42)")
        body += group(path(right, fill=darken(hc, 0.08)),
                      transform=f"translate({cx + 8} {cy + 96}) scale(3.3) rotate(9 0 42)")
        cloud_col = WHITE if day else "#3A5A8C"
        cl = (rect(-120, -30, 240, 60, rx=30) + circle(-56, -30, 44) + circle(16, -56, 62) + circle(80, -24, 40))
        body += group(cl, fill=cloud_col, transform=f"translate({cx + 10} 112)")
        drop = "M0 -22 Q14 -2 14 8 A14 14 0 0 1 -14 8 Q-14 -2 0 -22 Z"
        dcol = "#7DC7F7" if day else "#6FA3F7"
        for dx, dy in ((-70, 180), (0, 200), (72, 182), (-36, 236), (40, 244)):
            body += path(drop, fill=dcol, transform=f"translate({cx + 10 + dx} {dy})")
        # little heart-shaped spare lives on the sides hint at continuing
        for x, y, s in ((170, 420, 0.55), (730, 420, 0.55)):
            body += path(heart_d(x, y, 100 * s), fill=hc, opacity=0.35)
        out.append(sprite(f"lose_{theme}", W, H, body))
    return out


# ---------------------------------------------------------------- game and app icons

GAME_ICON_GROUND = "url(#bg)"


def _game_icon_defs():
    defs = linear_gradient("bg", [(0, "#45B4F5"), (1, "#2F6FE0")], x1=0, y1=0, x2=1, y2=1)
    defs += '<clipPath id="gc"><circle cx="236" cy="300" r="150"/></clipPath>'
    return defs


def _game_icon_motif():
    """The globe with its halo, the pole and the flag with a question mark, in the 512 grid."""
    body = circle(236, 300, 176, fill=WHITE, opacity=0.16)
    body += circle(236, 300, 150, fill="#1E7BD8")
    proj = geo.Orthographic(0, 22, 236, 300, 150)
    land = geo.land_d(proj, lambda c: True, tol=0.5, min_area=3)
    body += group(path(land, fill="#7CDB8B", stroke="#7CDB8B", stroke_width=1), clip_path="url(#gc)")
    body += group(path(circle_d(236, 300, 150) + " " + circle_d(212, 276, 154, ccw=True), fill="#0B2A55",
                       opacity=0.2, fill_rule="evenodd"), clip_path="url(#gc)")
    body += circle(236, 300, 147, fill="none", stroke=WHITE, stroke_width=8, opacity=0.9)
    # flag on a pole
    body += rect(322, 86, 16, 120, rx=8, fill=WHITE)  # planted in the globe's top
    body += circle(330, 84, 14, fill="#FFC53D")
    flag = "M338 100 Q378 84 418 100 Q456 116 470 104 V230 Q456 242 418 226 Q378 210 338 226 Z"
    body += path(flag, fill="#FF8A3D")
    body += path("M338 100 Q378 84 418 100 Q456 116 470 104 V128 Q456 140 418 124 Q378 108 338 124 Z",
                 fill="#FFB067")
    q = "M380 146 Q380 126 404 126 Q428 126 428 146 Q428 160 412 166 Q404 170 404 182"
    body += path(q, stroke=WHITE, stroke_width=15, stroke_linecap="round", stroke_linejoin="round", fill="none")
    body += circle(404, 204, 9, fill=WHITE)
    return body


def game_icon(size, rounded):
    """The Flag Quiz icon: a globe and a waving flag with a question mark."""
    s = size / 512.0
    body = rect(0, 0, 512, 512, rx=112 if rounded else 0, fill=GAME_ICON_GROUND) + _game_icon_motif()
    if not rounded:
        # full-bleed icons may be cut to a circle: keep the motif inside the
        # central 80% (the maskable safe zone) and let only the ground run out
        bg = rect(0, 0, 512, 512, fill=GAME_ICON_GROUND)
        body = bg + group(body.replace(rect(0, 0, 512, 512, rx=0, fill=GAME_ICON_GROUND), ""),
                          transform="translate(256 256) scale(0.8) translate(-265 -275)")
    return doc(size, size, group(body, transform=f"scale({fmt(s)})"), _game_icon_defs())


def game_icon_maskable(size):
    """The Flag Quiz icon for the shapes a phone cuts icons to (circle, squircle, teardrop): the ground fills
    the whole square and the motif stays inside the safe zone, the circle of radius 40% of the size about the
    middle. The motif fits a circle of radius 242 about (286, 257) of the 512 grid (the halo's far side and
    the flag's tip touch it); scaled by 0.82 that is a radius of 198, inside the zone's 204.8."""
    s = size / 512.0
    body = rect(0, 0, 512, 512, fill=GAME_ICON_GROUND)
    body += group(_game_icon_motif(), transform="translate(256 256) scale(0.82) translate(-286 -257)")
    return doc(size, size, group(body, transform=f"scale({fmt(s)})"), _game_icon_defs())


def _tile(gid, top, bottom):
    """A rounded app tile with a diagonal gradient, and its gradient definition."""
    d = linear_gradient(gid, [(0, top), (1, bottom)], x1=0, y1=0, x2=1, y2=1)
    return rect(0, 0, 256, 256, rx=56, fill=f"url(#{gid})"), d


def _wave_flag(cid, x, y, w, h, stripes):
    """A flag on a pole waving to the right: horizontal stripes, clipped to the waving outline."""
    pole = rect(x - 8, y - 6, 8, h + 70, rx=4, fill=WHITE)
    outline = (f"M{x} {y} Q{x + w * 0.3} {y - 12} {x + w * 0.55} {y} Q{x + w * 0.8} {y + 12} {x + w} {y} "
               f"V{y + h} Q{x + w * 0.8} {y + h + 12} {x + w * 0.55} {y + h} Q{x + w * 0.3} {y + h - 12} "
               f"{x} {y + h} Z")
    band = h / len(stripes)
    body = ""
    for i, colour in enumerate(stripes):
        body += rect(x, y - 14 + i * band + (14 if i else 0), w, band + (14 if i == 0 else 0) + 14, fill=colour)
    clip = f'<clipPath id="{cid}"><path d="{outline}"/></clipPath>'
    return pole + group(body, clip_path=f"url(#{cid})"), clip


def _text(x, y, size, text, fill=WHITE, weight="bold", family="Noto Sans", anchor="middle"):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}">{text}</text>')


def other_app_icons():
    """Icons of the real places the apps window points to besides the game's own page: free places to
    learn about flags, and the open data the game's names and pictures come from."""
    out = []
    # Flags of the World (crwflags.com/fotw): a globe with a flag planted on it
    b, d = _tile("fw", "#3E8EF7", "#1D4FB8")
    b += circle(112, 156, 74, fill="#2BB673")
    b += path("M48 150 Q80 120 112 150 T176 150", stroke=WHITE, stroke_width=6, fill="none", opacity=0.6)
    b += path("M112 82 Q70 156 112 230 M112 82 Q154 156 112 230", stroke=WHITE, stroke_width=6, fill="none",
              opacity=0.6)
    b += circle(112, 156, 74, fill="none", stroke=WHITE, stroke_width=8)
    flag, clip = _wave_flag("fwf", 150, 48, 78, 52, ["#FFC53D", "#F25F5C"])
    b += flag
    out.append({"name": "flags_of_the_world", "svg": doc(256, 256, b, d + clip)})
    # Wikipedia's gallery of flags: the W on white with a row of small flags
    b, d = _tile("wp", "#FFFFFF", "#DCE3EC")
    b += _text(128, 150, 130, "W", fill="#1D3557", weight="normal", family="Noto Serif")
    for i, stripes in enumerate((["#1D4FB8", "#FFFFFF", "#F25F5C"], ["#2BB673", "#FFFFFF", "#FF9F1C"],
                                 ["#F25F5C", "#FFC53D", "#1D3557"])):
        x = 46 + i * 60
        for j, colour in enumerate(stripes):
            b += rect(x + j * 16, 180, 16, 34, fill=colour)
        b += rect(x, 180, 48, 34, rx=3, fill="none", stroke="#1D3557", stroke_width=3)
    out.append({"name": "wikipedia_flags", "svg": doc(256, 256, b, d)})
    # Unicode CLDR, where the names in fifteen languages come from: speech bubbles with scripts in them
    b, d = _tile("cl", "#2EC4B6", "#138A7E")
    b += path("M36 58 H150 Q164 58 164 72 V132 Q164 146 150 146 H86 L58 170 V146 H50 Q36 146 36 132 V72 "
              "Q36 58 50 58 Z", fill=WHITE)
    b += _text(100, 122, 58, "Aa", fill="#138A7E")
    b += path("M96 118 H206 Q220 118 220 132 V188 Q220 202 206 202 H198 V224 L172 202 H110 Q96 202 96 188 "
              "V132 Q96 118 110 118 Z", fill="#FFC53D")
    b += _text(158, 180, 58, "文", fill="#1D3557", family="Noto Sans CJK JP")
    out.append({"name": "unicode_cldr", "svg": doc(256, 256, b, d)})
    # flag-icons (flagicons.lipis.dev), the flag pictures: four flags on a grid
    b, d = _tile("fi", "#8B6CF6", "#5B3CC4")
    tiles = [(["#1D4FB8", "#FFFFFF", "#F25F5C"], "v"), (["#1D3557", "#FFC53D", "#F25F5C"], "h"),
             (["#2BB673", "#FFFFFF", "#F25F5C"], "v"), (["#FFFFFF", "#F25F5C"], "h")]
    for i, (stripes, way) in enumerate(tiles):
        x, y = 40 + (i % 2) * 92, 52 + (i // 2) * 82
        n = len(stripes)
        for j, colour in enumerate(stripes):
            if way == "v":
                b += rect(x + j * 84 / n, y, 84 / n + 0.5, 60, fill=colour)
            else:
                b += rect(x, y + j * 60 / n, 84, 60 / n + 0.5, fill=colour)
        b += rect(x, y, 84, 60, rx=6, fill="none", stroke=WHITE, stroke_width=5)
    out.append({"name": "flag_icons", "svg": doc(256, 256, b, d)})
    # country-flags (github.com/hjnilsson/country-flags), public-domain SVG flags: a flag and the SVG tag
    b, d = _tile("cf", "#FF9F1C", "#E0620D")
    flag, clip = _wave_flag("cff", 72, 44, 128, 84, ["#FFFFFF", "#2BB673", "#1D3557"])
    b += flag
    b += rect(40, 164, 176, 56, rx=14, fill=WHITE)
    b += _text(128, 206, 44, "&lt;svg&gt;", fill="#E0620D")
    out.append({"name": "country_flags", "svg": doc(256, 256, b, d + clip)})
    # Vexillology, the study of flags: two crossed flags
    b, d = _tile("vx", "#EC5FA8", "#B8307A")
    left, c1 = _wave_flag("vxl", 118, 58, 84, 56, ["#FFFFFF", "#1D4FB8"])
    right, c2 = _wave_flag("vxr", 118, 58, 84, 56, ["#FFC53D", "#2BB673"])
    # the poles cross at their lower third, each flag flying outwards
    b += group(right, transform="rotate(24 114 164)")
    b += group(left, transform="translate(256 0) scale(-1 1) rotate(24 114 164)")
    out.append({"name": "vexillology", "svg": doc(256, 256, b, d + c1 + c2)})
    return out
