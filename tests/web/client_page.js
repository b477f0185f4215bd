// The sample client of tests/consumer built as a page (check_client.sh web):
// the same steps and measures as check_client.sh takes on the desktop, in
// headless Chromium. Usage: node client_page.js FOLDER PAGE.html
'use strict';
const { Browser, PageSession } = require('./page_session');

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

async function main() {
  const [folder, page] = process.argv.slice(2);
  const browser = new Browser();
  await browser.start(folder);
  try {
    const s = new PageSession(browser, '/tmp');
    await s.open(1, page);
    if ((await s.page.title()) !== 'Un cube') fail(`title: ${await s.page.title()}`);

    // Waits until the cube is drawn W x H pixels centred on (CX, CY), give or take 3.
    const expectCube = async (what, w, h, cx, cy) => {
      const near = (a, b) => Math.abs(a - b) <= 3;
      let last = 'nothing measured';
      try {
        await s.waitFor(what, (picture) => {
          const box = picture.box();
          if (!box) return false;
          const m = [box.width, box.height, box.left + Math.floor(box.width / 2),
                     box.top + Math.floor(box.height / 2)];
          last = m.join(' ');
          return near(m[0], w) && near(m[1], h) && near(m[2], cx) && near(m[3], cy);
        }, 10000);
      } catch (error) {
        fail(`${what}: expected ${w}x${h} at (${cx}, ${cy}), last measured (w h cx cy): ${last}`);
      }
      console.log(`ok: ${what}`);
    };

    // 300 x 300 canvas, base volume 20 units across: the 10-unit cube covers 150 pixels.
    await expectCube('first frame', 150, 150, 150, 150);
    for (let i = 0; i < 15; ++i) await s.tap('y');
    await expectCube("15 x 'y'", 205, 150, 150, 150);
    await s.drag(2, [150, 150], [150, 200]);
    await expectCube('Ctrl-drag down 50 px', 250, 183, 150, 150);
    await s.pointerAt(150, 150);
    await s.tap('Left', 2);
    await expectCube('Ctrl+Left', 183, 183, 150, 150);
    // A wider canvas widens the volume: same scale, still centred.
    await s.page.$eval('.glut-window', (frame) => { frame.style.width = '450px'; });
    await s.findCanvas();
    await expectCube('resized to 450 x 300', 183, 183, 225, 150);
    await s.drag(4, [225, 150], [255, 130]);
    await expectCube('Alt-drag 30 px right, 20 up', 183, 183, 255, 130);
    await s.tap('Escape');
    const status = await s.waitForExit();
    if (status !== 0) fail(`Escape: exit status ${status}`);
    if (s.pageErrors.length) fail(`errors in the page: ${s.pageErrors.join('; ')}`);
    console.log('ok: Escape ended the client with status 0');
  } finally {
    await browser.stop();
  }
}

main().catch((error) => fail(error.stack));
