// Drives a web build of Flag Quiz in the system's Chromium with
// playwright-core (which never downloads a browser of its own).
import { accessSync, constants, existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';

const CANDIDATES = ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome'];

// The browser and the server of the site folder that every test of a file uses, set by
// shareBrowserAndServer before the file's first test; node runs each test file in a process of its own, so
// these are that file's.
export let browser;
export let server;

// Starts the browser and serves `dir` before the first test of the file, and closes both after its last.
export function shareBrowserAndServer(dir) {
  before(async () => {
    browser = await launch();
    server = await serve(dir);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

// The browser: $FLAGQUIZ_CHROMIUM if set, else the first Chromium on PATH.
export function findChromium() {
  const configured = process.env.FLAGQUIZ_CHROMIUM;
  if (configured) {
    if (!existsSync(configured)) throw new Error(`FLAGQUIZ_CHROMIUM=${configured} does not exist`);
    return configured;
  }
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    if (!dir) continue;
    for (const name of CANDIDATES) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`no Chromium on PATH (looked for ${CANDIDATES.join(', ')}); install Debian's chromium or set FLAGQUIZ_CHROMIUM`);
}

export function chromiumArgs() {
  const args = [
    // This machine has no network beyond the page's own server: keep
    // Chromium from calling home.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    // Headless has no GPU; WebGL then needs SwiftShader, which Chromium
    // only uses when asked (our own page on localhost is trusted content).
    '--enable-unsafe-swiftshader',
  ];
  // Chromium's sandbox refuses to start as root; only then switch it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// extraArgs: more Chromium switches, such as --disable-webgl.
export async function launch({ headless = true, extraArgs = [] } = {}) {
  return chromium.launch({ executablePath: findChromium(), args: [...chromiumArgs(), ...extraArgs], headless });
}

// The phone the pages open in: its screen, touch, and service workers allowed.
function phoneOptions({ width = 390, height = 844, deviceScaleFactor = 1, locale = undefined } = {}) {
  return {
    viewport: { width, height },
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
    locale,
  };
}

// A browser that keeps its profile in userDataDir, so that closing it and launching it again over the same
// folder is a cold start of a browser that has been here before (its service worker and caches kept).
// Returns the browser's one context; close it to end the browser.
export async function launchPersistent(userDataDir, { headless = true, ...phone } = {}) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    args: chromiumArgs(),
    headless,
    ...phoneOptions(phone),
  });
}

// Calls check() (it may be async) until it returns something truthy, and returns that. Fails after
// timeoutMs with `what` and the last value or error; a check takes no more than one round at a time.
export async function poll(check, { timeoutMs = 10000, intervalMs = 100, what = 'the condition' } = {}) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      last = value;
    } catch (err) {
      last = err;
    }
    if (Date.now() >= end) {
      const detail = last instanceof Error ? last.message : JSON.stringify(last);
      throw new Error(`${what} did not happen within ${timeoutMs} ms (last: ${detail})`);
    }
    await new Promise((resolve) => {
      setTimeout(resolve, Math.min(intervalMs, Math.max(0, end - Date.now())));
    });
  }
}

// What the service worker holds: { controlled, caches: { name: [path?query, ...] } } for the caches of
// Flag Quiz. Runs in the page.
export async function cacheState(page) {
  return page.evaluate(async () => {
    const state = { controlled: !!navigator.serviceWorker?.controller, caches: {} };
    for (const name of (await caches.keys()).filter((n) => n.startsWith('flagquiz-'))) {
      const keys = await (await caches.open(name)).keys();
      state.caches[name] = keys.map((r) => new URL(r.url).pathname + new URL(r.url).search);
    }
    return state;
  });
}

// Opens url in a phone-shaped page of a new context (a fresh browser profile) and records its console.
// Returns { context, page, lines, workerLines, waitForLine, tap, tapFraction, screenshot, ... }; workerLines
// are what the context's service workers print (their steps, shown when a check of them fails).
// initScript, if given, runs in the page before any of its own scripts.
// locale sets the browser's languages (navigator.languages).
export async function openGame(browser, url, {
  width = 390, height = 844, deviceScaleFactor = 1, echo = true, initScript = null, locale = undefined,
  waitUntil = 'load',
} = {}) {
  const context = await browser.newContext(phoneOptions({ width, height, deviceScaleFactor, locale }));
  if (initScript) await context.addInitScript(initScript);
  return openGameIn(context, url, { echo, waitUntil });
}

// The same as openGame in a new page of an existing context (such as launchPersistent's). waitUntil is the
// page.goto event to wait for ('commit' returns as soon as the navigation is answered).
export async function openGameIn(context, url, { echo = true, waitUntil = 'load' } = {}) {
  const workerLines = [];
  context.on('console', (msg) => {
    if (msg.worker()) workerLines.push(msg.text());
  });
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  const record = (text) => {
    lines.push(text);
    if (echo) console.log(`console: ${text}`);
    for (const w of [...waiters]) {
      if (w.match(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  };
  // A page that is gone prints nothing more: its waiters fail at once, and their timers go with them.
  page.on('close', () => {
    for (const w of waiters.splice(0)) w.fail(new Error(`the page closed while waiting for ${w.pattern}`));
  });
  page.on('console', (msg) => record(msg.text()));
  page.on('pageerror', (err) => record(`pageerror: ${err.message}`));

  const toMatcher = (pattern) => (pattern instanceof RegExp
    ? (t) => pattern.test(t)
    : (t) => t.includes(pattern));

  // Resolves with the first console line (since the page opened) that
  // contains the text or matches the RegExp; rejects after timeoutMs.
  // Lines seen before the call count unless `fresh` is set.
  const waitForLine = (pattern, { timeoutMs = 30000, fresh = false, since = 0 } = {}) => {
    const match = toMatcher(pattern);
    if (!fresh) {
      const seen = lines.slice(since).find(match);
      if (seen !== undefined) return Promise.resolve(seen);
    }
    return new Promise((resolve, reject) => {
      const waiter = {
        match,
        pattern,
        resolve: (text) => {
          clearTimeout(timer);
          resolve(text);
        },
        fail: (err) => {
          clearTimeout(timer);
          reject(err);
        },
      };
      waiters.push(waiter);
      const timer = setTimeout(async () => {
        const at = waiters.indexOf(waiter);
        if (at < 0) return;
        waiters.splice(at, 1);
        const shown = await pageMessage(page);
        reject(new Error(`no console line ${pattern} within ${timeoutMs} ms` +
          (shown ? `; the page shows: ${shown}` : '')));
      }, timeoutMs);
    });
  };

  const canvasBox = async () => {
    const box = await page.locator('#canvas').boundingBox();
    if (!box) throw new Error('the page has no visible #canvas');
    return box;
  };
  // Taps at (x, y) in CSS pixels of the canvas.
  const tap = async (x, y) => {
    const box = await canvasBox();
    await page.touchscreen.tap(box.x + x, box.y + y);
  };
  // Taps at a fraction of the canvas: (0.5, 0.5) is its middle.
  const tapFraction = async (fx, fy) => {
    const box = await canvasBox();
    await page.touchscreen.tap(box.x + fx * box.width, box.y + fy * box.height);
  };
  const screenshot = (path) => page.screenshot({ path });

  // Waits until the service worker controls the page and holds the build's versioned files (JS, wasm and,
  // when there is one, data) in one cache. Returns the cache state (see cacheState).
  const waitUntilCached = async ({ timeoutMs = 30000 } = {}) => poll(async () => {
    const state = await cacheState(page);
    const complete = Object.values(state.caches).some((urls) => {
      const has = (ext) => urls.some((u) => u.split('?')[0].endsWith(ext));
      return has('.js') && has('.wasm');
    });
    return state.controlled && complete ? state : false;
  }, { timeoutMs, intervalMs: 200, what: 'the service worker holding the build' });

  // Reloads with the network cut off; the service worker must serve it all. Returns as soon as the page
  // is answered, with the index of its first console line: wait for what it prints from there.
  const reloadOffline = async () => {
    await waitUntilCached();
    await context.setOffline(true);
    const since = lines.length;
    // The workers' own steps say which one held the page back when the offline page does not come.
    await page.reload({ waitUntil: 'commit' }).catch((err) => {
      throw new Error(`${err.message}; the workers said:\n  ${workerLines.join('\n  ')}`);
    });
    return since;
  };

  // What the game shows now, from its scene dump (a program that exports flagquiz_dump_scene): a list of
  // { path, name, x, y, width, height, text } in CSS pixels of the page, text null when the object has none;
  // its pointersDown lists the ids of the pointers held down (mouse 0, touches from 1), its screen the size of
// the game's drawing buffer in pixels.
  const dumpScene = async ({ timeoutMs = 10000 } = {}) => {
    const since = lines.length;
    const has = await page.evaluate(() => typeof window.Module?._flagquiz_dump_scene === 'function');
    if (!has) throw new Error('the program has no scene dump (Module._flagquiz_dump_scene)');
    const end = waitForLine('scene dump end', { timeoutMs, since });
    await page.evaluate(() => window.Module._flagquiz_dump_scene());
    await end;
    const box = await canvasBox();
    return parseSceneDump(lines.slice(since), box);
  };

  await page.goto(url, { waitUntil });
  return {
    context, page, lines, workerLines, waitForLine, tap, tapFraction, screenshot, waitUntilCached, reloadOffline,
    dumpScene,
  };
}

// The lines of one scene dump (see dumpScene) to objects in CSS pixels of the page; box is the canvas's
// bounding box. The first line maps reference units (1080 x 1920, y down) to the drawing buffer's pixels,
// which the canvas's CSS box then shows.
export function parseSceneDump(dumpLines, box) {
  const start = dumpLines.findIndex((l) => l.startsWith('scene dump begin '));
  const end = dumpLines.indexOf('scene dump end', start + 1);
  if (start < 0 || end < 0) throw new Error('no complete scene dump among the console lines');
  const [bufW, bufH, x0, y0, x1, y1] = dumpLines[start].slice('scene dump begin '.length).split(' ').map(Number);
  const sx = ((x1 - x0) / 1080) * (box.width / bufW);
  const sy = ((y1 - y0) / 1920) * (box.height / bufH);
  const objects = [];
  objects.pointersDown = [];
  objects.screen = [bufW, bufH];
  for (const line of dumpLines.slice(start + 1, end)) {
    if (line.startsWith('scene dump pointers')) {
      objects.pointersDown = line.slice('scene dump pointers'.length).trim().split(' ').filter(Boolean).map(Number);
      continue;
    }
    const m = /^(.*?) (-?\d+) (-?\d+) (-?\d+) (-?\d+)(?: "((?:[^"\\]|\\.)*)")?$/.exec(line);
    if (!m) continue;
    const [x, y, w, h] = m.slice(2, 6).map(Number);
    objects.push({
      path: m[1],
      name: m[1].split('/').pop(),
      x: (x0 * box.width) / bufW + x * sx,
      y: (y0 * box.height) / bufH + y * sy,
      width: w * sx,
      height: h * sy,
      text: m[6] === undefined ? null : m[6].replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c)),
    });
  }
  return objects;
}

// The text of the page's failure message, if one is shown.
export async function pageMessage(page) {
  try {
    const failure = page.locator('#failure');
    if (await failure.isVisible()) return (await failure.innerText()).replace(/\s+/g, ' ').trim();
    const notice = page.locator('#notice');
    if (await notice.isVisible()) return (await notice.innerText()).replace(/\s+/g, ' ').trim();
  } catch {
    // the page is gone
  }
  return '';
}

// The save in the game's data folder (SDL's per-user folder in the browser's file system, kept in IndexedDB).
export const SAVE_FILE = '/libsdl/FlagQuiz/org.flagquiz.game/org.flagquiz.game.data';

// The save's text as the page's file system holds it, or null when there is none.
export async function readSave(page) {
  return page.evaluate((file) => {
    try {
      return window.Module.FS.readFile(file, { encoding: 'utf8' });
    } catch {
      return null;
    }
  }, SAVE_FILE);
}
