#!/usr/bin/python3
"""Builds the flags file and the flag atlas.

1. Entries: every ISO 3166-1 code plus Kosovo, less Antarctica, with region
   and names in fifteen languages (flagdata.py, name_overrides.json).
2. Pictures: each flag rendered with rsvg-convert at 240 px high from the
   drawing that flag_sources.json picks.
3. Copies: entries whose rendered picture equals another's (a dependency
   flying its state's flag) are dropped; the most populous entry keeps it.
4. Writes resources/db/flags_data.csv and resources/atlas/flags_N.png with
   the index resources/atlas/flags.json.
5. Renders each kept flag again at the size the question view shows it and
   writes it, compressed and checked against its render, as
   resources/flags/NNN.png.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import unicodedata
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

import flagdata as F

HEIGHT = 240
PAGE = 2048
PAD = 2
RENDER_DIR = os.path.join(F.OUT, "render")
QUESTION_RENDER_DIR = os.path.join(F.OUT, "question")


def collation_key(name):
    # Order by the English name, accents folded: "Åland" beside "Albania".
    folded = unicodedata.normalize("NFKD", name)
    folded = "".join(c for c in folded if not unicodedata.combining(c))
    return (folded.casefold(), name)


FITS = ("stretch", "extend", "none", "ensign")
SOURCES = {"flag-icons": F.FLAGICONS_DIR, "svg-country-flags": F.SVGCF_DIR}


class Plan:
    """How one flag is drawn: the SVG, the flag's true width per height,
    how a drawing of other proportions is brought to it, colours to
    replace, and whether the background stays transparent."""

    def __init__(self, svg, aspect, fit="none", recolor=None,
                 transparent=False):
        self.svg, self.aspect, self.fit = svg, aspect, fit
        self.recolor = recolor or {}
        self.transparent = transparent


def flag_plan(codes, sources):
    """code -> Plan."""
    plan = {}
    for code in codes:
        exc = sources["exceptions"].get(code, {})
        source = exc.get("source", sources["default"])
        if source not in SOURCES:
            raise SystemExit("unknown source for %s: %s" % (code, source))
        svg = os.path.join(SOURCES[source],
                           exc.get("file", code.lower()) + ".svg")
        fit = exc.get("fit", "none")
        if fit not in FITS:
            raise SystemExit("unknown fit for %s: %s" % (code, fit))
        if not os.path.exists(svg):
            raise SystemExit("no drawing for %s: %s" % (code, svg))
        aspect = exc.get("aspect") or F.svg_aspect(svg)
        plan[code] = Plan(svg, aspect, fit, exc.get("recolor"),
                          code in sources["transparent"])
    return plan


def recolored_svg(plan, workdir):
    """The plan's SVG with its colours replaced (a copy in `workdir`), or
    the file itself when nothing is replaced."""
    if not plan.recolor:
        return plan.svg
    with open(plan.svg, encoding="utf-8") as f:
        text = f.read()
    for old, new in plan.recolor.items():
        # A whole colour token: "#006" must not touch "#0066ff".
        rx = re.compile(re.escape(old) + r"(?![0-9a-fA-F])", re.IGNORECASE)
        text, n = rx.subn(new, text)
        if n == 0:
            raise SystemExit("%s holds no colour %s to replace"
                             % (plan.svg, old))
    out = os.path.join(workdir, "recolored-" + os.path.basename(plan.svg))
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return out


def rsvg(svg, width, height, transparent, out):
    # Both -w and -h: one alone rounds the other and can leave a
    # half-transparent last column.
    cmd = ["rsvg-convert", "-w", str(width), "-h", str(height)]
    if not transparent:
        # Shapes that meet edge to edge leave see-through seams otherwise.
        cmd += ["-b", "white"]
    subprocess.run(cmd + ["-o", out, svg], check=True)
    with Image.open(out) as drawn:
        return drawn.convert("RGBA")


def ensign(drawing, width, height, canton):
    """A British ensign in its true proportions from a drawing of one in
    other proportions: the field's colour everywhere, `canton` (the Union
    Jack) in the upper hoist quarter, and the badge, the fly half of the
    drawing, centred in the fly half."""
    field = drawing.getpixel((drawing.width - 1, drawing.height - 1))
    out = Image.new("RGBA", (width, height), field)
    fly = drawing.crop((drawing.width // 2, 0, drawing.width, drawing.height))
    out.paste(fly, (width * 3 // 4 - fly.width // 2, 0))
    out.paste(canton, (0, 0))
    return out


def extended(img, width):
    """`img` made `width` wide by repeating its left and right columns."""
    drawn_w, height = img.size
    left = (width - drawn_w) // 2
    wide = Image.new("RGBA", (width, height))
    wide.paste(img, (left, 0))
    first = img.crop((0, 0, 1, height))
    last = img.crop((drawn_w - 1, 0, drawn_w, height))
    for x in range(left):
        wide.paste(first, (x, 0))
    for x in range(left + drawn_w, width):
        wide.paste(last, (x, 0))
    return wide


def render_flag(name, plan, width, height, workdir):
    """The flag drawn `width` x `height` pixels, also saved as
    `workdir`/`name`.png."""
    svg = recolored_svg(plan, workdir)
    out = os.path.join(workdir, name + ".png")
    if plan.fit == "ensign":
        drawing = rsvg(svg, round(height * F.svg_aspect(svg)), height,
                       False, out)
        # The Union Jack as the United Kingdom's own flag draws it.
        canton = rsvg(os.path.join(F.SVGCF_DIR, "gb.svg"), width // 2,
                      height // 2, False, out)
        img = ensign(drawing, width, height, canton)
    elif plan.fit == "extend":
        drawn_w = round(height * F.svg_aspect(svg))
        img = rsvg(svg, drawn_w, height, plan.transparent, out)
        if drawn_w < width:
            img = extended(img, width)
    else:
        img = rsvg(svg, width, height, plan.transparent, out)
    img.save(out)
    return img


def render(code, plan):
    """The atlas picture: HEIGHT pixels high, in the flag's proportions."""
    img = render_flag(code, plan, round(HEIGHT * plan.aspect), HEIGHT,
                      RENDER_DIR)
    return code, img


def question_picture(code, plan, name):
    """Renders the question picture of `code`, writes it compressed as
    resources/flags/`name`.png and returns the fault, or None. Palette
    quantisation (pngquant, with dithering) roughly halves the files; where
    it cannot keep the quality, or strays from the render by more than
    flagdata allows, the picture stays lossless."""
    width, height = F.question_size(plan.aspect)
    img = render_flag(name, plan, width, height, QUESTION_RENDER_DIR)
    out = os.path.join(F.QUESTION_DIR, name + ".png")
    img.save(out)
    lossless = os.path.join(QUESTION_RENDER_DIR, name + ".lossless.png")
    shutil.copyfile(out, lossless)
    quant = subprocess.run(["pngquant", "--quality", "90-100", "--speed", "1",
                            "--strip", "--force", "--output", out, out])
    if quant.returncode not in (0, 99):  # 99: quality not reachable
        return "%s: pngquant failed (%d)" % (name, quant.returncode)
    with Image.open(out) as stored:
        if F.change_problem(img, stored):
            shutil.copyfile(lossless, out)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", out],
                   check=True)
    with Image.open(out) as stored:
        problem = F.change_problem(img, stored)
    return "%s (%s) %s" % (name, code, problem) if problem else None


def find_copies(images, population):
    """Groups of codes with the same picture, the kept entry first."""
    by_size = {}
    for code, img in images.items():
        by_size.setdefault(img.size, []).append(code)
    thumbs = {c: img.resize((24, 16), Image.BILINEAR)
              for c, img in images.items()}
    parent = {c: c for c in images}

    def root(c):
        while parent[c] != c:
            c = parent[c]
        return c
    for group in by_size.values():
        group.sort()
        for i, a in enumerate(group):
            for b in group[i + 1:]:
                if F.picture_distance(thumbs[a], thumbs[b]) > 0.5:
                    continue  # plainly different: skip the full compare
                if (F.picture_distance(images[a], images[b])
                        < F.SAME_PICTURE):
                    parent[root(b)] = root(a)
    groups = {}
    for c in images:
        groups.setdefault(root(c), []).append(c)
    out = []
    for members in groups.values():
        if len(members) > 1:
            members.sort(key=lambda c: (-population.get(c, 0), c))
            out.append(members)
    return sorted(out)


def fill_row(widths, items, cap):
    """The subset of `items` (names) whose widths, with PAD between them,
    fill a row of `cap` pixels best (largest total width)."""
    reach = {0: None}  # used width + PAD -> (previous sum, item)
    for name in items:
        step = widths[name] + PAD
        for s in list(reach):
            t = s + step
            if t <= cap + PAD and t not in reach:
                reach[t] = (s, name)
        if cap + PAD in reach:
            break
    s = max(reach)
    chosen = []
    while reach[s] is not None:
        s, name = reach[s]
        chosen.append(name)
    return chosen


def pack(sizes):
    """Packs equal-height sprites into shelves of pages at most PAGE x PAGE
    with PAD pixels between sprites; each shelf is filled as fully as the
    widths allow. sizes: name -> (w, h). Returns name -> (page, x, y) and
    the used size of each page."""
    heights = {h for _, h in sizes.values()}
    if len(heights) != 1:
        raise SystemExit("sprites differ in height: %s" % sorted(heights))
    h = heights.pop()
    rows_per_page = (PAGE + PAD) // (h + PAD)
    widths = {n: w for n, (w, _) in sizes.items()}
    if max(widths.values()) > PAGE or h > PAGE:
        raise SystemExit("a sprite is larger than a page")
    left = sorted(sizes, key=lambda n: (-widths[n], n))
    rows = []
    while left:
        row = fill_row(widths, left, PAGE)
        row.sort(key=lambda n: (-widths[n], n))
        rows.append(row)
        taken = set(row)
        left = [n for n in left if n not in taken]
    place = {}
    used = []
    for i, row in enumerate(rows):
        page, line = divmod(i, rows_per_page)
        if page == len(used):
            used.append([0, 0])
        y = line * (h + PAD)
        x = 0
        for name in row:
            place[name] = (page, x, y)
            x += widths[name] + PAD
        used[page][0] = max(used[page][0], x - PAD)
        used[page][1] = max(used[page][1], y + h)
    return place, used


def extruded(img):
    """`img` with a one-pixel border that repeats its edge pixels."""
    w, h = img.size
    out = Image.new("RGBA", (w + 2, h + 2))
    out.paste(img, (1, 1))
    out.paste(img.crop((0, 0, w, 1)), (1, 0))
    out.paste(img.crop((0, h - 1, w, h)), (1, h + 1))
    out.paste(out.crop((1, 0, 2, h + 2)), (0, 0))
    out.paste(out.crop((w, 0, w + 1, h + 2)), (w + 1, 0))
    return out


def write_csv(rows):
    lines = [",".join(F.HEADER)]
    for row in rows:
        lines.append(",".join(str(f) for f in row))
    # No line feed after the last row: the reader takes an empty last row
    # for a malformed flag.
    data = "\n".join(lines).encode("utf-8")
    os.makedirs(os.path.dirname(F.CSV_PATH), exist_ok=True)
    with open(F.CSV_PATH, "wb") as f:
        f.write(data)


def main():
    codes = F.iso_codes()
    for code in F.EXCLUDED_CODES:
        codes.pop(code)
    region = F.regions(codes)
    names = F.names(codes)
    population = F.populations()
    sources = F.load_json(os.path.join(F.HERE, "flag_sources.json"))

    problems = []
    for code in sorted(codes):
        if region[code] not in F.REGIONS:
            problems.append("%s: no region" % code)
        for lang in F.LANGS:
            for why in F.name_problems(names[code][lang], lang):
                problems.append("%s %s %r: %s"
                                % (code, lang, names[code][lang], why))
    if problems:
        print("refusing to write names:", *problems, sep="\n  ")
        sys.exit(1)

    plan = flag_plan(codes, sources)
    if os.path.isdir(RENDER_DIR):
        shutil.rmtree(RENDER_DIR)
    os.makedirs(RENDER_DIR)
    with ThreadPoolExecutor(os.cpu_count() or 2) as ex:
        images = dict(ex.map(lambda c: render(c, plan[c]), sorted(plan)))

    dropped = {}
    for group in find_copies(images, population):
        keep = group[0]
        for c in group[1:]:
            dropped[c] = keep
        print("same picture: %s kept, %s dropped"
              % (keep, " ".join(group[1:])))
    kept = [c for c in codes if c not in dropped]
    with open(os.path.join(F.OUT, "dropped.json"), "w") as f:
        json.dump(dropped, f, indent=1, sort_keys=True)

    # Names must tell the entries apart within each language.
    for lang in F.LANGS:
        seen = {}
        for c in kept:
            n = names[c][lang]
            if n in seen:
                print("same %s name for %s and %s: %s" % (lang, seen[n], c, n))
                sys.exit(1)
            seen[n] = c

    kept.sort(key=lambda c: collation_key(names[c]["en"]))
    rows = [[codes[c], c, region[c]] + [names[c][l] for l in F.LANGS]
            for c in kept]
    write_csv(rows)

    sizes = {F.sprite_name(codes[c]): images[c].size for c in kept}
    place, used = pack(sizes)
    if os.path.isdir(F.ATLAS_DIR):
        for f in os.listdir(F.ATLAS_DIR):
            if f.startswith("flags_") and f.endswith(".png"):
                os.remove(os.path.join(F.ATLAS_DIR, f))
    os.makedirs(F.ATLAS_DIR, exist_ok=True)
    # Opaque white pages, and each sprite's edge pixels copied once into
    # the padding around it: a filtered draw that samples just past the
    # sprite's edge then finds the flag's own colour, not a neighbour's or
    # a transparent one, and pages without Nepal need no alpha channel.
    pages = [Image.new("RGBA", tuple(u), (255, 255, 255, 255)) for u in used]
    by_sprite = {F.sprite_name(codes[c]): c for c in kept}
    for name, (p, x, y) in place.items():
        pages[p].paste(extruded(images[by_sprite[name]]), (x - 1, y - 1))
    page_files = []
    for i, page in enumerate(pages):
        fname = "flags_%d.png" % i
        path = os.path.join(F.ATLAS_DIR, fname)
        page.save(path)
        page_files.append(fname)
    with ThreadPoolExecutor(os.cpu_count() or 2) as ex:
        list(ex.map(lambda f: subprocess.run(
            ["optipng", "-quiet", "-o2", os.path.join(F.ATLAS_DIR, f)],
            check=True), page_files))
    sprites = {}
    for name in sorted(place, key=lambda n: int(n, 10)):
        p, x, y = place[name]
        w, h = sizes[name]
        sprites[name] = [p, x, y, w, h]
    index = {"pages": page_files, "sprites": sprites}
    with open(F.ATLAS_JSON, "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"))

    for d in (F.QUESTION_DIR, QUESTION_RENDER_DIR):
        if os.path.isdir(d):
            shutil.rmtree(d)
        os.makedirs(d)
    with ThreadPoolExecutor(os.cpu_count() or 2) as ex:
        faults = [f for f in ex.map(
            lambda c: question_picture(c, plan[c], F.sprite_name(codes[c])),
            kept) if f]
    if faults:
        print("question pictures:", *faults, sep="\n  ")
        sys.exit(1)
    total = sum(os.path.getsize(os.path.join(F.QUESTION_DIR, f))
                for f in os.listdir(F.QUESTION_DIR))
    print("question pictures: %d, %d bytes" % (len(kept), total))

    counts = {r: sum(1 for c in kept if region[c] == r) for r in F.REGIONS}
    print("flags: %d (%s)" % (len(kept), ", ".join(
        "%s %d" % (r, n) for r, n in counts.items())))
    print("atlas: %d pages, %s" % (len(pages), ", ".join(
        "%dx%d" % tuple(u) for u in used)))


if __name__ == "__main__":
    main()
