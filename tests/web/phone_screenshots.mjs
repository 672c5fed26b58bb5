// The pictures of the game in a phone-sized browser, docs/web_phone_*.png:
// the opening chat, the naming, the fish game, the town map after the tutorial and
// the settings opened there (the save's download and import rows among them),
// taken while a new player plays it by touch (390 x 844 CSS pixels, twice as
// many device pixels).
// Usage: node phone_screenshots.mjs [SITE_DIR] [OUT_DIR]   (defaults build-web/site and docs)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPhone, start, Player } from './phone_player.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const out = path.resolve(process.argv[3] || path.join(here, '../../docs'));

const server = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumo-shots-'));
const phone = await openPhone(profile, 2);
try {
  await start(phone.page, server.url + '?driver=1&save=shots&seed=5&clock=2026-01-05T09:00:00');
  const player = new Player(phone.page);
  const shoot = (name) => phone.page.screenshot({ path: path.join(out, `web_phone_${name}.png`) });
  player.onScreen = shoot;
  if (!(await player.playTutorial())) throw new Error('the tutorial did not end');
  if (!(await player.waitForButton('SettingButtonObj'))) throw new Error('the HUD never answered taps');
  await player.frames(30);
  await shoot('town_map');
  if (!(await player.touchNode('SettingButtonObj'))) throw new Error('the settings button is not on the screen');
  await player.frames(30);
  await shoot('settings');
  console.log('wrote', fs.readdirSync(out).filter((n) => n.startsWith('web_phone_')).join(' '));
} finally {
  await phone.context.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
