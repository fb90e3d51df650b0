// The songs in headless Chromium: FluidSynth in the page's AudioWorklet is heard once the player's
// first key lets the page sound, its sound font fetched only after the first frame; the music
// dialog's "Music off" silences it; a missing song gives its box and the game goes on without
// music.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');

// Every node connected to the output is also connected to an analyser, which the test reads.
async function listenToOutput(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneAnalysers = [];
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function(target, ...rest) {
      if (target instanceof AudioDestinationNode) {
        let analyser = window.kelvaneAnalysers.find((a) => a.context === target.context);
        if (!analyser) {
          analyser = target.context.createAnalyser();
          analyser.fftSize = 2048;
          window.kelvaneAnalysers.push(analyser);
        }
        connect.call(this, analyser);
      }
      return connect.call(this, target, ...rest);
    };
  });
}

// The loudest sample the output held over `ms` milliseconds, read every 20 ms.
function outputPeak(page, ms) {
  return page.evaluate((span) => new Promise((resolve) => {
    const buffer = new Float32Array(2048);
    let peak = 0;
    const start = performance.now();
    const read = () => {
      for (const analyser of window.kelvaneAnalysers) {
        analyser.getFloatTimeDomainData(buffer);
        for (const v of buffer) peak = Math.max(peak, Math.abs(v));
      }
      if (performance.now() - start >= span) resolve(peak);
      else setTimeout(read, 20);
    };
    read();
  }), ms);
}

async function waitForSound(page, timeout = 60000) {
  const start = Date.now();
  let peak = 0;
  while (Date.now() - start < timeout) {
    peak = await outputPeak(page, 500);
    if (peak > 0.01) return peak;
  }
  throw new Error(`the output stayed silent (peak ${peak}; page errors: ${page.errors})`);
}

async function heardAndSilenced({browser, url, server}) {
  const page = await h.openPage(browser, 640, 461);
  await listenToOutput(page);
  await h.recordContexts(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.sleep(1500);
  assert.strictEqual(await outputPeak(page, 300), 0, 'nothing sounds before the first key');

  await page.keyboard.type('ANNA');
  const peak = await waitForSound(page);
  assert.ok(peak < 1.0, `the music is held below full scale (peak ${peak})`);
  // The sound font reached the server once, for the page's offline cache and its synthesizer
  // alike, and after the page's first frame.
  const frameAt = await page.evaluate(() => performance.timeOrigin + KV.firstFrameAt);
  const fonts = server.requests('TimGM6mb.sf2');
  assert.strictEqual(fonts.length, 1, 'the sound font is fetched once');
  assert.ok(fonts[0] >= frameAt,
            `the sound font (${fonts[0] - frameAt} ms after the first frame) after the first frame`);

  await page.keyboard.press('Enter');
  await h.waitForTitle(page, 'Kelvane - Choose the difficulty level.');
  await page.keyboard.press('Enter');
  await h.waitForTitle(page, 'Kelvane');
  await h.sleep(500);
  assert.ok(await outputPeak(page, 1000) > 0.01, 'the music goes on through the screens');

  // The music dialog: the tab stops run OK, Cancel, the six songs, rotation, "Music off".
  await page.keyboard.press('m');
  await h.sleep(500);
  for (let i = 0; i < 9; i++) await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.keyboard.press('Enter');
  await h.sleep(3000);  // the reverb's tail dies away
  assert.ok(await outputPeak(page, 1000) < 1e-4, 'silent with the music off');
  // And then the page's audio rests: no context runs while nothing sounds.
  try {
    await page.waitForFunction(() => window.kelvaneContexts.every((c) => c.state === 'suspended'),
                               {timeout: 10000, polling: 100});
  } catch (e) {
    const states = await page.evaluate(() => window.kelvaneContexts.map((c) => c.state));
    throw new Error(`the audio does not rest with nothing sounding (${states})`);
  }
  assert.deepStrictEqual(page.errors, []);
}

// The song's time runs from the first key, when the page may sound and the song is heard: a
// player who waits longer than the song at the name screen still hears it whole, and the next
// song comes (seconds + 1) x 1000 ms after that key.
async function songClockFromTheFirstKey({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await h.movableClock(page);
  await h.recordSongs(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await page.waitForFunction(() => window.KVM && KVM.song && KVM.song.state === 'playing',
                             {timeout: 60000, polling: 50});
  const first = await page.evaluate(() => window.kelvaneSongs[0]);
  const song = h.songOfSize(first.size);
  const length = (song.seconds + 1) * 1000;
  assert.strictEqual(await page.evaluate(() => KVM.song.heardAt), null, 'not heard before a key');

  // The player waits longer than the song lasts, then types the name and starts a game.
  await h.moveClock(page, first.at + length + 5000);
  await page.keyboard.type('ANNA');
  await page.waitForFunction(() => KVM.song.heardAt !== null, {timeout: 20000, polling: 20});
  const heardAt = await page.evaluate(() => KVM.song.heardAt);
  assert.ok(heardAt >= first.at + length, `heard at ${heardAt}, handed over at ${first.at}`);
  await h.playFromName(page);
  await h.sleep(1000);
  assert.strictEqual(await page.evaluate(() => window.kelvaneSongs.length), 1,
                     'the song goes on past its time counted from its play');

  // Two seconds before its time counted from the key, nothing; then the next song, on time.
  await h.moveClock(page, heardAt + length - 2000);
  await h.sleep(1000);
  assert.strictEqual(await page.evaluate(() => window.kelvaneSongs.length), 1, 'not yet');
  await page.waitForFunction(() => window.kelvaneSongs.length >= 2, {timeout: 20000, polling: 5});
  const next = await page.evaluate(() => window.kelvaneSongs[1]);
  const late = next.at - (heardAt + length);
  assert.ok(late >= 0 && late < 500, `the next song ${late.toFixed(1)} ms after its moment`);
  assert.deepStrictEqual(page.errors, []);
}

// Every glyph the page makes, in order, with its face and size: the game's text reaches the canvas
// one character at a time, each character of a face and size once (the game keeps its glyphs).
async function recordText(page) {
  await page.evaluateOnNewDocument(() => {
    window.kelvaneText = [];
    const fill = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function(text, ...rest) {
      window.kelvaneText.push([this.font, text]);
      return fill.call(this, text, ...rest);
    };
  });
}

// A page without a service worker whose server cannot give the sound font: the box says what
// the page lacks in the browser's terms, and the game goes on without music.
async function noSoundFont({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await page.evaluateOnNewDocument(() => {
    delete Navigator.prototype.serviceWorker;
  });
  await recordText(page);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (/TimGM6mb\.sf2$/.test(request.url())) request.respond({status: 404, body: ''});
    else request.continue();
  });
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await page.waitForFunction(() => window.KVM && KVM.song && KVM.song.state === 'failed',
                             {timeout: 60000, polling: 50});
  // The box comes at the first idle moment, on the play screen: the last glyphs the page makes
  // are those its text and caption need beyond what the dialogs before them drew in that face.
  await h.playFromName(page, 'ANNA');
  const text = 'The sound font TimGM6mb.sf2 could not be fetched: check the connection and reload ' +
               'the page.';
  const caption = 'MCI ERROR';
  const saysIt = (glyphs) => {
    for (const face of new Set(glyphs.map((g) => g[0]))) {
      const drawn = glyphs.filter((g) => g[0] === face).map((g) => g[1]);
      for (let i = 0; i < drawn.length; i++) {
        const seen = new Set(drawn.slice(0, i));
        const needed = [...new Set(text + caption)].filter((c) => !seen.has(c));
        if (needed.join('') === drawn.slice(i).join('')) return true;
      }
    }
    return false;
  };
  let glyphs = [];
  for (let i = 0; i < 100 && !saysIt(glyphs); i++) {
    await h.sleep(100);
    glyphs = await page.evaluate(() => window.kelvaneText);
  }
  assert.ok(saysIt(glyphs), `the box's words: the page made ${JSON.stringify(glyphs.slice(-20))}`);
  // OK, and the game goes on without music.
  await page.keyboard.press('Enter');
  await h.sleep(500);
  assert.strictEqual(await page.evaluate(() => KVM.song), null, 'the music is off');
  await page.keyboard.press('h');
  await h.waitForTitle(page, 'KELVANE HELP  -  hit any key to return to the game.');
  assert.deepStrictEqual(page.errors, []);
}

// The six songs taken from the page's files before the game starts.
async function withoutSongs(page) {
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.onRuntimeInitialized = () => {
          for (const song of ['A.MID', '2.MID', 'BNEW.MID', '8.MID', '1.MID', '5.MID']) {
            module.FS.unlink('/data/' + song);
          }
        };
      },
    });
  });
}

function boxReference(screenW, screenH) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvane-music-box-'));
  const file = path.join(dir, 'box.ppm');
  try {
    childProcess.execFileSync(process.env.KELVANE_MUSIC_BOX_REFERENCE,
                              [String(screenW), String(screenH), file],
                              {stdio: ['ignore', 'inherit', 'inherit'], timeout: 120000});
    return h.readPpm(file);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// Where letters may differ: the box's black text on its grey, and its caption, white on the dark
// blue bar, or black on white while the name dialog is open over the box.
const FACE = 0xc0c0c0;
const CAPTION = 0x000080;
const INK_ON = [[FACE, 0], [CAPTION, 0xffffff], [0xffffff, 0]];
const sameLetters = (a, b) => INK_ON.some((pair) => pair.includes(a) && pair.includes(b));

async function missingSong({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await withoutSongs(page);
  await listenToOutput(page);
  await page.goto(url);
  // The box comes up over the name screen; the page's pixels are the headless device's but for
  // the letters (the canvas and FreeType shape them each their own way), which lie in the box.
  const drawn = boxReference(640, 480);
  let shown = null;
  let differ = 0;
  let first = null;
  for (let attempt = 0; attempt < 100; attempt++) {
    await h.sleep(200);
    shown = await h.canvasPixels(page);
    differ = 0;
    first = null;
    for (let y = 0; y < drawn.height; y++) {
      for (let x = 0; x < drawn.width; x++) {
        const a = shown.at(x, y);
        const b = drawn.at(x, y);
        if (a === b) continue;
        const inBox = x >= 120 && x < 520 && y >= 160 && y < 280;
        if (inBox && sameLetters(a, b)) {
          continue;
        }
        differ++;
        if (!first) first = `(${x}, ${y}): page ${a.toString(16)}, headless ${b.toString(16)}`;
      }
    }
    if (differ === 0) break;
  }
  assert.strictEqual(differ, 0, `${differ} pixels differ from the box's, the first at ${first}`);

  // OK (its button at 319, 252): the name dialog, and the game goes on without music.
  await page.mouse.click(319, 252);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.sleep(300);
  await page.keyboard.type('ANNA');
  await page.keyboard.press('Enter');
  await h.waitForTitle(page, 'Kelvane - Choose the difficulty level.');
  assert.ok(await outputPeak(page, 1000) < 1e-4, 'no music');
  assert.deepStrictEqual(page.errors, []);
}

h.run({
  'the music heard after the first key, and silent with the music off': heardAndSilenced,
  'a missing song': missingSong,
  'the song\'s time counted from the first key': songClockFromTheFirstKey,
  'no sound font from the server': noSoundFont,
}, {autoplay: false});
