#!/usr/bin/python3
"""Headless screenshots of the moments a run answers back, in several languages and screen shapes.

For every language and shape it plays the game headless through its script pipe, the way a player would
(taps on the answer buttons by name), with fixed seeds and a data folder of its own that is thrown away
afterwards, and writes these PNGs into OUT_DIR:

  right_<lang>_<W>x<H>.png                 a right tap's moment (the third right answer in a row)
  reveal_<lang>_<W>x<H>.png                the third miss, the right flag shown before the run ends
  lose_hearts_<lang>_<W>x<H>.png           the loss window after the hearts ran out
  lose_time_<lang>_<W>x<H>.png             the loss window after the clock of the timed game ran out
  continue_unavailable_<lang>_<W>x<H>.png  the loss window when no video could be loaded
  win_best_<lang>_<W>x<H>.png              the win window of a first 50-question win: a new best

Before each shot the scene's dump is read to make sure the moment is the one on screen (the lit answer and
its check mark, the loss reason in the player's language, the grey cover of the continue, the new-best
badge); after it the PNG must exist at the surface's size. Any step whose target is not shown, a moment
that does not come, a missing shot or a program that stops fails the whole command with a message naming
the language, the shape and the moment (exit status 1).

    tools/shots/feedback.sh [OUT_DIR]          # build/screens/feedback by default
    tools/shots/feedback.sh --langs en --shapes 540x960 /tmp/shots
    tools/shots/feedback.sh --themes day,night       # the night's shots end in _night.png
"""

import argparse
import concurrent.futures
import os
import queue
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_BINARY = os.path.join(ROOT, "build", "debug", "flagquiz")
DEFAULT_OUT = os.path.join(ROOT, "build", "screens", "feedback")
DEFAULT_LANGS = ["en", "de", "ja"]
DEFAULT_SHAPES = ["540x960", "540x1260", "768x1024"]
MOMENTS = ["right", "reveal", "lose_hearts", "lose_time", "continue_unavailable", "win_best"]

# How long one exchange with the program may take before it counts as stuck (a debug build with
# sanitizers on a busy machine is slow, so this is generous).
STEP_DEADLINE = 120.0
# How many rounds of a few frames a moment may take to come.
MOMENT_ROUNDS = 400

DUMP_LINE = re.compile(r'^(\S+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)(?: "(.*)")?$')


class ShotError(Exception):
    """A step that found nothing, a moment that did not come, or a shot that was not written."""


def load_texts(path=os.path.join(ROOT, "resources", "db", "lang.json")):
    """The interface texts by key and language, read as the game reads them (a line ends at "//")."""
    import json

    with open(path, encoding="utf-8") as f:
        text = "".join(line.split("//", 1)[0] + "\n" for line in f.read().split("\n"))
    return {item["key"]: item for item in json.loads(text)["items"]}


def png_size(path):
    """(width, height) of a PNG file, or None when it is missing or not a PNG."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def parse_dump(text):
    """The shown objects of a dump: path -> text (None for an object without text)."""
    shown = {}
    for line in text.splitlines():
        m = DUMP_LINE.match(line)
        if m:
            shown[m.group(1)] = m.group(6)
    return shown


class Game:
    """The program running headless, its script fed line by line on a pipe and its log read back."""

    def __init__(self, binary, label, width, height, lang, seed, data_dir, log_path, fixed_dt=0.02, extra=()):
        self.label = label
        self.width, self.height = width, height
        self.log = open(log_path, "w", encoding="utf-8")
        command = [binary, "--headless", "--fixed-dt", str(fixed_dt), "--seed", str(seed),
                   "--width", str(width), "--height", str(height), "--lang", lang,
                   "--data-dir", data_dir, "--script", "-", "--log", "-", *extra]
        self.log.write("$ " + " ".join(command) + "\n")
        env = dict(os.environ)
        # No sound card is needed.
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, env=env, text=True, encoding="utf-8",
                                     errors="replace", bufsize=1)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.syncs = 0
        self.answer = 0  # the right answer of the question on screen, from the game loop's log line
        self.night = False  # switch to the night theme before the run

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def fail(self, what):
        raise ShotError("%s: %s (log: %s)" % (self.label, what, self.log.name))

    def step(self, *steps):
        """Sends the steps and an echo; returns what the program wrote until the echo came back."""
        self.syncs += 1
        mark = "shots sync %d" % self.syncs
        text = "".join(s + "\n" for s in steps) + "echo " + mark + "\n"
        try:
            self.proc.stdin.write(text)
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            self.fail("the program stopped reading its script (exit status %s)" % self.proc.poll())
        got = []
        deadline = time.monotonic() + STEP_DEADLINE
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                self.fail("no answer within %d s to: %s" % (STEP_DEADLINE, "; ".join(steps)))
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                self.fail("the program ended (exit status %s) during: %s" % (self.proc.wait(), "; ".join(steps)))
            self.log.write(line + "\n")
            if line == "[info] " + mark:
                break
            got.append(line)
            if "no shown object named" in line:
                self.fail("a step did not find its target: " + line)
            if line.startswith("[error] answer := "):
                self.answer = int(line[len("[error] answer := "):])
        return got

    def until(self, wanted, *steps, rounds=MOMENT_ROUNDS, each="frames 2"):
        """Runs the steps, then lets frames pass until a log line starts with `wanted`; returns that line."""
        lines = self.step(*steps)
        for _ in range(rounds):
            for line in lines:
                if line.startswith(wanted):
                    return line
            lines = self.step(each)
        self.fail('"%s" did not come' % wanted)

    def dump(self):
        return parse_dump("\n".join(self.step("dump")))

    def expect_shown(self, shown, path, text=None, moment=""):
        if path not in shown:
            self.fail("%s: %s is not shown" % (moment, path))
        if text is not None and shown[path] != text:
            self.fail('%s: %s says "%s", not "%s"' % (moment, path, shown[path], text))

    def capture(self, path, *steps):
        """Runs the steps, then a dump and the shot, in one batch: the program reads them together, so no
        frame passes between the moment's last step, the dump and the shot (between batches it goes on
        drawing frames, as many as the time the driver takes). Returns the shown objects of the dump."""
        if os.path.exists(path):
            os.remove(path)
        shown = parse_dump("\n".join(self.step(*steps, "dump", "shot " + path)))
        self.check_png(path)
        return shown

    def shot(self, path):
        if os.path.exists(path):
            os.remove(path)
        self.step("shot " + path)
        self.check_png(path)

    def check_png(self, path):
        size = png_size(path)
        if size is None:
            self.fail("the shot %s was not written" % path)
        if size != (self.width, self.height):
            self.fail("the shot %s is %dx%d, not %dx%d" % (path, size[0], size[1], self.width, self.height))

    def close(self):
        """Ends the program; returns its exit status (None when it had to be killed)."""
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        try:
            status = self.proc.wait(timeout=STEP_DEADLINE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            status = None
        self.reader.join(timeout=STEP_DEADLINE)
        self.proc.stdout.close()
        # What it wrote while quitting (a sanitizer's report, say) goes to the log too.
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                break
            if line is not None:
                self.log.write(line + "\n")
        self.log.write("exit status %s\n" % status)
        self.log.close()
        return status


GAME = "Canvas/Windows/GameWindow/Column/Views/"
LOSE = "Canvas/Windows/GameLoseWindow/Panel/"
WIN = "Canvas/Windows/GameWinWindow/Panel/"


def view_of(shown):
    """The question view on screen and its number of answers."""
    if GAME + "GameFirstView" in shown:
        return GAME + "GameFirstView/AnswersBand/Answers/", 4
    if GAME + "GameSecondView" in shown:
        return GAME + "GameSecondView/GridBand/Grid/", 6
    return None, 0


def set_theme(game):
    game.step("wait 1")
    if game.night:
        game.until("[info] theme := night", "tapon SwitchButton")


def start_run(game, region, mode):
    set_theme(game)
    game.step("tapon " + region, "wait 0.3")
    game.until("[error] answer := ", "tapon " + mode, "wait 0.3")


def answer_right(game, moment=None, path=None):
    """Taps the right answer; with a path, shoots its moment (the button lit, its check mark) first."""
    right = game.answer
    if right < 1:
        game.fail("no question on screen")
    if path:
        shown = game.capture(path, "tapon Answer%d" % right, "wait 0.1")
        base, _ = view_of(shown)
        if not base:
            game.fail("%s: no question view is shown" % moment)
        game.expect_shown(shown, base + "Answer%d/Face/Right" % right, moment=moment)
        game.expect_shown(shown, base + "Answer%d/Face/Right/Check" % right, moment=moment)
        game.until("[error] answer := ")
    else:
        game.until("[error] answer := ", "tapon Answer%d" % right)


def miss_three_times(game, moment=None, path=None):
    """Three wrong taps on the question on screen; with a path, shoots the right answer shown after them."""
    right = game.answer
    base, count = view_of(game.dump())
    if not base:
        game.fail("no question view is shown")
    wrong = [i for i in range(1, count + 1) if i != right][:3]
    for i in wrong[:-1]:
        game.step("tapon Answer%d" % i, "frames 2")
    last = "tapon Answer%d" % wrong[-1]
    if path:
        # The right answer shows for about a second after the third miss: shot a third of a second in.
        shown = game.capture(path, last, "wait 0.3")
        if not any(p.startswith("Canvas/Windows/GameWindow/") for p in shown):
            game.fail("%s: the game window went before the right answer was shown" % moment)
        game.expect_shown(shown, base + "Answer%d/Face/Right" % right, moment=moment)
        for i in wrong:
            game.expect_shown(shown, base + "Answer%d/Face/Blocked" % i, moment=moment)
        last = None
    game.until("[error] Completed game := False", *([last] if last else []))


def expect_loss(game, texts, lang, reason, offer, available, moment, path, steps=("wait 0.5",)):
    shown = game.capture(path, *steps)
    game.expect_shown(shown, LOSE + "Title", texts[reason][lang], moment)
    game.expect_shown(shown, LOSE + "Line", texts[offer][lang], moment)
    cover = LOSE + "ContinueButton/Face/Unavailable"
    if available and cover in shown:
        game.fail("%s: the continue shows as unavailable" % moment)
    if not available:
        game.expect_shown(shown, cover + "/Text", texts["continue_unavailable"][lang], moment)


def play_hearts(game, texts, lang, shot):
    """Three right answers (the third one shot), then three misses on the next question (shot), the loss."""
    start_run(game, "Europe", "Game50")
    answer_right(game)
    answer_right(game)
    answer_right(game, "right", shot("right"))
    miss_three_times(game, "reveal", shot("reveal"))
    expect_loss(game, texts, lang, "no_hearts", "continue_offer", True, "lose_hearts", shot("lose_hearts"))


def play_time(game, texts, lang, shot):
    """A timed run left alone until its clock (3 minutes and 2 s for the question shown) has run out."""
    set_theme(game)
    # From the tap on the region to the shot in one batch, so that the clock and the loss window run the
    # same frames every time.
    steps = ("tapon Asia", "wait 0.3", "tapon TimeGame", "wait 200")
    expect_loss(game, texts, lang, "time_up", "continue_offer_time", True, "lose_time", shot("lose_time"), steps)


def play_unavailable(game, texts, lang, shot):
    """A run lost with no video to be had (every ad load fails)."""
    start_run(game, "Africa", "Game50")
    answer_right(game)
    miss_three_times(game)
    expect_loss(game, texts, lang, "no_hearts", "continue_offer", False, "continue_unavailable",
                shot("continue_unavailable"))


def play_win(game, texts, lang, shot):
    """A first win of 50 questions, with one miss on the way so that the window lists a missed flag."""
    start_run(game, "America", "Game50")
    for question in range(1, 51):
        if question == 2:
            wrong = 1 if game.answer != 1 else 2
            game.step("tapon Answer%d" % wrong, "frames 2")
        if question == 50:
            done = game.until("[error] Completed game := True", "tapon Answer%d" % game.answer)
        else:
            answer_right(game)
    score = done.rsplit(" ", 1)[-1]
    shown = game.capture(shot("win_best"), "wait 0.5")
    game.expect_shown(shown, WIN + "Score", score, "win_best")
    game.expect_shown(shown, WIN + "Best", texts["best_score_format"][lang].replace("{0}", score), "win_best")
    game.expect_shown(shown, WIN + "NewBest/Text", texts["new_best"][lang], "win_best")
    game.expect_shown(shown, WIN + "Missed/Flag1", moment="win_best")


FLOWS = [
    # name, what it plays, seed, extra options
    ("hearts", play_hearts, 7, (), 0.02),
    ("time", play_time, 5, (), 0.25),
    ("unavailable", play_unavailable, 9, ("--ads-fail", "load"), 0.02),
    ("win", play_win, 3, (), 0.02),
]


def shot_name(moment, lang, shape, theme):
    """The file name of a shot: the day's have no suffix, the night's end in _night."""
    return "%s_%s_%s%s.png" % (moment, lang, shape, "" if theme == "day" else "_" + theme)


def run_flow(binary, out_dir, texts, flow, lang, shape, theme):
    name, play, seed, extra, dt = flow
    width, height = (int(v) for v in shape.split("x"))
    label = "%s %s %s %s" % (lang, shape, theme, name)
    data_dir = tempfile.mkdtemp(prefix="flagquiz-shots-")
    log_path = os.path.join(out_dir, "logs", "%s_%s_%s_%s.log" % (name, lang, shape, theme))
    game = Game(binary, label, width, height, lang, seed, data_dir, log_path, dt, extra)
    game.night = theme == "night"
    shots = []

    def shot(moment):
        shots.append(os.path.join(out_dir, shot_name(moment, lang, shape, theme)))
        return shots[-1]

    try:
        play(game, texts, lang, shot)
    except ShotError:
        # A shot taken before a check found the wrong screen must not pass for the moment.
        for path in shots:
            if os.path.exists(path):
                os.remove(path)
        raise
    finally:
        status = game.close()
        shutil.rmtree(data_dir, ignore_errors=True)
    if status != 0:
        raise ShotError("%s: the program ended with exit status %s (log: %s)" % (label, status, log_path))
    return label


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir", nargs="?", default=DEFAULT_OUT, help="where the PNGs go (%(default)s)")
    parser.add_argument("--binary", default=os.environ.get("FLAGQUIZ_BINARY", DEFAULT_BINARY),
                        help="the flagquiz program (%(default)s)")
    parser.add_argument("--langs", default=",".join(DEFAULT_LANGS), help="languages (%(default)s)")
    parser.add_argument("--shapes", default=",".join(DEFAULT_SHAPES), help="surface sizes (%(default)s)")
    parser.add_argument("--themes", default="day", help="day, night or day,night (%(default)s)")
    parser.add_argument("--jobs", type=int, default=3, help="programs running at once (%(default)s)")
    args = parser.parse_args(argv)

    if not os.access(args.binary, os.X_OK):
        print("feedback shots: no program at %s (build it first, or name it with --binary)" % args.binary,
              file=sys.stderr)
        return 1
    langs = [v for v in args.langs.split(",") if v]
    shapes = [v for v in args.shapes.split(",") if v]
    themes = [v for v in args.themes.split(",") if v]
    for theme in themes:
        if theme not in ("day", "night"):
            print("feedback shots: a theme is day or night, not %s" % theme, file=sys.stderr)
            return 1
    for shape in shapes:
        if not re.fullmatch(r"[0-9]+x[0-9]+", shape):
            print("feedback shots: a shape is WIDTHxHEIGHT, not %s" % shape, file=sys.stderr)
            return 1
    texts = load_texts()
    for lang in langs:
        if lang not in texts["no_hearts"]:
            print("feedback shots: no texts in %s" % lang, file=sys.stderr)
            return 1
    out_dir = os.path.abspath(args.out_dir)
    os.makedirs(os.path.join(out_dir, "logs"), exist_ok=True)

    expected = [os.path.join(out_dir, shot_name(m, lang, shape, theme))
                for lang in langs for shape in shapes for theme in themes for m in MOMENTS]
    # Shots left from an earlier run must not pass for this one's.
    for path in expected:
        if os.path.exists(path):
            os.remove(path)

    jobs = [(flow, lang, shape, theme) for lang in langs for shape in shapes for theme in themes for flow in FLOWS]
    failures = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_flow, args.binary, out_dir, texts, *job): job for job in jobs}
        done = 0
        for future in concurrent.futures.as_completed(futures):
            done += 1
            try:
                label = future.result()
                print("[%d/%d] %s done (%.0f s)" % (done, len(jobs), label, time.monotonic() - started),
                      flush=True)
            except ShotError as e:
                failures.append(str(e))
                print("[%d/%d] FAILED %s" % (done, len(jobs), e), flush=True)

    for path in (p for p in expected if png_size(p) is None):
        failures.append("missing shot " + path)
    if failures:
        print("feedback shots FAILED:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print("%d shots in %s" % (len(expected), out_dir))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
