// The page as a phone meets it, held sideways (844 x 390 points, touch, three pixels a point): a
// failed download offers to try again, the first visit over a slow connection shows the loading
// screen and costs what it says, the page is
// an installable app (its manifest, its icons, a service worker in control), a reload with the
// network cut still reaches the title and a battle, and a purchase followed at once by closing the
// page is there when it is opened again.
//
//   node tests/web/phone_test.mjs BUILD_WEB_DIR SEED_SAVE
//
// SEED_SAVE is a progress.sqlite3 of a player past the tutorial with 1000 coins (scripts/web_test.sh
// makes it). Leaves build-web/phone-loading.png and phone-offline-battle.png.
import assert from 'node:assert/strict';
import path from 'node:path';
import { buyFirstPistol, gamePage, launchBrowser, startServer, step } from './harness.mjs';

const [webDir, seedSave] = process.argv.slice(2);
const shots = process.env.SHOTS_DIR || webDir;
// Half of the 7 MB (gzipped) the page cost before its files were made compact.
const kFirstPlayBudget = 3.5e6;

const server = await startServer(webDir);
const browser = await launchBrowser();
const context = await browser.newContext({
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
let game = await gamePage(context, server.base);
let page = game.page;

try {
  step('a download that fails says so and offers to try again');
  {
    const cut = await browser.newContext({ viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true });
    const broken = await cut.newPage();
    await broken.route('**/zombie.data', (route) => route.abort('internetdisconnected'));
    await broken.goto(server.base);
    await broken.waitForFunction(() => getComputedStyle(document.getElementById('retry')).display !== 'none', null, { timeout: 20000 });
    const said = await broken.evaluate(() => document.getElementById('message').textContent);
    assert.match(said, /download failed/i);
    await cut.close();
  }

  step('a first visit over a slow connection: the loading screen in the game\'s look');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 1.0e6, uploadThroughput: 1.0e5 });
  const sentBefore = server.counter.sent;
  await page.goto(server.base);
  await page.waitForFunction(() => { const p = parseInt(document.getElementById('percent').textContent, 10); return p >= 10 && p < 90; },
    null, { timeout: 30000 });
  const loading = await page.evaluate(() => {
    const box = document.getElementById('loading');
    return { shown: getComputedStyle(box).display !== 'none', art: getComputedStyle(box).backgroundImage,
             bar: document.getElementById('fill').style.width, message: document.getElementById('message').textContent };
  });
  await page.screenshot({ path: path.join(shots, 'phone-loading.png') });
  step(`loading: bar at ${loading.bar}, "${loading.message}"`);
  assert.ok(loading.shown && /loading\.png/.test(loading.art), `the loading screen is not the title's art: ${JSON.stringify(loading)}`);
  assert.equal(loading.message, 'Downloading');
  let s = await game.until('the title', (s) => s.scene === 'LoginScene', 60000);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none',
    'the loading screen stays over the title');
  assert.equal(await page.evaluate(() => localStorage.getItem('zombieLanguage')), s.language,
    'the page is not told the game\'s language for its own words');

  step('the page is an installable app');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30000 });
  const firstPlay = server.counter.sent - sentBefore;
  step(`a first play downloaded ${(firstPlay / 1e6).toFixed(2)} MB (the files and the worker's check of them)`);
  assert.ok(firstPlay <= kFirstPlayBudget, `a first play costs ${firstPlay} bytes, over ${kFirstPlayBudget}`);
  const app = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const picture = await createImageBitmap(await (await fetch(icon.src)).blob());
      icons.push({ sizes: icon.sizes, type: icon.type, drawn: `${picture.width}x${picture.height}` });
    }
    return { manifest, icons, caches: await caches.keys() };
  });
  const m = app.manifest;
  assert.ok(m.name && m.short_name && m.start_url, `name, short name and start: ${JSON.stringify(m)}`);
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'landscape');
  assert.match(m.background_color, /^#[0-9a-f]{6}$/i);
  assert.match(m.theme_color, /^#[0-9a-f]{6}$/i);
  for (const size of ['192x192', '512x512']) {
    const icon = app.icons.find((i) => i.sizes === size);
    assert.ok(icon && icon.type === 'image/png' && icon.drawn === size, `no ${size} icon: ${JSON.stringify(app.icons)}`);
  }
  assert.equal(app.caches.filter((n) => n.startsWith('zombie-')).length, 1, `one build's cache: ${app.caches}`);
  const pageFeel = await page.evaluate(() => [getComputedStyle(document.body).overscrollBehaviorY, getComputedStyle(document.body).touchAction]);
  assert.deepEqual(pageFeel, ['none', 'none'], 'pull-to-refresh or zoom reaches the page');

  step('offline: a reload reaches the title, and a battle');
  await context.setOffline(true);
  s = await game.open();
  assert.equal(s.scene, 'LoginScene');
  s = await game.open('?level=1');
  s = await game.pastTalks();
  assert.equal(s.scene, 'InScene');
  await page.screenshot({ path: path.join(shots, 'phone-offline-battle.png') });
  await context.setOffline(false);

  if (seedSave) {
    step('a purchase, then the page closed at once');
    await game.seedSave(seedSave);
    s = await game.open('?date=1224');
    assert.equal(s.coins, 1000, 'the seed save is not the one read');
    await buyFirstPistol(game);
    await page.close();  // no wait for the copy to the browser's storage
    game = await gamePage(context, server.base);
    page = game.page;
    s = await game.open('?date=1224');
    assert.equal(s.coins, 700, 'the purchase is lost when the page closes right after it');
    await game.tap('menuStar');
    s = await game.until('the hub', (s) => s.scene === 'OutScene' && s.pack, 10000);
    assert.equal(s.pack[0], 1, 'the pistol bought is not in the pack');
  }
  assert.deepEqual(game.problems, [], 'console errors');
  step('passed');
} catch (e) {
  await page.screenshot({ path: path.join(shots, 'phone-failure.png') }).catch(() => {});
  console.error('phone test: FAILED: ' + (e && e.stack || e));
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
