#!/usr/bin/python3
"""Draws every flag of the atlas with its English, Japanese and Polish
names, set in the shipped subset fonts, on sheets for a person to look at:
tools/data/out/contact_N.png. A missing glyph shows as an empty box; a
transparent corner shows the grey backdrop.

    /usr/bin/python3 tools/data/contact_sheet.py [--per-sheet N]
"""

import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import check
import flagdata as F

COLS = 6
CELL_W, FLAG_H, LINE_H = 270, 84, 21
CELL_H = FLAG_H + 3 * LINE_H + 26
BACKDROP = (170, 170, 170)


def fit_font(path, text, width, size=16):
    while size > 9:
        font = ImageFont.truetype(path, size)
        if font.getlength(text) <= width:
            return font
        size -= 1
    return ImageFont.truetype(path, size)


def main(argv):
    per_sheet = 48
    if "--per-sheet" in argv:
        per_sheet = int(argv[argv.index("--per-sheet") + 1], 10)
    with open(F.CSV_PATH, "rb") as f:
        _, rows = check.check_csv(f.read())
    with open(F.ATLAS_JSON, encoding="utf-8") as f:
        index = json.load(f)
    sprites = check.sprite_images(index)
    latin = os.path.join(F.FONT_DIR, "NotoSans-Regular.ttf")
    japanese = os.path.join(F.FONT_DIR, "NotoSansCJKjp-Regular.otf")
    small = ImageFont.truetype(latin, 12)
    os.makedirs(F.OUT, exist_ok=True)
    for old in os.listdir(F.OUT):
        if old.startswith("contact_") and old.endswith(".png"):
            os.remove(os.path.join(F.OUT, old))
    for sheet, start in enumerate(range(0, len(rows), per_sheet)):
        part = rows[start:start + per_sheet]
        lines = (len(part) + COLS - 1) // COLS
        img = Image.new("RGB", (COLS * CELL_W, lines * CELL_H), BACKDROP)
        draw = ImageDraw.Draw(img)
        for i, row in enumerate(part):
            x0 = (i % COLS) * CELL_W + 8
            y0 = (i // COLS) * CELL_H + 6
            name = F.sprite_name(row["id"])
            flag = sprites[name]
            w = round(flag.width * FLAG_H / flag.height)
            thumb = flag.resize((w, FLAG_H), Image.LANCZOS)
            img.paste(thumb, (x0, y0), thumb)
            draw.text((x0 + w + 6, y0), "%s %s" % (name, row["code"]),
                      font=small, fill=(0, 0, 0))
            draw.text((x0 + w + 6, y0 + 14), row["region"], font=small,
                      fill=(40, 40, 40))
            y = y0 + FLAG_H + 4
            for lang, path in (("en", latin), ("ja", japanese),
                               ("pl", latin)):
                text = row["names"][lang]
                font = fit_font(path, text, CELL_W - 14)
                draw.text((x0, y), text, font=font, fill=(0, 0, 0))
                y += LINE_H
        out = os.path.join(F.OUT, "contact_%d.png" % sheet)
        img.save(out)
        print(out)


if __name__ == "__main__":
    main(sys.argv[1:])
