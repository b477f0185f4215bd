// Drives the real page in a real browser, as the end-to-end suite drives the
// desktop program: Debian's Chromium headless, or Firefox ESR headed on the X
// display (headless Firefox has no WebGL), through puppeteer-core; the program
// started afresh for each case, input through the browser's automation
// protocol (touch through DevTools, in Chromium's mobile emulation), judged on
// screenshots of the canvas and on what the page says when the program ends.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server');
const { decodePng } = require('./picture');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const CHROMIUM_FLAGS = [
  '--headless=new', '--no-sandbox',
  // WebGL drawn in software: the same pictures with or without a GPU.
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run',
];
// Puppeteer's names of the keys the cases name by X keysym.
const KEYS = {
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  Page_Up: 'PageUp', Page_Down: 'PageDown', space: 'Space', Escape: 'Escape', Return: 'Enter',
};
const MODIFIER_KEYS = [[1, 'Shift'], [2, 'Control'], [4, 'Alt']];
// Where drags are centred: the middle of the 400 x 200 canvas.
const MIDDLE_X = 200, MIDDLE_Y = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// engine: 'chromium' or 'firefox'; webgl false: the browser with WebGL turned off.
class Browser {
  constructor(engine = 'chromium', { webgl = true } = {}) {
    this.engine = engine;
    this.webgl = webgl;
  }
  async start(folder) {
    this.folder = folder;
    this.site = await serve(folder);
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torus-web-profile-'));
    const env = { ...process.env };
    if (this.engine === 'firefox') {
      if (!env.DISPLAY) throw new Error('Firefox draws WebGL only headed: run under scripts/with-xvfb.sh');
      this.browser = await puppeteer.launch({
        browser: 'firefox', executablePath: FIREFOX, headless: false, userDataDir: this.profile,
        defaultViewport: null, env,
        extraPrefsFirefox: {
          // A lone Alt would show the menu bar and change the page's height.
          'ui.key.menuAccessKeyFocuses': false,
          'browser.shell.checkDefaultBrowser': false,
          'webgl.disabled': !this.webgl,
        },
      });
      return;
    }
    // Headless needs no X display, and one named but not there stalls its GPU process.
    delete env.DISPLAY;
    this.browser = await puppeteer.launch({
      executablePath: CHROMIUM, headless: false,
      args: this.webgl ? CHROMIUM_FLAGS : [...CHROMIUM_FLAGS, '--disable-webgl'],
      userDataDir: this.profile, defaultViewport: null, env,
    });
  }
  async stop() {
    if (this.browser) await this.browser.close();
    if (this.site) this.site.server.close();
    if (this.profile) fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class PageSession {
  constructor(browser, artifactDir) {
    this.browser = browser;
    this.artifactDir = artifactDir;
    this.pageErrors = [];
    this.kept = [];
  }

  // Opens the page at a device pixel ratio, or on a screen (a viewport:
  // width, height, deviceScaleFactor, and isMobile and hasTouch for a phone);
  // resolves once frames are drawn, or with drawn false once the page says it
  // has no WebGL.
  async open(deviceScaleFactor = 1, file = 'torus.html', screen = null) {
    const viewport = screen || { width: 800, height: 600, deviceScaleFactor };
    this.scale = viewport.deviceScaleFactor;
    this.page = await this.browser.browser.newPage();
    this.consoleErrors = [];
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.consoleErrors.push(message.text());
    });
    await this.page.setViewport(viewport);
    this.page.on('pageerror', (error) => this.pageErrors.push(error.message));
    await this.page.goto(this.browser.site.url + file);
    await this.page.waitForFunction(() => (window.Module && Module.glutFrames >= 1) ||
      document.body.dataset.noWebgl !== undefined, { timeout: 20000 });
    this.held = 0;
    this.drawn = await this.page.evaluate(() => document.body.dataset.noWebgl === undefined);
    if (!this.drawn) return;
    this.canvas = await this.page.$('canvas');
    await this.findCanvas();
  }

  async close() {
    if (this.page) await this.page.close();
  }

  async findCanvas() {
    const rect = await this.page.evaluate(() => {
      const r = document.querySelector('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    this.origin = rect;
    return rect;
  }

  // The canvas as the screen shows it, in device pixels.
  async shot() {
    const { x, y, width, height } = this.origin;
    const png = await this.page.screenshot({
      clip: { x, y, width, height }, type: 'png', captureBeyondViewport: false,
    });
    return decodePng(Buffer.from(png));
  }

  keep(label, picture) {
    this.kept.push([label, picture]);
  }
  // Writes the kept pictures of a failed case.
  saveKept() {
    fs.mkdirSync(this.artifactDir, { recursive: true });
    return this.kept.map(([label, picture], i) => {
      const file = path.join(this.artifactDir, `${String(i).padStart(2, '0')}-${label}.ppm`);
      fs.writeFileSync(file, picture.ppm());
      return file;
    });
  }

  async waitFor(what, test, timeoutMs = 5000) {
    const deadline = Date.now() + timeoutMs;
    let picture = await this.shot();
    while (!test(picture)) {
      if (Date.now() > deadline) {
        this.keep('timed-out', picture);
        throw new Error(`timed out waiting for ${what}`);
      }
      await sleep(10);
      picture = await this.shot();
    }
    return picture;
  }
  waitForChange(from, what, timeoutMs) {
    return this.waitFor(`a change ${what}`, (p) => !p.same(from), timeoutMs);
  }
  waitForSame(expected, what, timeoutMs) {
    return this.waitFor(`the same picture ${what}`, (p) => p.same(expected), timeoutMs);
  }
  // Waits until the picture stays the same over several frames.
  async waitForStill(what) {
    const deadline = Date.now() + 5000;
    let previous = await this.shot();
    let stillSince = Date.now();
    while (Date.now() - stillSince < 150) {
      if (Date.now() > deadline) throw new Error(`the picture never kept still ${what}`);
      await this.frames(1);
      const picture = await this.shot();
      if (!picture.same(previous)) stillSince = Date.now();
      previous = picture;
    }
    return previous;
  }

  // Resolves after `count` more frames drawn by the program.
  async frames(count) {
    await this.page.evaluate((n) => new Promise((resolve) => {
      let left = n + 1;
      const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), count);
  }
  framesDrawn() {
    return this.page.evaluate(() => Module.glutFrames);
  }

  // Taps space and returns the picture once the spin has surely stopped.
  async stopSpin() {
    await this.tap('space');
    return this.waitForStill('after space');
  }

  async holdModifiers(modifiers) {
    for (const [bit, key] of MODIFIER_KEYS) {
      if (modifiers & bit && !(this.held & bit)) await this.page.keyboard.down(key);
    }
    this.held |= modifiers;
  }
  async letGoModifiers(modifiers) {
    for (const [bit, key] of MODIFIER_KEYS.slice().reverse()) {
      if (modifiers & bit && this.held & bit) await this.page.keyboard.up(key);
    }
    this.held &= ~modifiers;
  }

  // A key by its X keysym name, with GLUT_ACTIVE_* modifiers held around it.
  async tap(keysym, modifiers = 0) {
    let key = KEYS[keysym] || (/^[a-z]$/.test(keysym) ? `Key${keysym.toUpperCase()}` : keysym);
    // WebDriver BiDi names a printable key by its character, and shifts it itself.
    if (this.browser.engine === 'firefox' && (keysym === 'space' || /^[a-z]$/.test(keysym))) {
      key = keysym === 'space' ? ' ' : keysym;
    }
    await this.holdModifiers(modifiers);
    await this.page.keyboard.press(key);
    await this.letGoModifiers(modifiers);
  }

  // In canvas CSS pixels.
  async pointerAt(x, y) {
    await this.page.mouse.move(this.origin.x + x, this.origin.y + y);
  }
  // Presses at `from`, moves to `to` in one motion event, releases, with the modifiers held.
  async drag(modifiers, from, to) {
    await this.pointerAt(from[0], from[1]);
    await this.holdModifiers(modifiers);
    await this.page.mouse.down();
    await this.pointerAt(to[0], to[1]);
    await this.page.mouse.up();
    await this.letGoModifiers(modifiers);
  }

  async perform(input) {
    if (input.isDrag) {
      const fromX = MIDDLE_X - Math.trunc(input.dx / 2), fromY = MIDDLE_Y - Math.trunc(input.dy / 2);
      await this.drag(input.modifiers, [fromX, fromY], [fromX + input.dx, fromY + input.dy]);
    } else {
      await this.tap(input.keysym, input.modifiers);
    }
    await this.pointerAt(MIDDLE_X, MIDDLE_Y);
  }

  // Each input must change the picture; returns the last one.
  async apply(inputs, from) {
    for (const input of inputs) {
      await this.perform(input);
      from = await this.waitForChange(from, `after ${input.name}`);
    }
    return from;
  }

  // Touch contacts through DevTools (Chromium with hasTouch): real touch
  // events, and Pointer Events of type touch. `points` are [x, y] in canvas
  // CSS pixels, one per finger.
  async touch(type, points) {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    const touchPoints = points.map(([x, y], id) => ({
      x: this.origin.x + x, y: this.origin.y + y, id, radiusX: 1, radiusY: 1, force: 1,
    }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  // Fingers from `from` to `to` (lists of [x, y]) in `steps` moves, then lifted.
  async swipe(from, to, steps = 5) {
    await this.touch('touchStart', from);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', from.map(([x, y], k) =>
        [x + ((to[k][0] - x) * i) / steps, y + ((to[k][1] - y) * i) / steps]));
    }
    await this.touch('touchEnd', []);
  }
  async tapAt(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await this.touch('touchEnd', []);
  }

  // What the page shows once the program has ended: its status, or null.
  exitStatus() {
    return this.page.evaluate(() => (document.body.dataset.exitStatus === undefined
      ? null : Number(document.body.dataset.exitStatus)));
  }
  async waitForExit(timeoutMs = 5000) {
    await this.page.waitForFunction(() => document.body.dataset.exitStatus !== undefined,
      { timeout: timeoutMs });
    return this.exitStatus();
  }
  statusText() {
    return this.page.$eval('#status', (element) => element.textContent);
  }
}

module.exports = { Browser, PageSession, MIDDLE_X, MIDDLE_Y, sleep };
