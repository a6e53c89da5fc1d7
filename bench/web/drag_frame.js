// The page's drag frame: the main-thread task of each frame while a finger drags the grid
// 15 px a step (ten steps), in headless Chromium at 390 x 844, against the floor of one frame
// in the same page: the whole canvas filled with one copy of a canvas its size. The tasks
// come from the browser's own trace: each task of the page's main thread that ran an
// animation frame, from its start to its end (the frame's drawing, style, paint and commit).
// node bench/web/drag_frame.js [--runs N] [--scale S] [--before SITE]   (after cmake --build --preset web)
// --before SITE: another build of the site (a copy of build/web/site), dragged in turn with this one.
'use strict';
const path = require('node:path');
const h = require('../../tests/web/harness.js');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}
const runs = option('--runs', 5);
const scale = option('--scale', 3);
const goalMs = 6;
const beforeAt = process.argv.indexOf('--before');
const beforeSite = beforeAt >= 0 ? path.resolve(process.argv[beforeAt + 1]) : null;

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

// The main-thread tasks that ran an animation frame, in ms, from a trace.
function frameTasks(trace) {
  const events = JSON.parse(trace).traceEvents;
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const onMain = events.filter((e) => main.has(`${e.pid}:${e.tid}`));
  const tasks = onMain.filter((e) => e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask');
  const frames = onMain.filter((e) => e.name === 'FireAnimationFrame');
  const ran = tasks.filter((t) => frames.some((f) => f.ts >= t.ts && f.ts <= t.ts + t.dur)).map((t) => t.dur / 1000);
  // The ten that drew (the others found the picture unchanged) are the ten longest.
  return ran.sort((a, b) => b - a).slice(0, 10);
}

const vp = { width: 390, height: 844, deviceScaleFactor: scale };
// Where a canvas point lands on the page (letterboxed as the window is).
function onPage(x, y) {
  const s = Math.max(1, Math.floor(Math.min(vp.width / 1260, vp.height / 720) * 45 + 1e-9)) / 45;
  return { x: Math.floor((vp.width - Math.round(1260 * s)) / 2) + x * s,
           y: Math.floor((vp.height - Math.round(720 * s)) / 2) + y * s };
}

async function dragRun(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(vp);
  await page.goto(url);
  await h.firstFrame(page);
  await new Promise((r) => setTimeout(r, 1500));  // the strips painted while idle
  const wait = () => new Promise((r) => setTimeout(r, 70));
  const at = (i) => onPage(600, 300 + 15 * i);
  await page.mouse.move(at(0).x, at(0).y);
  await page.mouse.down();
  await wait();
  await page.mouse.move(at(1).x, at(1).y);
  await wait();
  await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', '__metadata'] });
  for (let i = 2; i <= 11; ++i) {
    await page.mouse.move(at(i).x, at(i).y);
    await wait();
  }
  const frames = frameTasks(Buffer.from(await page.tracing.stop()).toString("utf8"));
  await page.mouse.up();
  // The floor in the same page: one copy of a canvas as large as the screen, each frame.
  await page.evaluate(() => {
    const c = document.getElementById('calendar');
    window.floorCopy = new OffscreenCanvas(c.width, c.height);
    window.floorCopy.getContext('2d').drawImage(c, 0, 0);
  });
  await wait();
  await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', '__metadata'] });
  await page.evaluate(async () => {
    const ctx = document.getElementById('calendar').getContext('2d');
    for (let i = 0; i < 10; ++i) {
      await new Promise((r) => requestAnimationFrame(() => { ctx.drawImage(window.floorCopy, 0, 0); r(); }));
      await new Promise((r) => setTimeout(r, 40));
    }
  });
  const floor = frameTasks(Buffer.from(await page.tracing.stop()).toString("utf8"));
  await context.close();
  return { frames, floor };
}

(async () => {
  const server = await h.serve(h.site);
  const earlier = beforeSite && await h.serve(beforeSite);
  const browser = await h.launch();
  const frames = [], floor = [], old = [], oldFloor = [];
  try {
    const url = `${server.url}?today=2016-04-13&offline=no`;
    await dragRun(browser, url);  // warm the browser process
    for (let i = 0; i < runs; ++i) {
      const r = await dragRun(browser, url);
      frames.push(...r.frames);
      floor.push(...r.floor);
      if (!earlier) continue;
      const b = await dragRun(browser, `${earlier.url}?today=2016-04-13&offline=no`);
      old.push(...b.frames);
      oldFloor.push(...b.floor);
    }
  } finally {
    await browser.close();
    await server.stop();
    if (earlier) await earlier.stop();
  }
  const m = median(frames), f = median(floor);
  console.log(`drag frame on the page, ${runs} drags of 10 steps (390 x 844 at ${scale}x):`);
  console.log(`  every drawn frame (ms): ${frames.map((x) => x.toFixed(1)).join(' ')}`);
  console.log(`  drag frame's main-thread task   median ${m.toFixed(2)} ms, worst ${Math.max(...frames).toFixed(2)} ms`);
  console.log(`  floor: one whole-canvas copy    median ${f.toFixed(2)} ms  (${(m / f).toFixed(2)}x)`);
  if (earlier) {
    const mo = median(old), fo = median(oldFloor);
    console.log(`  before (${beforeSite}), in the same runs:`);
    console.log(`    drag frame's main-thread task median ${mo.toFixed(2)} ms, worst ${Math.max(...old).toFixed(2)} ms`);
    console.log(`    floor                         median ${fo.toFixed(2)} ms  (${(mo / fo).toFixed(2)}x)`);
  }
  console.log(`goal: drag frame at ${scale}x within ${goalMs} ms: ${m.toFixed(2)} ms ${m <= goalMs ? 'MET' : 'MISSED'}`);
})().catch((e) => { console.error(e); process.exit(1); });
