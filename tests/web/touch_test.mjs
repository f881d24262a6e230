// A whole first game on a phone with touches alone: the on-screen keys, and
// the device's keyboard for the name and the codes, which reaches the page as
// input events of its text field, never as key events. Found a company, open a
// menu and leave it, advance a day, direct selection, save, answer the game's
// question when loading; the keys cover none of the screen.
//   node --test tests/web/touch_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shareBrowser, openGame, screenText, waitForText, settled, mainMenuDate, browserName } from './players.mjs';

shareBrowser();

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A touch on one of the on-screen keys.
async function tap(page, key) {
  await settled(page);
  const button = await page.$(`.touch-keys button[data-key="${key}"]`);
  assert.ok(button, 'no on-screen key ' + key);
  await button.tap();
}

// What the device keyboard sends while its field has the focus: text
// inserted (Chromium: as an input method inserts it), a deletion.
async function typeOnDevice(page, text) {
  await settled(page);
  for (const ch of text) {
    if (browserName === 'chromium') await page.keyboard.sendCharacter(ch);
    else await page.evaluate((c) => document.execCommand('insertText', false, c), ch);
  }
}
const deleteOnDevice = (page) => page.evaluate(() => document.execCommand('delete'));

async function spaceUntilMainMenu(page) {
  for (let i = 0; i < 30; i++) {
    await settled(page);
    const text = await screenText(page);
    if (!text.includes('[SPACE]') && text.includes('--- HAUPTMENU ---')) return;
    await tap(page, ' ');
  }
  throw new Error('no main menu:\n' + (await screenText(page)));
}

test('a first game with touches alone, text through the device keyboard', async () => {
  const page = await openGame(PHONE);
  await page.evaluate(() => {
    window.keyEvents = 0;
    document.addEventListener('keydown', () => { window.keyEvents += 1; }, true);
  });
  // Firefox emulates no touch screen: its first touch shows the keys.
  if (browserName === 'firefox') await page.touchscreen.tap(5, 5);
  await page.waitForSelector('#keys-a', { visible: true });

  await page.tap('#type-in');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'type-in');
  // The screen has the keys while the field has them.
  assert.equal(await page.$eval('#focus-note', (e) => e.hidden), true);
  await typeOnDevice(page, 'Müller & Söhnex');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: Müller & Söhnex');
  await deleteOnDevice(page);
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: Müller & Söhne ');
  await tap(page, 'Enter');
  await waitForText(page, '--- HAUPTMENU ---');

  // A menu: down, up, open, leave.
  await tap(page, 'ArrowDown');
  await page.waitForFunction(() => document.getElementById('reader-selected')?.textContent === 'LA00 Lager');
  await tap(page, 'ArrowUp');
  await tap(page, 'Enter');
  await waitForText(page, '--- EINKAUF ---');
  await tap(page, 'Escape');
  await waitForText(page, '--- HAUPTMENU ---');

  // A day.
  await tap(page, 'F1');
  await spaceUntilMainMenu(page);
  assert.equal(await mainMenuDate(page), '03.01.1993');

  // Direct selection, its code from the device keyboard; the inquiries, none yet.
  const direct = async (code) => {
    await tap(page, 'End');
    await tap(page, 'Enter');
    await waitForText(page, '--- DIREKTWAHL ---');
    await page.tap('#type-in');
    await typeOnDevice(page, code);
    await tap(page, 'Enter');
  };
  await direct('ve10');
  await waitForText(page, 'Auftragseingänge bearbeiten');
  await spaceUntilMainMenu(page);

  // Save into the first free slot.
  await direct('sy30');
  await waitForText(page, 'Spielstand speichern');
  await tap(page, 'Enter');
  await waitForText(page, 'Das Spiel wurde als Spielstand 1 gespeichert.');
  await spaceUntilMainMenu(page);

  // Load it: the game asks, J answers.
  await tap(page, 'F1');
  await spaceUntilMainMenu(page);
  assert.equal(await mainMenuDate(page), '04.01.1993');
  await direct('sy20');
  await waitForText(page, 'Spielstand laden');
  assert.match(await screenText(page), /1 {2}Müller & Söhne +03\.01\.1993/);
  // The list opens at the newest save, which may be the autosave the page kept a moment ago.
  await tap(page, 'Home');
  await tap(page, 'Enter');
  await waitForText(page, 'Das laufende Spiel wird dabei ersetzt.');
  // N keeps the game and goes back to the list.
  await tap(page, 'n');
  await page.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('ersetzt'));
  await waitForText(page, 'Spielstand laden');
  await tap(page, 'Enter');
  await waitForText(page, 'Das laufende Spiel wird dabei ersetzt.');
  await tap(page, 'j');
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '03.01.1993');

  // Not one key event in the whole game.
  assert.equal(await page.evaluate(() => window.keyEvents), 0);
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('a tap on the screen or a key gives the keys back to the game', async () => {
  const page = await openGame(PHONE);
  if (browserName === 'firefox') await page.touchscreen.tap(5, 5);
  await page.waitForSelector('#keys-a', { visible: true });
  await page.focus('#export');
  assert.equal(await page.$eval('#focus-note', (e) => e.hidden), false);
  await tap(page, 'j');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: j');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.focus('#export');
  const box = await page.$eval('#screen', (c) => { const r = c.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await page.touchscreen.tap(box[0], box[1]);
  await page.waitForFunction(() => document.activeElement.id === 'screen');
  await page.browserContext().close();
});
