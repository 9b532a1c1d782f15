// The page's own benchmark (?bench: level 1 played by the bot, seed 1) in Chromium, a few times:
// prints each run's figures as one JSON line (update, draw and frame milliseconds, as the page
// measures them; with `burst`, the update of the frames played back to back). scripts/bench.sh
// sets them beside the desktop game's and the simulator's on the same play.
//
//   node tests/web/bench.mjs BUILD_WEB_DIR [FRAMES] [RUNS] [burst]
import { launchBrowser, startServer } from './harness.mjs';

const [webDir, frames = '1200', runs = '3', burst = ''] = process.argv.slice(2);
const server = await startServer(webDir);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 600 } });
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('bench: ' + e));
  for (let i = 0; i < Number(runs); ++i) {
    await page.goto(`${server.base}?bench=${frames}${burst === 'burst' ? '&burst' : ''}`);
    await page.waitForFunction(() => window.zombieBench, null, { timeout: 60000 + 50 * Number(frames) });
    console.log(JSON.stringify(await page.evaluate(() => window.zombieBench)));
  }
} finally {
  await browser.close();
  server.close();
}
