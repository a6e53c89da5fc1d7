// The canvas's pixels of this build against another's, view by view: SHA-256 of the canvas
// when the first picture is marked, once the late face and the idle painting are in, and after
// a scenario, at 390 x 844 x3 and x1 and 844 x 390 x3, in English and Burmese.
// node bench/web/same_pixels.js --before SITE   (exits 1 when a view differs)
'use strict';
const path = require('node:path');
const h = require('../../tests/web/harness.js');

const beforeAt = process.argv.indexOf('--before');
if (beforeAt < 0) {
  console.error('usage: node bench/web/same_pixels.js --before SITE');
  process.exit(2);
}
const beforeSite = path.resolve(process.argv[beforeAt + 1]);

const screens = [
  { width: 390, height: 844, deviceScaleFactor: 3 },
  { width: 390, height: 844, deviceScaleFactor: 1 },
  { width: 844, height: 390, deviceScaleFactor: 3 },
];
const months = [
  { name: 'december-2026', query: 'today=2026-12-23', script: 'frame\n' },
  { name: 'december-2026-markers', query: 'today=2026-12-23', script: 'key Space\nframe 2\n' },
  { name: 'april-2026', query: 'today=2026-04-15', script: 'frame\n' },
  { name: 'may-2016-tables', query: 'today=2016-05-10&calendar=tables', script: 'frame\n' },
];

// Hashes the visible canvas in the page (its pixels never leave the browser).
async function canvasHash(page) {
  return page.evaluate(async () => {
    const c = document.getElementById('calendar');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const d = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
    return `${c.width}x${c.height} ` + Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
  });
}

async function hashes(browser, url) {
  const out = {};
  for (const s of screens) {
    for (const lang of ['en', 'my']) {
      for (const m of months) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(s);
        // The canvas as it is when the first picture is marked, before anything else is drawn.
        await page.evaluateOnNewDocument(() => {
          const mark = performance.mark.bind(performance);
          performance.mark = (name, ...rest) => {
            if (name === 'kestrilune-first-frame') {
              const c = document.getElementById('calendar');
              window.klFirst = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            }
            return mark(name, ...rest);
          };
        });
        await page.goto(`${url}?${m.query}&lang=${lang}&offline=no`);
        await h.firstFrame(page);
        const key = `${s.width}x${s.height}x${s.deviceScaleFactor} ${lang} ${m.name}`;
        out[`${key} first`] = await page.evaluate(async () => {
          const d = new Uint8Array(await crypto.subtle.digest('SHA-256', window.klFirst));
          return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
        });
        // The late face in, then the idle painting done.
        await page.waitForFunction(() => [...document.fonts].filter((f) => f.status === 'loaded').length >= 4,
                                   { timeout: 20000 });
        await new Promise((r) => setTimeout(r, 300));
        await page.evaluate(() => new Promise((r) => requestIdleCallback(() => requestAnimationFrame(() => r()))));
        out[`${key} settled`] = await canvasHash(page);
        await page.evaluate((script) => window.kestrilune.run(script), m.script);
        await new Promise((r) => setTimeout(r, 200));
        out[`${key} scenario`] = await canvasHash(page);
        await context.close();
      }
    }
  }
  return out;
}

(async () => {
  const now = await h.serve(h.site), then = await h.serve(beforeSite);
  const browser = await h.launch();
  let differ = 0, total = 0;
  try {
    const a = await hashes(browser, now.url), b = await hashes(browser, then.url);
    for (const k of Object.keys(a)) {
      ++total;
      if (a[k] === b[k]) continue;
      ++differ;
      console.log(`DIFFERS  ${k}\n  now    ${a[k]}\n  before ${b[k]}`);
    }
  } finally {
    await browser.close();
    await now.stop();
    await then.stop();
  }
  console.log(`${total - differ} of ${total} canvas pictures the same as ${beforeSite}`);
  process.exit(differ ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
