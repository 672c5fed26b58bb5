// A phone in headless Chromium and a new player on it: the pieces the browser
// test and the screenshots share. The player reads the screen only through
// window.tumoDriver (the Driver's answers) and acts only by touches and typing.
import { chromium } from 'playwright-core';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const REFERENCE = { width: 1080, height: 1920 };

// One phone: a browser profile of its own, so the save and the service worker outlive the browser.
export async function openPhone(profile, deviceScaleFactor = 3) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor,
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

export async function start(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 90000 });
}

// The game's own view of the screen, one Driver line at a time.
export function driver(page) {
  return async (command) => JSON.parse(await page.evaluate((line) => window.tumoDriver(line), JSON.stringify(command)));
}

// Touches a point of the game's 1080 x 1920 frame, as a finger would: the
// frame is letterboxed inside the canvas that fills the screen.
export async function touch(page, x, y) {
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
export class Player {
  constructor(page) {
    this.page = page;
    this.ask = driver(page);
    this.seen = { chatTaps: 0, named: false, arrows: [], fishCaught: 0, results: null, singleTap: null };
    this.onScreen = null;  // called with a name as each kind of screen first shows (the screenshots)
  }

  async shows(name) {
    if (this.onScreen && !this.seen[`shown_${name}`]) {
      this.seen[`shown_${name}`] = true;
      await this.onScreen(name);
    }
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
    if (popup.revealed) await this.shows('chat');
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
    await this.shows('naming');
    this.seen.named = await this.touchNode('SubmitButton');
  }

  async playFish(minigame) {
    if (minigame.stage === 'playing' && this.seen.pause === undefined) this.seen.pause = await this.hideAndShow();
    if (minigame.stage === 'paused') {
      await this.touchNode('ContinueButton');
      return;
    }
    if (minigame.stage === 'playing' && minigame.fish) {
      if (this.seen.fishCaught === 2) await this.shows('fish');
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
