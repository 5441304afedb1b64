#!/usr/bin/python3
"""Checks the packaged flag data as the game will read it.

    /usr/bin/python3 tools/data/check.py

Reports the flags per region and refuses (exit 1, one line per fault):
- a flags file that is not UTF-8 without BOM, has a CR, a line feed after
  the last row, a row without exactly 18 fields, an id that is not plain
  decimal or occurs twice, an unknown region key, an empty name or one with
  a comma, line break or another form the pipeline forbids, or two entries
  with the same name in one language;
- fewer than 6 flags in a region or fewer than 25 in Oceania;
- an atlas index of another shape, a page over 2048 x 2048, a sprite outside
  its page, sprites closer than 2 px, an id without a sprite or a sprite
  without an id, a flag with transparent pixels (Nepal excepted), two
  sprites with the same picture;
- a flag without its question picture (resources/flags/NNN.png), a
  question picture without a flag, one of another size than the question
  view shows the flag at, or with transparent pixels (Nepal excepted);
- a look-alikes file (resources/db/look_alikes.csv) other than the one
  make_look_alikes.py writes from the reviewed list and the atlas;
- a character of the flags file or of lang.json that the fonts lack.

It also reports the pairs of flags that look most alike (pictures scaled to
one shape, shades tolerated), and the bytes of the packaged resources.
"""

import json
import os
import re
import sys

from PIL import Image

import flagdata as F

PAGE_MAX = 2048
PAD = 2
SPRITE_HEIGHT = 240
MIN_PER_REGION = 6
MIN_OCEANIA = 25
# Nepal's flag is not a rectangle: its corners stay transparent.
TRANSPARENT_IDS = {524}

CJK_LANGS = ("ko", "ja", "zh")
CJK_FONTS = {"ja": "NotoSansCJKjp-Regular.otf",
             "ko": "NotoSansCJKkr-Regular.otf",
             "zh": "NotoSansCJKsc-Regular.otf"}
LATIN_FONT = "NotoSans-Regular.ttf"
LANG_FIELDS = ["en", "de", "fr", "pl", "ru", "pt", "es", "ko", "ja", "zh",
               "it", "nn", "da"]


def check_csv(raw):
    """Faults of the flags file given as bytes, and its rows as dicts."""
    faults = []
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append("flags file starts with a byte order mark")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["flags file is not UTF-8: %s" % e], []
    if "\r" in text:
        faults.append("flags file holds a carriage return")
    if text.endswith("\n"):
        faults.append("flags file ends with a line feed (an empty last row)")
    lines = text.replace("\r", "").split("\n")
    if lines[0].split(",") != F.HEADER:
        faults.append("header row is %r, expected %r"
                      % (lines[0], ",".join(F.HEADER)))
    rows = []
    ids, codes = {}, {}
    names_seen = {lang: {} for lang in F.LANGS}
    for n, line in enumerate(lines[1:], start=2):
        fields = line.split(",")
        where = "row %d" % n
        if len(fields) != len(F.HEADER):
            faults.append("%s: %d fields, expected %d (a comma in a name?)"
                          % (where, len(fields), len(F.HEADER)))
            continue
        sid, code, region = fields[0], fields[1], fields[2]
        if not re.fullmatch(r"[1-9][0-9]*", sid):
            faults.append("%s: id %r is not a decimal number without "
                          "leading zeros" % (where, sid))
            continue
        num = int(sid, 10)
        if num in ids:
            faults.append("%s: id %d again (first in row %d)"
                          % (where, num, ids[num]))
        ids[num] = n
        if code in codes:
            faults.append("%s: code %s again (first in row %d)"
                          % (where, code, codes[code]))
        codes[code] = n
        if region not in F.REGIONS:
            faults.append("%s: unknown region key %r" % (where, region))
        names = dict(zip(F.LANGS, fields[3:]))
        for lang, name in names.items():
            for why in F.name_problems(name, lang):
                faults.append("%s (%s) %s name %r: %s"
                              % (where, code, lang, name, why))
            if name and name in names_seen[lang]:
                faults.append("%s (%s): %s name %r is also row %d's"
                              % (where, code, lang, name,
                                 names_seen[lang][name]))
            names_seen[lang].setdefault(name, n)
        rows.append({"id": num, "code": code, "region": region,
                     "names": names})
    return faults, rows


def check_regions(rows):
    faults = []
    counts = {r: 0 for r in F.REGIONS}
    for row in rows:
        if row["region"] in counts:
            counts[row["region"]] += 1
    for region, n in counts.items():
        if n < MIN_PER_REGION:
            faults.append("region %s has only %d flags" % (region, n))
    if counts["oceania"] < MIN_OCEANIA:
        faults.append("oceania has only %d flags" % counts["oceania"])
    return faults, counts


def rects_apart(a, b):
    """True when two [x, y, w, h] rectangles keep PAD pixels between them."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return (ax + aw + PAD <= bx or bx + bw + PAD <= ax or
            ay + ah + PAD <= by or by + bh + PAD <= ay)


def check_atlas_index(index, page_sizes, ids):
    """Faults of the atlas index (parsed JSON) against the page sizes
    (file name -> (w, h), None for a missing file) and the flag ids."""
    faults = []
    if not isinstance(index, dict) or set(index) != {"pages", "sprites"}:
        return ["atlas index must be an object with exactly 'pages' and "
                "'sprites'"]
    pages, sprites = index["pages"], index["sprites"]
    if not isinstance(pages, list) or not all(isinstance(p, str)
                                              for p in pages):
        return ["atlas 'pages' must be a list of file names"]
    if not isinstance(sprites, dict):
        return ["atlas 'sprites' must be an object"]
    for i, p in enumerate(pages):
        if p != "flags_%d.png" % i:
            faults.append("page %d is named %r" % (i, p))
        size = page_sizes.get(p)
        if size is None:
            faults.append("page %s is missing" % p)
        elif size[0] > PAGE_MAX or size[1] > PAGE_MAX:
            faults.append("page %s is %dx%d, over %dx%d"
                          % (p, size[0], size[1], PAGE_MAX, PAGE_MAX))
    wanted = {F.sprite_name(i) for i in ids}
    for name in sorted(wanted - set(sprites)):
        faults.append("flag %s has no sprite" % name)
    for name in sorted(set(sprites) - wanted):
        faults.append("sprite %s belongs to no flag" % name)
    by_page = {}
    for name, v in sorted(sprites.items()):
        if (not isinstance(v, list) or len(v) != 5 or
                not all(isinstance(x, int) and not isinstance(x, bool)
                        for x in v)):
            faults.append("sprite %s: expected [page, x, y, w, h], got %r"
                          % (name, v))
            continue
        p, x, y, w, h = v
        if not 0 <= p < len(pages):
            faults.append("sprite %s: no page %d" % (name, p))
            continue
        size = page_sizes.get(pages[p])
        if w <= 0 or h <= 0 or x < 0 or y < 0 or (
                size and (x + w > size[0] or y + h > size[1])):
            faults.append("sprite %s: %dx%d at %d,%d lies outside page %d"
                          % (name, w, h, x, y, p))
        if h != SPRITE_HEIGHT:
            faults.append("sprite %s is %d px high, expected %d"
                          % (name, h, SPRITE_HEIGHT))
        by_page.setdefault(p, []).append((name, [x, y, w, h]))
    for p, items in by_page.items():
        items.sort(key=lambda t: (t[1][1], t[1][0]))
        for i, (na, ra) in enumerate(items):
            for nb, rb in items[i + 1:]:
                if rb[1] >= ra[1] + ra[3] + PAD:
                    break  # sorted by y: the rest lie lower
                if not rects_apart(ra, rb):
                    faults.append("sprites %s and %s on page %d are closer "
                                  "than %d px" % (na, nb, p, PAD))
    return faults


def sprite_images(index):
    pages = []
    for p in index["pages"]:
        with Image.open(os.path.join(F.ATLAS_DIR, p)) as img:
            pages.append(img.convert("RGBA"))
    out = {}
    for name, (p, x, y, w, h) in index["sprites"].items():
        out[name] = pages[p].crop((x, y, x + w, y + h))
    return out


def check_pictures(images):
    """Faults: transparent flags, and pairs of sprites with the same
    picture. Also returns the closest distinct pairs, for the report."""
    faults = []
    for name, img in sorted(images.items()):
        lo, _ = img.getchannel("A").getextrema()
        if lo < 255 and int(name, 10) not in TRANSPARENT_IDS:
            faults.append("sprite %s has transparent pixels" % name)
    by_size = {}
    for name, img in images.items():
        by_size.setdefault(img.size, []).append(name)
    close = []
    for names in by_size.values():
        names.sort()
        thumbs = {n: images[n].resize((24, 16), Image.BILINEAR)
                  for n in names}
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                if F.picture_distance(thumbs[a], thumbs[b]) > 0.5:
                    continue
                d = F.picture_distance(images[a], images[b])
                if d < F.SAME_PICTURE:
                    faults.append("sprites %s and %s are the same picture"
                                  % (a, b))
                else:
                    close.append((d, a, b))
    close.sort()
    return faults, close[:6]


def check_question_pictures(index, folder=F.QUESTION_DIR):
    """Faults of the question pictures against the atlas index: one per
    sprite, at the size the question view shows that flag at (from the
    sprite's proportions, to a pixel of rounding), opaque but for Nepal."""
    faults = []
    files = set()
    if os.path.isdir(folder):
        files = {f[:-4] for f in os.listdir(folder) if f.endswith(".png")}
    for name in sorted(set(index["sprites"]) - files):
        faults.append("flag %s has no question picture" % name)
    for name in sorted(files - set(index["sprites"])):
        faults.append("question picture %s belongs to no flag" % name)
    for name in sorted(files & set(index["sprites"])):
        _, _, _, w, h = index["sprites"][name]
        want_w, want_h = F.question_size(w / h)
        try:
            with Image.open(os.path.join(folder, name + ".png")) as img:
                img.load()
                size, alpha = img.size, img.convert("RGBA").getchannel("A")
        except OSError as e:
            faults.append("question picture %s cannot be read: %s"
                          % (name, e))
            continue
        if abs(size[0] - want_w) > 1 or abs(size[1] - want_h) > 1:
            faults.append("question picture %s is %dx%d, expected %dx%d"
                          % (name, size[0], size[1], want_w, want_h))
        if (alpha.getextrema()[0] < 255 and
                int(name, 10) not in TRANSPARENT_IDS):
            faults.append("question picture %s has transparent pixels"
                          % name)
    return faults


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def report_sizes():
    """Bytes of the packaged resources by kind, and in all."""
    kinds = [("flag atlas", F.ATLAS_DIR), ("question pictures",
                                          F.QUESTION_DIR),
             ("fonts", F.FONT_DIR),
             ("interface pictures", os.path.join(F.RES, "Sprites"))]
    print("resources on disk (bytes):")
    for label, path in kinds:
        print("  %-20s %9d" % (label, folder_bytes(path)))
    for face in sorted(os.listdir(F.FONT_DIR)):
        print("    %-28s %9d" % (face, os.path.getsize(
            os.path.join(F.FONT_DIR, face))))
    print("  %-20s %9d" % ("all", folder_bytes(F.RES)))


def strip_line_comments(text):
    # The game drops everything from the first "//" on every line.
    return "\n".join(line.split("//", 1)[0] for line in text.split("\n"))


def lang_texts(path=F.LANG_JSON):
    """field -> list of texts of lang.json, or None when it is absent."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        doc = json.loads(strip_line_comments(f.read()))
    out = {field: [] for field in LANG_FIELDS}
    for item in doc.get("items", []):
        for field in LANG_FIELDS:
            v = item.get(field)
            if isinstance(v, str):
                out[field].append(v)
    return out


def texts_by_script(rows, lang):
    """(texts set in the Latin font, texts set in each CJK face)."""
    latin, cjk = [], {k: [] for k in CJK_LANGS}
    for row in rows:
        for code, name in row["names"].items():
            (cjk[code] if code in CJK_LANGS else latin).append(name)
    if lang:
        for field, texts in lang.items():
            (cjk[field] if field in CJK_LANGS else latin).extend(texts)
    return latin, cjk


def font_cmap(path):
    from fontTools.ttLib import TTFont
    with TTFont(path, lazy=True) as font:
        return set(font.getBestCmap())


def check_fonts(rows, lang, cmaps):
    """Faults: characters that the shipped fonts lack. Texts of Korean,
    Japanese and Chinese are set in their own Noto Sans CJK face, which
    must hold all of their characters (Latin and digits included); every
    other text is set in Noto Sans. cmaps: font file name -> code points."""
    faults = []
    latin, cjk = texts_by_script(rows, lang)

    def missing(texts, cmap):
        chars = {c for t in texts for c in t if not c.isspace() or c == " "}
        return sorted(c for c in chars if ord(c) not in cmap)
    need = [(LATIN_FONT, latin)] + [(CJK_FONTS[k], cjk[k]) for k in CJK_LANGS]
    for font, texts in need:
        if font not in cmaps:
            faults.append("font %s is missing" % font)
            continue
        gone = missing(texts, cmaps[font])
        if gone:
            faults.append("font %s lacks %d characters: %s" % (
                font, len(gone),
                " ".join("%s U+%04X" % (c, ord(c)) for c in gone[:20])))
    return faults


def check_look_alikes(sprites):
    """Faults: a look-alikes file that is missing or is not what
    make_look_alikes.py writes from the reviewed list and these sprites
    (the flags or the list changed since it was written)."""
    import make_look_alikes as L
    faults, text = L.expected_text(sprites)
    if faults:
        return ["look-alikes: " + f for f in faults]
    try:
        with open(F.LOOK_ALIKES_PATH, "rb") as fh:
            stored = fh.read().decode("utf-8")
    except OSError as e:
        return ["look-alikes file: %s" % e]
    if stored != text:
        return ["look-alikes file is not what make_look_alikes.py writes "
                "now: rerun tools/data/build.sh"]
    return []


def main(argv):
    skip_fonts = "--no-fonts" in argv
    faults = []
    with open(F.CSV_PATH, "rb") as fh:
        raw = fh.read()
    f, rows = check_csv(raw)
    faults += f
    f, counts = check_regions(rows)
    faults += f
    print("flags: %d" % len(rows))
    for region, n in counts.items():
        print("  %-8s %3d" % (region, n))

    with open(F.ATLAS_JSON, encoding="utf-8") as fh:
        index = json.load(fh)
    page_sizes = {}
    for p in index.get("pages", []):
        path = os.path.join(F.ATLAS_DIR, p)
        page_sizes[p] = None
        if os.path.exists(path):
            with Image.open(path) as img:
                page_sizes[p] = img.size
    f = check_atlas_index(index, page_sizes, [r["id"] for r in rows])
    faults += f
    if not f:
        sprites = sprite_images(index)
        f, close = check_pictures(sprites)
        faults += f
        print("atlas: %d sprites on %d pages, every flag has one"
              % (len(index["sprites"]), len(index["pages"])))
        print("closest distinct pictures (share of differing pixels):")
        for d, a, b in close:
            print("  %s %s %.3f" % (a, b, d))
        english = {F.sprite_name(r["id"]): r["names"]["en"] for r in rows}
        print("hardest look-alikes (at one shape: share of pixels off by "
              "more than %d, mean difference):" % F.LOOK_ALIKE_LEVEL)
        for share, mean, a, b in F.look_alikes(sprites):
            print("  %s %s %.3f %5.1f  %s / %s" % (
                a, b, share, mean, english.get(a, "?"), english.get(b, "?")))
        f = check_look_alikes(sprites)
        faults += f
        if not f:
            print("look-alikes file: as make_look_alikes.py writes it")
        f = check_question_pictures(index)
        faults += f
        if not f:
            print("question pictures: every flag has one, each at the size "
                  "the question view shows it")
    report_sizes()

    if not skip_fonts:
        lang = lang_texts()
        if lang is None:
            print("lang.json not found: fonts checked against the flags "
                  "file only")
        cmaps = {}
        for name in [LATIN_FONT] + list(CJK_FONTS.values()):
            path = os.path.join(F.FONT_DIR, name)
            if os.path.exists(path):
                cmaps[name] = font_cmap(path)
        f = check_fonts(rows, lang, cmaps)
        faults += f
        if not f:
            print("fonts: every character of the flags file%s is covered"
                  % ("" if lang is None else " and lang.json"))

    if faults:
        print("%d faults:" % len(faults), file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
