'use strict';
// The screen's size in the window: the largest area of the stage that keeps
// the 720 x 400 picture's shape, at any window size and page zoom, with or
// without full screen. Every cell is drawn the same whole number of device
// pixels wide and high, each screen pixel by the nearest one, so the glyphs
// stay crisp and alike at scales that are no whole number. The exact picture
// (whole device pixels per screen pixel only) is the player's choice.
(function () {
  const W = 720, H = 400, COLUMNS = 80, ROWS = 25, CELL_W = 9, CELL_H = 16;
  const EXACT_SETTING = 'kalmeranto.pixelgenau';
  const api = window.kalmeranto;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const source = document.createElement('canvas');
  source.width = W;
  source.height = H;
  const sourceContext = source.getContext('2d');
  const columns = document.createElement('canvas');
  const columnsContext = columns.getContext('2d');

  let exact = false;
  try { exact = localStorage.getItem(EXACT_SETTING) === 'ja'; } catch (e) { /* storage refused */ }
  let image = null;
  let cell = { w: CELL_W, h: CELL_H };  // device pixels per cell

  // Where each of a cell's pixels begins, scaled to `size` device pixels.
  const starts = (pixels, size) => Array.from({ length: pixels + 1 }, (_, i) => Math.round(i * size / pixels));

  function draw() {
    if (!image) return;
    if (canvas.width === W && canvas.height === H) { context.putImageData(image, 0, 0); return; }
    sourceContext.putImageData(image, 0, 0);
    // First the columns, then the rows: one stretched strip per screen pixel,
    // the same strips in every cell.
    const xs = starts(CELL_W, cell.w), ys = starts(CELL_H, cell.h);
    columnsContext.imageSmoothingEnabled = false;
    context.imageSmoothingEnabled = false;
    for (let x = 0; x < W; x++) {
      const c = Math.floor(x / CELL_W) * cell.w, i = x % CELL_W;
      columnsContext.drawImage(source, x, 0, 1, H, c + xs[i], 0, xs[i + 1] - xs[i], H);
    }
    for (let y = 0; y < H; y++) {
      const r = Math.floor(y / CELL_H) * cell.h, i = y % CELL_H;
      context.drawImage(columns, 0, y, columns.width, 1, 0, r + ys[i], columns.width, ys[i + 1] - ys[i]);
    }
  }
  api.paintScreen = (frameImage) => { image = frameImage; draw(); };

  // The cell's size in device pixels for the stage's room: as large as fits,
  // the height matched to the width so the picture keeps its shape.
  function cellFor(roomW, roomH) {
    if (exact) {
      const k = Math.max(1, Math.floor(Math.min(roomW / W, roomH / H)));
      return { w: CELL_W * k, h: CELL_H * k };
    }
    const w = Math.floor(roomW / COLUMNS);
    const h = Math.min(Math.floor(roomH / ROWS), Math.round(w * CELL_H / CELL_W));
    const fromH = Math.min(w, Math.round(h * CELL_W / CELL_H));
    return { w: fromH, h };
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const roomW = stage.clientWidth * ratio, roomH = stage.clientHeight * ratio;
    const wanted = cellFor(roomW, roomH);
    let width, height;
    if (wanted.w < CELL_W || wanted.h < CELL_H) {
      // Smaller than the picture: scaled down smoothly, which keeps more of
      // the letters than dropping whole pixel rows would.
      cell = { w: CELL_W, h: CELL_H };
      const scale = Math.min(roomW / W, roomH / H);
      width = W; height = H;
      canvas.style.width = (W * scale / ratio) + 'px';
      canvas.style.height = (H * scale / ratio) + 'px';
      canvas.style.imageRendering = 'auto';
    } else {
      cell = wanted;
      width = COLUMNS * cell.w; height = ROWS * cell.h;
      canvas.style.width = (width / ratio) + 'px';
      canvas.style.height = (height / ratio) + 'px';
      canvas.style.imageRendering = '';
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      columns.width = width;
      columns.height = H;
    }
    draw();
  }
  // The scale at which the screen is shown, in device pixels per screen pixel.
  api.screenScale = () => ({ x: cell.w / CELL_W, y: cell.h / CELL_H, exact });
  api.fitScreen = fit;
  // Where the screen pixel (x, y) is on the canvas, for the page's tests.
  api.screenPoint = (x, y) => {
    if (canvas.width === W) return [x, y];
    const xs = starts(CELL_W, cell.w), ys = starts(CELL_H, cell.h);
    return [Math.floor(x / CELL_W) * cell.w + xs[x % CELL_W], Math.floor(y / CELL_H) * cell.h + ys[y % CELL_H]];
  };

  window.addEventListener('resize', fit);
  // Page zoom changes the device pixel ratio, not always the window's size.
  (function watchRatio() {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => { fit(); watchRatio(); }, { once: true });
  })();
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);

  // ---- full screen and the exact picture -----------------------------------
  const bar = document.getElementById('bar');
  const fullButton = document.createElement('button');
  fullButton.type = 'button';
  fullButton.id = 'fullscreen';
  const exactBox = document.createElement('label');
  exactBox.innerHTML = '<input type="checkbox" id="exact"> Pixelgenau';
  const exactInput = exactBox.querySelector('input');
  exactInput.checked = exact;
  function showFullScreen() {
    fullButton.textContent = document.fullscreenElement ? 'Vollbild beenden (F10)' : 'Vollbild (F10)';
  }
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch((e) => api.say('Kein Vollbild: ' + (e.message || e)));
    }
  }
  fullButton.addEventListener('click', () => { toggleFullScreen(); canvas.focus(); });
  document.addEventListener('fullscreenchange', () => { showFullScreen(); fit(); });
  exactInput.addEventListener('change', () => {
    exact = exactInput.checked;
    try { localStorage.setItem(EXACT_SETTING, exact ? 'ja' : 'nein'); } catch (e) { /* storage refused */ }
    fit();
  });
  showFullScreen();
  const sound = document.getElementById('sound');
  bar.insertBefore(fullButton, sound.nextSibling);
  bar.insertBefore(exactBox, fullButton.nextSibling);
  api.toggleFullScreen = toggleFullScreen;
  fit();
})();
