// The web build's figures, beside the desktop window's on the same machine:
// the site's size compressed (gzip -9, as a server sends it), the time from
// navigation to the first frame the game draws (from then on it answers
// touches; a first visit and a visit served by the service worker), and the
// CPU used while idle at Home: every process of the phone-sized headless
// Chromium (its renderer and the GPU process that draws in software here),
// and the desktop game in its window under Xvfb.
// Usage: node bench/web/phone_bench.mjs [SITE_DIR] [DESKTOP_BINARY]
//        (defaults build-web/site and build/tumo; run scripts/web first)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { chromium } = await import(path.join(root, 'tests/web/node_modules/playwright-core/index.mjs'));
const { serveSite } = await import(path.join(root, 'tests/web/site_server.mjs'));
const site = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const desktop = path.resolve(process.argv[3] || path.join(root, 'build/tumo'));
const IDLE_SETTLE_MS = 8000;
const IDLE_MEASURE_MS = 10000;
const tick = 100;  // clock ticks a second in /proc (USER_HZ)

// CPU seconds used so far by a process and all its descendants.
function treeCpuSeconds(pid) {
  let total = 0;
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
      let p = Number(entry);
      for (let guard = 0; p > 1 && guard < 64; guard++) {
        if (p === pid) {
          total += (Number(fields[11]) + Number(fields[12])) / tick;
          break;
        }
        p = Number(fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      }
    } catch { /* the process ended meanwhile */ }
  }
  return total;
}

// The browser's own process: the one started with this profile that is none of its helpers.
function browserPid(profile) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const line = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (line.includes(profile) && !line.includes('--type=')) return Number(entry);
    } catch { /* gone */ }
  }
  throw new Error('the browser process was not found');
}

// Home with the tutorial behind: the QA aid skips it, and the scene loads as a player's way home would.
const HOME_LINES = ['{"cmd":"frames","n":5}', '{"cmd":"tutorial","skip":true}', '{"cmd":"load","scene":"Home","screen":"None"}'];

// Taps through the greetings until Home answers taps and nothing moves on by itself.
async function settleAtHome(ask) {
  for (let i = 0; i < 200; i++) {
    const popup = await ask({ cmd: 'popup' });
    const ui = await ask({ cmd: 'ui' });
    if (!popup.open && !ui.loading && ui.lockSceneControl === 0) return;
    if (popup.open) await ask({ cmd: 'tap', x: 540, y: 1500 });
    await ask({ cmd: 'frames', n: 20 });
  }
  throw new Error('Home never settled');
}

async function idleCpu(pid) {
  await new Promise((r) => setTimeout(r, IDLE_SETTLE_MS));
  const start = treeCpuSeconds(pid);
  await new Promise((r) => setTimeout(r, IDLE_MEASURE_MS));
  return (100 * (treeCpuSeconds(pid) - start)) / (IDLE_MEASURE_MS / 1000);
}

function siteSize() {
  let raw = 0, gzip = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

async function browserFigures(width, height, scale) {
  const server = await serveSite(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumo-bench-phone-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  const page = context.pages()[0] || (await context.newPage());
  const firstFrame = async (url) => {
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('tumo-first-frame').length > 0, null, { timeout: 60000 });
    return page.evaluate(() => performance.getEntriesByName('tumo-first-frame')[0].startTime);
  };
  const url = server.url + '?driver=1&save=bench&clock=2026-01-05T09:00:00';
  const cold = await firstFrame(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const warm = await firstFrame(url);
  const ask = (c) => page.evaluate((line) => window.tumoDriver(line), JSON.stringify(c));
  for (const line of HOME_LINES) await ask(JSON.parse(line));
  // Twice: a greeting may follow the first settling (the day's first phase).
  await settleAtHome(async (c) => JSON.parse(await ask(c)));
  await new Promise((r) => setTimeout(r, IDLE_SETTLE_MS));
  await settleAtHome(async (c) => JSON.parse(await ask(c)));
  const state = JSON.parse(await ask({ cmd: 'ui' }));
  console.log(`browser ${width} x ${height} x ${scale} idle on: ${JSON.stringify({ loading: state.loading, layers: state.openLayers })}`);
  const cpu = await idleCpu(browserPid(profile));
  await context.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return { cold, warm, cpu };
}

async function desktopCpu() {
  // A save past the tutorial, made by a headless run, then the window opened on it at Home.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tumo-bench-'));
  const save = path.join(folder, 'save.db');
  execFileSync(desktop, ['--headless', '--save', save, '--clock', '2026-01-05T09:00:00', '--script', '-'], {
    input: [...HOME_LINES, '{"cmd":"frames","n":600}', '{"cmd":"quit"}'].join('\n') + '\n', stdio: ['pipe', 'ignore', 'ignore'] });
  const xvfb = spawn('Xvfb', [':97', '-screen', '0', '1280x1024x24'], { stdio: 'ignore' });
  await new Promise((r) => setTimeout(r, 1000));
  const game = spawn(desktop, ['--save', save], { env: { ...process.env, DISPLAY: ':97', XDG_CACHE_HOME: folder }, stdio: 'ignore' });
  // The window's start asks for a touch (the headphone notice), then greets: clicks move it on to Home.
  const click = (x, y) => execFileSync('xdotool', ['mousemove', String(x), String(y), 'click', '1'], { env: { ...process.env, DISPLAY: ':97' } });
  for (let i = 0; i < 12; i++) {
    await new Promise((r) => setTimeout(r, 700));
    click(640, 700);
  }
  const cpu = await idleCpu(game.pid);
  game.kill();
  xvfb.kill();
  fs.rmSync(folder, { recursive: true, force: true });
  return cpu;
}

const size = siteSize();
const browser = await browserFigures(390, 844, 3);
const sameWindow = await browserFigures(450, 800, 1);
const desktopIdle = fs.existsSync(desktop) ? (await desktopCpu()).toFixed(1) + ' %' : 'no desktop build';
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`site size: ${mb(size.raw)} raw, ${mb(size.gzip)} compressed (gzip -9)`);
console.log(`navigation to first frame: ${browser.cold.toFixed(0)} ms first visit, ${browser.warm.toFixed(0)} ms from the service worker`);
console.log(`idle at Home, CPU of one core: browser at 390 x 844 x 3 ${browser.cpu.toFixed(1)} %, ` +
            `at 450 x 800 x 1 ${sameWindow.cpu.toFixed(1)} %, desktop window 450 x 800 ${desktopIdle}`);
