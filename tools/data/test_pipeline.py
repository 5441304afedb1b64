"""Tests of the flag data pipeline's checks and packing.

    /usr/bin/python3 -m unittest discover -s tools/data

The checker is fed a valid flags file and atlas index, then copies with one
fault each; packing and edge extrusion are run on small made-up sprites.
The last group checks the shipped files themselves.
"""

import json
import os
import tempfile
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

    def test_column_spelling_rules(self):
        cases = [("ru", "Тёркс и Кайкос", True), ("ru", "Теркс и Кайкос", False),
                 ("ko", "북마리아나제도", True), ("ko", "북마리아나 제도", False),
                 ("ko", "콩고민주공화국", True), ("ko", "콩고 민주 공화국", False),
                 ("de", "Tschechien", False), (None, "Тёркс", False)]
        for lang, name, bad in cases:
            with self.subTest(lang=lang, name=name):
                self.assertEqual(bool(F.name_problems(name, lang)), bad)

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


def bands(w, h, colours, vertical=True):
    """A flag of equal bands in `colours`, side by side or stacked."""
    img = solid(w, h, colours[0])
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            img.paste(solid(w // n, h, c), (i * w // n, 0))
        else:
            img.paste(solid(w, h // n, c), (0, i * h // n))
    return img


class LookAlikes(unittest.TestCase):
    def test_shape_and_shade_alone_do_not_tell_flags_apart(self):
        red, white = (206, 17, 38, 255), (255, 255, 255, 255)
        pictures = {
            "360": bands(360, 240, [red, white], vertical=False),  # 2:3
            "492": bands(300, 240, [red, white], vertical=False),  # 4:5
            "148": bands(360, 240, [(0, 38, 100, 255), (254, 203, 0, 255),
                                    (198, 12, 48, 255)]),
            "642": bands(360, 240, [(0, 43, 127, 255), (252, 209, 22, 255),
                                    (206, 17, 38, 255)]),
            "250": bands(360, 240, [(0, 85, 164, 255), white, red]),
            "276": bands(360, 240, [(0, 0, 0, 255), red, (255, 206, 0, 255)],
                         vertical=False),
        }
        pairs = F.look_alikes(pictures, count=3)
        self.assertEqual({frozenset(p[2:]) for p in pairs[:2]},
                         {frozenset(("360", "492")), frozenset(("148", "642"))})
        self.assertEqual(pairs[0][0], 0.0)
        # France is Romania with another blue and a white band: not close.
        self.assertGreater(pairs[2][0], 0.2)


class LookAlikeGroups(unittest.TestCase):
    def test_close_pairs_join_and_far_ones_stay_out(self):
        pairs = [(0.0, 0.0, "a", "b"), (0.04, 30.0, "b", "c"),
                 (0.10, 12.0, "d", "e"),    # faint: a few pixels, slightly
                 (0.06, 36.0, "f", "g"),    # China / Morocco: too different
                 (0.30, 5.0, "h", "i")]
        self.assertEqual(F.picture_groups(pairs), [["a", "b", "c"], ["d", "e"]])

    def test_a_chain_stops_at_the_largest_group(self):
        names = ["n%02d" % i for i in range(F.MAX_GROUP + 3)]
        chain = [(0.01 * i / 100, 0.0, names[i], names[i + 1])
                 for i in range(len(names) - 1)]
        groups = F.picture_groups(chain)
        self.assertTrue(all(len(g) <= F.MAX_GROUP for g in groups))
        joined = {frozenset((a, b)) for g in groups for a in g for b in g}
        for _, _, a, b in chain:
            self.assertIn(frozenset((a, b)), joined)

    def test_file_lists_reviewed_first_and_drops_what_they_hold(self):
        text = F.look_alikes_text([[642, 148, 20], [492, 360]],
                                  [[148, 642], [360, 492, 702], [7, 7]])
        self.assertEqual(text, "source,ids\n"
                               "reviewed,20,148,642\n"
                               "reviewed,360,492\n"
                               "picture,360,492,702")
        self.assertFalse(text.endswith("\n"))


class QuestionPictures(unittest.TestCase):
    def test_size_follows_the_question_view_box(self):
        for aspect, size in [(1.5, (780, 520)), (1.0, (520, 520)),
                             (0.82, (426, 520)),   # Nepal: its height
                             (2.0, (880, 440)),    # long: the width
                             (28 / 11, (880, 346))]:
            with self.subTest(aspect=aspect):
                self.assertEqual(F.question_size(aspect), size)

    def test_change_check_tolerates_dither_not_a_wrong_picture(self):
        render = bands(300, 200, [(0, 85, 164, 255), (255, 255, 255, 255),
                                  (239, 65, 53, 255)])
        dithered = render.copy()
        for x in range(0, 300, 7):  # sparse small steps, as dithering does
            dithered.putpixel((x, x % 200), (3, 88, 160, 255))
        self.assertIsNone(F.change_problem(render, dithered))
        wrong_blue = bands(300, 200, [(0, 35, 149, 255), (255, 255, 255, 255),
                                      (239, 65, 53, 255)])
        self.assertIn("differs", F.change_problem(render, wrong_blue))
        self.assertIn("differs", F.change_problem(render, render.resize(
            (299, 200))))
        # A transparent pixel's colour does not matter, only that it is.
        holed = render.copy()
        holed.putpixel((0, 0), (0, 0, 0, 0))
        other = render.copy()
        other.putpixel((0, 0), (255, 0, 0, 0))
        self.assertEqual(F.picture_change(holed, other), (0.0, 0.0))

    def test_check_finds_missing_stray_and_misshapen_pictures(self):
        index = {"pages": ["flags_0.png"],
                 "sprites": {"004": [0, 0, 0, 360, 240],
                             "524": [0, 0, 242, 197, 240],
                             "756": [0, 400, 0, 240, 240]}}
        with tempfile.TemporaryDirectory() as d:
            solid(780, 520, (0, 122, 54, 255)).save(
                os.path.join(d, "004.png"))
            nepal = solid(426, 520, (220, 20, 60, 255))
            nepal.putpixel((425, 0), (0, 0, 0, 0))
            nepal.save(os.path.join(d, "524.png"))
            self.assertEqual(
                check.check_question_pictures(index, d),
                ["flag 756 has no question picture"])
            solid(500, 520, (255, 0, 0, 255)).save(
                os.path.join(d, "756.png"))
            holed = solid(780, 520, (0, 122, 54, 255))
            holed.putpixel((0, 0), (0, 0, 0, 0))
            holed.save(os.path.join(d, "004.png"))
            solid(10, 10, (0, 0, 0, 255)).save(os.path.join(d, "999.png"))
            faults = check.check_question_pictures(index, d)
            self.assertEqual(faults, [
                "question picture 999 belongs to no flag",
                "question picture 004 has transparent pixels",
                "question picture 756 is 500x520, expected 520x520"])


class Drawing(unittest.TestCase):
    def test_recolour_replaces_whole_colour_tokens_only(self):
        with tempfile.TemporaryDirectory() as d:
            svg = os.path.join(d, "x.svg")
            with open(svg, "w") as f:
                f.write('<svg><path fill="#006"/><path fill="#0066ff"/>'
                        '<rect style="fill:#006"/></svg>')
            plan = make_flags.Plan(svg, 2.0, recolor={"#006": "#012169"})
            with open(make_flags.recolored_svg(plan, d)) as f:
                text = f.read()
            self.assertEqual(text.count("#012169"), 2)
            self.assertIn("#0066ff", text)
            plan = make_flags.Plan(svg, 2.0, recolor={"#123456": "#000"})
            with self.assertRaises(SystemExit):
                make_flags.recolored_svg(plan, d)

    def test_ensign_puts_the_union_jack_and_the_badge_in_place(self):
        field, badge = (1, 33, 105, 255), (200, 160, 60, 255)
        drawing = solid(160, 120, field)  # a 4:3 ensign, badge in the fly
        drawing.paste(solid(20, 30, badge), (110, 45))
        canton = solid(120, 60, (200, 16, 46, 255))
        out = make_flags.ensign(drawing, 240, 120, canton)
        self.assertEqual(out.size, (240, 120))
        self.assertEqual(out.getpixel((0, 0)), canton.getpixel((0, 0)))
        self.assertEqual(out.getpixel((119, 59)), canton.getpixel((0, 0)))
        self.assertEqual(out.getpixel((120, 0)), field)
        self.assertEqual(out.getpixel((0, 119)), field)
        # The badge, centred in the drawing's fly half, is centred in the
        # fly half of the ensign: x 180, y 60.
        self.assertEqual(out.getpixel((180, 60)), badge)
        self.assertEqual(out.getpixel((239, 60)), field)

    def test_extension_repeats_the_edge_columns(self):
        img = bands(4, 2, [(255, 0, 0, 255), (0, 0, 255, 255)])
        wide = make_flags.extended(img, 8)
        self.assertEqual([wide.getpixel((x, 0))[:3] for x in range(8)],
                         [(255, 0, 0)] * 4 + [(0, 0, 255)] * 4)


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
            (check.CJK_FONTS["ko"], "차", "NotoSansCJKkr-Regular.otf lacks"),
            (check.CJK_FONTS["zh"], "乍", "NotoSansCJKsc-Regular.otf lacks"),
        ]
        for font, char, expected in cases:
            with self.subTest(font=font, char=char):
                broken = dict(cmaps)
                broken[font] = full - {ord(char)}
                faults = check.check_fonts(rows, lang, broken)
                self.assertTrue(any(expected in f for f in faults), faults)
        # Each face needs its own language's characters only: the Korean
        # face without the Chinese name's 乍, the Japanese one without
        # Hangul, are complete.
        own = dict(cmaps)
        own[check.CJK_FONTS["ko"]] = full - {ord("乍")}
        own[check.CJK_FONTS["ja"]] = full - {ord("차"), ord("드")}
        self.assertEqual(check.check_fonts(rows, lang, own), [])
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
               if F.name_problems(names[c][l], l)]
        self.assertEqual(bad, [])
        # The names players know, where CLDR gives another form.
        for code, lang, name in [("CI", "de", "Elfenbeinküste"),
                                 ("TL", "en", "East Timor"),
                                 ("US", "ru", "США"),
                                 ("ZA", "ko", "남아프리카 공화국"),
                                 ("CZ", "it", "Repubblica Ceca"),
                                 ("TR", "en", "Turkey")]:
            self.assertEqual(names[code][lang], name)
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
