#!/usr/bin/python3
"""Checks the rendered pictures against what the game's layout needs:
- every listed PNG exists with its listed size, and sliced ones carry a sidecar
  whose borders fit inside the picture;
- the stretching rows of a back picture hold one colour per row (so they
  stretch without distorting anything), and a front picture's stretching rows
  are empty while its bottom rows are opaque (it must hide the back's lower edge);
- every picture name in resources/db/background_setting.json exists;
- the Sprites folder stays small.
Exits non-zero on the first kind of fault found, listing all of them."""
import json
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
sys.path.insert(0, HERE)
from artlib import scenery  # noqa: E402

LIMIT = 3 * 1024 * 1024
faults = []


def fault(msg):
    faults.append(msg)


def rows_uniform(img, y0, y1):
    px = img.load()
    for y in range(y0, y1):
        first = px[0, y]
        for x in range(0, img.width, 7):
            if max(abs(a - b) for a, b in zip(px[x, y], first)) > 2:
                return y
    return None


def main():
    manifest = os.path.join(HERE, "svg", "manifest.tsv")
    for line in open(manifest):
        if not line.strip():
            continue
        _, png, w, h, border = line.rstrip("\n").split("\t")
        path = os.path.join(RES, png)
        if not os.path.exists(path):
            fault(f"{png}: missing")
            continue
        img = Image.open(path).convert("RGBA")
        if img.size != (int(w), int(h)):
            fault(f"{png}: size {img.size}, want {w}x{h}")
        meta = os.path.splitext(path)[0] + ".meta.json"
        if border != "-":
            if not os.path.exists(meta):
                fault(f"{png}: no sidecar")
            else:
                left, bottom, right, top = json.load(open(meta))["border"]
                if left + right > img.width or top + bottom > img.height:
                    fault(f"{png}: borders {left, bottom, right, top} larger than the picture")
        name = os.path.basename(png)
        if name.startswith("back_"):
            _, bottom, _, top = map(int, border.split(","))
            bad = rows_uniform(img, top, img.height - bottom)
            if bad is not None:
                fault(f"{png}: stretching row {bad} is not one colour")
        if name.startswith("front_"):
            _, bottom, _, top = map(int, border.split(","))
            alpha = img.getchannel("A")
            band = alpha.crop((0, 0, img.width, img.height - bottom))
            if band.getextrema()[1] != 0:
                fault(f"{png}: stretching rows are not empty")
            base = alpha.crop((0, img.height - 24, img.width, img.height))
            if base.getextrema()[0] != 255:
                fault(f"{png}: bottom rows are not opaque")

    layout = json.load(open(os.path.join(RES, "db", "background_setting.json")))
    ids = [r["id"] for r in layout["backgrounds"]]
    want = ["menu", "1", "2", "3", "4", "5", "6", "game", "gameWinOrLose", "setting", "app"]
    if sorted(ids) != sorted(want) or len(set(ids)) != len(ids):
        fault(f"background ids {ids}, want each of {want} once")
    for r in layout["backgrounds"]:
        for key in ("imageBackgroundDay", "imageBackgroundNight", "imageDay", "imageNight"):
            if r[key] and not os.path.exists(os.path.join(RES, "Sprites", "Background", r[key] + ".png")):
                fault(f"background {r['id']}: {key} {r[key]} has no picture")

    total = 0
    for dirpath, _, files in os.walk(os.path.join(RES, "Sprites")):
        for f in files:
            total += os.path.getsize(os.path.join(dirpath, f))
    print(f"Sprites: {total / 1024:.0f} KiB")
    if total > LIMIT:
        fault(f"Sprites folder is {total} bytes, above {LIMIT}")

    if faults:
        print("\n".join(faults), file=sys.stderr)
        sys.exit(1)
    print("pictures checked")


if __name__ == "__main__":
    main()
