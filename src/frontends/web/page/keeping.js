'use strict';
// What the page keeps of the game between two visits. The game itself keeps
// the autosave slot current at every key wait (GameKeeper); the page marks
// that a game is kept and not ended, so that opening the page again continues
// it, and a page that comes back from the back/forward cache, whose program
// was frozen mid-wait and whose storage requests may have been cut, is loaded
// afresh into the kept game rather than trusted.
window.kalmerantoKeeping = (function () {
  const MARK = 'kalmeranto-weiterspielen';
  function storage() {
    try { return window.localStorage; } catch (e) { return null; }
  }
  function attempt(work, otherwise) {
    try { return work(storage()); } catch (e) { return otherwise; }
  }
  window.addEventListener('pageshow', (e) => { if (e.persisted) window.location.reload(); });
  return {
    kept() { attempt((s) => s && s.setItem(MARK, '1')); },
    ended() { attempt((s) => s && s.removeItem(MARK)); },
    continueWanted() { return attempt((s) => !!s && s.getItem(MARK) === '1', false); },
  };
})();
