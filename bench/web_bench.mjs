#!/usr/bin/env node
// The web build's size and start-up, measured in the system's Chromium, headless:
//   - bytes sent by the server on a first visit (fresh profile) and on a later visit (the service worker's
//     cache in place), counted by the server itself, so the service worker's own requests count too;
//   - the time from navigation to the ready line ("flagquiz: main ready": the first frame of "Main" drawn),
//     read from the page's own clock (performance.now() at the console call).
//
//   node bench/web_bench.mjs [BUILD_DIR] [--runs N] [--dpr N] [--json]
//
// BUILD_DIR defaults to build/web/site, the served folder (./play web or ./test web make it). Needs
// tests/e2e/web's node_modules (npm ci there). Each run uses a new browser profile: one first visit, then one
// later visit.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openGame } from '../tests/e2e/web/lib.mjs';
import { startServer } from '../tools/web/serve.mjs';

const READY = 'flagquiz: main ready';
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function parseArgs(argv) {
  const opts = { dir: join(root, 'build/web/site'), runs: 5, dpr: 3, json: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--runs') opts.runs = Number(argv[++i]);
    else if (a === '--dpr') opts.dpr = Number(argv[++i]);
    else if (a === '--json') opts.json = true;
    else if (!a.startsWith('--')) opts.dir = resolve(a);
    else {
      console.error('usage: node bench/web_bench.mjs [BUILD_DIR] [--runs N] [--dpr N] [--json]');
      process.exit(2);
    }
  }
  if (!(opts.runs >= 1) || !(opts.dpr > 0)) {
    console.error('--runs takes a whole number from 1, --dpr a positive number');
    process.exit(2);
  }
  return opts;
}

// Console lines that mark the phases of a start, and the ready line.
const MARKS = {
  program: 'flagquiz: data folder loaded', // the wasm runs and the data file is in place
  boot: '=- loading scene : _Start -=',
  ready: READY,
};

// Records when each mark is first written, on the page's clock (milliseconds since navigation began).
const MARK_CLOCK = `(() => {
  const marks = ${JSON.stringify(MARKS)};
  window.__flagquizMarks = {};
  for (const name of ['log', 'info', 'warn', 'error']) {
    const original = console[name];
    console[name] = function (...args) {
      const text = args.map(String).join(' ');
      for (const [key, line] of Object.entries(marks)) {
        if (window.__flagquizMarks[key] === undefined && text.includes(line)) {
          window.__flagquizMarks[key] = performance.now();
        }
      }
      return original.apply(this, args);
    };
  }
})();`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  let sent = [];
  const server = await startServer(opts.dir, { onResponse: (r) => sent.push(r) });
  const browser = await launch();
  const runs = [];
  try {
    for (let run = 0; run < opts.runs; run++) {
      sent = [];
      const game = await openGame(browser, server.url, { echo: false, deviceScaleFactor: opts.dpr, initScript: MARK_CLOCK });
      try {
        await game.waitForLine(READY, { timeoutMs: 60000 });
        const firstMarks = await game.page.evaluate(() => window.__flagquizMarks);
        // Everything the first visit keeps (the service worker stores while the page loads).
        await game.waitUntilCached();
        await new Promise((r) => setTimeout(r, 500));
        const first = sent;

        sent = [];
        const since = game.lines.length;
        await game.page.reload({ waitUntil: 'load' });
        await game.waitForLine(READY, { since, timeoutMs: 60000 });
        const laterMarks = await game.page.evaluate(() => window.__flagquizMarks);
        await new Promise((r) => setTimeout(r, 500));
        const later = sent;
        runs.push({ first, later, firstMarks, laterMarks, firstMs: firstMarks.ready, laterMs: laterMarks.ready });
      } finally {
        await game.context.close();
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }

  const total = (list) => list.reduce((n, r) => n + r.bytes, 0);
  const files = (list) => {
    const byPath = new Map();
    for (const r of list) byPath.set(r.path, (byPath.get(r.path) || 0) + r.bytes);
    return [...byPath].map(([path, bytes]) => ({ path, bytes }));
  };
  const result = {
    build: opts.dir,
    runs: opts.runs,
    devicePixelRatio: opts.dpr,
    firstLoadBytes: median(runs.map((r) => total(r.first))),
    laterLoadBytes: median(runs.map((r) => total(r.later))),
    firstLoadFiles: files(runs[0].first),
    laterLoadFiles: files(runs[0].later),
    firstReadyMs: median(runs.map((r) => r.firstMs)),
    laterReadyMs: median(runs.map((r) => r.laterMs)),
    firstProgramMs: median(runs.map((r) => r.firstMarks.program)),
    laterProgramMs: median(runs.map((r) => r.laterMarks.program)),
    firstReadyMsAll: runs.map((r) => Math.round(r.firstMs)),
    laterReadyMsAll: runs.map((r) => Math.round(r.laterMs)),
  };
  if (opts.json) {
    console.log(JSON.stringify(result, null, 2));
    return;
  }
  console.log(`web build ${result.build}, ${opts.runs} runs, 390x844 at device pixel ratio ${opts.dpr}, gzip on`);
  console.log(`first load:  ${mb(result.firstLoadBytes)} sent (target < 6 MB)`);
  for (const f of result.firstLoadFiles) console.log(`  ${f.path.padEnd(28)} ${kb(f.bytes)}`);
  console.log(`later load:  ${kb(result.laterLoadBytes)} sent (target: the page only)`);
  for (const f of result.laterLoadFiles) console.log(`  ${f.path.padEnd(28)} ${kb(f.bytes)}`);
  console.log(`navigation to the first frame of Main: first load ${Math.round(result.firstReadyMs)} ms, ` +
    `later load ${Math.round(result.laterReadyMs)} ms (median; target < 2000 ms)`);
  console.log(`  of which the program was running (wasm started, data file in place) after: first load ` +
    `${Math.round(result.firstProgramMs)} ms, later load ${Math.round(result.laterProgramMs)} ms`);
  console.log(`  all runs: first [${result.firstReadyMsAll.join(', ')}] ms, later [${result.laterReadyMsAll.join(', ')}] ms`);
}

main().catch((err) => {
  console.error(`web_bench: ${err.stack || err}`);
  process.exit(1);
});
