// The browser build's figures, on headless Chromium with the page served from 127.0.0.1:
// navigation to the name screen, what was fetched before the first frame and what the server gave
// in all (the sound font's requests among it), the processor share on an idle play screen (music
// on and off) of each of the browser's processes and of the renderer's threads, with the frames
// the page asked for, the hall of fame's title flash intervals, a song change against its due
// moment (from when the song was first heard), and a swap's animation from the click to its last
// frame.
//   NODE_PATH=build/web-test/node_modules node bench/web_figures.js [RUNS]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const h = require('../tests/web/harness.js');
const {fieldGeometry, readBoard, findMatchingSwap} = require('../tests/web/board.js');

const runs = Number(process.argv[2] || 5);
const SECOND = 1700000123;
// Each idle share is taken over this long: a clock tick is then 0.05 % of a core.
const IDLE_SECONDS = 20;
const AFTER_REST_SECONDS = 10;  // the level is seeded from the clock's second
// The same swap timed by the game on the headless device (bench/web_swap_reference.cpp).
const SWAP_REFERENCE = process.env.KELVANE_SWAP_REFERENCE ||
                       path.resolve(__dirname, '../build/bench/web_swap_reference');
// What the page does, recorded from its start: the title's changes, every frame asked for and
// every picture put on the view, the songs handed to the synthesizer; the page's clock can be
// moved on.
async function instrument(page) {
  await h.movableClock(page);
  await h.recordSongs(page);
  await page.evaluateOnNewDocument(() => {
    window.kelvaneTitles = [];
    window.kelvaneFrames = 0;
    window.kelvanePuts = [];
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

async function loadFigures(browser, server) {
  const page = await h.openPage(browser, 1024, 749);
  await instrument(page);
  const from = server.served().length;
  await page.goto(server.url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await page.waitForFunction(() => window.KV && KV.firstFrameAt !== null, {polling: 20});
  // The synthesizer with its sound font, and the page's files in its offline cache.
  await page.evaluate(() => Promise.all([KVM.engine, KV.pageKept]).then(() => true));
  await h.sleep(500);
  // What the server gave on this first visit: every file, by the page or its service worker.
  const frameAt = await page.evaluate(() => performance.timeOrigin + KV.firstFrameAt);
  const sizeOf = (p) => {
    try {
      return fs.statSync(path.join(h.pageDir, p === '/' ? 'index.html' : p)).size;
    } catch (e) {
      return 0;
    }
  };
  const served = server.served().slice(from);
  const servedAfter = served.filter((r) => r.at >= frameAt).reduce((n, r) => n + sizeOf(r.path), 0);
  const servedAll = served.reduce((n, r) => n + sizeOf(r.path), 0);
  const fontRequests = served.filter((r) => r.path === '/TimGM6mb.sf2').length;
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
  return Object.assign(got, {servedAfter, servedAll, fontRequests});
}

// The processor time of the browser's processes (clock ticks, all their threads, those ended
// too), each with its kind: the renderer (the page, its audio worklet), the audio service (the
// output to the sound card), the GPU process, the browser itself, other helpers; and the
// renderer's threads, to the nanosecond with the times each was woken (the scheduler's own counts:
// a thread using a few milliseconds in a window would otherwise read as 0 or 1 tick).
function processTicks(browser) {
  const processes = {};
  const threads = {};
  const root = browser.process().pid;
  const ticksOf = (stat) => {
    const fields = stat.split(') ')[1].split(' ');
    return Number(fields[11]) + Number(fields[12]);
  };
  const children = (pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/)
          .filter(Boolean).map(Number);
    } catch (e) {
      return [];
    }
  };
  const kindOf = (cmd) => {
    if (cmd.includes('--type=renderer')) return 'renderer';
    if (cmd.includes('--type=gpu-process')) return 'gpu';
    if (cmd.includes('--type=utility') && /audio\.mojom\.AudioService/.test(cmd)) return 'audio';
    if (cmd.includes('--type=')) return 'other';
    return 'browser';
  };
  const visit = (pid) => {
    try {
      const kind = kindOf(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      processes[pid] = {kind, ticks: ticksOf(fs.readFileSync(`/proc/${pid}/stat`, 'utf8'))};
      if (kind === 'renderer') {
        for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
          try {
            const comm = fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim();
            const name = String(tid) === String(pid) ? `${comm} (main)` : comm;
            // Run time in ns, time waiting to run, times run.
            const [ns, , runs] = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8')
                                     .trim().split(' ').map(Number);
            threads[`${pid}/${tid}`] = {name, ns, runs};
          } catch (e) {
          }
        }
      }
    } catch (e) {
    }
    for (const child of children(pid)) visit(child);
  };
  visit(root);
  return {processes, threads};
}

// The shares of an idle stretch, of the processes and threads alive all through it (a helper that
// ends meanwhile, such as a service worker's process, would take its earlier time with it).
async function idleShare(browser, page, seconds) {
  const frames0 = await page.evaluate(() => window.kelvaneFrames);
  const t0 = processTicks(browser);
  const w0 = Date.now();
  await h.sleep(seconds * 1000);
  const t1 = processTicks(browser);
  const wall = (Date.now() - w0) / 1000;
  const frames = (await page.evaluate(() => window.kelvaneFrames)) - frames0;
  const kinds = {renderer: 0, audio: 0, gpu: 0, browser: 0, other: 0};
  for (const [pid, p] of Object.entries(t1.processes)) {
    const before = t0.processes[pid];
    if (before && before.kind === p.kind) kinds[p.kind] += (p.ticks - before.ticks) / wall;
  }
  const byName = {};
  let threadsShare = 0;
  for (const [id, t] of Object.entries(t1.threads)) {
    const before = t0.threads[id];
    if (!before) continue;
    const share = (t.ns - before.ns) / 1e9 / wall * 100;
    threadsShare += share;
    const named = byName[t.name] || (byName[t.name] = {share: 0, wakeUps: 0});
    named.share += share;
    named.wakeUps += (t.runs - before.runs) / wall;
  }
  const threads = {};
  for (const [name, t] of Object.entries(byName)) {
    if (t.share >= 0.005) threads[name] = t;
  }
  return {share: kinds.renderer, kinds, threads, threadsShare, framesPerSecond: frames / wall};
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
  const musicOn = await idleShare(browser, page, IDLE_SECONDS);
  // Music off: the dialog's tab stops run OK, Cancel, the six songs, rotation, "Music off".
  await page.keyboard.press('m');
  await h.sleep(500);
  for (let i = 0; i < 9; i++) await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter');
  // The songs' audio rests 4 s after the last song; in the seconds after that the browser tidies
  // up once (about 0.2 s of its background threads' time), which is not the idle page's cost.
  await page.waitForFunction(() => !KVM.context || KVM.context.state !== 'running',
                             {polling: 100, timeout: 30000});
  await h.sleep(AFTER_REST_SECONDS * 1000);
  const musicOff = await idleShare(browser, page, IDLE_SECONDS);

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

// A song's change on the play screen: the page's clock moved on to a few seconds before the
// song's time is up; the next song is handed over at the change, against (seconds + 1) x 1000 ms
// after the song was first heard (the first key).
async function songChange(browser, url) {
  const page = await h.openPage(browser, 640, 461);
  await instrument(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  // On the play screen: no modal dialog holds the idle calls.
  await h.playFromName(page, 'ANNA');
  await page.waitForFunction(() => window.kelvaneSongs.length >= 1 && KVM.song &&
                                   KVM.song.heardAt !== null, {polling: 50, timeout: 60000});
  const first = await page.evaluate(() => ({size: window.kelvaneSongs[0].size,
                                            heardAt: KVM.song.heardAt}));
  const song = h.songOfSize(first.size);
  const due = first.heardAt + (song.seconds + 1) * 1000;
  await h.moveClock(page, due - 3000);
  await page.waitForFunction(() => window.kelvaneSongs.length >= 2, {polling: 5, timeout: 20000});
  const next = await page.evaluate(() => window.kelvaneSongs[1]);
  await page.close();
  return {song: song.name, lateMs: next.at - due};
}

(async () => {
  const server = await h.serve(h.pageDir);
  try {
    const load = [];
    const idleOnKinds = [];
    const idleOffKinds = [];
    const frames = [];
    const swaps = [];
    let intervals = [];
    const changes = [];
    let files = null;
    let reference = null;
    for (let run = 0; run < runs; run++) {
      const browser = await h.launch({autoplay: false});
      try {
        const l = await loadFigures(browser, server);
        load.push(l);
        files = files || l.files;
        const p = await playFigures(browser, server.url);
        idleOnKinds.push(p.musicOn);
        idleOffKinds.push(p.musicOff);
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
    console.log(`fetched by the page after it: ${fmt(stats(load.map((l) => l.after / 1e6)), 'MB', 2)}`);
    console.log(`served in all on the first visit (page and service worker): ${fmt(stats(load.map((l) => l.servedAll / 1e6)), 'MB', 2)}`);
    console.log(`served after the first frame: ${fmt(stats(load.map((l) => l.servedAfter / 1e6)), 'MB', 2)}`);
    console.log(`sound font requests on the first visit: ${load.map((l) => l.fontRequests).join(', ')}`);
    for (const [label, list] of [['music on', idleOnKinds], ['music off', idleOffKinds]]) {
      for (const kind of ['renderer', 'audio', 'gpu', 'browser', 'other']) {
        const name = {renderer: 'renderer', audio: 'audio service process', gpu: 'GPU process',
                      browser: 'browser process (with the audio service when it has no process)',
                      other: 'other helpers'}[kind];
        console.log(`idle play screen, ${name}, ${label}: ` +
                    `${fmt(stats(list.map((k) => k.kinds[kind])), '% of a core', 2)}`);
      }
      console.log(`  the renderer's live threads to the nanosecond, ${label}: ` +
                  `${fmt(stats(list.map((k) => k.threadsShare)), '% of a core', 2)}`);
      const names = new Set(list.flatMap((k) => Object.keys(k.threads)));
      const none = {share: 0, wakeUps: 0};
      const shares = [...names].map((n) => [n, stats(list.map((k) => (k.threads[n] || none).share)).median,
                                            stats(list.map((k) => (k.threads[n] || none).wakeUps)).median])
                         .filter(([, m]) => m > 0).sort((a, b) => b[1] - a[1]);
      console.log(`  by thread, ${label} (medians: % of a core, wake-ups per second): ` +
                  shares.map(([n, m, w]) => `${n} ${m.toFixed(3)} % ${w.toFixed(1)}/s`).join(', '));
    }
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
