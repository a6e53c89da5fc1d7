// Where the page's first frame waits, against the empty page, from navigation start: each
// file's request and response (Resource Timing), the page's marks, and from the browser's trace
// the scripts' runs, the module's compile, the fonts' decode and the main thread's long tasks.
// node bench/web/timeline.js [--runs N] [--scale S] [--site SITE] [--trace-out DIR]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const h = require('../../tests/web/harness.js');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}
const runs = Number(option('--runs', 5));
const scale = Number(option('--scale', 3));
const site = path.resolve(option('--site', h.site));
const traceOut = option('--trace-out', null);
// Without the trace (its stack traces cost the scripts' time): Resource Timing and marks only.
const traced = !process.argv.includes('--no-trace');
const categories = ['devtools.timeline', 'v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'blink', 'loading', 'fonts',
                    'blink.user_timing', 'toplevel', 'v8', 'disabled-by-default-devtools.timeline', 'v8.compile', 'disabled-by-default-v8.compile', 'v8.execute'];

function median(v) {
  const s = v.filter((x) => x !== undefined && !Number.isNaN(x)).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

// The trace's events as milestones in ms from navigation start (the renderer's navigationStart
// mark), and the main thread's time in tasks before the first picture.
function fromTrace(events, firstFrameMs) {
  const nav = events.find((e) => e.name === 'navigationStart' && e.args && e.args.frame);
  if (!nav) return {};
  const t0 = nav.ts, ms = (ts) => (ts - t0) / 1000;
  const threads = {};
  for (const e of events) if (e.name === 'thread_name') threads[`${e.pid}:${e.tid}`] = e.args.name;
  const main = `${nav.pid}:${nav.tid}`;
  const out = {}, counts = {};
  const first = (name, pred = () => true, end = false) => {
    const e = events.find((x) => x.name === name && x.pid === nav.pid && pred(x));
    if (!e) return;
    return ms(e.ts + (end && e.dur ? e.dur : 0));
  };
  const url = (e) => JSON.stringify(e.args || {});
  for (const [label, part] of [['kestrilune.js', 'kestrilune.js'], ['outline.js', 'outline.js'], ['page.js', 'page.js']]) {
    const ev = events.filter((x) => x.pid === nav.pid && x.name === 'EvaluateScript' && url(x).includes(part));
    if (ev.length) { out[`run ${label}`] = ms(ev[0].ts); out[`run ${label} end`] = ms(ev[0].ts + ev[0].dur); }
  }
  const inline = events.filter((x) => x.pid === nav.pid && x.name === 'EvaluateScript' && url(x).includes('empty.html'));
  if (inline.length) { out['run inline'] = ms(inline[0].ts); out['run inline end'] = ms(inline[0].ts + inline[0].dur); }
  out['parse html end'] = first('ParseHTML', () => true, true);
  const domContent = events.find((x) => x.pid === nav.pid && x.name === 'domContentLoadedEventEnd' && x.args && x.args.frame);
  if (domContent) out['DOMContentLoaded'] = ms(domContent.ts);
  // The module: streaming compile (its phases by name, where the browser has them).
  for (const e of events) {
    if (e.pid !== nav.pid || !e.cat || !e.cat.includes('wasm')) continue;
    if (!/StartStreaming|OnBytesReceived|FinishStreaming|FinishAsyncCompile|CompileBaseline|ValidateFunctions|CompileLazy/.test(e.name)) continue;
    const key = `wasm ${e.name}${threads[`${e.pid}:${e.tid}`] && `${e.pid}:${e.tid}` !== main ? ' [off]' : ''}`;
    if (e.name === 'wasm.CompileLazy') {
      if (ms(e.ts) <= firstFrameMs) {
        counts['lazy compiles before the picture'] = counts['lazy compiles before the picture'] || [0, 0];
        counts['lazy compiles before the picture'][0] += 1;
        counts['lazy compiles before the picture'][1] += (e.dur || 0) / 1000;
      }
      continue;
    }
    if (out[key] === undefined) out[key] = ms(e.ts);
    if (e.dur) out[`${key} end`] = Math.max(out[`${key} end`] || 0, ms(e.ts + e.dur));
  }
  // Fonts: any event whose name speaks of fonts, on which thread.
  for (const e of events) {
    if (e.pid !== nav.pid || !/^(DecodeFont|BeginRemoteFontLoad|RemoteFontLoaded|FontFace|FontCache::GetFontPlatformData)|OTS|Sanitiz/i.test(e.name)) continue;
    const where = `${e.pid}:${e.tid}` === main ? 'main' : (threads[`${e.pid}:${e.tid}`] || e.tid);
    const key = `font ${e.name} [${where}]`;
    if (out[key] === undefined) { out[key] = ms(e.ts); counts[key] = [0, 0]; }
    out[`${key} last end`] = ms(e.ts + (e.dur || 0));
    counts[key][0] += 1;
    counts[key][1] += (e.dur || 0) / 1000;
  }
  // The main thread: busy time before the first picture and the gaps in it.
  const tasks = events.filter((e) => `${e.pid}:${e.tid}` === main && e.name === 'RunTask' && e.dur && ms(e.ts) >= 0 &&
                              ms(e.ts) < firstFrameMs).sort((a, b) => a.ts - b.ts);
  let busy = 0;
  const long = [];
  for (const t of tasks) {
    busy += t.dur / 1000;
    if (t.dur > 2000) long.push(`${ms(t.ts).toFixed(1)}+${(t.dur / 1000).toFixed(1)}`);
  }
  out.long = `busy before the picture ${busy.toFixed(1)} ms; tasks over 2 ms (start+length): ${long.join(' ')}`;
  out.counts = Object.entries(counts).map(([k, [n, d]]) => `${k}: ${n} x, ${d.toFixed(1)} ms`).join('; ');
  return out;
}

async function one(browser, url, vp) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...vp, deviceScaleFactor: scale });
  // Marks for the moments the page's code does not mark itself.
  await page.evaluateOnNewDocument(() => {
    const fonts = [];
    const Real = window.FontFace;
    if (Real) {
      window.FontFace = function (family, src, desc) {
        const f = new Real(family, src, desc);
        const name = `${family} ${desc && desc.weight}`;
        const load = f.load.bind(f);
        f.load = () => { performance.mark(`font load ${name}`); return load().then((v) => { performance.mark(`font loaded ${name}`); return v; }); };
        fonts.push(f);
        return f;
      };
      window.FontFace.prototype = Real.prototype;
    }
    let made = null;
    Object.defineProperty(window, 'createKestrilune', {
      configurable: true,
      set(f) { made = function (...a) { performance.mark('module asked'); const p = f(...a); p.then(() => performance.mark('module resolved')); return p; }; },
      get() { return made; },
    });
  });
  if (traced) await page.tracing.start({ categories });
  await page.goto(url);
  await h.firstFrame(page);
  await new Promise((r) => setTimeout(r, 50));
  const buf = traced ? await page.tracing.stop() : null;
  const perf = await page.evaluate(() => {
    const out = {};
    const nav = performance.getEntriesByType('navigation')[0];
    out['html response end'] = nav.responseEnd;
    out['dom interactive'] = nav.domInteractive;
    for (const r of performance.getEntriesByType('resource')) {
      const n = r.name.split('/').pop();
      out[`fetch ${n} start`] = r.startTime;
      out[`fetch ${n} response start`] = r.responseStart;
      out[`fetch ${n} end`] = r.responseEnd;
    }
    for (const m of performance.getEntriesByType('mark')) if (out[`mark ${m.name}`] === undefined) out[`mark ${m.name}`] = m.startTime;
    return out;
  });
  await context.close();
  if (!traced) return perf;
  const trace = JSON.parse(Buffer.from(buf).toString());
  const events = trace.traceEvents || trace;
  if (traceOut) {
    fs.mkdirSync(traceOut, { recursive: true });
    fs.writeFileSync(path.join(traceOut, `${url.includes('empty') ? 'empty' : 'page'}-${Date.now()}.json`), buf);
  }
  return { ...perf, ...fromTrace(events, perf['mark kestrilune-first-frame']) };
}

(async () => {
  const server = await h.serve(site, { '/empty.html': path.join(__dirname, 'empty.html') });
  const browser = await h.launch();
  const pages = { empty: `${server.url}empty.html`, page: `${server.url}?today=2016-04-13` };
  const got = { empty: [], page: [] };
  try {
    await one(browser, pages.page, { width: 390, height: 844 });
    for (let i = 0; i < runs; ++i) {
      for (const k of ['empty', 'page']) got[k].push(await one(browser, pages[k], { width: 390, height: 844 }));
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`timeline, ms from navigation start, medians of ${runs} (390 x 844 at ${scale}x, ${site})`);
  for (const k of ['empty', 'page']) {
    console.log(`${k}:`);
    const keys = [...new Set(got[k].flatMap((r) => Object.keys(r)))].filter((x) => x !== 'long' && x !== 'counts');
    const rows = keys.map((x) => [x, median(got[k].map((r) => r[x]))]).sort((a, b) => a[1] - b[1]);
    for (const [x, v] of rows) console.log(`  ${v.toFixed(1).padStart(8)}  ${x}`);
    for (const r of got[k]) if (r.long) console.log(`  ${r.long}\n    ${r.counts}`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
