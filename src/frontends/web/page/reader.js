'use strict';
// The screen for a screen reader, beside the canvas: the rows as words (the
// desktop pattern and the frames left out, the arrows as arrows), a window's
// list with its selected entry marked as selected (found by its colour: the
// one line of a window drawn unlike its others), and a live region that tells
// what changed: a new screen's title, a message, a question, a refusal, the
// entry the bar moved to.
(function () {
  const api = window.kalmeranto;
  const COLUMNS = 80, ROWS = 25;
  const view = document.createElement('section');
  view.id = 'reader';
  view.className = 'for-screen-readers';
  view.setAttribute('aria-label', 'Bildschirm als Text');
  const content = document.createElement('div');
  const live = document.createElement('div');
  live.id = 'reader-news';
  live.setAttribute('role', 'status');
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  view.append(content, live);
  document.body.insertBefore(view, document.getElementById('screen-text'));

  const ARROWS = { 0x18: '↑', 0x19: '↓', 0x1a: '→', 0x1b: '←', 0x10: '►', 0x11: '◄', 0x1e: '▲', 0x1f: '▼' };
  const isFrame = (c) => c >= 0x2500 && c <= 0x257f;      // ─│┌╒═╕ ...
  const isPattern = (c) => c >= 0x2580 && c <= 0x259f;    // ░▒▓█▀▄ ...
  // A cell as a screen reader should hear it; null for a cell that only draws.
  function spoken(ch) {
    const c = ch.codePointAt(0);
    if (isFrame(c)) return null;
    if (isPattern(c)) return ' ';
    if (c in ARROWS) return ARROWS[c];
    if (c < 0x20 || c === 0x7f) return ' ';
    return ch;
  }
  const words = (text) => text.replace(/\s+/g, ' ').trim();

  // The windows of the screen: a frame's sides on the same columns, row after row.
  function windowsOf(cells) {
    const found = [];
    for (let y = 0; y < ROWS; y++) {
      for (let x = 0; x < COLUMNS; x++) {
        const c = cells[y][x].ch;
        if (c !== '╒' && c !== '┌' && c !== '╔' && c !== '╓') continue;
        let right = x + 1;
        while (right < COLUMNS && isFrame(cells[y][right].ch.codePointAt(0)) &&
               !'╕┐╗╖'.includes(cells[y][right].ch)) right++;
        if (right >= COLUMNS) continue;
        let bottom = y + 1;
        while (bottom < ROWS && '│║'.includes(cells[bottom][x].ch)) bottom++;
        if (bottom >= ROWS || !'╘└╚╙'.includes(cells[bottom][x].ch)) continue;
        found.push({ left: x, right, top: y, bottom });
      }
    }
    return found;
  }

  // In a window with lines of text, the one line drawn in other colours than
  // all the others is its selected entry.
  function listOf(cells, win) {
    const lines = [];
    for (let y = win.top + 1; y < win.bottom; y++) {
      let text = '', colours = null;
      for (let x = win.left + 1; x < win.right; x++) {
        const cell = cells[y][x], said = spoken(cell.ch);
        if (said === null) continue;
        text += said;
        if (said.trim() && colours === null) colours = cell.attr;
      }
      if (words(text)) lines.push({ y, text: words(text), colours });
    }
    if (lines.length < 3) return null;
    // The window's title stays out of its entries.
    const title = /^-+ .* -+$/.test(lines[0].text) ? lines.shift() : null;
    const count = new Map();
    for (const l of lines) count.set(l.colours, (count.get(l.colours) || 0) + 1);
    const odd = lines.filter((l) => count.get(l.colours) === 1);
    if (odd.length !== 1 || count.size !== 2) return null;
    return { title: title && title.text.replace(/^-+\s*|\s*-+$/g, ''), titleRow: title && title.y, lines, selected: odd[0].y };
  }

  let before = { heard: new Set(), title: '', selected: '' };
  function render(text, attributes) {
    const rows = text.split('\n');
    const cells = rows.map((row, y) => Array.from(row.padEnd(COLUMNS)).slice(0, COLUMNS)
      .map((ch, x) => ({ ch, attr: attributes[y * COLUMNS + x] })));
    const lists = windowsOf(cells).map((w) => ({ w, list: listOf(cells, w) })).filter((l) => l.list);
    const inList = (x, y) => lists.find(({ w, list }) => x > w.left && x < w.right && y > w.top && y < w.bottom &&
      y !== list.titleRow);

    content.textContent = '';
    const heard = new Set();
    let selectedText = '', listTitle = '';
    const shown = new Set();
    for (let y = 0; y < ROWS; y++) {
      // A row falls into pieces at the frames and the pattern between windows.
      let piece = '';
      const pieces = [];
      for (let x = 0; x <= COLUMNS; x++) {
        const owner = x < COLUMNS && inList(x, y);
        const said = x < COLUMNS && !owner ? spoken(cells[y][x].ch) : null;
        if (owner && !shown.has(owner)) {
          shown.add(owner);
          if (words(piece)) pieces.push(words(piece));
          piece = '';
          pieces.push(owner);
        }
        if (said === null) { if (words(piece)) pieces.push(words(piece)); piece = ''; } else piece += said;
      }
      for (const p of pieces) {
        if (typeof p === 'string') {
          const line = document.createElement('p');
          line.textContent = p;
          content.appendChild(line);
          heard.add(p);
          continue;
        }
        const box = document.createElement('div');
        box.setAttribute('role', 'listbox');
        box.setAttribute('aria-label', p.list.title || 'Auswahl');
        for (const l of p.list.lines) {
          const option = document.createElement('div');
          option.setAttribute('role', 'option');
          option.setAttribute('aria-selected', l.y === p.list.selected ? 'true' : 'false');
          option.textContent = l.text;
          if (l.y === p.list.selected) { option.id = 'reader-selected'; selectedText = l.text; listTitle = p.list.title || ''; }
          box.appendChild(option);
        }
        content.appendChild(box);
        heard.add(p.list.title || '');
      }
    }

    // What to tell: a new screen by its title, otherwise the lines that came
    // (not those that only grew or shrank by what is being typed).
    const title = listTitle || [...heard][0] || '';
    const fresh = [...heard].filter((t) => !before.heard.has(t) &&
      ![...before.heard].some((old) => old && (t.startsWith(old) || old.startsWith(t))));
    let news = '';
    if (title !== before.title) news = [title, ...fresh.filter((t) => t !== title)].join('. ');
    else if (fresh.length) news = fresh.join('. ');
    if (selectedText && selectedText !== before.selected) news = (news ? news + '. ' : '') + 'Ausgewählt: ' + selectedText;
    if (news) live.textContent = news.length > 600 ? news.slice(0, 600) + ' …' : news;
    before = { heard, title, selected: selectedText };
  }
  api.watchFrames(render);
})();
