// The score files in IndexedDB: the same bytes as the desktop's, read again after a reload and
// after the browser was closed and started again; a storage that is full or refuses to store
// gives the game's message, and the table it held is kept.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');

const HALL_OF_FAME = "How well did you do?    Hit the 'D' key to clear the bottom 5 scores";
const PLACEHOLDERS = 'xxxx 0\r\n'.repeat(10);
// A table another copy of the game left: BOB on place 1.
const BOB = 'BOB 500\r\n' + 'xxxx 0\r\n'.repeat(9);

// From the name screen to the hall of fame of a quit Easy game. With `box`, a message box stands
// between the quit and the hall of fame, to be answered.
async function quitGame(page, {box = false} = {}) {
  await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
  await h.playFromName(page, 'ANNA');
  await page.keyboard.press('q');
  await h.sleep(300);
  await page.keyboard.press('y');
  if (box) {
    // The game waits in the message box: no hall of fame until it is answered.
    await h.sleep(1500);
    assert.strictEqual(await page.evaluate(() => document.querySelector('title').textContent),
                       'Kelvane', 'a message box holds the game before the hall of fame');
    await page.keyboard.press('Enter');
  }
  await h.waitForTitle(page, HALL_OF_FAME);
}

// Replaces a stored file's bytes as another copy of the game in the same browser would.
function storeFile(page, name, text) {
  return page.evaluate((file, content) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/scores');
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const bytes = new Uint8Array([...content].map((c) => c.charCodeAt(0)));
      tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o100644, contents: bytes},
                                      '/scores/' + file);
      tx.oncomplete = () => {
        db.close();
        resolve();
      };
      tx.onerror = () => reject(new Error('the file was not stored'));
    };
    open.onerror = () => reject(new Error('IndexedDB did not open'));
  }), name, text);
}

async function keptAcrossReloadAndRestart({browser, url}) {
  let page = await h.openPage(browser, 640, 461);
  await page.goto(url);
  await quitGame(page);
  await h.waitForStoredFile(page, 'p41score.esy', PLACEHOLDERS);
  await storeFile(page, 'p41score.esy', BOB);

  // After a reload the game reads the stored table: BOB is placed again and written back.
  await page.reload();
  await quitGame(page);
  await h.waitForStoredFile(page, 'p41score.esy', BOB);
  assert.strictEqual(await h.storedFile(page, 'p41score.med'), null, 'only Easy was played');

  // The browser closed and started again with the same profile: the table is still there.
  const profile = browser.profile;
  await browser.close({keepProfile: true});
  const again = await h.launch({profile});
  try {
    page = await h.openPage(again, 640, 461);
    await page.goto(url);
    await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
    assert.strictEqual(await h.storedFile(page, 'p41score.esy'), BOB);
  } finally {
    await again.close();
  }
}

// Storage that takes nothing: a store request refused at once, or a transaction that fails when
// it would be written (a full disk).
const refusals = {
  refused: () => {
    IDBObjectStore.prototype.put = function() {
      throw new DOMException('refused', 'QuotaExceededError');
    };
  },
  full: () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function(...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  },
};

function storageRefuses(how) {
  return async ({browser, url}) => {
    const page = await h.openPage(browser, 640, 461);
    await page.goto(url);
    await quitGame(page);
    await h.waitForStoredFile(page, 'p41score.esy', PLACEHOLDERS);
    await storeFile(page, 'p41score.esy', BOB);
    await page.reload();
    await h.waitForTitle(page, 'Kelvane 1.1 - Enter your name.');
    await page.evaluate(refusals[how]);
    // "Can't open scores file2": the game could not store its table ...
    await quitGame(page, {box: true});
    // ... and storage still holds the table it had.
    assert.strictEqual(await h.storedFile(page, 'p41score.esy'), BOB);
  };
}

// A browser that gives the page no storage at all: the game still plays, and every table it
// cannot keep is reported.
async function noStorage({browser, url}) {
  const page = await h.openPage(browser, 640, 461);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function() {
      throw new DOMException('refused', 'SecurityError');
    };
  });
  await page.goto(url);
  await quitGame(page, {box: true});
  assert.deepStrictEqual(page.errors, []);
}

h.run({
  'kept across a reload and a browser restart': keptAcrossReloadAndRestart,
  'a store request refused at once': storageRefuses('refused'),
  'a transaction that fails on a full disk': storageRefuses('full'),
  'no storage at all': noStorage,
});
