// The play screen in the page, pixel for pixel against the headless device's drawing of the same
// level (both seeded from the same clock second), at a page that shows the view one pixel a pixel.
// Only the glyphs of the status bar's text may differ (the canvas and FreeType shape a letter's
// pixels each their own way); around them every pixel is the same.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');
const {fieldGeometry, settled} = require('./board.js');

const SECOND = 1700000123;
const BAR = 0x0000bf;  // the status bar's dark blue (colour 1) ...
const BAR_TEXT = 0xffffff;  // ... and its white text (colour 15)

function reference(screenW, screenH) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvane-reference-'));
  const file = path.join(dir, 'play.ppm');
  try {
    childProcess.execFileSync(process.env.KELVANE_PLAY_REFERENCE,
                              [String(SECOND), String(screenW), String(screenH), file],
                              {stdio: ['ignore', 'inherit', 'inherit'], timeout: 120000});
    return h.readPpm(file);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

function compare(clientW, clientH, screenW, screenH) {
  return async ({browser, url}) => {
    const page = await h.openPage(browser, clientW, clientH, {clockSecond: SECOND});
    await page.goto(url);
    await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
    await h.playFromName(page, 'ANNA');
    const shown = (await settled(page, fieldGeometry(0, clientW, clientH))).shot;
    const drawn = reference(screenW, screenH);

    assert.deepStrictEqual([shown.width, shown.height], [drawn.width, drawn.height]);
    assert.deepStrictEqual([drawn.width, drawn.height], [clientW, clientH]);
    let differ = 0;
    let first = null;
    for (let y = 0; y < clientH; y++) {
      for (let x = 0; x < clientW; x++) {
        const a = shown.at(x, y);
        const b = drawn.at(x, y);
        if (a === b) continue;
        // The text of the bar: rows 2 to 17 of its 640 columns, where each side has only the
        // bar's two colours.
        const inText = y >= 2 && y <= 17 && x >= 4 && x < 639;
        if (inText && (a === BAR || a === BAR_TEXT) && (b === BAR || b === BAR_TEXT)) continue;
        differ++;
        if (!first) first = `(${x}, ${y}): page ${a.toString(16)}, headless ${b.toString(16)}`;
      }
    }
    assert.strictEqual(differ, 0, `${differ} pixels differ, the first at ${first}`);
    assert.deepStrictEqual(page.errors, []);
  };
}

h.run({
  'the 640 x 480 screen': compare(640, 461, 640, 480),
  'the 1024 x 768 screen': compare(1024, 749, 1024, 768),
});
