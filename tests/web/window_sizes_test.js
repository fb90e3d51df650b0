// The page at a phone's size (touch, three device pixels a CSS pixel) and at 4K: the screen mode
// the page's size gets, the view as large as fits with its aspect kept and black bars around it,
// and a tap or a click reaching the place of the view it was made on.
'use strict';

const assert = require('assert');
const h = require('./harness.js');

const BAR = 0x0000bf;  // the status bar (colour 1)
const HELP = 'KELVANE HELP  -  hit any key to return to the game.';

// Where a view of viewW x viewH lies in a canvas of w x h: the largest that fits with its aspect,
// centred.
function placement(viewW, viewH, w, h) {
  const scale = Math.min(w / viewW, h / viewH);
  const pw = Math.floor(viewW * scale);
  const ph = Math.floor(viewH * scale);
  return {x: Math.floor((w - pw) / 2), y: Math.floor((h - ph) / 2), w: pw, h: ph};
}

function size({width, height, scale, touch, client}) {
  return async ({browser, url}) => {
    const page = await h.openPage(browser, width, height, {scale, touch, mobile: touch});
    await page.goto(url);
    await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
    if (touch) {
      // A tap brings up the touch screen's keyboard (its text field takes the focus), and what
      // it types reaches the name dialog.
      await h.sleep(300);
      await page.touchscreen.tap(width / 2, height - 20);
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'keys');
      const before = await h.canvasPixels(page);
      await page.keyboard.sendCharacter('B');
      await h.sleep(500);
      const after = await h.canvasPixels(page);
      const changed = before.pixels.filter((p, i) => p !== after.pixels[i]).length;
      assert.ok(changed > 0, 'the typed letter was drawn in the name dialog');
    }
    await h.playFromName(page);

    const first = await h.canvasPixels(page);
    assert.deepStrictEqual([first.width, first.height], [width * scale, height * scale],
                           'the canvas has every device pixel of the page');
    const placed = placement(client[0], client[1], first.width, first.height);
    // The view's status bar where the view lies (once the play screen is drawn: a loaded
    // machine may take a while), black bars around it.
    const viewToCanvas = (vx, vy) => [Math.floor(placed.x + (vx + 0.5) * placed.w / client[0]),
                                      Math.floor(placed.y + (vy + 0.5) * placed.h / client[1])];
    const [bx, by] = viewToCanvas(230, 10);
    await h.waitForPixel(page, bx, by, BAR);
    const shot = await h.canvasPixels(page);
    const barsAt = placed.x > 0 ? [[Math.floor(placed.x / 2), Math.floor(shot.height / 2)]]
                                : [[Math.floor(shot.width / 2), Math.floor(placed.y / 2)]];
    for (const [x, y] of barsAt) assert.strictEqual(shot.at(x, y), 0, `a black bar at (${x}, ${y})`);
    // The help spot of the status bar ("F1-help", view x 456 to 526), by a tap or a click in CSS
    // pixels; then a tap or click anywhere leaves help.
    const [hx, hy] = viewToCanvas(490, 10);
    const press = touch ? (x, y) => page.touchscreen.tap(x, y) : (x, y) => page.mouse.click(x, y);
    await press(hx / scale, hy / scale);
    await h.waitForTitle(page, HELP);
    await h.sleep(200);
    await press(width / 2, height / 2);
    await h.waitForTitle(page, 'Kelvane');
    assert.deepStrictEqual(page.errors, []);
  };
}

h.run({
  // 390 x 844 CSS pixels: too small for any mode but 640 x 480, whose client is made smaller.
  'a phone': size({width: 390, height: 844, scale: 3, touch: true, client: [640, 461]}),
  // 3840 x 2160: the 1024 x 768 mode, its client almost three times over.
  'a 4K screen': size({width: 3840, height: 2160, scale: 1, touch: false, client: [1024, 749]}),
});
