// The screen for a screen reader: the rows as words beside the canvas, the
// selected menu entry marked as selected, a live region telling what changed.
// The accessibility tree is Chromium's (puppeteer's accessibility snapshot);
// the view itself is checked in both browsers.
//   node --test tests/web/a11y_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shareBrowser, openGame, startGame, waitForText, settled, browserName } from './players.mjs';

shareBrowser();

function find(node, wanted, found = []) {
  if (!node) return found;
  if (wanted(node)) found.push(node);
  for (const child of node.children || []) find(child, wanted, found);
  return found;
}

const news = (page) => page.$eval('#reader-news', (e) => e.textContent);
const readerText = (page) => page.$eval('#reader', (e) => e.textContent);

test('the accessibility tree names the main menu and its selected entry, and follows the bar',
  { skip: browserName !== 'chromium' && 'the accessibility snapshot is Chromium\'s' }, async () => {
    const page = await openGame();
    await startGame(page, 'Leser');
    const menu = async () => {
      const tree = await page.accessibility.snapshot({ interestingOnly: false });
      const [list] = find(tree, (n) => n.role === 'listbox');
      assert.ok(list, JSON.stringify(tree).slice(0, 2000));
      return { name: list.name, selected: find(list, (n) => n.role === 'option' && n.selected).map((n) => n.name),
        options: find(list, (n) => n.role === 'option').map((n) => n.name) };
    };
    let m = await menu();
    assert.equal(m.name, 'HAUPTMENU');
    assert.deepEqual(m.selected, ['EI00 Einkauf']);
    assert.deepEqual(m.options.slice(0, 3), ['EI00 Einkauf', 'LA00 Lager', 'TR00 Transport']);
    assert.equal(m.options.length, 11);
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => document.getElementById('reader-selected')?.textContent === 'LA00 Lager');
    m = await menu();
    assert.deepEqual(m.selected, ['LA00 Lager']);
    // The raw grid is not in the tree.
    const tree = JSON.stringify(await page.accessibility.snapshot({ interestingOnly: false }));
    assert.ok(!/[░▓═│╒]/.test(tree), 'pattern or frame characters in the tree');
    await page.browserContext().close();
  });

test('the view reads as words, and the live region tells titles, moves, refusals and questions', async () => {
  const page = await openGame();
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  assert.match(await news(page), /K A L M E R A N T O/);
  await startGame(page, 'Leser');
  const text = await readerText(page);
  assert.ok(!/[░▒▓═│╒╕╘╛\u0000-\u001f]/.test(text), text);
  assert.match(text, /Bitte Option auswählen mit \[↑\] und \[↓\] oder \[F1\] für Zeitverschiebung/);
  assert.match(text, /DATUM: 02\.01\.1993 KAPITAL: 1000000\.00 ECU/);
  assert.match(await news(page), /HAUPTMENU/);
  assert.deepEqual(await page.$$eval('#reader [aria-selected="true"]', (s) => s.map((e) => e.textContent)), ['EI00 Einkauf']);
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => document.getElementById('reader-news').textContent === 'Ausgewählt: LA00 Lager');
  await page.keyboard.press('ArrowUp');
  await page.waitForFunction(() => document.getElementById('reader-news').textContent === 'Ausgewählt: EI00 Einkauf');
  // A new screen by its title.
  await page.keyboard.press('Enter');
  await waitForText(page, '--- EINKAUF ---');
  await page.waitForFunction(() => document.getElementById('reader-news').textContent.startsWith('EINKAUF'));
  await page.keyboard.press('Escape');
  await waitForText(page, '--- HAUPTMENU ---');
  // A refusal.
  const direct = async (code) => {
    await settled(page);
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await waitForText(page, '--- DIREKTWAHL ---');
    await page.keyboard.type(code);
    await page.keyboard.press('Enter');
  };
  await direct('ve10');
  await page.waitForFunction(() => document.getElementById('reader-news').textContent.includes('ES SIND KEINE AUFTRAGSEINGÄNGE VORHANDEN!!!'));
  await settled(page);
  await page.keyboard.press(' ');
  await waitForText(page, '--- HAUPTMENU ---');
  // A question.
  await direct('sy30');
  await waitForText(page, 'Spielstand speichern');
  await page.keyboard.press('Enter');
  await waitForText(page, 'gespeichert.');
  await settled(page);
  await page.keyboard.press(' ');
  await direct('sy20');
  await waitForText(page, 'Spielstand laden');
  await settled(page);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('reader-news').textContent.includes('Das laufende Spiel wird dabei ersetzt.'));
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});
