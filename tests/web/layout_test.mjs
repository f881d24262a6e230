// The screen in any window: the largest area that keeps its shape, at laptop,
// desktop and phone sizes and at 50 % and 200 % page zoom (a page zoom is a
// smaller or larger CSS viewport at another device pixel ratio), nothing of it
// out of reach, every cell as many device pixels as every other, only the text
// mode's colours on the canvas; and the exact whole-pixel picture on request.
//   node --test tests/web/layout_test.mjs    (KALMERANTO_BROWSER=firefox for Firefox)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shareBrowser, openGame, startGame, browserName } from './players.mjs';

shareBrowser();

// Where the screen is, where the room for it is, and two cells that hold the
// same glyph in the same colours ('0' and '0' of "EI00" under the bar), as
// device pixels.
async function measure(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage').getBoundingClientRect();
    const rect = canvas.getBoundingClientRect();
    const cell = (x, y) => {
      const [left, top] = window.kalmeranto.screenPoint(x * 9, y * 16);
      const [right, bottom] = window.kalmeranto.screenPoint(x * 9 + 8, y * 16 + 15);
      return Array.from(canvas.getContext('2d').getImageData(left, top, right - left + 1, bottom - top + 1).data).join();
    };
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) colours.add(data[i] + ',' + data[i + 1] + ',' + data[i + 2]);
    const keys = [...document.querySelectorAll('.touch-keys button, .touch-keys textarea')]
      .filter((k) => k.offsetParent !== null).map((k) => k.getBoundingClientRect());
    return {
      rect: { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: rect.width, height: rect.height },
      stage: { left: stage.left, top: stage.top, width: stage.width, height: stage.height },
      view: { width: innerWidth, height: innerHeight },
      ratio: devicePixelRatio,
      backing: { width: canvas.width, height: canvas.height },
      sameGlyph: cell(14, 7) === cell(15, 7),
      colours: [...colours],
      keys: keys.map((k) => ({ left: k.left, top: k.top, right: k.right, bottom: k.bottom })),
    };
  });
}

const PALETTE = new Set(['0,0,0', '0,0,170', '0,170,0', '0,170,170', '170,0,0', '170,0,170', '170,85,0',
  '170,170,170', '85,85,85', '85,85,255', '85,255,85', '85,255,255', '255,85,85', '255,85,255', '255,255,85',
  '255,255,255']);

const cases = [
  { name: 'laptop 1280 x 720', viewport: { width: 1280, height: 720 } },
  { name: 'desktop 1920 x 1080', viewport: { width: 1920, height: 1080 } },
  { name: 'phone 390 x 844, touch', viewport: { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  { name: 'phone 844 x 390, touch', viewport: { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  { name: '1280 x 720 at 50 % zoom', viewport: { width: 2560, height: 1440, deviceScaleFactor: 0.5 } },
  { name: '1280 x 720 at 200 % zoom', viewport: { width: 640, height: 360, deviceScaleFactor: 2 } },
];

for (const { name, viewport } of cases) {
  test(`the screen fills the room it has: ${name}`, async () => {
    const page = await openGame(viewport);
    await startGame(page, 'Fenster');
    // Firefox emulates no touch screen, only touches: its first touch shows the keys.
    if (viewport.hasTouch && browserName === 'firefox') await page.touchscreen.tap(5, 5);
    const m = await measure(page);
    const { rect, stage } = m;
    // Within the window and within the room above the controls: nothing out of reach.
    assert.ok(rect.left >= -0.5 && rect.top >= -0.5 && rect.right <= m.view.width + 0.5, JSON.stringify(m.rect));
    assert.ok(rect.left >= stage.left - 0.5 && rect.right <= stage.left + stage.width + 0.5 &&
      rect.top >= stage.top - 0.5 && rect.bottom <= stage.top + stage.height + 0.5, JSON.stringify([rect, stage]));
    // As large as fits with whole device pixels a cell: short of the room's
    // width or height by less than one device pixel a cell.
    assert.ok(stage.width * m.ratio - m.backing.width < 80 + 1 || stage.height * m.ratio - m.backing.height < 25 + 1,
      `${m.backing.width} x ${m.backing.height} device pixels in ${stage.width} x ${stage.height} at ${m.ratio}`);
    // The picture's shape, 720 : 400, within a few per cent.
    assert.ok(Math.abs(rect.width / rect.height / 1.8 - 1) < 0.05, `${rect.width} x ${rect.height}`);
    // One canvas pixel a device pixel, the same glyph the same pixels, no smoothed colours.
    assert.ok(Math.abs(rect.width * m.ratio - m.backing.width) <= 1, `${rect.width} CSS px at ${m.ratio}: ${m.backing.width}`);
    assert.ok(m.sameGlyph, 'two cells of the same glyph differ');
    assert.deepEqual(m.colours.filter((c) => !PALETTE.has(c)), []);
    // The on-screen keys cover none of the screen.
    for (const k of m.keys) {
      const apart = k.right <= rect.left + 0.5 || k.left >= rect.right - 0.5 || k.bottom <= rect.top + 0.5 || k.top >= rect.bottom - 0.5;
      assert.ok(apart, `a key at ${JSON.stringify(k)} covers the screen ${JSON.stringify(rect)}`);
    }
    if (viewport.hasTouch) {
      assert.ok(m.keys.length >= 14, `${m.keys.length} on-screen keys`);
      // Large enough for a finger.
      for (const k of m.keys) assert.ok(k.bottom - k.top >= 32 && k.right - k.left >= 32, JSON.stringify(k));
    } else {
      assert.equal(m.keys.length, 0);
    }
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
}

test('the exact picture: whole device pixels per screen pixel, and back', async () => {
  const page = await openGame({ width: 1280, height: 720 });
  await page.click('#exact');
  await page.waitForFunction(() => document.getElementById('screen').width === 720);
  let m = await measure(page);
  assert.deepEqual(m.backing, { width: 720, height: 400 });
  assert.equal(m.rect.width, 720);
  // Kept for the next visit.
  await page.reload();
  await page.waitForFunction(() => document.getElementById('screen').width === 720);
  assert.equal(await page.$eval('#exact', (e) => e.checked), true);
  await page.setViewport({ width: 1600, height: 900 });
  await page.waitForFunction(() => document.getElementById('screen').width === 1440);
  m = await measure(page);
  assert.equal(m.rect.width, 1440);
  await page.click('#exact');
  await page.waitForFunction(() => document.getElementById('screen').width === 80 * 19);
  await page.browserContext().close();
});

test('the full screen button fills the screen the same way and ends again', async () => {
  const page = await openGame({ width: 1280, height: 720 });
  assert.equal(await page.$eval('#fullscreen', (e) => e.textContent), 'Vollbild (F10)');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 }).catch(async (e) => {
    throw new Error('no full screen: ' + await page.$eval('#status', (s) => s.textContent));
  });
  await page.waitForFunction(() => document.getElementById('fullscreen').textContent === 'Vollbild beenden (F10)');
  const m = await measure(page);
  assert.ok(m.stage.width * m.ratio - m.backing.width < 81 || m.stage.height * m.ratio - m.backing.height < 26);
  // F10 on the screen ends it; the game saw no key.
  await page.focus('#screen');
  await page.keyboard.press('F10');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  await page.browserContext().close();
});
