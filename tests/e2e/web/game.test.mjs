// Tests of the game's web build in the system's Chromium, headless, against the staged build served on
// 127.0.0.1:
//   FLAGQUIZ_WEB_DIR=<staged build dir> node --test game.test.mjs
// The page around the game (progress bar, download failures, service worker) has its own tests in
// page.test.mjs; these are about the program: its boot, taps, the save in IndexedDB, the picture, the renderer.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  browser, launch, openGame, pageMessage, poll, readSave, SAVE_FILE, server, shareBrowserAndServer,
} from './lib.mjs';

const DIR = process.env.FLAGQUIZ_WEB_DIR;
if (!DIR) throw new Error('set FLAGQUIZ_WEB_DIR to the staged web build directory');
// Screenshots are kept for looking at, beside the served folder (never in it).
const SHOTS = process.env.FLAGQUIZ_WEB_SHOTS || join(dirname(DIR), 'test-shots');
const READY = 'flagquiz: main ready';
const STORED = 'flagquiz: data folder stored';

// The boot's lines, in the order they must reach the console.
const BOOT_LINES = [
  '############### =- loading scene : _Start -= ###############',
  'scene name := Main',
  'Start Loading',
  'End Loading',
  READY,
];

before(() => mkdirSync(SHOTS, { recursive: true }));
shareBrowserAndServer(DIR);

// A fresh browser profile each time; fails at the first error on the console.
async function start(options = {}, on = browser) {
  const game = await openGame(on, server.url, { echo: false, ...options });
  await game.waitForLine(READY, { timeoutMs: 30000 });
  return game;
}

// Console lines that mean the program went wrong. The game logs each question's answer and each finished run
// at error level on purpose (scripts read them); a press that happens to start a run is not a fault.
function errorsIn(lines) {
  return lines.filter((l) => /^\[error\]|^pageerror:|Uncaught|flagquiz: abort|Aborted\(/.test(l) &&
    !/answer := |Completed game := /.test(l));
}

function shown(objects, name) {
  return objects.find((o) => o.name === name || o.path === name || o.path.endsWith(`/${name}`));
}

function centre(o) {
  return [o.x + o.width / 2, o.y + o.height / 2];
}

// Waits until the scene dump shows an object named `name`; returns the dump.
async function waitForShown(game, name, { timeoutMs = 15000 } = {}) {
  let objects = [];
  return poll(async () => {
    objects = await game.dumpScene();
    return shown(objects, name) ? objects : null;
  }, { timeoutMs, intervalMs: 100, what: `${name} shown` }).catch((err) => {
    throw new Error(`${err.message}; shown: ${objects.map((o) => o.path).join(', ')}`);
  });
}

// Waits until the pointers the game holds down pass `check` (a few frames may pass first; on a busy
// machine a frame can take long).
async function waitForPointers(game, check, what) {
  let ids = [];
  await poll(async () => {
    ids = (await game.dumpScene()).pointersDown;
    return check(ids);
  }, { timeoutMs: 15000, intervalMs: 50, what }).catch((err) => {
    throw new Error(`${err.message}: the game holds pointers [${ids}]`);
  });
}

// The save file as the program sees it in its data folder (null when there is none).
// Resolves once the page has drawn two more animation frames (the game's loop runs in the first), or fails
// after `timeoutMs`.
async function nextFrames(page, { timeoutMs = 5000 } = {}) {
  await page.evaluate((ms) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no animation frame within ${ms} ms`)), ms);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      clearTimeout(timer);
      resolve();
    }));
  }), timeoutMs);
}


// Arranges for the page to be hidden, as the browser does when the player switches to another app (headless
// Chromium never hides a page by itself), right after the frame in which the game logs a line containing
// `line`: from a microtask queued by that line, which runs as soon as that frame's callback returns and
// before any further frame. Call it before the action that makes the game log the line, then await
// the `hidden()` it returns: it resolves with whether "Save Game" reached the console during the
// visibilitychange event itself, and fails after timeoutMs without the line.
async function hidePageAfterLine(page, line, { timeoutMs = 15000 } = {}) {
  await page.evaluate(({ line, timeoutMs }) => {
    const methods = ['log', 'info', 'warn', 'error'];
    const originals = Object.fromEntries(methods.map((m) => [m, console[m]]));
    const restore = () => methods.forEach((m) => { console[m] = originals[m]; });
    window.__flagquizHidden = new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        restore();
        reject(new Error(`the game logged no "${line}" within ${timeoutMs} ms`));
      }, timeoutMs);
      const hide = () => {
        let saved = false;
        for (const m of methods) {
          console[m] = function (...args) {
            if (args.some((a) => String(a).includes('Save Game'))) saved = true;
            return originals[m].apply(this, args);
          };
        }
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
        restore();
        return saved;
      };
      for (const m of methods) {
        console[m] = function (...args) {
          const result = originals[m].apply(this, args);
          if (args.some((a) => String(a).includes(line))) {
            clearTimeout(timer);
            restore();
            queueMicrotask(() => {
              try {
                resolve(hide());
              } catch (err) {
                reject(err);
              }
            });
          }
          return result;
        };
      }
    });
    // Seen by the test through hidden(); kept from being reported as unhandled meanwhile.
    window.__flagquizHidden.catch(() => {});
  }, { line, timeoutMs });
  return { hidden: () => page.evaluate(() => window.__flagquizHidden) };
}

// Pixels of a PNG, decoded by the page itself: for each rectangle (image pixels) the share of its pixels
// near each given colour, and the number of distinct colours (in steps of 16) in the whole picture.
async function analysePng(page, png, rects, colours) {
  return page.evaluate(async ({ data, rects, colours }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const near = (i, c) => Math.abs(px[i] - c[0]) <= 24 && Math.abs(px[i + 1] - c[1]) <= 24 &&
      Math.abs(px[i + 2] - c[2]) <= 24;
    const distinct = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) distinct.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
    const shares = rects.map((r) => {
      const counts = colours.map(() => 0);
      let total = 0;
      for (let y = Math.max(0, Math.floor(r.y)); y < Math.min(image.height, r.y + r.height); y++) {
        for (let x = Math.max(0, Math.floor(r.x)); x < Math.min(image.width, r.x + r.width); x++) {
          const i = (y * image.width + x) * 4;
          colours.forEach((c, k) => { if (near(i, c)) counts[k]++; });
          total++;
        }
      }
      return counts.map((n) => (total ? n / total : 0));
    });
    return { width: image.width, height: image.height, distinct: distinct.size, shares };
  }, { data: png.toString('base64'), rects, colours });
}

describe('the game in the browser', () => {
  test('boots to the main scene with the boot lines in order and no error', async () => {
    const game = await start();
    try {
      let at = -1;
      for (const line of BOOT_LINES) {
        const next = game.lines.findIndex((l, i) => i > at && l.includes(line));
        assert.ok(next > at, `"${line}" after the line before it; console:\n${game.lines.join('\n')}`);
        at = next;
      }
      assert.ok(game.lines.some((l) => l.includes('flagquiz: data folder loaded')), 'the data folder was loaded');
      assert.match(game.lines.find((l) => l.includes('Renderer: ')) || '', /Renderer: opengles2/);
      const objects = await game.dumpScene();
      assert.ok(objects.length > 0, 'the main scene shows objects');
      assert.equal(await pageMessage(game.page), '', 'the page shows no message');
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('a still screen pauses the frame loop, which its timed frames and a tap wake', async () => {
    const game = await start();
    try {
      const paused = () => game.page.evaluate(() => window.Module._flagquiz_frames_paused() === 1);
      const run = () => game.page.evaluate(() => window.Module._flagquiz_frames_run());
      await poll(paused, { timeoutMs: 20000, what: 'the frame loop paused on the still main window' });
      // Timed frames still come while the screen stays still: a few a second while something counts frame
      // time, one a second when nothing does.
      const before = await run();
      await new Promise((r) => setTimeout(r, 2500));
      const after = await run();
      assert.ok(after > before, `frames ran while the screen was still (${before} then ${after})`);
      // An event wakes it at once: a press is the game's in the next animation frame, not at its next timed
      // frame (a tenth of a second away). The press and the look at the game's pointers two animation frames
      // later are made in the page, with no round trip between them; three presses, each from a paused loop.
      for (let press = 0; press < 3; press++) {
        await poll(paused, { timeoutMs: 20000, what: `the frame loop paused before press ${press + 1}` });
        const since = game.lines.length;
        await game.page.evaluate(() => new Promise((resolve) => {
          const canvas = document.getElementById('canvas');
          const box = canvas.getBoundingClientRect();
          const at = { clientX: box.x + 4, clientY: box.y + 4, button: 0, bubbles: true };
          canvas.dispatchEvent(new MouseEvent('mousedown', at));
          requestAnimationFrame(() => requestAnimationFrame(() => {
            window.Module._flagquiz_dump_scene();
            canvas.dispatchEvent(new MouseEvent('mouseup', at));
            resolve();
          }));
        }));
        await game.waitForLine('scene dump end', { since });
        const pointers = game.lines.slice(since).find((l) => l.startsWith('scene dump pointers'));
        assert.equal(pointers, 'scene dump pointers 0', `press ${press + 1} reached the game in its next frame`);
      }
      const europe = shown(await game.dumpScene(), 'Europe');
      assert.ok(europe, 'the main window shows its regions');
      await game.tap(...centre(europe));
      await waitForShown(game, 'Game50');
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('a settled still screen asks the browser for no animation frame and runs a frame a second', async () => {
    const game = await start();
    try {
      // Settled: the background fetches are done and the loop is paused.
      await game.waitForLine('Question pictures fetched := ', { timeoutMs: 120000 });
      const paused = () => game.page.evaluate(() => window.Module._flagquiz_frames_paused() === 1);
      // Each animation frame asked for while still wakes the page's rendering: every one counts. Nothing on
      // the settled main window counts frame time, so its timed frames come one a second. A window of two
      // seconds may meet a late wake of the game's own (a window made ready ahead); one quiet window of a
      // few is enough, a loop that asks again at every timed frame, or runs them ten a second, has none.
      const run = () => game.page.evaluate(() => window.Module._flagquiz_frames_run());
      const windows = [];
      for (let tries = 0; tries < 5; tries++) {
        await poll(paused, { timeoutMs: 20000, what: 'the frame loop paused on the still main window' });
        const before = await run();
        const asked = await game.page.evaluate(() => new Promise((resolve) => {
          const original = window.requestAnimationFrame;
          let count = 0;
          window.requestAnimationFrame = function (callback) {
            count++;
            return original.call(this, callback);
          };
          setTimeout(() => {
            window.requestAnimationFrame = original;
            resolve(count);
          }, 2000);
        }));
        const frames = (await run()) - before;
        windows.push(`${asked} asked, ${frames} run`);
        if (asked === 0 && frames <= 3) break;
      }
      assert.match(windows[windows.length - 1], /^0 asked, [0-3] run$/,
        `animation frames asked for and frames run in each two seconds: ${windows.join('; ')}`);
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('follows the size of the page when the phone turns', async () => {
    const dpr = 2;
    const game = await start({ width: 390, height: 844, deviceScaleFactor: dpr });
    try {
      // Upright, sideways (the canvas stays a portrait column, at most 3:4), upright again.
      for (const [width, height] of [[390, 844], [844, 390], [390, 664]]) {
        await game.page.setViewportSize({ width, height });
        // In whole CSS pixels: SDL sizes its picture from them.
        const cssWidth = Math.floor(Math.min(width, 0.75 * height));
        // The game takes the new size in a frame of its own: wait for it (or the deadline), then check all.
        let state;
        await poll(async () => {
          state = await game.page.evaluate(() => {
            const c = document.getElementById('canvas');
            const box = c.getBoundingClientRect();
            return { css: [box.width, box.height], buffer: [c.width, c.height] };
          });
          state.screen = (await game.dumpScene()).screen;
          const css = await game.page.evaluate(() => {
            const box = document.getElementById('canvas').getBoundingClientRect();
            return [box.width, box.height];
          });
          // All three agree with the new size, read after the game drew at it (the box read first may be
          // from before the page took the new size).
          return [...state.css, ...css, ...state.buffer, ...state.screen].join() ===
            [cssWidth, height, cssWidth, height, cssWidth * dpr, height * dpr, cssWidth * dpr, height * dpr].join();
        }, { timeoutMs: 15000, what: `the game drawing at ${width}x${height}` }).catch(() => {});
        const what = `${width}x${height}: ${JSON.stringify(state)}`;
        assert.deepEqual(state.css, [cssWidth, height], `the canvas's CSS box, ${what}`);
        assert.deepEqual(state.buffer, [cssWidth * dpr, height * dpr], `the drawing buffer, ${what}`);
        assert.deepEqual(state.screen, state.buffer, `the game draws the whole buffer, ${what}`);
      }
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('takes the device language from the browser', async () => {
    for (const [locale, language] of [['fr-FR', 'French'], ['de-DE', 'German'], ['ja-JP', 'Japanese']]) {
      const game = await start({ locale });
      try {
        assert.ok(game.lines.some((l) => l.includes(`System Lang := ${language}`)),
          `${locale}: ${game.lines.filter((l) => l.includes('System Lang')).join(' ')}`);
      } finally {
        await game.context.close();
      }
    }
  });

  test('a touch and a mouse press reach the game as pointers', async () => {
    const game = await start();
    try {
      const box = await game.page.locator('#canvas').boundingBox();
      const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      const cdp = await game.context.newCDPSession(game.page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await touch('touchStart', [{ ...at, id: 7 }]);
      await waitForPointers(game, (ids) => ids.length === 1 && ids[0] >= 1, 'a finger held down');
      await touch('touchEnd', []);
      await waitForPointers(game, (ids) => ids.length === 0, 'the finger lifted');
      await game.page.mouse.move(at.x, at.y);
      await game.page.mouse.down();
      await waitForPointers(game, (ids) => ids.length === 1 && ids[0] === 0, 'the mouse button held down');
      await game.page.mouse.up();
      await waitForPointers(game, (ids) => ids.length === 0, 'the mouse button released');
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('taps at canvas positions move through the screens that exist', async () => {
    const game = await start();
    try {
      let objects = await game.dumpScene();
      if (shown(objects, 'MainWindow')) {
        // The main window: a region opens the choice of mode, the back button returns.
        const regions = objects.filter((o) => /\/Regions\/[^/]+$/.test(o.path));
        assert.ok(regions.length > 0, 'the main window shows region buttons');
        await game.tap(...centre(regions[0]));
        objects = await waitForShown(game, 'SelectModeWindow');
        const back = shown(objects, 'BackButton');
        assert.ok(back, 'the choice of mode has a back button');
        await game.tap(...centre(back));
        await waitForShown(game, 'MainWindow');
      } else {
        // Only the placeholder: taps anywhere must leave it running and showing its title.
        assert.ok(shown(objects, 'Title'), `the main scene shows its title; shown: ${objects.map((o) => o.path)}`);
        for (const [fx, fy] of [[0.5, 0.5], [0.1, 0.1], [0.9, 0.95], [0.5, 0.05]]) {
          const box = await game.page.locator('#canvas').boundingBox();
          await game.tap(fx * box.width, fy * box.height);
        }
        await waitForShown(game, 'Title');
      }
      assert.equal(await pageMessage(game.page), '');
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('a link opens in a new tab that cannot reach the game', async (t) => {
    const game = await start();
    try {
      const objects = await game.dumpScene();
      // On the main window the top bar's first button (a thumb) opens the game's store page.
      const like = shown(objects, 'MainWindow') && shown(objects, 'BackButton');
      if (!like) {
        t.skip('the main scene has no link to open yet');
        return;
      }
      // This machine reaches no store: the browser gets a stand-in page for it.
      await game.context.route('https://play.google.com/**', (route) =>
        route.fulfill({ status: 200, contentType: 'text/html', body: '<title>store</title>' }));
      const opened = game.context.waitForEvent('page', { timeout: 10000 });
      await game.tap(...centre(like));
      const tab = await opened;
      await tab.waitForLoadState('load');
      assert.match(tab.url(), /^https:\/\/play\.google\.com\/store\/apps\/details\?id=org\.flagquiz\.game/);
      // The game's page stays where it was, and the new tab has no handle on it (noopener).
      assert.equal(new URL(game.page.url()).origin, new URL(server.url).origin);
      assert.equal(await tab.evaluate(() => window.opener), null);
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('a save file survives a reload', async () => {
    const game = await start();
    try {
      assert.equal(await readSave(game.page), null, 'a fresh profile has no save');
      // A record with German and night, written where the program keeps it, then stored as a save would be.
      const record = JSON.stringify({ isDay: false, langId: 15, soundVolume: 0.25 });
      const since = game.lines.length;
      await game.page.evaluate(({ file, text }) => {
        const FS = window.Module.FS;
        FS.writeFile(file, text);
        window.Module.flagquizData.sync();
      }, { file: SAVE_FILE, text: record });
      await game.waitForLine(STORED, { since });

      const reloaded = game.lines.length;
      await game.page.reload({ waitUntil: 'load' });
      await game.waitForLine(READY, { since: reloaded });
      assert.equal(await readSave(game.page), record);
      const after = game.lines.slice(reloaded);
      assert.deepEqual(after.filter((l) => /Save file/.test(l)), [], 'the program read the record without complaint');
      assert.deepEqual(errorsIn(after), []);
    } finally {
      await game.context.close();
    }
  });

  test('a change made through the game survives leaving the page and a reload', async (t) => {
    const game = await start();
    try {
      const objects = await game.dumpScene();
      const switchButton = shown(objects, 'SwitchButton');
      if (!switchButton) {
        t.skip('the main scene has no day and night switch yet');
        return;
      }
      const before = JSON.parse((await readSave(game.page)) || '{"isDay":true}').isDay;
      const since = game.lines.length;
      // The save waits a moment after a change; leaving the page (the player switches apps) must write it at
      // once, since a hidden page gets no more frames. The page is hidden right after the frame that
      // handled the tap, so the change is made and its save still pending, however slow the machine.
      const leaving = await hidePageAfterLine(game.page, 'theme := ');
      await game.tap(...centre(switchButton));
      const savedAtOnce = await leaving.hidden();
      const theme = game.lines.slice(since).find((l) => l.includes('theme := '));
      assert.match(theme, new RegExp(`theme := ${before ? 'night' : 'day'}$`), 'the tap switched the theme');
      assert.ok(savedAtOnce, 'the pending save was written while the page was being hidden');
      await game.waitForLine(STORED, { since, timeoutMs: 10000 });
      const reloaded = game.lines.length;
      await game.page.reload({ waitUntil: 'load' });
      await game.waitForLine(READY, { since: reloaded });
      assert.equal(JSON.parse(await readSave(game.page)).isDay, !before);
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });

  test('a full IndexedDB shows a message and the game goes on', async () => {
    const game = await start();
    try {
      // The browser's own quota, made tiny for this origin: IndexedDB then refuses the write.
      const cdp = await game.context.newCDPSession(game.page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 1 });
      const since = game.lines.length;
      await game.page.evaluate((file) => {
        window.Module.FS.writeFile(file, 'x'.repeat(200000));
        window.Module.flagquizData.sync();
      }, SAVE_FILE);
      await game.page.locator('#notice').waitFor({ state: 'visible', timeout: 10000 });
      assert.match(await game.page.locator('#notice-text').innerText(), /progress could not be saved.*full/i);
      assert.ok(game.lines.slice(since).some((l) => l.includes('could not be stored: QuotaExceededError')),
        game.lines.slice(since).join('\n'));
      await game.page.locator('#notice-ok').click();
      await game.page.locator('#notice').waitFor({ state: 'hidden' });
      // Still running: it answers, and with room again the next copy is stored.
      assert.ok((await game.dumpScene()).length > 0);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin });
      const again = game.lines.length;
      await game.page.evaluate(() => window.Module.flagquizData.sync());
      await game.waitForLine(STORED, { since: again });
    } finally {
      await game.context.close();
    }
  });

  test('a browser that keeps no data says so, and the game runs', async () => {
    const refusals = [
      ['without IndexedDB', "Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });"],
      ['when IndexedDB is refused', 'IDBFactory.prototype.open = function () { ' +
        "throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };"],
    ];
    for (const [what, initScript] of refusals) {
      const game = await start({ initScript });
      try {
        await game.page.locator('#notice').waitFor({ state: 'visible', timeout: 5000 });
        assert.match(await game.page.locator('#notice-text').innerText(), /progress will be lost/, what);
        assert.ok((await game.dumpScene()).length > 0, `${what}: the game runs`);
        assert.deepEqual(errorsIn(game.lines), [], what);
      } finally {
        await game.context.close();
      }
    }
  });

  test('a phone-sized screenshot shows the main scene', async () => {
    const dpr = 3;
    const game = await start({ width: 390, height: 844, deviceScaleFactor: dpr });
    try {
      const toImage = (o) => ({ x: o.x * dpr, y: o.y * dpr, width: o.width * dpr, height: o.height * dpr });
      const white = [255, 255, 255];
      // What the picture must show, as a list of what is wrong with it (empty when all is right).
      const faults = async () => {
        const objects = await game.dumpScene();
        const png = await game.page.screenshot({ path: join(SHOTS, 'main-390x844.png') });
        const title = shown(objects, 'Title');
        if (!title) return ['the main scene shows no title'];
        const wrong = [];
        const check = (ok, what) => { if (!ok) wrong.push(what); };
        if (shown(objects, 'MainWindow')) {
          // The main window: the title in white letters over the sky, and a white card for each region with
          // its name in dark blue.
          const ink = [29, 53, 87];
          const faces = objects.filter((o) => /\/Regions\/[^/]+\/Face$/.test(o.path));
          const names = objects.filter((o) => /\/Regions\/[^/]+\/Face\/Name$/.test(o.path));
          check(faces.length === 6, `six region cards (${faces.length})`);
          check(names.length === 6, `six region names (${names.length})`);
          const result = await analysePng(game.page, png, [title, ...faces, ...names].map(toImage), [white, ink]);
          check(result.width === 390 * dpr && result.height === 844 * dpr, `a ${result.width}x${result.height} picture`);
          check(result.distinct >= 50, `a picture, not a blank page (${result.distinct} colours)`);
          const [titleShares, ...rest] = result.shares;
          check(titleShares[0] > 0.05 && titleShares[0] < 0.6, `white letters on the sky (${titleShares[0]})`);
          rest.slice(0, faces.length).forEach(([w], i) => check(w > 0.6, `${faces[i].path} is a white card (${w})`));
          rest.slice(faces.length).forEach(([, k], i) =>
            check(k > 0.05, `${names[i].path}: "${names[i].text}" is written (${k})`));
        } else {
          // The placeholder: dark blue letters in the middle of a white page.
          const ink = [0x1e, 0x3a, 0x5f];
          const [, cy] = centre(title);
          const band = { x: title.x, y: cy - 30, width: title.width, height: 60 };
          const top = { x: 0, y: 0, width: 390, height: 200 };
          const result = await analysePng(game.page, png, [toImage(band), toImage(top)], [white, ink]);
          check(result.width === 390 * dpr && result.height === 844 * dpr, `a ${result.width}x${result.height} picture`);
          check(result.distinct >= 4, `a picture, not a blank page (${result.distinct} colours)`);
          const [bandShares, topShares] = result.shares;
          check(bandShares[1] > 0.03, `title ink through the middle (${bandShares[1]})`);
          check(topShares[0] > 0.99, `white above it (${topShares[0]})`);
        }
        return wrong;
      };
      // The first frame may still be on its way in (pictures fading in): look until all is in place, or
      // until the deadline, and report what the last look saw.
      let wrong = [];
      await poll(async () => {
        wrong = await faults();
        return wrong.length === 0;
      }, { timeoutMs: 15000, intervalMs: 200, what: 'the main scene drawn' }).catch(() => {});
      assert.deepEqual(wrong, []);
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });
});

describe('the game without WebGL', () => {
  let plain;
  before(async () => {
    plain = await launch({ extraArgs: ['--disable-webgl', '--disable-webgl2', '--disable-3d-apis'] });
  });
  after(async () => {
    await plain?.close();
  });

  test('runs on the software renderer', async () => {
    const game = await start({}, plain);
    try {
      const hasWebGL = await game.page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
      assert.equal(hasWebGL, false, 'this browser really has no WebGL');
      assert.match(game.lines.find((l) => l.includes('Renderer: ')) || '', /Renderer: software/);
      const png = await game.page.screenshot({ path: join(SHOTS, 'main-software-390x844.png') });
      const objects = await game.dumpScene();
      const title = shown(objects, 'Title');
      const result = await analysePng(game.page, png, [title], [[255, 255, 255]]);
      assert.ok(result.distinct >= 4, `the software renderer draws (${result.distinct} colours)`);
      assert.deepEqual(errorsIn(game.lines), []);
    } finally {
      await game.context.close();
    }
  });
});
