// The browser page, played in Chromium by touch: it loads without console errors, the title is
// drawn, a tap on the title starts the loading (and so does a mouse click), a touch on the stick
// walks the soldier while a second finger holds fire, and a pistol bought in the gun shop is still
// paid for and in the pack after a reload, also after a link that names the save as a file to write.
//
//   node tests/web/page_test.mjs BUILD_WEB_DIR SEED_SAVE
//
// BUILD_WEB_DIR holds zombie.html and its files; SEED_SAVE is a progress.sqlite3 of a player past
// the tutorial with 1000 coins (scripts/web_test.sh makes it). PLAYWRIGHT_CORE names the module.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [webDir, seedSave] = process.argv.slice(2);
const { chromium } = await import(process.env.PLAYWRIGHT_CORE || 'playwright-core');
const shots = process.env.SHOTS_DIR || webDir;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const root = path.resolve(webDir);
const server = http.createServer((req, res) => {
  const file = path.join(root, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, ''));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/zombie.html`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
});
const context = await browser.newContext({ viewport: { width: 1000, height: 600 }, hasTouch: true, isMobile: false });
const page = await context.newPage();
const problems = [];
page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
page.on('pageerror', (e) => problems.push(String(e)));
const cdp = await context.newCDPSession(page);

const step = (what) => console.log('page test: ' + what);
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
function widget(s, name) {
  return (s.ui || []).find((w) => w.name === name);
}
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
// Whether a picture has something on it: the screenshot decoded by the page, its colours counted.
async function distinctColours(png) {
  return page.evaluate(async (b64) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

try {
  step('the title');
  let s = await open();
  assert.equal(s.scene, 'LoginScene');
  await page.waitForTimeout(500);
  const title = await page.locator('#canvas').screenshot({ path: path.join(shots, 'page-title.png') });
  const colours = await distinctColours(title);
  assert.ok(colours > 200, `the title screen is flat (${colours} colours)`);
  assert.deepEqual(problems, [], 'console errors while loading');

  step('a tap on the title starts the loading');
  await tap('menuStar');
  s = await until('the title to give way', (s) => s.scene !== 'LoginScene', 5000);
  step(`now at ${s.scene}`);

  step('the mouse still works, as on a desktop browser, in a window of another shape');
  s = await open();
  await page.setViewportSize({ width: 800, height: 700 });
  await page.waitForTimeout(300);
  const canvasSize = await page.evaluate(() => { const c = document.getElementById('canvas'); const b = c.getBoundingClientRect(); return [c.width, c.height, Math.round(b.width), Math.round(b.height)]; });
  // 800 wide and 800 * 480 / 854 high, drawn at the page's pixel size.
  const [pixelsW, pixelsH, cssW, cssH] = canvasSize;
  assert.ok(cssW === 800 && Math.abs(cssH - 450) <= 1 && Math.abs(pixelsW - cssW) <= 1 && Math.abs(pixelsH - cssH) <= 1,
    `the picture does not follow the window with its aspect kept: ${canvasSize}`);
  {
    const w = widget(await until('the title\'s button', (s) => widget(s, 'menuStar')), 'menuStar');
    const at = await toPage(w.x + w.w / 2, w.y + w.h / 2);
    await page.mouse.click(at.x, at.y);
    await until('the title to give way to a click', (s) => s.scene !== 'LoginScene', 5000);
  }
  await page.setViewportSize({ width: 1000, height: 600 });

  step('a battle, walked and fought by touch');
  s = await open('?level=1');
  // The level opens with a talk over the paused battle; each tap turns a page.
  s = await until('the level\'s talk', (s) => s.scene === 'InScene' && widget(s, 'Button_Talk'), 30000);
  for (let i = 0; i < 30 && (s.popups.length > 0 || s.paused); ++i) {
    if (widget(s, 'Button_Talk')) await tap('Button_Talk', false);  // a page turned looks the same
    else await page.waitForTimeout(200);
    s = await state();
  }
  assert.deepEqual(s.popups, [], 'the talk does not close');
  const before = s.soldier.x, shotsBefore = s.shots;
  const fire = widget(s, 'But_Fire');
  const stick = { x: 100, y: 100, id: 1 };
  const trigger = { x: fire.x + fire.w / 2, y: fire.y + fire.h / 2, id: 2 };
  // A thumb pushed right and a little up: the stick steps the soldier only off both of its axes.
  const pushed = { ...stick, x: 150, y: 104 };
  await touch('touchStart', [stick]);
  await touch('touchMove', [pushed]);
  await page.waitForTimeout(1200);
  s = await state();
  step(`the stick held right: the soldier went from x ${before} to ${s.soldier.x}`);
  assert.ok(s.soldier.x > before + 40, `the soldier did not walk (x ${before} -> ${s.soldier.x})`);
  // A second finger on the fire button while the first still holds the stick.
  await touch('touchStart', [pushed, trigger]);
  await page.waitForTimeout(1200);
  await page.locator('#canvas').screenshot({ path: path.join(shots, 'page-battle.png') });
  s = await state();
  await touch('touchEnd', []);
  step(`fire held with the stick: shots ${shotsBefore} -> ${s.shots}`);
  assert.ok(s.shots > shotsBefore, `the soldier did not fire (shots ${shotsBefore} -> ${s.shots})`);

  if (seedSave) {
    step('a purchase survives a reload');
    // The seed save goes where the page keeps its saves, then the page starts again on it.
    const seed = fs.readFileSync(seedSave).toString('base64');
    await page.evaluate((b64) => new Promise((ok, fail) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      for (const f of FS.readdir('/save')) if (f.startsWith('progress')) FS.unlink('/save/' + f);
      FS.writeFile('/save/progress.sqlite3', bytes);
      FS.syncfs(false, (err) => (err ? fail(err) : ok()));
    }), seed);
    s = await open('?date=1224');
    assert.equal(s.coins, 1000, 'the seed save is not the one read');
    // The day's reward (500 coins), then the first pack slot's 800-coin pistol.
    for (const name of ['menuStar', 'Button_lingqu', 'Button_27', 'Button_1', 'Button_1', 'Button_38']) await tap(name);
    s = await until('the pistol paid for', (s) => s.coins === 700, 5000);
    // The purchase saved in the frame it was made, and started the copy to IndexedDB.
    await page.waitForFunction(() => (window.zombieSavesWritten || 0) > 0 && !window.zombieSavesPending());
    s = await open('?date=1224');
    assert.equal(s.coins, 700, 'the purchase is lost on reload');
    await tap('menuStar');
    s = await until('the hub', (s) => s.scene === 'OutScene' && s.pack, 10000);
    assert.equal(s.pack[0], 1, 'the pistol bought is not in the pack after the reload');

    step('a link that names the save folder or a file to write in it leaves the progress alone');
    s = await open('?date=1224&record=/save/progress.sqlite3&save-dir=/elsewhere&content=/nowhere');
    assert.equal(s.saveDir, '/save', 'a link moved the save folder');
    s = await open('?date=1224');
    assert.equal(s.coins, 700, 'a link wiped the progress');
  }
  assert.deepEqual(problems, [], 'console errors');
  step('passed');
} catch (e) {
  await page.screenshot({ path: path.join(shots, 'page-failure.png') }).catch(() => {});
  console.error('page test: FAILED: ' + (e && e.stack || e));
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
