// The page in WebKit: Debian's MiniBrowser (libwebkit2gtk-4.1) driven through
// WebKitWebDriver, a W3C WebDriver server, on the X display (DISPLAY). A smoke
// run: the lit torus drawn, a key stopping the spin and another turning the
// model, a Shift drag turning it, Escape ending the program with status 0.
// Usage: DISPLAY=:N node webkit_smoke.js BUILD_WEB_DIR
'use strict';
const { spawn } = require('child_process');
const http = require('http');
const net = require('net');
const { serve } = require('./server');
const { decodePng, describe, Picture } = require('./picture');

const DRIVER = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.WEBKIT_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One WebDriver command: its JSON answer's value, or an error.
function command(port, method, path, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const request = http.request({ host: '127.0.0.1', port, method, path,
      headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} },
    (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => {
        let answer;
        try {
          answer = JSON.parse(text);
        } catch (error) {
          reject(new Error(`${method} ${path}: ${text}`));
          return;
        }
        if (response.statusCode !== 200) {
          reject(new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`));
        } else {
          resolve(answer.value);
        }
      });
    });
    request.on('error', reject);
    if (data) request.write(data);
    request.end();
  });
}

async function main() {
  const folder = process.argv[2];
  const site = await serve(folder);
  const port = await freePort();
  const driver = spawn(DRIVER, [`--port=${port}`], { stdio: 'ignore' });
  let session = null;
  const call = (method, path, body) => command(port, method, `/session/${session}${path}`, body);
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) failures.push(what);
  };
  try {
    for (let i = 0; ; ++i) {
      try {
        if ((await command(port, 'GET', '/status')).ready) break;
      } catch (error) {
        if (i > 100) throw error;
      }
      await sleep(100);
    }
    const created = await command(port, 'POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } });
    session = created.sessionId;
    await call('POST', '/url', { url: `${site.url}torus.html` });
    const run = (script) => call('POST', '/execute/sync', { script, args: [] });
    for (let i = 0; !(await run('return window.Module && Module.glutFrames >= 1;')); ++i) {
      if (i > 200) throw new Error('no frame drawn in 20 s');
      await sleep(100);
    }
    const rect = await run(`const r = document.querySelector('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height, window.devicePixelRatio];`);
    // A screenshot of the canvas element comes back black: the canvas is cut
    // out of the whole view's.
    const shot = async () => {
      const view = decodePng(Buffer.from(await call('GET', '/screenshot'), 'base64'));
      const [x, y, w, h, ratio] = rect.map((v, i) => (i < 4 ? Math.round(v * rect[4]) : v));
      const rgb = Buffer.alloc(w * h * 3);
      for (let row = 0; row < h; ++row) {
        view.rgb.copy(rgb, row * w * 3, ((y + row) * view.width + x) * 3, ((y + row) * view.width + x + w) * 3);
      }
      return Object.assign(new Picture(w, h, rgb), { ratio });
    };
    const keys = (...values) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard',
      actions: values.flatMap((v) => [{ type: 'keyDown', value: v }, { type: 'keyUp', value: v }]) }] });
    const at = (dx, dy) => ({ type: 'pointerMove', x: Math.round(rect[0] + rect[2] / 2 + dx),
      y: Math.round(rect[1] + rect[3] / 2 + dy), origin: 'viewport' });

    const first = await shot();
    const box = first.box();
    check(box && first.pixelsOnBorder() === 0 && Math.abs(box.centreX - (first.width - 1) / 2) <= 2,
      `the torus drawn whole and centred: ${describe(box)} in ${first.width} x ${first.height}`);
    const lit = box && first.averageAround(Math.round(box.centreX), box.top + 3);
    check(lit && lit.r + lit.g > 120, `the torus lit at its top: ${lit && Math.round(lit.r + lit.g)}`);

    await keys(' ');
    await sleep(300);
    const still = await shot();
    await sleep(300);
    check(still.same(await shot()), 'Space stops the spin');
    await keys('x', 'x', 'x');
    await sleep(300);
    const turned = await shot();
    check(!turned.same(still), "'x' turns the model");
    const shift = '\uE008';
    await call('POST', '/actions', { actions: [
      { type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: shift }, { type: 'pause', duration: 0 },
        { type: 'pause', duration: 0 }, { type: 'pause', duration: 0 }, { type: 'keyUp', value: shift }] },
      { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
        at(-15, 0), { type: 'pointerDown', button: 0 }, at(15, 0), { type: 'pointerUp', button: 0 }] }] });
    await sleep(300);
    check(!(await shot()).same(turned), 'a Shift drag turns the model');
    await keys('\uE00C'); // Escape
    await sleep(300);
    const status = await run('return document.body.dataset.exitStatus;');
    check(status === '0', `Escape ends the program with status 0 (the page says ${status})`);
  } finally {
    if (session) await call('DELETE', '').catch(() => {});
    driver.kill();
    site.server.close();
  }
  console.log(`webkit smoke: ${failures.length ? `${failures.length} failed` : 'passed'}`);
  process.exitCode = failures.length ? 1 : 0;
}

main().catch((error) => {
  console.log(`webkit smoke: could not run: ${error.stack}`);
  process.exitCode = 1;
});
