"""Tests of the flag data pipeline's checks and packing.

    /usr/bin/python3 -m unittest discover -s tools/data

The checker is fed a valid flags file and atlas index, then copies with one
fault each; packing and edge extrusion are run on small made-up sprites.
The last group checks the shipped files themselves.
"""

import json
import os
import unittest

from PIL import Image

import check
import flagdata as F
import make_flags

NAMES_A = ["Aland", "Ahvenanmaa", "Аланды", "Åland", "Åland", "Åland",
           "Åland", "Wyspy Alandzkie", "Åland", "Åland", "Åland", "Aland",
           "올란드 제도", "オーランド諸島", "奥兰群岛"]
NAMES_B = ["Chad", "Tšad", "Чад", "Tschad", "Tchad", "Ciad", "Chad",
           "Czad", "Chade", "Tsjad", "Tchad", "Chad", "차드", "チャド", "乍得"]


def csv_bytes(rows, header=None, end=""):
    lines = [",".join(header or F.HEADER)]
    lines += [",".join(r) for r in rows]
    return ("\n".join(lines) + end).encode("utf-8")


def good_rows():
    return [["248", "AX", "europe"] + NAMES_A,
            ["148", "TD", "africa"] + NAMES_B]


class FlagsFileCheck(unittest.TestCase):
    def test_valid_file_passes(self):
        faults, rows = check.check_csv(csv_bytes(good_rows()))
        self.assertEqual(faults, [])
        self.assertEqual([r["id"] for r in rows], [248, 148])
        self.assertEqual(rows[1]["names"]["ja"], "チャド")

    def test_each_fault_is_reported(self):
        def with_field(i, value, row=0):
            rows = good_rows()
            rows[row][i] = value
            return csv_bytes(rows)
        dup_id = good_rows()
        dup_id[1][0] = "248"
        dup_name = good_rows()
        dup_name[1][3 + F.LANGS.index("de")] = "Åland"
        cases = [
            ("bom", b"\xef\xbb\xbf" + csv_bytes(good_rows()), "byte order"),
            ("crlf", csv_bytes(good_rows()).replace(b"\n", b"\r\n"),
             "carriage return"),
            ("final line feed", csv_bytes(good_rows(), end="\n"),
             "ends with a line feed"),
            ("latin-1", csv_bytes(good_rows()).decode("utf-8")
             .encode("utf-8").replace("Å".encode("utf-8"), b"\xc5"),
             "not UTF-8"),
            ("header", csv_bytes(good_rows(), header=["id"] * 18), "header"),
            ("comma in name", with_field(3, "Bonaire, Saba"), "fields"),
            ("leading zero", with_field(0, "0248"), "leading zeros"),
            ("not a number", with_field(0, "x1"), "not a decimal"),
            ("duplicate id", csv_bytes(dup_id), "id 248 again"),
            ("unknown region", with_field(2, "Europe"), "unknown region"),
            ("empty name", with_field(5, ""), "empty"),
            ("ampersand", with_field(3, "Antigua & Barbuda"), "ampersand"),
            ("St.", with_field(3, "St. Lucia"), "abbreviation"),
            ("bracket", with_field(3, "Myanmar (Burma)"), "bracketed"),
            ("fullwidth bracket", with_field(17, "刚果（金）"), "bracketed"),
            ("spaced dash", with_field(3, "Congo - Kinshasa"), "spaced dash"),
            ("Russian o-va", with_field(5, "Бермудские о-ва"), "island"),
            ("trailing blank", with_field(3, "Aland "), "blank"),
            ("same name twice", csv_bytes(dup_name), "also row"),
        ]
        for label, raw, expected in cases:
            with self.subTest(label):
                faults, _ = check.check_csv(raw)
                self.assertTrue(any(expected in f for f in faults),
                                "%s: %r" % (label, faults))

    def test_russian_em_dash_is_allowed(self):
        rows = good_rows()
        rows[0][5] = "Папуа — Новая Гвинея"
        faults, _ = check.check_csv(csv_bytes(rows))
        self.assertEqual(faults, [])


class RegionCheck(unittest.TestCase):
    def rows(self, counts):
        return [{"region": r} for r, n in counts.items() for _ in range(n)]

    def test_counts_and_minimums(self):
        enough = {"europe": 6, "asia": 6, "america": 6, "africa": 6,
                  "oceania": 25}
        faults, counts = check.check_regions(self.rows(enough))
        self.assertEqual(faults, [])
        self.assertEqual(counts, enough)
        cases = [("asia", 5, "asia has only 5"),
                 ("oceania", 24, "oceania has only 24")]
        for region, n, expected in cases:
            with self.subTest(region):
                faults, _ = check.check_regions(
                    self.rows(dict(enough, **{region: n})))
                self.assertTrue(any(expected in f for f in faults), faults)


class AtlasIndexCheck(unittest.TestCase):
    def index(self):
        return {"pages": ["flags_0.png"],
                "sprites": {"004": [0, 0, 0, 360, 240],
                            "008": [0, 362, 0, 343, 240]}}

    def test_valid_index_passes(self):
        self.assertEqual(check.check_atlas_index(
            self.index(), {"flags_0.png": (705, 240)}, [4, 8]), [])

    def test_each_fault_is_reported(self):
        def changed(f):
            idx = self.index()
            f(idx)
            return idx
        sizes = {"flags_0.png": (705, 240)}
        cases = [
            ("extra top-level key", changed(lambda i: i.update(x=1)),
             sizes, [4, 8], "exactly"),
            ("missing sprite", changed(lambda i: i["sprites"].pop("008")),
             sizes, [4, 8], "008 has no sprite"),
            ("sprite without flag", self.index(), sizes, [4],
             "008 belongs to no flag"),
            ("unpadded name", changed(lambda i: i["sprites"].update(
                {"4": i["sprites"].pop("004")})), sizes, [4, 8],
             "004 has no sprite"),
            ("too close", changed(lambda i: i["sprites"]["008"]
                                  .__setitem__(1, 361)),
             {"flags_0.png": (704, 240)}, [4, 8], "closer than 2 px"),
            ("outside page", self.index(), {"flags_0.png": (700, 240)},
             [4, 8], "outside page"),
            ("page too large", self.index(), {"flags_0.png": (2049, 240)},
             [4, 8], "over 2048"),
            ("missing page file", self.index(), {"flags_0.png": None},
             [4, 8], "missing"),
            ("bad page number", changed(lambda i: i["sprites"]["004"]
                                        .__setitem__(0, 1)),
             sizes, [4, 8], "no page 1"),
            ("short entry", changed(lambda i: i["sprites"]["004"].pop()),
             sizes, [4, 8], "expected [page"),
            ("wrong height", changed(lambda i: i["sprites"]["004"]
                                     .__setitem__(4, 200)),
             sizes, [4, 8], "200 px high"),
        ]
        for label, idx, page_sizes, ids, expected in cases:
            with self.subTest(label):
                faults = check.check_atlas_index(idx, page_sizes, ids)
                self.assertTrue(any(expected in f for f in faults),
                                "%s: %r" % (label, faults))


def solid(w, h, colour):
    return Image.new("RGBA", (w, h), colour)


class PictureCheck(unittest.TestCase):
    def test_same_and_near_identical_pictures(self):
        chad = solid(30, 20, (254, 203, 0, 255))
        chad.paste(solid(10, 20, (0, 38, 100, 255)), (0, 0))
        romania = solid(30, 20, (254, 203, 0, 255))
        romania.paste(solid(10, 20, (0, 43, 127, 255)), (0, 0))
        copy = chad.copy()
        copy.putpixel((0, 0), (0, 0, 0, 255))  # one stray edge pixel
        faults, _ = check.check_pictures({"148": chad, "642": romania})
        self.assertEqual(faults, [])
        faults, _ = check.check_pictures({"148": chad, "999": copy})
        self.assertTrue(any("same picture" in f for f in faults), faults)

    def test_transparency_only_for_nepal(self):
        holed = solid(20, 24, (200, 0, 0, 255))
        holed.putpixel((19, 0), (0, 0, 0, 0))
        faults, _ = check.check_pictures({"524": holed})
        self.assertEqual(faults, [])
        faults, _ = check.check_pictures({"250": holed})
        self.assertTrue(any("transparent" in f for f in faults), faults)


class FontCheck(unittest.TestCase):
    def test_missing_characters_by_font(self):
        rows = [{"names": dict(zip(F.LANGS, NAMES_B))}]
        lang = {f: [] for f in check.LANG_FIELDS}
        lang["ja"] = ["国旗クイズ 50"]
        text = "".join(NAMES_B) + "国旗クイズ 50"
        full = {ord(c) for c in text}
        cmaps = {check.LATIN_FONT: full}
        cmaps.update({f: full for f in check.CJK_FONTS.values()})
        self.assertEqual(check.check_fonts(rows, lang, cmaps), [])
        cases = [
            (check.LATIN_FONT, "š", "NotoSans-Regular.ttf lacks"),
            (check.CJK_FONTS["ja"], "旗", "NotoSansCJKjp-Regular.otf lacks"),
            (check.CJK_FONTS["ja"], "5", "NotoSansCJKjp-Regular.otf lacks"),
            (check.CJK_FONTS["ko"], "乍", "NotoSansCJKkr-Regular.otf lacks"),
        ]
        for font, char, expected in cases:
            with self.subTest(font=font, char=char):
                broken = dict(cmaps)
                broken[font] = full - {ord(char)}
                faults = check.check_fonts(rows, lang, broken)
                self.assertTrue(any(expected in f for f in faults), faults)
        del cmaps[check.LATIN_FONT]
        self.assertTrue(any("missing" in f for f in
                            check.check_fonts(rows, lang, cmaps)))

    def test_line_comments_are_dropped_like_the_game_does(self):
        text = '// head\n{"items": [ // rows\n{"key": "a", "en": "b"}]}'
        doc = json.loads(check.strip_line_comments(text))
        self.assertEqual(doc["items"][0]["en"], "b")


class Packing(unittest.TestCase):
    def test_shelves_fill_pages_without_overlap(self):
        # Widths that first-fit would pack badly: two of 480 and three of
        # 360 fill a 2048 row exactly with 2 px between them.
        sizes = {}
        for i in range(40):
            sizes["%03d" % i] = (480 if i % 5 < 2 else 360, 240)
        place, used = make_flags.pack(sizes)
        self.assertEqual(set(place), set(sizes))
        rows = {(p, y) for p, _, y in place.values()}
        self.assertEqual(len(rows), 8)  # 40 sprites, 5 a row, fully filled
        self.assertEqual(len(used), 1)
        idx = {"pages": ["flags_0.png"],
               "sprites": {n: [p, x, y, sizes[n][0], sizes[n][1]]
                           for n, (p, x, y) in place.items()}}
        faults = check.check_atlas_index(
            idx, {"flags_0.png": tuple(used[0])},
            [int(n, 10) for n in sizes])
        self.assertEqual(faults, [])
        self.assertLessEqual(used[0][0], make_flags.PAGE)
        self.assertLessEqual(used[0][1], make_flags.PAGE)

    def test_more_rows_than_a_page_open_a_new_page(self):
        sizes = {"%03d" % i: (1500, 240) for i in range(10)}
        place, used = make_flags.pack(sizes)
        self.assertEqual(len(used), 2)  # eight 242 px shelves fit in 2048
        self.assertEqual(sorted(p for p, _, _ in place.values()),
                         [0] * 8 + [1] * 2)

    def test_unequal_heights_are_refused(self):
        with self.assertRaises(SystemExit):
            make_flags.pack({"001": (10, 240), "002": (10, 200)})

    def test_extrusion_repeats_edge_pixels(self):
        img = solid(3, 2, (255, 0, 0, 255))
        img.putpixel((0, 0), (0, 0, 255, 255))
        out = make_flags.extruded(img)
        self.assertEqual(out.size, (5, 4))
        self.assertEqual(out.getpixel((0, 0)), (0, 0, 255, 255))  # corner
        self.assertEqual(out.getpixel((1, 0)), (0, 0, 255, 255))
        self.assertEqual(out.getpixel((4, 3)), (255, 0, 0, 255))
        self.assertEqual(out.crop((1, 1, 4, 3)).tobytes(), img.tobytes())


class SpriteNames(unittest.TestCase):
    def test_sprite_names_are_zero_padded_decimal(self):
        for num, name in [(4, "004"), (7, "007"), (45, "045"),
                          (123, "123"), (983, "983")]:
            self.assertEqual(F.sprite_name(num), name)


@unittest.skipUnless(os.path.isdir(F.CLDR_CORE),
                     "npm packages not installed (tools/data/build.sh)")
class Names(unittest.TestCase):
    def test_overrides_mend_every_cldr_form(self):
        codes = F.iso_codes()
        self.assertEqual(len(codes), 250)  # 249 ISO entries and Kosovo
        self.assertEqual(codes["XK"], 983)
        self.assertEqual(codes["AF"], 4)
        names = F.names(codes)
        bad = [(c, l, names[c][l]) for c in codes for l in F.LANGS
               if F.name_problems(names[c][l])]
        self.assertEqual(bad, [])
        for lang in F.LANGS:
            self.assertNotEqual(names["CD"][lang], names["CG"][lang], lang)

    def test_regions(self):
        codes = F.iso_codes()
        region = F.regions(codes)
        for code, expected in [("CY", "europe"), ("TF", "africa"),
                               ("GS", "america"), ("BR", "america"),
                               ("US", "america"), ("FJ", "oceania"),
                               ("XK", "europe"), ("JP", "asia")]:
            self.assertEqual(region[code], expected, code)


@unittest.skipUnless(os.path.exists(F.CSV_PATH), "no flags file built")
class ShippedFiles(unittest.TestCase):
    def test_shipped_data_passes_every_check(self):
        self.assertEqual(check.main([]), 0)


if __name__ == "__main__":
    unittest.main()
