// The web page of the demo, build-web/torus.html, in Chromium or Firefox: the
// desktop end-to-end suite's cases (tests/e2e/control_cases.txt) and checks,
// on the page; touch in Chromium's phone emulation; narrow screens, no WebGL.
// Usage: node page_test.js [--engine=firefox] BUILD_WEB_DIR ARTIFACT_DIR [GROUP|CASE-PREFIX]...
// Prints one line a case and a closing "web tests: P passed, F failed in ENGINE".
'use strict';
const assert = require('assert/strict');
const path = require('path');
const { Browser, PageSession, MIDDLE_X, MIDDLE_Y, sleep } = require('./page_session');
const { controlCases, definedInputs, names } = require('./control_cases');
const { describe } = require('./picture');

const SHIFT = 1, CTRL = 2, ALT = 4;
const TITLE = 'Un tore en rotation';
// The torus's outer radius 9.7 world units; the 200-pixel height spans 24 units.
const TORUS_HEIGHT_PX = (2 * 9.7 * 200) / 24.0;
const CTRL_LEFT = { isDrag: false, keysym: 'Left', modifiers: CTRL, name: 'Ctrl+Left' };
const ALT_RIGHT = { isDrag: false, keysym: 'Right', modifiers: ALT, name: 'Alt+Right' };

const groups = {};
function test(group, name, fn, options = {}) {
  (groups[group] = groups[group] || []).push({ name: `${group}.${name}`, fn, options });
}

function near(actual, expected, tolerance, message) {
  assert.ok(Math.abs(actual - expected) <= tolerance,
    `${message}: ${actual}, expected ${expected} +-${tolerance}`);
}

// The session with the spin stopped: `front` is the still picture.
async function stopped(s) {
  s.front = await s.stopSpin();
  s.keep('front', s.front);
  return s.front;
}

// Front view again (the Ctrl preset), for cases that compare two ways round.
async function backToFront(s, from) {
  await s.perform(CTRL_LEFT);
  if (!from.same(s.front)) await s.waitForSame(s.front, 'back to the front view with Ctrl+Left');
}

function expectSame(s, expected, actual, what) {
  if (!expected.same(actual)) {
    s.keep('expected', expected);
    s.keep('actual', actual);
    assert.fail(`pictures differ: ${what}`);
  }
}

// --- The page and the program as they start.

test('page', 'TitledWith400x200CanvasSharpAtRatio1', async (s) => {
  assert.equal(await s.page.title(), TITLE);
  const size = await s.page.evaluate(() => {
    const c = document.querySelector('canvas');
    return [c.clientWidth, c.clientHeight, c.width, c.height];
  });
  assert.deepEqual(size, [400, 200, 400, 200], 'CSS size and drawing buffer');
  const picture = await s.shot();
  assert.deepEqual([picture.width, picture.height], [400, 200]);
});

test('page', 'ShowsLitTorusOnBlackWithEachLightOnItsSide', async (s) => {
  const picture = await stopped(s);
  const box = picture.box();
  assert.ok(box, 'a torus is drawn');
  assert.equal(picture.pixelsOnBorder(), 0, 'the background is black up to the border');
  near(box.centreX, 199.5, 1, `centre x of ${describe(box)}`);
  near(box.centreY, 99.5, 1, `centre y of ${describe(box)}`);
  near(box.height, TORUS_HEIGHT_PX, 2, `height of ${describe(box)}`);
  const inset = 3;
  const top = picture.averageAround(picture.middleOfRun(true, box.top), box.top + inset);
  const bottom = picture.averageAround(picture.middleOfRun(true, box.bottom), box.bottom - inset);
  const left = picture.averageAround(box.left + inset, picture.middleOfRun(false, box.left));
  const right = picture.averageAround(box.right - inset, picture.middleOfRun(false, box.right));
  const margin = 30;
  const text = (c) => `(${Math.round(c.r)}, ${Math.round(c.g)}, ${Math.round(c.b)})`;
  assert.ok(top.r > top.b + margin && top.g > top.b + margin, `top red and green: ${text(top)}`);
  assert.ok(bottom.b > bottom.r + margin && bottom.b > bottom.g + margin,
    `bottom blue only: ${text(bottom)}`);
  assert.ok(left.g > left.r + margin && left.g > left.b + margin, `left green only: ${text(left)}`);
  assert.ok(right.r > right.g + margin && right.b > right.g + margin,
    `right red and blue: ${text(right)}`);
});

test('page', 'SpinRunsSpaceStopsItAndSpaceResumesIt', async (s) => {
  let previous = await s.shot();
  for (let i = 0; i < 5; ++i) previous = await s.waitForChange(previous, `while spinning, ${i + 1}`);
  const still = await stopped(s);
  for (let i = 0; i < 10; ++i) {
    await s.frames(1);
    expectSame(s, still, await s.shot(), `stopped, screenshot ${i + 1}`);
  }
  await s.tap('space');
  previous = await s.waitForChange(still, 'after the second space');
  for (let i = 0; i < 5; ++i) previous = await s.waitForChange(previous, `resumed, ${i + 1}`);
});

// One idle call, one degree, per frame shown: not a timer of its own.
test('page', 'SpinStepsOncePerFrameShown', async (s) => {
  const count = () => s.page.evaluate(() => [Module.glutFrames, Module.glutIdleCalls]);
  const [frames0, idle0] = await count();
  await sleep(1000);
  const [frames1, idle1] = await count();
  assert.ok(frames1 - frames0 >= 20, `frames shown in a second: ${frames1 - frames0}`);
  assert.equal(idle1 - idle0, frames1 - frames0, 'idle calls against frames shown');
});

// Any modifiers: Ctrl makes space NUL, which the demo takes as space too.
test('page', 'SpaceWithModifiersStopsAndResumesToo', async (s) => {
  for (const modifiers of [SHIFT, ALT, CTRL, CTRL | ALT]) {
    await s.tap('space', modifiers);
    const still = await s.waitForStill(`after space with modifiers ${modifiers}`);
    await s.frames(3);
    expectSame(s, still, await s.shot(), `stopped by space with modifiers ${modifiers}`);
    await s.tap('space', modifiers);
    await s.waitForChange(still, `after a second space with modifiers ${modifiers}`);
  }
});

// --- The controls, with the cases the desktop suite runs.

for (const c of controlCases('return')) {
  test('controls', `Return.${c.name}`, async (s) => {
    const front = await stopped(s);
    const there = await s.apply(c.first, front);
    s.keep('there', there);
    const back = await s.apply(c.second, there);
    expectSame(s, front, back, `${names(c.first)} then ${names(c.second)}`);
  });
}

for (const c of controlCases('same')) {
  test('controls', `SameView.${c.name}`, async (s) => {
    const front = await stopped(s);
    const oneWay = await s.apply(c.first, front);
    s.keep('one-way', oneWay);
    await backToFront(s, oneWay);
    const otherWay = await s.apply(c.second, front);
    expectSame(s, oneWay, otherWay, `${names(c.first)} against ${names(c.second)}`);
  });
}

// 2 % per five pixels, about the middle of the canvas.
for (const c of controlCases('zoom')) {
  test('controls', `Zoom.${c.name}`, async (s) => {
    const front = await stopped(s);
    const factor = Math.pow(1.02, c.dy / 5);
    const zoomed = await s.apply([{ isDrag: true, modifiers: CTRL, dx: 0, dy: c.dy,
                                    name: 'Ctrl-drag' }], front);
    s.keep('zoomed', zoomed);
    const before = front.box(), after = zoomed.box();
    const tolerance = 2.5;
    const what = `factor ${factor}; before ${describe(before)}; after ${describe(after)}`;
    near(after.height, before.height * factor, tolerance, `height, ${what}`);
    near(after.centreY, before.centreY, 1, `centre y, ${what}`);
    if (before.width * factor < zoomed.width - 4) {
      near(after.width, before.width * factor, tolerance, `width, ${what}`);
      near(after.centreX, before.centreX, 1, `centre x, ${what}`);
    } else {
      assert.ok(after.left === 0 && after.right === zoomed.width - 1, `cut at both sides: ${what}`);
    }
  });
}

// The picture follows the pointer, `scale` device pixels per CSS pixel.
async function expectPan(s, c, scale) {
  const front = s.front;
  const panned = await s.apply([{ isDrag: true, modifiers: ALT, dx: c.dx, dy: c.dy,
                                  name: 'Alt-drag' }], front);
  s.keep('panned', panned);
  const mx = c.dx * scale, my = c.dy * scale;
  let compared = 0, differing = 0;
  for (let y = 0; y < front.height; ++y) {
    for (let x = 0; x < front.width; ++x) {
      const tx = x + mx, ty = y + my;
      if (tx < 0 || ty < 0 || tx >= panned.width || ty >= panned.height) continue;
      ++compared;
      differing += front.isTorus(x, y) !== panned.isTorus(tx, ty) ? 1 : 0;
    }
  }
  assert.ok(differing <= compared / 1000,
    `${differing} of ${compared} pixels disagree with the front view moved by (${mx}, ${my})`);
  const before = front.box(), after = panned.box();
  if (panned.pixelsOnBorder() === 0) {
    const what = `${describe(before)} -> ${describe(after)}`;
    assert.equal(after.left - before.left, mx, what);
    assert.equal(after.right - before.right, mx, what);
    assert.equal(after.top - before.top, my, what);
    assert.equal(after.bottom - before.bottom, my, what);
  }
}

for (const c of controlCases('pan')) {
  test('controls', `Pan.${c.name}`, async (s) => {
    await stopped(s);
    await expectPan(s, c, 1);
  });
}

// Turning about the screen's x axis keeps every point's x, about y every point's y.
test('controls', 'KeyTurnsKeepTheExtentAlongTheirAxis', async (s) => {
  const front = await stopped(s);
  const before = front.box();
  const altDown = { isDrag: false, keysym: 'Down', modifiers: ALT, name: 'Alt+Down' };
  const aboutX = await s.apply([altDown, altDown, altDown], front);
  near(aboutX.box().left, before.left, 1, 'left after 30 degrees about x');
  near(aboutX.box().right, before.right, 1, 'right after 30 degrees about x');
  await backToFront(s, aboutX);
  const altLeft = { isDrag: false, keysym: 'Left', modifiers: ALT, name: 'Alt+Left' };
  const aboutY = await s.apply([altLeft, altLeft, altLeft], front);
  near(aboutY.box().top, before.top, 1, 'top after 30 degrees about y');
  near(aboutY.box().bottom, before.bottom, 1, 'bottom after 30 degrees about y');
});

// Presets clear the turning but keep the zoom and the pan.
test('controls', 'CtrlPresetKeepsZoomAndPan', async (s) => {
  const front = await stopped(s);
  const zoomedAndPanned = await s.apply([
    { isDrag: true, modifiers: CTRL, dx: 0, dy: 20, name: 'Ctrl-drag' },
    { isDrag: true, modifiers: ALT, dx: -15, dy: 10, name: 'Alt-drag' }], front);
  const turned = await s.apply(definedInputs('turned'), zoomedAndPanned);
  await s.perform(CTRL_LEFT);
  await s.waitForChange(turned, 'after Ctrl+Left');
  await s.waitForSame(zoomedAndPanned, 'Ctrl+Left after zoom, pan and turning');
});

// Browsers keep Ctrl+PgUp and Ctrl+PgDn: on a page Ctrl+Alt with them gives their presets.
for (const [keysym, label] of [['Page_Up', 'PageUp'], ['Page_Down', 'PageDown']]) {
  test('controls', `CtrlAlt${label}IsCtrl${label}`, async (s) => {
    const front = await stopped(s);
    const key = (modifiers, name) => ({ isDrag: false, keysym, modifiers, name });
    const turned = await s.apply(definedInputs('turned'), front);
    await s.perform(key(CTRL | ALT, `Ctrl+Alt+${label}`));
    const oneWay = await s.waitForChange(turned, `after Ctrl+Alt+${label}`);
    s.keep('one-way', oneWay);
    await backToFront(s, oneWay);
    const again = await s.apply(definedInputs('turned'), front);
    await s.perform(key(CTRL, `Ctrl+${label}`));
    await s.waitForChange(again, `after Ctrl+${label}`);
    await s.waitForSame(oneWay, `Ctrl+${label} against Ctrl+Alt+${label}`);
  });
}

// --- Ending the program: Escape and the menu.

async function expectEnded(s, how) {
  assert.equal(await s.waitForExit(), 0, `exit status after ${how}`);
  assert.match(await s.statusText(), /terminé.*statut de sortie 0/, 'the page says so');
  const frames = await s.framesDrawn();
  const last = await s.shot();
  await s.tap('x');
  await s.frames(10);
  assert.equal(await s.framesDrawn(), frames, `frames drawn after ${how}`);
  expectSame(s, last, await s.shot(), `the picture after ${how} and a key`);
  assert.deepEqual(s.pageErrors, [], `errors in the page after ${how}`);
}

for (const [label, modifiers] of [['None', 0], ['Shift', SHIFT], ['Ctrl', CTRL], ['Alt', ALT]]) {
  test('exit', `Escape.${label}`, async (s) => {
    await s.tap('Escape', modifiers);
    await expectEnded(s, `Escape with ${label}`);
  });
}

async function openMenu(s, x, y) {
  await s.pointerAt(x, y);
  await s.page.mouse.down({ button: 'right' });
  await s.page.mouse.up({ button: 'right' });
  const menu = await s.page.waitForSelector('.glut-menu', { timeout: 2000 });
  return s.page.evaluate((element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height,
             entries: [...element.children].map((e) => e.textContent) };
  }, menu);
}

const menuShown = (s) => s.page.evaluate(() => document.querySelector('.glut-menu') !== null);

// The press opens the menu at the pointer; a click on its one entry chooses it.
test('exit', 'MenuEntryQuitterEndsWithStatusZero', async (s) => {
  const menu = await openMenu(s, 300, 60);
  assert.deepEqual(menu.entries, ['Quitter']);
  assert.equal(menu.x - s.origin.x, 300, 'the menu opens at the pointer');
  assert.equal(menu.y - s.origin.y, 60, 'the menu opens at the pointer');
  assert.ok(menu.height < 40, `the menu is ${menu.width} x ${menu.height}`);
  assert.equal(await s.exitStatus(), null, 'opening the menu ends nothing');
  await s.page.mouse.click(menu.x + menu.width / 2, menu.y + menu.height / 2);
  await expectEnded(s, 'the menu entry Quitter');
});

for (const way of ['ClickBeside', 'Escape']) {
  test('exit', `DismissingTheMenuBy${way}ChangesNothing`, async (s) => {
    const before = await stopped(s);
    await openMenu(s, 300, 60);
    if (way === 'Escape') {
      await s.page.keyboard.press('Escape');
    } else {
      await s.page.mouse.click(s.origin.x + 100, s.origin.y + 150);
    }
    assert.equal(await menuShown(s), false, 'the menu is still shown');
    await s.frames(3);
    assert.equal(await s.exitStatus(), null, 'dismissing the menu ended the program');
    expectSame(s, before, await s.shot(), 'after dismissing the menu');
    await s.tap('x');
    await s.waitForChange(before, "'x' after the menu was dismissed");
    assert.deepEqual(s.pageErrors, []);
  });
}

// --- A device pixel ratio of 2: a sharp drawing buffer, the same amounts.

test('hidpi', 'DrawingBufferAtTwiceTheCssSize', async (s) => {
  const size = await s.page.evaluate(() => {
    const c = document.querySelector('canvas');
    return [c.clientWidth, c.clientHeight, c.width, c.height];
  });
  assert.deepEqual(size, [400, 200, 800, 400], 'CSS size and drawing buffer');
  const picture = await stopped(s);
  assert.deepEqual([picture.width, picture.height], [800, 400]);
  near(picture.box().height, 2 * TORUS_HEIGHT_PX, 3, `height of ${describe(picture.box())}`);
  near(picture.box().centreY, 199.5, 1.5, `centre of ${describe(picture.box())}`);
}, { deviceScaleFactor: 2 });

test('hidpi', 'ShiftDragTurnsADegreePerCssPixel', async (s) => {
  const c = controlCases('same').find((k) => k.name === 'ShiftDragRight_IsThreeAltRight');
  const front = await stopped(s);
  const oneWay = await s.apply(c.first, front);
  await backToFront(s, oneWay);
  expectSame(s, oneWay, await s.apply(c.second, front), `${names(c.first)} against ${names(c.second)}`);
}, { deviceScaleFactor: 2 });

test('hidpi', 'AltDragPansWithThePointer', async (s) => {
  await stopped(s);
  await expectPan(s, controlCases('pan').find((k) => k.name === 'RightUp'), 2);
}, { deviceScaleFactor: 2 });

// --- Resized by its grip: the proportions kept, whole and centred.

for (const [name, width, height] of [['Wide', 560, 180], ['Tall', 180, 400], ['Square', 300, 300]]) {
  test('resize', name, async (s) => {
    const front = await stopped(s);
    // Zoomed out (1.02^-38) so the fully stretched torus fits the 24-unit square.
    await s.drag(CTRL, [200, 195], [200, 5]);
    const reference = await s.waitForChange(front, 'zooming out');
    s.keep('reference', reference);
    const before = reference.box();
    const scale = Math.min(width, height) / 200;
    const grip = async (w, h) => {
      // The frame's resize grip, below the canvas's bottom-right corner.
      const frame = await s.page.$eval('.glut-window', (e) => {
        const r = e.getBoundingClientRect();
        return { right: r.right, bottom: r.bottom };
      });
      await s.page.mouse.move(frame.right - 3, frame.bottom - 3);
      await s.page.mouse.down();
      await s.page.mouse.move(frame.right - 3 + w - s.origin.width, frame.bottom - 3 + h - s.origin.height,
        { steps: 4 });
      await s.page.mouse.up();
      await s.findCanvas();
    };
    await grip(width, height);
    assert.deepEqual([s.origin.width, s.origin.height], [width, height], 'canvas size after the grip');
    const fits = (p) => {
      const box = p.box();
      return p.width === width && p.height === height && box &&
        Math.abs(box.centreX - (width - 1) / 2) <= 1 && Math.abs(box.centreY - (height - 1) / 2) <= 1 &&
        Math.abs(box.width - before.width * scale) <= 2.5 &&
        Math.abs(box.height - before.height * scale) <= 2.5;
    };
    const resized = await s.waitFor(`the torus ${before.width * scale} x ${before.height * scale} ` +
      `centred in ${width} x ${height}`, fits);
    assert.equal(resized.pixelsOnBorder(), 0, 'the torus is cut off at the border');
    await grip(400, 200);
    await s.waitForSame(reference, `back to 400 x 200 after ${name}`);
  });
}

// --- Touch, in Chromium's phone emulation: Pointer Events of type touch from
// real touch events. The canvas is narrowed to the phone's width (2:1).

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const onPhone = { screen: PHONE, engines: ['chromium'] };

// The page neither scrolled nor zoomed under the fingers.
async function expectPageStill(s) {
  const page = await s.page.evaluate(() => [window.scrollX, window.scrollY,
    window.visualViewport.scale]);
  assert.deepEqual(page, [0, 0, 1], 'page scroll x, y and zoom after the gestures');
  assert.deepEqual(s.pageErrors, [], 'errors in the page');
}

// The middle of the canvas in CSS pixels.
const middle = (s) => [s.origin.width / 2, s.origin.height / 2];
// Two fingers about (cx, cy), `spread` apart horizontally.
const pair = ([cx, cy], spread) => [[cx - spread / 2, cy], [cx + spread / 2, cy]];

// After `stopped`, a pinch from 150 to 100 px spread: the torus then fits when grown again.
async function pinchedOut(s) {
  const front = s.front;
  await s.swipe(pair(middle(s), 150), pair(middle(s), 100));
  const small = await s.waitForChange(front, 'after a pinch from 150 to 100 px');
  s.keep('small', small);
  return small;
}

test('touch', 'OneFingerDragTurnsADegreePerPixelAsShiftDrag', async (s) => {
  const front = await stopped(s);
  const [cx, cy] = middle(s);
  await s.swipe([[cx - 10, cy]], [[cx + 10, cy]]);
  const turned = await s.waitForChange(front, 'after a one-finger drag of 20 px');
  s.keep('turned', turned);
  // 20 degrees about y, as two Alt+Right (10 degrees each) give it.
  await backToFront(s, turned);
  const altRight = { isDrag: false, keysym: 'Right', modifiers: ALT, name: 'Alt+Right' };
  expectSame(s, turned, await s.apply([altRight, altRight], front), 'one-finger drag against 2 x Alt+Right');
  await expectPageStill(s);
}, onPhone);

test('touch', 'PinchScalesByTheRatioOfTheSpread', async (s) => {
  const front = await stopped(s);
  const small = await pinchedOut(s);
  near(small.box().height / front.box().height, 100 / 150, (100 / 150) * 0.02,
    `150 to 100 px: ${describe(front.box())} -> ${describe(small.box())}`);
  await s.swipe(pair(middle(s), 100), pair(middle(s), 150));
  const grown = await s.waitForChange(small, 'after a pinch from 100 to 150 px');
  s.keep('grown', grown);
  const ratio = grown.box().height / small.box().height;
  console.log(`  pinch 100 -> 150 px: height ${small.box().height} -> ${grown.box().height} device px, ` +
    `ratio ${ratio.toFixed(4)}`);
  near(ratio, 1.5, 1.5 * 0.02, `100 to 150 px: ${describe(small.box())} -> ${describe(grown.box())}`);
  near(grown.box().centreX, small.box().centreX, s.scale, 'the centre stays');
  await expectPageStill(s);
}, onPhone);

test('touch', 'TwoFingerMovePansWithTheMidpoint', async (s) => {
  await stopped(s);
  const small = await pinchedOut(s);
  const [cx, cy] = middle(s);
  await s.swipe(pair([cx, cy], 80), pair([cx + 30, cy + 15], 80));
  const panned = await s.waitForChange(small, 'after a two-finger move of (30, 15)');
  s.keep('panned', panned);
  const before = small.box(), after = panned.box();
  const moved = [(after.centreX - before.centreX) / s.scale, (after.centreY - before.centreY) / s.scale];
  console.log(`  two-finger move (30, 15) CSS px: the torus moved (${moved.map((m) => m.toFixed(2)).join(', ')})`);
  near(moved[0], 30, 1, `x, ${describe(before)} -> ${describe(after)}`);
  near(moved[1], 15, 1, `y, ${describe(before)} -> ${describe(after)}`);
  near(after.height, before.height, s.scale, 'the size stays');
  await expectPageStill(s);
}, onPhone);

// A quarter turn of the fingers turns the torus about z: its box turns too.
test('touch', 'TwistTurnsAboutZ', async (s) => {
  await stopped(s);
  const small = await pinchedOut(s);
  const [cx, cy] = middle(s);
  const r = 40;
  await s.touch('touchStart', [[cx - r, cy], [cx + r, cy]]);
  for (let i = 1; i <= 9; ++i) {
    const a = (i * 10 * Math.PI) / 180;
    await s.touch('touchMove', [[cx - r * Math.cos(a), cy - r * Math.sin(a)],
      [cx + r * Math.cos(a), cy + r * Math.sin(a)]]);
  }
  await s.touch('touchEnd', []);
  const twisted = await s.waitForChange(small, 'after a quarter twist');
  s.keep('twisted', twisted);
  const before = small.box(), after = twisted.box();
  near(after.width, before.height, 2 * s.scale, `width after, ${describe(before)} -> ${describe(after)}`);
  near(after.height, before.width, 2 * s.scale, `height after, ${describe(before)} -> ${describe(after)}`);
  await expectPageStill(s);
}, onPhone);

test('touch', 'LongPressOpensTheMenuAndATapOnQuitterEnds', async (s) => {
  await s.touch('touchStart', [[100, 50]]);
  await s.page.waitForSelector('.glut-menu', { timeout: 2000 });
  await s.touch('touchEnd', []);
  const menu = await s.page.$eval('.glut-menu', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, text: e.textContent };
  });
  assert.equal(menu.text, 'Quitter');
  near(menu.x - s.origin.x, 100, 1, 'the menu opens under the finger, x');
  near(menu.y - s.origin.y, 50, 1, 'the menu opens under the finger, y');
  assert.equal(await s.exitStatus(), null, 'opening the menu ends nothing');
  await s.tapAt(menu.x - s.origin.x + menu.width / 2, menu.y - s.origin.y + menu.height / 2);
  assert.equal(await s.waitForExit(), 0, 'exit status after a tap on Quitter');
  assert.deepEqual(s.pageErrors, []);
}, onPhone);

test('touch', 'DoubleTapGoesHome', async (s) => {
  const front = await stopped(s);
  const small = await pinchedOut(s);
  const [cx, cy] = middle(s);
  await s.swipe([[cx, cy]], [[cx + 15, cy + 10]]);
  await s.swipe(pair([cx, cy], 80), pair([cx - 20, cy + 10], 80));
  const moved = await s.waitForChange(small, 'after turning and panning');
  s.keep('moved', moved);
  await s.tapAt(cx + 40, cy);
  await s.tapAt(cx + 40, cy);
  await s.waitForSame(front, 'after a double tap');
  await expectPageStill(s);
}, onPhone);

// --- The page on every screen, its controls and its buttons.

test('screens', 'At360PxNoSideScrollAndTheWholeCanvasAt2To1', async (s) => {
  const page = await s.page.evaluate(() => {
    const frame = document.querySelector('.glut-window').getBoundingClientRect();
    return { scrollWidth: document.documentElement.scrollWidth, width: window.innerWidth,
             client: document.documentElement.clientWidth, frameRight: frame.right,
             frameBottom: frame.bottom };
  });
  assert.ok(page.scrollWidth <= page.client, `page ${page.scrollWidth} px wide in ${page.client}`);
  assert.ok(s.origin.x >= 0 && s.origin.x + s.origin.width <= page.client,
    `canvas from ${s.origin.x} to ${s.origin.x + s.origin.width} in ${page.client}`);
  assert.ok(page.frameRight <= page.client, `the grip at ${page.frameRight} in ${page.client}`);
  near(s.origin.width / s.origin.height, 2, 0.02, `canvas ${s.origin.width} x ${s.origin.height}`);
  const picture = await stopped(s);
  assert.equal(picture.pixelsOnBorder(), 0, 'the torus whole');
  near(picture.box().centreX, (picture.width - 1) / 2, 1, `centred: ${describe(picture.box())}`);
}, { screen: { width: 360, height: 740, deviceScaleFactor: 1 } });

test('screens', 'NoWebGLSaysSoWithNoPageError', async (s) => {
  assert.equal(s.drawn, false, 'the page drew with WebGL off');
  const message = await s.page.$eval('#no-webgl', (e) => e.textContent);
  assert.match(message, /WebGL/);
  assert.equal(await s.page.$('canvas'), null, 'the canvas is still there');
  assert.deepEqual(s.pageErrors, [], 'errors in the page');
  assert.equal(await s.statusText(), '', 'the error line');
  assert.ok(s.consoleErrors.some((m) => /WebGL/.test(m)), `console: ${s.consoleErrors.join('; ')}`);
}, { webgl: false });

test('screens', 'ControlsListedFromTheReadme', async (s) => {
  const readme = require('fs').readFileSync(path.join(__dirname, '..', '..', 'README.md'), 'utf8');
  const section = (name) => readme.split(/^## /m).find((part) => part.startsWith(`${name}\n`));
  const rows = (name) => section(name).split('\n').filter((l) => /^\|/.test(l)).length - 2;
  const listed = await s.page.evaluate(() => [...document.querySelectorAll('#controls tr')]
    .map((row) => row.textContent));
  assert.equal(listed.length, rows('Controls') + rows('Touch'), `rows listed: ${listed.join(' / ')}`);
  assert.ok(listed.some((row) => /Quitter/.test(row)), 'the menu row');
  assert.ok(listed.some((row) => /double tap/.test(row)), 'the double tap row');
  const shown = await s.page.evaluate(() => [
    getComputedStyle(document.getElementById('controls')).display,
    getComputedStyle(document.getElementById('touch-controls')).display]);
  assert.notEqual(shown[0], 'none', 'the controls are shown');
  assert.equal(shown[1], 'none', 'the touch gestures are left out with no touch screen');
});

test('screens', 'HomeButtonAndTheFrameGiveKeysBack', async (s) => {
  const front = await stopped(s);
  const moved = await s.apply([
    { isDrag: true, modifiers: ALT, dx: 40, dy: 20, name: 'Alt-drag' },
    { isDrag: true, modifiers: CTRL, dx: 0, dy: -20, name: 'Ctrl-drag' },
    { isDrag: false, keysym: 'x', modifiers: 0, name: 'x' }], front);
  await s.page.click('#home');
  await s.waitForSame(front, 'after the home button');
  // A click beside the frame takes the keys away; one on its grip strip gives them back.
  await s.page.mouse.click(s.origin.x + s.origin.width + 100, s.origin.y + 300);
  assert.equal(await s.page.evaluate(() => document.activeElement === document.querySelector('canvas')),
    false, 'the canvas kept the keys after a click beside it');
  await s.page.mouse.click(s.origin.x + 20, s.origin.y + s.origin.height + 8);
  const ring = await s.page.$eval('.glut-window', (e) => [document.activeElement.tagName,
    getComputedStyle(e).outlineStyle, getComputedStyle(e).outlineWidth]);
  assert.deepEqual(ring, ['CANVAS', 'solid', '3px'], 'the focus ring after a click on the frame');
  await s.tap('x');
  await s.waitForChange(front, "'x' after a click on the frame");
  assert.ok(!moved.same(front));
});

// --- What every visitor meets: the keyboard, the menu at the edges, the wheel,
// the program ended and started again, pause by touch, tablets, the audits.

const focused = (s) => s.page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
const CANVAS_ID = 'canvas';

// The page's own keys, past the program's: Tab and Shift+Tab, Enter on a button.
test('visitors', 'TabAndShiftTabLeaveThePictureAndReachTheButtons', async (s) => {
  const front = await stopped(s);
  const turned = await s.apply([{ isDrag: false, keysym: 'x', modifiers: 0, name: 'x' }], front);
  assert.equal(await focused(s), CANVAS_ID, 'the picture has the keys at first');
  await s.page.keyboard.press('Tab');
  assert.equal(await focused(s), 'home', 'Tab from the picture');
  await s.page.keyboard.press('Tab');
  assert.equal(await focused(s), 'fullscreen', 'Tab from "Vue de départ"');
  await s.holdModifiers(SHIFT);
  await s.page.keyboard.press('Tab');
  assert.equal(await focused(s), 'home', 'Shift+Tab from "Plein écran"');
  await s.letGoModifiers(SHIFT);
  // The button gives the keys back to the picture, as a click on it does.
  await s.page.keyboard.press('Enter');
  await s.waitForSame(front, 'after Enter on "Vue de départ"');
  assert.equal(await focused(s), CANVAS_ID, 'after Enter on "Vue de départ"');
  await s.holdModifiers(SHIFT);
  await s.page.keyboard.press('Tab');
  await s.letGoModifiers(SHIFT);
  assert.notEqual(await focused(s), CANVAS_ID, 'Shift+Tab from the picture');
  await s.frames(3);
  expectSame(s, front, await s.shot(), 'Tab and Shift+Tab reach the program');
  assert.ok(!turned.same(front));
});

// The menu's box in CSS pixels of the window, and the window's.
async function shownMenu(s) {
  return s.page.$eval('.glut-menu', (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, text: e.textContent,
             windowWidth: document.documentElement.clientWidth,
             windowHeight: document.documentElement.clientHeight };
  });
}
function expectInsideTheWindow(menu, at) {
  const what = `menu (${menu.left}, ${menu.top})-(${menu.right}, ${menu.bottom}) in a window ` +
    `${menu.windowWidth} x ${menu.windowHeight}, opened at (${at[0]}, ${at[1]})`;
  assert.equal(menu.text, 'Quitter');
  assert.ok(menu.left >= 0 && menu.top >= 0 && menu.right <= menu.windowWidth &&
            menu.bottom <= menu.windowHeight, what);
  // Moved back only as far as needed: it still touches the pointer's row and column.
  assert.ok(menu.right >= at[0] - 1 && menu.bottom >= at[1] - 1, what);
}

// The frame enlarged past the window's bottom-right corner, the menu opened there.
test('visitors', 'MenuAtTheWindowsBottomRightCornerStaysInside', async (s) => {
  const bottom = await s.page.evaluate(() => {
    const frame = document.querySelector('.glut-window');
    frame.style.width = `${document.documentElement.clientWidth}px`;
    frame.style.height = `${document.documentElement.clientHeight}px`;
    return document.documentElement.clientHeight;
  });
  await s.frames(2);
  await s.findCanvas();
  const at = [s.origin.x + s.origin.width - 2, bottom - 2];
  await s.page.mouse.move(at[0], at[1]);
  await s.page.mouse.down({ button: 'right' });
  await s.page.mouse.up({ button: 'right' });
  await s.page.waitForSelector('.glut-menu', { timeout: 2000 });
  const menu = await shownMenu(s);
  assert.ok(at[0] + 40 > menu.windowWidth && at[1] + 15 > menu.windowHeight,
    `the pointer (${at[0]}, ${at[1]}) is not near the window's corner`);
  expectInsideTheWindow(menu, at);
  await s.page.mouse.click((menu.left + menu.right) / 2, (menu.top + menu.bottom) / 2);
  assert.equal(await s.waitForExit(), 0, 'exit status after "Quitter" moved back into the window');
});

test('visitors', 'PhoneMenuAtTheRightEdgeStaysInside', async (s) => {
  const at = [s.origin.width - 3, 60];
  await s.touch('touchStart', [at]);
  await s.page.waitForSelector('.glut-menu', { timeout: 2000 });
  await s.touch('touchEnd', []);
  expectInsideTheWindow(await shownMenu(s), [s.origin.x + at[0], s.origin.y + at[1]]);
}, onPhone);

// The demo does not take the wheel: over its picture the page scrolls.
test('visitors', 'ThreeWheelNotchesOverThePictureScrollThePage', async (s) => {
  const front = await stopped(s);
  const room = await s.page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight);
  assert.ok(room > 100, `the page can scroll ${room} px`);
  await s.pointerAt(MIDDLE_X, MIDDLE_Y);
  for (let i = 0; i < 3; ++i) await s.page.mouse.wheel({ deltaY: 40 });
  await s.page.waitForFunction(() => window.scrollY >= 60, { timeout: 3000 }).catch(() => {});
  const scrolled = await s.page.evaluate(() => window.scrollY);
  assert.ok(scrolled >= 60, `the page scrolled ${scrolled} px after three notches over the picture`);
  // Back at the top, the picture as before: the view took nothing of the wheel.
  await s.page.waitForFunction(() => new Promise((resolve) => {
    const y = window.scrollY;
    setTimeout(() => resolve(window.scrollY === y), 200);
  }), { timeout: 5000 });
  await s.page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
  await s.findCanvas();
  await s.waitForSame(front, 'after the wheel, scrolled back');
});

// The ended program: its picture grey and dim, no ring, the view's button off;
// "Relancer", which has the keys, starts it again.
test('visitors', 'AfterEscapeRelancerStartsItAgainAndXTurnsIt', async (s) => {
  const alive = await s.shot();
  await s.tap('Escape');
  assert.equal(await s.waitForExit(), 0);
  const ended = await s.shot();
  s.keep('ended', ended);
  let brightest = 0, coloured = 0;
  const peak = (p) => p.rgb.reduce((m, v) => Math.max(m, v), 0);
  for (let y = 0; y < ended.height; ++y) {
    for (let x = 0; x < ended.width; ++x) {
      const [r, g, b] = ended.at(x, y);
      brightest = Math.max(brightest, r, g, b);
      if (Math.max(r, g, b) - Math.min(r, g, b) > 3) ++coloured;
    }
  }
  assert.ok(ended.box(), 'the picture stays');
  assert.equal(coloured, 0, 'coloured pixels in the ended picture');
  assert.ok(brightest < 0.6 * peak(alive), `dimmed: brightest ${brightest} against ${peak(alive)}`);
  const page = await s.page.evaluate(() => ({
    home: document.getElementById('home').disabled,
    relaunch: !document.getElementById('relaunch').hidden,
    focus: document.activeElement.id,
    ring: getComputedStyle(document.querySelector('.glut-window')).outlineStyle,
  }));
  assert.deepEqual(page, { home: true, relaunch: true, focus: 'relaunch', ring: 'none' });
  await Promise.all([s.page.waitForNavigation(), s.page.keyboard.press('Enter')]);
  await s.page.waitForFunction(() => window.Module && Module.glutFrames >= 1, { timeout: 20000 });
  assert.equal(await s.exitStatus(), null, 'the program runs again');
  await s.findCanvas();
  const front = await stopped(s);
  await s.tap('x');
  await s.waitForChange(front, "'x' after \"Relancer\"");
  assert.deepEqual(s.pageErrors, []);
});

// A finger has no Space: the page's "Pause" gives it to the program.
test('visitors', 'PauseByTouchStopsAndResumesTheSpin', async (s) => {
  const button = async () => s.page.$eval('#pause', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, text: e.textContent,
             shown: getComputedStyle(e).display !== 'none' };
  });
  let pause = await button();
  assert.deepEqual([pause.shown, pause.text], [true, 'Pause']);
  const tap = (b) => s.tapAt(b.x - s.origin.x, b.y - s.origin.y);
  await tap(pause);
  const still = await s.waitForStill('after a tap on "Pause"');
  await s.frames(5);
  expectSame(s, still, await s.shot(), 'the spin after "Pause"');
  pause = await button();
  assert.equal(pause.text, 'Reprendre');
  await tap(pause);
  let previous = await s.waitForChange(still, 'after a tap on "Reprendre"');
  for (let i = 0; i < 3; ++i) previous = await s.waitForChange(previous, `resumed, ${i + 1}`);
  assert.equal((await button()).text, 'Pause');
  await expectPageStill(s);
}, onPhone);

const TABLET = { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

test('visitors', 'TabletPictureTakesThePageWidthAt2To1', async (s) => {
  assert.ok(s.origin.width >= 0.9 * TABLET.width, `canvas ${s.origin.width} px wide on ${TABLET.width}`);
  near(s.origin.width / s.origin.height, 2, 0.01, `canvas ${s.origin.width} x ${s.origin.height}`);
  const picture = await stopped(s);
  assert.equal(picture.width, Math.round(s.origin.width * TABLET.deviceScaleFactor), 'a sharp drawing buffer');
  assert.equal(picture.pixelsOnBorder(), 0, 'the torus whole');
  near(picture.box().centreX, (picture.width - 1) / 2, 1, `centred: ${describe(picture.box())}`);
}, { screen: TABLET, engines: ['chromium'] });

// With a mouse the program's window stays its size on a wide screen, and no pause button.
test('visitors', 'DesktopKeeps400x200AndNoPauseButton', async (s) => {
  const page = await s.page.evaluate(() => {
    const c = document.querySelector('canvas');
    return [c.clientWidth, c.clientHeight, getComputedStyle(document.getElementById('pause')).display];
  });
  assert.deepEqual(page, [400, 200, 'none']);
}, { screen: { width: 1280, height: 800, deviceScaleFactor: 1 } });

// The frame's grip, at the picture's bottom-right corner, leaves the picture's touches alone.
test('visitors', 'FingerFrom12PxInsideTheCornerTurnsTheView', async (s) => {
  const front = await stopped(s);
  const size = [s.origin.width, s.origin.height];
  const from = [size[0] - 12, size[1] - 12];
  await s.swipe([from], [[from[0] - 20, from[1]]]);
  const turned = await s.waitForChange(front, 'after a 20 px drag from the corner');
  s.keep('turned', turned);
  await s.findCanvas();
  assert.deepEqual([s.origin.width, s.origin.height], size, 'the canvas size after the drag');
  await backToFront(s, turned);
  const altLeft = { isDrag: false, keysym: 'Left', modifiers: ALT, name: 'Alt+Left' };
  expectSame(s, turned, await s.apply([altLeft, altLeft], front), 'the drag against 2 x Alt+Left');
}, onPhone);

// axe-core's WCAG 2.2 A and AA rules and its best practices, on a desktop and on a phone.
for (const [name, screen] of [['Desktop', null], ['Phone', PHONE]]) {
  test('visitors', `AxeFindsNoViolation${name}`, async (s) => {
    await s.page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const violations = await s.page.evaluate(async () => {
      const result = await axe.run(document, { runOnly: { type: 'tag', values: [
        'wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    assert.deepEqual(violations, [], 'axe violations');
  }, screen ? { screen, engines: ['chromium'] } : {});
}

// html-validate's recommended rules on the page as built.
test('visitors', 'HtmlValidateFindsNoError', async (s) => {
  const { HtmlValidate } = require('html-validate');
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  const file = path.join(s.browser.folder, 'torus.html');
  const report = await validator.validateFile(file);
  const messages = report.results.flatMap((r) => r.messages.map((m) => `${m.line}:${m.column} ${m.ruleId} ${m.message}`));
  assert.deepEqual(messages, [], `html-validate on ${file}`);
  assert.ok(report.valid);
}, { engines: ['chromium'] });

async function main() {
  const args = process.argv.slice(2);
  const engineArg = args.find((a) => a.startsWith('--engine='));
  const engine = engineArg ? engineArg.slice('--engine='.length) : 'chromium';
  const [folder, artifacts, ...wanted] = args.filter((a) => a !== engineArg);
  // A group, or the start of case names (controls.Zoom).
  const all = Object.values(groups).flat()
    .filter((t) => (t.options.engines || ['chromium', 'firefox']).includes(engine));
  const selected = wanted.length ? all.filter((t) => wanted.some((w) => t.name === w ||
    t.name.startsWith(w.includes('.') ? w : `${w}.`))) : all;
  if (selected.length === 0) throw new Error(`no case matches ${wanted.join(' ')}`);
  // One browser for the cases, launched once; one with WebGL off if a case asks.
  const browsers = {};
  const browserFor = async (webgl) => {
    const key = webgl ? 'webgl' : 'none';
    if (!browsers[key]) {
      browsers[key] = new Browser(engine, { webgl });
      await browsers[key].start(folder);
    }
    return browsers[key];
  };
  let passed = 0;
  const failed = [];
  try {
    for (const t of selected) {
      const started = Date.now();
      const browser = await browserFor(t.options.webgl !== false);
      const s = new PageSession(browser, path.join(artifacts, engine, t.name));
      try {
        await s.open(t.options.deviceScaleFactor || 1, 'torus.html', t.options.screen || null);
        await t.fn(s);
        ++passed;
        console.log(`[       OK ] ${t.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed.push(t.name);
        console.log(`[  FAILED  ] ${t.name} (${Date.now() - started} ms)\n  ${error.message}`);
        for (const file of s.saveKept()) console.log(`  kept ${file}`);
      } finally {
        await s.close().catch(() => {});
      }
    }
  } finally {
    for (const browser of Object.values(browsers)) await browser.stop();
  }
  console.log(`web tests: ${passed} passed, ${failed.length} failed in ${engine}` +
    `${failed.length ? ': ' + failed.join(' ') : ''}`);
  process.exitCode = failed.length ? 1 : 0;
}

main().catch((error) => {
  console.log(`web tests: could not run: ${error.stack}`);
  process.exitCode = 1;
});
