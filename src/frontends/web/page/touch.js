'use strict';
// On a touch device: on-screen keys for everything the game needs, and a field
// that opens the device's own keyboard for names, numbers and codes. The
// field's text arrives as input events (an on-screen keyboard sends no key
// events worth the name); what was typed goes to the game character by
// character, a deletion as Backspace, a new line as Return.
(function () {
  const api = window.kalmeranto;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const bar = document.getElementById('bar');

  const KEYS_A = [
    ['F1', 'F1', 'Nächster Tag (F1)'], ['Escape', 'Esc', 'Escape'], ['Home', 'Pos1', 'Pos1'],
    ['ArrowUp', '↑', 'Pfeil hoch'], ['End', 'Ende', 'Ende'], ['j', 'J', 'J'], ['n', 'N', 'N'],
    ['ArrowLeft', '←', 'Pfeil links'], ['ArrowDown', '↓', 'Pfeil runter'], ['ArrowRight', '→', 'Pfeil rechts'],
  ];
  const KEYS_B = [
    [' ', 'Leer', 'Leertaste'], ['Backspace', '⌫', 'Rückschritt'], ['Enter', '↵', 'Return'],
  ];

  function keyButton([key, label, name]) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-label', name);
    button.dataset.key = key;
    button.tabIndex = -1;
    // The field keeps the focus (and the device keyboard stays open).
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => { api.giveKeysBack(); api.press(key); });
    return button;
  }
  function keyRow(id, keys) {
    const row = document.createElement('div');
    row.id = id;
    row.className = 'touch-keys';
    row.setAttribute('role', 'group');
    row.setAttribute('aria-label', 'Bildschirmtasten');
    for (const key of keys) row.appendChild(keyButton(key));
    return row;
  }
  const rowA = keyRow('keys-a', KEYS_A);
  const rowB = keyRow('keys-b', KEYS_B);

  // The field of the device's keyboard. It always holds one character, so a
  // deletion on an empty entry still arrives.
  const KEEP = ' ';
  const label = document.createElement('label');
  label.className = 'type-label';
  const field = document.createElement('textarea');
  field.id = 'type-in';
  field.rows = 1;
  field.value = KEEP;
  field.dataset.gameKeys = 'ja';
  field.setAttribute('aria-label', 'Tastatur des Geräts: Text für das Spiel');
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('autocomplete', 'off');
  field.setAttribute('autocorrect', 'off');
  field.setAttribute('spellcheck', 'false');
  field.setAttribute('enterkeyhint', 'enter');
  const caption = document.createElement('span');
  caption.textContent = '⌨ Text';
  label.append(field, caption);
  rowB.appendChild(label);

  let composing = false;
  function takeTyped() {
    if (composing) return;
    const text = field.value;
    if (text.startsWith(KEEP)) {
      for (const ch of Array.from(text.slice(KEEP.length))) api.press(ch === '\n' ? 'Enter' : ch);
    } else {
      // The kept character was deleted: a Backspace (and what replaced it).
      api.press('Backspace');
      for (const ch of Array.from(text)) api.press(ch === '\n' ? 'Enter' : ch);
    }
    field.value = KEEP;
    field.setSelectionRange(KEEP.length, KEEP.length);
  }
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', () => { composing = false; takeTyped(); });
  field.addEventListener('input', (e) => { if (!e.isComposing) takeTyped(); });
  // A hardware keyboard on the field: its keys are the screen's.
  field.addEventListener('keydown', (e) => {
    if (e.isComposing || e.keyCode === 229) return;
    if (Array.from(e.key).length === 1 && !e.ctrlKey && !e.metaKey) return;  // arrives as input
    api.keydown(e);
  });
  field.addEventListener('focus', () => field.setSelectionRange(KEEP.length, KEEP.length));

  document.body.insertBefore(rowA, bar);
  document.body.insertBefore(rowB, bar);

  const toggle = document.createElement('button');
  toggle.type = 'button';
  toggle.id = 'touch-toggle';
  function show(on) {
    document.body.classList.toggle('touch', on);
    toggle.textContent = on ? 'Bildschirmtasten aus' : 'Bildschirmtasten';
    toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (api.fitScreen) api.fitScreen();
  }
  toggle.addEventListener('click', () => { show(!document.body.classList.contains('touch')); canvas.focus(); });
  bar.insertBefore(toggle, document.getElementById('status'));
  show(matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches);
  // The first touch shows them on any device.
  window.addEventListener('touchstart', () => { if (!document.body.classList.contains('touch')) show(true); },
    { once: true, passive: true });
  // A tap on the screen gives the keys to the game, and with the field the device keyboard.
  stage.addEventListener('touchend', () => { if (document.activeElement !== field) canvas.focus(); });
  api.typeField = field;
})();
