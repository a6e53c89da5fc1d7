// The page for screen readers and keyboards: the accessibility tree that Chromium builds from
// the outline, the keyboard calendar with its ring on the canvas, and axe-core's rules.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const h = require('./harness.js');

const desktop = { width: 1280, height: 800 };
const phone = { width: 390, height: 844 };

// Every node of the tree with `role`.
function nodes(tree, role, out = []) {
  if (tree.role === role) out.push(tree);
  for (const c of tree.children || []) nodes(c, role, out);
  return out;
}
const tree = (page) => page.accessibility.snapshot({ interestingOnly: false });
const dumpOf = async (page) => JSON.parse(await page.evaluate(() => window.kestrilune.dump()));
const settle = () => new Promise((r) => setTimeout(r, 150));

describe('the outline', () => {
  let server, browser;
  before(async () => {
    server = await h.serve();
    browser = await h.launch();
  });
  after(async () => {
    await browser.close();
    await server.stop();
  });

  async function visit(today, lang, vp = desktop) {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, `${server.url}?today=${today}&lang=${lang}&offline=no`, vp);
    const close = page.close.bind(page);
    page.close = async () => { await close(); await context.close(); };
    await settle();
    return page;
  }

  const months = [
    { today: '2026-12-25', lang: 'en', title: 'Kestrilune — December 2026', heading: 'December 2026',
      caption: 'December 2026, ME 1388, Tazaungmon–Nadaw', neighbour: /previous month|next month/,
      cell: 'Friday, 25 December 2026, Nadaw waning 1, Christmas Day, public holiday',
      buttons: ['Today', 'Markers', 'Share', 'Menu'] },
    { today: '2026-12-25', lang: 'my', title: 'Kestrilune — ဒီဇင်ဘာ ၂၀၂၆', heading: 'ဒီဇင်ဘာ ၂၀၂၆',
      neighbour: /ယခင်လ|နောက်လ/,
      cell: '၂၀၂၆ ခုနှစ်၊ ဒီဇင်ဘာလ ၂၅ ရက် (သောကြာနေ့)၊ နတ်တော်လဆုတ် ၁ ရက်၊ ခရစ္စမတ်နေ့၊ အများပြည်သူ အလုပ်ပိတ်ရက်',
      buttons: ['ယနေ့', 'အမှတ်အသားများ', 'မျှဝေရန်', 'မီနူး'] },
    { today: '2016-05-21', lang: 'en', title: 'Kestrilune — May 2016', heading: 'May 2016',
      caption: 'May 2016, ME 1378, Tagu–Kason', neighbour: /previous month|next month/,
      cell: 'Saturday, 21 May 2016, Kason full moon, Full Moon of Kason (Buddha Day), public holiday',
      buttons: ['Today', 'Markers', 'Share', 'Menu'] },
    { today: '2016-05-21', lang: 'my', title: 'Kestrilune — မေ ၂၀၁၆', heading: 'မေ ၂၀၁၆', neighbour: /ယခင်လ|နောက်လ/,
      buttons: ['ယနေ့', 'အမှတ်အသားများ', 'မျှဝေရန်', 'မီနူး'] },
  ];
  for (const m of months) {
    test(`names ${m.heading} in ${m.lang}: heading, grid, every day and the buttons`, async () => {
      const page = await visit(m.today, m.lang);
      const t = await tree(page);
      assert.equal(t.name, m.title);
      assert.equal(await page.evaluate(() => document.documentElement.lang), m.lang);
      assert.deepEqual(nodes(t, 'heading').map((n) => [n.name, n.level]), [[m.heading, 1]]);
      assert.equal(nodes(t, 'main').length, 1);
      const [grid] = nodes(t, 'grid');
      if (m.caption) assert.equal(grid.name, m.caption);
      assert.ok(grid.name.startsWith(m.heading), grid.name);
      const cells = nodes(grid, 'gridcell').map((n) => n.name);
      assert.equal(cells.length, 37);
      assert.equal(cells.filter((n) => !m.neighbour.test(n)).length, 31, 'the days of the month');
      if (m.cell) assert.ok(cells.includes(m.cell), `no cell named ${m.cell}`);
      assert.deepEqual(nodes(t, 'button').map((n) => n.name), m.buttons);
      await page.close();
    });
  }

  test('after a swipe the grid names the new month; after a tap the card region reads the card', async () => {
    const page = await visit('2026-12-25', 'en');
    await page.mouse.move(700, 440);  // a swipe to the left: the next month
    await page.mouse.down();
    for (const x of [650, 600, 550, 500, 450]) {
      await page.mouse.move(x, 440);
      await new Promise((r) => setTimeout(r, 40));
    }
    await page.mouse.up();
    await page.waitForFunction(() => document.title === 'Kestrilune — January 2027');
    const [grid] = nodes(await tree(page), 'grid');
    assert.ok(nodes(grid, 'gridcell').some((n) => n.name.startsWith('Friday, 1 January 2027, ')));
    // A tap on the 1st: cell 6 (Friday of the first row), as on the canvas.
    await page.mouse.click(10 + 990, 40 + 180);
    await page.waitForFunction(() => document.querySelector('#kl-card p') !== null);
    const card = await page.evaluate(() => {
      const c = document.getElementById('kl-card');
      return { live: c.getAttribute('aria-live'), lines: [...c.querySelectorAll('p')].map((p) => p.textContent) };
    });
    const shown = (await dumpOf(page)).elements.find((e) => e.id === 'DayCard').shows;
    assert.equal(card.live, 'polite');
    assert.deepEqual(card.lines, shown);
    assert.equal(card.lines[0], 'Friday, 1 January 2027');
    const region = nodes(await tree(page), 'region').find((n) => n.name === 'Friday, 1 January 2027');
    assert.ok(region, 'the card is a region named by its date');
    // A screen reader's click on a cell opens that day's card.
    await page.evaluate(() => document.getElementById('kl-cell-7').click());
    await page.waitForFunction(() => document.querySelector('#kl-card p').textContent === 'Saturday, 2 January 2027');
    await page.close();
  });

  // The focus ring: the dark ring's colour on the border of the focused cell of the canvas.
  const ringAt = (page, k) => page.evaluate((k) => {
    const x = 10 + ((k - 1) % 7) * 180 + 90, y = 40 + 135 + Math.floor((k - 1) / 7) * 90 + 1;
    return Array.from(document.getElementById('calendar').getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
  }, k);
  const focusDay = async (page) => {
    const d = await dumpOf(page);
    const focus = await page.evaluate(() => {
      const g = document.getElementById('kl-grid');
      const cell = document.getElementById(g.getAttribute('aria-activedescendant'));
      return cell ? cell.textContent : null;
    });
    return [d.shared.year, d.shared.month, focus && focus.split(', ').slice(0, 2).join(', ')];
  };

  test('the keyboard walks the grid across months and years and opens the day\'s card', async () => {
    const page = await visit('2026-12-25', 'en');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'kl-grid', 'Tab reaches the grid first');
    await settle();
    assert.deepEqual(await focusDay(page), [2026, 12, 'Friday, 25 December 2026']);
    assert.deepEqual(await ringAt(page, 27), [0x0e, 0x11, 0x17], 'the ring around the 25th');
    const walk = [
      ['ArrowRight', [2026, 12, 'Saturday, 26 December 2026']],
      ['ArrowDown', [2027, 1, 'Saturday, 2 January 2027']],
      ['ArrowUp', [2026, 12, 'Saturday, 26 December 2026']],
      ['ArrowRight', [2026, 12, 'Sunday, 27 December 2026']],
      ['ArrowLeft', [2026, 12, 'Saturday, 26 December 2026']],
      ['PageDown', [2027, 12, 'Sunday, 26 December 2027']],
      ['PageUp', [2026, 12, 'Saturday, 26 December 2026']],
    ];
    for (const day of [27, 28, 29, 30, 31]) walk.push(['ArrowRight', [2026, 12, `${['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday'][day - 27]}, ${day} December 2026`]]);
    walk.push(['ArrowRight', [2027, 1, 'Friday, 1 January 2027']]);
    for (const [key, want] of walk) {
      await page.keyboard.press(key);
      await settle();
      assert.deepEqual(await focusDay(page), want, `after ${key}`);
    }
    assert.notDeepEqual(await ringAt(page, 27), [0x0e, 0x11, 0x17], 'the ring left the old cell');
    await page.keyboard.press('Enter');
    await settle();
    assert.equal((await dumpOf(page)).elements.find((e) => e.id === 'DayCard').shows[0], 'Friday, 1 January 2027');
    await page.keyboard.press('Escape');
    await settle();
    const d = await dumpOf(page);
    assert.equal(d.elements.find((e) => e.id === 'DayCard').shows, null, 'Escape closes the card');
    assert.deepEqual([d.shared.year, d.shared.month], [2027, 1], 'and is no back key while a card is open');
    await page.keyboard.press('Home');
    await settle();
    assert.deepEqual(await focusDay(page), [2026, 12, 'Friday, 25 December 2026']);
    await page.close();
  });

  test('the chooser by its outline: a slider moves its knob and OK takes the colour', async () => {
    const page = await visit('2026-12-25', 'en');
    await states.chooser(page);
    const names = await page.evaluate(() => [...document.querySelectorAll('#kl-chooser button, #kl-chooser label')].map((e) => e.textContent));
    assert.deepEqual(names.slice(0, 2), ['Text colour', 'Colour 1']);
    assert.deepEqual(names.slice(-4), ['Red', 'Green', 'Blue', 'OK']);
    // A screen reader's user may set a slider and press OK before the next frame: both count.
    await page.evaluate(() => {
      const red = document.querySelector('#kl-chooser input[type=range]');
      red.value = '200';
      red.dispatchEvent(new Event('input'));
      document.querySelector('[data-id="OK_color"]').click();
    });
    await page.waitForFunction(() => document.getElementById('kl-chooser').hidden);
    const d = await dumpOf(page);
    assert.equal(d.elements.find((e) => e.id === 'col_select1').x, 830);
    assert.equal(d.shared.changecolor, 0);
    assert.ok([d.shared.c_Menucolor[0], d.shared.c_MenuTextcolor[0]].includes(200), 'the red channel taken');
    await page.close();
  });

  test('with prefers-reduced-motion the menu stands at its end position at once', async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport(desktop);
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await page.goto(`${server.url}?today=2026-12-25&offline=no`);
      await h.firstFrame(page);
      const bars = () => page.evaluate(() => window.kestrilune.dump().then((t) => {
        const d = JSON.parse(t);
        return { menu: d.shared.menu, x: d.elements.filter((e) => /^M[BT]\d$/.test(e.id)).map((e) => e.x) };
      }));
      const atRest = (await bars()).x;
      await page.evaluate(() => document.querySelector('[data-id="Main_Menu"]').click());
      // The first picture in which the menu has moved is its last.
      await page.waitForFunction((rest) => window.kestrilune.dump().then((t) => JSON.stringify(JSON.parse(t).elements
        .filter((e) => /^M[BT]\d$/.test(e.id)).map((e) => e.x)) !== JSON.stringify(rest)), {}, atRest);
      const first = await bars();
      await new Promise((r) => setTimeout(r, 600));
      const end = await bars();
      assert.notDeepEqual(end.x, atRest, 'the menu opened');
      assert.deepEqual(first.x, end.x);
    } finally {
      await context.close();
    }
  });

  test('the document: description, zoom allowed, icons for every home screen, kept offline', async () => {
    const page = await visit('2026-12-25', 'en');
    const doc = await page.evaluate(() => ({
      description: document.querySelector('meta[name=description]').content,
      viewport: document.querySelector('meta[name=viewport]').content,
      apple: document.querySelector('link[rel=apple-touch-icon]').href,
    }));
    assert.ok(doc.description.length > 50);
    assert.doesNotMatch(doc.viewport, /user-scalable|maximum-scale/);
    const manifest = JSON.parse(fs.readFileSync(`${h.site}/manifest.webmanifest`, 'utf8'));
    assert.ok(manifest.description && manifest.lang && manifest.theme_color);
    const png = manifest.icons.filter((i) => i.type === 'image/png');
    assert.deepEqual(png.map((i) => `${i.sizes} ${i.purpose}`).sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
    // Each picture is a PNG of the size it claims; the apple-touch-icon is 180 px.
    const sizes = await page.evaluate((files) => Promise.all(files.map((f) => new Promise((done) => {
      const img = new Image();
      img.onload = () => done(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => done('missing');
      img.src = f;
    }))), png.map((i) => i.src).concat([doc.apple]));
    assert.deepEqual(sizes, png.map((i) => i.sizes).concat(['180x180']));
    const worker = fs.readFileSync(`${h.site}/sw.js`, 'utf8');
    for (const f of png.map((i) => i.src).concat(['apple-touch-icon.png'])) assert.ok(worker.includes(`'./${f}'`), `${f} kept offline`);
    await page.close();
  });

  // The states a person reaches with the buttons of the outline.
  const states = {
    month: async () => {},
    menu: (page) => page.evaluate(() => document.querySelector('[data-id="Main_Menu"]').click()),
    chooser: async (page) => {
      await page.evaluate(() => document.querySelector('[data-id="Main_Menu"]').click());
      await page.waitForFunction(() => document.querySelector('#kl-menu button') !== null);
      // The chooser's entry is a button; the name and version are read, not pressed.
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#kl-menu > *')].map((e) => e.tagName)), ['BUTTON', 'P']);
      await page.evaluate(() => document.querySelector('#kl-menu button').click());
      await page.waitForFunction(() => !document.getElementById('kl-chooser').hidden);
    },
    card: async (page) => {
      await page.focus('#kl-grid');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelector('#kl-card p') !== null);
    },
  };
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const lang of ['en', 'my']) {
    for (const [vpName, vp] of [['390x844', phone], ['1280x800', desktop]]) {
      test(`axe finds nothing in ${lang} at ${vpName}, with the menu, the chooser and a card`, async () => {
        const page = await visit('2026-12-25', lang, vp);
        await page.evaluate(axe);
        for (const [name, reach] of Object.entries(states)) {
          await page.reload();
          await h.firstFrame(page);
          await reach(page);
          await new Promise((r) => setTimeout(r, 400));  // the menu's slide
          if (name === 'chooser') assert.ok(await page.evaluate(() => document.querySelectorAll('#kl-chooser input[type=range]').length === 3));
          await page.evaluate(axe);
          const found = await page.evaluate(() => window.axe.run(document).then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`)));
          assert.deepEqual(found, [], `${name}`);
        }
        await page.close();
      });
    }
  }
});
