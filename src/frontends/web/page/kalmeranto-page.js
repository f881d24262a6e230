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
  let frame = null;        // {kinds, pictures}: what blinks, and an ImageData for each phase of it
  let blinkTimer = null;
  let framesShown = 0;

  // The blink's timing is the core's (vga::pictureAt), asked at each paint.
  function paint() {
    const image = frame.pictures[Module._kal_picture_at(frame.kinds, performance.now())];
    if (api.paintScreen) api.paintScreen(image); else context.putImageData(image, 0, 0);
  }
  // While something blinks, the screen is painted at each change of phase; a
  // still screen costs nothing.
  function paintAtNextPhase() {
    const now = performance.now();
    const wait = Module._kal_next_picture_at(frame.kinds, now) - now + 1;
    blinkTimer = setTimeout(() => { blinkTimer = null; paint(); if (frame.kinds) paintAtNextPhase(); }, wait);
  }
  const frameWatchers = [];
  function showFrame(pictures, kinds, text, attributes) {
    frame = {
      kinds,
      pictures: pictures.map((p) => p && new ImageData(new Uint8ClampedArray(p.buffer, p.byteOffset, W * H * 4), W, H)),
    };
    paint();
    if (frame.kinds && !blinkTimer) paintAtNextPhase();
    if (!frame.kinds && blinkTimer) { clearTimeout(blinkTimer); blinkTimer = null; }
    mirror.textContent = text;
    for (const watch of frameWatchers) watch(text, attributes);
    framesShown += 1;
    if (!api.firstFrameMs) api.firstFrameMs = performance.now();
  }

  // The screen's size in the window is page/layout.js's.

  // ---- keys ----------------------------------------------------------------
  // What a key means and the type-ahead are the core's (WebConsole::keyDown):
  // the page hands it each keydown and wakes the game's key wait.
  let waiting = null;   // resolves the game's pending key wait
  let leaving = false;  // the page went away while the game was busy

  function deliver(code) {
    if (waiting) { const resolve = waiting; waiting = null; resolve(code); }
  }
  // Another tab takes the game over: it stops at its next key wait, where it
  // has just kept the game, and never reads a key again.
  let haltAtKeyWait = null;
  function halt() {
    ended = true;
    waiting = null;
    const done = haltAtKeyWait;
    haltAtKeyWait = null;
    done();
  }
  window.kalmerantoLocks.onTakeOver((done) => { haltAtKeyWait = done; if (waiting) halt(); });
  function waitForKey() {
    if (haltAtKeyWait) { halt(); return new Promise(() => {}); }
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
  function keydown(e) {
    startSound();
    if (api.pageKey && api.pageKey(e)) { e.preventDefault(); return; }
    // Ctrl+Shift+T stays the browser's: it reopens a closed tab.
    if (e.ctrlKey && !e.shiftKey && !e.altKey && (e.key === 't' || e.key === 'T')) { e.preventDefault(); toggleSound(); return; }
    // Alt+letter is the browser's (its menus), never a letter for the game.
    if (e.altKey && !e.getModifierState('AltGraph') && !e.ctrlKey) return;
    if (!keyDown(e)) return;
    e.preventDefault();
    deliver(0);
  }
  canvas.addEventListener('keydown', keydown);
  // A key of the page's on-screen keys, by its KeyboardEvent.key, or a typed character.
  function press(key) {
    startSound();
    if (keyDown({ key, shiftKey: false, ctrlKey: false, metaKey: false, getModifierState: () => false })) deliver(0);
  }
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
  const SOUND_SETTING = 'kalmeranto.ton';
  const IDLE_AUDIO_MS = 1500;  // without a tone this long, the audio device rests
  let audio = null, oscillator = null, muted = false, toneHz = 0, restTimer = null;
  try { muted = localStorage.getItem(SOUND_SETTING) === 'aus'; } catch (e) { /* storage refused */ }

  // Browsers let a page sound only after a gesture: the first key or click.
  function startSound() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    tone(toneHz);
  }
  function rest() {
    clearTimeout(restTimer);
    restTimer = setTimeout(() => { restTimer = null; if (audio && !oscillator) audio.suspend(); }, IDLE_AUDIO_MS);
  }
  function tone(hz) {
    toneHz = hz;
    if (oscillator) { oscillator.stop(); oscillator.disconnect(); oscillator = null; }
    if (!hz || !audio || muted) { if (audio) rest(); return; }
    clearTimeout(restTimer);
    if (audio.state === 'suspended') audio.resume();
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
    try { localStorage.setItem(SOUND_SETTING, muted ? 'aus' : 'an'); } catch (e) { /* storage refused */ }
    showSoundSetting();
    tone(toneHz);
    canvas.focus();
  }
  function showSoundSetting() { soundButton.textContent = muted ? 'Ton an (Strg+T)' : 'Ton aus (Strg+T)'; }
  showSoundSetting();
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

  // A slot's bytes as IndexedDB holds them now: another tab may have saved it
  // since this page read the folder. Null for a free slot.
  async function storedBytes(path) {
    if (storageProblem) {
      try { return Module.FS.readFile(path); } catch (e) { return null; }
    }
    let found = null;
    const problem = await withStore('readonly', (store, fail) => {
      idbfs().loadRemoteEntry(store, path, (err, entry) => { if (err) fail(err); else found = entry; });
    });
    if (problem) throw new Error(problem);
    return found && found.contents ? new Uint8Array(found.contents) : null;
  }
  const slotLabel = (slot) => 'Platz ' + (slot === 0 ? '„Auto“' : slot);
  // The slot the player chose in the bar; null (and a note) while none is chosen.
  function chosenSlot() {
    if (slotChoice.value === '') { say('Bitte zuerst einen Spielstand-Platz wählen.'); return null; }
    return Number(slotChoice.value);
  }
  // What the game in a save is: [company, "DD.MM.YYYY"], or null when it does not load.
  function saveSummary(bytes) {
    const pointer = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, pointer);
    const textPointer = Module._kal_save_summary(pointer, bytes.length);
    Module._free(pointer);
    const text = Module.UTF8ToString(textPointer);
    Module._free(textPointer);
    return text ? text.split('\n') : null;
  }

  // The bytes of a slot as stored, offered as a download; null (and a note) for a free slot.
  async function exportSlot(slot) {
    const name = fileName(slot);
    let bytes;
    try { bytes = await storedBytes(FOLDER + '/' + name); } catch (e) { say('Nicht gelesen: ' + describe(e)); return null; }
    if (!bytes) { say('Dieser Platz ist frei.'); return null; }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
    link.download = api.exportName ? api.exportName(name, bytes) : name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say(link.download + ' wurde heruntergeladen.');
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
    let present = null;
    try { present = await storedBytes(path); } catch (e) { present = null; }
    if (present) {
      const game = saveSummary(present);
      const question = slotLabel(slot) + ' enthält schon ' +
        (game ? 'das Spiel „' + game[0] + '“ vom ' + game[1] : 'einen Spielstand, der sich nicht laden lässt') +
        '. Durch die Datei ersetzen?';
      if (!(await window.kalmerantoAsk(question, 'Ersetzen', 'Abbrechen'))) {
        const message = 'Nicht übernommen: ' + slotLabel(slot) + ' bleibt, wie er war.';
        say(message);
        return { ok: false, message };
      }
    }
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

  document.getElementById('export').addEventListener('click', () => {
    const slot = chosenSlot();
    if (slot !== null) exportSlot(slot);
    canvas.focus();
  });
  document.getElementById('import').addEventListener('click', () => { if (chosenSlot() !== null) importInput.click(); });
  importInput.addEventListener('change', async () => {
    const file = importInput.files[0];
    importInput.value = '';
    // A file too large for a save is refused on its first bytes beyond the limit.
    const read = file && file.slice(0, Module._kal_max_save_bytes() + 1);
    const slot = chosenSlot();
    if (file && slot !== null) await importBytes(slot, new Uint8Array(await read.arrayBuffer()));
    canvas.focus();
  });

  // ---- the program ---------------------------------------------------------
  let ended = false;
  const api = {
    showFrame, waitForKey, tone, persist, refresh,
    storageProblem: () => storageProblem,
    notice: say,
    kept: () => window.kalmerantoKeeping.kept(),
    continueWanted: () => window.kalmerantoKeeping.continueWanted(),
    ended(why) {
      ended = true;
      window.kalmerantoKeeping.ended();
      window.kalmerantoLocks.release();
      say(why ? 'Das Spiel wurde beendet: ' + why : 'Das Spiel ist beendet. Neu laden für ein neues Spiel.');
    },
    // For the page's own tests and measurements.
    firstFrameMs: 0,
    framesShown: () => framesShown,
    waitingForKey: () => waiting !== null,
    exportSlot, importBytes, replay, saveSummary,
    // For the page's modules (page/*.js).
    press, keydown, say, watchFrames: (watch) => frameWatchers.push(watch),
    takeLeaving() {
      const left = leaving;
      leaving = false;
      return left;
    },
    deliverCode(code) { if (!ended) deliver(code); },
    isEnded: () => ended,
    audioState: () => (audio ? audio.state : 'none'),
  };
  window.kalmeranto = api;

  window.Module = {
    kalmeranto: api,
    preRun: [() => {
      Module.addRunDependency('the one game');
      window.kalmerantoLocks.acquire().then(() => Module.removeRunDependency('the one game'));
      const FS = Module.FS;
      FS.mkdir(FOLDER);
      // Without storage the game plays all the same, and the player knows that nothing is kept.
      const withoutStorage = () => window.kalmerantoLoading.lastingNote('Spielstände können in diesem Browser nicht ' +
        'gesichert werden (' + storageProblem + '). Das Spiel läuft, aber nichts davon bleibt nach dem Verlassen der Seite erhalten.');
      if (window.kalmerantoLoading.indexedDbMissing()) {
        storageProblem = 'IndexedDB steht nicht zur Verfügung';
        withoutStorage();
        return;
      }
      try {
        FS.mount(FS.filesystems.IDBFS, {}, FOLDER);
      } catch (e) {
        storageProblem = 'IndexedDB steht nicht zur Verfügung';
        withoutStorage();
        return;
      }
      Module.addRunDependency('slot files');
      FS.syncfs(true, (err) => {
        if (err) {
          storageProblem = 'IndexedDB steht nicht zur Verfügung: ' + describe(err);
          withoutStorage();
        }
        Module.removeRunDependency('slot files');
      });
    }],
    instantiateWasm: window.kalmerantoLoading.instantiate,
    onAbort: window.kalmerantoLoading.aborted,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  canvas.focus();
})();
