// The page in headless Chromium: the same dumps as the desktop, touch, saved state, offline
// start and the look at phone and desktop sizes.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness.js');
const { today, scenarios } = require('./scenarios.js');

const viewport = { width: 1280, height: 800 };

// Where a canvas point lands in the page's CSS pixels (the page letterboxes like the window).
function onPage(vp, x, y) {
  const scale = Math.max(1, Math.floor(Math.min(vp.width / 1260, vp.height / 720) * 45 + 1e-9)) / 45;
  return { x: Math.floor((vp.width - Math.round(1260 * scale)) / 2) + x * scale,
           y: Math.floor((vp.height - Math.round(720 * scale)) / 2) + y * scale };
}

async function freshPage(browser, url) {
  const page = await h.open(browser, url, viewport);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await h.firstFrame(page);
  return page;
}

const dumpOf = async (page) => JSON.parse(await page.evaluate(() => window.kestrilune.dump()));

describe('the page', () => {
  let server, browser, url;
  before(async () => {
    server = await h.serve();
    browser = await h.launch();
    url = `${server.url}?today=${today}&offline=no`;
  });
  after(async () => {
    await browser.close();
    await server.stop();
  });

  for (const s of scenarios) {
    test(`plays ${s.name} as the desktop does`, async () => {
      const native = h.nativeDump(s.script, today, s.settings);
      assert.ok(s.check(JSON.parse(native)), `the scenario does not reach its aim natively: ${s.name}`);
      const query = Object.entries(s.settings || {}).map(([k, v]) => `&${k}=${encodeURIComponent(v)}`).join('');
      const page = await freshPage(browser, url + query);
      await page.evaluate((script) => { localStorage.clear(); return window.kestrilune.run(script); }, s.script);
      assert.equal(await page.evaluate(() => window.kestrilune.dump()), native);
      assert.deepEqual(page.errors || [], []);
      await page.close();
    });
  }

  test('a bad scenario line is refused with its line number', async () => {
    const page = await h.open(browser, url, viewport);
    const error = await page.evaluate(() => window.kestrilune.run('frame\njump 1 2\n').then(() => '', (e) => e.message));
    assert.match(error, /^script line 2: /);
    await page.close();
  });

  // A save cut before it was put in place leaves the value under the second key only.
  const reloads = [
    { name: 'a reload restores what was saved', before: () => {} },
    { name: 'a save cut before it was put in place is still found', before: () => {
      localStorage.setItem('Calendar.dat.new', localStorage.getItem('Calendar.dat'));
      localStorage.removeItem('Calendar.dat');
    } },
  ];
  for (const r of reloads) {
    test(r.name, async () => {
      const page = await freshPage(browser, url);
      const menu = scenarios.find((s) => s.name.startsWith('the menu'));
      await page.evaluate((script) => window.kestrilune.run(script), menu.script);
      const saved = (await dumpOf(page)).shared.c_Menucolor;
      assert.notDeepEqual(saved, [0, 0, 255]);
      await page.evaluate(r.before);
      await page.reload();
      await h.firstFrame(page);
      assert.deepEqual((await dumpOf(page)).shared.c_Menucolor, saved);
      await page.close();
    });
  }

  test('a touch drag steps to the next month', async () => {
    const page = await freshPage(browser, url);
    const cdp = await page.createCDPSession();
    const touch = async (type, x, y) => {
      const p = onPage(viewport, x, y);
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }] });
      await new Promise((r) => setTimeout(r, 60));  // a few frames between the steps
    };
    await touch('touchStart', 700, 400);
    for (const x of [650, 600, 550, 500, 450]) await touch('touchMove', x, 400);
    await touch('touchEnd', 450, 400);
    await new Promise((r) => setTimeout(r, 200));
    const d = await dumpOf(page);
    assert.deepEqual([d.shared.year, d.shared.month], [2016, 5]);
    await page.close();
  });

  // The link button hands http and https addresses to a new tab and refuses the rest.
  const links = [
    { url: 'https://example.org/calendar', opened: ['https://example.org/calendar'] },
    { url: 'javascript:alert(1)', opened: [] },
  ];
  for (const l of links) {
    test(`the link button with ${l.url}`, async () => {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      await page.evaluateOnNewDocument(() => {
        window.openedByPage = [];
        window.open = (u) => { window.openedByPage.push(u); return {}; };
      });
      await page.goto(`${url}&link_url=${encodeURIComponent(l.url)}`);
      await h.firstFrame(page);
      const at = onPage(viewport, 618, 696);
      await page.mouse.click(at.x, at.y);
      await new Promise((r) => setTimeout(r, 200));
      assert.deepEqual(await page.evaluate(() => window.openedByPage), l.opened);
      await page.close();
    });
  }

  test('an unchanged picture is not drawn again', async () => {
    const page = await freshPage(browser, url);
    const drawn = () => page.evaluate(() => window.kestrilune.drawn());
    await new Promise((r) => setTimeout(r, 300));
    const idle = await drawn();
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await drawn(), idle, 'frames drawn while nothing changed');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((n) => window.kestrilune.drawn().then((d) => d > n), {}, idle);
    await page.close();
  });

  // The first picture paints its frames straight onto the canvas; later ones copy them from
  // the strip canvases they were painted into meanwhile. Both must be the same picture.
  test('a month drawn again from painted frames looks as when first drawn', async () => {
    const page = await h.open(browser, url, { width: 390, height: 844, deviceScaleFactor: 3 });
    const settle = () => new Promise((r) => setTimeout(r, 1500));
    const grab = (name) => page.evaluate((n) => {
      const c = document.getElementById('calendar');
      window[n] = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    }, name);
    await settle();
    await grab('first');
    await page.keyboard.press('ArrowRight');
    await settle();
    await page.keyboard.press('ArrowLeft');
    await settle();
    await grab('again');
    const worst = await page.evaluate(() => {
      let most = 0, at = -1;
      for (let i = 0; i < window.first.length; ++i) {
        const d = Math.abs(window.first[i] - window.again[i]);
        if (d > most) { most = d; at = i; }
      }
      const w = document.getElementById('calendar').width;
      return { most, x: (at >> 2) % w, y: Math.floor((at >> 2) / w) };
    });
    assert.ok(worst.most <= 4, `differs by ${worst.most} at ${worst.x},${worst.y}`);
    await page.close();
  });

  // The month shown and saved again, and the page still running.
  const backs = [
    { name: 'Escape', go: (page) => page.keyboard.press('Escape') },
    { name: 'the browser\'s back gesture', go: (page) => page.evaluate(() => history.back()) },
  ];
  for (const b of backs) {
    test(`${b.name} is the back key: it saves and shows the current month`, async () => {
      const page = await freshPage(browser, url);
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => window.kestrilune.dump().then((d) => JSON.parse(d).shared.month === 6));
      await page.evaluate(() => localStorage.removeItem('Calendar.dat'));
      await b.go(page);
      await page.waitForFunction(() => localStorage.getItem('Calendar.dat') !== null, { timeout: 5000 });
      const d = await dumpOf(page);
      assert.deepEqual([d.shared.month, d.quit], [4, false]);
      assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('Calendar.dat'))).shared.month, 4);
      assert.ok(page.url().startsWith(server.url), 'the page stays');
      await page.close();
    });
  }

  test('a damaged saved state is kept aside and the page starts fresh', async () => {
    const page = await freshPage(browser, url);
    await page.evaluate(() => localStorage.setItem('Calendar.dat', '{"version": 1, "shared": '));
    await page.reload();
    await h.firstFrame(page);
    const kept = await page.evaluate(() => [localStorage.getItem('Calendar.dat.bad'), localStorage.getItem('Calendar.dat')]);
    assert.equal(kept[0], '{"version": 1, "shared": ');
    assert.doesNotThrow(() => JSON.parse(kept[1]));
    const d = await dumpOf(page);
    assert.deepEqual([d.shared.year, d.shared.month], [2016, 4]);
    await page.close();
  });

  // Phone portrait and landscape at a phone's density, and a desktop window.
  const shots = [
    { name: 'portrait-390x844', vp: { width: 390, height: 844, deviceScaleFactor: 3 } },
    { name: 'landscape-844x390', vp: { width: 844, height: 390, deviceScaleFactor: 3 } },
    { name: 'desktop-1280x800', vp: { width: 1280, height: 800, deviceScaleFactor: 1 } },
  ];
  for (const s of shots) {
    test(`fills a ${s.name} screen letterboxed and at its pixel density`, async () => {
      const page = await h.open(browser, url, s.vp);
      const dir = path.join(h.site, '..', 'screenshots');
      fs.mkdirSync(dir, { recursive: true });
      await page.screenshot({ path: path.join(dir, `${s.name}.png`) });
      const probe = await page.evaluate((points) => {
        const c = document.getElementById('calendar');
        const ctx = c.getContext('2d');
        const dpr = window.devicePixelRatio;
        return { size: [c.width, c.height], px: points.map((p) => Array.from(ctx.getImageData(Math.round(p.x * dpr), Math.round(p.y * dpr), 1, 1).data.slice(0, 3))) };
      }, [onPage(s.vp, 630, 20), onPage(s.vp, 630, 160), { x: 1, y: 1 }]);
      assert.deepEqual(probe.size, [s.vp.width * s.vp.deviceScaleFactor, s.vp.height * s.vp.deviceScaleFactor]);
      const [header, cell, corner] = probe.px;
      assert.ok(header[2] > 200 && header[0] < 60 && header[1] < 60, `header is the menu colour: ${header}`);
      assert.ok(cell.every((v) => v > 200), `a cell is light: ${cell}`);
      if (s.vp.width / s.vp.height !== 1260 / 720) assert.deepEqual(corner, [0x0e, 0x11, 0x17], 'the letterbox band');
      await page.close();
    });
  }
});

describe('installed', () => {
  test('is installable, and after one visit a reload without the network still draws the calendar', async () => {
    const server = await h.serve();
    const browser = await h.launch();
    try {
      const page = await h.open(browser, `${server.url}?today=${today}`, viewport);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      const cdp = await page.createCDPSession();
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      await server.stop();
      await page.setOfflineMode(true);
      await page.reload();
      await h.firstFrame(page);
      const d = await dumpOf(page);
      assert.deepEqual([d.shared.year, d.shared.month], [2016, 4]);
      assert.ok(d.elements.length > 100);
    } finally {
      await browser.close();
    }
  });
});
