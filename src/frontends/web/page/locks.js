'use strict';
// One game per browser profile at a time. Two tabs that both played would each
// keep their own game in the one autosave slot, and one would replace the other
// without a word. The tab that holds the Web Lock plays; another tab says so
// and offers to take the game over: the playing tab then stops at its next key
// wait (where it has just kept the game), lets the lock go, and the new tab
// starts and continues the kept game.
window.kalmerantoLocks = (function () {
  const LOCK = 'kalmeranto-spiel';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('kalmeranto-spiel') : null;
  // If the playing tab does not answer (frozen, hung), its lock is taken anyway.
  const TAKE_OVER_ANYWAY_MS = 10000;
  let letGo = null;      // resolves the lock this tab holds
  let stopGame = null;   // set by the page: stops the game, then calls back
  let note = null;

  function showNote(text, button) {
    if (!note) {
      note = document.createElement('div');
      note.id = 'other-tab';
      note.setAttribute('role', 'alertdialog');
      note.style.cssText = 'position:absolute;left:50%;top:40%;transform:translate(-50%,-50%);max-width:34em;' +
        'padding:1em 1.5em;background:#0000aa;color:#fff;border:2px solid #aaa;font:16px sans-serif;z-index:10';
      document.body.appendChild(note);
    }
    note.textContent = '';
    const line = document.createElement('p');
    line.textContent = text;
    note.appendChild(line);
    if (button) {
      const take = document.createElement('button');
      take.type = 'button';
      take.id = 'take-over';
      take.textContent = button.label;
      take.addEventListener('click', button.action);
      note.appendChild(take);
      take.focus();
    }
  }
  function hideNote() {
    if (note) { note.remove(); note = null; }
  }

  function holdUntilLetGo(lock) {
    return lock ? new Promise((resolve) => { letGo = resolve; }) : null;
  }
  function stoppedHere() {
    release();
    showNote('Das Spiel läuft jetzt in einem anderen Tab. Neu laden, um es hier weiterzuspielen.');
  }
  // A lock taken from this tab without asking (the other tab waited in vain).
  function whenTaken(request) {
    request.catch(() => { letGo = null; if (stopGame) stopGame(stoppedHere); else stoppedHere(); });
  }

  // Resolves once this tab may run the game.
  function acquire() {
    if (!navigator.locks) return Promise.resolve();  // an old browser: as before, unguarded
    return new Promise((resolve) => {
      whenTaken(navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock) { resolve(); return holdUntilLetGo(lock); }
        offerTakeOver(resolve);
        return null;
      }));
    });
  }

  function offerTakeOver(resolve) {
    showNote('KALMERANTO 1993 ist schon in einem anderen Tab geöffnet. Es läuft immer nur ein Spiel ' +
      'zugleich, damit keines das andere überschreibt.', {
      label: 'Hier weiterspielen (der andere Tab sichert und hält an)',
      action: () => {
        showNote('Der andere Tab sichert das Spiel und hält an …');
        const granted = (lock) => {
          hideNote();
          document.getElementById('screen')?.focus();
          resolve();
          return holdUntilLetGo(lock);
        };
        let taken = false;
        const once = (lock) => { if (taken) return null; taken = true; return granted(lock); };
        const anyway = setTimeout(() => whenTaken(navigator.locks.request(LOCK, { steal: true }, once)), TAKE_OVER_ANYWAY_MS);
        whenTaken(navigator.locks.request(LOCK, (lock) => { clearTimeout(anyway); return once(lock); }));
        if (channel) channel.postMessage('take-over');
      },
    });
  }

  function release() {
    if (letGo) { const done = letGo; letGo = null; done(); }
  }

  if (channel) {
    channel.onmessage = (e) => {
      if (e.data !== 'take-over' || !letGo) return;
      if (stopGame) stopGame(stoppedHere); else stoppedHere();
    };
  }

  return {
    acquire,
    release,
    // `stop(done)` stops the game at its next key wait and then calls done().
    onTakeOver(stop) { stopGame = stop; },
  };
})();
