// The browser edition in a real browser: Debian's chromium or firefox-esr, headless, driven by
// puppeteer-core, against build/web served the way ./play --browser serves it.
// The page keeps the screen's 25 rows as text; the tests read the game there.
//   node --test tests/web/browser_test.mjs     (tests/web/run does the setup)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';

import path from 'node:path';
import {
  root, shareBrowser, browserName, screenText, waitForText, typeText, settled, startGame, backToMainMenu, nextDay, direct, mainMenuDate, autosaveRow,
} from './harness.mjs';

const saveCheck = process.env.KALMERANTO_SAVE_CHECK || path.join(root, 'build/debug/tests/kalmeranto_save_check');

const replayDir = path.join(root, 'tests/replays');

const env = shareBrowser('kalmeranto-web-');

// A page of its own: its own IndexedDB, so no test sees another's slots.
async function openGame() {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width: 1000, height: 700 });
  await page.goto(env.url);
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  return page;
}

const row = async (page, y) => (await screenText(page)).split('\n')[y - 1];
// 1-based column and row, as the game counts them.
const textAt = async (page, x, y, n) => Array.from(await row(page, y)).slice(x - 1, x - 1 + n).join('');

// What the browser tells a page when its tab goes to the background.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

function nativeSave(...args) {
  return execFileSync(saveCheck, args, { encoding: 'utf8' }).trim();
}

test('the title page and the name field, on a canvas that fills the window', async () => {
  const page = await openGame();
  assert.equal(await textAt(page, 18, 8, 45), '* * *   K A L M E R A N T O   1 9 9 3   * * *');
  assert.equal(await textAt(page, 29, 16, 22), '*** VIEL VERGNÜGEN ***');
  assert.equal(await textAt(page, 11, 19, 25), 'NAME IHRES UNTERNEHMENS: ');
  assert.equal(await textAt(page, 10, 7, 1), '╒');
  const scale = await page.$eval('#screen', (c) => ({
    w: c.width / 720, h: c.height / 400, rendering: getComputedStyle(c).imageRendering,
  }));
  // 1000 x 700: the screen as large as fits, 12 x 21 device pixels a cell (page/layout.js).
  assert.deepEqual([scale.w, scale.h], [12 / 9, 21 / 16]);
  assert.equal(scale.rendering, 'pixelated');
  // Every pixel is a colour of the text mode, none smoothed in between: the title
  // page is grey on black, the cursor of the name field white while it shows.
  const colours = await page.$eval('#screen', (c) => {
    const data = c.getContext('2d').getImageData(0, 0, 720, 400).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add(data[i] + ',' + data[i + 1] + ',' + data[i + 2]);
    return [...seen];
  });
  assert.deepEqual(colours.filter((c) => !['0,0,0', '170,170,170', '255,255,255'].includes(c)), []);
  assert.ok(colours.includes('0,0,0') && colours.includes('170,170,170'), colours.join(' '));
  await page.setViewport({ width: 1600, height: 900 });
  await page.waitForFunction(() => document.getElementById('screen').width === 80 * 19, { timeout: 5000 });
  assert.deepEqual(page.errors, []);
});

test('the cursor of the name field blinks on the canvas', async () => {
  const page = await openGame();
  // The underline of the cursor cell (36, 19): scan lines 12 and 13 of the cell.
  const seen = new Set();
  const [px, py] = await page.evaluate(() => window.kalmeranto.screenPoint(35 * 9 + 3, 18 * 16 + 13));
  for (let i = 0; i < 12; i++) {
    seen.add(await page.$eval('#screen', (c, x, y) =>
      Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data).join(','), px, py));
    await new Promise((r) => setTimeout(r, 60));
  }
  assert.equal(seen.size, 2, [...seen].join(' / '));
});

// The phase is the one every edition shows at that moment: the text mode's
// cursor blink, 8 of its 70.09 Hz frames (28.322 MHz over 900 x 449 dots) shown,
// 8 hidden, twice as fast as blinking characters.
test('the cursor blinks in step with the clock, shown first and hidden second', async () => {
  const page = await openGame();
  // The canvas is as large as the window allows: the screen's pixels through the page's own map.
  const points = await page.evaluate(() => [13, 5].map((y) => window.kalmeranto.screenPoint(35 * 9 + 3, 18 * 16 + y)));
  // From the first time the cursor shows: before that the page may still be
  // fitting the canvas to the window.
  await page.waitForFunction(([x, y]) => document.getElementById('screen').getContext('2d')
    .getImageData(x, y, 1, 1).data[0] === 255, { timeout: 5000 }, points[0]);
  const samples = [];
  while (samples.length < 8) {
    samples.push(...await page.$eval('#screen', async (c, points) => {
      const at = (y) => {
        const [x, py] = points[y === 13 ? 0 : 1];
        return Array.from(c.getContext('2d').getImageData(x, py, 1, 1).data).join(',');
      };
      const phaseMs = 8 * 900 * 449 / 28322;
      const taken = [];
      const until = performance.now() + 600;
      while (performance.now() < until) {
        const now = performance.now();
        // Away from a change of phase, so that the repaint has happened.
        if (now % phaseMs > 35 && now % phaseMs < 90) {
          taken.push({ hidden: Math.floor(now / phaseMs) % 2 === 1, underline: at(13), blank: at(5) });
        }
        await new Promise((r) => setTimeout(r, 20));
      }
      return taken;
    }, points));
  }
  // A busy machine may paint a phase late now and then; an inverted phase
  // would match none.
  const inStep = samples.filter((s) => (s.underline === s.blank) === s.hidden);
  assert.ok(inStep.length >= samples.length * 0.8, JSON.stringify(samples));
  assert.ok(samples.some((s) => s.hidden) && samples.some((s) => !s.hidden));
});

// Home and End take the bar to the first and the last entry of a menu.
test('Home and End reach the game as the PC\'s keys', async () => {
  const page = await openGame();
  await startGame(page, 'Tasten');
  await page.keyboard.press('End');
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await waitForText(page, '--- EINKAUF ---');
});

test('a company name with umlauts and ß reaches the game as its own characters', async () => {
  const page = await openGame();
  await typeText(page, 'Öl & Müßig');
  await waitForText(page, 'Öl & Müßig');
  assert.equal(await textAt(page, 36, 19, 10), 'Öl & Müßig');
  await page.keyboard.press('Backspace');
  await waitForText(page, 'Öl & Müßi ');
  await page.keyboard.press('Enter');
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '02.01.1993');
  // What the game keeps is CP437: saved and read back by the terminal's loader.
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');
  await waitForText(page, 'gespeichert.');
  const home = path.join(env.scratch, 'umlauts');
  mkdirSync(path.join(home, 'kalmeranto'), { recursive: true });
  writeFileSync(path.join(home, 'kalmeranto/spielstand1.json'), await page.evaluate(() => window.kalmeranto.exportSlot(1)));
  assert.deepEqual(nativeSave('read', home, '1').split('\t').slice(0, 2), ['LOADED', 'Öl & Müßi']);
});

test('F1 moves the date; F1, Escape, Tab and Backspace stay away from the browser', async () => {
  const page = await openGame();
  await startGame(page, 'Taste');
  await page.evaluate(() => {
    window.seenKeys = [];
    document.addEventListener('keydown', (e) => window.seenKeys.push([e.key, e.defaultPrevented]));
  });
  await nextDay(page);
  assert.equal(await mainMenuDate(page), '03.01.1993');
  await page.keyboard.press('Enter');  // EI00
  await waitForText(page, '--- EINKAUF ---');
  await page.keyboard.press('Escape');
  await waitForText(page, '--- HAUPTMENU ---');
  assert.ok(!(await screenText(page)).includes('--- EINKAUF ---'));
  await page.keyboard.press('Tab');
  await page.keyboard.press('Backspace');
  const seen = await page.evaluate(() => window.seenKeys);
  // The page's own listener, after the game's: the browser was told to leave them alone.
  assert.deepEqual(seen.filter(([key]) => ['F1', 'Escape', 'Tab', 'Backspace'].includes(key)),
    [['F1', true], ['Escape', true], ['Tab', true], ['Backspace', true]]);
  assert.deepEqual(page.errors, []);
});

test('waiting for a key, the tab does no work', async () => {
  const page = await openGame();
  await startGame(page, 'Ruhe');
  await settled(page);
  // Every timer, frame and message callback the page runs from now on.
  await page.evaluate(() => {
    window.callbacksRun = 0;
    const counted = (f) => (typeof f === 'function' ? (...a) => { window.callbacksRun += 1; return f(...a); } : f);
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'queueMicrotask']) {
      const original = window[name].bind(window);
      window[name] = (f, ...rest) => original(counted(f), ...rest);
    }
    window.addEventListener('message', () => { window.callbacksRun += 1; }, true);
  });
  const client = browserName === 'chromium' ? await page.createCDPSession() : null;
  const busy = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  if (client) await client.send('Performance.enable');
  const before = client ? await busy() : 0;
  await new Promise((r) => setTimeout(r, 2000));
  // Nothing blinks in the main menu: no timer, no polling, next to no task time.
  assert.equal(await page.evaluate(() => window.callbacksRun), 0);
  if (client) assert.ok((await busy()) - before < 0.1, `${((await busy()) - before).toFixed(3)} s of tasks in 2 s`);
});

test('keys go to the game only while it has focus; a click gives it back', async () => {
  const page = await openGame();
  await page.focus('#export');
  await page.keyboard.type('Nebenan');
  assert.equal((await textAt(page, 36, 19, 7)).trim(), '');
  await page.mouse.click(500, 300);
  await page.keyboard.type('Hier');
  await waitForText(page, 'Hier');
  assert.equal(await textAt(page, 36, 19, 4), 'Hier');
});

test('a time shift into February ends at the monthly report', async () => {
  const page = await openGame();
  await startGame(page, 'Zeitreise');
  await direct(page, 'so10');
  await waitForText(page, 'DATUM <TTMMJJJJ>: ');
  await page.keyboard.type('03021993');
  await page.keyboard.press('Enter');
  for (let i = 0; i < 200; i++) {
    const text = await screenText(page);
    if (text.includes('Monatsbericht')) break;
    if (text.includes('[SPACE]')) await page.keyboard.press(' ');
    await new Promise((r) => setTimeout(r, 50));
  }
  await waitForText(page, 'Monatsbericht');
  await waitForText(page, '--- Seite 1 (Bilanz) ---');
  assert.match(await screenText(page), /Bilanzsumme/);
  // The closing's autosave, after the report, as in every edition.
  await backToMainMenu(page);
  assert.equal(await mainMenuDate(page), '03.02.1993');
  const autosave = JSON.parse(await page.evaluate(() => window.kalmeranto.exportSlot(0)));
  assert.equal(autosave.state.companyName, 'Zeitreise');
  assert.deepEqual(page.errors, []);
});

test('SY30 saves into IndexedDB; after a reload SY20 finds the slot and loads it', async () => {
  const page = await openGame();
  await startGame(page, 'Sicher AG');
  await nextDay(page);
  await nextDay(page);
  assert.equal(await mainMenuDate(page), '04.01.1993');
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');  // the first free slot: 1
  await waitForText(page, 'Das Spiel wurde als Spielstand 1 gespeichert.');
  await page.keyboard.press(' ');

  await page.reload();
  // The page continues the game it kept; played on, it is another than slot 1's.
  await waitForText(page, '--- HAUPTMENU ---');
  await nextDay(page);
  assert.equal(await mainMenuDate(page), '05.01.1993');
  await direct(page, 'sy20');
  await waitForText(page, 'Spielstand laden');
  const list = await screenText(page);
  assert.match(list, /1 {2}Sicher AG +04\.01\.1993/);
  // The newest row may be the autosave's, kept a moment ago: Home for slot 1.
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Das laufende Spiel wird dabei ersetzt.');
  await page.keyboard.press('j');
  await waitForText(page, 'DATUM: 04.01.1993');
  await settled(page);
  assert.equal(await mainMenuDate(page), '04.01.1993');
  assert.deepEqual(page.errors, []);
});

test('a slot of the terminal edition loads in the browser, and a browser slot in the terminal', async () => {
  const home = path.join(env.scratch, 'terminal-home');
  assert.match(nativeSave('write', home, '4', 'Term & Söhne', '20'), /^SAVED\t22\.01\.1993$/);
  const terminalFile = path.join(home, 'kalmeranto/spielstand4.json');

  const page = await openGame();
  await page.select('#slot', '4');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
  await chooser.accept([terminalFile]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Übernommen'));
  await page.mouse.click(500, 300);
  await startGame(page, 'Browser');
  await direct(page, 'sy20');
  await waitForText(page, 'Term & Söhne');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Das laufende Spiel wird dabei ersetzt.');
  await page.keyboard.press('j');
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '22.01.1993');

  // Played on in the browser, saved, carried back.
  await nextDay(page);
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Das Spiel wurde als Spielstand 5 gespeichert.');
  await page.keyboard.press(' ');
  await page.select('#slot', '5');
  const exported = await page.evaluate(() => window.kalmeranto.exportSlot(5));
  writeFileSync(path.join(home, 'kalmeranto/spielstand5.json'), exported);
  const back = nativeSave('read', home, '5').split('\t');
  assert.deepEqual(back.slice(0, 3), ['LOADED', 'Term & Söhne', '23.01.1993']);
  assert.deepEqual(page.errors, []);
});

test('an import over an occupied slot asks first, naming the slot and its game; no slot is taken unasked', async () => {
  const home = path.join(env.scratch, 'import-over');
  nativeSave('write', home, '3', 'Term & Söhne', '20');
  const file = path.join(home, 'kalmeranto/spielstand3.json');
  const page = await openGame();
  await startGame(page, 'Belegt');
  await direct(page, 'sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Das Spiel wurde als Spielstand 1 gespeichert.');
  await page.keyboard.press(' ');
  const status = () => page.$eval('#status', (e) => e.textContent);

  // Nothing chosen yet: neither button falls back on a slot by itself.
  assert.equal(await page.$eval('#slot', (e) => e.value), '');
  await page.click('#export');
  assert.equal(await status(), 'Bitte zuerst einen Spielstand-Platz wählen.');
  await page.evaluate(() => { document.getElementById('status').textContent = ''; });
  const opened = page.waitForFileChooser({ timeout: 1000 }).then(() => true, () => false);
  await page.click('#import');
  assert.equal(await opened, false);
  assert.equal(await status(), 'Bitte zuerst einen Spielstand-Platz wählen.');

  await page.select('#slot', '1');
  const importFile = async () => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
    await chooser.accept([file]);
    await page.waitForSelector('#ask');
    return page.$eval('#ask-question', (e) => e.textContent);
  };
  assert.equal(await importFile(), 'Platz 1 enthält schon das Spiel „Belegt“ vom 02.01.1993. Durch die Datei ersetzen?');
  await page.click('#ask-no');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Nicht'));
  assert.equal(await status(), 'Nicht übernommen: Platz 1 bleibt, wie er war.');
  assert.equal(JSON.parse(await page.evaluate(() => window.kalmeranto.exportSlot(1))).state.companyName, 'Belegt');

  await importFile();
  await page.click('#ask-yes');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Übernommen'));
  assert.equal(await status(), 'Übernommen in Platz 1 (laden mit SY20).');
  assert.equal(JSON.parse(await page.evaluate(() => window.kalmeranto.exportSlot(1))).state.companyName, 'Term & Söhne');
  // A free slot takes the file without a question.
  await page.select('#slot', '6');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
  await chooser.accept([file]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Übernommen in Platz 6'));
  assert.equal(await page.$('#ask'), null);
  assert.deepEqual(page.errors, []);
});

test('a damaged or foreign file is refused with the reason the terminal gives', async () => {
  const home = path.join(env.scratch, 'refusals');
  nativeSave('write', home, '1', 'Verdorben', '2');
  nativeSave('spoil', home, '1', 'capital', '1.23456789e35');
  mkdirSync(path.join(home, 'kalmeranto'), { recursive: true });
  const files = {
    2: readFileSync(path.join(root, 'tests/data/saves/regress/number-overflow')),
    3: Buffer.from('{"hallo": "welt"}'),
    6: Buffer.from(''),
  };
  for (const [slot, bytes] of Object.entries(files)) writeFileSync(path.join(home, `kalmeranto/spielstand${slot}.json`), bytes);

  const page = await openGame();
  for (const slot of ['1', '2', '3', '6']) {
    const file = path.join(home, `kalmeranto/spielstand${slot}.json`);
    const [verdict, reason] = nativeSave('read', home, slot).split('\t');
    assert.equal(verdict, 'REFUSED');
    const result = await page.evaluate((bytes) => window.kalmeranto.importBytes(7, new Uint8Array(bytes)),
      Array.from(readFileSync(file)));
    assert.deepEqual(result, { ok: false, message: 'Nicht übernommen: ' + reason });
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Nicht übernommen: ' + reason);
  }
  // The range of a number is told in the same digits: the one test of that
  // writer in the browser's library.
  assert.match(nativeSave('read', home, '1'), /Wert 1\.23456789e\+35 außerhalb -1e\+30\.\.1e\+30/);
  // Nothing reached the slot.
  assert.equal(await page.evaluate(() => window.kalmeranto.exportSlot(7)), null);
});

test('leaving the page while the game waits for a key saves into the autosave slot', async () => {
  const page = await openGame();
  await startGame(page, 'Weggang');
  await nextDay(page);
  await hidePage(page);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Beim Verlassen'));
  assert.equal(await page.$eval('#status', (e) => e.textContent),
    'Beim Verlassen der Seite gesichert (SY20, Zeile "Auto").');
  await page.reload();
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '03.01.1993');
  assert.match(await autosaveRow(page), /^Auto {2}Weggang +03\.01\.1993/);
});

test('left in the middle of a day, the page saves once the day is over', async () => {
  const page = await openGame();
  await startGame(page, 'Monatsende');
  await direct(page, 'so10');
  await waitForText(page, 'DATUM <TTMMJJJJ>: ');
  await page.keyboard.type('01021993');
  await page.keyboard.press('Enter');
  for (let i = 0; i < 200 && !(await screenText(page)).includes('Monatsbericht'); i++) {
    await settled(page);
    if ((await screenText(page)).includes('Monatsbericht')) break;
    await page.keyboard.press(' ');
  }
  await settled(page);
  await hidePage(page);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.$eval('#status', (e) => e.textContent), '');
  await backToMainMenu(page);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Beim Verlassen'));
  assert.equal(await mainMenuDate(page), '01.02.1993');
});

test('exit ends the program through its jumps; the page says so', async () => {
  const page = await openGame();
  await startGame(page, 'Ende');
  await direct(page, 'exit');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Das Spiel ist beendet'));
  assert.equal((await screenText(page)).trim(), '');
  assert.deepEqual(page.errors, []);
});

test('a file too large for a save is refused before it is read in full', async () => {
  const page = await openGame();
  const big = path.join(env.scratch, 'big.json');
  writeFileSync(big, Buffer.alloc(9 << 20, 0x20));
  await page.select('#slot', '8');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
  await chooser.accept([big]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Nicht'));
  assert.equal(await page.$eval('#status', (e) => e.textContent),
    'Nicht übernommen: Die Datei ist zu groß für einen Spielstand.');
});

test('Ctrl+T mutes the tones and the button tells it', async () => {
  const page = await openGame();
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton aus (Strg+T)');
  await page.keyboard.down('Control');
  await page.keyboard.press('t');
  await page.keyboard.up('Control');
  assert.equal(await page.$eval('#sound', (e) => e.textContent), 'Ton an (Strg+T)');
  // Ctrl+T typed nothing into the name.
  assert.equal((await textAt(page, 36, 19, 3)).trim(), '');
});

test('each recorded game replays in the browser to the date, capital and checksum of the native builds', async () => {
  const page = await openGame();
  const recordings = readdirSync(replayDir).filter((f) => f.endsWith('.aufzeichnung'));
  assert.ok(recordings.length > 0, 'no recordings in ' + replayDir);
  for (const name of recordings) {
    const text = readFileSync(path.join(replayDir, name), 'utf8');
    const expected = readFileSync(path.join(replayDir, name.replace(/\.aufzeichnung$/, '.erwartet')), 'utf8');
    assert.equal(await page.evaluate((t) => window.kalmeranto.replay(t), text), expected, name);
  }
  // A recording that went another way is told, not passed.
  const first = recordings[0];
  const lines = readFileSync(path.join(replayDir, first), 'utf8').split('\n');
  const changed = lines.map((l, i) => (i > 0 && l.startsWith('saat ') ? 'saat 0000000000000001' : l)).join('\n');
  assert.notEqual(await page.evaluate((t) => window.kalmeranto.replay(t), changed),
    readFileSync(path.join(replayDir, first.replace(/\.aufzeichnung$/, '.erwartet')), 'utf8'));
  // The game on the page is still there and answers.
  await startGame(page, 'Danach');
  assert.deepEqual(page.errors, []);
});
