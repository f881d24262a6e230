// The browser edition beside the native build, measured in one run (a
// benchmark, not a test): one busy day step and a ten-year time shift in
// build/release/bench and in Chromium and Firefox; the CPU of the whole browser
// with a tab waiting in the main menu beside the same browser with an empty
// tab; the page's download with gzip.
// The empty tab is a second browser of the same kind, started together with the
// one that plays and measured over the same seconds: a browser does work of its
// own for a while after it starts (Chromium about half a minute after its start:
// metrics, database upkeep, garbage collection in every renderer), and a
// reference measured at another age of the browser would count that for or
// against the page.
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

// The CPU time of every thread of a process and all its descendants, from /proc,
// in seconds. Each thread's own count is in nanoseconds: a process' count in
// /proc/PID/stat goes by 10 ms, too coarse for a tenth of a point over 10 s
// summed over the half dozen processes of a browser.
function treeThreadCpu(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (e) { /* the process ended meanwhile */ }
  }
  const threads = new Map();
  const todo = [pid];
  while (todo.length) {
    const p = todo.pop();
    todo.push(...(children.get(p) || []));
    let tasks = [];
    try { tasks = readdirSync(`/proc/${p}/task`); } catch (e) { continue; }
    for (const task of tasks) {
      try {
        threads.set(task, Number(readFileSync(`/proc/${p}/task/${task}/schedstat`, 'utf8').split(' ')[0]) / 1e9);
      } catch (e) { /* the thread ended meanwhile */ }
    }
  }
  return threads;
}
const cpuSince = (before, after) => [...after].reduce((sum, [task, t]) => sum + t - (before.get(task) || 0), 0);

// Percent of one core that each browser's whole process tree took over the same seconds.
async function idlePercents(browsers) {
  const before = browsers.map((b) => treeThreadCpu(b.process().pid));
  await sleep(IDLE_SECONDS * 1000);
  return browsers.map((b, i) => cpuSince(before[i], treeThreadCpu(b.process().pid)) / IDLE_SECONDS * 100);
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
    const [reference, browser] = await Promise.all([launch(path.join(scratch, name + '-empty')), launch(path.join(scratch, name))]);
    try {
      const firstPage = async (b) => (await b.pages())[0] || b.newPage();
      const [emptyPage, page] = await Promise.all([firstPage(reference), firstPage(browser)]);
      await Promise.all([emptyPage.goto('about:blank'), page.goto('about:blank')]);
      // The browsers' own start-up work settles first.
      await sleep(8000);
      await page.goto(url);
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('NAME IHRES'),
        { polling: 50, timeout: 30000 });
      await page.keyboard.type('Messung');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('--- HAUPTMENU ---'),
        { polling: 50, timeout: 30000 });
      await sleep(3000);
      const [empty, menu] = await idlePercents([reference, browser]);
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
      await Promise.all([reference.close(), browser.close()]);
    }
  }
} finally {
  server.kill();
  rmSync(scratch, { recursive: true, force: true });
}

// A first visit fetches every file the service worker keeps (its own list, in
// build/web/sw.js) and the worker itself; the program is the greater part.
const kept = JSON.parse(readFileSync(path.join(buildDir, 'sw.js'), 'utf8').match(/const FILES = (\[[^\]]*\])/)[1]
  .replace(/'/g, '"'));
const packed = (file) => gzipSync(readFileSync(path.join(buildDir, file)), { level: 9 }).length;
const visit = [...kept, 'sw.js'].reduce((sum, file) => sum + packed(file), 0);
const program = packed('kalmeranto.js') + packed('kalmeranto.wasm');
console.log(`download (gzip -9): a first visit ${visit} bytes (${(visit / 1024).toFixed(0)} KB, ${kept.length + 1} files), ` +
  `of them the program (kalmeranto.js and .wasm) ${program} bytes`);
