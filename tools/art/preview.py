#!/usr/bin/python3
"""Mock phone screens and a sprite sheet, to look at the art in place.
Writes PNGs into tools/art/out/ (not committed):
  screen_<id>_<theme>_<height>.png   the background view laid out as the game
                                     lays it out, with mock widgets on top
  sheet_<theme>.png                  every UI sprite, tinted as suggested
Usage: preview.py [canvas heights...]   (default 1920)"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
OUT = os.path.join(HERE, "out")
sys.path.insert(0, HERE)
from artlib.palette import PALETTE, REGION, rgb  # noqa: E402

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
W = 1080
_cache = {}


def sprite(rel):
    if rel not in _cache:
        _cache[rel] = Image.open(os.path.join(RES, rel)).convert("RGBA")
    return _cache[rel]


def border_of(rel):
    meta = os.path.join(RES, os.path.splitext(rel)[0] + ".meta.json")
    if os.path.exists(meta):
        return json.load(open(meta))["border"]
    return [0, 0, 0, 0]


def sliced(rel, w, h):
    """Nine-slice drawing as the engine does it: corners kept, edges and
    centre stretched. Borders are [left, bottom, right, top]."""
    img = sprite(rel)
    left, bottom, right, top = border_of(rel)
    w, h = int(round(w)), int(round(h))
    if (left, bottom, right, top) == (0, 0, 0, 0):
        return img.resize((w, h), Image.LANCZOS)
    out = Image.new("RGBA", (w, h))
    xs_src = [0, left, img.width - right, img.width]
    ys_src = [0, top, img.height - bottom, img.height]
    xs_dst = [0, left, w - right, w]
    ys_dst = [0, top, h - bottom, h]
    for i in range(3):
        for j in range(3):
            sw, sh = xs_src[i + 1] - xs_src[i], ys_src[j + 1] - ys_src[j]
            dw, dh = xs_dst[i + 1] - xs_dst[i], ys_dst[j + 1] - ys_dst[j]
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            part = img.crop((xs_src[i], ys_src[j], xs_src[i + 1], ys_src[j + 1]))
            out.paste(part.resize((dw, dh), Image.LANCZOS), (xs_dst[i], ys_dst[j]))
    return out


def tint(img, col, alpha=1.0):
    r, g, b = rgb(col) if isinstance(col, str) else col
    out = img.copy()
    px = out.split()
    base = Image.new("RGBA", img.size, (r, g, b, 255))
    # multiply the white face by the tint colour, keep the alpha
    mul = Image.merge("RGBA", [
        px[0].point(lambda v, r=r: v * r // 255),
        px[1].point(lambda v, g=g: v * g // 255),
        px[2].point(lambda v, b=b: v * b // 255),
        px[3].point(lambda v: int(v * alpha)),
    ])
    del base
    return mul


def put(canvas, img, x, y, shadow=None):
    """Paste img with its top-left at (x, y); shadow = (colour, alpha, dx, dy)."""
    x, y = int(round(x)), int(round(y))
    if shadow:
        col, a, dx, dy = shadow
        sh = tint(img, col, a)
        canvas.alpha_composite(sh, (x + dx, y + dy))
    canvas.alpha_composite(img, (x, y))


def text(canvas, s, cx, cy, size, col, anchor="mm"):
    d = ImageDraw.Draw(canvas)
    f = ImageFont.truetype(FONT, size)
    d.text((cx, cy), s, font=f, fill=col, anchor=anchor)


# ---------------------------------------------------------------- the background view

def layout_background(rec, is_day, H):
    """Lays the three layers out the way the background view does, with the
    view anchored at the top of the canvas: the back picture hangs from its
    top edge, the front picture stands on its bottom edge."""
    canvas = Image.new("RGBA", (W, H), (255, 255, 255, 255) if is_day else (0, 0, 0, 255))
    size_h = H
    if H < 1600:
        size_h, off_bg = 1600, -270
    elif H < 1920:
        off_bg = H - 1920 + 50
    elif H > 1920:
        off_bg = (H - 1920) * 0.5
    else:
        off_bg = 0
    bg_size = size_h - 920
    back = rec["imageBackgroundDay" if is_day else "imageBackgroundNight"]
    front = rec["imageDay" if is_day else "imageNight"]
    off = rec["offsetDay" if is_day else "offsetNight"]
    # front: y measured upwards from the canvas top to the picture's bottom edge
    front_rel = f"Sprites/Background/{front}.png"
    fh = sprite(front_rel).height if front else 0
    fy = 920 - size_h + off
    if fh < bg_size:
        fh = bg_size
    if off_bg and rec["needDynamicChangePosition"]:
        fy += off_bg
    back_h = bg_size - 20 - off_bg
    if back:
        img = sliced(f"Sprites/Background/{back}.png", W, back_h)
        canvas.alpha_composite(img, (0, int(-off)))
    if front:
        img = sliced(front_rel, W, fh)
        bottom_edge = -fy
        canvas.alpha_composite(img, (0, int(bottom_edge - fh)))
    return canvas


# ---------------------------------------------------------------- mock widgets

def theme_colours(is_day):
    return PALETTE["day" if is_day else "night"]


def shadow_of(is_day):
    return ((29, 53, 87) if is_day else (0, 0, 0), 0.25 if is_day else 0.45, 6, 8)


def top_bar(c, is_day, back_icon="icon_back", settings_icon="icon_settings"):
    p = theme_colours(is_day)
    icons = [back_icon, "icon_sound_on", "icon_day" if is_day else "icon_night", "icon_apps", settings_icon]
    xs = [40, 490, 640, 790, 940]
    for x, ic in zip(xs, icons):
        face = tint(sprite("Sprites/UI/button_round.png").resize((110, 110), Image.LANCZOS), p["face"])
        put(c, face, x, 60, shadow_of(is_day))
        glyph = tint(sprite(f"Sprites/UI/{ic}.png").resize((66, 66), Image.LANCZOS), p["primary"])
        put(c, glyph, x + 22, 82)


def stars_row(c, cx, cy, n, lit, is_day, size=52, gap=60):
    p = theme_colours(is_day)
    for i in range(n):
        x = cx + gap * (n - 1) * 0.5 - gap * i
        col = p["star_on"] if i < lit else p["star_off"]
        st = tint(sprite("Sprites/UI/star.png").resize((size, size), Image.LANCZOS), col)
        put(c, st, x - size / 2, cy - size / 2)


def card(c, x, y, w, h, col, is_day, rel="Sprites/UI/button.png", shadow=True):
    img = tint(sliced(rel, w, h), col)
    put(c, img, x, y, shadow_of(is_day) if shadow else None)


def mock_menu(c, is_day, H):
    p = theme_colours(is_day)
    top_bar(c, is_day, back_icon="icon_like")
    text(c, "Flag Quiz", 540, 250, 92, p["text_on_accent"] if is_day else p["text"])
    names = ["Europe", "Asia", "America", "Africa", "Oceania", "World"]
    keys = ["europe", "asia", "america", "africa", "oceania", "world"]
    y0 = H - 920 - 40
    for i, (n, k) in enumerate(zip(names, keys)):
        col, row = i % 2, i // 2
        x, y = 50 + col * 505, y0 + row * 280
        card(c, x, y, 475, 250, p["face"], is_day)
        ic = tint(sprite(f"Sprites/UI/region_{k}.png").resize((120, 120), Image.LANCZOS), REGION["day" if is_day else "night"][k])
        put(c, ic, x + 24, y + 30)
        text(c, n, x + 300, y + 90, 46, p["text"])
        stars_row(c, x + 237, y + 195, 6, i % 4, is_day, size=44, gap=52)


def mock_region(c, is_day, H, key, name):
    p = theme_colours(is_day)
    top_bar(c, is_day)
    text(c, name, 540, 250, 84, p["text_on_accent"] if is_day else p["text"])
    y0 = H - 920 - 10
    modes = [("50 flags", "mode_50", 1), ("100 flags", "mode_100", 2), ("Time game", "mode_time", 3)]
    for i, (label, icon, n) in enumerate(modes):
        y = y0 + i * 220
        card(c, 70, y, 940, 190, p["face"], is_day, rel="Sprites/UI/button_pill.png")
        ic = tint(sprite(f"Sprites/UI/{icon}.png").resize((110, 110), Image.LANCZOS), p["primary"])
        put(c, ic, 120, y + 40)
        text(c, label, 270, y + 95, 52, p["text"], anchor="lm")
        stars_row(c, 860, y + 95, n, 1 if i == 0 else 0, is_day)
    y = y0 + 3 * 220 + 10
    card(c, 390, y, 300, 130, p["accent"], is_day, rel="Sprites/UI/button_pill.png")
    ic = tint(sprite("Sprites/UI/icon_learn.png").resize((80, 80), Image.LANCZOS), p["text_on_accent"])
    put(c, ic, 500, y + 25)


def mock_game(c, is_day, H):
    p = theme_colours(is_day)
    # HUD
    face = tint(sprite("Sprites/UI/button_round.png").resize((110, 110), Image.LANCZOS), p["face"])
    put(c, face, 40, 60, shadow_of(is_day))
    put(c, tint(sprite("Sprites/UI/icon_back.png").resize((66, 66), Image.LANCZOS), p["primary"]), 62, 82)
    card(c, 180, 70, 220, 90, p["face"], is_day, rel="Sprites/UI/button_pill.png")
    text(c, "12/50", 290, 115, 44, p["text"])
    heart = sprite("Sprites/UI/heart.png" if is_day else "Sprites/UI/heart_night.png")
    empty = sprite("Sprites/UI/heart_empty.png")
    put(c, empty, 440, 60)
    part = heart.crop((0, int(heart.height / 3), heart.width, heart.height))
    put(c, part, 440, 60 + int(heart.height / 3))
    text(c, "2", 500, 112, 44, (255, 255, 255))
    card(c, 600, 70, 200, 90, p["face"], is_day, rel="Sprites/UI/button_pill.png")
    put(c, tint(sprite("Sprites/UI/icon_star.png").resize((56, 56), Image.LANCZOS), p["star_on"]), 618, 87)
    text(c, "37", 730, 115, 44, p["text"])
    # clock
    cx, cy = 930, 115
    back = tint(sprite("Sprites/UI/clock_back.png").resize((130, 130), Image.LANCZOS), p["primary"])
    fill = tint(sprite("Sprites/UI/clock_fill.png").resize((130, 130), Image.LANCZOS), p["accent"])
    mask = Image.new("L", (130, 130), 0)
    ImageDraw.Draw(mask).pieslice((0, 0, 129, 129), -90, -90 + 360 * 0.3, fill=255)
    fill.putalpha(Image.composite(fill.getchannel("A"), Image.new("L", (130, 130), 0), mask))
    put(c, back, cx - 65, cy - 65, shadow_of(is_day))
    put(c, fill, cx - 65, cy - 65)
    put(c, sprite("Sprites/UI/clock_face.png").resize((130, 130), Image.LANCZOS), cx - 65, cy - 65)
    hand = sprite("Sprites/UI/clock_hand.png")
    hand = hand.resize((int(hand.width * 130 / 168), int(hand.height * 130 / 168)), Image.LANCZOS)
    hand = hand.rotate(-360 * 0.3, resample=Image.BICUBIC, expand=True)
    put(c, hand, cx - hand.width / 2, cy - hand.height / 2)
    # the flag question: a stand-in flag inside the frame
    fx, fy, fw, fh = 190, 330, 700, 466
    card(c, fx - 16, fy - 16, fw + 32, fh + 32, (255, 255, 255), is_day, rel="Sprites/UI/flag_card.png")
    flag = Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
    d = ImageDraw.Draw(flag)
    for i, col in enumerate([(0, 85, 164), (255, 255, 255), (239, 65, 53)]):
        d.rectangle((i * fw // 3, 0, (i + 1) * fw // 3, fh), fill=col)
    put(c, flag, fx, fy)
    put(c, tint(sliced("Sprites/UI/flag_frame.png", fw + 16, fh + 16), (220, 228, 238)), fx - 8, fy - 8)
    y0 = H - 920 + 20
    answers = ["France", "Italy", "Russia", "Netherlands"]
    for i, a in enumerate(answers):
        y = y0 + i * 190
        card(c, 80, y, 920, 160, p["face"], is_day, rel="Sprites/UI/button_pill.png")
        text(c, a, 540, y + 80, 54, p["text"])
        if i == 2:
            ov = sliced("Sprites/UI/block_overlay.png", 920, 160)
            put(c, ov, 80, y)
            put(c, sprite("Sprites/UI/block_cross.png"), 80 + 920 - 130, y + 32)
        if i == 1:
            push = tint(sliced("Sprites/UI/button_pill.png", 920, 160), (255, 255, 255), 0.3)
            put(c, push, 80, y)


def mock_result(c, is_day, H, win=True):
    p = theme_colours(is_day)
    top_bar(c, is_day, back_icon="icon_home")
    name = ("win_" if win else "lose_") + ("day" if is_day else "night")
    put(c, sprite(f"Sprites/UI/{name}.png"), 90, 230)
    text(c, "You win!" if win else "Out of hearts", 540, H - 920 + 40, 80, p["text"])
    text(c, "Score 120", 540, H - 920 + 150, 60, p["text_soft"])
    y = H - 920 + 260
    card(c, 140, y, 800, 170, p["accent"], is_day, rel="Sprites/UI/button_pill.png")
    if win:
        put(c, tint(sprite("Sprites/UI/icon_like.png"), p["text_on_accent"]), 260, y + 37)
        text(c, "Rate us", 580, y + 85, 56, p["text_on_accent"])
    else:
        for i in range(3):
            put(c, sprite("Sprites/UI/heart.png" if is_day else "Sprites/UI/heart_night.png").resize((84, 76)), 210 + i * 90, y + 47)
        put(c, tint(sprite("Sprites/UI/icon_video.png").resize((80, 80)), p["text_on_accent"]), 520, y + 45)
        text(c, "Continue", 740, y + 85, 52, p["text_on_accent"])
    y += 220
    for i, ic in enumerate(("icon_repeat", "icon_home")):
        x = 260 + i * 360
        card(c, x, y, 200, 150, p["primary"], is_day, rel="Sprites/UI/button_pill.png")
        put(c, tint(sprite(f"Sprites/UI/{ic}.png"), p["text_on_accent"] if is_day else p["text"]), x + 52, y + 27)


def mock_settings(c, is_day, H):
    p = theme_colours(is_day)
    top_bar(c, is_day, back_icon="icon_back", settings_icon="icon_like")
    y0 = H - 920 - 330
    card(c, 40, y0, 1000, 1150, p["face"], is_day, rel="Sprites/UI/panel.png")
    cols = [(200, 40, 40), (40, 90, 200), (240, 200, 40), (20, 140, 80), (120, 60, 160)]
    for i in range(13):
        x = (i % 5) * 203 - 406 + (203 if i >= 10 else 0)
        y = (i // 5) * 180
        fx, fy = 540 + x - 80, y0 + 90 + y
        fl = Image.new("RGBA", (160, 110), cols[i % 5] + (255,))
        if i != 3:
            fl = Image.blend(fl, Image.new("RGBA", fl.size, (128, 128, 128, 255)), 0.5)
        put(c, fl, fx, fy)
        put(c, tint(sliced("Sprites/UI/flag_frame.png", 176, 126), (220, 228, 238)), fx - 8, fy - 8)
    y = y0 + 660
    put(c, tint(sprite("Sprites/UI/icon_sound_on.png"), p["primary"]), 90, y - 48)
    track = tint(sliced("Sprites/UI/slider_track.png", 760, 32), p["primary"])
    fillb = tint(sliced("Sprites/UI/slider_fill.png", 480, 32), p["primary"])
    put(c, track, 220, y - 16)
    put(c, fillb, 220, y - 16)
    knob = tint(sprite("Sprites/UI/slider_knob.png"), p["accent"])
    put(c, knob, 220 + 480 - 36, y - 36, shadow_of(is_day))
    y += 150
    card(c, 240, y, 600, 150, p["error"], is_day, rel="Sprites/UI/button_pill.png")
    put(c, tint(sprite("Sprites/UI/icon_reset.png").resize((72, 72)), (255, 255, 255)), 300, y + 39)
    text(c, "Reset", 580, y + 75, 54, (255, 255, 255))


def mock_apps(c, is_day, H):
    p = theme_colours(is_day)
    top_bar(c, is_day, back_icon="icon_back")
    icons = ["flag_quiz", "flags_of_the_world", "wikipedia_flags"]
    y0 = 300
    for i in range(12):
        col, row = i % 3, i // 3
        x, y = 540 + (col - 1) * 330 - 120, y0 + row * 380
        if i < len(icons):
            put(c, sprite(f"Sprites/AppIcons/{icons[i]}.png").resize((240, 240), Image.LANCZOS), x, y, shadow_of(is_day))
            text(c, ["Flag Quiz", "Capitals", "Puzzle"][i], x + 120, y + 290, 40, p["text"])
        else:
            put(c, tint(sprite("Sprites/UI/app_tile_empty.png"), p["primary"] if is_day else p["text_soft"]), x, y)


def screen(rec, is_day, H):
    c = layout_background(rec, is_day, H)
    bid = rec["id"]
    if bid == "menu":
        mock_menu(c, is_day, H)
    elif bid in "123456":
        names = ["Europe", "Asia", "America", "Africa", "Oceania", "World"]
        mock_region(c, is_day, H, bid, names[int(bid) - 1])
    elif bid == "game":
        mock_game(c, is_day, H)
    elif bid == "gameWinOrLose":
        mock_result(c, is_day, H, win=is_day)
    elif bid == "setting":
        mock_settings(c, is_day, H)
    elif bid == "app":
        mock_apps(c, is_day, H)
    return c


def sheet(is_day):
    p = theme_colours(is_day)
    ui = os.path.join(RES, "Sprites", "UI")
    names = sorted(f for f in os.listdir(ui) if f.endswith(".png"))
    cell = 200
    cols = 10
    big = [n for n in names if n.startswith(("win_", "lose_"))]
    small = [n for n in names if n not in big]
    rows = (len(small) + cols - 1) // cols
    sheet_img = Image.new("RGBA", (cols * cell, rows * cell + 700), (255, 255, 255, 255) if is_day else (0, 0, 0, 255))
    bg = Image.new("RGBA", (cell - 10, cell - 10), rgb(p["sky_mid"]) + (255,))
    for i, n in enumerate(small):
        x, y = (i % cols) * cell, (i // cols) * cell
        put(sheet_img, bg, x + 5, y + 5)
        img = sprite(f"Sprites/UI/{n}")
        if img.width > 150 or img.height > 150:
            k = 150 / max(img.width, img.height)
            img = img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))), Image.LANCZOS)
        if n.startswith(("icon_", "mode_", "region_", "star", "clock_hand")):
            img = tint(img, p["primary"] if not n.startswith("star") else p["star_on"])
        put(sheet_img, img, x + (cell - img.width) / 2, y + (cell - 30 - img.height) / 2)
        text(sheet_img, n[:-4], x + cell / 2, y + cell - 18, 16, (20, 20, 20) if is_day else (230, 230, 230))
    x = 0
    for n in big:
        img = sprite(f"Sprites/UI/{n}").resize((450, 320), Image.LANCZOS)
        put(sheet_img, bg.resize((470, 340)), x + 5, rows * cell + 5)
        put(sheet_img, img, x + 15, rows * cell + 15)
        x += 480
    return sheet_img


def main():
    heights = [int(a) for a in sys.argv[1:]] or [1920]
    os.makedirs(OUT, exist_ok=True)
    layout = json.load(open(os.path.join(RES, "db", "background_setting.json")))
    for H in heights:
        for is_day in (True, False):
            shots = []
            for rec in layout["backgrounds"]:
                img = screen(rec, is_day, H)
                name = f"screen_{rec['id']}_{'day' if is_day else 'night'}_{H}.png"
                img.convert("RGB").save(os.path.join(OUT, name))
                shots.append(img.resize((W // 4, H // 4), Image.LANCZOS))
            cols = 6
            m = Image.new("RGB", (cols * (W // 4 + 10), 2 * (H // 4 + 10)), (128, 128, 128))
            for i, s in enumerate(shots):
                m.paste(s.convert("RGB"), ((i % cols) * (W // 4 + 10), (i // cols) * (H // 4 + 10)))
            m.save(os.path.join(OUT, f"montage_{'day' if is_day else 'night'}_{H}.png"))
    for is_day in (True, False):
        sheet(is_day).convert("RGB").save(os.path.join(OUT, f"sheet_{'day' if is_day else 'night'}.png"))
    print("previews in", OUT)


if __name__ == "__main__":
    main()
