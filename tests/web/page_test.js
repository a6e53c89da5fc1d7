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

// A page in a browser context of its own: its storage starts empty and no other page's
// leaving saves into it.
async function freshPage(browser, url, vp = viewport) {
  const context = await browser.createBrowserContext();
  const page = await h.open(context, url, vp);
  const close = page.close.bind(page);
  page.close = async () => { await close(); await context.close(); };
  return page;
}

// Changes the storage in the next document before the calendar starts (the page leaving saves,
// so a change made before the reload would be overwritten).
async function reloadWith(page, change, arg) {
  const { identifier } = await page.evaluateOnNewDocument(change, arg);
  await page.reload();
  await h.firstFrame(page);
  await page.removeScriptToEvaluateOnNewDocument(identifier);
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
      // The same dump but for where the picture went (the page's viewport is not the canvas).
      const onPageDump = JSON.parse(await page.evaluate(() => window.kestrilune.dump()));
      const nativeDump = JSON.parse(native);
      assert.equal(onPageDump.view.layout, 'landscape');
      delete onPageDump.view;
      delete nativeDump.view;
      assert.deepEqual(onPageDump, nativeDump);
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
  // A save cut after it was put under the second key, with Calendar.dat damaged, reads the second key first.
  const reloads = [
    { name: 'a reload restores what was saved', before: () => {} },
    { name: 'a save cut before it was put in place is still found', before: () => {
      localStorage.setItem('Calendar.dat.new', localStorage.getItem('Calendar.dat'));
      localStorage.removeItem('Calendar.dat');
    } },
    { name: 'a whole save under the second key wins over a damaged Calendar.dat', before: () => {
      localStorage.setItem('Calendar.dat.new', localStorage.getItem('Calendar.dat'));
      localStorage.setItem('Calendar.dat', '{"version": 1, "shared": ');
    } },
  ];
  for (const r of reloads) {
    test(r.name, async () => {
      const page = await freshPage(browser, url);
      const menu = scenarios.find((s) => s.name.startsWith('the menu'));
      await page.evaluate((script) => window.kestrilune.run(script), menu.script);
      const saved = (await dumpOf(page)).shared.c_Menucolor;
      assert.notDeepEqual(saved, [0, 0, 255]);
      await reloadWith(page, r.before);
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
    { url: 'HTTPS://Example.org/Calendar', opened: ['HTTPS://Example.org/Calendar'] },
    { url: 'javascript:alert(1)', opened: [] },
    { url: 'https://example.org/a b', opened: [] },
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

  // While a finger drags the handle, the calendar under it is put back from a kept copy and
  // only the handle drawn again: frames drawn so (the third, seventh and tenth step of 15 px)
  // must look as the same frame drawn whole.
  test('a drag frame drawn over the kept calendar looks as when drawn whole', async () => {
    const vp = { width: 390, height: 844, deviceScaleFactor: 3 };
    const page = await h.open(browser, url, vp);
    const frames = () => new Promise((r) => setTimeout(r, 80));
    const grab = (name) => page.evaluate((n) => {
      const c = document.getElementById('calendar');
      window[n] = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    }, name);
    const worst = () => page.evaluate(() => {
      let most = 0;
      for (let i = 0; i < window.kept.length; ++i) most = Math.max(most, Math.abs(window.kept[i] - window.whole[i]));
      return most;
    });
    await new Promise((r) => setTimeout(r, 1500));  // the strips painted
    const at = (i) => onPage(vp, 600, 300 + 15 * i);
    await page.mouse.move(at(0).x, at(0).y);
    await page.mouse.down();
    await frames();
    for (let i = 1; i <= 10; ++i) {
      await page.mouse.move(at(i).x, at(i).y);
      await frames();
      if (![3, 7, 10].includes(i)) continue;
      await grab('kept');
      await page.evaluate(() => window.kestrilune.redraw());
      await frames();
      await grab('whole');
      assert.ok(await worst() <= 4, `step ${i} differs`);
    }
    await page.mouse.up();
    await page.close();
  });

  // The month shown and saved again, and the page still running.
  const hide = (page) => page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const backs = [
    { name: 'Escape', go: (page) => page.keyboard.press('Escape') },
    { name: 'the browser\'s back gesture', go: (page) => page.evaluate(() => history.back()) },
    { name: 'hiding the page', go: hide },
    { name: 'the page hidden for a page of the browser\'s history', go: (page) => page.evaluate(() => {
      window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
      window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
    }) },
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
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => window.kestrilune.dump().then((d) => JSON.parse(d).shared.month === 5));
      await page.close();
    });
  }

  test('a page left shows the month of the day it was left on at the next visit', async () => {
    const context = await browser.createBrowserContext();
    try {
      const visit = async (day) => {
        const page = await h.open(context, `${server.url}?today=${day}&offline=no`, viewport);
        const d = await dumpOf(page);
        await page.goto('about:blank');  // leaving the page
        await page.close();
        return [d.shared.year, d.shared.month];
      };
      assert.deepEqual(await visit('2026-12-25'), [2026, 12]);
      assert.deepEqual(await visit('2027-01-05'), [2026, 12], 'a start in a later month shows the saved month');
      assert.deepEqual(await visit('2027-01-05'), [2027, 1]);
    } finally {
      await context.close();
    }
  });

  // Kept aside as the browser holds it, unit for unit; refused as the desktop refuses it. The
  // damaged value is made and compared in the page: a lone surrogate does not cross to node intact.
  for (const kind of ['cut JSON', 'a NUL and more after a whole save', 'lone UTF-16 surrogates']) {
    test(`a saved state with ${kind} is kept aside unchanged and the page starts fresh`, async () => {
      const page = await freshPage(browser, url);
      await page.waitForFunction(() => localStorage.getItem('Calendar.dat') !== null);
      await reloadWith(page, (k) => {
        const good = localStorage.getItem('Calendar.dat');
        const bad = k === 'cut JSON' ? '{"version": 1, "shared": '
          : k.startsWith('a NUL') ? good + '\u0000garbage'
            : good.replace('"shared"', '"\uD800shared"') + '\uDC00';
        localStorage.setItem('Calendar.dat', bad);
        sessionStorage.setItem('damaged', bad);
      }, kind);
      const kept = await page.evaluate(() => ({
        unchanged: localStorage.getItem('Calendar.dat.bad') === sessionStorage.getItem('damaged'),
        fresh: localStorage.getItem('Calendar.dat'),
      }));
      assert.ok(kept.unchanged, 'kept aside as it was');
      assert.doesNotThrow(() => JSON.parse(kept.fresh));
      const d = await dumpOf(page);
      assert.deepEqual([d.shared.year, d.shared.month], [2016, 4]);
      await page.close();
    });
  }

  test('a long bad today is quoted on one bounded line', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(`${server.url}?offline=no&today=${'9'.repeat(60000)}%0Ax`);
    await h.firstFrame(page);
    const warning = lines.filter((l) => l.includes('ignoring today='));
    assert.equal(warning.length, 1);
    assert.ok(warning[0].length < 400 && !warning[0].includes('\n'), warning[0].slice(0, 100));
    await context.close();
  });

  // Phone portrait and landscape at a phone's density, and a desktop window.
  const shots = [
    { name: 'portrait-390x844', vp: { width: 390, height: 844, deviceScaleFactor: 3 } },
    { name: 'landscape-844x390', vp: { width: 844, height: 390, deviceScaleFactor: 3 } },
    { name: 'desktop-1280x800', vp: { width: 1280, height: 800, deviceScaleFactor: 1 } },
  ];
  for (const s of shots) {
    const upright = s.vp.height > s.vp.width;
    test(`fills a ${s.name} screen ${upright ? 'laid out upright' : 'letterboxed'} and at its pixel density`, async () => {
      const page = await h.open(browser, url, s.vp);
      const dir = path.join(h.site, '..', 'screenshots');
      fs.mkdirSync(dir, { recursive: true });
      await page.screenshot({ path: path.join(dir, `${s.name}.png`) });
      const view = (await dumpOf(page)).view;
      assert.deepEqual([view.layout, view.width, view.height], [upright ? 'portrait' : 'landscape', s.vp.width, s.vp.height]);
      // The same places of the picture: in the header's top, and a quarter down a first-row cell.
      const within = (b, fx, fy) => ({ x: b[0] + (b[2] - b[0]) * fx, y: b[1] + (b[3] - b[1]) * fy });
      const points = upright ? [within(view.boxes.Header, 0.45, 20 / 138), within(view.boxes.CF4, 0.5, 25 / 90), { x: 1, y: 1 }]
        : [onPage(s.vp, 630, 20), onPage(s.vp, 630, 160), { x: 1, y: 1 }];
      const probe = await page.evaluate((points) => {
        const c = document.getElementById('calendar');
        const ctx = c.getContext('2d');
        const dpr = window.devicePixelRatio;
        return { size: [c.width, c.height], px: points.map((p) => Array.from(ctx.getImageData(Math.round(p.x * dpr), Math.round(p.y * dpr), 1, 1).data.slice(0, 3))) };
      }, points);
      assert.deepEqual(probe.size, [s.vp.width * s.vp.deviceScaleFactor, s.vp.height * s.vp.deviceScaleFactor]);
      const [header, cell, corner] = probe.px;
      assert.ok(header[2] > 200 && header[0] < 60 && header[1] < 60, `header is the menu colour: ${header}`);
      assert.ok(cell.every((v) => v > 200), `a cell is light: ${cell}`);
      if (upright) assert.ok(corner[2] > 200 && corner[0] < 60, `the header reaches the corner, no letterbox band: ${corner}`);
      else if (s.vp.width / s.vp.height !== 1260 / 720) assert.deepEqual(corner, [0x0e, 0x11, 0x17], 'the letterbox band');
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
