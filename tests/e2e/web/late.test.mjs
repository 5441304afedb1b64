// Tests of the files the web build leaves out of its data file and fetches when the game needs them (the
// question view's pictures, the CJK faces), in the system's Chromium, headless:
//   FLAGQUIZ_WEB_DIR=<staged build dir> node --test late.test.mjs
// They wait for what the game reports (console lines, the picture on the canvas), each wait with a deadline.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser, openGame, poll, server, shareBrowserAndServer } from './lib.mjs';

const DIR = process.env.FLAGQUIZ_WEB_DIR;
if (!DIR) throw new Error('set FLAGQUIZ_WEB_DIR to the staged web build directory');
const READY = 'flagquiz: main ready';
const JAPANESE_FACE = 'fonts/NotoSansCJKjp-Regular.otf';

shareBrowserAndServer(DIR);

function resetFaults() {
  server.faults.missing.clear();
  server.faults.slow.clear();
  server.faults.rewrite = null;
  server.faults.hang = false;
}

// Console lines that mean something went wrong. The game writes the right answer's index and a finished
// run's line to the error log; those are no faults.
function faultsIn(lines) {
  return lines.filter((l) => /^\[error\]|^pageerror:|Uncaught|flagquiz: abort|Aborted\(/.test(l) &&
    !/answer := |Completed game := /.test(l));
}

// Which pixels of the page's screenshot inside `box` (CSS pixels) are nearly white (the main window's title
// is white on the sky): a list of 0 and 1, row by row.
async function whiteMask(page, box) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ data, box }) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = image.width / window.innerWidth;
    const x = Math.round(box.x * scale);
    const y = Math.round(box.y * scale);
    const w = Math.max(1, Math.round(box.width * scale));
    const h = Math.max(1, Math.round(box.height * scale));
    const pixels = context.getImageData(x, y, w, h).data;
    const mask = [];
    for (let i = 0; i < pixels.length; i += 4) {
      mask.push(pixels[i] > 235 && pixels[i + 1] > 235 && pixels[i + 2] > 235 ? 1 : 0);
    }
    return mask;
  }, { data: png, box });
}

const count = (mask) => mask.reduce((n, v) => n + v, 0);
// Pixels white in `a` and not in `b`.
const whiteOnlyIn = (a, b) => a.reduce((n, v, i) => n + (v && !b[i] ? 1 : 0), 0);

describe('late files', () => {
  test('a Japanese first visit shows its texts once the Japanese face has come, nothing in their place before',
    async () => {
      resetFaults();
      // The face trickles in over six seconds: the main window is up long before it is whole.
      server.faults.slow.set(JAPANESE_FACE, 6000);
      const game = await openGame(browser, server.url, { echo: false, locale: 'ja-JP' });
      try {
        await game.waitForLine(READY, { timeoutMs: 30000 });
        assert.ok(server.requests.includes(JAPANESE_FACE), 'the Japanese face is asked for as the game starts');
        const objects = await game.dumpScene();
        const title = objects.find((o) => /MainWindow\/Title$/.test(o.path));
        assert.ok(title, `the main window has a title; shown: ${objects.map((o) => o.path).join(', ')}`);
        assert.match(title.text, /[\u3040-\u30ff\u4e00-\u9fff]/, 'the title is in Japanese');
        assert.ok(!game.lines.some((l) => l.includes(`Font arrived := ${JAPANESE_FACE}`)),
          'the face is still on its way');
        const waiting = await whiteMask(game.page, title);

        await game.waitForLine(`Font arrived := ${JAPANESE_FACE}`, { timeoutMs: 30000 });
        // The title renders as soon as its face is here: white letters where there were none.
        let shownNow = [];
        await poll(async () => {
          shownNow = await whiteMask(game.page, title);
          return whiteOnlyIn(shownNow, waiting) > 200;
        }, { timeoutMs: 10000, what: `the title drawn once its face came (${count(waiting)} white pixels before)` });
        // Whatever was white while the face came is still white with the letters (the sky and its clouds):
        // empty boxes in the letters' place would have been white where the letters are not.
        const letters = whiteOnlyIn(shownNow, waiting);
        const before = whiteOnlyIn(waiting, shownNow);
        assert.ok(before * 10 < letters, `nothing drawn for the title while its face came: ${before} pixels ` +
          `white only then, ${letters} white only with the letters`);
        assert.deepEqual(faultsIn(game.lines), []);
      } finally {
        await game.context.close();
        resetFaults();
      }
    });

  test('after one visit a run shows its question pictures offline', async () => {
    resetFaults();
    const game = await openGame(browser, server.url, { echo: false });
    try {
      await game.waitForLine(READY, { timeoutMs: 30000 });
      await game.waitForLine('Question pictures fetched := ', { timeoutMs: 90000 });
      const since = await game.reloadOffline();
      await game.waitForLine(READY, { since, timeoutMs: 30000 });
      const asked = server.requests.length;

      const tapOn = async (pattern) => {
        const objects = await poll(async () => {
          const now = await game.dumpScene();
          return now.some((o) => pattern.test(o.path)) ? now : null;
        }, { timeoutMs: 15000, what: `${pattern} shown` });
        const o = objects.find((x) => pattern.test(x.path));
        await game.tap(o.x + o.width / 2, o.y + o.height / 2);
      };
      await tapOn(/MainWindow\/Regions\/Europe$/);
      await tapOn(/SelectModeWindow\/Modes\/Game50$/);
      // Six right answers: three questions with a flag picture and four names, three with six flags. The game
      // writes each question's right answer (from 1, in reading order), which the keys 1 to 6 give.
      for (let question = 1; question <= 6; question++) {
        const line = await game.waitForLine(/answer := \d+/, { since: game.lines.length, fresh: true,
          timeoutMs: 15000 }).catch(async (err) => {
          throw new Error(`question ${question}: ${err.message}`);
        });
        // Counted from 1, as the keys are.
        await game.page.keyboard.press(/answer := (\d+)/.exec(line)[1]);
      }
      const counter = await poll(async () => {
        const now = await game.dumpScene();
        const text = now.find((o) => /GameAnswers\/Text$/.test(o.path))?.text;
        return text && /^7\//.test(text) ? text : null;
      }, { timeoutMs: 15000, what: 'the seventh question' });
      assert.match(counter, /^7\/50/);
      const after = game.lines.slice(since);
      assert.deepEqual(after.filter((l) => /Question picture := .* not found|could not be fetched/.test(l)), [],
        'every question picture came from the cache');
      assert.deepEqual(server.requests.slice(asked), [], 'nothing reached the server while offline');
      assert.deepEqual(faultsIn(after), []);
    } finally {
      await game.context.setOffline(false).catch(() => {});
      await game.context.close();
    }
  });
});
