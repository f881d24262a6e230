// Recordings in the page: a game recorded in the browser (the core's own
// recorder, the native format) replays in the terminal edition to the same
// date, capital and checksum; a native recording plays on the page's screen,
// Space pauses it, Escape ends it, and the game comes back afterwards.
//   node --test tests/web/page_recording_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { shareBrowser, env, root, openGame, startGame, screenText, waitForText, settled, mainMenuDate, sleep, browserName }
  from './players.mjs';

shareBrowser();

const terminal = process.env.KALMERANTO_TERMINAL || path.join(root, 'build/debug/kalmeranto');
const replays = path.join(root, 'tests/replays');

async function backToMainMenu(page) {
  for (let i = 0; i < 40; i++) {
    await settled(page);
    const text = await screenText(page);
    if (!text.includes('[SPACE]') && text.includes('--- HAUPTMENU ---')) return;
    await page.keyboard.press(' ');
  }
  throw new Error('no main menu:\n' + (await screenText(page)));
}

async function direct(page, code) {
  await settled(page);
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await waitForText(page, '--- DIREKTWAHL ---');
  await page.keyboard.type(code);
  await page.keyboard.press('Enter');
}

test('a game recorded in the page replays in the terminal edition to the same three lines', async () => {
  const page = await openGame();
  assert.equal(await page.$eval('#record', (e) => e.textContent), 'Aufzeichnen');
  await page.click('#record');
  await page.waitForFunction(() => document.getElementById('record')?.textContent === 'Aufzeichnung herunterladen');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  await page.focus('#screen');
  await startGame(page, 'Band AG');
  for (let day = 0; day < 3; day++) {
    await page.keyboard.press('F1');
    await backToMainMenu(page);
  }
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');
  await waitForText(page, 'gespeichert.');
  await backToMainMenu(page);
  // Leaving the page saves outside the recorded game.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Beim Verlassen'));
  await page.keyboard.press('F1');
  await backToMainMenu(page);
  const date = await mainMenuDate(page);
  const capital = (await screenText(page)).match(/KAPITAL: +(-?\d+\.\d\d) ECU/)[1];

  await page.click('#record');
  await page.waitForFunction(() => document.getElementById('status').textContent.endsWith('oder hier).'));
  assert.equal(await page.$eval('#status', (e) => e.textContent),
    `kalmeranto Band AG ${date}.aufzeichnung wurde heruntergeladen (abspielen mit „kalmeranto --abspielen“ oder hier).`);
  const recording = await page.evaluate(() => window.kalmeranto.recordingText());
  assert.match(recording, /^KALMERANTO 1993 Aufzeichnung Format 2, Spiel /);
  const file = path.join(env.scratch, 'seite.aufzeichnung');
  writeFileSync(file, recording);
  const lines = execFileSync(terminal, ['--abspielen', file], { encoding: 'utf8' });
  assert.match(lines, new RegExp(`^Datum: ${date.replace(/\./g, '\\.')}\nKapital: ${capital} ECU\nPrüfsumme: [0-9a-f]{8}\n$`));
  // The page's own replay of it reaches the same state.
  assert.equal(await page.evaluate((t) => window.kalmeranto.replay(t), recording), lines);
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

async function chooseRecording(page, file) {
  if (browserName === 'chromium') {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#replay')]);
    await chooser.accept([file]);
  } else {
    await page.evaluate((t) => window.kalmeranto.watchRecording(t), readFileSync(file, 'utf8'));
  }
}

test('a native recording plays on the page\'s screen to the date, capital and checksum beside it', async () => {
  const page = await openGame();
  await page.evaluate(() => { window.kalmeranto.replayPace = 0; });
  const before = await page.evaluate(() => window.kalmeranto.framesShown());
  await chooseRecording(page, path.join(replays, 'speichern_laden_terminal_weg.aufzeichnung'));
  await page.waitForFunction(() => window.kalmeranto.lastReplay !== null, { timeout: 30000 });
  const outcome = await page.evaluate(() => window.kalmeranto.lastReplay);
  assert.deepEqual(outcome, { summary: readFileSync(path.join(replays, 'speichern_laden_terminal_weg.erwartet'), 'utf8'),
    why: '', stopped: false });
  assert.ok((await page.evaluate(() => window.kalmeranto.framesShown())) - before > 50);
  assert.match(await page.$eval('#status', (e) => e.textContent), /^Wiedergabe zu Ende: Datum: .*Eine Taste führt zurück zum Spiel\.$/);
  // A key, and the game is back where it was; the key was not the game's.
  await settled(page);
  await page.keyboard.press('x');
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  await settled(page);
  assert.ok(!(await screenText(page)).includes('NAME IHRES UNTERNEHMENS: x'));
  await startGame(page, 'Danach');
  assert.equal(await mainMenuDate(page), '02.01.1993');
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('Space pauses a watched replay and goes on, Escape ends it', async () => {
  const page = await openGame();
  await startGame(page, 'Zuschauer');
  await page.evaluate(() => { window.kalmeranto.replayPace = 5; });
  await chooseRecording(page, path.join(replays, 'gruenden_kaufen_produzieren_verkaufen.aufzeichnung'));
  await page.waitForFunction(() => window.kalmeranto.framesShown() > 20);
  await page.focus('#screen');
  await page.keyboard.press(' ');
  await sleep(200);
  const paused = await page.evaluate(() => window.kalmeranto.framesShown());
  await sleep(500);
  assert.equal(await page.evaluate(() => window.kalmeranto.framesShown()), paused);
  await page.keyboard.press(' ');
  await page.waitForFunction((n) => window.kalmeranto.framesShown() > n + 5, {}, paused);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.kalmeranto.lastReplay !== null);
  assert.equal(await page.evaluate(() => window.kalmeranto.lastReplay.stopped), true);
  assert.match(await page.$eval('#status', (e) => e.textContent), /^Wiedergabe beendet: Datum: /);
  // The game's own screen at once, and its keys are its own again.
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '02.01.1993');
  await settled(page);
  await page.keyboard.press('F1');
  await backToMainMenu(page);
  assert.equal(await mainMenuDate(page), '03.01.1993');
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});
