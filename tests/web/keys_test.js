// The system's keys in the page: F11, Alt+Enter and the small control switch the full screen, Alt
// with a key and F10 never reach the game; and the view follows the page when it is resized.
'use strict';

const assert = require('assert');
const h = require('./harness.js');

const HELP = 'KELVANE HELP  -  hit any key to return to the game.';
const BAR = 0x0000bf;  // the status bar (colour 1)

async function toPlay(page, url) {
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.playFromName(page);
}

const fullscreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

async function waitForFullscreen(page, wanted) {
  await page.waitForFunction((w) => (document.fullscreenElement !== null) === w, {timeout: 10000},
                             wanted);
}

async function fullscreenSwitches({browser, url}) {
  const page = await h.openPage(browser, 800, 600);
  await toPlay(page, url);
  assert.strictEqual(await fullscreen(page), false);
  await page.keyboard.press('F11');
  await waitForFullscreen(page, true);
  await page.keyboard.press('F11');
  await waitForFullscreen(page, false);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await waitForFullscreen(page, true);
  await page.click('#fullscreen');
  await waitForFullscreen(page, false);
  // None of them reached the game: still playing, no help, no box.
  await page.keyboard.press('h');
  await h.waitForTitle(page, HELP);
  assert.deepStrictEqual(page.errors, []);
}

async function systemKeysSwallowed({browser, url}) {
  const page = await h.openPage(browser, 800, 600);
  await toPlay(page, url);
  // Alt+H and Alt+Q would be help and the quit question; F10 is the menu's key.
  for (const key of ['h', 'q']) {
    await page.keyboard.down('Alt');
    await page.keyboard.press(key);
    await page.keyboard.up('Alt');
  }
  await page.keyboard.press('F10');
  await h.sleep(500);
  assert.strictEqual(await page.evaluate(() => document.querySelector('title').textContent),
                     'Kelvane');
  // The game still takes its own keys.
  await page.keyboard.press('h');
  await h.waitForTitle(page, HELP);
}

async function followsResize({browser, url}) {
  const page = await h.openPage(browser, 800, 581);  // the 800 x 600 mode, one pixel a pixel
  await toPlay(page, url);
  // The play screen's bar once it is drawn (the title comes first; a busy machine draws late).
  await h.waitForPixel(page, 230, 10, BAR);
  // Twice as wide, as high: the view is letterboxed, centred, twice its size.
  await page.setViewport({width: 2400, height: 1162});
  await h.waitForPixel(page, 400 + 461, 21, BAR);
  const shot = await h.canvasPixels(page);
  assert.deepStrictEqual([shot.width, shot.height], [2400, 1162]);
  assert.strictEqual(shot.at(400 + 461, 21), BAR, 'the bar at its place in the larger view');
  assert.strictEqual(shot.at(200, 581), 0, 'a black bar on the left');
  // And the mouse follows: the help spot (view x 456 to 526) is at page x 400 + 2 x 490.
  await page.mouse.click(400 + 2 * 490, 20);
  await h.waitForTitle(page, HELP);
}

h.run({
  'F11, Alt+Enter and the control switch the full screen': fullscreenSwitches,
  'Alt with a key and F10 stay with the system': systemKeysSwallowed,
  'the view follows the page\'s size': followsResize,
});
