#!/usr/bin/python3
"""Tests of check_lang.py: /usr/bin/python3 -m unittest discover -s tools/lang"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_lang  # noqa: E402


def row(key="button_play", default="Play", **texts):
    """A complete row with `default` in every language that `texts` does not name."""
    r = {"key": key}
    for lang in check_lang.LANGUAGES:
        r[lang] = texts.get(lang, default)
    return r


def document(*rows):
    return json.dumps({"items": list(rows)}, ensure_ascii=False, indent=2)


def without(r, field):
    r = dict(r)
    del r[field]
    return r


class StripCommentsTest(unittest.TestCase):
    CASES = [
        # (input, output) as the game's comment removal produces them
        ("abc", "abc\n"),
        ("// only a comment", "\n"),
        ('"a": 1, // note', '"a": 1, \n'),
        ("x//y//z", "x\n"),
        ("a\r// c\r\nb\r\n", "a\r\nb\r\n\n"),
        ("", "\n"),
    ]

    def test_matches_game(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(check_lang.strip_comments(text), expected)

    def test_keeps_line_count(self):
        text = "a\n// b\nc // d\n"
        self.assertEqual(check_lang.strip_comments(text).count("\n"), text.count("\n") + 1)


class CheckTextTest(unittest.TestCase):
    def assert_clean(self, text):
        self.assertEqual(check_lang.check_text(text), [])

    def test_clean_documents(self):
        cases = {
            "one row": document(row()),
            "comment lines and line-end comments": document(row()).replace(
                '{\n  "items"', '// texts\n{\n  // rows\n  "items"'
            ).replace('"en": "Play",', '"en": "Play", // English'),
            "placeholders in every language, in any order": document(
                row("q", "{0}/{1}", en="Question {0} of {1}", ja="第{0}問（全{1}問）", zh="{1} {0}")
            ),
            "a placeholder used twice": document(row("s", "{0}", de="{0} {0}")),
            "two rows": document(row("a"), row("b")),
        }
        for name, text in cases.items():
            with self.subTest(name):
                self.assert_clean(text)

    def test_faults(self):
        base = row()
        cases = [
            # (name, text, words every one of which the error output must contain)
            ("invalid JSON", '{"items": [ {"key": "a",} ]}', ["not valid JSON"]),
            ("comment cuts a value", document(row(en="http://example.org")), ['"//" inside a text', ":5:19:"]),
            ("slashes written as escapes", document(row(en="aXb")).replace("aXb", "a\\/\\/b"), ['"//" inside the "en" text']),
            ("root is an array", "[]", ["root must be an object"]),
            ("no items", "{}", ['"items" array']),
            ("empty items", '{"items": []}', ['"items" is empty']),
            ("unknown root field", '{"items": [%s], "x": 1}' % json.dumps(base), ['unknown root field "x"']),
            ("row not an object", '{"items": ["a"]}', ["row 1 is not an object"]),
            ("duplicate key", document(row("a"), row("b"), row("a")), ['row 3 (key "a"): duplicate key, first used in row 1']),
            ("duplicate member", document(base).replace('"de": "Play"', '"de": "Play", "de": "Spielen"'), ['field "de" appears twice']),
            ("missing key", document(without(base, "key")), ["missing or empty key"]),
            ("empty key", document(row("")), ["missing or empty key"]),
            ("blank around key", document(row(" a")), ["blanks around the key"]),
            ("missing language", document(without(base, "nn")), ['missing language "nn"']),
            ("empty language", document(row(da="")), ['empty text for "da"']),
            ("blank-only language", document(row(ko="  ")), ['empty text for "ko"']),
            ("trailing blank", document(row(fr="Jouer ")), ['blanks at the start or end of "fr"']),
            ("number instead of text", document(dict(base, pl=5)), ['field "pl" must be a text']),
            ("unknown field (typo nb)", document(dict(base, nb="Spill")), ['unknown field "nb"']),
            ("placeholder missing in one language", document(row("s", en="Score: {0}", ru="Счёт")), ['"ru" (none) differ from "en" ({0})']),
            ("extra placeholder in one language", document(row("s", en="{0}", es="{0} {1}")), ['"es" ({0}, {1}) differ']),
            ("placeholder swapped for another", document(row("s", en="{0} of {1}", it="{0} di {0}")), ['"it" ({0}) differ']),
            ("placeholder beyond the two values", document(row("s", **{lang: "{2}" for lang in check_lang.LANGUAGES})), ["placeholder {2} has no value"]),
            ("stray brace", document(row(de="Punkte {0")), ['"de": stray brace']),
            ("format item with a format string", document(row("s", en="{0}", ja="{0:D3}")), ['"ja": stray brace']),
            ("byte order mark", "\ufeff" + document(base), ["byte order mark"]),
            ("NaN constant", '{"items": [], "n": NaN}', ["NaN is not valid JSON"]),
        ]
        for name, text, words in cases:
            with self.subTest(name):
                out = "\n".join(check_lang.check_text(text))
                self.assertTrue(out, "no error reported")
                for word in words:
                    self.assertIn(word, out)

    def test_errors_name_the_row_line(self):
        text = document(row("a"), row("b", de=""))
        errors = check_lang.check_text(text, "f.json")
        self.assertEqual(len(errors), 1)
        lines = text.split("\n")
        row_starts = [number for number, line in enumerate(lines, 1) if line == "    {"]
        self.assertEqual(len(row_starts), 2)
        line_of_row_b = row_starts[1]
        self.assertTrue(errors[0].startswith("f.json:%d: row 2" % line_of_row_b), errors[0])


class CheckFileTest(unittest.TestCase):
    def test_shipped_file_is_clean(self):
        rows, errors = check_lang.check_file(check_lang.DEFAULT_FILE)
        self.assertEqual(errors, [])
        self.assertGreater(rows, 0)

    def test_not_utf8(self):
        with tempfile.NamedTemporaryFile("wb", suffix=".json", delete=False) as f:
            f.write(document(row(de="Sch\xf6n")).encode("latin-1"))
        try:
            rows, errors = check_lang.check_file(f.name)
        finally:
            os.unlink(f.name)
        self.assertIsNone(rows)
        self.assertEqual(len(errors), 1)
        self.assertIn("not UTF-8", errors[0])

    def test_main_exit_status(self):
        with tempfile.TemporaryDirectory() as d:
            good = os.path.join(d, "good.json")
            bad = os.path.join(d, "bad.json")
            with open(good, "w", encoding="utf-8") as f:
                f.write(document(row()))
            with open(bad, "w", encoding="utf-8") as f:
                f.write(document(row(), row()))
            with open(os.devnull, "w") as null:
                saved = sys.stdout, sys.stderr
                sys.stdout = sys.stderr = null
                try:
                    self.assertEqual(check_lang.main(["x", good]), 0)
                    self.assertEqual(check_lang.main(["x", good, bad]), 1)
                    self.assertEqual(check_lang.main(["x", os.path.join(d, "missing.json")]), 1)
                finally:
                    sys.stdout, sys.stderr = saved


if __name__ == "__main__":
    unittest.main()
