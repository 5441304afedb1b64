#!/usr/bin/python3
"""The README's front pictures, headless: the main window by day and by night and a question in Japanese.

    tools/shots/front.py [OUT_DIR]     # build/screens/front by default: day.png, night.png, game-ja.png

Each is checked in the scene's dump before its shot (the regions of the main window, the night theme's
log line, the picture view with its prompt in Japanese); a failure exits with status 1 and names it. The
phone-sized page of the web build comes from the browser tests (`./test web`, build/web/test-shots/).
"""

import argparse
import os
import shutil
import sys
import tempfile

import feedback

WIDTH, HEIGHT = 360, 640


def main_window(game, path):
    shown = game.capture(path, "wait 1")
    game.expect_shown(shown, "Canvas/Windows/MainWindow/Regions/Europe", moment="main window")


def shoot(binary, out_dir, name, lang, play):
    data_dir = tempfile.mkdtemp(prefix="flagquiz-shots-")
    # A fixed day, so that the daily ten's card shows the same date whenever the pictures are made.
    game = feedback.Game(binary, "%s %dx%d %s" % (lang, WIDTH, HEIGHT, name), WIDTH, HEIGHT, lang, 7,
                         data_dir, os.path.join(out_dir, "logs", name + ".log"), extra=("--date", "2026-12-25"))
    path = os.path.join(out_dir, name + ".png")
    try:
        play(game, path)
    except feedback.ShotError:
        if os.path.exists(path):
            os.remove(path)
        raise
    finally:
        status = game.close()
        shutil.rmtree(data_dir, ignore_errors=True)
    if status != 0:
        raise feedback.ShotError("%s: the program ended with exit status %s" % (name, status))


def night(game, path):
    game.step("wait 1")
    game.until("[info] theme := night", "tapon SwitchButton")
    main_window(game, path)


def question_ja(game, path):
    texts = feedback.load_texts()
    feedback.start_run(game, "Asia", "Game50")
    shown = game.capture(path, "wait 0.3")
    prompt = feedback.GAME + "GameFirstView/Prompt"
    game.expect_shown(shown, prompt, texts["question_picture"]["ja"], "question")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir", nargs="?", default=os.path.join(feedback.ROOT, "build", "screens", "front"))
    parser.add_argument("--binary", default=os.environ.get("FLAGQUIZ_BINARY", feedback.DEFAULT_BINARY))
    args = parser.parse_args(argv)
    if not os.access(args.binary, os.X_OK):
        print("front shots: no program at %s (build it first, or name it with --binary)" % args.binary,
              file=sys.stderr)
        return 1
    out_dir = os.path.abspath(args.out_dir)
    os.makedirs(os.path.join(out_dir, "logs"), exist_ok=True)
    try:
        for name, lang, play in [("day", "en", main_window), ("night", "en", night), ("game-ja", "ja", question_ja)]:
            shoot(args.binary, out_dir, name, lang, play)
            print("%s.png done" % name, flush=True)
    except feedback.ShotError as e:
        print("front shots FAILED: %s" % e, file=sys.stderr)
        return 1
    print("3 shots in %s" % out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
