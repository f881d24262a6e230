'use strict';
// What the page shows of the running game outside its screen (the tab's title,
// the names of the files it hands out), and recordings: a game recorded in the
// page in the format every edition replays, and a recording watched on the
// page's screen. The recording itself is the game's own (its Recorder); the
// page only keeps the lines and hands them out.
(function () {
  const api = window.kalmeranto;
  const bar = document.getElementById('bar');
  const canvas = document.getElementById('screen');
  const REPLAY_CHOSEN = 0x7ffffffe;  // WebConsole::kReplayChosen
  const RECORD_NEXT_GAME = 'kalmeranto.aufzeichnen';
  const TITLE = document.title;

  // ---- the running game ----------------------------------------------------
  let company = '', date = '';
  api.caption = (name, day) => {
    company = name;
    date = day;
    document.title = name ? name + ' – ' + day + ' – ' + TITLE : TITLE;
  };
  // Characters no file system takes become '_'.
  const forFileName = (text) => text.replace(/[\u0000-\u001f\u007f/\\:*?"<>|]+/g, '_').trim().replace(/\s+/g, ' ');
  // "spielstand3 Öl & Müßig 14.03.1993.json": the slot's own company and date.
  api.exportName = (name, bytes) => {
    const game = api.saveSummary(bytes);
    if (!game) return name;
    const [who, when] = game;
    return name.replace(/\.json$/, '') + ' ' + forFileName(who) + ' ' + when + '.json';
  };

  function download(name, blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // ---- recording -----------------------------------------------------------
  // A recording begins with the game's seed: the page records the game it
  // starts after the button was pressed, and keeps every line as it comes.
  let recording = false;
  try {
    recording = sessionStorage.getItem(RECORD_NEXT_GAME) === 'ja';
    sessionStorage.removeItem(RECORD_NEXT_GAME);
  } catch (e) { /* storage refused: no recording */ }
  if (/[?&]aufzeichnen\b/.test(location.search)) recording = true;
  const lines = [];
  api.wantsRecording = () => recording;
  api.recordedLine = (line) => { lines.push(line); };
  api.recordingText = () => (recording ? lines.join('\n') + '\n' : null);
  function recordingName() {
    const who = company ? ' ' + forFileName(company) + ' ' + date : '';
    return 'kalmeranto' + who + '.aufzeichnung';
  }
  function saveRecording() {
    const name = recordingName();
    download(name, new Blob([api.recordingText()], { type: 'text/plain' }));
    api.say(name + ' wurde heruntergeladen (abspielen mit „kalmeranto --abspielen“ oder hier).');
    return name;
  }
  api.saveRecording = saveRecording;

  const recordButton = document.createElement('button');
  recordButton.type = 'button';
  recordButton.id = 'record';
  recordButton.textContent = recording ? 'Aufzeichnung herunterladen' : 'Aufzeichnen';
  recordButton.title = recording ? 'Die Aufzeichnung dieses Spiels bis hierher als Datei'
    : 'Ein neues Spiel beginnen und aufzeichnen';
  recordButton.addEventListener('click', () => {
    if (recording) { saveRecording(); canvas.focus(); return; }
    if (company && !confirm('Die Aufzeichnung beginnt mit einem neuen Spiel. Das laufende Spiel wird ' +
      'beim Neuladen der Seite gesichert (SY20, Zeile „Auto“). Weiter?')) { canvas.focus(); return; }
    try { sessionStorage.setItem(RECORD_NEXT_GAME, 'ja'); } catch (e) {
      api.say('Aufzeichnen geht hier nicht: ' + (e.message || e));
      return;
    }
    location.reload();
  });

  // ---- a recording watched on the screen -----------------------------------
  let chosen = null;
  api.lastReplay = null;
  api.replayPace = 50;  // ms between two keys, as the terminal's --zeigen
  api.replayPaceMs = () => api.replayPace;
  api.chosenRecording = () => {
    const text = chosen;
    chosen = null;
    return text === null ? 0 : Module.allocateUTF8(text);
  };
  // Watched while the game waits for its next key; the game comes back after it.
  api.watchRecording = (text) => {
    api.lastReplay = null;
    chosen = text;
    api.say('Wiedergabe: Leertaste hält an und setzt fort, Escape beendet sie.');
    canvas.focus();
    api.deliverCode(REPLAY_CHOSEN);
  };
  api.replayOver = (summary, why, stopped) => {
    api.lastReplay = { summary, why, stopped };
    const reached = summary.trim().split('\n').join(', ');
    if (stopped) api.say('Wiedergabe beendet: ' + reached);
    else api.say((why ? why + ' ' : 'Wiedergabe zu Ende: ') + reached + '. Eine Taste führt zurück zum Spiel.');
  };
  const replayInput = document.createElement('input');
  replayInput.type = 'file';
  replayInput.accept = '.aufzeichnung,text/plain';
  replayInput.hidden = true;
  replayInput.id = 'replay-file';
  const replayButton = document.createElement('button');
  replayButton.type = 'button';
  replayButton.id = 'replay';
  replayButton.textContent = 'Aufzeichnung abspielen …';
  replayButton.addEventListener('click', () => replayInput.click());
  replayInput.addEventListener('change', async () => {
    const file = replayInput.files[0];
    replayInput.value = '';
    if (file) api.watchRecording(await file.text());
    canvas.focus();
  });
  const importButton = document.getElementById('import');
  bar.insertBefore(recordButton, importButton.nextSibling);
  bar.insertBefore(replayButton, recordButton.nextSibling);
  bar.appendChild(replayInput);
})();
