// Which of the viewer's keys a real browser keeps for itself: Chromium or
// Firefox ESR with a window on an X display (DISPLAY), keys typed through
// XTest (xdotool) as a person types them, since keys sent through an
// automation protocol skip the browser's shortcuts. For each key: did the page
// see it, and did the browser act on it (switch tab, go back or forward in
// history)?
// Usage: DISPLAY=:N node browser_keys.js BUILD_WEB_DIR [chromium|firefox] [KEY...]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const KEYS = ['ctrl+Prior', 'ctrl+Next', 'alt+Left', 'alt+Right', 'alt+Up', 'alt+Down',
  'alt+Prior', 'alt+Next', 'ctrl+shift+Prior', 'ctrl+shift+Next', 'ctrl+alt+Prior',
  'ctrl+alt+Next', 'shift+Prior', 'shift+Next', 'alt+shift+Prior', 'alt+shift+Next', 'ctrl+Left', 'ctrl+Right', 'ctrl+Up', 'ctrl+Down',
  'shift+Left', 'ctrl+shift+Left', 'ctrl+alt+Left', 'ctrl+space', 'alt+space', 'shift+space',
  'alt+x', 'ctrl+x', 'alt+shift+x', 'Escape', 'shift+Escape', 'ctrl+Escape', 'alt+Escape',
  // Controls: once the program has ended nothing keeps the keys, and the browser acts.
  'Escape alt+Left', 'Escape alt+Right', 'Escape space'];

async function main() {
  const [folder, engine = 'chromium', ...keys] = process.argv.slice(2);
  const site = await serve(folder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torus-keys-profile-'));
  const browser = engine === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
      userDataDir: profile, defaultViewport: null, args: ['--width=900', '--height=700'],
    })
    : await puppeteer.launch({
      executablePath: '/usr/bin/chromium', headless: false, userDataDir: profile,
      args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader', '--no-first-run', '--disable-sync',
        '--disable-background-networking', '--disable-component-update',
        '--window-position=0,0', '--window-size=900,700'],
      defaultViewport: null,
    });
  try {
    for (const key of keys.length ? keys : KEYS) {
      // A page before the torus in this tab's history, and a second tab after it.
      const pages = await browser.pages();
      const page = pages[0];
      for (const other of pages.slice(1)) await other.close();
      await page.goto(site.url + 'none.html').catch(() => {});
      await page.goto(site.url + 'torus.html');
      await page.waitForFunction(() => window.Module && Module.glutFrames >= 1);
      const second = await browser.newPage();
      await second.goto('about:blank');
      await page.bringToFront();
      await page.evaluate(() => {
        window.seen = [];
        window.addEventListener('keydown', (e) => window.seen.push(
          `${e.key}${e.defaultPrevented ? ' (kept)' : ''}`));
        document.querySelector('canvas').focus();
      });
      execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', engine,
        'windowfocus', '--sync']);
      await sleep(200);
      if (engine === 'firefox') {
        // Firefox gives the page the keys once the content is clicked: a click
        // on the canvas, which a plain left button leaves alone.
        const [x, y] = await page.evaluate(() => {
          const r = document.querySelector('canvas').getBoundingClientRect();
          return [Math.round(window.mozInnerScreenX + r.left + 20),
                  Math.round(window.mozInnerScreenY + r.top + 20)];
        });
        execFileSync('xdotool', ['mousemove', '--sync', String(x), String(y), 'click', '1']);
        await sleep(200);
      }
      execFileSync('xdotool', ['key', '--clearmodifiers', '--delay', '300', ...key.split(' ')]);
      await sleep(700);
      let seen = '-', url = '-', visible = '-';
      try {
        seen = (await page.evaluate(() => (window.seen ? window.seen.join(', ') : 'another page'))) || 'nothing';
        url = path.basename(new URL(page.url()).pathname);
        visible = await page.evaluate(() => document.visibilityState);
      } catch (error) {
        seen = `page gone (${error.message.split('\n')[0]})`;
      }
      const status = await page.evaluate(() => document.body.dataset.exitStatus).catch(() => undefined);
      console.log(`${key.padEnd(16)} page saw: ${seen}; page now ${url}, ${visible}` +
        `${status !== undefined ? `, program ended (${status})` : ''}`);
    }
  } finally {
    await browser.close();
    site.server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
