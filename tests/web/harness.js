// Serves the built page from 127.0.0.1 and drives the system Chromium through puppeteer-core.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const site = process.env.KESTRILUNE_SITE || path.join(root, 'build/web/site');
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// A static server on a free port; `extra` maps further paths to files. `stop()` closes it
// and every open connection.
function serve(dir = site, extra = {}) {
  const sockets = new Set();
  // Room for a long query string (the page's settings ride in it).
  const server = http.createServer({ maxHeaderSize: 256 * 1024 }, (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = extra[url.pathname] || path.join(dir, decodeURIComponent(url.pathname));
    if (!extra[url.pathname] && !file.startsWith(dir)) { res.writeHead(403); res.end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(data);
    });
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
  })));
}

function chromiumPath() {
  if (process.env.KESTRILUNE_CHROMIUM) return process.env.KESTRILUNE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('no Chromium found: run scripts/setup.sh (Debian package chromium) or set KESTRILUNE_CHROMIUM');
}

// A fresh browser profile each time, so storage and the offline copy start empty.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrilune-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           ignoreDefaultArgs: ['--enable-automation'] });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// Opens the page and waits for its first drawn frame.
async function open(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => { page.errors = (page.errors || []).concat(String(e)); });
  await page.goto(url);
  await firstFrame(page);
  return page;
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('kestrilune-first-frame').length > 0,
                             { timeout: 20000 });
}

// The native program, for the same scenario played on the desktop.
const nativeBinary = process.env.KESTRILUNE_NATIVE || path.join(root, 'build/release/kestrilune');

// `settings` as the page's address takes them ({ lang: 'my' }), given as options.
function nativeDump(script, today, settings = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrilune-native-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
    execFileSync(nativeBinary, ['--storage', dir, '--today', today, '--script', path.join(dir, 'script.txt'),
                                '--dump', path.join(dir, 'dump.json')]
                   .concat(...Object.entries(settings).map(([k, v]) => [`--${k.replace('_', '-')}`, v])),
                 { stdio: ['ignore', 'ignore', 'pipe'] });
    return fs.readFileSync(path.join(dir, 'dump.json'), 'utf8');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { site, serve, launch, open, firstFrame, nativeDump, nativeBinary };
