// The web page's figures in headless Chromium (scripts/bench-web.sh): time
// from navigation to the first frame over fresh pages, and frames and idle
// steps per second with the spin running, at device pixel ratios 1 and 2.
// Usage: node web_page_bench.js BUILD_WEB_DIR LAUNCHES SECONDS
'use strict';
const path = require('path');
const { Browser, PageSession, sleep } = require(path.join(__dirname, '..', 'tests', 'web', 'page_session'));

function quartiles(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => {
    const i = (sorted.length - 1) * q, low = Math.floor(i), high = Math.ceil(i);
    return sorted[low] + (sorted[high] - sorted[low]) * (i - low);
  };
  return [at(0.25), at(0.5), at(0.75)];
}
const fixed = (values, digits) => values.map((v) => v.toFixed(digits)).join(' / ');

async function main() {
  const [folder, launchesText, secondsText] = process.argv.slice(2);
  const launches = parseInt(launchesText, 10), seconds = parseFloat(secondsText);
  const browser = new Browser();
  await browser.start(folder);
  try {
    // A fresh page each time, in the same browser: the files come from the
    // local server, not from the cache (no-store).
    const firstFrame = [];
    for (let i = 0; i < launches; ++i) {
      const s = new PageSession(browser, '/tmp');
      await s.open(1);
      firstFrame.push(await s.page.evaluate(() =>
        performance.getEntriesByName('glut-first-frame')[0].startTime));
      await s.close();
    }
    console.log(`navigation to first frame, ms (quartiles 25/50/75 of ${launches} pages): ` +
      fixed(quartiles(firstFrame), 1));

    for (const ratio of [1, 2]) {
      const s = new PageSession(browser, '/tmp');
      await s.open(ratio);
      await sleep(500);
      const count = () => s.page.evaluate(() => [performance.now(), Module.glutFrames,
                                                  Module.glutIdleCalls]);
      const [t0, f0, i0] = await count();
      await sleep(seconds * 1000);
      const [t1, f1, i1] = await count();
      const elapsed = (t1 - t0) / 1000;
      console.log(`device pixel ratio ${ratio}: ${((f1 - f0) / elapsed).toFixed(1)} frames ` +
        `per second, ${((i1 - i0) / elapsed).toFixed(1)} idle steps per second over ${elapsed.toFixed(1)} s`);
      await s.close();
    }
  } finally {
    await browser.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
