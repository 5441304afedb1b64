// Random play in the browser: the web build in headless Chromium, driven from a fixed seed by taps (mostly on
// what the game shows, as its scene dump lists it, sometimes anywhere on the canvas), keys (Escape, Return,
// 1 to 6) and waits of a few animation frames. After every step it checks what must always hold: the page
// still draws frames, exactly one window is shown, no page error and no error line but the game's own
// expected ones, no failure message over the game; now and then the save file is a readable record.
//
// ./test web plays a short run. Longer, or from another seed:
//   FLAGQUIZ_WEB_MONKEY_STEPS=2000 FLAGQUIZ_WEB_MONKEY_SEED=7 FLAGQUIZ_WEB_DIR=<site> node --test monkey.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, openGame, parseSceneDump, readSave, server, shareBrowserAndServer } from './lib.mjs';

const DIR = process.env.FLAGQUIZ_WEB_DIR;
if (!DIR) throw new Error('set FLAGQUIZ_WEB_DIR to the site folder of a web build');
const READY = 'flagquiz: main ready';
const SEED = Number(process.env.FLAGQUIZ_WEB_MONKEY_SEED || 16);
const STEPS = Number(process.env.FLAGQUIZ_WEB_MONKEY_STEPS || 150);
// A page that draws no frame for this long is taken as hung; a step (its action and the look at the game
// after it) gets three times as long.
const HANG_MS = 30000;
const STEP_MS = 3 * HANG_MS;
const KEYS = ['Escape', 'Enter', 'Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6'];
// Error lines the game writes by design: the answers and results of runs, and an ad network's failures.
const EXPECTED_ERRORS = ['answer := ', 'Completed game := ', 'Ad failed', 'HandleRewardedAdFailedToShow',
  'HandleAdFailedToLoad', 'HandleRewardBasedVideoFailedToLoad'];

shareBrowserAndServer(DIR);

// A small seeded generator (mulberry32): the same seed plays the same taps and keys.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Console lines that mean the program or the page went wrong.
function unexpectedLines(lines) {
  return lines.filter((l) => {
    if (/^pageerror:|Uncaught|flagquiz: abort|Aborted\(/.test(l)) return true;
    if (!l.startsWith('[error] ')) return false;
    const text = l.slice('[error] '.length);
    return !EXPECTED_ERRORS.some((prefix) => text.startsWith(prefix));
  });
}

// The windows shown: the direct children of the canvas's window layer whose names end in "Window".
function shownWindows(objects) {
  return objects.filter((o) => /^Canvas\/Windows\/[^/]+Window$/.test(o.path)).map((o) => o.name);
}

// Resolves as `promise` does, or fails with `what` after ms (also when the page's main thread is stuck:
// then nothing asked of the page ever returns).
async function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} within ${ms} ms`)), ms);
  });
  promise.catch(() => {}); // once the test failed and closed the page, nobody waits for it any more
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// Resolves once the page has drawn `count` more animation frames; fails when they take longer than HANG_MS
// and a tenth of a second a frame (a page whose main thread is stuck draws none).
async function frames(page, count, what) {
  const drawn = page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const next = () => {
      if (--left <= 0) resolve();
      else requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
  }), count);
  await within(drawn, HANG_MS + count * 100, `no ${count} animation frames after ${what}`);
}

// One look at the game, in a single round trip to the page (a busy machine makes each one slow): after two
// more animation frames (the game's loop runs in the first, so it has handled what was done before), what
// the scene dump lists (its lines are kept from the console), the canvas's box and the text of a message
// shown over the game ('' when none). Fails when the frames do not come within HANG_MS.
async function look(page, what) {
  const seen = page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const lines = [];
      const log = console.log;
      console.log = (...args) => lines.push(args.join(' '));
      try {
        window.Module._flagquiz_dump_scene();
      } finally {
        console.log = log;
      }
      const c = document.getElementById('canvas').getBoundingClientRect();
      const shown = ['failure', 'notice'].map((id) => document.getElementById(id))
        .filter((el) => el && el.checkVisibility());
      resolve({ lines, box: { x: c.x, y: c.y, width: c.width, height: c.height },
        message: shown.map((el) => el.innerText.replace(/\s+/g, ' ').trim()).join(' ') });
    }));
  }));
  const { lines, box, message } = await within(seen, HANG_MS, `no animation frame after ${what}`);
  return { objects: parseSceneDump(lines, box), box, message };
}


test(`random play from seed ${SEED} keeps every invariant (${STEPS} steps)`, {
  timeout: Math.max(400000, STEPS * 2500),
}, async (t) => {
  const random = generator(SEED);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const game = await openGame(browser, server.url, { echo: false });
  let popups = 0;
  try {
    // Links leave for the store or a web page: this machine reaches neither, so they get a stand-in, and the
    // tabs they open are closed again.
    await game.context.route((url) => url.origin !== new URL(server.url).origin, (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
    game.context.on('page', (tab) => {
      popups++;
      tab.close().catch(() => {});
    });
    await game.waitForLine(READY, { timeoutMs: 30000 });
    const seen = new Set();
    const actions = [];
    let checked = 0;
    // What is shown: the look after each step is also what the next one picks from.
    let { objects, box } = await look(game.page, 'the start');
    const playStep = async (step) => {
      const roll = random();
      let action;
      if (roll < 0.55) {
        let x;
        let y;
        if (objects.length > 0 && random() < 0.9) {
          const o = pick(objects);
          x = o.x - box.x + random() * o.width;
          y = o.y - box.y + random() * o.height;
          action = `tap on ${o.path}`;
        } else {
          x = random() * box.width;
          y = random() * box.height;
          action = 'tap anywhere';
        }
        // Objects may reach past the canvas: the tap stays on it.
        x = Math.min(Math.max(x, 0), box.width - 1);
        y = Math.min(Math.max(y, 0), box.height - 1);
        await game.tap(x, y);
      } else if (roll < 0.75) {
        const key = pick(KEYS);
        action = `key ${key}`;
        await game.page.keyboard.press(key);
      } else {
        const count = 1 + Math.floor(random() * 20);
        action = `wait ${count} frames`;
        await frames(game.page, count, actions.at(-1) ?? 'the start');
      }
      actions.push(action);
      const trail = () => `step ${step}, after: ${actions.slice(-6).join(' | ')}`;
      const now = await look(game.page, action);
      ({ objects, box } = now);
      const windows = shownWindows(objects);
      windows.forEach((w) => seen.add(w));
      assert.equal(windows.length, 1, `exactly one window shown (${windows.join(', ') || 'none'}); ${trail()}`);
      const bad = unexpectedLines(game.lines.slice(checked));
      checked = game.lines.length;
      assert.deepEqual(bad, [], `no unexpected error line; ${trail()}`);
      assert.equal(now.message, '', `no message over the game; ${trail()}`);
      if (step % 50 === 0 || step === STEPS) {
        const save = await readSave(game.page);
        if (save) assert.doesNotThrow(() => JSON.parse(save), `the save file is a readable record; ${trail()}`);
      }
    };
    for (let step = 1; step <= STEPS; step++) {
      await within(playStep(step), STEP_MS, `step ${step} (${actions.at(-1) ?? 'the start'} before it) did not end`);
    }
    t.diagnostic(`seed ${SEED}: ${STEPS} steps, ${popups} links opened, windows: ${[...seen].sort().join(' ')}`);
    // A monkey that never left the main window would prove nothing.
    for (const window of ['MainWindow', 'SelectModeWindow', 'GameWindow']) {
      assert.ok(seen.has(window), `${window} reached; reached: ${[...seen].sort().join(' ')}`);
    }
  } finally {
    await game.context.close();
  }
});
