// SPDX-License-Identifier: MIT
// A drawing as a list of library calls that runs in the wasm module and
// prints as the equivalent C program: both come from the one list, so the C
// printed draws the same bytes natively. The calls go through the npm
// package's raw layer; the buffers are its Surfaces.
import { Surface } from './zarn/index.js';

export const LAYOUTS = [
  { type: 1, name: 'rgb565', c: 'BUFTYPE_RGB565', bpp: 2, ctype: 'uint16_t' },
  { type: 2, name: 'rgb555', c: 'BUFTYPE_RGB555', bpp: 2, ctype: 'uint16_t' },
  { type: 3, name: 'rgb24', c: 'BUFTYPE_RGB24', bpp: 3, ctype: 'uint8_t' },
  { type: 4, name: 'rgb32', c: 'BUFTYPE_RGB32', bpp: 4, ctype: 'uint32_t' },
];
export const layoutOf = (type) => LAYOUTS.find((l) => l.type === type);

export const hex = (v, digits) => '0x' + (v >>> 0).toString(16).toUpperCase().padStart(digits, '0');

// An argument: its value for the module and its C text.
export const arg = (v, c) => ({ v, c: c === undefined ? String(v) : c });
export const colourArg = (v) => arg(v >>> 0, hex(v, 6));
// A colour word as a pixel value of the destination.
export const pixelArg = (z, v) => arg(z.RGBForBuffer(v, 0), `RGBForBuffer(${hex(v, 6)}, 0)`);

export class CProgram {
  constructor(z) {
    this.z = z;
    this.decls = [];
    this.lines = [];
    this.allocs = [];
    this.surfaces = [];
  }

  // A zeroed pixel buffer, declared as a static array of the layout's pixels.
  buffer(name, width, height, type) {
    const layout = layoutOf(type);
    const surface = new Surface(this.z, width, height, type);
    this.surfaces.push(surface);
    const cols = layout.bpp === 3 ? `${width} * 3` : String(width);
    this.decls.push(`static ${layout.ctype} ${name}[${height}][${cols}]; /* ${layout.c} */`);
    return { name, ptr: surface.address, width, height, pitch: surface.pitch, type, layout, surface };
  }

  // A table of colour words filled by a loop; `value(i)` and `cExpr` (in i)
  // must compute the same word.
  table(name, count, value, cExpr) {
    const ptr = this.alloc(count * 4);
    const words = new Uint32Array(this.z.memory.buffer, ptr, count);
    for (let i = 0; i < count; ++i) words[i] = value(i) >>> 0;
    this.decls.push(`static uint32_t ${name}[${count}];`);
    this.lines.push(`for (int i = 0; i < ${count}; ++i) ${name}[i] = ${cExpr};`);
    return { name, ptr };
  }

  alloc(bytes) {
    const ptr = this.z.alloc(bytes);
    this.allocs.push(ptr);
    return ptr;
  }

  free() {
    for (const p of this.allocs) this.z.free(p);
    for (const s of this.surfaces) s.free();
    this.allocs = [];
    this.surfaces = [];
  }

  comment(text) {
    this.lines.push(`/* ${text} */`);
  }

  // Calls `name` with `args` (arg() values) and records the C call.
  call(name, ...args) {
    const f = this.z[name];
    if (!f) throw new Error('no export ' + name);
    const r = f(...args.map((a) => a.v));
    this.lines.push(`${name}(${args.map((a) => a.c).join(', ')});`);
    return r;
  }

  // Runs `body` (which draws through raw calls, unrecorded) and records the
  // C loop `cText` that does the same.
  loop(cText, body) {
    body(this.z);
    this.lines.push(...cText.split('\n'));
  }

  // Hands `buf` to a setter of the destination or source buffer.
  useBuffer(setter, buf) {
    this.call(setter, arg(buf.ptr, buf.name), arg(buf.pitch, `sizeof ${buf.name}[0]`), arg(buf.type, buf.layout.c));
  }

  setBuffer(buf) {
    this.useBuffer('ZARN_SetBuffer', buf);
  }

  setSrcBuffer(buf) {
    this.useBuffer('ZARN_SetSrcBuffer', buf);
  }

  text() {
    const body = this.lines.map((l) => '    ' + l).join('\n');
    return [
      '#include <stdint.h>',
      '#include <zarn.h>',
      '',
      ...this.decls,
      '',
      'int main(void) {',
      body,
      '    return 0;',
      '}',
      '',
    ].join('\n');
  }
}

export async function sha256Hex(bytes) {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}
