// Every way of leaving the page keeps the game: a reload, a closed tab, going
// elsewhere and Back, the browser quitting. Opening the page again continues
// the game at the day it stood. Runs in chromium and firefox (tests/web/run).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import path from 'node:path';
import {
  launchBrowser, shareBrowser, screenText, waitForText, statusText, waitForStatus, settled, startGame, nextDay, direct, mainMenuDate, autosaveRow,
} from './harness.mjs';

const CONTINUED = 'Das Spiel geht weiter, wo es beim Verlassen der Seite stand.';

const env = shareBrowser('kalmeranto-keeping-');

async function newPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  return page;
}

// A game in its own browser context (its own storage), two days on, waiting in
// the main menu.
async function gameOnTheFourth(context, name) {
  const page = await newPage(context);
  await page.goto(env.url);
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  await startGame(page, name);
  await nextDay(page);
  await nextDay(page);
  assert.equal(await mainMenuDate(page), '04.01.1993');
  await settled(page);
  return page;
}

// The page opened again shows the main menu of the kept game, and it plays on.
async function continuesOnTheFourth(page, name) {
  await waitForText(page, '--- HAUPTMENU ---');
  assert.equal(await mainMenuDate(page), '04.01.1993');
  await waitForStatus(page, CONTINUED);
  await nextDay(page);
  assert.equal(await mainMenuDate(page), '05.01.1993');
  assert.match(await autosaveRow(page), new RegExp(`^Auto {2}${name} +05\\.01\\.1993`));
  assert.deepEqual(page.errors, []);
}

test('a reload while the game waits for a key continues the game at its day', async () => {
  const context = await env.browser.createBrowserContext();
  const page = await gameOnTheFourth(context, 'Neuladen');
  await page.reload();
  await continuesOnTheFourth(page, 'Neuladen');
  await context.close();
});

test('a closed tab: the page opened again continues the game', async () => {
  const context = await env.browser.createBrowserContext();
  const first = await gameOnTheFourth(context, 'Zugemacht');
  // A second tab keeps the context alive; it is left on another page.
  const keeper = await newPage(context);
  await first.close();
  await keeper.goto(env.url);
  await continuesOnTheFourth(keeper, 'Zugemacht');
  await context.close();
});

test('going to another page and Back: the game answers keys at the day it stood', async () => {
  const context = await env.browser.createBrowserContext();
  const page = await gameOnTheFourth(context, 'Zurück');
  await page.goto('about:blank');
  await page.goBack();
  await continuesOnTheFourth(page, 'Zurück');
  await context.close();
});

test('the browser quits: started again, it continues the game', async () => {
  const profile = path.join(env.scratch, 'quitting');
  const first = await launchBrowser(profile);
  await gameOnTheFourth(first.defaultBrowserContext(), 'Beendet');
  await first.close();
  const again = await launchBrowser(profile);
  try {
    const page = await newPage(again.defaultBrowserContext());
    await page.goto(env.url);
    await continuesOnTheFourth(page, 'Beendet');
  } finally {
    await again.close();
  }
});

test('a game only founded does not take the place of the kept one; exit ends the continuing', async () => {
  const context = await env.browser.createBrowserContext();
  const page = await gameOnTheFourth(context, 'Alt');
  await direct(page, 'exit');
  await waitForStatus(page, 'Das Spiel ist beendet');
  // Ended by the player: the page begins anew, with the kept game in its slot.
  await page.reload();
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  await startGame(page, 'Frisch');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  assert.match(await autosaveRow(page), /^Auto {2}Alt +04\.01\.1993/);
  // Left now, nothing of the founded game replaces it either.
  await page.reload();
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  await startGame(page, 'Noch eins');
  assert.match(await autosaveRow(page), /^Auto {2}Alt +04\.01\.1993/);
  assert.equal(await statusText(page), '');
  assert.ok((await screenText(page)).includes('Spielstand laden'));
  await context.close();
});
