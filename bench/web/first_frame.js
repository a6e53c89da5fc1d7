// The page's first frame against an empty canvas page that loads the same module with the
// same loader, in headless Chromium, run alternately; the phone held upright against the same
// phone turned sideways; and the size of what a phone downloads.
// node bench/web/first_frame.js [--runs N] [--scale S] [--before SITE]   (after cmake --build --preset web)
// --before SITE: another build of the site (a copy of build/web/site), run in turn with this one.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('../../tests/web/harness.js');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}
const runs = option('--runs', 15);
const scale = option('--scale', 3);  // device pixels per CSS pixel: 3 for a phone
const goal = 1.5;
const beforeAt = process.argv.indexOf('--before');
const beforeSite = beforeAt >= 0 ? path.resolve(process.argv[beforeAt + 1]) : null;

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

// Every run in a fresh incognito context: no HTTP cache, no offline copy, no saved state.
const upright = { width: 390, height: 844 }, sideways = { width: 844, height: 390 };
async function firstFrame(browser, url, vp = upright) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...vp, deviceScaleFactor: scale });
  await page.goto(url);
  await h.firstFrame(page);
  const ms = await page.evaluate(() => performance.getEntriesByName('kestrilune-first-frame')[0].startTime);
  await context.close();
  return ms;
}

function downloadSize() {
  let raw = 0, gz = 0;
  const files = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else files.push(p);
    }
  };
  walk(h.site);
  const rows = files.map((f) => {
    const data = fs.readFileSync(f);
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += z;
    return [path.relative(h.site, f), data.length, z];
  });
  return { rows, raw, gz };
}

(async () => {
  const server = await h.serve(h.site, { '/empty.html': path.join(__dirname, 'empty.html') });
  const earlier = beforeSite && await h.serve(beforeSite, { '/empty.html': path.join(__dirname, 'empty.html') });
  const browser = await h.launch();
  const page = [], empty = [], landscape = [], old = [], oldEmpty = [], oldLandscape = [];
  try {
    await firstFrame(browser, `${server.url}?today=2016-04-13`);  // warm the browser process
    for (let i = 0; i < runs; ++i) {
      empty.push(await firstFrame(browser, `${server.url}empty.html`));
      page.push(await firstFrame(browser, `${server.url}?today=2016-04-13`));
      landscape.push(await firstFrame(browser, `${server.url}?today=2016-04-13`, sideways));
      if (!earlier) continue;
      oldEmpty.push(await firstFrame(browser, `${earlier.url}empty.html`));
      old.push(await firstFrame(browser, `${earlier.url}?today=2016-04-13`));
      oldLandscape.push(await firstFrame(browser, `${earlier.url}?today=2016-04-13`, sideways));
    }
  } finally {
    await browser.close();
    await server.stop();
    if (earlier) await earlier.stop();
  }
  const ratio = median(page) / median(empty);
  console.log(`first frame, median of ${runs} alternating runs (390 x 844 at ${scale}x, from navigation start):`);
  console.log(`  empty canvas page, same module   ${median(empty).toFixed(1)} ms`);
  console.log(`  calendar page                    ${median(page).toFixed(1)} ms  (${ratio.toFixed(2)}x)`);
  console.log(`  calendar page, 844 x 390         ${median(landscape).toFixed(1)} ms  (${(median(landscape) / median(empty)).toFixed(2)}x)`);
  if (earlier) {
    console.log(`  before (${beforeSite}), in the same runs:`);
    console.log(`    empty canvas page, same module ${median(oldEmpty).toFixed(1)} ms`);
    console.log(`    calendar page                  ${median(old).toFixed(1)} ms  (${(median(old) / median(oldEmpty)).toFixed(2)}x)`);
    console.log(`    calendar page, 844 x 390       ${median(oldLandscape).toFixed(1)} ms  (${(median(oldLandscape) / median(oldEmpty)).toFixed(2)}x)`);
    console.log(`    upright / sideways             ${(median(old) / median(oldLandscape)).toFixed(2)}x`);
  }
  const size = downloadSize();
  console.log('files a phone downloads (bytes, gzip -9):');
  for (const [f, b, z] of size.rows) console.log(`  ${f.padEnd(28)} ${String(b).padStart(9)} ${String(z).padStart(9)}`);
  console.log(`  ${'total'.padEnd(28)} ${String(size.raw).padStart(9)} ${String(size.gz).padStart(9)}`);
  console.log(`goal: first frame within ${goal}x of the empty page: ${ratio.toFixed(2)}x ${ratio <= goal ? 'MET' : 'MISSED'}`);
  const turned = median(page) / median(landscape);
  console.log(`goal: upright first frame within 1.1x of the landscape one: ${turned.toFixed(2)}x ${turned <= 1.1 ? 'MET' : 'MISSED'}`);
})().catch((e) => { console.error(e); process.exit(1); });
