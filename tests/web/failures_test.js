// What the page does when one of its files cannot be fetched or the program cannot run: it says
// so in place of the game, naming what went wrong, instead of a blank or frozen page.
'use strict';

const assert = require('assert');
const h = require('./harness.js');

// Serves the page with one of its files answered otherwise: missing (404) or damaged.
function failing(file, answer, expected) {
  return async ({browser, url}) => {
    const page = await h.openPage(browser, 800, 600);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/' + file) {
        if (answer === 'missing') {
          request.respond({status: 404, contentType: 'text/plain', body: 'not found'});
        } else {
          request.respond({status: 200, contentType: 'application/wasm',
                           body: Buffer.from('this is not a program')});
        }
      } else {
        request.continue();
      }
    });
    await page.goto(url);
    await page.waitForSelector('#problem:not([hidden])', {timeout: 30000});
    const text = await page.$eval('#problem', (e) => e.textContent);
    assert.match(text, expected);
    assert.match(text, /Reload the page to try again\.$/);
    assert.strictEqual(await page.$eval('#screen', (e) => e.hidden), true, 'the canvas is gone');
    assert.strictEqual(await page.title(), 'Kelvane - error');
  };
}

h.run({
  'the program missing': failing('kelvane.js', 'missing', /kelvane\.js could not be loaded/),
  'the program damaged': failing('kelvane.wasm', 'damaged', /^Kelvane stopped: /),
  'the sounds missing': failing('kelvane.data', 'missing', /kelvane\.data/),
  'a face missing': failing('LiberationSans-Bold.ttf', 'missing',
                            /LiberationSans-Bold\.ttf could not be loaded/),
});
