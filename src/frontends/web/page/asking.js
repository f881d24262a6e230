'use strict';
// A question the page asks the player in its own words, over the screen: the
// browser's confirm() would stop the page (and the game's timers) while it is
// open, and a browser may suppress it.
window.kalmerantoAsk = function (question, yes, no) {
  return new Promise((resolve) => {
    const box = document.createElement('div');
    box.id = 'ask';
    box.setAttribute('role', 'alertdialog');
    box.style.cssText = 'position:absolute;left:50%;top:40%;transform:translate(-50%,-50%);max-width:34em;' +
      'padding:1em 1.5em;background:#0000aa;color:#fff;border:2px solid #aaa;font:16px sans-serif;z-index:11';
    const text = document.createElement('p');
    text.id = 'ask-question';
    text.textContent = question;
    box.appendChild(text);
    const answer = (value) => { box.remove(); resolve(value); };
    for (const [id, label, value] of [['ask-yes', yes, true], ['ask-no', no, false]]) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = id;
      button.textContent = label;
      button.style.marginRight = '1em';
      button.addEventListener('click', () => answer(value));
      box.appendChild(button);
    }
    box.addEventListener('keydown', (e) => { if (e.key === 'Escape') { e.preventDefault(); answer(false); } });
    document.body.appendChild(box);
    box.querySelector('#ask-no').focus();
  });
};
