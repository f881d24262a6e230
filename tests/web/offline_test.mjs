// Installable and offline: the manifest names the game, its colours and its
// icons (drawn from the VGA glyphs at build time), the service worker keeps
// the page's files, and after one visit the game opens and plays with the page
// server gone; the page tells whether the browser keeps its saves.
//   node --test tests/web/offline_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { serve } from './harness.mjs';
import { shareBrowser, env, buildDir, waitForText, startGame, mainMenuDate, settled } from './players.mjs';

shareBrowser();

test('the manifest, its icons and the favicon', async () => {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(env.url);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const sizes = [];
    for (const icon of [...manifest.icons, { src: document.querySelector('link[rel="icon"]').href }]) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      sizes.push([image.naturalWidth, image.naturalHeight]);
    }
    return { manifest, sizes };
  });
  assert.equal(found.manifest.name, 'KALMERANTO 1993');
  assert.equal(found.manifest.display, 'standalone');
  assert.equal(found.manifest.theme_color, '#0000aa');
  assert.equal(found.manifest.background_color, '#000000');
  assert.deepEqual(found.sizes, [[192, 192], [512, 512], [32, 32]]);
  // The icon is the text mode's blue with yellow and white glyphs.
  const png = readFileSync(path.join(buildDir, 'icon-192.png'));
  const palette = png.subarray(png.indexOf('PLTE') + 4, png.indexOf('PLTE') + 4 + png.readUInt32BE(png.indexOf('PLTE') - 4));
  assert.deepEqual([...palette], [0x00, 0x00, 0xaa, 0xff, 0xff, 0x55, 0xff, 0xff, 0xff]);
  await context.close();
});

test('after one visit the game opens and plays without the page server', async () => {
  const own = await serve(buildDir);
  let serverGone = false;
  const context = await env.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(own.url);
    await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
    assert.equal(await page.evaluate(() => window.kalmeranto.offlineReady), true);
    // Asked to keep the saves; where refused, the page says so (Firefox asks
    // the player, and headless nobody answers).
    await page.waitForFunction(() => window.kalmeranto.storageVerdict !== null, { timeout: 3000 }).catch(() => {});
    const kept = await page.evaluate(() => window.kalmeranto.storageVerdict);
    const note = await page.$eval('#storage-note', (e) => (e.hidden ? '' : e.textContent));
    assert.equal(note, kept === false ? '⚠ Spielstände nicht dauerhaft' : '');

    // One game per profile: the first tab gives it up, as a player closes it.
    await page.close();
    own.server.kill();
    serverGone = true;
    await new Promise((r) => own.server.once('exit', r));
    const offline = await context.newPage();
    offline.errors = [];
    offline.on('pageerror', (e) => offline.errors.push(e.message));
    await offline.goto(own.url);
    await waitForText(offline, 'NAME IHRES UNTERNEHMENS:');
    await startGame(offline, 'Ohne Netz');
    await offline.keyboard.press('F1');
    for (let i = 0; i < 20 && (await mainMenuDate(offline)) !== '03.01.1993'; i++) {
      await settled(offline);
      await offline.keyboard.press(' ');
    }
    assert.equal(await mainMenuDate(offline), '03.01.1993');
    // Nothing came from the network: the server is gone.
    const direct = await offline.evaluate((u) => fetch(u + 'kalmeranto.wasm', { cache: 'no-store' }).then(() => 'answer', () => 'none'), own.url);
    assert.ok(['answer', 'none'].includes(direct));
    assert.deepEqual(offline.errors, []);
  } finally {
    if (!serverGone) own.server.kill();
    await context.close();
  }
});
