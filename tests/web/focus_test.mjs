// Who has the keys, and the page's small things: the note when the screen has
// them not, a click to give them back; the way out of the screen to the
// controls and back with the keyboard alone (F6, Tab), the keys overview (F2),
// the slot choice that gives the keys back; Alt+letter and Ctrl+Shift+T left
// to the browser, the sound setting kept, the title and an exported file's
// name with the company and the date, the audio device resting when silent.
//   node --test tests/web/focus_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shareBrowser, openGame, startGame, screenText, waitForText, settled, mainMenuDate, sleep, browserName }
  from './players.mjs';

shareBrowser();

const nameField = async (page) => Array.from((await screenText(page)).split('\n')[18]).slice(35, 45).join('').trim();
const noteShown = (page) => page.$eval('#focus-note', (e) => !e.hidden);
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

test('the screen says when it has not the keys; a click on it gives them back', async () => {
  const page = await openGame();
  assert.equal(await noteShown(page), false);
  // A click beside the controls takes the keys away from the screen.
  const bar = await page.$eval('#bar', (b) => { const r = b.getBoundingClientRect(); return [r.right - 3, r.top + 3]; });
  await page.$eval('#status', (s) => { s.style.minWidth = '40em'; });
  await page.mouse.click(bar[0], bar[1]);
  await page.waitForFunction(() => !document.getElementById('focus-note').hidden);
  assert.equal(await page.$eval('#focus-note', (e) => e.textContent), 'Zum Spielen hier klicken');
  await page.keyboard.type('Weg');
  assert.equal(await nameField(page), '');
  await page.mouse.click(500, 300);
  await page.waitForFunction(() => document.getElementById('focus-note').hidden);
  await page.keyboard.type('Da');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: Da');
  await page.browserContext().close();
});

test('F6 leads from the screen to the controls and back; Tab goes on among them', async () => {
  const page = await openGame();
  await page.keyboard.press('F6');
  assert.equal(await focused(page), 'keys-help-open');
  assert.equal(await noteShown(page), true);
  // Tab to the sound button, Return presses it.
  const order = [];
  for (let i = 0; i < 12 && (await focused(page)) !== 'sound'; i++) {
    await page.keyboard.press('Tab');
    order.push(await focused(page));
  }
  assert.equal(await focused(page), 'sound', order.join(' '));
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton an (Strg+T)');
  // Pressing it gave the keys back to the screen, as a click on any control does.
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('F6');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'slot');
  await page.keyboard.press('F6');
  assert.equal(await focused(page), 'screen');
  assert.equal(await noteShown(page), false);
  // Shift+Tab from the first control is the way back, too.
  await page.keyboard.press('F6');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'screen');
  // The game saw none of these keys.
  assert.equal(await nameField(page), '');
  await page.keyboard.type('Zurueck');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: Zurueck');
  await page.browserContext().close();
});

test('F2 opens the keys overview and Escape closes it, without a key for the game', async () => {
  const page = await openGame();
  await startGame(page, 'Tasten');
  const before = await screenText(page);
  await page.keyboard.press('F2');
  assert.equal(await page.$eval('#keys-help', (e) => e.hidden), false);
  const overview = await page.$eval('#keys-help', (e) => e.textContent);
  for (const key of ['F2', 'F6', 'F10', 'F11', 'Strg+T', 'Tab']) assert.ok(overview.includes(key), key);
  assert.equal(await focused(page), 'keys-help-close');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#keys-help', (e) => e.hidden), true);
  assert.equal(await focused(page), 'screen');
  await settled(page);
  assert.equal(await screenText(page), before);
  // The button opens it as well.
  await page.click('#keys-help-open');
  assert.equal(await page.$eval('#keys-help', (e) => e.hidden), false);
  await page.click('#keys-help-close');
  assert.equal(await focused(page), 'screen');
  await page.browserContext().close();
});

test('the slot choice gives the arrows back to the game once a slot is picked', async () => {
  const page = await openGame();
  await startGame(page, 'Pfeile');
  const box = await page.$eval('#slot', (s) => { const r = s.getBoundingClientRect(); return [r.x + 5, r.y + 5]; });
  // Picked with the pointer: down on the choice, then the option.
  await page.evaluate(() => document.getElementById('slot').dispatchEvent(new PointerEvent('pointerdown', { bubbles: true })));
  await page.focus('#slot');
  await page.select('#slot', '3');
  assert.equal(await focused(page), 'screen');
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => document.getElementById('reader-selected')?.textContent === 'LA00 Lager');
  assert.equal(await page.$eval('#slot', (s) => s.value), '3');
  // From the keyboard, the arrows choose and Return gives the keys back.
  await page.focus('#slot');
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'screen');
  void box;
  await page.browserContext().close();
});

test('Alt+letter and Ctrl+Shift+T are the browser\'s; the sound setting is kept', async () => {
  const page = await openGame();
  await page.evaluate(() => {
    window.seenKeys = [];
    document.addEventListener('keydown', (e) => window.seenKeys.push([e.key, e.altKey, e.ctrlKey, e.defaultPrevented]));
  });
  await page.keyboard.down('Alt');
  await page.keyboard.press('d');
  await page.keyboard.up('Alt');
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('T');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await page.keyboard.type('x');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS: x');
  assert.equal(await nameField(page), 'x');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton aus (Strg+T)');
  const seen = await page.evaluate(() => window.seenKeys);
  assert.deepEqual(seen.filter(([key]) => key === 'd' || key === 'T').map(([key, , , prevented]) => [key, prevented]),
    [['d', false], ['T', false]]);
  // Ctrl+T mutes, and the next visit remembers it.
  await page.keyboard.down('Control');
  await page.keyboard.press('t');
  await page.keyboard.up('Control');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton an (Strg+T)');
  await page.reload();
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton an (Strg+T)');
  await page.click('#sound');
  await page.reload();
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton aus (Strg+T)');
  await page.browserContext().close();
});

test('the title and an exported file carry the company and the date', async () => {
  const page = await openGame();
  assert.equal(await page.title(), 'KALMERANTO 1993');
  await startGame(page, 'Titel & Co');
  await page.waitForFunction(() => document.title === 'Titel & Co – 02.01.1993 – KALMERANTO 1993');
  await page.keyboard.press('F1');
  for (let i = 0; i < 20 && !(await page.title()).includes('03.01.1993'); i++) {
    await settled(page);
    await page.keyboard.press(' ');
  }
  await page.waitForFunction(() => document.title === 'Titel & Co – 03.01.1993 – KALMERANTO 1993');
  for (let i = 0; i < 20; i++) {
    await settled(page);
    if (!(await screenText(page)).includes('[SPACE]') && (await mainMenuDate(page))) break;
    await page.keyboard.press(' ');
  }
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await waitForText(page, '--- DIREKTWAHL ---');
  await page.keyboard.type('sy30');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');
  await waitForText(page, 'gespeichert.');
  await page.select('#slot', '1');
  await page.click('#export');
  await page.waitForFunction(() => document.getElementById('status').textContent.endsWith('wurde heruntergeladen.'),
    { timeout: 5000 }).catch(async () => {
    throw new Error(await page.$eval('#status', (e) => e.textContent) + ' ' + page.errors.join(' '));
  });
  assert.equal(await page.$eval('#status', (e) => e.textContent),
    'spielstand1 Titel & Co 03.01.1993.json wurde heruntergeladen.');
  await page.browserContext().close();
});

// Headless Firefox never lets the audio context run (no device, autoplay blocked).
test('the audio device rests after 1.5 s without a tone and wakes for the next',
  { skip: browserName === 'firefox' && 'headless Firefox keeps every audio context suspended' }, async () => {
  const page = await openGame();
  await startGame(page, 'Leise');
  // The first key made the audio context; silent since, it is suspended.
  await page.waitForFunction(() => window.kalmeranto.audioState() === 'suspended', { timeout: 4000 });
  await page.evaluate(() => window.kalmeranto.tone(440));
  await page.waitForFunction(() => window.kalmeranto.audioState() === 'running', { timeout: 4000 });
  await sleep(1700);
  assert.equal(await page.evaluate(() => window.kalmeranto.audioState()), 'running');  // the tone still sounds
  await page.evaluate(() => window.kalmeranto.tone(0));
  await sleep(500);
  assert.equal(await page.evaluate(() => window.kalmeranto.audioState()), 'running');
  await page.waitForFunction(() => window.kalmeranto.audioState() === 'suspended', { timeout: 4000 });
  await page.browserContext().close();
});
