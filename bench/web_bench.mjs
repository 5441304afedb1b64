#!/usr/bin/env node
// The web build's size and start-up, measured in the system's Chromium, headless:
//   - bytes sent by the server on a first visit (fresh profile) and on a later visit (the service worker's
//     cache in place), counted by the server itself, so the service worker's own requests count too;
//   - of the first visit, the bytes sent before the first frame of "Main" and the bytes of everything full
//     offline play needs (the question pictures fetched in the background included: until the game's line
//     "Question pictures fetched := N");
//   - the time from navigation to the ready line ("flagquiz: main ready": the first frame of "Main" drawn),
//     read from the page's own clock (performance.now() at the console call);
//   - the CPU a still screen costs in the browser (the main window, then a question of a run, 10 s each once
//     they have settled and the service worker has stored the background fetches): the page's own main
//     thread (Chromium's TaskDuration) and every process of the browser together (their CPU time in /proc),
//     with an empty page's beside them as the floor;
//   - the peak memory (VmHWM) of a desktop session, headless at 1080 x 1920, that plays a whole-world
//     100-question run to its end, answering every question right (--desktop BIN, by default
//     build/release/flagquiz when it exists; ./play builds it).
//
//   node bench/web_bench.mjs [BUILD_DIR] [--runs N] [--dpr N] [--desktop BIN] [--json]
//
// BUILD_DIR defaults to build/web/site, the served folder (./play web or ./test web make it). Needs
// tests/e2e/web's node_modules (npm ci there). Each run uses a new browser profile: one first visit, then one
// later visit.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cacheState, launch, openGame } from '../tests/e2e/web/lib.mjs';
import { startServer } from '../tools/web/serve.mjs';

const READY = 'flagquiz: main ready';
const FETCHED = 'Question pictures fetched := ';
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function parseArgs(argv) {
  const opts = { dir: join(root, 'build/web/site'), runs: 5, dpr: 3, json: false,
    desktop: join(root, 'build/release/flagquiz') };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--runs') opts.runs = Number(argv[++i]);
    else if (a === '--dpr') opts.dpr = Number(argv[++i]);
    else if (a === '--json') opts.json = true;
    else if (a === '--desktop') opts.desktop = resolve(argv[++i]);
    else if (!a.startsWith('--')) opts.dir = resolve(a);
    else {
      console.error('usage: node bench/web_bench.mjs [BUILD_DIR] [--runs N] [--dpr N] [--desktop BIN] [--json]');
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

// The CPU time (ms) of every process under this one: the browser and its renderer, GPU and utility processes.
function descendantsCpuMs() {
  const parent = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    // The command may hold spaces and parentheses: the fields start after its last ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(name), Number(fields[1]));
    cpu.set(Number(name), Number(fields[11]) + Number(fields[12]));  // utime + stime, in clock ticks
  }
  let ticks = 0;
  for (const [pid, t] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === process.pid && pid !== process.pid) {
        ticks += t;
        break;
      }
    }
  }
  return ticks * 10;  // Linux's USER_HZ is 100
}

const STILL_SECONDS = 10;

// The share of a core the whole browser and the page's main thread spend over STILL_SECONDS each of `page`
// as it is. Two spans: Chromium's metrics, turned on for the page's own figure, cost the browser a few per
// cent of their own, so the browser's figure is taken first, without them.
async function stillCpu(page) {
  const sleep = () => new Promise((r) => setTimeout(r, STILL_SECONDS * 1000));
  const all0 = descendantsCpuMs();
  let t0 = Date.now();
  await sleep();
  const allShare = (descendantsCpuMs() - all0) / (Date.now() - t0);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const task0 = await task();
  t0 = Date.now();
  await sleep();
  const pageShare = ((await task()) - task0) * 1000 / (Date.now() - t0);
  await cdp.detach();
  return { page: pageShare * 100, browser: allShare * 100 };
}

// Waits until the object named `name` is shown (from the scene dump) and returns it.
async function waitShown(game, name) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const found = (await game.dumpScene()).find((o) => o.name === name);
    if (found) return found;
    if (Date.now() > deadline) throw new Error(`${name} was not shown within 30 s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function tapNamed(game, name) {
  const found = await waitShown(game, name);
  await game.tap(found.x + found.width / 2, found.y + found.height / 2);
}

const settle = () => new Promise((r) => setTimeout(r, 3000));

async function collectGarbage(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.detach();
}

// Waits until the service worker has stored what the page fetched: on a first visit it goes on putting the
// background fetches (the question pictures) into its cache for many seconds after the page has them, and a
// still screen measured meanwhile would measure that. Done when the cache's count of files has not moved for
// two seconds.
async function waitUntilStored(page, { timeoutMs = 120000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  const count = async () => Object.values((await cacheState(page)).caches).reduce((n, urls) => n + urls.length, 0);
  let last = await count();
  let since = Date.now();
  while (Date.now() - since < 2000) {
    if (Date.now() > deadline) throw new Error(`the service worker was still storing after ${timeoutMs} ms`);
    await new Promise((r) => setTimeout(r, 250));
    const now = await count();
    if (now !== last) {
      last = now;
      since = Date.now();
    }
  }
}

// Still screens in the browser: an empty page (the floor), the main window and a question of a run, each
// given three seconds to settle (entrances, the background fetches) before it is measured.
async function browserStillCpu(browser, url, dpr) {
  const blank = await browser.newContext();
  let floor;
  try {
    const page = await blank.newPage();
    await page.goto('about:blank');
    await settle();
    floor = await stillCpu(page);
  } finally {
    await blank.close();
  }
  const game = await openGame(browser, url, { echo: false, deviceScaleFactor: dpr });
  try {
    await game.waitForLine(READY, { timeoutMs: 60000 });
    // The service worker stores what the page fetched (the question pictures too) before the page is still.
    await game.waitForLine(FETCHED, { timeoutMs: 120000 });
    await game.waitUntilCached();
    await waitUntilStored(game.page);
    // The looks at the cache above leave garbage of their own in the page (hundreds of requests each): it
    // is collected now, not by a major collection inside the measure.
    await collectGarbage(game.page);
    await settle();
    const main = await stillCpu(game.page);
    await tapNamed(game, 'Europe');
    await tapNamed(game, 'Game50');
    await waitShown(game, 'Answer1');
    await settle();
    const question = await stillCpu(game.page);
    return { floor, main, question };
  } finally {
    await game.context.close();
  }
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
        const beforeMain = [...sent];
        const firstMarks = await game.page.evaluate(() => window.__flagquizMarks);
        // Everything the first visit keeps (the service worker stores while the page loads), and the
        // question pictures the game fetches in the background once the menus run.
        await game.waitForLine(FETCHED, { timeoutMs: 120000 });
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
        runs.push({ beforeMain, first, later, firstMarks, laterMarks, firstMs: firstMarks.ready, laterMs: laterMarks.ready });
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
    beforeMainBytes: median(runs.map((r) => total(r.beforeMain))),
    beforeMainFiles: files(runs[0].beforeMain),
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
  {
    const browser = await launch();
    const server = await startServer(opts.dir);
    try {
      result.stillCpu = await browserStillCpu(browser, server.url, opts.dpr);
    } finally {
      await browser.close();
      await server.close();
    }
  }
  result.desktop = existsSync(opts.desktop) ? await desktopPeakMemory(opts.desktop) : null;
  if (opts.json) {
    console.log(JSON.stringify(result, null, 2));
    return;
  }
  console.log(`web build ${result.build}, ${opts.runs} runs, 390x844 at device pixel ratio ${opts.dpr}, gzip on`);
  console.log(`before the first frame of Main: ${mb(result.beforeMainBytes)} sent (target < 3 MB)`);
  for (const f of result.beforeMainFiles) console.log(`  ${f.path.padEnd(28)} ${kb(f.bytes)}`);
  console.log(`full offline set (first visit, background fetches done): ${mb(result.firstLoadBytes)} sent ` +
    '(target < 8 MB)');
  const pictures = result.firstLoadFiles.filter((f) => f.path.includes('/flags/'));
  console.log(`  of which ${pictures.length} question pictures, ${kb(pictures.reduce((n, f) => n + f.bytes, 0))}`);
  for (const f of result.firstLoadFiles) {
    if (!f.path.includes('/flags/')) console.log(`  ${f.path.padEnd(28)} ${kb(f.bytes)}`);
  }
  console.log(`later load:  ${kb(result.laterLoadBytes)} sent (target: the page only)`);
  for (const f of result.laterLoadFiles) console.log(`  ${f.path.padEnd(28)} ${kb(f.bytes)}`);
  console.log(`navigation to the first frame of Main: first load ${Math.round(result.firstReadyMs)} ms, ` +
    `later load ${Math.round(result.laterReadyMs)} ms (median; target < 2000 ms)`);
  console.log(`  of which the program was running (wasm started, data file in place) after: first load ` +
    `${Math.round(result.firstProgramMs)} ms, later load ${Math.round(result.laterProgramMs)} ms`);
  console.log(`  all runs: first [${result.firstReadyMsAll.join(', ')}] ms, later [${result.laterReadyMsAll.join(', ')}] ms`);
  const share = (c) => `page ${c.page.toFixed(1)} %, browser ${c.browser.toFixed(1)} %`;
  console.log(`still screens, ${STILL_SECONDS} s each, share of a core (target < 2 %): main window ` +
    `${share(result.stillCpu.main)}; a question ${share(result.stillCpu.question)}; ` +
    `an empty page (the floor) ${share(result.stillCpu.floor)}`);
  if (result.desktop) {
    console.log(`desktop ${result.desktop.binary}: peak memory ${(result.desktop.peakKb / 1024).toFixed(1)} MB ` +
      `(VmHWM) over a whole-world 100-question run, ${result.desktop.questions} questions answered ` +
      `(target < 120 MB)`);
  } else {
    console.log(`desktop: no program at ${opts.desktop} (./play builds it, or --desktop BIN)`);
  }
}

// Plays a whole-world run of 100 questions in the desktop program, headless, answering each question from its
// "answer := N" line, and reads the process's peak resident memory just before it quits.
async function desktopPeakMemory(binary) {
  const dataDir = mkdtempSync(join(tmpdir(), 'flagquiz-bench-'));
  const child = spawn(binary, ['--headless', '--fixed-dt', '0.02', '--seed', '3', '--width', '1080',
    '--height', '1920', '--data-dir', dataDir, '--script', '-', '--log', '-'], { stdio: ['pipe', 'pipe', 'inherit'] });
  let out = '';
  let waiter = null;
  child.stdout.setEncoding('utf8');
  child.stdout.on('data', (chunk) => {
    out += chunk;
    if (waiter) waiter();
  });
  let mark = 0;
  let quitting = false;
  // Sends steps and an echo, and resolves with what the program wrote until the echo came back.
  const step = (steps) => new Promise((resolveStep, rejectStep) => {
    const tag = `bench-${++mark}`;
    const from = out.length;
    const timer = setTimeout(() => {
      waiter = null;
      rejectStep(new Error(`the program did not answer "${steps}" within 60 s`));
    }, 60000);
    waiter = () => {
      const at = out.indexOf(tag, from);
      if (at < 0) return;
      clearTimeout(timer);
      waiter = null;
      resolveStep(out.slice(from, at));
    };
    child.stdin.write(`${steps}\necho ${tag}\n`);
  });
  try {
    let log = await step('wait 1\ntapon World\nwait 0.2\ntapon Game100\nwait 0.2');
    let questions = 0;
    for (; questions < 100; ++questions) {
      const found = [...log.matchAll(/answer := (\d)/g)];
      if (found.length === 0) break;
      // A right answer stays lit for a moment before the next question comes.
      log = await step(`tapon Answer${found[found.length - 1][1]}\nwait 1`);
    }
    if (!log.includes('Completed game := True')) throw new Error(`the run did not end in a win:\n${log}`);
    const status = readFileSync(`/proc/${child.pid}/status`, 'utf8');
    const peakKb = Number((/VmHWM:\s+(\d+) kB/.exec(status) || [])[1]);
    child.stdin.end('quit\n');
    quitting = true;
    return { binary, peakKb, questions };
  } finally {
    // The folder goes once the program is gone: a program that quits writes its save there on its way out.
    if (child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((resolveExit) => child.once('exit', resolveExit));
      if (!quitting) child.kill();
      const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(dataDir, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(`web_bench: ${err.stack || err}`);
  process.exit(1);
});
