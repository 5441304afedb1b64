"""Shared facts of the flag data pipeline: paths, languages, the list of
entries with their regions and names, and the rules every name must obey.

Run the scripts with /usr/bin/python3: Pillow and fontTools come from
Debian's packages, which a python3 earlier on PATH may not see.
"""

import json
import os
import re
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
NODE = os.path.join(HERE, "node_modules")
OUT = os.path.join(HERE, "out")

RES = os.path.join(REPO, "resources")
CSV_PATH = os.path.join(RES, "db", "flags_data.csv")
LANG_JSON = os.path.join(RES, "db", "lang.json")
ATLAS_DIR = os.path.join(RES, "atlas")
ATLAS_JSON = os.path.join(ATLAS_DIR, "flags.json")
# The question view's pictures, one file per flag ("flags/004.png").
QUESTION_DIR = os.path.join(RES, "flags")
FONT_DIR = os.path.join(RES, "fonts")
LICENSE_DIR = os.path.join(RES, "licenses")

CLDR_CORE = os.path.join(NODE, "cldr-core")
CLDR_NAMES = os.path.join(NODE, "cldr-localenames-full", "main")
SVGCF_DIR = os.path.join(NODE, "svg-country-flags", "svg")
FLAGICONS_DIR = os.path.join(NODE, "flag-icons", "flags", "4x3")

# Column order of the flags file after id, alpha-2 code and region: the
# fifteen name languages as CLDR locale ids.
LANGS = ["en", "fi", "ru", "de", "fr", "it", "es", "pl", "pt", "nb", "da",
         "id", "ko", "ja", "zh"]
HEADER = ["id", "alpha2", "region"] + LANGS

REGIONS = ["europe", "asia", "america", "africa", "oceania"]

# M49 continents as CLDR numbers them; both Americas become one region.
CONTINENT_REGION = {"150": "europe", "142": "asia", "019": "america",
                    "002": "africa", "009": "oceania"}

# Where players expect an entry elsewhere than M49 puts it (or where M49 is
# silent, as for the Antarctic islands).
REGION_OVERRIDES = {"CY": "europe", "TF": "africa", "GS": "america"}

# Kosovo has no ISO 3166-1 code; CLDR and most others use XK and 983.
EXTRA_CODES = {"XK": 983}

# Antarctica has no flag of its own that any state flies.
EXCLUDED_CODES = {"AQ"}

# CLDR keys whose "-alt-short" form is the name people use (the long forms
# say "SAR China", "Palestinian Territories", "Myanmar (Burma)").
SHORT_ALT = ["HK", "MO", "PS", "MM", "CC"]

# Forms that the names must not take. The flags file has no quoting, so a
# comma or a line break would split a row; the others are CLDR's compact
# forms, which read badly as quiz answers and are mended in
# name_overrides.json.
FORBIDDEN = [
    (re.compile(r","), "comma"),
    (re.compile(r"[\r\n\u2028\u2029]"), "line break"),
    (re.compile(r"&"), "ampersand"),
    (re.compile(r"\."), "abbreviation dot (St., Kep., EE. UU.)"),
    (re.compile(r"[()（）]"), "bracketed qualifier"),
    # Russian writes "Папуа — Новая Гвинея" with a spaced em dash, which is
    # right; a spaced hyphen or en dash is CLDR's "Congo - Kinshasa" style.
    (re.compile(r"\s[-\u2013]\s"), "spaced dash (Congo - Kinshasa)"),
    (re.compile(r"(^|\s)о-в"), "Russian island abbreviation"),
    (re.compile(r"^\s|\s$|\s\s"), "stray blank"),
    (re.compile(r"'"), "ASCII apostrophe (CLDR uses U+2019)"),
]


# Spellings that must be the same throughout one column, so that no name
# reads differently from its neighbours: Russian prints е for ё (as in
# Объединенные, Соединенные), Korean writes 제도 (islands) and 공화국
# (republic) apart from the name before them (케이맨 제도, 콩고 공화국).
LANG_FORBIDDEN = {
    "ru": [(re.compile(r"[ёЁ]"), "ё (the column writes е)")],
    "ko": [(re.compile(r"\S(제도|공화국)(\s|$)"),
            "제도 or 공화국 written together with the word before")],
}


def name_problems(name, lang=None):
    """Reasons why `name` may not go into the flags file as a name in
    `lang` (empty if none)."""
    if name is None or name == "":
        return ["empty"]
    rules = FORBIDDEN + LANG_FORBIDDEN.get(lang, [])
    return [why for rx, why in rules if rx.search(name)]


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def sprite_name(num_id):
    """Picture name of an entry: the id in decimal, at least three digits."""
    return "%03d" % num_id


def iso_codes():
    """Alpha-2 code -> numeric id of every ISO 3166-1 entry, plus Kosovo."""
    sup = os.path.join(CLDR_CORE, "supplemental")
    mappings = load_json(os.path.join(sup, "codeMappings.json"))
    mappings = mappings["supplemental"]["codeMappings"]
    aliases = load_json(os.path.join(sup, "aliases.json"))
    deprecated = aliases["supplemental"]["metadata"]["alias"]["territoryAlias"]
    codes = {}
    for code, m in mappings.items():
        if len(code) != 2 or not code.isalpha() or "_numeric" not in m:
            continue
        if code in deprecated:
            continue  # AN, CS, YU, ... no longer assigned
        num = int(m["_numeric"], 10)  # "004": decimal, never octal
        if num >= 900:
            continue  # user-assigned (AA, QM-QZ, XA-XZ, ZZ) and EU
        codes[code] = num
    codes.update(EXTRA_CODES)
    return codes


def regions(codes):
    """Alpha-2 code -> region key, from CLDR's M49 containment."""
    sup = os.path.join(CLDR_CORE, "supplemental")
    tc = load_json(os.path.join(sup, "territoryContainment.json"))
    tc = tc["supplemental"]["territoryContainment"]
    parent = {}
    for group, v in tc.items():
        if "-status-" in group or v.get("_grouping"):
            continue  # EU, UN, deprecated memberships: not geography
        for child in v["_contains"]:
            parent[child] = group
    out = {}
    for code in codes:
        if code in REGION_OVERRIDES:
            out[code] = REGION_OVERRIDES[code]
            continue
        node = code
        while node in parent and node not in CONTINENT_REGION:
            node = parent[node]
        out[code] = CONTINENT_REGION.get(node)
    return out


def populations():
    sup = os.path.join(CLDR_CORE, "supplemental")
    ti = load_json(os.path.join(sup, "territoryInfo.json"))
    ti = ti["supplemental"]["territoryInfo"]
    return {c: float(v.get("_population", 0)) for c, v in ti.items()}


def cldr_territories(lang):
    path = os.path.join(CLDR_NAMES, lang, "territories.json")
    return load_json(path)["main"][lang]["localeDisplayNames"]["territories"]


def load_overrides():
    data = load_json(os.path.join(HERE, "name_overrides.json"))
    return {code: entry["names"] for code, entry in data["overrides"].items()}


def names(codes):
    """Alpha-2 code -> {lang: name}: CLDR's name, the short form where
    SHORT_ALT asks for it, then the reviewed overrides."""
    overrides = load_overrides()
    unknown = set(overrides) - set(codes)
    if unknown:
        raise SystemExit("name_overrides.json names unknown codes: %s"
                         % sorted(unknown))
    out = {code: {} for code in codes}
    for lang in LANGS:
        terr = cldr_territories(lang)
        for code in codes:
            name = terr.get(code)
            if code in SHORT_ALT and (code + "-alt-short") in terr:
                name = terr[code + "-alt-short"]
            if lang in overrides.get(code, {}):
                name = overrides[code][lang]
            out[code][lang] = name
    return out


def svg_aspect(path):
    """Width / height of an SVG, from its viewBox (or width and height)."""
    root = ET.parse(path).getroot()
    vb = root.get("viewBox")
    if vb:
        parts = [float(p) for p in vb.replace(",", " ").split()]
        return parts[2] / parts[3]

    def num(s):
        return float(re.match(r"[\d.]+", s).group(0))
    return num(root.get("width")) / num(root.get("height"))


def read_flags_csv(path=CSV_PATH):
    """Rows of the flags file as lists of fields, header first, read the way
    the game reads it: drop CRs, split at LF, split at commas."""
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-8").replace("\r", "")
    return raw, [row.split(",") for row in text.split("\n")]


# Share of pixels that may differ by more than anti-aliasing noise between
# two renders of the same picture. Renders of one flag from two files differ
# in well under 0.1 %; the closest distinct flags, Palestine and Western
# Sahara (which adds a small star and crescent), in 1.3 %; Chad and Romania
# in a third (the blue band).
SAME_PICTURE = 0.002


def picture_distance(a, b):
    """Share of pixels of two RGBA images whose colour differs in some
    channel by more than 23 of 255 (0 = same picture); 1 for two sizes."""
    from PIL import ImageChops
    if a.size != b.size:
        return 1.0
    r, g, b_, al = ImageChops.difference(a, b).split()
    diff = ImageChops.lighter(ImageChops.lighter(r, g),
                              ImageChops.lighter(b_, al))
    hist = diff.histogram()
    return sum(hist[24:]) / (a.size[0] * a.size[1])


# The largest place the question view gives a flag on the 1080 x 1920
# canvas it is laid out for: each flag's question picture is drawn at the
# size it is shown there, so that it is never drawn above its pixels.
QUESTION_BOX = (880, 520)


def question_size(aspect):
    """(width, height) of the question picture of a flag `aspect` times as
    wide as high: 520 high, or 880 wide for flags longer than 880:520."""
    box_w, box_h = QUESTION_BOX
    width = min(box_w, round(box_h * aspect))
    return width, min(box_h, round(width / aspect))


# How far a compressed picture may stray from its render: the mean of the
# largest channel difference per pixel at most MAX_MEAN_CHANGE (of 255),
# and at most MAX_SHARE_CHANGED of the pixels off by more than
# CHANGE_LEVEL. Palette quantisation with dithering stays well inside
# (mean 0.21, 0.05 % of pixels above 16, at the worst flag); a wrong
# palette or a lost emblem does not.
MAX_MEAN_CHANGE = 0.5
CHANGE_LEVEL = 16
MAX_SHARE_CHANGED = 0.001


def picture_change(render, stored):
    """(mean largest channel difference, share of pixels off by more than
    CHANGE_LEVEL) between two pictures of one size, both seen over white
    (the colour of a fully transparent pixel does not matter)."""
    from PIL import Image, ImageChops
    if render.size != stored.size:
        return 255.0, 1.0

    def flat(img):
        img = img.convert("RGBA")
        back = Image.new("RGBA", img.size, (255, 255, 255, 255))
        return Image.alpha_composite(back, img).convert("RGB")
    r, g, b = ImageChops.difference(flat(render), flat(stored)).split()
    diff = ImageChops.lighter(ImageChops.lighter(r, g), b)
    hist = diff.histogram()
    n = render.size[0] * render.size[1]
    mean = sum(i * c for i, c in enumerate(hist)) / n
    return mean, sum(hist[CHANGE_LEVEL + 1:]) / n


def change_problem(render, stored):
    """Why `stored` may not stand for `render` (None when it may)."""
    mean, share = picture_change(render, stored)
    if mean > MAX_MEAN_CHANGE or share > MAX_SHARE_CHANGED:
        return ("differs from its render: mean %.2f (at most %.2f), %.3f %% "
                "of pixels by more than %d (at most %.3f %%)"
                % (mean, MAX_MEAN_CHANGE, share * 100, CHANGE_LEVEL,
                   MAX_SHARE_CHANGED * 100))
    return None


# Look-alikes: pictures scaled to one shape, so that flags which differ
# only in proportion (Indonesia 2:3, Monaco 4:5) meet, and compared with a
# tolerance for shade (a pixel counts as different only when some channel
# is off by more than LOOK_ALIKE_LEVEL), so that two flags whose bands
# differ only in shade (Chad's and Romania's blues, 27 of 255 apart) meet
# as well: players do not see such steps without the two side by side.
LOOK_ALIKE_SHAPE = (60, 40)
LOOK_ALIKE_LEVEL = 40


def look_alikes(images, count=10):
    """The `count` pairs of names whose pictures (name -> RGBA image) look
    most alike, as (share of differing pixels, mean largest channel
    difference of 255, a, b), the closest first."""
    from PIL import Image, ImageChops
    back = Image.new("RGBA", LOOK_ALIKE_SHAPE, (255, 255, 255, 255))
    thumbs = {}
    for name, img in images.items():
        small = img.convert("RGBA").resize(LOOK_ALIKE_SHAPE, Image.BOX)
        thumbs[name] = Image.alpha_composite(back, small).convert("RGB")
    n = LOOK_ALIKE_SHAPE[0] * LOOK_ALIKE_SHAPE[1]
    names = sorted(thumbs)
    pairs = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            r, g, b_ = ImageChops.difference(thumbs[a], thumbs[b]).split()
            hist = ImageChops.lighter(ImageChops.lighter(r, g), b_).histogram()
            share = sum(hist[LOOK_ALIKE_LEVEL + 1:]) / n
            mean = sum(v * c for v, c in enumerate(hist)) / n
            pairs.append((share, mean, a, b))
    pairs.sort()
    return pairs if count is None else pairs[:count]


# Two pictures count as look-alikes for the game when, at one shape, almost
# no pixel differs (share at most CONFUSED_SHARE: the same bands, a small
# emblem), or a few more do but only slightly on average (share at most
# CONFUSED_SHARE_FAINT and mean at most CONFUSED_MEAN: the blue ensigns,
# whose badges differ in detail). China and Morocco (red field, a small
# yellow or green figure) stay apart: 6 % of the pixels, but a mean of 36.
CONFUSED_SHARE = 0.05
CONFUSED_SHARE_FAINT = 0.12
CONFUSED_MEAN = 15.0
# A group found from the pictures is cut at this size: a chain of pairs
# (A like B, B like C) can otherwise join flags nobody mixes up.
MAX_GROUP = 7


def confused(share, mean):
    return share <= CONFUSED_SHARE or (share <= CONFUSED_SHARE_FAINT
                                       and mean <= CONFUSED_MEAN)


def picture_groups(pairs):
    """Groups (sorted lists of names) of the pairs (share, mean, a, b) that
    `confused` accepts, joined where they share a flag, closest pairs
    first; a pair that would make a group larger than MAX_GROUP stays a
    group of its own."""
    group_of = {}
    groups = []
    for share, mean, a, b in sorted(pairs):
        if not confused(share, mean):
            continue
        ga, gb = group_of.get(a), group_of.get(b)
        if ga is not None and ga is gb:
            continue
        if ga is None and gb is None:
            g = {a, b}
            groups.append(g)
        elif ga is not None and gb is not None:
            if len(ga) + len(gb) > MAX_GROUP:
                groups.append({a, b})
                continue
            ga |= gb
            groups.remove(gb)
            g = ga
        else:
            g = ga if ga is not None else gb
            if len(g) + 1 > MAX_GROUP:
                groups.append({a, b})
                continue
            g |= {a, b}
        for name in g:
            group_of[name] = g
    return sorted(sorted(g) for g in groups)


LOOK_ALIKES_PATH = os.path.join(RES, "db", "look_alikes.csv")
LOOK_ALIKES_REVIEWED = os.path.join(HERE, "look_alikes_reviewed.json")
LOOK_ALIKES_HEADER = "source,ids"
LOOK_ALIKE_SOURCES = ("reviewed", "picture")


def look_alikes_text(reviewed, pictures):
    """The look-alikes file: the header, then one group a row, its source
    ("reviewed" or "picture") and its ids in decimal, reviewed groups
    first; UTF-8, LF, no line feed after the last row (as the flags
    file). `reviewed` and `pictures` are lists of lists of numeric ids; a
    group of the pictures that a reviewed group holds whole adds nothing
    and is left out."""
    rows = [LOOK_ALIKES_HEADER]
    written = []
    for source, groups in (("reviewed", reviewed), ("picture", pictures)):
        for g in groups:
            ids = sorted(set(g))
            if len(ids) < 2 or any(set(ids) <= w for w in written):
                continue
            written.append(set(ids))
            rows.append(",".join([source] + [str(i) for i in ids]))
    return "\n".join(rows)
