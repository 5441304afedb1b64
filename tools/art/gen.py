#!/usr/bin/python3
"""Writes the SVG sources of every game picture into tools/art/svg/, the
render list tools/art/svg/manifest.tsv (svg, png, width, height, border) and
the background layout file resources/db/background_setting.json.

Run through tools/art/build.sh, which renders the list to PNG.
`gen.py --palette` prints the palette table of the README instead."""
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from artlib import scenery, ui  # noqa: E402
from artlib.palette import PALETTE, REGION, floats  # noqa: E402

SVG_DIR = os.path.join(HERE, "svg")
THEMES = ("day", "night")

# Background ids that windows ask for, with the back and front kinds drawn for them.
BACKGROUNDS = [
    ("menu", "menu", "menu"),
    ("1", "europe", "europe"),
    ("2", "asia", "asia"),
    ("3", "america", "america"),
    ("4", "africa", "africa"),
    ("5", "oceania", "oceania"),
    ("6", "world", "world"),
    ("game", "game", "plain"),
    ("gameWinOrLose", "result", "plain"),
    ("setting", "settings", "plain"),
    ("app", "apps", "plain"),
]


def background_records():
    recs = []
    for bid, back, front in BACKGROUNDS:
        recs.append({
            "id": bid,
            "imageBackgroundDay": f"back_{back}_day",
            "imageBackgroundNight": f"back_{back}_night",
            "imageDay": f"front_{front}_day",
            "imageNight": f"front_{front}_night",
            "offsetDay": 0,
            "offsetNight": 0,
            "bottom": -1,
            "sliced": True,
            "unlimitedSize": False,
            "needDynamicChangePosition": True,
        })
    return {"backgrounds": recs}


def collect():
    """(png path under resources/, width, height, border or None, svg text)."""
    out = []
    backs = sorted({b for _, b, _ in BACKGROUNDS})
    fronts = sorted({f for _, _, f in BACKGROUNDS})
    for theme in THEMES:
        for i, kind in enumerate(backs):
            svg, border = scenery.back_picture(theme, kind, seed=11 + i)
            out.append((f"Sprites/Background/back_{kind}_{theme}.png", scenery.BACK_W, scenery.BACK_H, border, svg))
        for kind in fronts:
            svg, border = scenery.front_picture(theme, kind)
            out.append((f"Sprites/Background/front_{kind}_{theme}.png", scenery.FRONT_W, scenery.FRONT_H,
                        border, svg))
    groups = [ui.faces(), ui.stars(), ui.hearts(), ui.clock(), ui.icons(), ui.overlays(),
              ui.region_icons(), ui.mode_icons(), ui.results()]
    for g in groups:
        for s in g:
            out.append((f"Sprites/UI/{s['name']}.png", s["w"], s["h"], s["border"], s["svg"]))
    out.append(("Sprites/UI/game_icon.png", 256, 256, None, ui.game_icon(256, rounded=True)))
    out.append(("Sprites/AppIcons/flag_quiz.png", 256, 256, None, ui.game_icon(256, rounded=True)))
    for s in ui.other_app_icons():
        out.append((f"Sprites/AppIcons/{s['name']}.png", s["w"], s["h"], None, s["svg"]))
    for px in (512, 192):
        out.append((f"icons/icon-{px}.png", px, px, None, ui.game_icon(px, rounded=False)))
    return out


def palette_table():
    lines = ["| Name | Day | Day (0..1) | Night | Night (0..1) |", "|---|---|---|---|---|"]
    for key in PALETTE["day"]:
        d, n = PALETTE["day"][key], PALETTE["night"][key]
        lines.append(f"| `{key}` | {d} | {', '.join(map(str, floats(d)))} | {n} | {', '.join(map(str, floats(n)))} |")
    lines.append("")
    lines.append("| Region | Day | Day (0..1) | Night | Night (0..1) |")
    lines.append("|---|---|---|---|---|")
    for key in REGION["day"]:
        d, n = REGION["day"][key], REGION["night"][key]
        lines.append(f"| `{key}` | {d} | {', '.join(map(str, floats(d)))} | {n} | {', '.join(map(str, floats(n)))} |")
    return "\n".join(lines)


def main():
    if "--palette" in sys.argv:
        print(palette_table())
        return
    if os.path.isdir(SVG_DIR):
        shutil.rmtree(SVG_DIR)
    rows = []
    for png, w, h, border, svg in collect():
        svg_rel = os.path.splitext(png)[0] + ".svg"
        dest = os.path.join(SVG_DIR, svg_rel)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        with open(dest, "w") as f:
            f.write(svg)
        b = ",".join(str(v) for v in border) if border else "-"
        rows.append(f"{svg_rel}\t{png}\t{w}\t{h}\t{b}")
    with open(os.path.join(SVG_DIR, "manifest.tsv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    db = os.path.join(ROOT, "resources", "db")
    os.makedirs(db, exist_ok=True)
    with open(os.path.join(db, "background_setting.json"), "w") as f:
        json.dump(background_records(), f, indent=2)
        f.write("\n")
    print(f"{len(rows)} pictures listed")


if __name__ == "__main__":
    main()
