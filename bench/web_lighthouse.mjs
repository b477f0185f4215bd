// Lighthouse's performance figures of the web page (scripts/bench-web.sh), with
// Debian's Chromium (WebGL in SwiftShader, as the web tests draw it): for the
// mobile preset (a mid-range phone, throttled) and the desktop one, RUNS fresh
// runs each, the score, the first and the largest contentful paint, the total
// blocking time and the longest main-thread task.
// Usage: node web_lighthouse.mjs BUILD_WEB_DIR RUNS
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const { serve } = require(path.join(here, '..', 'tests', 'web', 'server.js'));
const lighthouseRoot = path.join(here, 'lighthouse', 'node_modules');
const { default: lighthouse } = await import(path.join(lighthouseRoot, 'lighthouse', 'core', 'index.js'));
const desktopConfig = (await import(path.join(lighthouseRoot, 'lighthouse', 'core', 'config',
  'desktop-config.js'))).default;
const chromeLauncher = await import(path.join(lighthouseRoot, 'chrome-launcher', 'dist', 'index.js'));

const [folder, runsText] = process.argv.slice(2);
const runs = parseInt(runsText, 10);
const CHROMIUM_FLAGS = [
  '--headless=new', '--no-sandbox',
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const median = (values) => {
  const s = values.slice().sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
// A run where Lighthouse could not measure a figure (no largest paint found,
// say) leaves it out, and says how many did.
const spread = (all, digits = 0) => {
  const values = all.filter((v) => typeof v === 'number' && Number.isFinite(v));
  if (values.length === 0) return 'not measured';
  const f = (v) => v.toFixed(digits);
  const missing = all.length - values.length;
  return `${f(median(values))} (${f(Math.min(...values))}-${f(Math.max(...values))})` +
    (missing ? ` [not measured in ${missing} run${missing > 1 ? 's' : ''}]` : '');
};

const site = await serve(folder);
try {
  for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const figures = { score: [], fcp: [], lcp: [], tbt: [], longest: [] };
    for (let i = 0; i < runs; ++i) {
      const chrome = await chromeLauncher.launch({
        chromePath: process.env.CHROMIUM || '/usr/bin/chromium', chromeFlags: CHROMIUM_FLAGS,
      });
      try {
        const result = await lighthouse(`${site.url}torus.html`, {
          port: chrome.port, onlyCategories: ['performance'], logLevel: 'error', output: 'json',
        }, config);
        const lhr = result.lhr;
        const audit = (id) => lhr.audits[id];
        figures.score.push(lhr.categories.performance.score * 100);
        figures.fcp.push(audit('first-contentful-paint').numericValue);
        figures.lcp.push(audit('largest-contentful-paint').numericValue);
        figures.tbt.push(audit('total-blocking-time').numericValue);
        const tasks = (audit('long-tasks').details || { items: [] }).items;
        figures.longest.push(tasks.reduce((m, t) => Math.max(m, t.duration), 0));
      } finally {
        await chrome.kill();
      }
    }
    console.log(`lighthouse ${preset} (${runs} runs, median (min-max)): performance ${spread(figures.score)}, ` +
      `first contentful paint ${spread(figures.fcp)} ms, largest contentful paint ${spread(figures.lcp)} ms, ` +
      `total blocking time ${spread(figures.tbt)} ms, longest task ${spread(figures.longest)} ms`);
  }
} finally {
  site.server.close();
}
