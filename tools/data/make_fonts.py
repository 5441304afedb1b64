#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it shows.

- NotoSans-Regular.ttf (Debian fonts-noto-core): Basic Latin, Latin-1,
  Latin Extended-A, Cyrillic, general punctuation, and every other
  character of the non-CJK texts that the font has.
- NotoSansCJK{jp,kr,sc}-Regular.otf: faces 0, 1 and 2 of
  NotoSansCJK-Regular.ttc (Debian fonts-noto-cjk), each with the characters
  of its own language's texts only (Japanese, Korean, Chinese names of the
  flags file and texts of lang.json), CJK punctuation, fullwidth forms, and
  Latin and general punctuation for the digits and Latin words inside CJK
  texts; the Japanese face also full Hiragana and Katakana. A text is only
  ever set in the face of its own language (the settings window names the
  chosen language alone, in its own words), so no face needs the others'
  characters, and each is about half the size of one that had them all.

Texts come from resources/db/flags_data.csv and, when present,
resources/db/lang.json. Also writes the OFL licence with the copyright
lines of both fonts to resources/licenses/.
"""

import os
import subprocess
import sys

import flagdata as F
import check

NOTO_SANS = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FACES = [(0, "NotoSansCJKjp-Regular.otf"),
             (1, "NotoSansCJKkr-Regular.otf"),
             (2, "NotoSansCJKsc-Regular.otf")]
DEBIAN_CJK_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
DEBIAN_CORE_COPYRIGHT = "/usr/share/doc/fonts-noto-core/copyright"

LATIN_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x400, 0x4FF),
                (0x2000, 0x206F), (0x20AC, 0x20AC)]
CJK_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F),
              (0x3000, 0x303F),   # CJK symbols and punctuation
              (0xFF00, 0xFFEF)]   # halfwidth and fullwidth forms
KANA_RANGES = [(0x3040, 0x309F),  # Hiragana
               (0x30A0, 0x30FF),  # Katakana
               (0x31F0, 0x31FF)]  # Katakana phonetic extensions
# Face file -> the language whose texts it sets, and its own extra ranges.
FACE_LANG = {"NotoSansCJKjp-Regular.otf": ("ja", KANA_RANGES),
             "NotoSansCJKkr-Regular.otf": ("ko", []),
             "NotoSansCJKsc-Regular.otf": ("zh", [])}


def is_cjk(cp):
    """Han, Hangul, Kana and their punctuation: what Noto Sans lacks."""
    return (0x1100 <= cp <= 0x11FF or 0x2E80 <= cp <= 0x2FDF or
            0x3000 <= cp <= 0x33FF or 0x3400 <= cp <= 0x4DBF or
            0x4E00 <= cp <= 0x9FFF or 0xA960 <= cp <= 0xA97F or
            0xAC00 <= cp <= 0xD7FF or 0xF900 <= cp <= 0xFAFF or
            0xFE30 <= cp <= 0xFE4F or 0xFF00 <= cp <= 0xFFEF or
            0x20000 <= cp <= 0x3FFFF)


def expand(ranges):
    return {cp for lo, hi in ranges for cp in range(lo, hi + 1)}


def subset(src, dst, codepoints, font_number=None):
    cmd = ["pyftsubset", src, "--output-file=" + dst,
           "--unicodes=" + ",".join("%04X" % cp for cp in sorted(codepoints)),
           "--name-IDs=*", "--notdef-outline", "--recommended-glyphs",
           # The game sets no vertical text: leave out vertical forms.
           "--layout-features-=vert,vrt2,vkna"]
    if font_number is not None:
        cmd.append("--font-number=%d" % font_number)
    # Fixed timestamp in the head table, so that a rebuild from the same
    # Debian packages gives the same bytes.
    env = dict(os.environ,
               SOURCE_DATE_EPOCH=str(int(os.path.getmtime(src))))
    subprocess.run(cmd, check=True, env=env)


def ofl_text():
    """The OFL text as Debian ships it beside the fonts."""
    with open(DEBIAN_CJK_COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # The licence paragraph is the "License: SIL-1.1" line followed by
    # indented text (the same line also closes the "Files: *" paragraph).
    start = next(i for i, line in enumerate(lines[:-1])
                 if line == "License: SIL-1.1" and lines[i + 1].startswith(" "))
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join(body).strip("\n") + "\n"


def font_copyright(path, number=None):
    from fontTools.ttLib import TTFont
    kw = {} if number is None else {"fontNumber": number}
    with TTFont(path, lazy=True, **kw) as font:
        return font["name"].getDebugName(0)


def write_licence():
    cjk = font_copyright(NOTO_CJK, 0)
    sans = font_copyright(NOTO_SANS)
    text = (
        "Fonts in resources/fonts/ are subsets of Noto fonts, made with\n"
        "pyftsubset (fontTools) by tools/data/make_fonts.py:\n"
        "\n"
        "NotoSans-Regular.ttf, from NotoSans-Regular.ttf of Debian's\n"
        "fonts-noto-core:\n"
        "  %s\n"
        "  Copyright 2010, 2012-2020 Google Inc.; 2015-2020 Google LLC.\n"
        "\n"
        "NotoSansCJKjp-Regular.otf, NotoSansCJKkr-Regular.otf,\n"
        "NotoSansCJKsc-Regular.otf, from faces 0, 1 and 2 of\n"
        "NotoSansCJK-Regular.ttc of Debian's fonts-noto-cjk:\n"
        "  %s\n"
        "  Copyright 2010-2012 Google Corporation\n"
        "\n"
        "Noto is a trademark of Google Inc.\n"
        "\n"
        "All of them are licensed under the SIL Open Font License, Version "
        "1.1:\n\n" % (sans, cjk))
    os.makedirs(F.LICENSE_DIR, exist_ok=True)
    with open(os.path.join(F.LICENSE_DIR, "OFL-Noto.txt"), "w",
              encoding="utf-8") as f:
        f.write(text + ofl_text())


def main():
    for path in (NOTO_SANS, NOTO_CJK, DEBIAN_CJK_COPYRIGHT):
        if not os.path.exists(path):
            sys.exit("missing %s: apt-get install fonts-noto-core "
                     "fonts-noto-cjk" % path)
    with open(F.CSV_PATH, "rb") as f:
        raw = f.read()
    faults, rows = check.check_csv(raw)
    if faults:
        sys.exit("flags file is faulty, run make_flags.py first:\n  "
                 + "\n  ".join(faults))
    lang = check.lang_texts()
    if lang is None:
        print("lang.json not found: fonts cover the flags file only")
    latin_texts, cjk_texts = check.texts_by_script(rows, lang)

    latin = expand(LATIN_RANGES)
    latin |= {ord(c) for t in latin_texts for c in t if not is_cjk(ord(c))}
    # A CJK character inside a text of another language (none now) falls
    # back to the CJK faces: every face gets those.
    stray = {ord(c) for t in latin_texts for c in t if is_cjk(ord(c))}

    os.makedirs(F.FONT_DIR, exist_ok=True)
    subset(NOTO_SANS, os.path.join(F.FONT_DIR, "NotoSans-Regular.ttf"), latin)
    for number, name in CJK_FACES:
        lang_code, extra = FACE_LANG[name]
        chars = expand(CJK_RANGES) | expand(extra) | stray
        chars |= {ord(c) for t in cjk_texts[lang_code] for c in t}
        subset(NOTO_CJK, os.path.join(F.FONT_DIR, name), chars, number)
    write_licence()
    for name in ["NotoSans-Regular.ttf"] + [n for _, n in CJK_FACES]:
        size = os.path.getsize(os.path.join(F.FONT_DIR, name))
        print("%-28s %7d bytes" % (name, size))


if __name__ == "__main__":
    main()
