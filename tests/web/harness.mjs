// What the browser tests and the measurements share: the page served the way
// ./play --browser serves it, and Debian's chromium, headless, from PATH.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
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

// A fresh profile in `userDataDir` of the browser the run was asked for.
export function launchBrowser(userDataDir) {
  return browserName === 'firefox' ? launchFirefox(userDataDir) : launchChromium(userDataDir);
}
