// The browser build played as a phone player would, in Debian's headless Chromium: the loading
// screen to the map, level 1 chosen and started by touch, shots aimed by touch until the score
// moves, the win (dev key W), then a reload that must keep the stars. Any console error fails.
// Prints the budgets: download (gzipped), first game frame, frame times in play, wasm memory.
//
//   node tests/web/play.mjs BUILD_WEB_DIR [--screenshots DIR]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromiumArgs, chromiumPath, check, driver, finish, playwright, serve } from './lib.mjs';

const args = process.argv.slice(2);
const root = path.resolve(args[0] || 'build-web');
const shotsAt = args.indexOf('--screenshots');
const shotsDir = shotsAt >= 0 ? path.resolve(args[shotsAt + 1]) : null;

const server = await serve(root);
const base = server.base;
const browser = await playwright(root).chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const context = await browser.newContext(phone);
const page = await context.newPage();
const { errors, snapshot, until, tap, startPlay, scoreByTouch } = await driver(page);

try {
  // --- first visit ---------------------------------------------------------------------------
  const started = Date.now();
  await page.goto(base + '?dev');
  const first = await until('the game draws its first frame', (s) => s.frame >= 1, 30);
  const firstFrameMs = Date.now() - started;
  await until('the loading screen opens the map', (s) => s.scene === 'map', 20);
  if (shotsDir) await page.screenshot({ path: path.join(shotsDir, 'web_portrait.png') });

  await tap('Level1');
  await until('level 1 offers to play', (s) => (s.popups || []).includes('MenuPlay'), 5);
  await tap('MenuPlay', 'Play');
  let s = await until('level 1 starts', (x) => x.scene === 'game', 5);
  // The goal card comes first; tapping it starts play. Then shots until one scores.
  s = await startPlay();
  const scored = !!s && await scoreByTouch();
  check(scored, 'a shot aimed by touch changes the score');
  if (shotsDir) await page.screenshot({ path: path.join(shotsDir, 'web_play_portrait.png') });

  // Frame times in play, from the page's own clock.
  const frames = await page.evaluate(() => new Promise((done) => {
    const t = []; let last = performance.now();
    function f(now) { t.push(now - last); last = now; if (t.length < 120) requestAnimationFrame(f); else done(t); }
    requestAnimationFrame(f);
  }));
  frames.sort((x, y) => x - y);
  const mean = frames.reduce((x, y) => x + y, 0) / frames.length;

  // The dev key wins; the win sequence ends on "MenuComplete".
  await page.keyboard.press('w');
  await until('the dev key wins the level', (x) => x.state === 'Win' || (x.popups || []).includes('MenuComplete'), 5);
  await until('the level complete popup opens', (x) => (x.popups || []).includes('MenuComplete'), 45);
  await tap('MenuComplete', 'Next');
  s = await until('back on the map with stars', (x) => x.scene === 'map' && x.map && x.map[0].stars > 0, 10);
  const stars = s ? s.map[0].stars : -1;
  const memory = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : 0));

  // --- the landscape look ------------------------------------------------------------------
  if (shotsDir) {
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(shotsDir, 'web_landscape.png') });
    await page.setViewportSize(phone.viewport);
  }

  // --- a reload keeps the record -------------------------------------------------------------
  await page.reload();
  s = await until('after a reload the map shows again', (x) => x.scene === 'map' && x.map, 30);
  check(s && s.map[0].stars === stars && stars > 0, `the stars of level 1 are kept across a reload (${stars})`);
  check(s && s.map[1] && s.map[1].locked === false, 'level 2 stays unlocked across a reload');

  // Escape goes back and never quits: it closes the popup on the map, then leaves a level.
  await tap('Level1');
  await until('level 1 offers to play again', (x) => (x.popups || []).includes('MenuPlay'), 5);
  await page.keyboard.press('Escape');
  await until('Escape closes the popup on the map', (x) => x.scene === 'map' && !(x.popups || []).includes('MenuPlay'), 5);
  await tap('Level1');
  await until('level 1 offers to play again', (x) => (x.popups || []).includes('MenuPlay'), 5);
  await tap('MenuPlay', 'Play');
  s = await until('level 1 starts again', (x) => x.scene === 'game' && x.state === 'PreTutorial', 10);
  const lives = s ? s.lives : -1;
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
  }
  s = await until('Escape leaves the level for the map', (x) => x.scene === 'map', 5);
  check(s && s.lives === lives + 1, `leaving with Escape gives the life back (${lives} -> ${s && s.lives})`);
  const frame = s ? s.frame : 0;
  await page.waitForTimeout(500);
  check((await snapshot()).frame > frame, 'the game still runs after Escape');

  // Offline after the first visit: the service worker serves the page and the game.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  s = await until('offline, the page still starts and reaches the map', (x) => x.scene === 'map', 30);
  check(s && s.map[0].stars === stars, 'offline, the record is there too');
  await context.setOffline(false);

  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);

  // --- budgets (printed, not asserted) ---------------------------------------------------------
  let gz = 0;
  for (const f of ['index.html', 'popfield.js', 'popfield.wasm', 'popfield.data'])
    gz += zlib.gzipSync(fs.readFileSync(path.join(root, f)), { level: 9 }).length;
  const pct = (v, budget) => `${(100 * v / budget).toFixed(0)} % of the budget`;
  console.log(`budget: download ${(gz / 1048576).toFixed(2)} MiB gzipped (${pct(gz, 1.5 * 1048576)})`);
  console.log(`budget: first game frame ${first ? firstFrameMs : '-'} ms after navigation (${pct(firstFrameMs, 1500)})`);
  console.log(`budget: frames in play: mean ${mean.toFixed(1)} ms, worst ${frames[frames.length - 1].toFixed(1)} ms (${(1000 / mean).toFixed(0)} fps; swiftshader, no GPU)`);
  console.log(`budget: wasm memory ${(memory / 1048576).toFixed(0)} MiB (${pct(memory, 64 * 1048576)})`);
} finally {
  await browser.close();
  server.close();
}
finish();
