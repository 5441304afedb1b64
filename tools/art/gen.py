#!/usr/bin/python3
"""Writes the SVG sources of every game picture into tools/art/svg/, the
render list tools/art/svg/manifest.tsv (svg, png, width, height, border), the
background layout file resources/db/background_setting.json and the sun's place
on the back pictures, resources/Sprites/Background/sky.json.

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
from artlib.palette import PALETTE, REGION, USES, floats  # noqa: E402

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
    # app icons share the empty tile's size: the apps window shows tiles at their pictures' own size
    out.append(("Sprites/UI/game_icon.png", 240, 240, None, ui.game_icon(240, rounded=True)))
    out.append(("Sprites/AppIcons/flag_quiz.png", 240, 240, None, ui.game_icon(240, rounded=True)))
    for s in ui.other_app_icons():
        out.append((f"Sprites/AppIcons/{s['name']}.png", 240, 240, None, s["svg"]))
    for px in (512, 192):
        out.append((f"icons/icon-{px}.png", px, px, None, ui.game_icon(px, rounded=False)))
        out.append((f"icons/icon-maskable-{px}.png", px, px, None, ui.game_icon_maskable(px)))
    return out


PURPOSE = {
    "button": "rounded face of every button and card (tint it); also the pressed overlay, tinted (1, 1, 1, 0.3)",
    "button_pill": "capsule face for wide buttons: answers, mode buttons, result buttons (tint it)",
    "button_outline": "ring of a button face: selected or secondary buttons (tint it)",
    "button_round": "round face of the top-bar and back buttons (tint it)",
    "panel": "large rounded panel: settings card, result card (tint it)",
    "button_face_day": "button face already in the day face colour",
    "button_face_night": "button face already in the night face colour",
    "button_primary_day": "button face in the day primary colour",
    "button_primary_night": "button face in the night primary colour",
    "button_accent_day": "button face in the day accent colour (continue, like)",
    "button_accent_night": "button face in the night accent colour",
    "panel_day": "panel in the day face colour",
    "panel_night": "panel in the night face colour",
    "star": "star of the star rows (UIStars template; tint lit and unlit)",
    "star_large": "big star for result windows (tint it)",
    "heart": "full heart of the HUD (partial fill) and the continue button, day",
    "heart_night": "full heart, night",
    "heart_white": "heart to tint",
    "heart_empty": "empty heart drawn under the partly filled one",
    "clock_back": "clock dial disc (tint: primary)",
    "clock_fill": "dial part filled as time runs out, radial fill from the top (tint: accent)",
    "clock_face": "rim, ticks and crown drawn over the fill (white)",
    "clock_hand": "clock hand pointing up; pivot at the picture's centre (0.5, 0.5), where its hub is",
    "block_overlay": "overlay of a blocked answer (translucent red), stretched over the button",
    "block_cross": "cross mark of a blocked answer, drawn at its own size on the overlay (right or centre)",
    "slider_track": "slider background (white at 35% alpha: tint with the slider colour)",
    "slider_fill": "slider filled part (tint with the same colour as the track)",
    "slider_knob": "slider handle (tint it)",
    "flag_frame": "ring round a flag picture; draw the flag 8 px inside it so the ring hides its corners",
    "flag_card": "white card behind a flag picture",
    "app_tile_empty": "empty tile of the apps window (the window's empty-tile picture; tint by theme)",
    "game_icon": "the game's own icon, rounded, for in-game use",
    "region_europe": "Europe silhouette for its region button (tint: region colour)",
    "region_asia": "Asia silhouette (tint: region colour)",
    "region_america": "the Americas silhouette (tint: region colour)",
    "region_africa": "Africa silhouette (tint: region colour)",
    "region_oceania": "Oceania silhouette (tint: region colour)",
    "region_world": "globe for the whole-world button (tint: region colour)",
    "mode_50": "game type 50 questions: one flag (tint it)",
    "mode_100": "game type 100 questions: two flags (tint it)",
    "mode_time": "game type against the clock: stopwatch (tint it)",
    "win_day": "win window illustration, day (_imageBackground element 0)",
    "win_night": "win window illustration, night (_imageBackground element 1)",
    "lose_day": "loss window illustration, day (_imageBackground element 0)",
    "lose_night": "loss window illustration, night (_imageBackground element 1)",
    "icon_like": "top bar sprite 0: like (store page)",
    "icon_back": "top bar sprite 1: back",
    "icon_sound_off": "top bar sprite 2: sound off",
    "icon_sound_on": "top bar sprite 3: sound on",
    "icon_night": "top bar sprite 4: night theme",
    "icon_day": "top bar sprite 5: day theme",
    "icon_home": "top bar sprite 6: back to the main window; result home button",
    "icon_settings": "top bar sprite 7: settings",
    "icon_apps": "top bar apps button (element 3, never changed)",
    "icon_learn": "info button of the mode selection (learning list)",
    "icon_info": "info glyph",
    "icon_repeat": "repeat the run",
    "icon_play": "play",
    "icon_close": "close",
    "icon_check": "check mark",
    "icon_reset": "reset progress (settings)",
    "icon_video": "rewarded video (continue button)",
    "icon_star": "score glyph of the HUD",
    "icon_heart": "heart glyph",
    "flag_quiz": "apps list: Flag Quiz (this game)",
    "flags_of_the_world": "apps list: Flags of the World (crwflags.com/fotw)",
    "wikipedia_flags": "apps list: Wikipedia's gallery of flags",
    "unicode_cldr": "apps list: Unicode CLDR, the source of the country names",
    "flag_icons": "apps list: flag-icons, the source of most flag pictures",
    "country_flags": "apps list: country-flags, the public-domain SVG flags",
    "vexillology": "apps list: Wikipedia on vexillology, the study of flags",
}


def sprite_table():
    lines = ["| File (under resources/) | Size | Border [l, b, r, t] | Purpose |", "|---|---|---|---|"]
    for png, w, h, border, _ in collect():
        base = os.path.splitext(os.path.basename(png))[0]
        if png.startswith("Sprites/Background/"):
            layer, kind, theme = base.split("_")
            ids = [bid for bid, b, f in BACKGROUNDS if (b if layer == "back" else f) == kind]
            purpose = f"{layer} picture by {theme} of background {', '.join(ids)}"
        elif png.startswith("icons/icon-maskable-"):
            purpose = ("web manifest icon, purpose maskable (full bleed square; the motif inside the safe zone, "
                       "the circle of radius 40% about the middle)")
        elif png.startswith("icons/"):
            purpose = "web manifest icon, purpose any (full bleed square; the motif in the central 80%)"
        else:
            purpose = PURPOSE.get(base, "")
        b = f"{list(border)}" if border else "none"
        lines.append(f"| `{png}` | {w} x {h} | {b} | {purpose} |")
    return "\n".join(lines)


def fill_readme():
    """Replaces the generated sections of README.md between their markers."""
    readme = os.path.join(HERE, "README.md")
    text = open(readme).read()
    for tag, body in (("sprites", sprite_table()), ("palette", palette_table())):
        begin, end = f"<!-- {tag}:begin -->", f"<!-- {tag}:end -->"
        a, b = text.index(begin) + len(begin), text.index(end)
        text = text[:a] + "\n" + body + "\n" + text[b:]
    with open(readme, "w") as f:
        f.write(text)


def sky_record():
    return {
        "pictureWidth": scenery.BACK_W,
        "sun": {"x": scenery.SUN_X, "y": scenery.SUN_Y, "radius": scenery.SUN_R},
    }


def palette_table():
    lines = ["| Name | Use | Day | Day (0..1) | Night | Night (0..1) |", "|---|---|---|---|---|---|"]
    for key in PALETTE["day"]:
        d, n = PALETTE["day"][key], PALETTE["night"][key]
        lines.append(f"| `{key}` | {USES[key]} | {d} | {', '.join(map(str, floats(d)))} | {n} | "
                     f"{', '.join(map(str, floats(n)))} |")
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
    # Where the back pictures draw the sun, for the code that keeps titles and buttons off it.
    back = os.path.join(ROOT, "resources", "Sprites", "Background")
    os.makedirs(back, exist_ok=True)
    with open(os.path.join(back, "sky.json"), "w") as f:
        json.dump(sky_record(), f, indent=2)
        f.write("\n")
    if os.path.exists(os.path.join(HERE, "README.md")):
        fill_readme()
    print(f"{len(rows)} pictures listed")


if __name__ == "__main__":
    main()
