#!/usr/bin/env node
// Runs a web build in the system's Chromium and performs steps in order.
//
//   node run.mjs URL [--timeout MS] [--viewport WxH] [--dpr N] [--headed]
//                [--fail-on TEXT]... STEP...
//
// Steps:
//   wait-for=TEXT      wait for a console line containing TEXT (lines since
//                      the last (re)load count)
//   tap=X,Y            tap the canvas at CSS pixels X,Y
//   tap-frac=FX,FY     tap the canvas at fractions of its size (0.5,0.5 = middle)
//   sleep=MS           wait MS milliseconds (for looking at a page by hand; a check
//                      waits for a console line instead)
//   screenshot=FILE    save a PNG of the page (viewport size x dpr)
//   offline-reload     wait until the service worker holds the build, cut the
//                      network and reload
//   online             give the network back
//
// Console lines are echoed as "console: ...". Exits 0 when every step
// passed, 1 on the first failure (or when a --fail-on text appears).
import { launch, openGame, pageMessage } from './lib.mjs';

function usage(message) {
  if (message) console.error(`run.mjs: ${message}`);
  console.error('usage: node run.mjs URL [--timeout MS] [--viewport WxH] [--dpr N] [--headed] [--fail-on TEXT]... STEP...');
  process.exit(2);
}

function parse(argv) {
  const opts = { timeoutMs: 30000, width: 390, height: 844, dpr: 1, headed: false, failOn: [], steps: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) usage(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--timeout') opts.timeoutMs = Number(value());
    else if (a === '--viewport') {
      const m = /^(\d+)x(\d+)$/.exec(value());
      if (!m) usage('--viewport takes WxH');
      opts.width = Number(m[1]);
      opts.height = Number(m[2]);
    } else if (a === '--dpr') opts.dpr = Number(value());
    else if (a === '--headed') opts.headed = true;
    else if (a === '--fail-on') opts.failOn.push(value());
    else if (a.startsWith('--')) usage(`unknown option ${a}`);
    else if (!opts.url) opts.url = a;
    else opts.steps.push(a);
  }
  if (!opts.url) usage('no URL');
  return opts;
}

function pair(text, step) {
  const m = /^(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)$/.exec(text);
  if (!m) throw new Error(`${step}: expected two numbers "A,B", got "${text}"`);
  return [Number(m[1]), Number(m[2])];
}

async function main() {
  const opts = parse(process.argv.slice(2));
  const browser = await launch({ headless: !opts.headed });
  let failure = null;
  let game = null;
  try {
    game = await openGame(browser, opts.url, { width: opts.width, height: opts.height, deviceScaleFactor: opts.dpr });
    let mark = 0;
    let check = null;
    const failOn = new Promise((_, reject) => {
      if (opts.failOn.length === 0) return;
      check = setInterval(() => {
        const bad = game.lines.find((l) => opts.failOn.some((t) => l.includes(t)));
        if (bad !== undefined) {
          clearInterval(check);
          reject(new Error(`console shows a failure: ${bad}`));
        }
      }, 50);
      check.unref();
    });
    failOn.catch(() => {});
    for (const step of opts.steps) {
      const eq = step.indexOf('=');
      const name = eq < 0 ? step : step.slice(0, eq);
      const arg = eq < 0 ? '' : step.slice(eq + 1);
      console.log(`step: ${step}`);
      let action;
      switch (name) {
        case 'wait-for':
          action = game.waitForLine(arg, { timeoutMs: opts.timeoutMs, since: mark });
          break;
        case 'tap':
          action = game.tap(...pair(arg, step));
          break;
        case 'tap-frac':
          action = game.tapFraction(...pair(arg, step));
          break;
        case 'sleep':
          action = new Promise((r) => setTimeout(r, Number(arg)));
          break;
        case 'screenshot':
          action = game.screenshot(arg);
          break;
        case 'offline-reload':
          action = game.reloadOffline().then((since) => { mark = since; });
          break;
        case 'online':
          action = game.context.setOffline(false);
          break;
        default:
          throw new Error(`unknown step "${step}"`);
      }
      await Promise.race([action, failOn]);
    }
    clearInterval(check);
  } catch (err) {
    failure = err;
  }
  if (failure) {
    const shown = game ? await pageMessage(game.page) : '';
    console.error(`run.mjs: FAILED: ${failure.message}${shown && !failure.message.includes(shown) ? `; the page shows: ${shown}` : ''}`);
  } else {
    console.log('run.mjs: all steps passed');
  }
  await browser.close();
  process.exit(failure ? 1 : 0);
}

main().catch((err) => {
  console.error(`run.mjs: ${err.stack || err}`);
  process.exit(1);
});
