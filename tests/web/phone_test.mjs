// The web build on a phone: a phone-sized headless Chromium (390 x 844 CSS
// pixels at 3 device pixels each, touch, mobile) opens the built site, plays
// the tutorial by touching the screen and typing (the opening chat, the
// naming, the HUD's buttons, the fish game), reloads and finds its save
// again, is controlled by the service worker, starts again with no network,
// and logs no error. From the settings it downloads the save, imports that
// download again through the file picker (a damaged copy refused first), and
// switches notifications on (refused, then allowed), which a finished wait
// then posts while the page is hidden. It reads the screen only through
// window.tumoDriver (the Driver's answers) and acts only by touches and
// typing; the Driver's "frames" lets time pass faster than the page's own
// frames would, and its "effect" starts the waits.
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

// Kept by the page before the game loads: each notification the page shows, and its calls to window.focus.
function recordNotifications() {
  window.tumoFocused = 0;
  const focus = window.focus.bind(window);
  window.focus = () => {
    window.tumoFocused++;
    focus();
  };
  if (!window.Notification) return;
  window.tumoNotifications = [];
  window.Notification = class extends window.Notification {
    constructor(title, options) {
      super(title, options);
      window.tumoNotifications.push({ title, body: options && options.body, shown: this });
    }
  };
}

async function settingsTexts(ask) {
  await ask({ cmd: 'frames', n: 2 });
  return (await ask({ cmd: 'hud' })).settings || {};
}

// Frames until the settings show what `done` looks for; what they show last.
async function settingsUntil(ask, done, tries = 20) {
  let settings = await settingsTexts(ask);
  for (let i = 0; i < tries && !done(settings); i++) settings = await settingsTexts(ask);
  return settings;
}

// The notification switch of the settings open: off at first; refused, it goes back off with a
// line; allowed, it stays on.
async function switchNotificationsOn(phone, player, ask, origin) {
  const first = await settingsTexts(ask);
  check('the notification switch is off at first in a browser', first.notifications === false, JSON.stringify(first));
  await player.touchNode('NotificationToggle');
  const refused = await settingsUntil(ask, (s) => s.texts && s.texts.NotificationRefusedLabel);
  check('notifications refused by the browser switch off again, with a line saying so',
        refused.notifications === false && /blocked/.test(refused.texts.NotificationRefusedLabel), JSON.stringify(refused));
  await phone.context.grantPermissions(['notifications'], { origin });
  await player.touchNode('NotificationToggle');
  const allowed = await settingsUntil(ask, () => false, 5);
  check('notifications allowed by the browser stay on', allowed.notifications === true && !allowed.texts.NotificationRefusedLabel,
        JSON.stringify(allowed));
}

// The file picker opened by a touch on ImportButton, given `bytes`; the settings' texts asked to replace.
async function importThroughThePicker(phone, player, ask, name, bytes) {
  const picker = phone.page.waitForEvent('filechooser', { timeout: 15000 });
  await player.touchNode('ImportButton');
  const chooser = await picker;
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
  const asked = await settingsUntil(ask, (s) => s.texts && /backup/.test(s.texts.TransferMessage || ''));
  await player.touchNode('YesButton');
  return { asked: asked.texts, answer: (await settingsTexts(ask)).texts };
}

// From the settings open: the save downloaded, its music switched off, a damaged copy of the download refused, the
// download imported; the page starts again as the downloaded game, which a reload keeps.
async function exportAndImport(phone, player, ask) {
  const download = phone.page.waitForEvent('download', { timeout: 15000 });
  await player.touchNode('ExportButton');
  const file = await download;
  const name = file.suggestedFilename();
  const bytes = fs.readFileSync(await file.path());
  const told = (await settingsTexts(ask)).texts || {};
  check('the export arrives as a download under its dated name, and the pop-up says so',
        /^tumo-town-\d{4}-\d\d-\d\d-\d{6}\.tumosave$/.test(name) && bytes.length > 100 &&
        /downloaded/.test(told.TransferMessage) && told.TransferMessage.includes(name), JSON.stringify({ name, told }));
  const exported = await ask({ cmd: 'state' });
  await player.touchNode('OkButton');
  await player.touchNode('MusicToggle');
  const changed = await ask({ cmd: 'state' });
  check('the music switched off after the export', exported.player.MusicOn === true && changed.player.MusicOn === false,
        JSON.stringify([exported.player.MusicOn, changed.player.MusicOn]));

  const damaged = Buffer.from(bytes);
  damaged[damaged.length >> 1] ^= 0x20;
  const refused = await importThroughThePicker(phone, player, ask, 'damaged.tumosave', damaged);
  const afterRefusal = await ask({ cmd: 'state' });
  check('a damaged file from the picker is refused with the reason, the save unchanged',
        /cannot be imported:\n.+/.test(refused.answer.TransferMessage) &&
        afterRefusal.player.MusicOn === false, JSON.stringify(refused.answer));
  await player.touchNode('OkButton');

  const imported = await importThroughThePicker(phone, player, ask, name, bytes);
  check('the download imported through the picker asks first, then says the game starts again with it',
        imported.asked.TransferMessage.includes(name) && /starts again/.test(imported.answer.TransferMessage),
        JSON.stringify(imported));
  const restarted = phone.page.waitForEvent('load', { timeout: 30000 });
  await player.touchNode('OkButton').catch(() => {});  // the page goes as the game ends
  await restarted;
  await phone.page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 90000 });
  await driver(phone.page)({ cmd: 'frames', n: 30 });
  const after = await driver(phone.page)({ cmd: 'state' });
  check('the page starts again as the downloaded game, its music on as it was', keptState(after) === keptState(exported) &&
        after.player.MusicOn === true, `${keptState(exported)} then ${keptState(after)}`);
}

// Hidden, two waits that end together: one notification, in the player's language, its tap focusing the page.
async function notifiedWhileHidden(phone) {
  const ask = driver(phone.page);
  const setVisibility = (state) => phone.page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => value });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  for (const [name, where] of [['nap', 'bed'], ['cookies', 'oven']])
    await ask({ cmd: 'effect', text: `wait[${name}][3][s[Home]:so[${where}]][changeResource[money][1]][0]` });
  await setVisibility('hidden');
  await ask({ cmd: 'frames', n: 10, dt: 1 });
  const posted = await phone.page.evaluate(() => (window.tumoNotifications || []).map((n) => ({ title: n.title, body: n.body })));
  check('a wait that ends while the page is hidden posts one notification in the player\'s language',
        posted.length === 1 && posted[0].title === 'Tumo Town' && /^Tumo /.test(posted[0].body), JSON.stringify(posted));
  const focused = await phone.page.evaluate(() => {
    const before = window.tumoFocused;
    if (window.tumoNotifications && window.tumoNotifications[0]) window.tumoNotifications[0].shown.dispatchEvent(new Event('click'));
    return window.tumoFocused - before;
  });
  check('a tap on the notification focuses the page', focused === 1, String(focused));
  await setVisibility('visible');
  await ask({ cmd: 'frames', n: 5 });
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no site in ${site}: run scripts/web first`);
  const server = await serveSite(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumo-phone-'));
  let phone = await openPhone(profile);
  await phone.context.addInitScript(recordNotifications);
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
    if (opened) {
      await switchNotificationsOn(phone, player, ask, new URL(server.url).origin);
      await exportAndImport(phone, player, ask);
      await notifiedWhileHidden(phone);
    }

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
