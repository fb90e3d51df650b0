// A whole run of the game in headless Chromium, by real key and mouse events: the name, the
// difficulty, a swap that makes a line, help, quitting, the hall of fame and its D, playing
// again, and the end of the game; what is kept and what is heard along the way.
'use strict';

const assert = require('assert');
const h = require('./harness.js');
const {fieldGeometry, blocks, findMatchingSwap, settled} = require('./board.js');

const CLIENT_W = 640;
const CLIENT_H = 461;  // the 640 x 480 screen's maximised client
const RED = 0xbf0000;  // colour 4
const HALL_OF_FAME = "How well did you do?    Hit the 'D' key to clear the bottom 5 scores";
const PLACEHOLDERS = 'xxxx 0\r\n'.repeat(10);
const CLEARED = 'xxxx 0 \r\n'.repeat(10);

// The hall of fame is drawn row by row, each with its pop: the separator under place 9 is the
// last line of it to appear (X + 193 ... 439 at Y + 396, with the layout origin Y = -9 here).
async function hallOfFameDrawn(page) {
  await h.waitForPixel(page, 300, 387, RED);
  await h.sleep(300);  // the tenth row and the input guard
}

async function play({browser, url}) {
  // The level is seeded from the clock's second: a fixed one gives the same level every run.
  const page = await h.openPage(browser, CLIENT_W, CLIENT_H, {clockSecond: 1700000123});
  await h.recordSounds(page);
  await page.goto(url);

  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.playFromName(page, 'ANNA');

  // A swap that makes a line: the three blocks go, and the swap costs its points.
  const field = fieldGeometry(0, CLIENT_W, CLIENT_H);
  const before = (await settled(page, field)).board;
  // A new level fills its 6 x 7 cells; the first settling may have taken a line out already.
  assert.ok(blocks(before) > 0 && blocks(before) % 3 === 0, `${blocks(before)} blocks`);
  const swap = findMatchingSwap(before);
  assert.ok(swap, 'the level has a swap that makes a line');
  const [x, y] = field.centre(swap.c, swap.r);
  const soundsBefore = (await h.sounds(page)).length;
  await page.mouse.move(x, y);
  await page.mouse.click(x, y);
  await h.sleep(300);
  const after = (await settled(page, field)).board;
  const removed = blocks(before) - blocks(after);
  assert.ok(removed >= 3 && removed % 3 === 0, `a line of three went (${removed} blocks went)`);
  const squishes = (await h.sounds(page)).slice(soundsBefore)
                       .filter((s) => Math.abs(s.seconds - 0.36) < 0.002);
  assert.ok(squishes.length >= 1, 'the squish was heard as the line went');

  // Help with F1, and back with any key.
  await page.keyboard.press('F1');
  await h.waitForTitle(page, 'KELVANE HELP  -  hit any key to return to the game.');
  const help = await h.canvasPixels(page);
  assert.strictEqual(help.at(2, 200), RED, 'the help screen has its red border');
  assert.strictEqual(help.at(320, 20), 0xffffff, 'and is drawn on white');
  await h.sleep(200);
  await page.keyboard.press('Space');
  await h.waitForTitle(page, 'Kelvane');

  // Quit with Q: yes, and the hall of fame of the level, with the quit game (0 points) unplaced.
  await h.sleep(200);
  await page.keyboard.press('q');
  await h.sleep(300);
  await page.keyboard.press('y');
  await h.waitForTitle(page, HALL_OF_FAME);
  await hallOfFameDrawn(page);
  assert.strictEqual(await h.storedFile(page, 'p41score.esy'), PLACEHOLDERS);
  const pops = (await h.sounds(page)).filter((s) => Math.abs(s.seconds - 0.110) < 0.002);
  assert.ok(pops.length >= 10, `every row of the table popped (${pops.length} pops)`);

  // D clears the bottom five, and the file says so with its blank before each line end.
  await page.keyboard.press('d');
  await h.waitForStoredFile(page, 'p41score.esy', CLEARED);
  await hallOfFameDrawn(page);

  // Any other key: the question; yes leads back to the difficulty.
  await page.keyboard.press('x');
  await h.waitForTitle(page, 'Kelvane');
  await h.sleep(500);
  await page.keyboard.press('y');
  await h.waitForTitle(page, 'Kelvane - Choose the difficulty level.');
  await page.keyboard.press('Enter');
  await h.waitForTitle(page, 'Kelvane');
  await h.sleep(800);

  // Quit with the mouse on the status bar's 'Q'UIT spot, a click leaves the hall of fame, and no
  // to the question ends the game: the page says so.
  await page.mouse.click(580, 10);
  await h.sleep(300);
  await page.keyboard.press('y');
  await h.waitForTitle(page, HALL_OF_FAME);
  await hallOfFameDrawn(page);
  await page.mouse.click(320, 440);
  await h.sleep(500);
  await page.keyboard.press('n');
  await page.waitForSelector('#ended:not([hidden])', {timeout: 20000});
  assert.strictEqual(await h.storedFile(page, 'p41score.esy'), PLACEHOLDERS);
  assert.deepStrictEqual(page.errors, []);
}

h.run({'a whole run by keys and mouse': play});
