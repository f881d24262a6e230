'use strict';
// The program's way onto the page: a note with the progress while the
// program (about 1.8 MB) loads, and instead of a black page a German error
// that says what failed and what to do: a page opened as a file, a program
// file the server does not have or that does not fit, a runtime that gave up.
window.kalmerantoLoading = (function () {
  const PROGRAM = 'kalmeranto.wasm';
  let box = null;
  let failed = false;

  function show(id, text, role) {
    if (!box) {
      box = document.createElement('div');
      box.style.cssText = 'position:absolute;left:50%;top:40%;transform:translate(-50%,-50%);max-width:36em;' +
        'padding:1em 1.5em;color:#fff;border:2px solid #aaa;font:16px sans-serif;z-index:12;white-space:pre-line';
      document.body.appendChild(box);
    }
    box.id = id;
    box.setAttribute('role', role);
    box.style.background = id === 'load-failure' ? '#aa0000' : '#0000aa';
    box.textContent = text;
  }
  function done() {
    if (box && !failed) { box.remove(); box = null; }
  }
  function fail(what, todo) {
    if (failed) return;
    failed = true;
    show('load-failure', 'KALMERANTO 1993 ließ sich nicht starten: ' + what + '\n' + todo, 'alert');
  }
  const megabytes = (n) => (n / 1e6).toFixed(1).replace('.', ',') + ' MB';
  function progress(received, total) {
    if (failed) return;
    const part = total ? Math.min(99, Math.floor(received * 100 / total)) + ' % von ' + megabytes(total)
      : received ? megabytes(received) : '';
    show('loading', 'KALMERANTO 1993 wird geladen …' + (part ? ' ' + part : ''), 'status');
  }

  const rebuild = 'Bitte das Spiel neu bauen (tools/build web) und die Seite neu laden.';
  const fromFile = window.location.protocol === 'file:';
  if (fromFile) {
    fail('Die Seite wurde als Datei geöffnet; das Programm lädt der Browser nur von einem Webserver.',
      'Bitte mit ./play --browser starten und die Adresse öffnen, die es nennt.');
  } else {
    progress(0, 0);
  }

  // A script of the page that could not be fetched.
  window.addEventListener('error', (e) => {
    const src = e.target && e.target.tagName === 'SCRIPT' && e.target.getAttribute('src');
    if (src && !fromFile) fail(src + ' fehlt auf dem Server.', rebuild);
  }, true);

  // The program fetched by the page itself, for the progress.
  async function fetchProgram() {
    let response;
    try {
      response = await fetch(PROGRAM, { credentials: 'same-origin' });
    } catch (e) {
      throw ['kein Server antwortete auf ' + PROGRAM + '.', 'Läuft ./play --browser noch? Dann bitte die Seite neu laden.'];
    }
    if (!response.ok)
      throw [PROGRAM + ' fehlt auf dem Server (HTTP ' + response.status + ').', rebuild];
    // A compressed answer gives the compressed length: the total is then not known.
    const length = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done: end, value } = await reader.read();
      if (end) break;
      parts.push(value);
      received += value.length;
      progress(received, length);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  // Emscripten's hook for instantiating the program itself.
  function instantiate(imports, receive) {
    if (fromFile) return {};
    fetchProgram()
      .then((bytes) => WebAssembly.instantiate(bytes, imports).catch((e) => {
        throw [PROGRAM + ' passt nicht zu kalmeranto.js oder ist beschädigt (' + (e.message || e) + ').', rebuild];
      }))
      .then((result) => { done(); receive(result.instance, result.module); })
      .catch((e) => (Array.isArray(e) ? fail(e[0], e[1]) : fail(String(e && e.message || e), rebuild)));
    return {};
  }

  // A note that stays over the screen while the game plays: nothing can be saved.
  function lastingNote(text) {
    let note = document.getElementById('no-storage');
    if (!note) {
      note = document.createElement('div');
      note.id = 'no-storage';
      note.setAttribute('role', 'status');
      note.style.cssText = 'position:absolute;left:0;right:0;top:0;padding:.4em 1em;background:#aa5500;color:#fff;' +
        'font:14px sans-serif;text-align:center;z-index:9';
      document.body.appendChild(note);
    }
    note.textContent = text;
  }

  return {
    instantiate,
    lastingNote,
    // The runtime gave up (an abort): the reason and what helps.
    aborted(what) { fail('das Programm brach ab (' + what + ').', 'Bitte die Seite neu laden.'); },
    // Whether the browser gives this page an IndexedDB at all.
    indexedDbMissing() {
      try { return typeof indexedDB === 'undefined' || !indexedDB; } catch (e) { return true; }
    },
    failed: () => failed,
  };
})();
