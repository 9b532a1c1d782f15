// What the page tests share: a static server for build-web (as a real one would serve it), the
// browser, and a game page driven by touch through the game's own report of its widgets.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves `webDir` on a free port of 127.0.0.1 (a secure origin, as a service worker needs). Like a
// well-set server it answers a request that names the copy it has with 304, and sends a file's
// precompressed twin (.br, else .gz) to a browser that accepts it. `sent` counts the bytes of the
// bodies it has sent, so a test can say what a play cost to download.
export async function startServer(webDir) {
  const root = path.resolve(webDir);
  const counter = { sent: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const stat = fs.statSync(file);
    const tag = `"${stat.size}-${stat.mtimeMs}"`;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ETag: tag,
                      'Last-Modified': stat.mtime.toUTCString(), 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    counter.requests.push(name);
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      return;
    }
    const accepts = req.headers['accept-encoding'] || '';
    let body = file;
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(encoding) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    counter.sent += headers['Content-Length'];
    fs.createReadStream(body).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { counter, base: `http://127.0.0.1:${server.address().port}/zombie.html`, close: () => server.close() };
}

export async function launchBrowser() {
  const { chromium } = await import(process.env.PLAYWRIGHT_CORE || 'playwright-core');
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
  });
}

export const step = (what) => console.log('page test: ' + what);

// A page of the game in `context`, with the moves a player makes on it.
export async function gamePage(context, base) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  const cdp = await context.newCDPSession(page);

  const state = () => page.evaluate(() => window.zombieState());
  async function until(what, test, ms = 20000) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      try { last = await state(); if (test(last)) return last; } catch (e) { last = String(e); }
      if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what}; the game is at ${JSON.stringify(last).slice(0, 600)}`);
      await page.waitForTimeout(100);
    }
  }
  async function open(query = '') {
    await page.goto(base + query);
    return until('the game to run', (s) => s.frames > 20);
  }
  // Design coordinates (854 x 480, y up) to the page's, through the canvas as it is scaled.
  async function toPage(x, y) {
    const r = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return { x: b.x, y: b.y, w: b.width, h: b.height }; });
    return { x: r.x + (x / 854) * r.w, y: r.y + ((480 - y) / 480) * r.h };
  }
  async function touch(type, points) {
    const touchPoints = [];
    for (const p of points) touchPoints.push({ ...(await toPage(p.x, p.y)), id: p.id, radiusX: 4, radiusY: 4, force: 1 });
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  const widget = (s, name) => (s.ui || []).find((w) => w.name === name);
  const look = (s) => JSON.stringify([s.scene, s.coins, s.popups, (s.ui || []).map((w) => w.name)]);
  // Touches the middle of the widget called `name` once it is on screen. A popup still sliding in
  // may not take touches yet: the tap is made again until the screen answers (unless `answered` is
  // false: a tap that changes nothing the report shows).
  async function tap(name, answered = true) {
    for (let attempt = 0; attempt < 5; ++attempt) {
      const s = await until(`${name} on screen`, (s) => widget(s, name));
      const w = widget(s, name);
      const at = { x: w.x + w.w / 2, y: w.y + w.h / 2, id: 1 };
      await touch('touchStart', [at]);
      await page.waitForTimeout(60);
      await touch('touchEnd', []);
      if (!answered) return page.waitForTimeout(150);
      try {
        await until(`an answer to the tap on ${name}`, (now) => look(now) !== look(s), 1500);
        await page.waitForTimeout(150);
        return;
      } catch (e) { /* not taken yet */ }
    }
    throw new Error(`the tap on ${name} is not taken`);
  }
  // Taps through the talks that open a level, until the battle is playable.
  async function pastTalks() {
    let s = await until('the level\'s talk', (s) => s.scene === 'InScene' && widget(s, 'Button_Talk'), 30000);
    for (let i = 0; i < 30 && (s.popups.length > 0 || s.paused); ++i) {
      if (widget(s, 'Button_Talk')) await tap('Button_Talk', false);  // a page turned looks the same
      else await page.waitForTimeout(200);
      s = await state();
    }
    return s;
  }
  // Puts a progress.sqlite3 where the page keeps its saves.
  async function seedSave(file) {
    const seed = fs.readFileSync(file).toString('base64');
    await page.evaluate((b64) => new Promise((ok, fail) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      for (const f of FS.readdir('/save')) if (f.startsWith('progress')) FS.unlink('/save/' + f);
      FS.writeFile('/save/progress.sqlite3', bytes);
      FS.syncfs(false, (err) => (err ? fail(err) : ok()));
    }), seed);
  }
  return { page, problems, state, until, open, toPage, touch, widget, tap, pastTalks, seedSave };
}

// On the title of a player past the tutorial with 1000 coins on 24 December: the day's reward
// (500 coins), then the first pack slot's 800-coin pistol, its price confirmed, until the coins say
// it is paid for.
export async function buyFirstPistol(game) {
  for (const name of ['menuStar', 'Button_lingqu', 'Button_27', 'Button_1', 'Button_1', 'Button_38', 'Button_yes']) await game.tap(name);
  return game.until('the pistol paid for', (s) => s.coins === 700, 5000);
}
