// Figures of the browser edition, printed: the page's download size (gzip),
// the time from opening the page to the title page, one busy day step, and the
// CPU the tab takes while the game waits for a key.
//   node tests/web/measure.mjs        (after tools/setup --tests and a web build)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { root, serve, launchChromium } from './harness.mjs';

const buildDir = path.join(root, 'build/web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let total = 0;
for (const file of ['index.html', 'loading.js', 'keeping.js', 'locks.js', 'asking.js', 'kalmeranto-page.js', 'kalmeranto.js',
  'kalmeranto.wasm']) {
  const bytes = readFileSync(path.join(buildDir, file));
  const packed = gzipSync(bytes, { level: 9 }).length;
  total += packed;
  console.log(`${file.padEnd(20)} ${String(bytes.length).padStart(9)} bytes, gzip ${String(packed).padStart(8)}`);
}
console.log(`download (gzip -9)    ${total} bytes`);

const scratch = mkdtempSync(path.join(tmpdir(), 'kalmeranto-measure-'));
const { server, url } = await serve(buildDir);
const browser = await launchChromium(path.join(scratch, 'p'));
const screenHas = (page, t) => page.waitForFunction((s) => document.getElementById('screen-text').textContent.includes(s),
  { polling: 'raf', timeout: 30000 }, t);

try {
  const openings = [];
  for (let i = 0; i < 7; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const began = Date.now();
    await page.goto(url);
    await screenHas(page, 'NAME IHRES UNTERNEHMENS:');
    openings.push({ wall: Date.now() - began, firstFrame: await page.evaluate(() => window.kalmeranto.firstFrameMs) });
    await context.close();
  }
  console.log(`page open to title page: median ${median(openings.map((o) => o.wall))} ms as the driver sees it, ` +
    `first frame at ${median(openings.map((o) => o.firstFrame)).toFixed(0)} ms after navigation start`);

  const page = await browser.newPage();
  await page.goto(url);
  await screenHas(page, 'NAME IHRES UNTERNEHMENS:');
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const busy = async (seconds) => {
    const metric = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const before = await metric();
    await sleep(seconds * 1000);
    return ((await metric()) - before) / seconds * 100;
  };
  console.log(`idle CPU, title page (blinking cursor): ${(await busy(10)).toFixed(2)} % of one core`);
  await page.keyboard.type('Messung');
  await page.keyboard.press('Enter');
  await screenHas(page, '--- HAUPTMENU ---');
  await sleep(1500);
  console.log(`idle CPU, main menu: ${(await busy(10)).toFixed(2)} % of one core`);
  await page.evaluate(() => Module._kal_measure_day_step(20));
  const runs = [];
  for (let i = 0; i < 5; i++) runs.push(await page.evaluate(() => Module._kal_measure_day_step(5000)));
  console.log(`busy day step in the browser: median ${median(runs).toFixed(1)} µs (of 5 x 5000 steps)`);
} finally {
  await browser.close();
  server.kill();
  rmSync(scratch, { recursive: true, force: true });
}
