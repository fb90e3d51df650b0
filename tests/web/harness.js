// What the browser tests share: the page served by Python's http.server on a free port, headless
// Chromium with a fresh profile, and reading what the page shows.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const pageDir = process.env.KELVANE_WEB_PAGE || path.resolve(__dirname, '../../build/web');

function findChromium() {
  if (process.env.KELVANE_CHROMIUM) return process.env.KELVANE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
      }
    }
  }
  throw new Error('no Chromium found on PATH; set KELVANE_CHROMIUM to its program');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

// Serves `dir` until the returned server is closed; answers once the server takes connections.
// `requests(file)` lists when (Date.now()) each GET of the file reached the server, `served()`
// every GET: {path, at}.
async function serve(dir) {
  assert.ok(fs.existsSync(path.join(dir, 'index.html')),
            `${dir}/index.html is missing: build the page with "make web"`);
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const child = childProcess.spawn('python3', ['-m', 'http.server', String(port), '--bind',
                                                 '127.0.0.1', '--directory', dir],
                                     {stdio: ['ignore', 'ignore', 'pipe']});
    let exited = false;
    child.on('exit', () => { exited = true; });
    // http.server logs every request on its error output as it answers it.
    const log = [];
    let partial = '';
    child.stderr.setEncoding('latin1');
    child.stderr.on('data', (chunk) => {
      const at = Date.now();
      const lines = (partial + chunk).split('\n');
      partial = lines.pop();
      for (const line of lines) {
        const m = line.match(/"GET (\S+) HTTP/);
        if (m) log.push({path: decodeURIComponent(m[1].replace(/\?.*$/, '')), at});
      }
    });
    // Up when a connection is taken; a port another program took meanwhile ends the child.
    for (let i = 0; i < 200 && !exited; i++) {
      const up = await new Promise((resolve) => {
        const socket = net.connect(port, '127.0.0.1', () => {
          socket.end();
          resolve(true);
        });
        socket.on('error', () => resolve(false));
      });
      if (up) {
        return {
          url: `http://127.0.0.1:${port}/`,
          requests: (file) => log.filter((r) => r.path === '/' + file).map((r) => r.at),
          served: () => log.slice(),
          close: () => new Promise((resolve) => {
            if (exited) return resolve();
            child.on('exit', resolve);
            child.kill();
          }),
        };
      }
      await sleep(50);
    }
    child.kill();
  }
  throw new Error('http.server did not start');
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Headless Chromium with a profile of its own, removed by close() unless it is to be kept
// (close({keepProfile: true})) for another launch({profile}).
// `autoplay` false: sound waits for the player's first key or click, as in a browser by default.
async function launch({profile, autoplay = true} = {}) {
  profile = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'kelvane-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--mute-audio',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), userDataDir: profile,
                                          args, headless: true, protocolTimeout: 120000});
  const close = browser.close.bind(browser);
  browser.profile = profile;
  let closed = false;
  browser.close = async ({keepProfile = false} = {}) => {
    if (!closed) {
      closed = true;
      await close();
    }
    if (!keepProfile) fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page of `width` x `height` CSS pixels whose errors are collected; `clockSecond` fixes the
// time of day the game seeds its levels from.
async function openPage(browser, width, height, options = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: options.scale || 1,
                          isMobile: !!options.mobile, hasTouch: !!options.touch});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (options.clockSecond !== undefined) {
    await page.evaluateOnNewDocument((ms) => { Date.now = () => ms; }, options.clockSecond * 1000);
  }
  return page;
}

// The page's title exactly as the game set it (document.title reads it with its runs of blanks
// made one).
function caption() {
  const title = document.querySelector('title');
  return title ? title.textContent : '';
}

async function waitForTitle(page, title, timeout = 30000) {
  try {
    await page.waitForFunction((t, read) => new Function('return ' + read)()() === t,
                               {timeout, polling: 20}, title, caption.toString());
  } catch (e) {
    const now = await page.evaluate(caption);
    throw new Error(`the title did not become "${title}" (it is "${now}"; ` +
                    `page errors: ${page.errors.join('; ') || 'none'})`);
  }
}

// From the name dialog to a new Easy game on the play screen: the name typed (none: the one the
// dialog offers) and Easy taken.
async function playFromName(page, name = '') {
  if (name) await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForTitle(page, 'Kelvane - Choose the difficulty level.');
  await page.keyboard.press('Enter');
  await waitForTitle(page, 'Kelvane');
  await sleep(500);
}

// The canvas's pixels as 0xRRGGBB numbers, row by row.
async function canvasPixels(page) {
  const got = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    const chunk = 0x8000;
    for (let i = 0; i < data.length; i += chunk) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + chunk));
    }
    return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
  });
  const rgba = Buffer.from(got.rgba, 'base64');
  const pixels = new Uint32Array(got.width * got.height);
  for (let i = 0; i < pixels.length; i++) {
    pixels[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
  }
  return {width: got.width, height: got.height, pixels,
          at: (x, y) => pixels[y * got.width + x]};
}

// Waits until the canvas pixel at (x, y) has the colour (0xRRGGBB).
async function waitForPixel(page, x, y, colour, timeout = 20000) {
  const start = Date.now();
  let seen = -1;
  while (Date.now() - start < timeout) {
    seen = await page.evaluate((px, py) => {
      const d = document.getElementById('screen').getContext('2d').getImageData(px, py, 1, 1).data;
      return (d[0] << 16) | (d[1] << 8) | d[2];
    }, x, y);
    if (seen === colour) return;
    await sleep(30);
  }
  throw new Error(`pixel (${x}, ${y}) stayed ${seen.toString(16)}, not ${colour.toString(16)}`);
}

// Every sound the page starts through Web Audio: its length in seconds, when it started and
// stopped (performance.now()), and the state of its audio context then.
async function recordSounds(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneSounds = [];
    const start = AudioBufferSourceNode.prototype.start;
    const stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.start = function(...args) {
      this.kelvaneRecord = {seconds: this.buffer ? this.buffer.duration : 0,
                            channels: this.buffer ? this.buffer.numberOfChannels : 0,
                            startedAt: performance.now(), stoppedAt: null,
                            context: this.context.state};
      window.kelvaneSounds.push(this.kelvaneRecord);
      return start.apply(this, args);
    };
    AudioBufferSourceNode.prototype.stop = function(...args) {
      if (this.kelvaneRecord) this.kelvaneRecord.stoppedAt = performance.now();
      return stop.apply(this, args);
    };
  });
}

// Every audio context the page makes, in window.kelvaneContexts.
async function recordContexts(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = function(...args) {
      const context = new Original(...args);
      window.kelvaneContexts.push(context);
      return context;
    };
  });
}

function sounds(page) {
  return page.evaluate(() => window.kelvaneSounds.slice());
}

// A score file as the page keeps it in IndexedDB (null when there is none), as text.
function storedFile(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/scores');
    open.onerror = () => reject(new Error('IndexedDB did not open'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/scores/' + file);
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        resolve(entry && entry.contents ? String.fromCharCode(...entry.contents) : null);
      };
      get.onerror = () => reject(new Error('the file could not be read'));
    };
  }), name);
}

async function waitForStoredFile(page, name, text, timeout = 20000) {
  const start = Date.now();
  let seen = null;
  while (Date.now() - start < timeout) {
    seen = await storedFile(page, name);
    if (seen === text) return;
    await sleep(50);
  }
  throw new Error(`${name} holds ${JSON.stringify(seen)}, not ${JSON.stringify(text)}`);
}

// A binary PPM picture (a headless device's drawing), its pixels as 0xRRGGBB numbers.
function readPpm(file) {
  const data = fs.readFileSync(file);
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, `${file} is a binary PPM`);
  const width = Number(header[1]);
  const height = Number(header[2]);
  const start = header[0].length;
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; i++) {
    const o = start + 3 * i;
    pixels[i] = (data[o] << 16) | (data[o + 1] << 8) | data[o + 2];
  }
  return {width, height, pixels, at: (x, y) => pixels[y * width + x]};
}

// The page's clock (performance.now(), the game's tick count) can be moved on by moveClock, so
// that a song's end comes without waiting minutes for it.
async function movableClock(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneClockAhead = 0;
    const now = performance.now.bind(performance);
    performance.now = () => now() + window.kelvaneClockAhead;
  });
}

// Moves the page's clock on to `ms` of its own time; a mouse move then has the game's wait
// measure anew.
async function moveClock(page, ms) {
  await page.evaluate((to) => { window.kelvaneClockAhead += to - performance.now(); }, ms);
  await page.mouse.move(5, 5);
}

// Every song the page hands to its synthesizer: when (the page's clock) and its size in bytes.
async function recordSongs(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneSongs = [];
    document.addEventListener('DOMContentLoaded', () => {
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

// The game's song table: each song's file and seconds, found by the size of its file.
const SONG_SECONDS = {'A.MID': 365, '2.MID': 530, 'BNEW.MID': 215, '8.MID': 928, '1.MID': 180,
                      '5.MID': 475};
function songOfSize(size) {
  const source = process.env.KELVANE_SOURCE_DIR || path.resolve(__dirname, '../..');
  for (const [name, seconds] of Object.entries(SONG_SECONDS)) {
    if (fs.statSync(path.join(source, 'assets', name)).size === size) return {name, seconds};
  }
  throw new Error(`no song has ${size} bytes`);
}

// The length in seconds of an assets/ WAV file, from its header.
function wavSeconds(name) {
  const source = process.env.KELVANE_SOURCE_DIR || path.resolve(__dirname, '../..');
  const data = fs.readFileSync(path.join(source, 'assets', name));
  const channels = data.readUInt16LE(22);
  const rate = data.readUInt32LE(24);
  const bits = data.readUInt16LE(34);
  const at = data.indexOf('data', 12);
  return data.readUInt32LE(at + 4) / (rate * channels * bits / 8);
}

// Runs the named cases one after another, each in a browser of its own; the process fails when
// any case fails.
async function run(cases, launchOptions = {}) {
  const server = await serve(pageDir);
  let failed = 0;
  try {
    for (const [name, body] of Object.entries(cases)) {
      const browser = await launch(launchOptions);
      const started = Date.now();
      try {
        await body({browser, url: server.url, server});
        console.log(`ok   ${name} (${Date.now() - started} ms)`);
      } catch (e) {
        failed++;
        console.log(`FAIL ${name}: ${e.stack || e}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
  process.exitCode = failed > 0 ? 1 : 0;
}

module.exports = {pageDir, serve, launch, openPage, waitForTitle, canvasPixels, waitForPixel,
                  sleep, run, playFromName, recordSounds, wavSeconds, sounds, storedFile,
                  waitForStoredFile, readPpm, recordContexts, movableClock, moveClock, recordSongs, songOfSize};
