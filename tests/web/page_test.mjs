// The browser page, played in Chromium by touch: it loads without console errors, the title is
// drawn, a tap on the title starts the loading (and so does a mouse click), a touch on the stick
// walks the soldier while a second finger holds fire, a pistol bought in the gun shop is still
// paid for and in the pack after a reload, also after a link that names the save as a file to write,
// and Escape in the hub leaves the page running.
//
//   node tests/web/page_test.mjs BUILD_WEB_DIR SEED_SAVE
//
// BUILD_WEB_DIR holds zombie.html and its files; SEED_SAVE is a progress.sqlite3 of a player past
// the tutorial with 1000 coins (scripts/web_test.sh makes it). PLAYWRIGHT_CORE names the module.
import assert from 'node:assert/strict';
import path from 'node:path';
import { buyFirstPistol, gamePage, launchBrowser, startServer, step } from './harness.mjs';

const [webDir, seedSave] = process.argv.slice(2);
const shots = process.env.SHOTS_DIR || webDir;

const server = await startServer(webDir);
const browser = await launchBrowser();
const context = await browser.newContext({ viewport: { width: 1000, height: 600 }, hasTouch: true, isMobile: false });
const game = await gamePage(context, server.base);
const { page, problems, state, until, open, toPage, touch, widget, tap } = game;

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
  s = await game.pastTalks();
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
    await game.seedSave(seedSave);
    s = await open('?date=1224');
    assert.equal(s.coins, 1000, 'the seed save is not the one read');
    s = await buyFirstPistol(game);
    // The purchase saved in the frame it was made, and started the copy to IndexedDB.
    await page.waitForFunction(() => (window.zombieSavesWritten || 0) > 0 && !window.zombieSavesPending());
    s = await open('?date=1224');
    assert.equal(s.coins, 700, 'the purchase is lost on reload');
    await tap('menuStar');
    s = await until('the hub', (s) => s.scene === 'OutScene' && s.pack, 10000);
    assert.equal(s.pack[0], 1, 'the pistol bought is not in the pack after the reload');

    step('Escape in the hub: a page has nothing to quit, and it goes on');
    for (let i = 0; i < 3; ++i) {  // the day's reward, perhaps open, first; then the house itself
      const framesBefore = (await state()).frames;
      await page.keyboard.press('Escape');
      await page.waitForTimeout(400);
      s = await state();
      assert.equal(s.scene, 'OutScene', 'Escape left the hub');
      assert.ok(!s.popups.includes('QuitLayer'), 'the page asks to quit though nothing can be quit');
      assert.ok(s.frames > framesBefore + 5, `the page froze on Escape (frames ${framesBefore} -> ${s.frames})`);
    }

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
