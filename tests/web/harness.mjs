// What the browser tests and the measurements share: the page served the way
// ./play --browser serves it, Debian's chromium or firefox-esr, headless, from PATH,
// and the steps of a game on the page.
import { spawn } from 'node:child_process';
import { before, after } from 'node:test';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error(names[0] + ' is not on PATH (tools/setup --tests installs it)');
}

// The browser the tests drive: KALMERANTO_BROWSER=firefox for Debian's
// firefox-esr over WebDriver BiDi, Debian's chromium otherwise.
export const browserName = process.env.KALMERANTO_BROWSER === 'firefox' ? 'firefox' : 'chromium';

// tools/serve-web on a free port; resolves with the server and its address.
export async function serve(folder) {
  const server = spawn('python3', [path.join(root, 'tools/serve-web'), folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error('the page server ended: ' + code)));
    server.stdout.once('data', (d) => resolve(d.toString().trim()));
  });
  return { server, url };
}

// A fresh profile in `userDataDir`; nothing of the browser talks to the network.
export function launchChromium(userDataDir) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: onPath(['chromium', 'chromium-browser']), headless: true, args, userDataDir });
}

export function launchFirefox(userDataDir) {
  return puppeteer.launch({ browser: 'firefox', executablePath: onPath(['firefox-esr', 'firefox']), headless: true, userDataDir });
}

// The page as the web build made it; the bundle's tests point elsewhere.
export const webBuildDir = process.env.KALMERANTO_WEB_BUILD || path.join(root, 'build/web');

// One page server and one browser for a whole test file, in a scratch folder of
// its own: `env.server`, `env.url`, `env.browser`, `env.scratch` once the file's
// tests run. A test may stop `env.server`.
export function shareBrowser(prefix, env = {}) {
  before(async () => {
    env.scratch = mkdtempSync(path.join(tmpdir(), prefix));
    ({ server: env.server, url: env.url } = await serve(webBuildDir));
    env.browser = await launchBrowser(path.join(env.scratch, 'profile'));
  });
  after(async () => {
    await env.browser?.close();
    env.server?.kill();
    if (env.scratch) rmSync(env.scratch, { recursive: true, force: true });
  });
  return env;
}

// A fresh profile in `userDataDir` of the browser the run was asked for.
export function launchBrowser(userDataDir) {
  return browserName === 'firefox' ? launchFirefox(userDataDir) : launchChromium(userDataDir);
}

// ---- the game on a page, as every browser test drives it ----------------------

export const screenText = (page) => page.$eval('#screen-text', (e) => e.textContent);
export const statusText = (page) => page.$eval('#status', (e) => e.textContent);

// Until `holds` (run in the page) is true; a page that is being replaced (a
// reload, a page back from the back/forward cache) is asked again once it is there.
async function pollPage(page, holds, arg, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(holds, arg)) return true;
    } catch (e) {
      if (page.isClosed()) throw e;
    }
    if (Date.now() > end) return false;
    await new Promise((r) => setTimeout(r, 20));
  }
}

export async function waitForText(page, text, timeout = 20000) {
  const shows = (t) => !!document.getElementById('screen-text')?.textContent.includes(t);
  if (!(await pollPage(page, shows, text, timeout)))
    throw new Error(`"${text}" did not appear; the screen shows:\n${await screenText(page).catch(() => '(no page)')}`);
}

export async function waitForStatus(page, start, timeout = 20000) {
  const says = (t) => !!document.getElementById('status')?.textContent.startsWith(t);
  if (!(await pollPage(page, says, start, timeout)))
    throw new Error(`the status did not begin "${start}"; it says: ${await statusText(page).catch(() => '(no page)')}`);
}

// Typed as a German keyboard types it: a keydown that carries the character.
// Puppeteer's own typing in chromium inserts what a US keyboard lacks without a
// keydown; WebDriver BiDi (firefox) sends a keydown for any character.
export async function typeText(page, text) {
  if (browserName === 'firefox') return page.keyboard.type(text);
  const client = await page.createCDPSession();
  for (const ch of text) {
    if (ch.charCodeAt(0) < 128) {
      await page.keyboard.type(ch);
      continue;
    }
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  }
  await client.detach();
}

// Until the game has taken every key and waits for the next one.
export async function settled(page) {
  await page.waitForFunction(() => window.kalmeranto.waitingForKey(), { polling: 10, timeout: 20000 });
}

export async function startGame(page, name) {
  await typeText(page, name);
  await page.keyboard.press('Enter');
  await waitForText(page, '--- HAUPTMENU ---');
}

// Space until the main menu is back (news of a new day wait for it).
export async function backToMainMenu(page) {
  for (let i = 0; i < 50; i++) {
    await settled(page);
    const text = await screenText(page);
    if (!text.includes('[SPACE]') && text.includes('--- HAUPTMENU ---')) return;
    await page.keyboard.press(' ');
  }
  throw new Error('the main menu did not come back:\n' + (await screenText(page)));
}

// F1, and Space for the news of the new day.
export async function nextDay(page) {
  await page.keyboard.press('F1');
  await backToMainMenu(page);
}

// Direct selection: End and Return in the main menu, then the code (in small letters).
export async function direct(page, code) {
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  await waitForText(page, '--- DIREKTWAHL ---');
  await page.keyboard.type(code);
  await page.keyboard.press('Enter');
}

export async function mainMenuDate(page) {
  const match = (await screenText(page)).match(/DATUM: (\d\d\.\d\d\.\d{4})/);
  return match && match[1];
}

// What the load list (SY20) shows in the row of the autosave slot, e.g.
// "Auto  Weggang   03.01.1993 ...", or null when that row is free.
export async function autosaveRow(page) {
  await direct(page, 'sy20');
  await waitForText(page, 'Spielstand laden');
  const line = (await screenText(page)).split('\n').find((l) => /│ Auto {2}\S/.test(l));
  return line ? line.slice(line.indexOf('Auto'), line.lastIndexOf('│')).trim() : null;
}
