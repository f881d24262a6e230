// What the tests of the page for every player share (layout, touch, focus,
// screen reader, offline, recordings): one browser per test file, a page of
// its own per test, the game's screen read from the page's text of it.
import { root, browserName, webBuildDir, shareBrowser as sharedBrowser } from './harness.mjs';

export { root, browserName };
export const buildDir = webBuildDir;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The shared browser and server of a test file; `env.server` may be stopped by a test.
export const env = {};
export function shareBrowser() {
  sharedBrowser('kalmeranto-players-', env);
}

// A page in a context of its own (its own storage), opened at the title page.
export async function openGame(viewport = { width: 1000, height: 700 }, context = null) {
  const own = context || await env.browser.createBrowserContext();
  const page = await own.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(env.url);
  await waitForText(page, 'NAME IHRES UNTERNEHMENS:');
  return page;
}

export const screenText = (page) => page.$eval('#screen-text', (e) => e.textContent);

export async function waitForText(page, text, timeout = 20000) {
  try {
    await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t),
      { timeout, polling: 20 }, text);
  } catch (e) {
    throw new Error(`"${text}" did not appear; the screen shows:\n${await screenText(page)}`);
  }
}

// Until the game has taken every key and waits for the next one.
export async function settled(page) {
  await page.waitForFunction(() => window.kalmeranto.waitingForKey(), { polling: 10, timeout: 20000 });
}

export async function startGame(page, name) {
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForText(page, '--- HAUPTMENU ---');
  await settled(page);
}

export async function mainMenuDate(page) {
  const match = (await screenText(page)).match(/DATUM: (\d\d\.\d\d\.\d{4})/);
  return match && match[1];
}
