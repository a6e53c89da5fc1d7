// The page on an upright phone, played with the browser's touch events on the places the
// dump's view gives: a swipe sideways steps the month, a swipe down the year, a tap opens a
// day's card, the menu opens the chooser, its toggle, a preset and OK set the menu colour.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const phone = { width: 390, height: 844, deviceScaleFactor: 3 };
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const dumpOf = async (page) => JSON.parse(await page.evaluate(() => window.kestrilune.dump()));
const centre = (b) => ({ x: (b[0] + b[2]) / 2, y: (b[1] + b[3]) / 2 });

// What a phone shows upright, in canvas coordinates as a scenario plays it.
const menu = 'frame 6\npress 1220 697\nframe\nrelease 1220 697\nframe 20\n';  // the six bars all in
const views = [
  { name: 'december-2026', query: 'today=2026-12-23', script: 'frame\n' },
  { name: 'december-2026-markers', query: 'today=2026-12-23', script: 'key Space\nframe 2\n' },
  { name: 'april-2026', query: 'today=2026-04-15', script: 'frame\n' },
  { name: 'may-2016-tables', query: 'today=2016-05-10&calendar=tables', script: 'frame\n' },
  { name: 'menu', query: 'today=2026-12-23', script: menu },
  { name: 'chooser', query: 'today=2026-12-23', script: menu + 'press 1100 270\nframe\nrelease 1100 270\nframe 12\n' },
  { name: 'day-card', query: 'today=2026-12-23', script: 'frame\npress 450 300\nframe\nrelease 450 300\nframe 2\n' },
];

describe('upright on a phone', () => {
  let server, browser;
  before(async () => {
    server = await h.serve();
    browser = await h.launch();
  });
  after(async () => {
    await browser.close();
    await server.stop();
  });

  for (const lang of ['en', 'my']) {
    test(`at 390 x 844 x 3 in ${lang}, every text reads and lies on the screen`, async () => {
      const fs = require('node:fs');
      const path = require('node:path');
      const dir = path.join(h.site, '..', 'screenshots');
      fs.mkdirSync(dir, { recursive: true });
      for (const v of views) {
        const context = await browser.createBrowserContext();
        const page = await h.open(context, `${server.url}?${v.query}&lang=${lang}&offline=no`, phone);
        await page.evaluate((script) => window.kestrilune.run(script), v.script);
        await pause(100);
        await page.screenshot({ path: path.join(dir, `portrait-${v.name}-${lang}.png`) });
        const d = await dumpOf(page);
        assert.deepEqual([d.view.layout, d.view.width, d.view.height], ['portrait', 390, 844], v.name);
        const numerals = new Set(Array.from({ length: 37 }, (_, i) => JSON.stringify(d.view.boxes[`ED${i + 1}`])));
        for (const t of d.view.texts) {
          assert.ok(t.px >= 11, `${v.name}: ${JSON.stringify(t)}`);
          const [x0, y0, x1, y1] = t.box;
          assert.ok(x0 >= -0.5 && y0 >= -0.5 && x1 <= 390.5 && y1 <= 844.5, `${v.name}: off the screen ${JSON.stringify(t)}`);
          if (numerals.has(JSON.stringify(t.box)) && /^[0-9]+$/.test(t.text)) assert.ok(t.px >= 18, `${v.name}: ${JSON.stringify(t)}`);
        }
        assert.deepEqual(page.errors || [], [], v.name);
        await page.close();
        await context.close();
      }
    });
  }

  // The area that takes every touch is placed after the first picture: it must still come,
  // lie on the grid, and follow the phone turned sideways.
  test('the grid\'s touch area lies on the grid, upright and sideways', async () => {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, `${server.url}?today=2026-12-23&offline=no`, phone);
    for (const viewport of [phone, { width: 844, height: 390, deviceScaleFactor: 3 }]) {
      await page.setViewport(viewport);
      let d = await dumpOf(page);
      for (let i = 0; i < 50 && d.view.width !== viewport.width; ++i) {
        await pause(50);  // the resize reaches the calendar on its next frame
        d = await dumpOf(page);
      }
      const grid = d.view.boxes.Control;
      await page.waitForFunction((g) => {
        const b = document.getElementById('grid-touch').getBoundingClientRect();
        return [b.left, b.top, b.right, b.bottom].every((v, i) => Math.abs(v - g[i]) < 0.05);
      }, { timeout: 5000 }, grid);
    }
    await page.close();
    await context.close();
  });

  test('touch swipes and taps reach the month, the year, a card, the menu and the chooser', async () => {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, `${server.url}?today=2026-12-23&offline=no`, phone);
    const cdp = await page.createCDPSession();
    const touch = async (type, p) => {
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }] });
      await pause(60);  // a few frames between the steps
    };
    const swipe = async (from, dx, dy) => {
      await touch('touchStart', from);
      for (let i = 1; i <= 5; ++i) await touch('touchMove', { x: from.x + dx * i / 5, y: from.y + dy * i / 5 });
      await touch('touchEnd', { x: from.x + dx, y: from.y + dy });
      await pause(200);
    };
    const tap = async (p) => {
      await touch('touchStart', p);
      await touch('touchEnd', p);
      await pause(250);
    };
    let d = await dumpOf(page);
    assert.deepEqual([d.view.layout, d.view.width, d.view.height], ['portrait', 390, 844]);
    const grid = d.view.boxes.Control;
    const cell = { w: (grid[2] - grid[0]) / 7, h: (grid[3] - grid[1]) / 6 };
    const mid = centre(d.view.boxes.CF17);

    // Less than half an upright cell sideways never steps; a cell and a half does.
    await swipe(mid, -cell.w * 0.45, 0);
    d = await dumpOf(page);
    assert.deepEqual([d.shared.year, d.shared.month], [2026, 12], 'a short drag stepped');
    await swipe(mid, -cell.w * 1.5, 0);
    d = await dumpOf(page);
    assert.deepEqual([d.shared.year, d.shared.month], [2027, 1], 'the swipe to the left shows the next month');
    await swipe({ x: mid.x, y: grid[1] + cell.h * 0.5 }, 0, cell.h * 3);
    d = await dumpOf(page);
    assert.deepEqual([d.shared.year, d.shared.month], [2026, 1], 'the swipe down shows the year before');

    // A tap on the 15th opens its card; a second tap closes it.
    const day = d.elements.find((e) => e.kind === 'ED' && e.frame === 15 && e.opacity === 1);
    await tap(centre(d.view.boxes[day.id.replace('ED', 'CF')]));
    d = await dumpOf(page);
    const card = d.elements.find((e) => e.id === 'DayCard');
    assert.ok(card.shows && card.shows[0].includes('15'), `the card of the 15th: ${JSON.stringify(card.shows)}`);
    const sheet = d.view.boxes.DayCard;
    assert.ok(sheet[0] >= 0 && sheet[2] <= 390 && sheet[3] <= 844, `the sheet lies on the screen: ${sheet}`);
    for (const t of d.view.texts.filter((t) => card.shows.includes(t.text))) assert.ok(t.px >= 11, JSON.stringify(t));
    await tap(centre(d.view.boxes[day.id.replace('ED', 'CF')]));

    // The menu, its colours entry, a preset swatch and OK.
    await tap(centre(d.view.boxes.Main_Menu));
    await pause(400);
    d = await dumpOf(page);
    assert.equal(d.shared.menu, 1, 'the menu opened');
    const colours = d.elements.find((e) => e.kind === 'menuText' && e.shows === 'Colours');
    const bar = d.view.boxes[colours.id];
    assert.ok(bar[0] >= 0 && bar[2] <= 390.5, `the bar lies on the screen: ${bar}`);
    await tap(centre(bar));
    await pause(300);
    d = await dumpOf(page);
    assert.equal(d.shared.changecolor, 1, 'the chooser opened');
    const before = d.shared.c_Menucolor;
    await tap(centre(d.view.boxes.Choice_Color));  // from the text colour to the menu colour
    await tap(centre(d.view.boxes.C3));
    await tap(centre(d.view.boxes.OK_color));
    await pause(300);
    d = await dumpOf(page);
    assert.equal(d.shared.changecolor, 0, 'OK closed the chooser');
    assert.notDeepEqual(d.shared.c_Menucolor, before, 'the preset took');
    assert.deepEqual(page.errors || [], []);
    await page.close();
    await context.close();
  });
});
