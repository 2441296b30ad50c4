// The station's screen: the picture streamed as run-length coded rectangles of palette indices,
// drawn pixel for pixel into a 640-wide raster and shown 4:3 as the program's window shows it;
// keys, pastes and clicks go back to the station.
'use strict';

const PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];
const screen = document.getElementById('screen');
const stateLine = document.getElementById('state');
const raster = document.createElement('canvas');
let indices = new Uint8Array(640 * 350);
let height = 350;
let image = null;
let role = 'none';
let stream = null;
const history = [];  // with ?history=N in the address: the last N pictures, for tests
const keep = Number(new URLSearchParams(location.search).get('history') || 0);

function rgbaOf(c) { const v = PALETTE[c & 15]; return [v >> 16, (v >> 8) & 255, v & 255]; }
const RGBA = PALETTE.map((_, i) => { const [r, g, b] = rgbaOf(i); return (255 << 24) | (b << 16) | (g << 8) | r; });

function setHeight(h) {
  height = h;
  raster.width = 640;
  raster.height = h;
  indices = new Uint8Array(640 * h);
  image = raster.getContext('2d').createImageData(640, h);
  layout();
}

// Decodes one message (screen_feed.h) into the indices and the raster.
function apply(bytes) {
  const view = new DataView(bytes.buffer);
  const h = view.getUint16(0, true);
  const rects = view.getUint16(2, true);
  if (h !== height || !image) setHeight(h);
  const px = new Uint32Array(image.data.buffer);
  let at = 4;
  for (let n = 0; n < rects; ++n) {
    const x = view.getUint16(at, true), y = view.getUint16(at + 2, true);
    const w = view.getUint16(at + 4, true), rows = view.getUint16(at + 6, true);
    const length = view.getUint32(at + 8, true);
    at += 12;
    const end = at + length;
    let col = 0, row = y;
    while (at < end) {
      const b = bytes[at++];
      const colour = b >> 4;
      let run = (b & 15) + 1;
      if ((b & 15) === 15) {
        let extra = 0, shift = 0, more = true;
        while (more && at < end) { const v = bytes[at++]; extra += (v & 127) * 2 ** shift; shift += 7; more = (v & 128) !== 0; }
        run = 16 + extra;
      }
      while (run > 0 && row < y + rows) {
        const take = Math.min(run, w - col);
        const start = row * 640 + x + col;
        indices.fill(colour, start, start + take);
        px.fill(RGBA[colour], start, start + take);
        run -= take;
        col += take;
        if (col === w) { col = 0; ++row; }
      }
    }
    at = end;
  }
  raster.getContext('2d').putImageData(image, 0, 0);
  if (keep > 0) { history.push(indices.slice()); if (history.length > keep) history.shift(); }
  draw();
  if (window.zorpOnFrame) window.zorpOnFrame();
}

// As the window: the largest 4:3 area that fits, the raster enlarged by whole factors, then one
// smooth step down to the area (sharp at whole factors; nearest-neighbour below twice the size).
let area = { x: 0, y: 0, w: 640, h: 480 };
function layout() {
  const dpr = window.devicePixelRatio || 1;
  const outW = Math.max(1, Math.floor(innerWidth * dpr)), outH = Math.max(1, Math.floor(innerHeight * dpr));
  let w, h;
  if (outW * 480 <= outH * 640) { w = outW; h = Math.max(1, Math.floor(outW * 480 / 640)); }
  else { h = outH; w = Math.max(1, Math.floor(outH * 640 / 480)); }
  area = { x: Math.floor((outW - w) / 2), y: Math.floor((outH - h) / 2), w, h };
  const sx = Math.max(1, Math.ceil(w / 640)), sy = Math.max(1, Math.ceil(h / height));
  const exact = (640 * sx === w && height * sy === h) || h < 2 * height;
  const scaleX = exact ? 1 : sx, scaleY = exact ? 1 : sy;
  screen.width = 640 * scaleX;
  screen.height = height * scaleY;
  screen.className = exact ? 'exact' : '';
  screen.style.left = (area.x / dpr) + 'px';
  screen.style.top = (area.y / dpr) + 'px';
  screen.style.width = (w / dpr) + 'px';
  screen.style.height = (h / dpr) + 'px';
  draw();
}

function draw() {
  const ctx = screen.getContext('2d');
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(raster, 0, 0, screen.width, screen.height);
}

function post(path, body) {
  return fetch(path, { method: 'POST', headers: { 'X-Zorp': '1' }, body: body, credentials: 'same-origin' });
}

// Keys the browser keeps for itself, as the window keeps its own: full screen (F11, Alt-Enter) and
// the paste chords, which arrive as a paste.
function browserKey(e) {
  if (e.key === 'F11' && !e.ctrlKey && !e.altKey && !e.shiftKey) return true;
  if (e.key === 'Enter' && e.altKey && !e.ctrlKey) return true;
  if ((e.key === 'V' || e.key === 'v') && e.ctrlKey && e.shiftKey && !e.altKey) return true;
  if (e.key === 'Insert' && e.shiftKey && !e.ctrlKey && !e.altKey) return true;
  return false;
}

// Keys go one at a time, in order.
let sending = Promise.resolve();
document.addEventListener('keydown', (e) => {
  if (role !== 'operate' || e.target.tagName === 'INPUT' || e.isComposing) return;
  if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'].includes(e.key)) return;
  if (browserKey(e)) return;
  e.preventDefault();
  const altGr = e.getModifierState && e.getModifierState('AltGraph');
  const m = (e.shiftKey ? 1 : 0) | (e.ctrlKey && !altGr ? 2 : 0) | (e.altKey && !altGr ? 4 : 0) | (altGr ? 8 : 0);
  const q = 'k=' + encodeURIComponent(e.key) + '&c=' + encodeURIComponent(e.code) + '&m=' + m;
  sending = sending.then(() => post('key?' + q)).catch(() => {});
});

document.addEventListener('paste', (e) => {
  if (role !== 'operate' || e.target.tagName === 'INPUT') return;
  const text = (e.clipboardData || window.clipboardData).getData('text');
  e.preventDefault();
  if (text) sending = sending.then(() => post('paste', text)).catch(() => {});
});

function rasterAt(e) {
  const r = screen.getBoundingClientRect();
  const x = Math.min(639, Math.max(0, Math.floor((e.clientX - r.left) * 640 / r.width)));
  const y = Math.min(height - 1, Math.max(0, Math.floor((e.clientY - r.top) * height / r.height)));
  return [x, y];
}
screen.addEventListener('mousedown', (e) => {
  screen.focus();
  if (role !== 'operate' || (e.button !== 0 && e.button !== 2)) return;
  e.preventDefault();
  const [x, y] = rasterAt(e);
  sending = sending.then(() => post('click?x=' + x + '&y=' + y + '&b=' + (e.button === 0 ? 'left' : 'right'))).catch(() => {});
});
screen.addEventListener('contextmenu', (e) => e.preventDefault());

function watch() {
  if (stream) stream.close();
  stream = new EventSource('events');
  stream.onmessage = (e) => {
    const text = atob(e.data);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    apply(bytes);
    stateLine.textContent = role === 'watch' ? 'watching' : '';
  };
  stream.onerror = () => {
    stateLine.textContent = 'connection lost: trying again';
    if (stream.readyState === EventSource.CLOSED) setTimeout(start, 2000);
  };
}

async function start() {
  try {
    const r = await fetch('session', { credentials: 'same-origin' });
    role = r.ok ? (await r.json()).role : 'none';
  } catch (e) {
    role = 'none';
  }
  if (role === 'none') { showLogin(''); return; }
  document.getElementById('login').hidden = true;
  screen.focus();
  watch();
}

function showLogin(why) {
  document.getElementById('login').hidden = false;
  document.getElementById('why').textContent = why;
  document.getElementById('secret').focus();
}

document.getElementById('login').addEventListener('submit', async (e) => {
  e.preventDefault();
  const field = document.getElementById('secret');
  const r = await post('login', field.value).catch(() => null);
  field.value = '';
  if (r && r.ok) { start(); return; }
  showLogin(r && r.status === 429 ? 'Too many attempts: wait a little.' : 'Wrong secret.');
});

window.addEventListener('resize', layout);
function base64Of(u8) {
  let s = '';
  for (let i = 0; i < u8.length; i += 8192) s += String.fromCharCode.apply(null, u8.subarray(i, i + 8192));
  return btoa(s);
}
// For tests: the picture the page holds, and the ones before it, as base64 of the palette indices.
window.zorpPicture = () => ({ height, indices: base64Of(indices) });
window.zorpHistory = () => history.map(base64Of);
setHeight(350);
start();
