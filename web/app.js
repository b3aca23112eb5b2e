// SPDX-License-Identifier: MIT
// The playground page: the live scene, a form per drawing family, the
// gallery, and the pixel readout. Every picture is drawn by the library's
// wasm32 build, loaded through the npm package (the SIMD module where the
// browser validates SIMD, else the plain one); the canvases only show its
// buffers converted to RGBA.
import { CProgram, LAYOUTS, arg, colourArg, hex, layoutOf, pixelArg, sha256Hex } from './c_program.js';
import { imageToRGBA, load, simdSupported } from './zarn/index.js';

const params = new URLSearchParams(location.search);
const CHECK = params.get('check') === '1';
const FROZEN_TIME = params.has('time') ? Number(params.get('time')) : null;

const FORM_W = 64, FORM_H = 48, FORM_ZOOM = 8;
const TEX = 64;
const LIVE_W = 400, LIVE_H = 240;

const $ = (sel, root = document) => root.querySelector(sel);
const el = (tag, attrs = {}, ...kids) => {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (k === 'class') e.className = v;
    else if (k === 'text') e.textContent = v;
    else e.setAttribute(k, v);
  }
  for (const k of kids) e.append(k);
  return e;
};

// ---- The export list, read from the public header ----------------------

async function readExports() {
  const text = (await (await fetch('zarn.h')).text()).replace(/\\\n/g, '\n');
  const exports = new Map();
  let doc = '';
  for (const line of text.split('\n')) {
    const c = line.match(/^\s*\/\*\s*(.*?)\s*\*\/\s*$/);
    if (c) { doc = c[1]; continue; }
    const m = line.match(/^\s*X\(([^,]+),\s*(\w+),\s*\((.*)\),\s*(\d+)\)\s*$/);
    if (!m) { if (line.trim()) doc = ''; continue; }
    const ps = m[3].trim() === 'void' ? [] : m[3].split(',').map((p) => {
      const parts = p.trim().split(/\s+/);
      const name = parts.pop().replace(/^\*/, '');
      return { type: parts.join(' '), name };
    });
    exports.set(m[2], { name: m[2], result: m[1].trim(), params: ps, doc });
  }
  return exports;
}

// ---- Argument kinds, ranges and defaults --------------------------------

const DRAW_MODES = [
  [1, 'DRAWMODE_COPY'], [2, 'DRAWMODE_COPY_ALT'], [16, 'DRAWMODE_INKALPHA'], [32, 'DRAWMODE_HALF'],
  [64, 'DRAWMODE_ADD'], [128, 'DRAWMODE_SUB'], [256, 'DRAWMODE_AND'], [512, 'DRAWMODE_OR'], [1024, 'DRAWMODE_XOR'],
];
// The texture modes whose param is a colour word, or the address of one per row.
const TEXMODE_RECOLOUR = 16384, TEXMODE_RECOLOUR_ROWS = 32768;
const TEX_MODES = [
  [0, 'TEXMODE_COPY'], [4, 'TEXMODE_ALPHA'], [8, 'TEXMODE_HALF'], [16, 'TEXMODE_ADD'], [32, 'TEXMODE_SUB'],
  [64, 'TEXMODE_SCALE'], [1024, 'TEXMODE_SOLID'], [2048, 'TEXMODE_TINT'], [4096, 'TEXMODE_ADDCOLOUR'],
  [8192, 'TEXMODE_SUBCOLOUR'], [16384, 'TEXMODE_RECOLOUR'], [32768, 'TEXMODE_RECOLOUR_ROWS'],
];
const TG_MODES = [[256, 'TEXMODE_GOURAUD_HALF'], [512, 'TEXMODE_GOURAUD_ADD']];
const EFFECTS = [[0, 'BLITFX_COPY'], [1, 'BLITFX_MOVE'], [64, 'BLITFX_ADD'], [128, 'BLITFX_SUB']];
const HALVES = [[0, '0'], [1, '1'], [2, '2']];

// Functions that trust their coordinates: the form keeps them in the buffer.
const UNCLIPPED = new Set(['ZARN_DrawPixel', 'ZARN_DrawStrip', 'ZARN_WriteLine', 'ZARN_WriteDrawModeLine',
  'ZARN_FilledEllipseNC']);

const FAMILIES = [
  { id: 'boxes', title: 'Boxes and pixels', funcs: ['ZARN_Box', 'ZARN_Dot', 'ZARN_DrawStrip', 'ZARN_DrawPixel'] },
  { id: 'lines', title: 'Lines', funcs: ['ZARN_WriteDrawModeLine', 'ZARN_WriteLine'] },
  { id: 'ellipses', title: 'Ellipses and circles', funcs: ['ZARN_Ellipse', 'ZARN_Circle', 'ZARN_FilledEllipse',
    'ZARN_FilledEllipseNC', 'ZARN_OpenEllipse', 'ZARN_OpenCircle', 'ZARN_OpenEllipseFX'] },
  { id: 'shade', title: 'Shaded boxes', funcs: ['ZARN_ShadeBox'] },
  { id: 'strips', title: 'Strips', funcs: ['ZARN_HoriTextureStrip', 'ZARN_VertTextureStrip', 'ZARN_HoriGouraudStrip',
    'ZARN_VertGouraudStrip'] },
  { id: 'poly', title: 'Polygons', funcs: ['ZARN_Tri', 'ZARN_Quad', 'ZARN_TriG', 'ZARN_QuadG'] },
  { id: 'textured', title: 'Textured polygons', funcs: ['ZARN_QuadT', 'ZARN_TriT', 'ZARN_QuadTI', 'ZARN_TriTI',
    'ZARN_QuadTG', 'ZARN_TriTG'] },
  { id: 'blit', title: 'Blits', funcs: ['ZARN_Blit'] },
  { id: 'blitfx', title: 'Effect blits', funcs: ['ZARN_BlitFX'] },
];

const needsTexture = (fn) => /Texture|T$|TI$|TG$|Blit/.test(fn);

// Good-looking starting values; anything unnamed starts from its kind's default.
const DEFAULTS = {
  ZARN_Box: { x1: 8, y1: 6, x2: 52, y2: 36, colour: 0xF09020, mode: 16 },
  ZARN_Dot: { x: 31, y: 23, colour: 0xFFFFFF, mode: 1 },
  ZARN_DrawStrip: { y: 20, x1: 6, x2: 58, pixel: 0x30C0C8, mode: 64 },
  ZARN_DrawPixel: { x: 20, y: 12, pixel: 0xFFFF00, mode: 1 },
  ZARN_WriteDrawModeLine: { x1: 3, y1: 44, x2: 60, y2: 5, pixel: 0xE8D840, mode: 32 },
  ZARN_WriteLine: { x1: 2, y1: 3, x2: 61, y2: 40, pixel: 0x40C050, mode: 1 },
  ZARN_Ellipse: { cx: 32, cy: 24, rx: 26, ry: 15, colour: 0x9050D0, mode: 16 },
  ZARN_Circle: { cx: 30, cy: 22, r: 18, colour: 0x4060E0, mode: 64 },
  ZARN_FilledEllipse: { cx: 32, cy: 24, rx: 28, ry: 12, pixel: 0xE04030, mode: 1 },
  ZARN_FilledEllipseNC: { cx: 32, cy: 24, rx: 20, ry: 16, pixel: 0x30C0C8, mode: 1 },
  ZARN_OpenEllipse: { cx: 32, cy: 24, rx: 27, ry: 19, colour: 0xFFFFFF, mode: 1 },
  ZARN_OpenCircle: { cx: 32, cy: 24, r: 20, colour: 0xF09020, mode: 1 },
  ZARN_OpenEllipseFX: { cx: 32, cy: 24, rx: 24, ry: 17, colour: 0xE8D840, mode: 64, unclipped: 0 },
  ZARN_ShadeBox: { x1: 4, y1: 4, x2: 60, y2: 44, colour_tl: 0xE04030, colour_tr: 0xE8D840, colour_br: 0x40C050,
    colour_bl: 0x4060E0 },
  ZARN_HoriTextureStrip: { xa: 4, ua: 0, va: 30, xb: 60, ub: 63, vb: 12, y: 24 },
  ZARN_VertTextureStrip: { ya: 2, ua: 10, va: 0, yb: 46, ub: 50, vb: 63, x: 32 },
  ZARN_HoriGouraudStrip: { xa: 2, colour_a: 0xE04030, xb: 62, colour_b: 0x4060E0, y: 24 },
  ZARN_VertGouraudStrip: { ya: 2, colour_a: 0xE8D840, yb: 46, colour_b: 0x9050D0, x: 32 },
  ZARN_Tri: { x0: 32, y0: 3, x1: 60, y1: 44, x2: 5, y2: 38, pixel: 0x40C050, mode: 32 },
  ZARN_Quad: { x0: 10, y0: 5, x1: 56, y1: 10, x2: 50, y2: 42, x3: 6, y3: 36, pixel: 0xE04030, mode: 16 },
  ZARN_TriG: { x0: 32, y0: 3, rgb0: 0xFF0000, x1: 60, y1: 44, rgb1: 0x00FF00, x2: 5, y2: 38, rgb2: 0x0000FF, mode: 1 },
  ZARN_QuadG: { x0: 6, y0: 4, rgb0: 0xE04030, x1: 58, y1: 6, rgb1: 0xE8D840, x2: 56, y2: 44, rgb2: 0x40C050,
    x3: 8, y3: 42, rgb3: 0x4060E0, mode: 1 },
  ZARN_QuadT: { x0: 10, y0: 3, u0: 0, v0: 0, x1: 58, y1: 8, u1: 63, v1: 0, x2: 54, y2: 45, u2: 63, v2: 63,
    x3: 5, y3: 40, u3: 0, v3: 63, options: 4 | 1, key: 0x000000, colour: 0xFFFFFF, param: 160 },
  ZARN_TriT: { x0: 32, y0: 2, u0: 32, v0: 0, x1: 61, y1: 45, u1: 63, v1: 63, x2: 3, y2: 45, u2: 0, v2: 63,
    options: 0, key: 0x000000, colour: 0xFFFFFF, param: 0 },
  ZARN_QuadTI: { x0: 8, y0: 4, u0: 0, v0: 0, shade0: 255, x1: 56, y1: 4, u1: 63, v1: 0, shade1: 200,
    x2: 60, y2: 44, u2: 63, v2: 63, shade2: 40, x3: 4, y3: 44, u3: 0, v3: 63, shade3: 120, options: 0, key: 0 },
  ZARN_TriTI: { x0: 32, y0: 2, u0: 32, v0: 0, shade0: 255, x1: 61, y1: 45, u1: 63, v1: 63, shade1: 60,
    x2: 3, y2: 45, u2: 0, v2: 63, shade2: 160, options: 1, key: 0 },
  ZARN_QuadTG: { x0: 8, y0: 4, u0: 0, v0: 0, rgb0: 0xFF4040, x1: 56, y1: 4, u1: 63, v1: 0, rgb1: 0x40FF40,
    x2: 60, y2: 44, u2: 63, v2: 63, rgb2: 0x4040FF, x3: 4, y3: 44, u3: 0, v3: 63, rgb3: 0xFFFFFF, options: 512, key: 0 },
  ZARN_TriTG: { x0: 32, y0: 2, u0: 32, v0: 0, rgb0: 0xFFFFFF, x1: 61, y1: 45, u1: 63, v1: 63, rgb1: 0x202020,
    x2: 3, y2: 45, u2: 0, v2: 63, rgb2: 0xFF8000, options: 256 | 1, key: 0 },
  ZARN_Blit: { src_x1: 0, src_y1: 0, src_x2: 64, src_y2: 40, dest_x: -8, dest_y: 10, halve: 0 },
  ZARN_BlitFX: { src_x1: 8, src_y1: 8, src_x2: 56, src_y2: 40, dest_x: 6, dest_y: 6, effect: 1, colour: 0x4060E0 },
};

// The control, range and C spelling of each argument, from its name.
function kindOf(fn, name) {
  const unclipped = UNCLIPPED.has(fn);
  const xr = unclipped ? [0, FORM_W - 1] : [-40, FORM_W + 40];
  const yr = unclipped ? [0, FORM_H - 1] : [-40, FORM_H + 40];
  if (/^spare/.test(name) || (name === 'mode' && /G$/.test(fn) && !/TG$/.test(fn))) return { kind: 'fixed', value: 0 };
  if (name === 'pixel') return { kind: 'pixel' };
  if (/^(colour|rgb|key)/.test(name)) return fn === 'ZARN_OpenEllipseFX' ? { kind: 'fxcolour' } : { kind: 'colour' };
  // Bit 0 of the dispatchers' mode selects the outline, so it has a box of its own.
  if (name === 'mode' && (fn === 'ZARN_Ellipse' || fn === 'ZARN_Circle'))
    return { kind: 'enum', items: [[0, '0'], ...DRAW_MODES.filter(([code]) => code % 2 === 0)], outline: true };
  if (name === 'mode') return { kind: 'enum', items: DRAW_MODES };
  if (name === 'options') {
    if (/TI$/.test(fn)) return { kind: 'keyonly' };
    return { kind: 'texoptions', items: /TG$/.test(fn) ? TG_MODES : TEX_MODES };
  }
  if (name === 'param') return { kind: 'param', range: [0, 511] };
  if (name === 'unclipped') return { kind: 'flag' };
  if (name === 'halve') return { kind: 'enum', items: HALVES };
  if (name === 'effect') return { kind: 'enum', items: EFFECTS };
  if (/^shade/.test(name)) return { kind: 'int', range: [0, 255] };
  if (/^[uv]\d$/.test(name)) return { kind: 'int', range: [0, TEX - 1] };
  if (/^[uv][ab]$/.test(name)) return { kind: 'fixed16', range: [0, TEX - 1] };
  if (/^r[xy]?$/.test(name)) return { kind: 'int', range: [0, 80] };
  if (/^src_[xy]/.test(name)) return { kind: 'int', range: [0, TEX] };
  // DrawStrip's x2 is exclusive: it may equal the width.
  if (fn === 'ZARN_DrawStrip' && /^x/.test(name)) return { kind: 'int', range: [0, FORM_W] };
  if (/^(x|cx|dest_x)/.test(name)) return { kind: 'int', range: xr };
  if (/^(y|cy|dest_y)/.test(name)) return { kind: 'int', range: yr };
  return { kind: 'int', range: [-1000, 1000] };
}

function defaultOf(fn, name, k) {
  const d = (DEFAULTS[fn] || {})[name];
  if (d !== undefined) return d;
  if (k.kind === 'colour' || k.kind === 'pixel' || k.kind === 'fxcolour') return 0xFFFFFF;
  if (k.kind === 'enum' || k.kind === 'texoptions') return k.items[0][0];
  return 0;
}

const clamp = (v, [lo, hi]) => Math.min(Math.max(Math.trunc(Number(v) || 0), lo), hi);
const nameOf = (items, v) => (items.find(([code]) => code === v) || [v, String(v)])[1];

// ---- One drawing from a form's state ------------------------------------

// Draws the texture every textured form reads: a gradient under a checker,
// a black band (the key) crossed by a white stripe (the recolour modes' colour)
// and a white corner mark.
function drawTexture(P, tex) {
  P.setBuffer(tex);
  P.call('ZARN_SetBufferViewPort', arg(0), arg(0), arg(TEX), arg(TEX));
  P.call('ZARN_ShadeBox', arg(0), arg(0), arg(TEX), arg(TEX), colourArg(0xE04030), colourArg(0xE8D840),
    colourArg(0x40C050), colourArg(0x4060E0));
  P.loop(`for (int y = 0; y < ${TEX}; y += 8)\n    for (int x = y / 8 % 2 * 8; x < ${TEX}; x += 16) ` +
    `ZARN_Box(x, y, x + 8, y + 8, 0xFFFFFF, DRAWMODE_HALF);`, (z) => {
    for (let y = 0; y < TEX; y += 8)
      for (let x = (y / 8 % 2) * 8; x < TEX; x += 16) z.ZARN_Box(x, y, x + 8, y + 8, 0xFFFFFF, 32);
  });
  P.call('ZARN_Box', arg(2), arg(26), arg(TEX - 2), arg(38), colourArg(0x000000), arg(1, 'DRAWMODE_COPY'));
  P.call('ZARN_Box', arg(10), arg(31), arg(TEX - 10), arg(33), colourArg(0xFFFFFF), arg(1, 'DRAWMODE_COPY'));
  P.call('ZARN_Box', arg(4), arg(4), arg(12), arg(12), colourArg(0xFFFFFF), arg(1, 'DRAWMODE_COPY'));
}

const BACKGROUNDS = {
  checker: (P) => P.loop(`for (int y = 0; y < ${FORM_H}; y += 8)\n    for (int x = 0; x < ${FORM_W}; x += 8) ` +
    'ZARN_Box(x, y, x + 8, y + 8, (x ^ y) & 8 ? 0x506070 : 0x282C30, DRAWMODE_COPY);', (z) => {
    for (let y = 0; y < FORM_H; y += 8)
      for (let x = 0; x < FORM_W; x += 8) z.ZARN_Box(x, y, x + 8, y + 8, (x ^ y) & 8 ? 0x506070 : 0x282C30, 1);
  }),
  gradient: (P) => P.call('ZARN_ShadeBox', arg(0), arg(0), arg(FORM_W), arg(FORM_H), colourArg(0x203040),
    colourArg(0x602040), colourArg(0xC0C0C0), colourArg(0x000000)),
  black: () => {},
};

// The values the call takes, from the form's: each number clamped to its
// argument's range (the unclipped figures fitted inside the buffer), texture
// coordinates in quarter texels. The fields show where these differ from
// what was typed.
function usedValues(fn, args) {
  const a = { ...args };
  // The unclipped outline keeps its whole figure in the buffer.
  const nc = fn === 'ZARN_FilledEllipseNC' || (fn === 'ZARN_OpenEllipseFX' && a.unclipped);
  if (nc) {
    a.cx = clamp(a.cx, [0, FORM_W - 1]); a.cy = clamp(a.cy, [0, FORM_H - 1]);
    a.rx = clamp(a.rx, [0, Math.min(a.cx, FORM_W - 1 - a.cx)]);
    a.ry = clamp(a.ry, [0, Math.min(a.cy, FORM_H - 1 - a.cy)]);
  }
  const recolour = ((a.options ?? 0) & ~3) === TEXMODE_RECOLOUR || ((a.options ?? 0) & ~3) === TEXMODE_RECOLOUR_ROWS;
  for (const name of Object.keys(a)) {
    const k = kindOf(fn, name);
    if (k.kind === 'int' || (k.kind === 'param' && !recolour)) a[name] = clamp(a[name], k.range);
    if (k.kind === 'fixed16') a[name] = clamp(a[name] * 4, [k.range[0] * 4, k.range[1] * 4 + 3]) / 4;
  }
  return a;
}

// state: { fn, layout, srcLayout, vp: [x1, y1, x2, y2], alpha, background, args: {name: value} }
function buildDrawing(z, exportsList, state) {
  const fn = state.fn;
  const info = exportsList.get(fn);
  const P = new CProgram(z);
  const canvas = P.buffer('canvas', FORM_W, FORM_H, state.layout);
  P.call('ZARN_Init_Lib');
  if (fn === 'ZARN_BlitFX') {
    P.comment('the plain loops, as in the browser, which has no MMX');
    P.call('ZARN_SetMMXState', arg(0));
  }
  let tex = null;
  if (needsTexture(fn)) {
    tex = P.buffer('texture', TEX, TEX, /Blit/.test(fn) ? state.srcLayout : state.layout);
    drawTexture(P, tex);
  }
  P.setBuffer(canvas);
  P.call('ZARN_SetBufferViewPort', arg(0), arg(0), arg(FORM_W), arg(FORM_H));
  BACKGROUNDS[state.background](P);
  const [vx1, vy1, vx2, vy2] = state.vp;
  if (vx1 !== 0 || vy1 !== 0 || vx2 !== FORM_W || vy2 !== FORM_H)
    P.call('ZARN_SetBufferViewPort', arg(vx1), arg(vy1), arg(vx2), arg(vy2));
  P.call('ZARN_SetInkAlpha', arg(state.alpha));
  if (tex) P.setSrcBuffer(tex);

  const a = usedValues(fn, state.args);
  const texMode = (a.options ?? 0) & ~3;
  let rows = null;
  if (/T$/.test(fn) && texMode === TEXMODE_RECOLOUR_ROWS)
    rows = P.table('rows', FORM_H, (i) => ((i * 5) << 16) | (255 - i * 5), '(uint32_t)(i * 5) << 16 | (uint32_t)(255 - i * 5)');

  const args = info.params.map((p) => {
    const k = kindOf(fn, p.name);
    const v = a[p.name];
    switch (k.kind) {
      case 'fixed': return arg(k.value);
      case 'pixel': return pixelArg(z, v);
      case 'fxcolour': return a.unclipped ? pixelArg(z, v) : colourArg(v);
      case 'colour': return colourArg(v);
      case 'enum': {
        if (!k.outline) return arg(v, nameOf(k.items, v));
        const base = v & ~1;
        if (!(v & 1)) return arg(v, nameOf(k.items, base));
        return arg(v, base === 0 ? 'DRAWMODE_COPY' : nameOf(k.items, base) + ' | 1');
      }
      case 'texoptions': return arg(v, nameOf(k.items, v & ~1) + (v & 1 ? ' | TEXOPT_KEY' : ''));
      case 'keyonly': return arg(v ? 1 : 0, v ? 'TEXOPT_KEY' : '0');
      case 'flag': return arg(v ? 1 : 0);
      case 'param':
        if (rows) return arg(rows.ptr, '(intptr_t)rows');
        if (texMode === TEXMODE_RECOLOUR) return colourArg(v);
        return arg(v);
      case 'fixed16': {
        const f = Math.round(v * 65536);
        return arg(f, f % 65536 === 0 && f !== 0 ? `${f / 65536} << 16` : String(f));
      }
      default: return arg(v);
    }
  });
  P.call(fn, ...args);
  return { P, canvas, tex };
}

// ---- Display and readout --------------------------------------------------

// A canvas that shows a library buffer; `source()` gives { ptr, width,
// height, pitch, type } of what it shows now.
class View {
  constructor(z, canvas, source) {
    this.z = z;
    this.canvas = canvas;
    this.source = source;
    this.ctx = canvas.getContext('2d');
    this.image = null;
    canvas.addEventListener('mousemove', (e) => this.hover(e));
    canvas.addEventListener('mouseleave', () => readout(null));
  }

  show() {
    const s = this.source();
    if (!s) return;
    if (this.canvas.width !== s.width || this.canvas.height !== s.height) {
      this.canvas.width = s.width;
      this.canvas.height = s.height;
    }
    if (!this.image || this.image.width !== s.width || this.image.height !== s.height)
      this.image = this.ctx.createImageData(s.width, s.height);
    imageToRGBA(this.z, { address: s.ptr, width: s.width, height: s.height, pitch: s.pitch, layout: s.type }, this.image.data);
    this.ctx.putImageData(this.image, 0, 0);
  }

  hover(e) {
    const s = this.source();
    if (!s) return;
    const r = this.canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * s.width / r.width);
    const y = Math.floor((e.clientY - r.top) * s.height / r.height);
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return readout(null);
    readout(describePixel(this.z, s, x, y));
  }
}

function describePixel(z, s, x, y) {
  const layout = layoutOf(s.type);
  const at = s.ptr + y * s.pitch + x * layout.bpp;
  const bytes = Array.from(new Uint8Array(z.memory.buffer, at, layout.bpp));
  const hb = bytes.map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join(' ');
  let stored = '';
  if (layout.bpp === 2) stored = ` = word ${hex(bytes[0] | (bytes[1] << 8), 4)}`;
  if (layout.bpp === 4) stored = ` = word ${hex(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24), 8)}`;
  z.ZARN_SetBuffer(s.ptr, s.pitch, s.type);
  z.ZARN_SetBufferViewPort(0, 0, s.width, s.height);
  const word = z.ZARN_Point(x, y);
  return { x, y, layout: layout.name, text: `(${x}, ${y}) ${layout.name}: bytes ${hb}${stored}; ZARN_Point = ${hex(word, 6)}`, word };
}

function readout(info) {
  const box = $('#readout');
  if (!info) { box.textContent = 'Point at a pixel of any picture to read it.'; return; }
  box.textContent = info.text;
  const sw = $('#readout-swatch');
  if (sw) sw.style.background = '#' + (info.word & 0xFFFFFF).toString(16).padStart(6, '0');
}

// ---- Forms ----------------------------------------------------------------

function layoutSelect(value, onChange, label = 'layout') {
  const s = el('select', { 'aria-label': label });
  for (const l of LAYOUTS) s.append(el('option', { value: l.type, text: `${l.name} (${l.type})` }));
  s.value = value;
  s.addEventListener('change', () => onChange(Number(s.value)));
  return s;
}

function field(label, control, note) {
  const noteBox = el('span', { class: 'range', text: note || '' });
  if (control.bindNote) control.bindNote(noteBox, note || '');
  return el('label', { class: 'field' }, el('span', { class: 'name', text: label }), control, noteBox);
}

let notes = 0;
// Points an input at its field's note, which says what the call uses.
function describedBy(input, box) {
  box.id = box.id || `note-${++notes}`;
  input.setAttribute('aria-describedby', box.id);
}

// A number input. Its note in the field says the range and, when the value
// typed is out of range, not a number or not one the call can take, marks
// the input invalid and says the value the call uses instead (`used`).
function numberInput(value, range, onChange, { step = 1, used = (v) => clamp(v, range) } = {}) {
  const [lo, hi] = range;
  const i = el('input', { type: 'number', min: lo, max: hi, step, value });
  let noteBox = null, note = '';
  const status = () => {
    const typed = i.value.trim() === '' ? NaN : Number(i.value);
    const u = used(typed);
    const bad = !(u === typed);
    i.setAttribute('aria-invalid', bad ? 'true' : 'false');
    i.setCustomValidity(bad ? `the call uses ${u}` : '');
    if (noteBox) {
      noteBox.classList.toggle('invalid', bad);
      noteBox.textContent = bad ? `${note}: ${Number.isFinite(typed) ? `${typed} is out of range` : 'not a number'}` +
        `, the call uses ${u}` : note;
      if (bad && Number.isFinite(typed) && typed >= lo && typed <= hi) noteBox.textContent = `${note}: the call uses ${u}`;
    }
    return typed;
  };
  i.bindNote = (box, text) => {
    noteBox = box;
    note = text;
    describedBy(i, box);
    status();
  };
  i.addEventListener('input', () => onChange(status()));
  // Another field may change what this one's value becomes (an unclipped
  // figure's radius follows its centre).
  i.refresh = status;
  return i;
}

// A colour picker and its text. Text that is not a colour word (0x and one
// to six hex digits) marks the field invalid, and the note says the word the
// call keeps using.
function colourInput(value, onChange) {
  const wrap = el('span', { class: 'colour' });
  const pick = el('input', { type: 'color', value: '#' + value.toString(16).padStart(6, '0'), 'aria-label': 'pick a colour' });
  const text = el('input', { type: 'text', value: hex(value, 6), size: 8, pattern: '0x[0-9A-Fa-f]{1,6}' });
  let current = value, noteBox = null, note = '';
  const status = () => {
    const ok = /^0x[0-9A-Fa-f]{1,6}$/.test(text.value.trim());
    text.setAttribute('aria-invalid', ok ? 'false' : 'true');
    if (noteBox) {
      noteBox.classList.toggle('invalid', !ok);
      noteBox.textContent = ok ? note : `${note}: not 0xRRGGBB, the call uses ${hex(current, 6)}`;
    }
    return ok;
  };
  pick.addEventListener('input', () => {
    current = parseInt(pick.value.slice(1), 16);
    text.value = hex(current, 6);
    status();
    onChange(current);
  });
  text.addEventListener('input', () => {
    if (!status()) return;
    current = parseInt(text.value, 16);
    pick.value = '#' + current.toString(16).padStart(6, '0');
    onChange(current);
  });
  wrap.bindNote = (box, t) => {
    noteBox = box;
    note = t;
    describedBy(text, box);
    status();
  };
  wrap.append(pick, text);
  return wrap;
}

function enumSelect(items, value, onChange) {
  const s = el('select');
  for (const [code, name] of items) s.append(el('option', { value: code, text: `${name} (${code})` }));
  s.value = value;
  s.addEventListener('change', () => onChange(Number(s.value)));
  return s;
}

function checkbox(checked, onChange) {
  const c = el('input', { type: 'checkbox' });
  c.checked = !!checked;
  c.addEventListener('change', () => onChange(c.checked));
  return c;
}

// A select for the mode without bit 0 and a checkbox for bit 0, both
// changing the value `now()` gives; `onMode` runs after a mode is picked.
function modeAndBit0(items, v, label, now, set, onMode = () => {}) {
  const sel = enumSelect(items, v & ~1, (m) => { set(m | (now() & 1)); onMode(); });
  const bit = checkbox(v & 1, (on) => set((now() & ~1) | (on ? 1 : 0)));
  return el('span', {}, sel, el('span', { text: ` ${label} ` }), bit);
}

function freshState(fn, exportsList, layout = 1) {
  const args = {};
  for (const p of exportsList.get(fn).params) args[p.name] = defaultOf(fn, p.name, kindOf(fn, p.name));
  return { fn, layout, srcLayout: layout, vp: [0, 0, FORM_W, FORM_H], alpha: 160, background: 'checker', args };
}

class FamilyForm {
  constructor(z, exportsList, family) {
    this.z = z;
    this.exports = exportsList;
    this.family = family;
    this.state = freshState(family.funcs[0], exportsList);
    this.drawing = null;
    this.root = el('section', { class: 'family', id: 'family-' + family.id });
    this.controls = el('form', { class: 'controls' });
    this.controls.addEventListener('submit', (e) => e.preventDefault());
    this.canvas = el('canvas', { class: 'zoomed', width: FORM_W, height: FORM_H, role: 'img',
      'aria-label': `${family.title}: the call's result`,
      style: `width:${FORM_W * FORM_ZOOM}px;height:${FORM_H * FORM_ZOOM}px` });
    this.overlay = el('div', { class: 'viewport-mark' });
    this.code = el('pre', { class: 'c-code' });
    this.call = el('pre', { class: 'c-call' });
    const copy = el('button', { type: 'button', text: 'Copy the C program' });
    copy.addEventListener('click', () => navigator.clipboard?.writeText(this.code.textContent));
    const stage = el('div', { class: 'stage' }, this.canvas, this.overlay);
    // The source buffer as the call left it: the move, add and subtract
    // effects write it too.
    this.srcCanvas = el('canvas', { class: 'zoomed source', width: TEX, height: TEX, role: 'img',
      'aria-label': `${family.title}: the source buffer after the call`,
      style: `width:${TEX * 3}px;height:${TEX * 3}px` });
    const srcBox = el('div', { class: 'source-box' }, el('div', { class: 'code-head', text: 'The source buffer after the call' }),
      this.srcCanvas);
    srcBox.hidden = !family.funcs.some(needsTexture);
    this.root.append(el('h3', { text: family.title }),
      el('div', { class: 'family-body' }, this.controls, el('div', {}, stage, srcBox),
        el('div', { class: 'code' }, el('div', { class: 'code-head', text: 'The call' }), this.call,
          el('div', { class: 'code-head' }, 'The whole program ', copy), this.code)));
    this.view = new View(z, this.canvas, () => this.drawing && {
      ptr: this.drawing.canvas.ptr, width: FORM_W, height: FORM_H, pitch: this.drawing.canvas.pitch, type: this.drawing.canvas.type });
    this.srcView = new View(z, this.srcCanvas, () => this.drawing && this.drawing.tex && {
      ptr: this.drawing.tex.ptr, width: TEX, height: TEX, pitch: this.drawing.tex.pitch, type: this.drawing.tex.type });
    this.renderControls();
    this.draw();
  }

  renderControls() {
    const st = this.state;
    const c = this.controls;
    c.replaceChildren();
    const redraw = () => this.draw();
    if (this.family.funcs.length > 1) {
      const s = el('select', { class: 'fn-select' });
      for (const f of this.family.funcs) s.append(el('option', { value: f, text: f }));
      s.value = st.fn;
      s.addEventListener('change', () => {
        this.state = { ...freshState(s.value, this.exports, st.layout), vp: st.vp, alpha: st.alpha, background: st.background };
        this.renderControls();
        this.draw();
      });
      c.append(field('function', s));
    } else {
      c.append(field('function', el('code', { text: st.fn })));
    }
    const info = this.exports.get(st.fn);
    c.append(el('p', { class: 'doc', text: info.doc }));
    this.numbers = [];
    const used = (name) => ({ used: (t) => usedValues(st.fn, { ...st.args, [name]: t })[name] });
    for (const p of info.params) {
      const k = kindOf(st.fn, p.name);
      const set = (v) => { st.args[p.name] = v; redraw(); };
      const v = st.args[p.name];
      let control, note = '';
      switch (k.kind) {
        case 'fixed': continue;
        case 'pixel': control = colourInput(v, set); note = 'RGBForBuffer'; break;
        case 'fxcolour': control = colourInput(v, set); note = 'word; pixel if unclipped'; break;
        case 'colour': control = colourInput(v, set); note = 'colour word'; break;
        case 'enum':
          if (k.outline) control = modeAndBit0(k.items, v, 'outline', () => st.args[p.name], set);
          else control = enumSelect(k.items, v, set);
          break;
        case 'texoptions':
          // The param field's meaning follows the mode.
          control = modeAndBit0(k.items, v, 'key', () => st.args[p.name], set, () => this.renderControls());
          break;
        case 'keyonly': control = checkbox(v, (on) => set(on ? 1 : 0)); note = 'TEXOPT_KEY'; break;
        case 'flag': control = checkbox(v, (on) => { set(on ? 1 : 0); }); break;
        case 'param': {
          const mode = st.args.options & ~3;
          if (mode === TEXMODE_RECOLOUR_ROWS) { control = el('code', { text: 'rows' }); note = 'a colour word per row'; }
          else if (mode === TEXMODE_RECOLOUR) {
            if (v > 0xFFFFFF || v < 0x100) st.args[p.name] = v = 0xFF40C0;
            control = colourInput(v, set); note = 'colour word';
          } else {
            if (v > k.range[1]) st.args[p.name] = v = 128;
            control = numberInput(v, k.range, set, used(p.name)); note = `weight /256 (${k.range[0]}..${k.range[1]})`;
          }
          break;
        }
        case 'fixed16':
          // The call takes quarter texels in 16.16, as buildDrawing converts them.
          control = numberInput(v, k.range, set, { step: 0.25, ...used(p.name) });
          note = `texels, 16.16 (${k.range[0]}..${k.range[1]})`;
          break;
        default: control = numberInput(v, k.range, set, used(p.name)); note = `${k.range[0]}..${k.range[1]}`;
      }
      if (control.refresh) this.numbers.push(control);
      c.append(field(p.name, control, note));
    }
    const common = el('fieldset', { class: 'common' }, el('legend', { text: 'buffer' }));
    common.append(field('layout', layoutSelect(st.layout, (t) => {
      st.layout = t;
      if (st.fn !== 'ZARN_Blit' && st.fn !== 'ZARN_BlitFX') st.srcLayout = t;
      redraw();
    })));
    if (/Blit/.test(st.fn)) common.append(field('source layout', layoutSelect(st.srcLayout, (t) => { st.srcLayout = t; redraw(); }, 'source layout')));
    const vpNames = ['view x1', 'view y1', 'view x2', 'view y2'];
    const vpRanges = [[0, FORM_W], [0, FORM_H], [0, FORM_W], [0, FORM_H]];
    vpNames.forEach((n, i) => common.append(field(n, numberInput(st.vp[i], vpRanges[i], (v) => {
      st.vp[i] = clamp(v, vpRanges[i]); redraw();
    }), `${vpRanges[i][0]}..${vpRanges[i][1]}`)));
    common.append(field('ink alpha', numberInput(st.alpha, [0, 255], (v) => { st.alpha = clamp(v, [0, 255]); redraw(); }), '0..255'));
    const bg = el('select');
    for (const b of Object.keys(BACKGROUNDS)) bg.append(el('option', { value: b, text: b }));
    bg.value = st.background;
    bg.addEventListener('change', () => { st.background = bg.value; redraw(); });
    common.append(field('background', bg));
    c.append(common);
  }

  draw() {
    if (this.drawing) this.drawing.P.free();
    this.drawing = buildDrawing(this.z, this.exports, this.state);
    for (const n of this.numbers) n.refresh();
    const layout = layoutOf(this.state.layout).name;
    this.canvas.setAttribute('aria-label', `${this.state.fn} drawn on a ${FORM_W} by ${FORM_H} ${layout} buffer, ` +
      `shown ${FORM_ZOOM} times enlarged`);
    this.view.show();
    this.srcView.show();
    const text = this.drawing.P.text();
    this.code.textContent = text;
    this.call.textContent = this.drawing.P.lines[this.drawing.P.lines.length - 1];
    const [x1, y1, x2, y2] = this.state.vp;
    const lo = [Math.min(x1, x2), Math.min(y1, y2)], hi = [Math.max(x1, x2), Math.max(y1, y2)];
    Object.assign(this.overlay.style, { left: lo[0] * FORM_ZOOM + 'px', top: lo[1] * FORM_ZOOM + 'px',
      width: (hi[0] - lo[0]) * FORM_ZOOM + 'px', height: (hi[1] - lo[1]) * FORM_ZOOM + 'px' });
  }
}

// ---- Live scene and gallery -----------------------------------------------

function startLive(z) {
  let type = 4;
  let ptr = 0;
  const canvas = $('#live');
  const view = new View(z, canvas, () => ptr && { ptr, width: LIVE_W, height: LIVE_H, pitch: LIVE_W * layoutOf(type).bpp, type });
  const picker = $('#live-layout');
  picker.replaceChildren(layoutSelect(type, (t) => { type = t; }, 'live scene layout'));
  const fpsBox = $('#fps');
  // The frame rate follows the display; the library's own time per frame
  // (the scene's calls, without the conversion for the canvas) is what the
  // module changes, so it is shown beside it and kept in data-live-draw-ms.
  let frames = 0, since = performance.now(), drawing = 0;
  const t0 = performance.now();
  function frame(now) {
    const t = FROZEN_TIME ?? Math.round(now - t0);
    const d0 = performance.now();
    ptr = z.module._playground_live_frame(type, LIVE_W, LIVE_H, t);
    drawing += performance.now() - d0;
    view.show();
    ++frames;
    if (now - since >= 500) {
      const ms = drawing / frames;
      fpsBox.textContent = `${(frames * 1000 / (now - since)).toFixed(1)} frames per second; ` +
        `the ${z.flavour === 'simd' ? 'SIMD' : 'plain'} module draws one in ${ms.toFixed(2)} ms`;
      document.documentElement.dataset.liveDrawMs = ms.toFixed(3);
      frames = 0;
      drawing = 0;
      since = now;
    }
    document.documentElement.dataset.liveFrames = String(Number(document.documentElement.dataset.liveFrames || 0) + 1);
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
}

function galleryImage(z, type) {
  const info = new Int32Array(z.memory.buffer, z.module._playground_gallery(type), 4);
  return { ptr: info[0], width: info[1], height: info[2], pitch: info[3], type };
}

function startGallery(z) {
  let image = null;
  const view = new View(z, $('#gallery'), () => image);
  const draw = (type) => {
    image = galleryImage(z, type);
    view.show();
    $('#gallery').setAttribute('aria-label', `The gallery in layout ${layoutOf(type).name}: a captioned tile for each ` +
      'drawing family, drawn by Zarn');
  };
  $('#gallery-layout').replaceChildren(layoutSelect(1, draw, 'gallery layout'));
  draw(1);
}

// ---- The browser test's hooks (?check=1) ----------------------------------

async function runChecks(z, exportsList) {
  const lines = [];
  for (const l of LAYOUTS) {
    const g = galleryImage(z, l.type);
    lines.push(`${l.name} ${await sha256Hex(new Uint8Array(z.memory.buffer, g.ptr, g.pitch * g.height).slice())}`);
  }
  $('#zarn-hashes').textContent = lines.join('\n') + '\n';

  // Every form's function at its defaults, the textured quad in every
  // texture mode with and without the key, every blit effect and the
  // dispatchers' outlines, in each layout: the test builds the printed C
  // natively and compares the bytes.
  const cases = [];
  for (const fam of FAMILIES) for (const fn of fam.funcs) cases.push({ fn, args: {} });
  for (const [mode] of TEX_MODES) for (const key of [0, 1]) cases.push({ fn: 'ZARN_QuadT', args: { options: mode | key, param: mode === TEXMODE_RECOLOUR ? 0xFF40C0 : 160 } });
  for (const [effect] of EFFECTS) cases.push({ fn: 'ZARN_BlitFX', args: { effect } });
  cases.push({ fn: 'ZARN_Ellipse', args: { mode: 1 } }, { fn: 'ZARN_Circle', args: { mode: 16 | 1 } });
  const programs = [];
  for (const c of cases) {
    for (const l of LAYOUTS) {
      const st = freshState(c.fn, exportsList, l.type);
      Object.assign(st.args, c.args);
      if (c.fn === 'ZARN_Blit') st.srcLayout = l.type === 1 ? 3 : l.type === 2 ? 2 : l.type === 4 ? 1 : 3;
      const d = buildDrawing(z, exportsList, st);
      const b = d.canvas;
      const bytes = b.pitch * b.height;
      programs.push({ fn: c.fn, layout: l.name, bytes, sha256: await sha256Hex(new Uint8Array(z.memory.buffer, b.ptr, bytes).slice()),
        program: d.P.text() });
      d.P.free();
    }
  }
  $('#zarn-programs').textContent = JSON.stringify(programs);
}

// The playground's own module in both flavours: the library with the
// gallery and the live scene. ?module=plain or ?module=simd picks one.
const MODULES = { plain: new URL('zarn-playground-plain.mjs', location.href), simd: new URL('zarn-playground-simd.mjs', location.href) };

function showModule(z) {
  const why = z.flavour === 'simd' ? 'this browser validates WebAssembly SIMD'
    : simdSupported() ? 'chosen with ?module=plain' : 'this browser does not validate WebAssembly SIMD';
  $('#module').textContent = `Running the ${z.flavour === 'simd' ? 'SIMD' : 'plain'} module (${why}).`;
  document.documentElement.dataset.module = z.flavour;
}

async function main() {
  const z = await load({ flavour: params.get('module') ?? 'auto', modules: MODULES });
  showModule(z);
  const exportsList = await readExports();
  $('#export-count').textContent = String(exportsList.size);
  if (CHECK) {
    try {
      await runChecks(z, exportsList);
    } catch (e) {
      $('#zarn-hashes').textContent = 'error: ' + e;
      throw e;
    }
  }
  startLive(z);
  startGallery(z);
  const forms = $('#forms');
  const tabs = $('#family-tabs');
  const shown = [];
  for (const fam of FAMILIES) {
    const f = new FamilyForm(z, exportsList, fam);
    forms.append(f.root);
    shown.push(f.root);
    const b = el('button', { type: 'button', text: fam.title, 'data-family': fam.id });
    b.addEventListener('click', () => {
      for (const r of shown) r.hidden = r !== f.root;
      for (const t of tabs.children) t.classList.toggle('active', t === b);
    });
    tabs.append(b);
  }
  tabs.firstChild.click();
  readout(null);
  document.documentElement.dataset.ready = '1';
}

main().catch((e) => {
  $('#status').textContent = 'The playground failed to start: ' + e;
  console.error(e);
});
