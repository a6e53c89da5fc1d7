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
