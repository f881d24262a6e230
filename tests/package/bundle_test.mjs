// The web bundle as a host serves it: the title page, a company founded and
// one day played in headless chromium, the handbook and the .wasm as the
// bundle's notes say.
//   node tests/package/bundle_test.mjs URL VERSION     (tests/package/run starts the server)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser } from '../web/harness.mjs';

const [url, version] = process.argv.slice(2);
const profile = mkdtempSync(path.join(tmpdir(), 'kalmeranto-bundle-'));
const browser = await launchBrowser(profile);
let status = 0;
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const wasm = page.waitForResponse((r) => r.url().endsWith('/kalmeranto.wasm'));
  await page.goto(url);
  const wasmType = (await wasm).headers()['content-type'];
  if (wasmType !== 'application/wasm') throw new Error('kalmeranto.wasm came as ' + wasmType);

  const screen = () => page.$eval('#screen-text', (e) => e.textContent);
  const waitFor = async (text) => {
    try {
      await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t),
        { timeout: 30000, polling: 50 }, text);
    } catch {
      throw new Error(`"${text}" did not appear; the screen shows:\n${await screen()}`);
    }
  };
  await waitFor('NAME IHRES UNTERNEHMENS:');
  console.log('the title page');
  await page.focus('#screen');
  await page.keyboard.type('Paket');
  await page.keyboard.press('Enter');
  await waitFor('--- HAUPTMENU ---');
  await waitFor('DATUM: 02.01.1993');
  await page.keyboard.press('F1');
  await waitFor('DATUM: 03.01.1993');
  console.log('a company founded and one day played: 03.01.1993');

  const shown = await page.$eval('#version', (e) => e.textContent);
  if (shown !== version) throw new Error(`the page shows version "${shown}", not ${version}`);
  const href = await page.$eval('#handbook', (e) => e.href);
  const handbook = await page.evaluate(async (h) => {
    const r = await fetch(h);
    return { ok: r.ok, text: await r.text() };
  }, href);
  if (!handbook.ok || !handbook.text.includes('Ein erster Monat mit Gewinn') ||
      !handbook.text.includes('Version ' + version))
    throw new Error('the handbook link does not lead to the handbook of version ' + version);
  console.log('the handbook behind the page\'s link, version ' + version);
  if (errors.length) throw new Error('page errors: ' + errors.join('; '));
} catch (e) {
  console.error(e.message);
  status = 1;
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
