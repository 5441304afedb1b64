// Tests of the phone page (web/index.html, web/sw.js) around a real web
// build, in the system's Chromium:
//   FLAGQUIZ_WEB_DIR=<staged build dir> [FLAGQUIZ_WEB_READY="smoke ok"] node --test
// The build dir is one that flagquiz_web_link() staged (index.html, sw.js,
// <app>.js, .wasm, .data); FLAGQUIZ_WEB_READY is the console line the
// program prints once it runs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, openGame } from './lib.mjs';
import { serve } from './server.mjs';

const DIR = process.env.FLAGQUIZ_WEB_DIR;
const READY = process.env.FLAGQUIZ_WEB_READY || 'smoke ok';
if (!DIR) throw new Error('set FLAGQUIZ_WEB_DIR to a staged web build directory');
const INDEX = readFileSync(join(DIR, 'index.html'), 'utf8');
const APP = /var APP = '([^']+)'/.exec(INDEX)?.[1];
const BUILD_ID = /var BUILD_ID = '([^']+)'/.exec(INDEX)?.[1];
if (!APP || !BUILD_ID || APP.startsWith('@')) throw new Error(`${DIR}/index.html is not a staged page`);

let browser;
let server;

before(async () => {
  browser = await launch();
  server = await serve(DIR);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Each test gets fresh faults and a fresh browser profile (new context).
async function open(faults = {}) {
  server.faults.missing = new Set(faults.missing || []);
  server.faults.slow = new Map(Object.entries(faults.slow || {}));
  server.faults.rewrite = faults.rewrite || null;
  return openGame(browser, server.url, { echo: false });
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
    const game = await open({ slow: { [`${APP}.data`]: 2000 } });
    try {
      const widths = new Set();
      const poll = setInterval(async () => {
        try {
          widths.add(await game.page.evaluate(() => document.getElementById('progress-fill').style.width));
        } catch {
          // page busy or gone
        }
      }, 40);
      await game.waitForLine(READY, { timeoutMs: 30000 });
      clearInterval(poll);
      const partial = [...widths].map(parseFloat).filter((w) => w > 0 && w < 100);
      assert.ok(partial.length >= 2, `progress went through partial widths (saw ${[...widths].join(' ')})`);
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
    server.faults.missing = new Set();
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

  test('the first touch starts the audio', async (t) => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      const before = await game.page.evaluate(() => window.Module.SDL2?.audioContext?.state);
      if (before === undefined) {
        t.skip('this program opens no audio');
        return;
      }
      assert.equal(before, 'suspended', 'browsers keep audio off until a gesture');
      await game.tapFraction(0.5, 0.5);
      await game.page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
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
      const since = await game.reloadOffline();
      const asked = server.requests.length;
      await game.waitForLine(READY, { since });
      assert.equal(server.requests.length, asked, 'nothing reached the server while offline');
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
    } finally {
      await game.context.close();
    }
  });

  test('a new build replaces the old one and is then offline too', async () => {
    const game = await open();
    try {
      await game.waitForLine(READY);
      await game.waitUntilCached();
      const newId = 'feedbeef0001';
      server.faults.rewrite = (path, body) => (path === 'index.html' || path === 'sw.js'
        ? body.toString('utf8').replaceAll(BUILD_ID, newId) : body);
      const since = game.lines.length;
      await game.page.reload({ waitUntil: 'load' });
      await game.waitForLine(READY, { since });
      await game.page.waitForFunction(async (id) => {
        const names = await caches.keys();
        if (names.length !== 1 || names[0] !== `flagquiz-${id}`) return false;
        const urls = (await (await caches.open(names[0])).keys()).map((r) => r.url);
        return urls.some((u) => u.includes('.wasm?v=' + id)) && navigator.serviceWorker.controller !== null;
      }, newId, { timeout: 20000, polling: 200 });
      const offlineSince = await game.reloadOffline();
      await game.waitForLine(READY, { since: offlineSince });
      const served = await game.page.evaluate(() => document.querySelector('script[src*="?v="]').src);
      assert.match(served, new RegExp(`\\?v=${newId}$`));
    } finally {
      await game.context.close();
    }
  });
});
