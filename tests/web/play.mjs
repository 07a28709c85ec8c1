// The browser build played as a phone player would, in Debian's headless Chromium: the loading
// screen to the map, level 1 chosen and started by touch, shots aimed by touch until the score
// moves, the win (dev key W), then a reload that must keep the stars. Any console error fails.
// Prints the budgets: download (gzipped), first game frame, frame times in play, wasm memory.
//
//   node tests/web/play.mjs BUILD_WEB_DIR [--screenshots DIR]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const args = process.argv.slice(2);
const root = path.resolve(args[0] || 'build-web');
const shotsAt = args.indexOf('--screenshots');
const shotsDir = shotsAt >= 0 ? path.resolve(args[shotsAt + 1]) : null;
const require = createRequire(path.join(root, 'node', 'package.json'));
const { chromium } = require('playwright-core');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'} - ${what}`);
  if (!ok) failures++;
  return ok;
}

// --- a static server on this machine only -------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png' };
const server = http.createServer((req, res) => {
  let p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (p.endsWith('/')) p += 'index.html';
  const file = path.join(root, path.normalize(p));
  if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const context = await browser.newContext(phone);
const page = await context.newPage();
const errors = [];
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
page.on('pageerror', (e) => errors.push(String(e)));
const cdp = await context.newCDPSession(page);

const snapshot = () => page.evaluate(() => {
  if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
  return JSON.parse(Module.ccall('popfield_snapshot', 'string', [], []));
});
const locate = (name, button = '') => page.evaluate(([n, b]) =>
  JSON.parse(Module.ccall('popfield_locate', 'string', ['string', 'string'], [n, b])), [name, button]);
const world = (x, y) => page.evaluate(([a, b]) =>
  JSON.parse(Module.ccall('popfield_world', 'string', ['number', 'number'], [a, b])), [x, y]);
async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await snapshot().catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > end) {
      check(false, `${what} (within ${seconds} s; last snapshot: ${JSON.stringify(s && {
        scene: s.scene, state: s.state, popups: s.popups, score: s.score })})`);
      return null;
    }
    await page.waitForTimeout(100);
  }
}
// A finger on the canvas: down, along, up (CSS pixels).
async function touch(points) {
  const [first, ...rest] = points;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: first[0], y: first[1] }] });
  for (const p of rest) {
    await page.waitForTimeout(40);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: p[0], y: p[1] }] });
  }
  await page.waitForTimeout(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function tap(name, button = '') {
  const at = await locate(name, button);
  if (!check(Array.isArray(at), `"${name}${button ? '/' + button : ''}" is on screen`)) return false;
  await touch([at]);
  return true;
}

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
  // The goal card comes first; tapping it starts play.
  s = await until('the goal card shows', (x) => x.state === 'PreTutorial' || x.state === 'Playing', 10);
  if (s && s.state === 'PreTutorial') {
    const card = (s.popups || []).find((p) => p !== 'MenuPlay') || 'PreTutorial';
    await tap(card);
  }
  s = await until('the level is in play', (x) => x.state === 'Playing' && x.catapult && x.catapult !== 'none', 10);

  // Aim by dragging above the launcher, release to shoot; again until a shot scores.
  const score0 = s ? s.score : 0;
  let scored = false;
  for (let shot = 0; shot < 8 && s && !scored; shot++) {
    s = await until('the catapult is ready', (x) => x.state === 'Playing' && x.catapult && x.catapult !== 'none', 15);
    if (!s) break;
    const aimX = [-2.5, 2.5, -1.2, 1.2, 0, -3, 3, 0.6][shot];
    const a = await world(0, 0), b = await world(aimX * 0.7, 2), c = await world(aimX, 4);
    await touch([a, b, c]);
    const t = Date.now();
    while (Date.now() - t < 4000) {
      const now = await snapshot();
      if (now.score !== score0) { scored = true; break; }
      await page.waitForTimeout(150);
    }
  }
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
  await page.waitForTimeout(1500);  // the store's copy to IndexedDB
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
console.log(`${failures === 0 ? 1 : 0} passed, ${failures === 0 ? 0 : 1} failed`);
process.exit(failures === 0 ? 0 : 1);
