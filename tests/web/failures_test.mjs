// What the page does when something is missing: no IndexedDB (or storage
// refused) plays with a note that nothing can be saved; a program file the
// server lacks, or the page opened as a file, gives a German error instead of
// a black page; and while the program loads, a note with the progress.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readdirSync } from 'node:fs';

import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  serve, shareBrowser, webBuildDir, waitForText, startGame, nextDay, direct, mainMenuDate,
} from './harness.mjs';

const NOT_SAVED = 'Spielstände können in diesem Browser nicht gesichert werden (IndexedDB steht nicht zur Verfügung';

const env = shareBrowser('kalmeranto-failures-');

async function page(prepare) {
  const context = await env.browser.createBrowserContext();
  const p = await context.newPage();
  p.errors = [];
  p.on('pageerror', (e) => p.errors.push(e.message));
  if (prepare) await p.evaluateOnNewDocument(prepare);
  return p;
}

const failureText = (p) => p.evaluate(() => document.getElementById('load-failure')?.textContent || '');
async function waitForFailure(p) {
  await p.waitForFunction(() => !!document.getElementById('load-failure'), { polling: 20, timeout: 20000 });
  return failureText(p);
}

test('without IndexedDB, or with storage refused, the game plays and says that nothing can be saved', async () => {
  const ways = [
    ['no IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); }],
    ['storage refused', () => {
      IDBFactory.prototype.open = function () { throw new DOMException('Der Zugriff wurde verweigert.', 'SecurityError'); };
    }],
  ];
  for (const [way, prepare] of ways) {
    const p = await page(prepare);
    await p.goto(env.url);
    await waitForText(p, 'NAME IHRES UNTERNEHMENS:');
    const note = () => p.evaluate(() => document.getElementById('no-storage')?.textContent || '');
    assert.ok((await note()).startsWith(NOT_SAVED), `${way}: ${await note()}`);
    assert.match(await note(), /Das Spiel läuft, aber nichts davon bleibt nach dem Verlassen der Seite erhalten\.$/);
    await startGame(p, 'Ohne Speicher');
    await nextDay(p);
    assert.equal(await mainMenuDate(p), '03.01.1993', way);
    // SY30 tells why, as every edition does without a place for saves.
    await direct(p, 'sy30');
    await waitForText(p, 'Spielstände sind nicht verfügbar:');
    await waitForText(p, 'IndexedDB steht nicht zur Verfügung');
    // The note stays while the game plays.
    assert.ok((await note()).startsWith(NOT_SAVED), way);
    assert.deepEqual(p.errors, [], way);
    await p.browserContext().close();
  }
});

test('a program file the server does not have gives an error that names it and says what to do', async () => {
  const lacking = path.join(env.scratch, 'no-wasm');
  cpSync(webBuildDir, lacking, { recursive: true, filter: (f) => !f.endsWith('.wasm') && !/CMakeFiles|\/src$|json-include/.test(f) });
  assert.ok(!readdirSync(lacking).includes('kalmeranto.wasm'));
  const other = await serve(lacking);
  try {
    const p = await page();
    await p.goto(other.url);
    assert.equal(await waitForFailure(p),
      'KALMERANTO 1993 ließ sich nicht starten: kalmeranto.wasm fehlt auf dem Server (HTTP 404).\n' +
      'Bitte das Spiel neu bauen (tools/build web) und die Seite neu laden.');
    assert.equal(await p.evaluate(() => document.getElementById('loading')), null);
    await p.browserContext().close();
  } finally {
    other.server.kill();
  }
});

test('the page opened as a file says that it needs the page server', async () => {
  const p = await page();
  await p.goto(pathToFileURL(path.join(webBuildDir, 'index.html')).href);
  assert.equal(await waitForFailure(p),
    'KALMERANTO 1993 ließ sich nicht starten: Die Seite wurde als Datei geöffnet; das Programm lädt der Browser nur von einem Webserver.\n' +
    'Bitte mit ./play --browser starten und die Adresse öffnen, die es nennt.');
  await p.browserContext().close();
});

test('while the program loads, a note tells the progress; it goes once the game is there', async () => {
  // Every text the note showed, from the page's first moment on.
  const p = await page(() => {
    window.notesSeen = [];
    new MutationObserver(() => {
      const note = document.getElementById('loading');
      if (note && window.notesSeen[window.notesSeen.length - 1] !== note.textContent) window.notesSeen.push(note.textContent);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await p.goto(env.url);
  await waitForText(p, 'NAME IHRES UNTERNEHMENS:');
  const seen = await p.evaluate(() => window.notesSeen);
  assert.ok(seen.length >= 2, seen.join(' | '));
  assert.equal(seen[0], 'KALMERANTO 1993 wird geladen …');
  assert.ok(seen.slice(1).every((t) => /^KALMERANTO 1993 wird geladen … (\d+ % von \d+,\d MB|\d+,\d MB)$/.test(t)), seen.join(' | '));
  // The last note tells (nearly) the whole program.
  const megabytes = Number(seen[seen.length - 1].match(/(\d+,\d) MB$/)[1].replace(',', '.'));
  assert.ok(megabytes >= 0.5, seen.join(' | '));
  assert.equal(await p.evaluate(() => document.getElementById('loading')), null);
  assert.deepEqual(p.errors, []);
  await p.browserContext().close();
});
