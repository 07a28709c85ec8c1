// What the browser tests share: the page served on this machine only, Debian's chromium (with
// a profile of its own on disk when a test must kill it and start it again on the same
// record), and the game's dev probes (?dev) as one small driver per page.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumArgs = ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=user-gesture-required'];

export function playwright(root) {
  return createRequire(path.join(root, 'node', 'package.json'))('playwright-core');
}

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'} - ${what}`);
  if (!ok) failures++;
  return ok;
}
export function finish() {
  console.log(`${failures === 0 ? 1 : 0} passed, ${failures === 0 ? 0 : 1} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png' };
// The build's files on 127.0.0.1; `routes` answers other paths (path -> handler(req, res)).
export async function serve(root, routes = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (routes[url.pathname]) return routes[url.pathname](req, res, url);
    let p = decodeURIComponent(url.pathname);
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
  return { base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Chromium started by this test on `profile` (a folder), so that killing it is a real kill
// and the next start reads what it left on disk. kill() ends its process group, as does the
// test's own end.
const started = new Set();
const endAll = () => {
  for (const pid of started) try { process.kill(-pid, 'SIGKILL'); } catch { /* gone */ }
};
process.on('exit', endAll);
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(1));
export async function startChromium(root, profile) {
  const child = spawn(chromiumPath, ['--headless=new', ...chromiumArgs, '--no-first-run',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank'],
  { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  started.add(child.pid);
  child.on('exit', () => started.delete(child.pid));
  const ws = await new Promise((resolve, reject) => {
    let err = '';
    child.stderr.on('data', (d) => {
      err += d;
      const m = /DevTools listening on (ws:\S+)/.exec(err);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${err.slice(-500)}`)));
  });
  child.stderr.removeAllListeners('data');
  child.stderr.resume();
  const browser = await playwright(root).chromium.connectOverCDP(ws);
  const exited = new Promise((r) => child.on('exit', r));
  return {
    browser,
    context: browser.contexts()[0],
    async kill() {
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
      await exited;
    },
    async close() {
      await browser.close().catch(() => {});
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
      await exited;
    },
  };
}

// The game's probes on one page, and touch on its canvas. Console errors collect in `errors`.
export async function driver(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await page.context().newCDPSession(page);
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
  // A phone's screen and touch, for a page of a browser this test started itself.
  async function phone() {
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  }
  // From the goal card of a level just opened to play; the snapshot then, or null.
  async function startPlay() {
    let s = await until('the goal card shows', (x) => x.state === 'PreTutorial' || x.state === 'Playing', 10);
    if (s && s.state === 'PreTutorial') {
      const card = (s.popups || []).find((p) => p !== 'MenuPlay') || 'PreTutorial';
      await tap(card);
    }
    s = await until('the level is in play', (x) => x.state === 'Playing' && x.catapult && x.catapult !== 'none', 10);
    return s;
  }
  // Aims by dragging above the launcher and lets go; again until a shot scores.
  async function scoreByTouch() {
    let s = await snapshot();
    const score0 = s ? s.score : 0;
    for (let shot = 0; shot < 8 && s; shot++) {
      s = await until('the catapult is ready', (x) => x.state === 'Playing' && x.catapult && x.catapult !== 'none', 15);
      if (!s) break;
      const aimX = [-2.5, 2.5, -1.2, 1.2, 0, -3, 3, 0.6][shot];
      const a = await world(0, 0), b = await world(aimX * 0.7, 2), c = await world(aimX, 4);
      await touch([a, b, c]);
      const t = Date.now();
      while (Date.now() - t < 4000) {
        const now = await snapshot();
        if (now.score !== score0) return true;
        await page.waitForTimeout(150);
      }
    }
    return false;
  }
  return { page, cdp, errors, snapshot, locate, world, until, touch, tap, phone, startPlay, scoreByTouch };
}
