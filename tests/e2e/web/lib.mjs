// Drives a web build of Flag Quiz in the system's Chromium with
// playwright-core (which never downloads a browser of its own).
import { accessSync, constants, existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

const CANDIDATES = ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome'];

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

export async function launch({ headless = true } = {}) {
  return chromium.launch({ executablePath: findChromium(), args: chromiumArgs(), headless });
}

// Opens url in a phone-shaped page and records its console. Returns
// { context, page, lines, waitForLine, tap, tapFraction, screenshot, ... }.
// initScript, if given, runs in the page before any of its own scripts.
export async function openGame(browser, url, {
  width = 390, height = 844, deviceScaleFactor = 1, echo = true, initScript = null,
} = {}) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
  });
  if (initScript) await context.addInitScript(initScript);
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
        resolve: (text) => {
          clearTimeout(timer);
          resolve(text);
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

  // Waits until the service worker controls the page and holds the
  // build's versioned files (JS, wasm and, when there is one, data).
  const waitUntilCached = async ({ timeoutMs = 30000 } = {}) => {
    await page.waitForFunction(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
      const names = (await caches.keys()).filter((n) => n.startsWith('flagquiz-'));
      for (const name of names) {
        const keys = await (await caches.open(name)).keys();
        const urls = keys.map((r) => new URL(r.url).pathname);
        const has = (ext) => urls.some((u) => u.endsWith(ext));
        if (has('.js') && has('.wasm')) return true;
      }
      return false;
    }, null, { timeout: timeoutMs, polling: 250 });
  };

  // Reloads with the network cut off; the service worker must serve it all.
  const reloadOffline = async () => {
    await waitUntilCached();
    await context.setOffline(true);
    const since = lines.length;
    await page.reload({ waitUntil: 'load' });
    return since;
  };

  await page.goto(url, { waitUntil: 'load' });
  return { context, page, lines, waitForLine, tap, tapFraction, screenshot, waitUntilCached, reloadOffline };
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
