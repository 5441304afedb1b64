"""The screenshot driver fails loudly: against the real program, a target that is not shown, a moment that
does not come, a screen that is not the awaited one and a shot that is not written each stop it with a
message naming them, and the command reports every shot it did not write, even when an older file of that
name lies in the folder."""

import contextlib
import io
import os
import shutil
import struct
import tempfile
import unittest
import zlib
from unittest import mock

import feedback

BINARY = os.environ.get("FLAGQUIZ_BINARY", feedback.DEFAULT_BINARY)


def tiny_png(path, width, height):
    """A valid grey PNG of that size."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + b"\x80" * (width * 3) for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


@unittest.skipUnless(os.access(BINARY, os.X_OK), "flagquiz is not built: " + BINARY)
class DriverFailures(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="flagquiz-shots-test-")
        os.makedirs(os.path.join(self.dir, "data"))
        self.game = feedback.Game(BINARY, "en 540x960 test", 540, 960, "en", 7, os.path.join(self.dir, "data"),
                                  os.path.join(self.dir, "run.log"))

    def tearDown(self):
        self.game.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_each_fault_stops_the_driver_with_a_message_naming_it(self):
        shown = None

        def dump_main():
            nonlocal shown
            self.game.step("wait 1")
            shown = self.game.dump()

        cases = [
            # what goes wrong, the steps, words the message must hold
            ("a target that is not shown", lambda: self.game.step("tapon Atlantis"),
             ['no shown object named "Atlantis"']),
            ("a moment that does not come",
             lambda: self.game.until("[error] Completed game := ", "wait 0.1", rounds=3),
             ['"[error] Completed game := " did not come']),
            ("a shot into a folder that does not exist",
             lambda: self.game.shot(os.path.join(self.dir, "no", "such", "right.png")),
             ["right.png was not written"]),
            ("the loss window awaited on the main window",
             lambda: (dump_main(), self.game.expect_shown(shown, feedback.LOSE + "Title", moment="lose_hearts")),
             ["lose_hearts", "GameLoseWindow/Panel/Title is not shown"]),
        ]
        for what, steps, words in cases:
            with self.subTest(what):
                with self.assertRaises(feedback.ShotError) as caught:
                    steps()
                message = str(caught.exception)
                self.assertIn("en 540x960 test", message)
                for word in words:
                    self.assertIn(word, message)
        # The program went on through all of it: the main window is still there to be tapped.
        self.assertIn("Canvas/Windows/MainWindow/Regions/Europe", shown)
        self.game.step("tapon Europe")

    def test_a_shot_that_was_written_passes_at_the_surface_size(self):
        path = os.path.join(self.dir, "main.png")
        self.game.step("wait 0.5")
        self.game.shot(path)
        self.assertEqual(feedback.png_size(path), (540, 960))


class CommandReport(unittest.TestCase):
    @unittest.skipUnless(os.access(BINARY, os.X_OK), "flagquiz is not built: " + BINARY)
    def test_every_shot_not_written_is_reported_even_over_an_older_file(self):
        out = tempfile.mkdtemp(prefix="flagquiz-shots-test-")
        self.addCleanup(shutil.rmtree, out, True)
        stale = os.path.join(out, "right_en_540x960.png")
        tiny_png(stale, 540, 960)
        self.assertEqual(feedback.png_size(stale), (540, 960))

        def play_nothing(game, texts, lang, shot):
            game.step("wait 0.2")

        def play_the_wrong_screen(game, texts, lang, shot):
            # A shot of the main window taken as the loss window's: the check after it fails.
            shown = game.capture(shot("lose_hearts"), "wait 0.5")
            game.expect_shown(shown, feedback.LOSE + "Title", moment="lose_hearts")

        err = io.StringIO()
        flows = [("nothing", play_nothing, 1, (), 0.02), ("wrong", play_the_wrong_screen, 1, (), 0.02)]
        with mock.patch.object(feedback, "FLOWS", flows), contextlib.redirect_stderr(err), \
                contextlib.redirect_stdout(io.StringIO()):
            status = feedback.main(["--binary", BINARY, "--langs", "en", "--shapes", "540x960", out])
        self.assertEqual(status, 1)
        for moment in feedback.MOMENTS:
            self.assertIn("missing shot " + os.path.join(out, "%s_en_540x960.png" % moment), err.getvalue())
        self.assertIn("lose_hearts: Canvas/Windows/GameLoseWindow/Panel/Title is not shown", err.getvalue())
        self.assertFalse(os.path.exists(os.path.join(out, "lose_hearts_en_540x960.png")),
                         "the shot of the wrong screen is removed")

    def test_bad_arguments_stop_before_any_program_runs(self):
        cases = [
            (["--binary", "/no/such/flagquiz"], "no program at /no/such/flagquiz"),
            (["--binary", BINARY, "--shapes", "540by960"], "a shape is WIDTHxHEIGHT, not 540by960"),
            (["--binary", BINARY, "--langs", "xx"], "no texts in xx"),
            (["--binary", BINARY, "--themes", "day,dusk"], "a theme is day or night, not dusk"),
        ]
        for args, words in cases:
            if args[1] == BINARY and not os.access(BINARY, os.X_OK):
                continue  # the other checks come after the program's
            with self.subTest(words):
                out = tempfile.mkdtemp(prefix="flagquiz-shots-test-")
                self.addCleanup(shutil.rmtree, out, True)
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    self.assertEqual(feedback.main(args + [out]), 1)
                self.assertIn(words, err.getvalue())
                self.assertEqual(os.listdir(out), [], "nothing is written")


if __name__ == "__main__":
    unittest.main()
