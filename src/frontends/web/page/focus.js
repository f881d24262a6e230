'use strict';
// Who has the keys: the screen says when it has them not, a click on it gives
// them back, and the page's own keys (which the game never needs) lead out of
// the screen to the controls and back, open the keys overview and full screen.
(function () {
  const api = window.kalmeranto;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const bar = document.getElementById('bar');
  const slotChoice = document.getElementById('slot');

  // Scrolling boxes are no stops of Tab (Firefox makes them such).
  stage.tabIndex = -1;
  bar.tabIndex = -1;

  const note = document.createElement('div');
  note.id = 'focus-note';
  note.textContent = 'Zum Spielen hier klicken';
  note.hidden = true;
  stage.appendChild(note);

  // The screen's keys go to the canvas, or to the field of the device's keyboard.
  const holdsKeys = (el) => el === canvas || (el && el.dataset && el.dataset.gameKeys === 'ja');
  function showFocus() {
    note.hidden = holdsKeys(document.activeElement) || !help.hidden;
  }
  document.addEventListener('focusin', showFocus);
  document.addEventListener('focusout', () => setTimeout(showFocus, 0));
  api.giveKeysBack = () => { if (!holdsKeys(document.activeElement)) canvas.focus(); };

  // ---- the keys overview ---------------------------------------------------
  const help = document.createElement('div');
  help.id = 'keys-help';
  help.hidden = true;
  help.setAttribute('role', 'dialog');
  help.setAttribute('aria-modal', 'true');
  help.setAttribute('aria-labelledby', 'keys-help-title');
  help.innerHTML = `<div>
  <h2 id="keys-help-title">Tasten der Seite</h2>
  <table>
    <tr><td><kbd>F2</kbd></td><td>diese Übersicht öffnen und schließen</td></tr>
    <tr><td><kbd>F6</kbd></td><td>vom Spielbildschirm zu den Schaltflächen darunter und wieder zurück
      (dort führen <kbd>Tab</kbd> und <kbd>Umschalt+Tab</kbd> weiter)</td></tr>
    <tr><td><kbd>F10</kbd></td><td>Vollbild an und aus (<kbd>F11</kbd>: das Vollbild des Browsers)</td></tr>
    <tr><td><kbd>Strg+T</kbd></td><td>Ton aus und an</td></tr>
    <tr><td>Klick auf den Bildschirm</td><td>gibt dem Spiel die Tasten zurück</td></tr>
  </table>
  <p>Alle anderen Tasten gehören dem Spiel; seine Tasten zeigt es selbst.</p>
  <button type="button" id="keys-help-close">Schließen (Escape)</button>
</div>`;
  document.body.appendChild(help);
  const closeButton = help.querySelector('#keys-help-close');
  function openHelp() {
    help.hidden = false;
    closeButton.focus();
    showFocus();
  }
  function closeHelp() {
    help.hidden = true;
    canvas.focus();
    showFocus();
  }
  closeButton.addEventListener('click', closeHelp);
  help.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key === 'F2') { e.preventDefault(); closeHelp(); }
    if (e.key === 'Tab') { e.preventDefault(); closeButton.focus(); }
  });
  const helpButton = document.createElement('button');
  helpButton.type = 'button';
  helpButton.id = 'keys-help-open';
  helpButton.textContent = 'Tasten (F2)';
  helpButton.addEventListener('click', openHelp);
  bar.insertBefore(helpButton, bar.firstChild);

  // ---- the page's keys -----------------------------------------------------
  // On the screen: the game never needs F2, F6 or F10.
  const plain = (e) => !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
  api.pageKey = (e) => {
    if (!plain(e)) return false;
    if (e.key === 'F2') { openHelp(); return true; }
    if (e.key === 'F6') { bar.querySelector('button, select, input:not([hidden])').focus(); return true; }
    if (e.key === 'F10') { api.toggleFullScreen(); return true; }
    // F11 is the browser's full screen.
    if (e.key === 'F11') return false;
    return false;
  };
  const passF11 = (e) => { if (e.key === 'F11') e.stopImmediatePropagation(); };
  canvas.addEventListener('keydown', passF11, true);
  bar.addEventListener('keydown', (e) => {
    if (!plain(e)) return;
    if (e.key === 'F6') { e.preventDefault(); canvas.focus(); }
    if (e.key === 'F2') { e.preventDefault(); openHelp(); }
    if (e.key === 'F10') { e.preventDefault(); api.toggleFullScreen(); }
  });

  // The slot choice gives the keys back once a slot was picked with the
  // pointer, or with Return or Escape from the keyboard (its arrows choose).
  let pointed = false;
  slotChoice.addEventListener('pointerdown', () => { pointed = true; });
  slotChoice.addEventListener('change', () => { if (pointed) { pointed = false; canvas.focus(); } });
  slotChoice.addEventListener('keydown', (e) => {
    pointed = false;
    if (e.key === 'Enter' || e.key === 'Escape') { e.preventDefault(); canvas.focus(); }
  });
  stage.addEventListener('mousedown', () => { pointed = false; });
  showFocus();
})();
