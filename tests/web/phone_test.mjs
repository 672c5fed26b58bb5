// The web build on a phone: a phone-sized headless Chromium (390 x 844 CSS
// pixels at 3 device pixels each, touch, mobile) opens the built site, plays
// the tutorial by touching the screen and typing (the opening chat, the
// naming, the HUD's buttons, the fish game), reloads and finds its save
// again, is controlled by the service worker, starts again with no network,
// and logs no error. It reads the screen only through window.tumoDriver (the
// Driver's answers) and acts only by touches and typing; the Driver's
// "frames" lets time pass faster than the page's own frames would.
// Usage: node phone_test.mjs [SITE_DIR]   (default build-web/site)
// Prints "N passed, N failed" last; exits non-zero when a check failed.
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const REFERENCE = { width: 1080, height: 1920 };
const PLAY = '?driver=1&save=phone&seed=11&clock=2026-01-05T09:00:00';

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${ok || !detail ? '' : ': ' + detail}`);
  return ok;
}

// One phone: a browser profile of its own, so the save and the service worker outlive the browser.
async function openPhone(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  page.errors = [];
  page.interventions = 0;
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    // Chrome's own note when a touch arrives while the page's thread is held (the Driver's
    // "frames" runs many frames in one call; a phone's page yields after each): counted, not an error of the game.
    if (message.text().startsWith('Ignored attempt to cancel a touchstart event with cancelable=false')) page.interventions++;
    else page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  return { context, page };
}

async function start(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 90000 });
}

// The game's own view of the screen, one Driver line at a time.
function driver(page) {
  return async (command) => JSON.parse(await page.evaluate((line) => window.tumoDriver(line), JSON.stringify(command)));
}

// Touches a point of the game's 1080 x 1920 frame, as a finger would: the
// frame is letterboxed inside the canvas that fills the screen.
async function touch(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / REFERENCE.width, box.height / REFERENCE.height);
  const left = box.left + (box.width - REFERENCE.width * scale) / 2;
  const top = box.top + (box.height - REFERENCE.height * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + y * scale);
}

// A new player's moves, decided from what the screen shows.
class Player {
  constructor(page) {
    this.page = page;
    this.ask = driver(page);
    this.seen = { chatTaps: 0, named: false, arrows: [], fishCaught: 0, results: null, singleTap: null };
  }

  async frames(n) {
    await this.ask({ cmd: 'frames', n });
  }

  async touchNode(name) {
    const at = await this.ask({ cmd: 'locate', name });
    if (!at.ok) return false;
    await touch(this.page, at.x, at.y);
    await this.frames(3);
    return true;
  }

  async move() {
    const popup = await this.ask({ cmd: 'popup' });
    if (popup.open) return this.answerChat(popup);
    const hud = await this.ask({ cmd: 'hud' });
    if (hud.popup === 'TutorialNamingUI') return this.typeName();
    const minigame = await this.ask({ cmd: 'minigame' });
    if (minigame.ok && typeof minigame.running === 'string') return this.playFish(minigame);
    const ui = await this.ask({ cmd: 'ui' });
    if (typeof ui.arrow === 'string' && !ui.loading) {
      this.seen.arrows.push(ui.arrow);
      if (await this.touchNode(ui.arrow)) return;
    }
    await this.frames(10);
  }

  async answerChat(popup) {
    if (popup.revealed && popup.choices.length > 0) {
      await this.touchNode('C1Obj');
      return;
    }
    // One finger is one tap: a touch on a sentence still revealing shows it whole, and no more.
    const watchOne = this.seen.singleTap === null && !popup.revealed;
    await touch(this.page, 540, 1500);
    this.seen.chatTaps++;
    await this.frames(2);
    if (!watchOne) return;
    const after = await this.ask({ cmd: 'popup' });
    this.seen.singleTap = { before: popup.text, after: after.text, revealed: after.revealed };
  }

  async typeName() {
    await this.touchNode('NameField');
    await this.page.keyboard.type('Tumo');
    await this.frames(2);
    this.seen.named = await this.touchNode('SubmitButton');
  }

  async playFish(minigame) {
    if (minigame.stage === 'playing' && this.seen.pause === undefined) this.seen.pause = await this.hideAndShow();
    if (minigame.stage === 'paused') {
      await this.touchNode('ContinueButton');
      return;
    }
    if (minigame.stage === 'playing' && minigame.fish) {
      const fish = minigame.fish.objects.find((o) => o.isFish && o.touchable);
      if (fish) {
        await touch(this.page, fish.x, fish.y);
        await this.frames(1);
        this.seen.fishCaught++;
        return;
      }
    }
    if (minigame.stage === 'results') {
      this.seen.results = minigame.results;
      await this.touchNode('ResultCloseButton');
      return;
    }
    await this.frames(5);
  }

  // Lets time pass until a tap at the button would reach it; false when it never does.
  async waitForButton(name, maxFrames = 1200) {
    for (let n = 0; n < maxFrames; n += 20) {
      const ui = await this.ask({ cmd: 'ui' });
      if (ui.buttons.includes(name) && !ui.loading) return true;
      const popup = await this.ask({ cmd: 'popup' });
      if (popup.open) await this.answerChat(popup);
      else await this.frames(20);
    }
    return false;
  }

  // The page hidden (another app, the home screen) and shown again: headless Chromium has no
  // way to hide a page, so the page is told as a browser tells it, by its visibility state.
  async hideAndShow() {
    const mirrored = await this.page.evaluate(() => Module.tumoSavesMirrored);
    const before = await this.ask({ cmd: 'minigame' });
    const setVisibility = (state) => this.page.evaluate((value) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => value });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await setVisibility('hidden');
    const mirroring = await this.page.evaluate(() => Module.tumoSavesMirrored);
    await this.page.waitForFunction((n) => Module.tumoSavesMirrored > n, mirrored, { timeout: 10000 }).catch(() => {});
    await setVisibility('visible');
    await this.frames(30);
    const after = await this.ask({ cmd: 'minigame' });
    return { mirroredBefore: mirrored, mirroredAfter: await this.page.evaluate(() => Module.tumoSavesMirrored), mirroring,
             stage: after.stage, remainingBefore: before.remaining, remainingAfter: after.remaining };
  }

  // Moves until the phase, once Tutorial, leaves it; false when it never does.
  async playTutorial(maxMoves = 3000) {
    let seen = false;
    for (let i = 0; i < maxMoves; i++) {
      await this.move();
      if (i % 10 !== 0) continue;
      const inTutorial = (await this.ask({ cmd: 'state' })).phase === 'Tutorial';
      if (seen && !inTutorial) return true;
      seen = seen || inTutorial;
    }
    return false;
  }
}

// What a reload must find again.
function keptState(state) {
  const child = state.player.Characters[0];
  return JSON.stringify({ name: child.Name, day: state.gameDay, phase: state.phase, resources: state.resources,
                          diary: child.DiaryDatas.length });
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no site in ${site}: run scripts/web first`);
  const server = await serveSite(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumo-phone-'));
  let phone = await openPhone(profile);
  try {
    // A plain visit: the game starts, the Driver is out of reach, the service worker installs.
    await start(phone.page, server.url);
    check('without ?driver=1 the page has no tumoDriver', await phone.page.evaluate(() => typeof window.tumoDriver === 'undefined'));
    const manifest = await phone.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const body = await (await fetch(link.href)).json();
      const icons = await Promise.all(body.icons.map(async (i) => (await fetch(new URL(i.src, link.href))).ok));
      return { ...body, iconsLoad: icons.every(Boolean) };
    });
    check('the manifest names the game, portrait and standalone, with icons that load',
          manifest.name === 'Tumo Town' && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
          manifest.icons.some((i) => i.sizes === '512x512') && manifest.iconsLoad && /^#/.test(manifest.theme_color),
          JSON.stringify(manifest));
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    check('the page fills the phone\'s screen and does not scroll', await phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.clientWidth === innerWidth && c.clientHeight === innerHeight && c.width === Math.round(innerWidth * devicePixelRatio) &&
             document.scrollingElement.scrollHeight <= innerHeight && getComputedStyle(c).touchAction === 'none';
    }));

    // The tutorial, played by touch on its own save slot.
    await start(phone.page, server.url + PLAY);
    const player = new Player(phone.page);
    const done = await player.playTutorial();
    const seen = player.seen;
    check('the tutorial is played to its end by touches', done, JSON.stringify(seen));
    check('the opening chat moved on by touches', seen.chatTaps > 3, String(seen.chatTaps));
    check('one touch is one tap: it shows a revealing sentence whole and does not move on',
          seen.singleTap && seen.singleTap.revealed && seen.singleTap.before === seen.singleTap.after, JSON.stringify(seen.singleTap));
    const ask = driver(phone.page);
    const state = await ask({ cmd: 'state' });
    check('the name typed is the child\'s', seen.named && state.player.Characters[0].Name === 'Tumo', JSON.stringify(state.player.Characters[0].Name));
    check('the HUD\'s buttons answered touches', seen.arrows.includes('CharacterButtonObj') || seen.arrows.some((a) => /Button/.test(a)),
          JSON.stringify(seen.arrows));
    const pause = seen.pause || {};
    check('a hidden page pauses the game being played and copies its save out at once',
          pause.stage === 'paused' && pause.remainingAfter === pause.remainingBefore && pause.mirroredAfter > pause.mirroredBefore,
          JSON.stringify(pause));
    check('the fish game was played by touches and scored', seen.fishCaught > 0 && seen.results && /[1-9]/.test(seen.results.score),
          JSON.stringify({ caught: seen.fishCaught, results: seen.results }));

    // The settings button by touch, once the screen after the tutorial lets it be tapped.
    const reachable = await player.waitForButton('SettingButtonObj');
    const opened = reachable && (await player.touchNode('SettingButtonObj')) && (await ask({ cmd: 'hud' })).settings !== null;
    check('the HUD\'s settings button opens its pop-up by a touch', opened, JSON.stringify(await ask({ cmd: 'ui' })));

    const before = keptState(await ask({ cmd: 'state' }));
    await phone.page.reload();
    await phone.page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 90000 });
    await driver(phone.page)({ cmd: 'frames', n: 30 });
    const afterReload = keptState(await driver(phone.page)({ cmd: 'state' }));
    check('a reload finds the save again', afterReload === before, `${before} then ${afterReload}`);
    check('the service worker controls the page after the reload',
          await phone.page.evaluate(() => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated'));
    check('no error on the console', phone.page.errors.length === 0, phone.page.errors.join(' | '));
    console.log(`(Chrome noted ${phone.page.interventions} touch(es) that came while the Driver held the page)`);

    // The browser closed and opened again with no network: the game starts from the phone and keeps its save.
    await phone.context.close();
    server.setOffline(true);
    phone = await openPhone(profile);
    await start(phone.page, server.url + PLAY);
    await driver(phone.page)({ cmd: 'frames', n: 30 });
    const offline = keptState(await driver(phone.page)({ cmd: 'state' }));
    check('with no network the game starts again and keeps its save', offline === before, `${before} then ${offline}`);
    check('no error on the console offline', phone.page.errors.length === 0, phone.page.errors.join(' | '));
  } finally {
    await phone.context.close().catch(() => {});
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (error) {
  check('the browser test runs to its end', false, error.stack || String(error));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
