// Tests of the phone page (web/index.html, web/sw.js) around a real web
// build, in the system's Chromium:
//   FLAGQUIZ_WEB_DIR=<site folder> [FLAGQUIZ_WEB_READY="smoke ok"] node --test
// The site folder is the one flagquiz_web_link() staged (<output dir>/site:
// index.html, sw.js, manifest, icons, <app>.js, .wasm, .data);
// FLAGQUIZ_WEB_READY is the console line the program prints once it runs.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { describe, test } from 'node:test';
import {
  browser, cacheState, launchPersistent, openGame, openGameIn, poll, server, shareBrowserAndServer,
} from './lib.mjs';

const DIR = process.env.FLAGQUIZ_WEB_DIR;
const READY = process.env.FLAGQUIZ_WEB_READY || 'smoke ok';
if (!DIR) throw new Error('set FLAGQUIZ_WEB_DIR to the site folder of a web build');
const INDEX = readFileSync(join(DIR, 'index.html'), 'utf8');
const APP = /var APP = '([^']+)'/.exec(INDEX)?.[1];
const BUILD_ID = /var BUILD_ID = '([^']+)'/.exec(INDEX)?.[1];
if (!APP || !BUILD_ID || APP.startsWith('@')) throw new Error(`${DIR}/index.html is not a staged page`);

shareBrowserAndServer(DIR);

// Each test gets fresh faults and a fresh browser profile (new context).
function setFaults(faults = {}) {
  server.faults.missing = new Set(faults.missing || []);
  server.faults.slow = new Map(Object.entries(faults.slow || {}));
  server.faults.rewrite = faults.rewrite || null;
  server.faults.hang = false;
}

// The files the build left out of the data file and serves beside the page (its list, beside the site).
function lateFiles() {
  const list = join(dirname(DIR), `${APP}-late-files.txt`);
  if (!existsSync(list)) return [];
  return readFileSync(list, 'utf8').split('\n').filter(Boolean).map((line) => line.split(' ')[0]);
}

async function open(faults = {}, options = {}) {
  setFaults(faults);
  return openGame(browser, server.url, { echo: false, ...options });
}

// The game fetches the question pictures in the background once the menus run, and says when it is done
// (a program without them never says so: then there is nothing to wait for).
async function picturesFetched(game, { since = 0 } = {}) {
  if (!lateFiles().some((file) => file.startsWith('flags/'))) return;
  await game.waitForLine('Question pictures fetched', { since, timeoutMs: 60000 });
}

async function shownFailure(page) {
  await page.locator('#failure').waitFor({ state: 'visible', timeout: 20000 });
  return (await page.locator('#failure').innerText()).replace(/\s+/g, ' ');
}

describe('the page', () => {
  test('starts the program full screen with a still page', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      const state = await game.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        window.scrollTo(0, 500);
        return {
          overlayHidden: getComputedStyle(document.getElementById('overlay')).display === 'none',
          box: [box.x, box.y, box.width, box.height],
          buffer: [canvas.width, canvas.height],
          canvasTouch: getComputedStyle(canvas).touchAction,
          bodyTouch: getComputedStyle(document.body).touchAction,
          scrollY: window.scrollY,
          viewport: document.querySelector('meta[name=viewport]').content,
        };
      });
      assert.ok(state.overlayHidden, 'the loading screen is gone');
      assert.deepEqual(state.box, [0, 0, 390, 844]);
      assert.deepEqual(state.buffer, [390, 844]);
      assert.equal(state.canvasTouch, 'none');
      assert.equal(state.bodyTouch, 'none');
      assert.equal(state.scrollY, 0);
      assert.match(state.viewport, /user-scalable=no/);
      assert.match(state.viewport, /maximum-scale=1/);
    } finally {
      await game.context.close();
    }
  });

  test('shows the download progress of the data file', async () => {
    // Every width the bar takes, as the page sets it: recorded in the page by an observer, so no step is
    // missed however busy the machine is.
    const recordWidths = () => {
      window.__progressWidths = [];
      new MutationObserver((changes) => {
        for (const c of changes) {
          if (c.target.id === 'progress-fill') window.__progressWidths.push(c.target.style.width);
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
    };
    const game = await open({ slow: { [`${APP}.data`]: 2000 } }, { initScript: recordWidths });
    try {
      await game.waitForLine(READY, { timeoutMs: 30000 });
      const widths = await game.page.evaluate(() => window.__progressWidths);
      const partial = [...new Set(widths)].map(parseFloat).filter((w) => w > 0 && w < 100);
      assert.ok(partial.length >= 2, `progress went through partial widths (saw ${widths.join(' ')})`);
    } finally {
      await game.context.close();
    }
  });

  for (const file of [`${APP}.js`, `${APP}.wasm`, `${APP}.data`]) {
    test(`says so when ${file} cannot be downloaded`, async () => {
      const game = await open({ missing: [file] });
      try {
        const text = await shownFailure(game.page);
        assert.match(text, /Download failed/);
        assert.match(text, /internet connection/);
        assert.ok(await game.page.locator('#failure-reload').isVisible(), 'a reload can help');
        assert.ok(!game.lines.some((l) => l.includes(READY)), 'the program did not start');
      } finally {
        await game.context.close();
      }
    });
  }

  test('tells a browser without WebAssembly that it is unsupported', async () => {
    setFaults();
    const game = await openGame(browser, server.url, {
      echo: false,
      initScript: () => { delete window.WebAssembly; },
    });
    try {
      const text = await shownFailure(game.page);
      assert.match(text, /Unsupported browser/);
      assert.equal(await game.page.locator('#failure-reload').isVisible(), false, 'a reload cannot help');
      assert.equal(await game.page.evaluate(() => typeof window.Module), 'undefined',
        'the program is not loaded at all');
    } finally {
      await game.context.close();
    }
  });

  test('shows an error from the program over the running game until OK', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      await game.page.evaluate(() => window.flagquizShowError('Storage is full: progress cannot be saved.'));
      const notice = game.page.locator('#notice');
      await notice.waitFor({ state: 'visible' });
      assert.match(await notice.innerText(), /Storage is full/);
      await game.page.locator('#notice-ok').tap();
      await notice.waitFor({ state: 'hidden' });
      assert.equal(await game.page.locator('#failure').isVisible(), false);
      assert.equal(await game.page.evaluate(() => getComputedStyle(document.getElementById('overlay')).display), 'none');
    } finally {
      await game.context.close();
    }
  });

  test('an uncaught error of the running program ends it with a message', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      await game.page.evaluate(() => setTimeout(() => { throw new Error('broken frame'); }, 0));
      const text = await shownFailure(game.page);
      assert.match(text, /Something went wrong/);
      assert.doesNotMatch(text, /Download failed/);
    } finally {
      await game.context.close();
    }
  });

  test('the first touch starts the audio, which rests while nothing plays and starts again at a touch', async (t) => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      const before = await game.page.evaluate(() => window.Module.SDL2?.audioContext?.state);
      if (before === undefined) {
        t.skip('this program opens no audio');
        return;
      }
      assert.equal(before, 'suspended', 'browsers keep audio off until a gesture');
      const state = (wanted, timeout) => game.page.waitForFunction(
        (s) => window.Module.SDL2.audioContext.state === s, wanted, { timeout });
      await game.tapFraction(0.5, 0.5);
      await state('running', 5000);
      // A couple of seconds with nothing playing (the tap's click is short): the output is suspended, as it
      // costs a phone its audio service however silent it is.
      await state('suspended', 20000);
      await game.tapFraction(0.5, 0.5);
      await state('running', 5000);
    } finally {
      await game.context.close();
    }
  });
});

describe('the published page', () => {
  // Every file below dir, as paths relative to it.
  const filesIn = (dir) => readdirSync(dir, { withFileTypes: true, recursive: true })
    .filter((e) => e.isFile())
    .map((e) => relative(DIR, join(e.path ?? e.parentPath, e.name)));

  test('the served folder holds exactly the files the page uses', () => {
    // What the page, its manifest and its worker name, and the program's files: nothing else may be
    // published (no build tree, no caches, no screenshots), and nothing named may be missing.
    const named = new Set(['index.html', 'sw.js']);
    for (const m of INDEX.matchAll(/<link [^>]*href="([^"]+)"/g)) named.add(m[1]);
    const manifest = JSON.parse(readFileSync(join(DIR, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) named.add(icon.src);
    const worker = readFileSync(join(DIR, 'sw.js'), 'utf8');
    for (const list of ['INSTALL_FILES', 'LATER_FILES']) {
      const items = new RegExp(`const ${list} = (\\[[^\\]]*\\]);`).exec(worker)?.[1];
      assert.ok(items, `sw.js lists its ${list}`);
      for (const item of JSON.parse(items.replaceAll("'", '"'))) {
        named.add(item === './' ? 'index.html' : item.replace(/\?v=[0-9a-f]+$/, ''));
      }
    }
    // The files the program fetches itself (question pictures, CJK faces), as the build lists them.
    for (const file of lateFiles()) named.add(file);
    named.add(`${APP}.js`);
    named.add(`${APP}.wasm`);
    if (readFileSync(join(DIR, `${APP}.js`), 'utf8').includes(`${APP}.data`)) named.add(`${APP}.data`);
    assert.deepEqual(filesIn(DIR).sort(), [...named].sort());
  });

  test('the maskable icons keep the picture inside the safe zone', async () => {
    const manifest = JSON.parse(readFileSync(join(DIR, 'manifest.webmanifest'), 'utf8'));
    const maskable = manifest.icons.filter((i) => i.purpose.split(' ').includes('maskable'));
    assert.ok(maskable.length > 0, 'the manifest has a maskable icon');
    assert.ok(manifest.icons.some((i) => i.purpose.split(' ').includes('any')), 'and one for any use');
    const game = await open();
    try {
      for (const icon of maskable) {
        // A phone may cut the icon to any shape that holds the circle of radius 40% about the middle: all
        // outside it must be ground (here a smooth field: the blend of the four corners), and the picture
        // must be inside it.
        const seen = await game.page.evaluate(async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          const n = image.naturalWidth;
          const canvas = document.createElement('canvas');
          canvas.width = n;
          canvas.height = image.naturalHeight;
          const g = canvas.getContext('2d');
          g.drawImage(image, 0, 0);
          const px = g.getImageData(0, 0, n, n).data;
          const at = (x, y) => [0, 1, 2].map((c) => px[(y * n + x) * 4 + c]);
          const corners = [at(0, 0), at(n - 1, 0), at(0, n - 1), at(n - 1, n - 1)];
          const ground = (x, y) => {
            const u = x / (n - 1);
            const v = y / (n - 1);
            return [0, 1, 2].map((c) => (1 - u) * (1 - v) * corners[0][c] + u * (1 - v) * corners[1][c] +
              (1 - u) * v * corners[2][c] + u * v * corners[3][c]);
          };
          let outside = 0;
          let outsideOff = 0;
          let inside = 0;
          let insideOff = 0;
          const safe = 0.4 * n;
          for (let y = 0; y < n; y++) {
            for (let x = 0; x < n; x++) {
              const r = Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2);
              const p = at(x, y);
              const e = ground(x, y);
              const off = Math.max(...[0, 1, 2].map((c) => Math.abs(p[c] - e[c])));
              if (r > safe + 1) {
                outside++;
                if (off > 16) outsideOff++;
              } else if (r < safe - 1) {
                inside++;
                if (off > 48) insideOff++;
              }
            }
          }
          return { width: image.naturalWidth, height: image.naturalHeight, outsideOff: outsideOff / outside,
            insideOff: insideOff / inside };
        }, new URL(icon.src, server.url).href);
        const [w, h] = icon.sizes.split('x').map(Number);
        assert.deepEqual([seen.width, seen.height], [w, h], `${icon.src} is as large as it says`);
        assert.equal(seen.outsideOff, 0, `${icon.src}: nothing but ground outside the safe zone`);
        assert.ok(seen.insideOff > 0.2, `${icon.src}: the picture is in the safe zone (${seen.insideOff})`);
      }
    } finally {
      await game.context.close();
    }
  });
});

describe('the service worker', () => {
  test('serves the whole game offline after the first visit', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      await picturesFetched(game);
      await game.waitUntilCached();
      const asked = server.requests.length;
      const since = await game.reloadOffline();
      await game.waitForLine(READY, { since });
      assert.deepEqual(server.requests.slice(asked), [], 'nothing reached the server while offline');
      const cached = await game.page.evaluate(async () => {
        const names = await caches.keys();
        const urls = [];
        for (const n of names) {
          for (const r of await (await caches.open(n)).keys()) urls.push(new URL(r.url).pathname + new URL(r.url).search);
        }
        return { names, urls };
      });
      assert.deepEqual(cached.names, [`flagquiz-${BUILD_ID}`]);
      for (const ext of ['js', 'wasm', 'data']) {
        assert.ok(cached.urls.includes(`/${APP}.${ext}?v=${BUILD_ID}`), `${ext} is cached: ${cached.urls}`);
      }
      // The pictures the program fetched itself belong to the build that asked for them.
      const pictures = cached.urls.filter((u) => u.startsWith('/flags/'));
      if (existsSync(join(dirname(DIR), 'flags'))) {
        assert.ok(pictures.length > 0, 'the question pictures are cached');
        assert.deepEqual(pictures.filter((u) => !u.endsWith(`?v=${BUILD_ID}`)), [], 'each under the build id');
      }
    } finally {
      await game.context.close();
    }
  });

  test('a new build replaces the old one and is then offline too', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      await picturesFetched(game);
      await game.waitUntilCached();
      const newId = 'feedbeef0001';
      server.faults.rewrite = (path, body) => (path === 'index.html' || path === 'sw.js'
        ? body.toString('utf8').replaceAll(BUILD_ID, newId) : body);
      const since = game.lines.length;
      await game.page.reload({ waitUntil: 'load' });
      await game.waitForLine(READY, { since });
      await picturesFetched(game, { since });
      // Once the new build is stored whole, the old one goes, during this visit (whether the new worker
      // is in charge by then or still waits for the old one to let go).
      const state = await poll(async () => {
        const now = await cacheState(game.page);
        const names = Object.keys(now.caches);
        const whole = names.length === 1 && names[0] === `flagquiz-${newId}` &&
          now.caches[names[0]].some((u) => u.endsWith(`.wasm?v=${newId}`));
        return now.controlled && whole ? now : false;
      }, { timeoutMs: 60000, intervalMs: 200, what: `only the new build's cache (flagquiz-${newId}) in place` })
        .catch((err) => {
          throw new Error(`${err.message}; the workers said:\n  ${game.workerLines.join('\n  ')}`);
        });
      assert.deepEqual(Object.keys(state.caches), [`flagquiz-${newId}`]);
      if (existsSync(join(dirname(DIR), 'flags'))) {
        assert.ok(state.caches[`flagquiz-${newId}`].some((u) => u.startsWith('/flags/') && u.endsWith(`?v=${newId}`)),
          'the new build keeps the question pictures it asked for');
      }
      const offlineSince = await game.reloadOffline();
      await game.waitForLine(READY, { since: offlineSince });
      const served = await game.page.evaluate(() => document.querySelector('script[src*="?v="]').src);
      assert.match(served, new RegExp(`\\?v=${newId}$`));
    } finally {
      await game.context.close();
    }
  });

  test('a cold start reaches the game from the cache when the server never answers', async (t) => {
    // A browser that has been here before, started anew: once against a server that answers, once against
    // a network that takes the connection and never answers (a captive portal, a dead Wi-Fi). The cached
    // page must come after a short wait, not after the network's own timeout of a minute.
    const profile = mkdtempSync(join(tmpdir(), 'flagquiz-profile-'));
    // When the ready line is written, on the page's own clock (milliseconds since the navigation began).
    const markReady = (line) => {
      for (const name of ['log', 'error']) {
        const original = console[name];
        console[name] = function (...args) {
          if (window.__readyAt === undefined && args.some((a) => String(a).includes(line))) {
            window.__readyAt = performance.now();
          }
          return original.apply(this, args);
        };
      }
    };
    let context = null;
    const coldStart = async () => {
      context = await launchPersistent(profile);
      await context.addInitScript(markReady, READY);
      const game = await openGameIn(context, server.url, { echo: false, waitUntil: 'commit' });
      await game.waitForLine(READY, { timeoutMs: 30000 });
      const served = await game.page.evaluate(() => document.querySelector('script[src*="?v="]').src);
      const readyMs = Math.round(await game.page.evaluate(() => window.__readyAt));
      await context.close();
      context = null;
      return { served, readyMs };
    };
    try {
      setFaults();
      context = await launchPersistent(profile);
      const first = await openGameIn(context, server.url, { echo: false });
      await first.waitForLine(READY);
      await first.waitUntilCached();
      await context.close();
      context = null;

      const answered = await coldStart();
      server.faults.hang = true;
      const asked = server.requests.length;
      const silent = await coldStart();
      t.diagnostic(`the first frame of Main after ${silent.readyMs} ms against a server that never answers, ` +
        `${answered.readyMs} ms against one that answers (on the page's clock)`);
      assert.match(silent.served, new RegExp(`\\?v=${BUILD_ID}$`), 'the cached build started');
      assert.ok(server.requests.length > asked, 'the page did ask the server');
      // The wait for the network is one second; the rest of a start varies with the machine's load.
      assert.ok(silent.readyMs < 3000 || silent.readyMs < answered.readyMs + 2000,
        `the first frame of Main came ${silent.readyMs} ms after the start (${answered.readyMs} ms when the ` +
        'server answers)');
    } finally {
      server.faults.hang = false;
      await context?.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('a page left open looks for a new build whenever it comes back to the foreground', async () => {
    // Counts the page's calls for an update check (and still makes them).
    const countChecks = () => {
      window.__updateChecks = 0;
      if (!window.ServiceWorkerRegistration) return;
      const update = ServiceWorkerRegistration.prototype.update;
      ServiceWorkerRegistration.prototype.update = function (...args) {
        window.__updateChecks++;
        return update.apply(this, args);
      };
    };
    const game = await open({}, { initScript: countChecks });
    try {
      await game.waitForLine(READY);
      await game.waitUntilCached();
      assert.equal(await game.page.evaluate(() => window.__updateChecks), 0,
        'the start itself registers the worker and needs no check');
      const after = (state) => game.page.evaluate((visibility) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => visibility === 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
        return window.__updateChecks;
      }, state);
      assert.equal(await after('hidden'), 0, 'going away looks for nothing');
      assert.equal(await after('visible'), 1, 'coming back looks for a new build');
      assert.equal(await after('visible'), 2, 'and every time');
    } finally {
      await game.context.close();
    }
  });
});
