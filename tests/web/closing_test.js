// Closing the tab ends the game as the desktop's close button does, from every screen: the page's
// pagehide runs the game's close to its end before the handler returns, so that nothing is left
// half done when the page goes.
'use strict';

const assert = require('assert');
const h = require('./harness.js');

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

const cases = {};
for (const [name, reach] of Object.entries(screens)) cases[`closed from ${name}`] = closeFrom(reach);
h.run(cases);
