'use strict';
// Installable and offline: the service worker keeps the page's files, and the
// browser is asked to keep the saves; where it will not, the page says so.
(function () {
  const api = window.kalmeranto;
  const bar = document.getElementById('bar');
  api.offlineReady = ('serviceWorker' in navigator && window.isSecureContext)
    ? navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).then(() => true)
      .catch((e) => { console.warn('Ohne Offline-Betrieb: ' + (e.message || e)); return false; })
    : Promise.resolve(false);

  const note = document.createElement('span');
  note.id = 'storage-note';
  note.hidden = true;
  bar.appendChild(note);
  api.storageKept = (async () => {
    if (!navigator.storage || !navigator.storage.persist) return null;
    try {
      if (await navigator.storage.persisted()) return true;
      if (await navigator.storage.persist()) return true;
    } catch (e) { /* asked in vain */ }
    note.textContent = '⚠ Spielstände nicht dauerhaft';
    note.title = 'Der Browser darf die Spielstände dieser Seite jederzeit löschen (in einem privaten Fenster ' +
      'beim Schließen). Wichtige Spielstände als Datei speichern.';
    note.hidden = false;
    return false;
  })();
})();
