// The player's record in the page, against the ways a page ends. Level 1 is won (a shot by
// touch, then dev key W) and the page is stopped at moments through the win sequence: the page
// itself freezes there (a synchronous request this test holds), so nothing after that frame
// runs in it, and is then closed (page.close, which still runs pagehide), crashed (the
// renderer dies, no pagehide) or the whole browser is killed. The record that the game held at
// the frozen moment must be there when the page opens again. Then two pages on one record: the
// second one says so and waits, and the first one's win survives the second one's life.
//
//   node tests/web/record.mjs BUILD_WEB_DIR [--repeat N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { check, driver, finish, serve, startChromium } from './lib.mjs';

const args = process.argv.slice(2);
const root = path.resolve(args[0] || 'build-web');
const repeatAt = args.indexOf('--repeat');
const repeat = repeatAt >= 0 ? Math.max(1, Number(args[repeatAt + 1]) || 1) : 1;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'popfield-record-'));

// The page's frozen moment: it asks for /frozen?s=SNAPSHOT and gets its answer only when the
// test is done with the page.
let frozenAt = null;
const held = [];
const server = await serve(root, {
  '/frozen': (req, res, url) => {
    held.push(res);
    if (frozenAt) frozenAt(JSON.parse(url.searchParams.get('s')));
  },
});
const release = () => { while (held.length) held.pop().end(); };

// In the page: each frame, look for the moment (`on` first seen, then `after` ms more) and
// freeze in the frame that sees it.
function watch([on, after]) {
  let since = null;
  function frame() {
    const s = JSON.parse(Module.ccall('popfield_snapshot', 'string', [], []));
    const seen = on === 'win' ? s.state === 'Win' || (s.popups || []).includes('MenuComplete')
      : (s.popups || []).includes('MenuComplete');
    if (seen && since === null) since = performance.now();
    if (since !== null && performance.now() - since >= after) {
      const x = new XMLHttpRequest();
      const keep = { savedStars: s.savedStars, savedScore: s.savedScore, popups: s.popups, state: s.state };
      x.open('GET', '/frozen?s=' + encodeURIComponent(JSON.stringify(keep)), false);
      try { x.send(); } catch (e) { /* the page is going */ }
      return;
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
}

async function openLevel1(context) {
  const page = await context.newPage();
  const d = await driver(page);
  await d.phone();
  await page.goto(server.base + '?dev&level=1');
  const s = await d.until('level 1 opens', (x) => x.scene === 'game' && x.savedStars !== undefined, 30);
  return { ...d, ready: s };
}

const moments = [
  ['as the win starts', 'win', 0],
  ['1 s into the win', 'win', 1000],
  ['as "MenuComplete" shows', 'complete', 0],
  ['30 ms after "MenuComplete" shows', 'complete', 30],
];
const ways = ['close', 'crash', 'kill'];
const tally = {};

// One page won and stopped at `moment` by `way`, then opened again on the same record.
async function trial(moment, way, { noCommit = false } = {}) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  let chrome = await startChromium(root, profile);
  let kept = false;
  try {
    const game = await openLevel1(chrome.context);
    // A shot that scores first, so that the win earns stars.
    if (!game.ready || !await game.startPlay() || !check(await game.scoreByTouch(), 'a shot scores')) return false;
    if (noCommit)  // as in a browser whose IndexedDB has no commit(): only the end of a task commits
      await game.page.evaluate(() => { IDBTransaction.prototype.commit = undefined; });
    const frozen = new Promise((r) => { frozenAt = r; });
    await game.page.evaluate(watch, [moment[1], moment[2]]);
    // Not waited for: the page may freeze before the key is up.
    game.page.keyboard.press('w').catch(() => {});
    const at = await Promise.race([frozen, new Promise((r) => setTimeout(() => r(null), 60000))]);
    frozenAt = null;
    if (!check(at !== null, `the win reaches the moment ${moment[0]}`)) return false;
    if (moment[1] === 'complete') check(at.savedStars > 0, `the record holds stars ${moment[0]} (${at.savedStars})`);
    const pause = (ms) => new Promise((r) => setTimeout(r, ms));
    if (way === 'close') {
      // A frozen page may have to be let go before it can close (it then runs pagehide).
      const closing = game.page.close().catch(() => {});
      await Promise.race([closing, pause(2000)]);
      release();
      await closing;
    } else if (way === 'crash') {
      game.cdp.send('Page.crash').catch(() => {});
      await pause(300);
    } else {
      await chrome.kill();
    }
    release();
    if (way === 'kill') chrome = await startChromium(root, profile);
    const again = await openLevel1(chrome.context);
    const s = again.ready;
    kept = !!s && s.savedStars >= at.savedStars && s.savedScore >= at.savedScore;
    check(kept, `${way}${noCommit ? ' (no commit())' : ''} ${moment[0]}: the record is kept ` +
      `(${at.savedStars} stars, score ${at.savedScore} -> ${s && s.savedStars} stars, score ${s && s.savedScore})`);
    check(again.errors.length === 0, `no console errors after the ${way}${again.errors.length ? ': ' + again.errors.join(' | ') : ''}`);
  } finally {
    release();
    await chrome.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const k = `${way}${noCommit ? ' (no commit())' : ''} ${moment[0]}`;
  tally[k] = tally[k] || [0, 0];
  tally[k][0] += kept ? 1 : 0;
  tally[k][1] += 1;
  return kept;
}

// Two pages on one record, then a journal that cannot be read.
async function twoPages() {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const chrome = await startChromium(root, profile);
  try {
    const first = await openLevel1(chrome.context);
    const second = await driver(await chrome.context.newPage());
    await second.page.goto(server.base + '?dev');
    const told = await second.page.waitForFunction(() => /open in another tab/.test(
      (document.getElementById('status') || {}).textContent || ''), null, { timeout: 15000 })
      .then(() => true, () => false);
    check(told, 'a second page on the record says Popfield is open in another tab');
    check(await second.snapshot() === null, 'the second page does not start the game meanwhile');

    check(first.ready && await first.startPlay() && await first.scoreByTouch(), 'a shot scores in the first page');
    await first.page.keyboard.press('w');
    const won = await first.until('the first page wins level 1', (x) => (x.popups || []).includes('MenuComplete') && x.savedStars > 0, 60);
    const stars = won ? won.savedStars : -1;
    await first.page.close();
    let s = await second.until('the second page starts once the first is closed', (x) => x.scene === 'map' && x.map, 30);
    check(s && s.map[0].stars === stars, `the second page shows the first one's stars (${stars} -> ${s && s.map[0].stars})`);
    await second.page.close();

    // Its own start and close wrote its record; the stars are still there, and a journal
    // that cannot be read is set aside with a message.
    const third = await driver(await chrome.context.newPage());
    const warnings = [];
    third.page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await third.page.addInitScript(() => {
      localStorage.setItem('popfield-journal', '{"seq": 3, "dirs": [], "files": {"/data/x": "%%"}}');
    });
    await third.page.goto(server.base + '?dev');
    s = await third.until('a third page opens the map', (x) => x.scene === 'map' && x.map, 30);
    check(s && s.map[0].stars === stars, `after both pages are closed the stars are there (${s && s.map[0].stars})`);
    check(warnings.some((w) => /journal of the last save cannot be read/.test(w)),
      'a journal that cannot be read is reported');
    const aside = await third.page.evaluate(() => [localStorage.getItem('popfield-journal'),
      localStorage.getItem('popfield-journal-unreadable')]);
    check(aside[0] === null && aside[1] !== null, 'and it is kept aside, not put back');
    const errors = [...first.errors, ...second.errors, ...third.errors];
    check(errors.length === 0, `no console errors with two pages${errors.length ? ': ' + errors.join(' | ') : ''}`);
  } finally {
    await chrome.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  for (let r = 0; r < repeat; r++) {
    for (const moment of moments)
      for (const way of ways) await trial(moment, way);
    await trial(moments[2], 'crash', { noCommit: true });
  }
  await twoPages();
} finally {
  release();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
for (const [k, [kept, n]] of Object.entries(tally)) console.log(`kept ${kept} of ${n}: ${k}`);
finish();
