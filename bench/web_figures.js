// The browser build's figures, on headless Chromium with the page served from 127.0.0.1:
// navigation to the name screen and what was fetched before the first frame, the renderer's
// processor share on an idle play screen (music on and off) with the frames the page asked for,
// the hall of fame's title flash intervals, a song change against its due moment, and a swap's
// animation from the click to its last frame.
//   NODE_PATH=build/web-test/node_modules node bench/web_figures.js [RUNS]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const h = require('../tests/web/harness.js');
const {fieldGeometry, readBoard, findMatchingSwap} = require('../tests/web/board.js');

const runs = Number(process.argv[2] || 5);
const SECOND = 1700000123;  // the level is seeded from the clock's second
// The same swap timed by the game on the headless device (bench/web_swap_reference.cpp).
const SWAP_REFERENCE = process.env.KELVANE_SWAP_REFERENCE ||
                       path.resolve(__dirname, '../build/bench/web_swap_reference');
const SONG_SECONDS = {'A.MID': 365, '2.MID': 530, 'BNEW.MID': 215, '8.MID': 928, '1.MID': 180,
                      '5.MID': 475};
const songBySize = {};
for (const name of Object.keys(SONG_SECONDS)) {
  songBySize[fs.statSync(path.join(__dirname, '../assets', name)).size] = name;
}

// What the page does, recorded from its start: the title's changes, every frame asked for and
// every picture put on the view, the songs handed to the synthesizer; the page's clock can be
// moved on (kelvaneClockAhead).
async function instrument(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneClockAhead = 0;
    const now = performance.now.bind(performance);
    performance.now = () => now() + window.kelvaneClockAhead;
    window.kelvaneTitles = [];
    window.kelvaneFrames = 0;
    window.kelvanePuts = [];
    window.kelvaneSongs = [];
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => {
      window.kelvaneFrames++;
      return raf(f);
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(image, x, y, ...rest) {
      window.kelvanePuts.push({at: performance.now(), y, rows: image.height});
      return put.call(this, image, x, y, ...rest);
    };
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver(() => window.kelvaneTitles.push({at: performance.now(),
                                                            title: document.title}))
          .observe(document.querySelector('title'), {childList: true, characterData: true,
                                                      subtree: true});
      const wrap = () => {
        if (!window.KVM) return setTimeout(wrap, 5);
        const load = KVM.loadSong;
        KVM.loadSong = (song) => {
          window.kelvaneSongs.push({at: performance.now(), size: song.bytes.byteLength});
          return load(song);
        };
      };
      wrap();
    });
  });
}

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {min: sorted[0], median: at(0.5), max: sorted[sorted.length - 1], n: sorted.length};
}
const fmt = (s, unit, digits = 0) =>
  `median ${s.median.toFixed(digits)} ${unit} (${s.min.toFixed(digits)} - ${s.max.toFixed(digits)}, ${s.n} runs)`;

async function loadFigures(browser, url) {
  const page = await h.openPage(browser, 1024, 749);
  await instrument(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await page.waitForFunction(() => window.KV && KV.firstFrameAt !== null, {polling: 20});
  await h.sleep(500);
  const got = await page.evaluate(() => {
    const named = window.kelvaneTitles.find((t) => t.title === 'Kelvane 1.1 - Enter your name.');
    const first = KV.firstFrameAt;
    // The name screen is up once its title is set and a frame of it was shown.
    const framesAfter = window.kelvanePuts.filter((p) => p.at >= named.at);
    const shown = Math.max(first, named.at, framesAfter.length ? framesAfter[0].at : 0);
    const nav = performance.getEntriesByType('navigation')[0];
    let before = nav.transferSize || nav.encodedBodySize;
    let after = 0;
    const files = [];
    for (const e of performance.getEntriesByType('resource')) {
      const bytes = e.transferSize || e.encodedBodySize;
      if (e.startTime < first) before += bytes;
      else after += bytes;
      files.push({file: e.name.replace(/^.*\//, ''), start: Math.round(e.startTime), bytes});
    }
    return {shown, first, before, after, files};
  });
  await page.close();
  return got;
}

// The renderer processes' processor time in clock ticks (all their threads).
function rendererTicks(browser) {
  let total = 0;
  const root = browser.process().pid;
  const children = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/)
          .filter(Boolean).map(Number);
    } catch (e) {
      return [];
    }
  };
  const walk = (pid) => {
    for (const child of children(pid)) {
      try {
        const cmd = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8');
        if (cmd.includes('--type=renderer')) {
          const fields = fs.readFileSync(`/proc/${child}/stat`, 'utf8').split(') ')[1].split(' ');
          total += Number(fields[11]) + Number(fields[12]);
        }
      } catch (e) {
      }
      walk(child);
    }
  };
  walk(root);
  return total;
}

async function idleShare(browser, page, seconds) {
  const frames0 = await page.evaluate(() => window.kelvaneFrames);
  const t0 = rendererTicks(browser);
  const w0 = Date.now();
  await h.sleep(seconds * 1000);
  const ticks = rendererTicks(browser) - t0;
  const wall = (Date.now() - w0) / 1000;
  const frames = (await page.evaluate(() => window.kelvaneFrames)) - frames0;
  return {share: ticks / 100 / wall * 100, framesPerSecond: frames / wall};
}

async function toPlay(page, url) {
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.playFromName(page, 'ANNA');
}

async function playFigures(browser, url) {
  const page = await h.openPage(browser, 640, 461, {clockSecond: SECOND});
  await instrument(page);
  await toPlay(page, url);
  await h.sleep(4000);  // the level settled, the sound font loaded
  const musicOn = await idleShare(browser, page, 10);
  // Music off: the dialog's tab stops run OK, Cancel, the six songs, rotation, "Music off".
  await page.keyboard.press('m');
  await h.sleep(500);
  for (let i = 0; i < 9; i++) await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter');
  await h.sleep(3000);
  const musicOff = await idleShare(browser, page, 10);

  // A swap that makes a line: from the click to the last frame of its animation.
  const field = fieldGeometry(0, 640, 461);
  const board = readBoard(await h.canvasPixels(page), field);
  const swap = findMatchingSwap(board);
  let swapMs = null;
  let swapAt = null;
  if (swap) {
    const [x, y] = field.centre(swap.c, swap.r);
    swapAt = [x, y];
    await page.mouse.move(x, y);
    await h.sleep(300);
    const clickAt = await page.evaluate(() => performance.now());
    await page.mouse.down();
    await page.mouse.up();
    await h.sleep(4000);
    swapMs = await page.evaluate((from) => {
      const puts = window.kelvanePuts.filter((p) => p.at >= from);
      return puts.length ? puts[puts.length - 1].at - from : null;
    }, clickAt);
  }

  // The hall of fame: the title's flashes once the rows are drawn.
  await page.keyboard.press('q');
  await h.sleep(300);
  await page.keyboard.press('y');
  await h.sleep(4000);
  const from = await page.evaluate(() => performance.now());
  await h.sleep(6000);
  const flashes = await page.evaluate((t) => window.kelvanePuts.filter((p) => p.at >= t)
                                                  .map((p) => p.at), from);
  const intervals = flashes.slice(1).map((t, i) => t - flashes[i]);
  await page.close();
  return {musicOn, musicOff, swapMs, swapAt, intervals};
}

// A song's change on the play screen: the page's clock moved on to a few seconds before the song's time is up; the
// next song is handed over at the change, against (seconds + 1) x 1000 ms after the start.
async function songChange(browser, url) {
  const page = await h.openPage(browser, 640, 461);
  await instrument(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  // On the play screen: no modal dialog holds the idle calls.
  await h.playFromName(page, 'ANNA');
  await page.waitForFunction(() => window.kelvaneSongs.length >= 1, {polling: 50});
  const first = await page.evaluate(() => window.kelvaneSongs[0]);
  const name = songBySize[first.size];
  const due = first.at + (SONG_SECONDS[name] + 1) * 1000;
  await page.evaluate((ahead) => { window.kelvaneClockAhead = ahead; },
                      due - 3000 - (await page.evaluate(() => performance.now())));
  await page.mouse.move(5, 5);  // the game's idle wait measures anew
  await page.waitForFunction(() => window.kelvaneSongs.length >= 2, {polling: 5, timeout: 20000});
  const next = await page.evaluate(() => window.kelvaneSongs[1]);
  await page.close();
  return {song: name, lateMs: next.at - due};
}

(async () => {
  const server = await h.serve(h.pageDir);
  try {
    const load = [];
    const idleOn = [];
    const idleOff = [];
    const frames = [];
    const swaps = [];
    let intervals = [];
    const changes = [];
    let files = null;
    let reference = null;
    for (let run = 0; run < runs; run++) {
      const browser = await h.launch({autoplay: false});
      try {
        const l = await loadFigures(browser, server.url);
        load.push(l);
        files = files || l.files;
        const p = await playFigures(browser, server.url);
        idleOn.push(p.musicOn.share);
        idleOff.push(p.musicOff.share);
        frames.push(p.musicOff.framesPerSecond, p.musicOn.framesPerSecond);
        if (p.swapMs !== null) swaps.push(p.swapMs);
        if (p.swapAt && fs.existsSync(SWAP_REFERENCE)) {
          reference = Number(childProcess.execFileSync(
              SWAP_REFERENCE, [String(SECOND), String(p.swapAt[0]), String(p.swapAt[1])],
              {encoding: 'utf8', timeout: 120000}).trim());
        }
        intervals = intervals.concat(p.intervals);
        changes.push(await songChange(browser, server.url));
      } finally {
        await browser.close();
      }
    }
    console.log('files fetched on the first visit (start ms, bytes):');
    for (const f of files) console.log(`  ${f.file}: ${f.start} ms, ${f.bytes} B`);
    console.log(`navigation to the name screen: ${fmt(stats(load.map((l) => l.shown)), 'ms')}`);
    console.log(`first frame: ${fmt(stats(load.map((l) => l.first)), 'ms')}`);
    console.log(`fetched before the first frame: ${fmt(stats(load.map((l) => l.before / 1e6)), 'MB', 2)}`);
    console.log(`fetched after it: ${fmt(stats(load.map((l) => l.after / 1e6)), 'MB', 2)}`);
    console.log(`idle play screen, renderer, music on: ${fmt(stats(idleOn), '% of a core', 2)}`);
    console.log(`idle play screen, renderer, music off: ${fmt(stats(idleOff), '% of a core', 2)}`);
    console.log(`frames asked for while idle: ${fmt(stats(frames), 'per second', 2)}`);
    if (swaps.length) console.log(`a swap, click to its last frame: ${fmt(stats(swaps), 'ms')}`);
    if (reference !== null) console.log(`the same swap on the headless device's clock: ${reference} ms`);
    if (intervals.length) console.log(`title flash intervals: ${fmt(stats(intervals), 'ms')}`);
    console.log(`song changes after their due moment: ${changes.map((c) => `${c.song} ${c.lateMs.toFixed(1)} ms`).join(', ')}`);
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
