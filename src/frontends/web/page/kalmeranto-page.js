'use strict';
// The page around the game: the canvas and its text, the keys, the speaker,
// the slot files in IndexedDB and the buttons that carry them in and out.
(function () {
  const W = 720, H = 400;
  const FOLDER = '/saves';
  const PAGE_LEAVING = 0x7fffffff;  // WebConsole::kPageLeaving

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const mirror = document.getElementById('screen-text');
  const statusLine = document.getElementById('status');
  const slotChoice = document.getElementById('slot');
  const soundButton = document.getElementById('sound');
  const importInput = document.getElementById('import-file');

  // ---- screen --------------------------------------------------------------
  let frame = null;        // {shown, hidden}: ImageData of both blink phases
  let blinkTimer = null;
  let framesShown = 0;

  // The blink's timing is the core's (vga::blinkPhaseAt), asked at each paint.
  function blinkPhaseHidden() {
    return Module._kal_blink_hidden_at(performance.now()) === 1;
  }
  function paint() {
    context.putImageData(frame.hidden && blinkPhaseHidden() ? frame.hidden : frame.shown, 0, 0);
  }
  // While something blinks, the screen is painted at each change of phase; a
  // still screen costs nothing.
  function paintAtNextPhase() {
    const now = performance.now();
    const wait = Module._kal_next_blink_at(now) - now + 1;
    blinkTimer = setTimeout(() => { blinkTimer = null; paint(); if (frame.hidden) paintAtNextPhase(); }, wait);
  }
  function showFrame(shown, hidden, text) {
    frame = {
      shown: new ImageData(new Uint8ClampedArray(shown.buffer, shown.byteOffset, W * H * 4), W, H),
      hidden: hidden ? new ImageData(new Uint8ClampedArray(hidden.buffer, hidden.byteOffset, W * H * 4), W, H) : null,
    };
    paint();
    if (frame.hidden && !blinkTimer) paintAtNextPhase();
    if (!frame.hidden && blinkTimer) { clearTimeout(blinkTimer); blinkTimer = null; }
    mirror.textContent = text;
    framesShown += 1;
    if (!api.firstFrameMs) api.firstFrameMs = performance.now();
  }

  // The largest whole number of device pixels per screen pixel that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / W, stage.clientHeight * ratio / H)));
    canvas.style.width = (W * scale / ratio) + 'px';
    canvas.style.height = (H * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- keys ----------------------------------------------------------------
  // What a key means and the type-ahead are the core's (WebConsole::keyDown):
  // the page hands it each keydown and wakes the game's key wait.
  let waiting = null;   // resolves the game's pending key wait
  let leaving = false;  // the page went away while the game was busy

  function deliver(code) {
    if (waiting) { const resolve = waiting; waiting = null; resolve(code); }
  }
  function waitForKey() {
    if (leaving) { leaving = false; return Promise.resolve(PAGE_LEAVING); }
    return new Promise((resolve) => { waiting = resolve; });
  }
  function keyDown(e) {
    if (ended || !Module._kal_key_down) return false;
    const name = Module.allocateUTF8(e.key);
    const taken = Module._kal_key_down(name, e.shiftKey, e.ctrlKey, e.getModifierState('AltGraph'), e.metaKey) === 1;
    Module._free(name);
    return taken;
  }
  canvas.addEventListener('keydown', (e) => {
    startSound();
    if (e.ctrlKey && (e.key === 't' || e.key === 'T')) { e.preventDefault(); toggleSound(); return; }
    if (!keyDown(e)) return;
    e.preventDefault();
    deliver(0);
  });
  stage.addEventListener('mousedown', (e) => { e.preventDefault(); canvas.focus(); startSound(); });

  // Hidden, then closed: one save for one absence.
  let away = false;
  function pageLeaving() {
    if (away) return;
    away = true;
    if (waiting) deliver(PAGE_LEAVING); else leaving = true;
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') away = false; });
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') pageLeaving(); });
  window.addEventListener('pagehide', pageLeaving);

  // ---- sound ---------------------------------------------------------------
  let audio = null, oscillator = null, muted = false, toneHz = 0;

  // Browsers let a page sound only after a gesture: the first key or click.
  function startSound() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    if (toneHz) tone(toneHz);
  }
  function tone(hz) {
    toneHz = hz;
    if (oscillator) { oscillator.stop(); oscillator.disconnect(); oscillator = null; }
    if (!hz || !audio || muted) return;
    const gain = audio.createGain();
    gain.gain.value = 0.06;
    gain.connect(audio.destination);
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(gain);
    oscillator.start();
  }
  function toggleSound() {
    muted = !muted;
    soundButton.textContent = muted ? 'Ton an (Strg+T)' : 'Ton aus (Strg+T)';
    tone(toneHz);
    canvas.focus();
  }
  soundButton.addEventListener('click', toggleSound);

  // ---- slot files ----------------------------------------------------------
  let storageProblem = null;

  function fileName(slot) { return Module.UTF8ToString(Module._kal_slot_file_name(slot)); }
  const describe = (e) => String((e && (e.message || e.name)) || e || 'unbekannter Fehler');
  const idbfs = () => Module.FS.filesystems.IDBFS;

  // One file between the folder and IndexedDB, by itself: a sync of the whole
  // folder would take away the slots another tab of the game saved meanwhile.
  function withStore(mode, work) {
    return new Promise((resolve) => {
      idbfs().getDB(FOLDER, (err, db) => {
        if (err) return resolve(describe(err));
        let transaction;
        try {
          transaction = db.transaction([idbfs().DB_STORE_NAME], mode);
        } catch (e) {
          return resolve(describe(e));
        }
        let failure = null;
        transaction.oncomplete = () => resolve(failure);
        transaction.onerror = () => resolve(failure || describe(transaction.error));
        transaction.onabort = () => resolve(failure || describe(transaction.error || 'abgebrochen'));
        work(transaction.objectStore(idbfs().DB_STORE_NAME), (e) => {
          failure = describe(e);
          try { transaction.abort(); } catch (ignored) { /* already ended */ }
        });
      });
    });
  }
  // Resolves once IndexedDB holds the file as the folder has it; with the reason when not.
  function persist(path) {
    if (storageProblem) return Promise.resolve(storageProblem);
    return withStore('readwrite', (store, fail) => {
      idbfs().loadLocalEntry(path, (err, entry) => {
        if (err) return fail(err);
        idbfs().storeRemoteEntry(store, path, entry, (e) => { if (e) fail(e); });
      });
    });
  }
  // The file into the folder as IndexedDB holds it now, another tab's save included.
  function refresh(path) {
    if (storageProblem) return Promise.resolve(null);
    let entry = null;
    return withStore('readonly', (store, fail) => {
      idbfs().loadRemoteEntry(store, path, (err, found) => { if (err) fail(err); else entry = found; });
    }).then((problem) => {
      if (problem || !entry) return problem;
      return new Promise((resolve) => idbfs().storeLocalEntry(path, entry, (e) => resolve(e ? describe(e) : null)));
    });
  }
  function say(text) { statusLine.textContent = text; statusLine.title = text; }

  // The bytes of a slot, offered as a download; null (and a note) for a free slot.
  function exportSlot(slot) {
    const name = fileName(slot);
    let bytes;
    try { bytes = Module.FS.readFile(FOLDER + '/' + name); } catch (e) { say('Dieser Platz ist frei.'); return null; }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say(name + ' wurde heruntergeladen.');
    return new TextDecoder().decode(bytes);
  }

  // Stores the file in the slot unless the game would refuse to load it.
  async function importBytes(slot, bytes) {
    const pointer = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, pointer);
    const refusalText = Module._kal_import_refusal(pointer, bytes.length);
    Module._free(pointer);
    const refusal = refusalText ? Module.UTF8ToString(refusalText) : null;
    Module._free(refusalText);
    if (refusal) {
      const message = 'Nicht übernommen: ' + refusal;
      say(message);
      return { ok: false, message };
    }
    const path = FOLDER + '/' + fileName(slot);
    Module.FS.writeFile(path + '.tmp', bytes);
    Module.FS.rename(path + '.tmp', path);
    const problem = await persist(path);
    const message = problem ? 'Der Browser-Speicher nahm die Datei nicht an: ' + problem
      : 'Übernommen in Platz ' + (slot === 0 ? 'Auto' : slot) + ' (laden mit SY20).';
    say(message);
    return { ok: !problem, message };
  }

  // A recording of a game replayed here, headlessly: the three lines of the
  // state it reached, as `kalmeranto --abspielen` prints them.
  function replay(text) {
    const bytes = new TextEncoder().encode(text);
    const pointer = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, pointer);
    const resultText = Module._kal_replay(pointer, bytes.length);
    Module._free(pointer);
    const result = Module.UTF8ToString(resultText);
    Module._free(resultText);
    return result;
  }

  document.getElementById('export').addEventListener('click', () => { exportSlot(Number(slotChoice.value)); canvas.focus(); });
  document.getElementById('import').addEventListener('click', () => importInput.click());
  importInput.addEventListener('change', async () => {
    const file = importInput.files[0];
    importInput.value = '';
    // A file too large for a save is refused on its first bytes beyond the limit.
    const read = file && file.slice(0, Module._kal_max_save_bytes() + 1);
    if (file) await importBytes(Number(slotChoice.value), new Uint8Array(await read.arrayBuffer()));
    canvas.focus();
  });

  // ---- the program ---------------------------------------------------------
  let ended = false;
  const api = {
    showFrame, waitForKey, tone, persist, refresh,
    storageProblem: () => storageProblem,
    notice: say,
    ended(why) {
      ended = true;
      say(why ? 'Das Spiel wurde beendet: ' + why : 'Das Spiel ist beendet. Neu laden für ein neues Spiel.');
    },
    // For the page's own tests and measurements.
    firstFrameMs: 0,
    framesShown: () => framesShown,
    waitingForKey: () => waiting !== null,
    exportSlot, importBytes, replay,
  };
  window.kalmeranto = api;

  window.Module = {
    kalmeranto: api,
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(FOLDER);
      try {
        FS.mount(FS.filesystems.IDBFS, {}, FOLDER);
      } catch (e) {
        storageProblem = 'IndexedDB steht nicht zur Verfügung';
        return;
      }
      Module.addRunDependency('slot files');
      FS.syncfs(true, (err) => {
        if (err) storageProblem = 'IndexedDB steht nicht zur Verfügung (' + (err.message || err) + ')';
        Module.removeRunDependency('slot files');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  canvas.focus();
})();
