// tools/serve-web, what ./play --browser runs, against a folder laid out like
// build/web: the page's files beside the build's, and links in and out.
//   node --test tests/web/server/serve_web_test.mjs    (tests/web/run server)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const serveWeb = process.env.KALMERANTO_SERVE_WEB || path.join(root, 'tools/serve-web');

let scratch, site, server, port, serverErrors = '';
const wasm = Buffer.alloc(300 * 1024);
for (let i = 0; i < wasm.length; i++) wasm[i] = (i * 7) % 251 < 200 ? 0 : i % 256;

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), 'kalmeranto-serve-'));
  site = path.join(scratch, 'web');
  mkdirSync(path.join(site, 'src/frontends'), { recursive: true });
  mkdirSync(path.join(site, 'CMakeFiles'), { recursive: true });
  mkdirSync(path.join(site, 'page'), { recursive: true });
  writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>K</title>');
  writeFileSync(path.join(site, 'kalmeranto.js'), 'var x = 1;\n'.repeat(400));
  writeFileSync(path.join(site, 'kalmeranto.wasm'), wasm);
  writeFileSync(path.join(site, 'page/keeping.js'), '// a module of the page\n');
  writeFileSync(path.join(site, 'CMakeCache.txt'), 'CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone\n');
  writeFileSync(path.join(site, 'compile_commands.json'), '[{"directory": "/home/someone"}]');
  writeFileSync(path.join(site, 'CMakeFiles/targets.json'), '{}');
  writeFileSync(path.join(site, 'src/frontends/main.cpp.o.json'), '{}');
  writeFileSync(path.join(site, '.hidden.js'), 'secret');
  writeFileSync(path.join(scratch, 'outside.html'), 'outside the folder');
  symlinkSync(path.join(scratch, 'outside.html'), path.join(site, 'leak.html'));
  symlinkSync(scratch, path.join(site, 'up'));
  symlinkSync(path.join(site, 'index.html'), path.join(site, 'start.html'));
  server = spawn('python3', [serveWeb, site], { stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderr.on('data', (d) => { serverErrors += d; });
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error('serve-web ended: ' + code + serverErrors)));
    server.stdout.once('data', (d) => resolve(d.toString().trim()));
  });
  port = Number(new URL(url).port);
});

after(() => {
  server?.kill();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// One raw request, as any client could send it; resolves with status, headers, body.
function request(target, { host = `127.0.0.1:${port}`, headers = {}, raw = null, method = 'GET' } = {}) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', reject);
    socket.setTimeout(5000, () => { socket.destroy(); reject(new Error('no answer to ' + JSON.stringify(target))); });
    socket.on('end', () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      if (split < 0) return resolve({ status: 0, headers: {}, body: all });
      const [statusLine, ...lines] = all.subarray(0, split).toString('latin1').split('\r\n');
      const fields = Object.fromEntries(lines.map((l) => [l.slice(0, l.indexOf(':')).toLowerCase(), l.slice(l.indexOf(':') + 1).trim()]));
      resolve({ status: Number(statusLine.split(' ')[1]), headers: fields, body: all.subarray(split + 4) });
    });
    const head = raw ?? Buffer.concat([
      Buffer.from(`${method} `), Buffer.from(target, 'latin1'), Buffer.from(' HTTP/1.1\r\n'),
      Buffer.from((host === null ? '' : `Host: ${host}\r\n`) +
        Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('') + 'Connection: close\r\n\r\n'),
    ]);
    socket.write(head);
  });
}

test('the page\'s own files are served with their types; links inside the folder are followed', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', '<!doctype html><title>K</title>'],
    ['/index.html', 'text/html; charset=utf-8', '<!doctype html><title>K</title>'],
    ['/index.html?v=2', 'text/html; charset=utf-8', '<!doctype html><title>K</title>'],
    ['/start.html', 'text/html; charset=utf-8', '<!doctype html><title>K</title>'],
    ['/page/keeping.js', 'text/javascript; charset=utf-8', '// a module of the page\n'],
  ];
  for (const [target, type, body] of cases) {
    const answer = await request(target);
    assert.equal(answer.status, 200, target);
    assert.equal(answer.headers['content-type'], type, target);
    assert.equal(answer.body.toString(), body, target);
  }
  const program = await request('/kalmeranto.wasm');
  assert.equal(program.headers['content-type'], 'application/wasm');
  assert.ok(program.body.equals(wasm));
  const head = await request('/kalmeranto.wasm', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], String(wasm.length));
  assert.equal(head.body.length, 0);
});

test('nothing else: no listings, no build files, nothing outside, no links out', async () => {
  const targets = ['/src/', '/src', '/CMakeFiles/', '/CMakeCache.txt', '/compile_commands.json',
    '/CMakeFiles/targets.json', '/src/frontends/main.cpp.o.json', '/.hidden.js', '/leak.html',
    '/up/outside.html', '/../outside.html', '/%2e%2e/outside.html', '/page/', '/page', '/nichts.html',
    '/kalmeranto.wasm/', '//etc/passwd', '/index.html/..%2f..%2foutside.html'];
  for (const target of targets) {
    const answer = await request(target);
    assert.ok([404, 400].includes(answer.status), `${target}: ${answer.status}`);
    assert.ok(!answer.body.toString().includes('someone') && !answer.body.toString().includes('outside the folder')
      && !/<a href/i.test(answer.body.toString()), `${target} told: ${answer.body}`);
  }
});

test('a request for another host than the address it listens on is refused', async () => {
  for (const host of ['evil.example', `evil.example:${port}`, 'localhost', `127.0.0.1:${port + 1}`, '', null]) {
    const answer = await request('/index.html', { host });
    assert.equal(answer.status, 403, String(host));
    assert.ok(!answer.body.toString().includes('<title>K'), String(host));
  }
});

test('bad requests get 400 and no traceback; the server goes on serving', async () => {
  const broken = [
    Buffer.from(`GET /index\0.html HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`, 'latin1'),
    Buffer.from(`GET /index%00.html HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`),
    Buffer.from(`GET /%ff%fe.html HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`),
    Buffer.from(`GET index.html HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`),
    Buffer.from('GARBAGE\r\n\r\n'),
    Buffer.from(`GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nAccept-Encoding: gzip;q=x\r\nConnection: close\r\n\r\n`),
  ];
  for (const raw of broken) {
    const answer = await request('', { raw });
    assert.equal(answer.status, 400, JSON.stringify(raw.toString('latin1')));
  }
  assert.equal((await request('/index.html')).status, 200);
  assert.equal(serverErrors, '');
});

test('large files go gzip\'d to a browser that accepts it, as they are to one that does not', async () => {
  for (const target of ['/kalmeranto.wasm', '/kalmeranto.js']) {
    const packed = await request(target, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
    assert.equal(packed.headers['content-encoding'], 'gzip', target);
    assert.equal(packed.headers.vary, 'Accept-Encoding');
    assert.equal(Number(packed.headers['content-length']), packed.body.length);
    assert.ok(packed.body.length < (target.endsWith('.wasm') ? wasm.length / 2 : 4400 / 2), `${target}: ${packed.body.length} bytes`);
    const plain = await request(target);
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.ok(gunzipSync(packed.body).equals(plain.body), target);
    const refused = await request(target, { headers: { 'Accept-Encoding': 'gzip;q=0, identity' } });
    assert.equal(refused.headers['content-encoding'], undefined);
  }
  // A small file is not worth it.
  const small = await request('/index.html', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(small.headers['content-encoding'], undefined);
});

test('a port that cannot be used is told in one German line', async () => {
  const taken = createServer();
  await new Promise((r) => taken.listen(0, '127.0.0.1', r));
  const busy = taken.address().port;
  try {
    for (const [portArg, says] of [[String(busy), /^serve-web: Port \d+ ist schon belegt/], ['70000', /^serve-web: Port 70000 geht nicht/],
      ['-1', /^serve-web: Port -1 geht nicht/], ['acht', /^serve-web: Port acht geht nicht/]]) {
      const run = spawnSync('python3', [serveWeb, site, '--port', portArg], { encoding: 'utf8', timeout: 10000 });
      assert.notEqual(run.status, 0, portArg);
      assert.match(run.stderr, says, portArg);
      assert.equal(run.stderr.trimEnd().split('\n').length, 1, run.stderr);
      assert.equal(run.stdout, '');
    }
  } finally {
    taken.close();
  }
});
