// Two tabs of one browser profile: one game at a time. A second tab says that
// the game is open in another tab and offers to take it over; taking over
// stops the first tab's game where it was kept, and the second continues it.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  shareBrowser, screenText, waitForText, waitForStatus, settled, startGame, nextDay, direct, mainMenuDate, autosaveRow,
} from './harness.mjs';

const OPEN_ELSEWHERE = 'KALMERANTO 1993 ist schon in einem anderen Tab geöffnet.';
const STOPPED = 'Das Spiel läuft jetzt in einem anderen Tab.';

const env = shareBrowser('kalmeranto-tabs-');

async function tab(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(env.url);
  return page;
}

const noteText = (page) => page.evaluate(() => document.getElementById('other-tab')?.textContent || '');

async function waitForNote(page, start) {
  await page.waitForFunction((t) => (document.getElementById('other-tab')?.textContent || '').startsWith(t),
    { polling: 20, timeout: 20000 }, start);
}

async function saveInto(page, keys) {
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  for (const key of keys) await page.keyboard.press(key);
  await page.keyboard.press('Enter');
  await settled(page);
  if ((await screenText(page)).includes('wird überschrieben.')) await page.keyboard.press('j');
  await waitForText(page, 'gespeichert.');
  await page.keyboard.press(' ');
  await waitForText(page, '--- HAUPTMENU ---');
  await settled(page);
}

test('a second tab offers to take the game over; the first saves and stops, the second continues it', async () => {
  const context = await env.browser.createBrowserContext();
  const first = await tab(context);
  await waitForText(first, 'NAME IHRES UNTERNEHMENS:');
  await startGame(first, 'Erster Tab');
  await nextDay(first);

  const second = await tab(context);
  await waitForNote(second, OPEN_ELSEWHERE);
  // The second tab runs no game of its own, and the first plays on meanwhile.
  assert.equal((await screenText(second)).trim(), '');
  await first.bringToFront();
  await nextDay(first);
  assert.equal(await mainMenuDate(first), '04.01.1993');
  await settled(first);

  await second.bringToFront();
  await second.click('#take-over');
  await waitForNote(first, STOPPED);
  await waitForText(second, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(second), '04.01.1993');
  assert.equal(await noteText(second), '');

  // The first tab reads no key any more, and leaving it saves nothing over the second's game.
  await first.bringToFront();
  await first.focus('#screen');
  await first.keyboard.press('F1');
  await first.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal(await first.evaluate(() => window.kalmeranto.waitingForKey()), false);
  assert.equal(await mainMenuDate(first), '04.01.1993');

  await second.bringToFront();
  await nextDay(second);
  assert.match(await autosaveRow(second), /^Auto {2}Erster Tab +05\.01\.1993/);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test('a game taken over in the middle of a day continues from its last key wait before the day', async () => {
  const context = await env.browser.createBrowserContext();
  const first = await tab(context);
  await waitForText(first, 'NAME IHRES UNTERNEHMENS:');
  await startGame(first, 'Mitten');
  await nextDay(first);
  // A time shift to the month's end waits for Space at each news in between.
  await direct(first, 'so10');
  await waitForText(first, 'DATUM <TTMMJJJJ>: ');
  await first.keyboard.type('01021993');
  await first.keyboard.press('Enter');
  for (let i = 0; i < 200; i++) {
    await settled(first);
    if ((await screenText(first)).includes('Monatsbericht')) break;
    await first.keyboard.press(' ');
  }
  await waitForText(first, 'Monatsbericht');

  const second = await tab(context);
  await waitForNote(second, OPEN_ELSEWHERE);
  await second.click('#take-over');
  await waitForNote(first, STOPPED);
  await waitForText(second, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(second), '03.01.1993');
  await waitForStatus(second, 'Das Spiel geht weiter');
  await context.close();
});

test('a tab exports and lists the slots as another tab saved them, not its own copy', async () => {
  const context = await env.browser.createBrowserContext();
  const first = await tab(context);
  await waitForText(first, 'NAME IHRES UNTERNEHMENS:');
  await startGame(first, 'Vorher');
  await saveInto(first, []);  // slot 1, on 02.01.1993
  // Opened now, the second tab has the slots as they are at this moment...
  const second = await tab(context);
  await waitForNote(second, OPEN_ELSEWHERE);
  // ...and the first saves slot 1 anew after that.
  await first.bringToFront();
  await nextDay(first);
  await saveInto(first, []);  // the newest slot, 1: overwritten
  const stored = JSON.parse(await first.evaluate(() => window.kalmeranto.exportSlot(1)));
  const exported = JSON.parse(await second.evaluate(() => window.kalmeranto.exportSlot(1)));
  assert.equal(exported.state.dayNumber, stored.state.dayNumber);
  assert.equal(exported.state.dayNumber, JSON.parse(await first.evaluate(() => window.kalmeranto.exportSlot(0))).state.dayNumber);
  await second.bringToFront();
  await second.click('#take-over');
  await waitForText(second, '--- HAUPTMENU ---');
  await direct(second, 'sy20');
  await waitForText(second, 'Spielstand laden');
  assert.match(await screenText(second), /1 {2}Vorher +03\.01\.1993/);
  await context.close();
});
