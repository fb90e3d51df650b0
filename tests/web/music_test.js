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

async function heardAndSilenced({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await listenToOutput(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.sleep(1500);
  assert.strictEqual(await outputPeak(page, 300), 0, 'nothing sounds before the first key');

  await page.keyboard.type('ANNA');
  const peak = await waitForSound(page);
  assert.ok(peak < 1.0, `the music is held below full scale (peak ${peak})`);
  // The sound font came after the page's first frame.
  const times = await page.evaluate(() => ({
    frame: KV.firstFrameAt,
    font: performance.getEntriesByType('resource').filter((e) => /TimGM6mb\.sf2$/.test(e.name))
              .map((e) => e.startTime),
  }));
  assert.strictEqual(times.font.length, 1, 'the sound font is fetched once');
  assert.ok(times.frame !== null && times.font[0] > times.frame,
            `the sound font (${times.font[0]} ms) after the first frame (${times.frame} ms)`);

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
}, {autoplay: false});
