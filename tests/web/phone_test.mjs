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
import { openPhone, start, driver, Player } from './phone_player.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const PLAY = '?driver=1&save=phone&seed=11&clock=2026-01-05T09:00:00';

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${ok || !detail ? '' : ': ' + detail}`);
  return ok;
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
