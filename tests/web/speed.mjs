// The browser edition beside the native build, measured in one run (a
// benchmark, not a test): one busy day step and a ten-year time shift in
// build/release/bench and in Chromium and Firefox; the CPU of the whole browser
// with a tab waiting in the main menu beside the same browser with an empty
// tab; the page's download with gzip.
//   node tests/web/speed.mjs    (after tools/build release day_step_bench save_bench and tools/build web)
// ONLY_IDLE=1 measures the idle CPU alone, ONLY_BROWSER=chromium|firefox one browser,
// IDLE_SECONDS the length of each idle measurement (10).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { root, serve, launchChromium, launchFirefox } from './harness.mjs';

const buildDir = process.env.KALMERANTO_WEB_BUILD || path.join(root, 'build/web');
const benchDir = path.join(root, 'build/release/bench');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ONLY = process.env.ONLY_IDLE === '1';
const IDLE_SECONDS = Number(process.env.IDLE_SECONDS || 10);

function nativeMedian(bench, filter) {
  const out = execFileSync(path.join(benchDir, bench), [`--benchmark_filter=^${filter}$`, '--benchmark_format=json',
    '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' });
  const run = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === 'median');
  return { value: run.real_time, unit: run.time_unit };
}

// CPU seconds of a process and all its descendants, from /proc.
function treeCpuSeconds(pid) {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
  const children = new Map();
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      stats.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (e) { /* the process ended meanwhile */ }
  }
  let total = 0;
  const todo = [pid];
  while (todo.length) {
    const p = todo.pop();
    total += stats.get(p) || 0;
    todo.push(...(children.get(p) || []));
  }
  return total;
}

async function idlePercent(browser) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid);
  await sleep(IDLE_SECONDS * 1000);
  return (treeCpuSeconds(pid) - before) / IDLE_SECONDS * 100;
}

// The step timed as the page times it (many steps as one, less the copies between
// them) is the reference; the per-step benchmark also pays for pausing its clock.
const nativeStep = ONLY ? null : nativeMedian('day_step_bench', 'BM_DayStepBusyCompanyBatched/iterations:20/manual_time');
const nativePausedStep = ONLY ? null : nativeMedian('day_step_bench', 'BM_DayStepBusyCompany');
const nativeShift = ONLY ? null : nativeMedian('save_bench', 'BM_TimeShiftTenYearsWithoutSaving');
if (!ONLY) console.log(`native  busy day step ${nativeStep.value.toFixed(2)} ${nativeStep.unit} ` +
  `(${nativePausedStep.value.toFixed(2)} ${nativePausedStep.unit} timed step by step), ` +
  `ten-year time shift ${nativeShift.value.toFixed(1)} ${nativeShift.unit} (medians of 5)`);

const scratch = mkdtempSync(path.join(tmpdir(), 'kalmeranto-speed-'));
const { server, url } = await serve(buildDir);
try {
  const browsers = [['chromium', launchChromium], ['firefox', launchFirefox]]
    .filter(([n]) => !process.env.ONLY_BROWSER || n === process.env.ONLY_BROWSER);
  for (const [name, launch] of browsers) {
    const browser = await launch(path.join(scratch, name));
    try {
      const [first] = await browser.pages();
      const page = first || await browser.newPage();
      await page.goto('about:blank');
      // The browser's own start-up work settles first.
      await sleep(8000);
      const empty = await idlePercent(browser);
      await page.goto(url);
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('NAME IHRES'),
        { polling: 50, timeout: 30000 });
      await page.keyboard.type('Messung');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('--- HAUPTMENU ---'),
        { polling: 50, timeout: 30000 });
      await sleep(3000);
      const menu = await idlePercent(browser);
      const audio = await page.evaluate(() => (window.kalmeranto.audioState ? window.kalmeranto.audioState() : 'not told'));
      console.log(`${name.padEnd(8)} idle CPU of the whole browser over ${IDLE_SECONDS} s: empty tab ${empty.toFixed(2)} %, ` +
        `main menu ${menu.toFixed(2)} % (audio ${audio}), difference ${(menu - empty).toFixed(2)} points`);

      if (ONLY) continue;
      // Warm: the engines optimise the hot code in the background.
      for (let i = 0; i < 3; i++) await page.evaluate(() => Module._kal_measure_day_step(3000));
      await sleep(2000);
      const steps = [];
      for (let i = 0; i < 5; i++) steps.push(await page.evaluate(() => Module._kal_measure_day_step(3000)));
      // An older build of the page measures no time shift.
      const shifts = [];
      if (await page.evaluate(() => typeof Module._kal_measure_time_shift === 'function')) {
        for (let i = 0; i < 2; i++) await page.evaluate(() => Module._kal_measure_time_shift(1));
        for (let i = 0; i < 5; i++) shifts.push(await page.evaluate(() => Module._kal_measure_time_shift(1)));
      } else shifts.push(NaN);
      const step = median(steps), shift = median(shifts);
      console.log(`${name.padEnd(8)} busy day step ${step.toFixed(2)} us = ${(step / nativeStep.value).toFixed(2)} x native, ` +
        `ten-year time shift ${shift.toFixed(1)} ms = ${(shift / nativeShift.value).toFixed(2)} x native (medians of 5)`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.kill();
  rmSync(scratch, { recursive: true, force: true });
}

let page = 0, all = 0;
const startFiles = ['index.html', 'page.css', 'kalmeranto-page.js', 'layout.js', 'focus.js', 'touch.js', 'reader.js',
  'recording.js', 'offline.js', 'kalmeranto.js', 'kalmeranto.wasm'];
for (const file of readdirSync(buildDir)) {
  if (!/\.(html|css|js|wasm|png|webmanifest)$/.test(file) || file.startsWith('kalmeranto_page_icon')) continue;
  const packed = gzipSync(readFileSync(path.join(buildDir, file)), { level: 9 }).length;
  all += packed;
  if (startFiles.includes(file)) page += packed;
}
console.log(`download (gzip -9): the page ${page} bytes (${(page / 1024).toFixed(0)} KB); with sw.js, manifest and icons ${all} bytes`);
