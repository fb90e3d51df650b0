// Effects and voices through Web Audio, in a browser that lets a page sound only after the
// player's first key or click: nothing sounds before it, the sound output runs from it on, each
// sound is its WAV file's samples, and a synchronous play lasts its sound's length.
'use strict';

const assert = require('assert');
const h = require('./harness.js');

const HALL_OF_FAME = "How well did you do?    Hit the 'D' key to clear the bottom 5 scores";

async function hallOfFamePops({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await h.recordSounds(page);
  await h.recordContexts(page);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.sleep(1000);
  const before = await page.evaluate(() => window.kelvaneContexts.map((c) => c.state));
  assert.ok(before.every((state) => state !== 'running'), `no sound before a key (${before})`);
  assert.deepStrictEqual(await h.sounds(page), []);

  await h.playFromName(page, 'ANNA');
  const after = await page.evaluate(() => window.kelvaneContexts.map((c) => c.state));
  // The effects' output and the songs' own.
  assert.deepStrictEqual(after, ['running', 'running'], 'the first key started the sound output');
  const playing = (await h.sounds(page)).length;
  await page.keyboard.press('q');
  await h.sleep(300);
  await page.keyboard.press('y');
  await h.waitForTitle(page, HALL_OF_FAME);
  await h.sleep(3000);

  // One pop a row, each from pop.wav, each begun when the one before had ended.
  const pop = h.wavSeconds('pop.wav');
  const pops = (await h.sounds(page)).slice(playing);
  assert.ok(pops.length >= 10, `ten rows, ten pops (${pops.length})`);
  for (const [i, sound] of pops.slice(0, 10).entries()) {
    assert.ok(Math.abs(sound.seconds - pop) < 0.001, `pop ${i} is pop.wav (${sound.seconds} s)`);
    assert.strictEqual(sound.channels, 1);
    assert.strictEqual(sound.context, 'running');
    if (i > 0) {
      const gap = sound.startedAt - pops[i - 1].startedAt;
      assert.ok(gap >= pop * 1000 - 2, `pop ${i} began ${gap} ms after the one before`);
    }
  }
  assert.deepStrictEqual(page.errors, []);
}

h.run({'the hall of fame\'s pops, after the first key': hallOfFamePops}, {autoplay: false});
