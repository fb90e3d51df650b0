// Closing the tab ends the game as the desktop's close button does, from every screen: the page's
// pagehide runs the game's close to its end before the handler returns, so that nothing is left
// half done when the page goes.
'use strict';

const assert = require('assert');
const h = require('./harness.js');
const {fieldGeometry, settled, afterSwap, solve} = require('./board.js');

const toPlay = (page) => h.playFromName(page, 'ANNA');

const screens = {
  'the name dialog': async () => {},
  'the difficulty dialog': async (page) => {
    await page.keyboard.press('Enter');
    await h.waitForTitle(page, 'Kelvane - Choose the difficulty level.');
  },
  'the play screen': toPlay,
  'the quit question': async (page) => {
    await toPlay(page);
    await page.keyboard.press('q');
    await h.sleep(300);
  },
};

function closeFrom(reach) {
  return async ({browser, url}) => {
    const page = await h.openPage(browser, 640, 461);
    await page.goto(url);
    await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
    await reach(page);
    const ended = await page.evaluate(() => {
      window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false}));
      return !document.getElementById('ended').hidden;
    });
    assert.ok(ended, 'the game had ended when the page\'s pagehide returned');
    assert.deepStrictEqual(page.errors, []);
    // A page opened afterwards starts a new game.
    const next = await h.openPage(browser, 640, 461);
    await next.goto(url);
    await h.waitForTitle(next, 'Kelvane 1.1 - Enter your name.');
  };
}

// A level (that of this clock second) cleared swap by swap, a search on the rules finding the
// swaps; the tab is closed while the game greets the cleared field, before its box is answered.
// The won game is in the table the next page finds: 1000 points less 5 a swap.
const CLEARABLE_SECOND = 1700000126;

async function wonGameClosed({browser, url}) {
  const page = await h.openPage(browser, 640, 461, {clockSecond: CLEARABLE_SECOND});
  await h.recordSounds(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.playFromName(page, 'ANNA');
  const field = fieldGeometry(0, 640, 461);
  let board = (await settled(page, field)).board;
  const swaps = solve(board);
  assert.ok(swaps, 'the level can be cleared');
  for (const [i, {c, r}] of swaps.entries()) {
    const expected = afterSwap(board, c, r);
    const [x, y] = field.centre(c, r);
    await page.mouse.move(x, y);
    await page.mouse.click(x, y);
    if (i === swaps.length - 1) break;
    board = (await settled(page, field)).board;
    assert.deepStrictEqual(board, expected, `the board after swap ${i + 1} is as the rules say`);
  }
  // The last blocks go; the game greets the cleared field ("waytogo.wav", before its box).
  const greeting = h.wavSeconds('waytogo.wav');
  await page.waitForFunction((seconds) => window.kelvaneSounds.some(
                                 (s) => Math.abs(s.seconds - seconds) < 0.001),
                             {timeout: 30000, polling: 20}, greeting);
  await page.close({runBeforeUnload: true});

  const next = await h.openPage(browser, 640, 461);
  await next.goto(url);
  await h.waitForTitle(next, 'Kelvane 1.1 - Enter your name.');
  const points = 1000 - 5 * swaps.length;
  assert.strictEqual(await h.storedFile(next, 'p41score.esy'),
                     `ANNA ${points}\r\n` + 'xxxx 0\r\n'.repeat(9));
}

const cases = {};
for (const [name, reach] of Object.entries(screens)) cases[`closed from ${name}`] = closeFrom(reach);
cases['a won game is recorded when the tab closes on its box'] = wonGameClosed;
h.run(cases);
