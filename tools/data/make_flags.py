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
"""

import json
import os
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


def collation_key(name):
    # Order by the English name, accents folded: "Åland" beside "Albania".
    folded = unicodedata.normalize("NFKD", name)
    folded = "".join(c for c in folded if not unicodedata.combining(c))
    return (folded.casefold(), name)


def flag_plan(codes, sources):
    """code -> (svg path, target aspect, fit, transparent)."""
    plan = {}
    for code in codes:
        exc = sources["exceptions"].get(code)
        if exc:
            if exc["source"] != "flag-icons":
                raise SystemExit("unknown source for %s: %s"
                                 % (code, exc["source"]))
            svg = os.path.join(F.FLAGICONS_DIR, exc["file"] + ".svg")
            aspect, fit = exc["aspect"], exc["fit"]
            if fit not in ("stretch", "extend", "none"):
                raise SystemExit("unknown fit for %s: %s" % (code, fit))
        else:
            svg = os.path.join(F.SVGCF_DIR, code.lower() + ".svg")
            aspect, fit = None, "none"
        if not os.path.exists(svg):
            raise SystemExit("no drawing for %s: %s" % (code, svg))
        if aspect is None:
            aspect = F.svg_aspect(svg)
        plan[code] = (svg, aspect, fit, code in sources["transparent"])
    return plan


def render(code, item):
    svg, aspect, fit, transparent = item
    out = os.path.join(RENDER_DIR, code + ".png")
    width = round(HEIGHT * aspect)
    # Both -w and -h: one alone rounds the other and can leave a
    # half-transparent last column.
    draw_w = width
    if fit == "extend":
        draw_w = round(HEIGHT * F.svg_aspect(svg))
    cmd = ["rsvg-convert", "-w", str(draw_w), "-h", str(HEIGHT)]
    if not transparent:
        # Shapes that meet edge to edge leave see-through seams otherwise.
        cmd += ["-b", "white"]
    cmd += ["-o", out, svg]
    subprocess.run(cmd, check=True)
    with Image.open(out) as drawn:
        img = drawn.convert("RGBA")
    if fit == "extend" and draw_w < width:
        left = (width - draw_w) // 2
        wide = Image.new("RGBA", (width, HEIGHT))
        wide.paste(img, (left, 0))
        first = img.crop((0, 0, 1, HEIGHT))
        last = img.crop((draw_w - 1, 0, draw_w, HEIGHT))
        for x in range(left):
            wide.paste(first, (x, 0))
        for x in range(left + draw_w, width):
            wide.paste(last, (x, 0))
        img = wide
    img.save(out)
    return code, img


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
            for why in F.name_problems(names[code][lang]):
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

    counts = {r: sum(1 for c in kept if region[c] == r) for r in F.REGIONS}
    print("flags: %d (%s)" % (len(kept), ", ".join(
        "%s %d" % (r, n) for r, n in counts.items())))
    print("atlas: %d pages, %s" % (len(pages), ", ".join(
        "%dx%d" % tuple(u) for u in used)))


if __name__ == "__main__":
    main()
