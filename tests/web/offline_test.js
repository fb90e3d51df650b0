// The page offline: after one visit its service worker holds every file of the page, so that it
// comes back with the network off, game and music alike; and its manifest names its icons.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness.js');

async function backOffline({browser, url, server}) {
  const page = await h.openPage(browser, 640, 461);
  await page.goto(url);
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  // The worker has taken every file of the page.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated';
  }, {timeout: 60000, polling: 100});
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('kelvane-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  const files = [];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
      if (entry.isDirectory()) walk(path.join(dir, entry.name), prefix + entry.name + '/');
      else files.push('/' + prefix + entry.name);
    }
  };
  walk(h.pageDir, '');
  for (const file of files.filter((f) => f !== '/service_worker.js')) {
    assert.ok(kept.includes(file), `${file} is kept for offline play`);
  }
  // The songs' synthesizer took its sound font from that cache: the first visit fetched it once.
  await page.waitForFunction(() => window.KVM && KVM.song && KVM.song.state === 'playing',
                             {timeout: 60000, polling: 50});
  assert.strictEqual(server.requests('TimGM6mb.sf2').length, 1, 'the sound font fetched once');

  // The network off: the page, the game and its music come back.
  await page.setOfflineMode(true);
  const offline = await browser.newPage();
  await offline.setOfflineMode(true);
  offline.errors = [];
  offline.on('pageerror', (e) => offline.errors.push(e.message));
  await offline.setViewport({width: 640, height: 461});
  await page.close();
  await offline.goto(url);
  await h.waitForTitle(offline, 'Kelvane 1.1 - Enter your name.');
  await offline.keyboard.type('ANNA');
  await offline.keyboard.press('Enter');
  await h.waitForTitle(offline, 'Kelvane - Choose the difficulty level.');
  const fontKept = await offline.evaluate(() => fetch('TimGM6mb.sf2').then((r) => r.ok));
  assert.ok(fontKept, 'the sound font comes from the cache');
  assert.deepStrictEqual(offline.errors, []);
}

// The manifest: the game's name, full screen, and its icons, each a file of the page.
async function manifest({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await page.goto(url);
  const linked = await page.$eval('link[rel="manifest"]', (e) => e.href);
  const text = await page.evaluate((u) => fetch(u).then((r) => r.text()), linked);
  const data = JSON.parse(text);
  assert.strictEqual(data.name, 'Kelvane');
  assert.strictEqual(data.display, 'fullscreen');
  const sizes = data.icons.map((i) => i.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), `icon sizes ${sizes}`);
  for (const icon of data.icons) {
    const size = await page.evaluate((src) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
      image.onerror = () => resolve(null);
      image.src = src;
    }), new URL(icon.src, linked).href);
    assert.ok(size, `${icon.src} loads`);
    if (icon.sizes !== 'any') assert.strictEqual(size.join('x'), icon.sizes, icon.src);
  }
}

h.run({
  'the page back with the network off after one visit': backOffline,
  'the manifest and its icons': manifest,
});
