// SPDX-License-Identifier: MIT
// Zarn for JavaScript. Two layers over the wasm32 build:
//   - raw: `await load()` gives every export of include/zarn.h's export list
//     under its C name, taking and returning numbers, the named constants,
//     `memory`, `alloc(bytes)` and `free(address)`;
//   - thin: Surface (pixels in wasm memory) and Context, and `strict`, the
//     same exports with every argument checked before the call.
// Neither changes what a call draws: both call the same exports.
import { CONSTANTS, EXPORTS, VERSION } from './dist/exports.js';

export { VERSION };

const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

// (func (result v128) i32.const 0 i8x16.splat): valid only where the engine
// has WebAssembly SIMD.
const SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 8, 1, 6, 0,
  65, 0, 253, 15, 11]);

/** True where WebAssembly.validate accepts a SIMD probe: load() then picks the SIMD module. */
export function simdSupported() {
  return WebAssembly.validate(SIMD_PROBE);
}

async function readBytes(url) {
  if (isNode && url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`zarn: cannot fetch ${url}: HTTP ${response.status}`);
  return response.arrayBuffer();
}

const FLAVOURS = ['plain', 'simd'];
// wasm returns every 32-bit result signed; addresses and unsigned results
// read as C's values.
const unsignedResult = (type) => type.includes('*') || /^(uint\d+_t|unsigned|size_t|uintptr_t)$/.test(type);
const raws = new WeakSet();

/**
 * Loads a module and returns its raw layer. options.flavour: 'auto' (the SIMD
 * module where the engine validates SIMD, else the plain one), 'simd' or
 * 'plain'. options.modules: { plain, simd }, URLs of other builds' glue
 * (.mjs, with the .wasm of the same name beside it), as the playground's.
 */
export async function load(options = {}) {
  const flavour = options.flavour ?? 'auto';
  if (flavour !== 'auto' && !FLAVOURS.includes(flavour))
    throw new TypeError(`zarn: flavour must be 'auto', 'simd' or 'plain', not ${String(flavour)}`);
  const chosen = flavour === 'auto' ? (simdSupported() ? 'simd' : 'plain') : flavour;
  if (chosen === 'simd' && !simdSupported()) throw new Error('zarn: this engine does not validate WebAssembly SIMD');
  const glue = new URL(options.modules?.[chosen] ?? `./dist/zarn-${chosen}.mjs`, import.meta.url);
  const wasm = new URL(glue.href.replace(/\.mjs$/, '.wasm'));
  const [{ default: factory }, bytes] = await Promise.all([import(glue.href), readBytes(wasm)]);
  let instance, fail;
  const failed = new Promise((_, reject) => { fail = reject; });
  const module = await Promise.race([failed, factory({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(bytes, imports).then((r) => {
        instance = r.instance;
        receive(r.instance, r.module);
      }, fail);
      return {};
    },
  })]);
  const memory = Object.values(instance.exports).find((e) => e instanceof WebAssembly.Memory);
  const z = { flavour: chosen, module, memory, VERSION };
  for (const e of EXPORTS) {
    const f = module['_' + e.name];
    if (typeof f !== 'function') throw new Error(`zarn: the module lacks ${e.name}`);
    z[e.name] = unsignedResult(e.result) ? (...args) => f(...args) >>> 0 : f;
  }
  Object.assign(z, CONSTANTS);
  z.alloc = (bytes) => {
    if (!Number.isInteger(bytes) || bytes < 0 || bytes > 0x7FFFFFFF)
      throw new RangeError(`zarn: alloc takes a byte count 0..2147483647, not ${describe(bytes)}`);
    const address = module._malloc(bytes) >>> 0;
    if (address === 0 && bytes !== 0) throw new RangeError(`zarn: no room for ${bytes} bytes in wasm memory`);
    return address;
  };
  z.free = (address) => module._free(address);
  z.strict = strictLayer(z);
  raws.add(z);
  return z;
}

// ---- Argument checks --------------------------------------------------------

function describe(v) {
  if (typeof v === 'string') return JSON.stringify(v);
  if (typeof v === 'object' && v !== null) return v.constructor?.name ?? 'an object';
  return String(v);
}

const RANGES = {
  int32: [-0x80000000, 0x7FFFFFFF, 'int32_t'],
  uint32: [0, 0xFFFFFFFF, 'uint32_t'],
  int16: [-0x8000, 0x7FFF, 'int16_t'],
  uint16: [0, 0xFFFF, 'uint16_t'],
  int8: [-0x80, 0x7F, 'int8_t'],
  uint8: [0, 0xFF, 'uint8_t'],
  intptr: [-0x80000000, 0xFFFFFFFF, 'intptr_t'],
  pointer: [0, 0xFFFFFFFF, 'an address'],
};

function checkInteger(where, name, v, kind) {
  const [lo, hi, cName] = RANGES[kind];
  if (typeof v !== 'number' || !Number.isInteger(v))
    throw new TypeError(`${where}: ${name} must be an integer (${cName}), not ${describe(v)}`);
  if (v < lo || v > hi) throw new RangeError(`${where}: ${name} = ${v} is outside ${cName}'s range ${lo}..${hi}`);
  return v;
}

// Every export with its arguments checked: each must be an integer of its C
// type; a Surface or Context may stand for an address.
function strictLayer(z) {
  const strict = {};
  for (const e of EXPORTS) {
    const f = z[e.name];
    const params = e.params;
    strict[e.name] = (...args) => {
      if (args.length !== params.length)
        throw new TypeError(`${e.name} takes ${params.length} arguments (${params.map((p) => p[0]).join(', ')}), not ${args.length}`);
      for (let i = 0; i < params.length; ++i) {
        const [name, kind] = params[i];
        let v = args[i];
        if ((kind === 'pointer' || kind === 'intptr') && v instanceof Owned) v = args[i] = Owned.addressIn(z, v, `${e.name}: ${name}`);
        checkInteger(e.name, name, v, kind);
      }
      return f(...args);
    };
  }
  return strict;
}

function checkRaw(z, what) {
  if (!raws.has(z)) throw new TypeError(`zarn: ${what} takes the object load() returns as its first argument`);
}

function positiveInteger(what, v) {
  if (typeof v !== 'number' || !Number.isInteger(v) || v <= 0)
    throw new RangeError(`zarn: ${what} must be a positive integer, not ${describe(v)}`);
}

function checkCoordinate(what, v) {
  if (typeof v !== 'number' || !Number.isInteger(v)) throw new TypeError(`zarn: ${what} must be an integer, not ${describe(v)}`);
}

// ---- Surface ----------------------------------------------------------------

/** Bytes per pixel of each BufferType code. */
export const LAYOUT_BYTES = Object.freeze({ 1: 2, 2: 2, 3: 3, 4: 4 });
const LAYOUT_NAMES = Object.freeze({ 1: 'BUFTYPE_RGB565', 2: 'BUFTYPE_RGB555', 3: 'BUFTYPE_RGB24', 4: 'BUFTYPE_RGB32' });

const dispose = Symbol.dispose ?? Symbol.for('Symbol.dispose');

// The backstop for objects dropped without free(): their memory goes back to
// the module once they are collected.
const released = new FinalizationRegistry((held) => held.release());

const live = Symbol('live');

/** What Surface and Context share: memory in the module that they own and free once. */
class Owned {
  #z; #address; #held; #what;

  constructor(z, address, what, release) {
    this.#z = z;
    this.#address = address;
    this.#what = what;
    this.#held = { release };
    released.register(this, this.#held, this);
  }

  // The module, or an error if the memory is gone.
  [live]() {
    if (this.#held === null) throw new Error(`zarn: ${this.#what} already freed`);
    return this.#z;
  }

  // The address of `v` for a call of module `z`, which must own it.
  static addressIn(z, v, where) {
    if (v.#z !== z) throw new TypeError(`${where}: that ${v.#what} belongs to another module from load()`);
    return v.address;
  }

  get freed() { return this.#held === null; }
  /** The address of the object's memory in the module. */
  get address() { this[live](); return this.#address; }

  /** Returns the memory to the module; later use throws. Calling it again does nothing. */
  free() {
    if (this.#held === null) return;
    released.unregister(this);
    this.#held.release();
    this.#held = null;
  }

  [dispose]() { this.free(); }
}

/**
 * A pixel buffer in wasm memory: width × height pixels of one layout, rows
 * `pitch` bytes apart (width × bytes per pixel plus `padding`).
 */
export class Surface extends Owned {
  #address; #width; #height; #layout; #pitch;

  constructor(z, width, height, layout, { padding = 0 } = {}) {
    checkRaw(z, 'new Surface');
    positiveInteger('surface width', width);
    positiveInteger('surface height', height);
    if (!Number.isInteger(layout) || !(layout in LAYOUT_BYTES))
      throw new RangeError(`zarn: layout must be a BufferType code 1..4 (BUFTYPE_RGB565, _RGB555, _RGB24, _RGB32), not ${describe(layout)}`);
    if (typeof padding !== 'number' || !Number.isInteger(padding) || padding < 0)
      throw new RangeError(`zarn: row padding must be a non-negative integer, not ${describe(padding)}`);
    const pitch = width * LAYOUT_BYTES[layout] + padding;
    if (pitch > 0x7FFFFFFF || pitch * height > 0x7FFFFFFF)
      throw new RangeError(`zarn: a ${width} x ${height} surface of ${pitch}-byte rows does not fit in wasm memory`);
    const address = z.alloc(pitch * height);
    new Uint8Array(z.memory.buffer, address, pitch * height).fill(0);
    super(z, address, 'Surface', () => z.free(address));
    this.#address = address;
    this.#width = width;
    this.#height = height;
    this.#layout = layout;
    this.#pitch = pitch;
  }

  /** A new surface holding `rgba` (width × height × 4 bytes, as ImageData holds them) converted to `layout`. */
  static fromRGBA(z, rgba, width, height, layout, options) {
    const s = new Surface(z, width, height, layout, options);
    s.fromRGBA(rgba);
    return s;
  }

  get width() { return this.#width; }
  get height() { return this.#height; }
  get layout() { return this.#layout; }
  get pitch() { return this.#pitch; }
  get bytesPerPixel() { return LAYOUT_BYTES[this.#layout]; }
  get byteLength() { return this.#pitch * this.#height; }

  /** Makes this surface the destination (ZARN_SetBuffer) with a viewport of the whole surface. */
  bindDestination() {
    const z = this[live]();
    z.ZARN_SetBuffer(this.#address, this.#pitch, this.#layout);
    z.ZARN_SetBufferViewPort(0, 0, this.#width, this.#height);
    return this;
  }

  /** Makes this surface the source of textures, strips and blits (ZARN_SetSrcBuffer). */
  bindSource() {
    const z = this[live]();
    z.ZARN_SetSrcBuffer(this.#address, this.#pitch, this.#layout);
    return this;
  }

  /** The surface's bytes, rows and padding, as a view of wasm memory (valid until memory grows). */
  bytes() {
    const z = this[live]();
    return new Uint8Array(z.memory.buffer, this.#address, this.byteLength);
  }

  /**
   * The pixels as words where the layout has them: Uint16Array (16-bit
   * layouts), Uint32Array (RGB32), Uint8Array (RGB24); one row is
   * pitch / BYTES_PER_ELEMENT elements.
   */
  pixels() {
    const z = this[live]();
    const Type = this.#layout === 4 ? Uint32Array : this.#layout === 3 ? Uint8Array : Uint16Array;
    if (this.#pitch % Type.BYTES_PER_ELEMENT !== 0)
      throw new RangeError(`zarn: rows of ${this.#pitch} bytes do not hold whole ${Type.name} elements; use bytes()`);
    return new Type(z.memory.buffer, this.#address, this.byteLength / Type.BYTES_PER_ELEMENT);
  }

  /** The stored value of pixel (x, y): the layout's word, or 0xRRGGBB for RGB24. */
  pixel(x, y) {
    const z = this[live]();
    checkCoordinate('x', x);
    checkCoordinate('y', y);
    if (x < 0 || y < 0 || x >= this.#width || y >= this.#height)
      throw new RangeError(`zarn: pixel (${x}, ${y}) is outside the ${this.#width} x ${this.#height} surface`);
    const b = new Uint8Array(z.memory.buffer, this.#address + y * this.#pitch + x * this.bytesPerPixel, this.bytesPerPixel);
    if (this.#layout === 3) return (b[0] << 16) | (b[1] << 8) | b[2];
    if (this.#layout === 4) return (b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24)) >>> 0;
    return b[0] | (b[1] << 8);
  }

  /** Copies tightly packed pixels (width × height × bytes per pixel) into the rows. */
  write(data) {
    const z = this[live]();
    const row = this.#width * this.bytesPerPixel;
    checkLength(data, row * this.#height, `${this.#width} x ${this.#height} x ${this.bytesPerPixel}`);
    const src = new Uint8Array(data.buffer, data.byteOffset, row * this.#height);
    const heap = new Uint8Array(z.memory.buffer);
    for (let y = 0; y < this.#height; ++y) heap.set(src.subarray(y * row, (y + 1) * row), this.#address + y * this.#pitch);
    return this;
  }

  /**
   * The pixels as RGBA bytes (ImageData's order), each channel widened by
   * repeating its top bits; `out` (a Uint8ClampedArray or Uint8Array of at
   * least width × height × 4 bytes) is filled when given.
   */
  toRGBA(out) {
    const z = this[live]();
    return imageToRGBA(z, { address: this.#address, width: this.#width, height: this.#height, pitch: this.#pitch,
      layout: this.#layout }, out);
  }

  /** An ImageData of the pixels (browsers, and hosts that define ImageData). */
  toImageData() {
    if (typeof ImageData !== 'function') throw new Error('zarn: this host has no ImageData; use toRGBA()');
    return new ImageData(this.toRGBA(), this.#width, this.#height);
  }

  /**
   * Writes RGBA bytes (width × height × 4; alpha ignored) into the layout, each
   * channel cut to its top bits as RGBto656 and RGBto555 do; RGB32's top byte is 0.
   */
  fromRGBA(rgba) {
    const z = this[live]();
    checkLength(rgba, this.#width * this.#height * 4, `${this.#width} x ${this.#height} x 4`);
    const heap = new Uint8Array(z.memory.buffer);
    const type = this.#layout;
    let i = 0;
    for (let y = 0; y < this.#height; ++y) {
      let p = this.#address + y * this.#pitch;
      for (let x = 0; x < this.#width; ++x, i += 4) {
        const r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        if (type === 1 || type === 2) {
          const v = type === 1 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3) : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
          heap[p++] = v & 255; heap[p++] = v >> 8;
        } else if (type === 3) {
          heap[p++] = r; heap[p++] = g; heap[p++] = b;
        } else {
          heap[p++] = b; heap[p++] = g; heap[p++] = r; heap[p++] = 0;
        }
      }
    }
    return this;
  }

}

/**
 * Any pixels in wasm memory ({ address, width, height, pitch, layout }) as
 * RGBA bytes, as Surface.toRGBA gives them: for buffers a build's own code
 * owns, such as the playground's scenes.
 */
export function imageToRGBA(z, { address, width, height, pitch, layout }, out) {
  checkRaw(z, 'imageToRGBA');
  positiveInteger('image width', width);
  positiveInteger('image height', height);
  if (!Number.isInteger(layout) || !(layout in LAYOUT_BYTES))
    throw new RangeError(`zarn: layout must be a BufferType code 1..4, not ${describe(layout)}`);
  if (!Number.isInteger(address) || !Number.isInteger(pitch) || address < 0 || pitch < width * LAYOUT_BYTES[layout] ||
      address + pitch * (height - 1) + width * LAYOUT_BYTES[layout] > z.memory.buffer.byteLength)
    throw new RangeError(`zarn: a ${width} x ${height} image of ${pitch}-byte rows at ${address} is not inside wasm memory`);
  const n = width * height * 4;
  if (out === undefined) out = new Uint8ClampedArray(n);
  else checkLength(out, n, `${width} x ${height} x 4`);
  const heap = new Uint8Array(z.memory.buffer);
  let o = 0;
  for (let y = 0; y < height; ++y) {
    let p = address + y * pitch;
    for (let x = 0; x < width; ++x) {
      let r, g, b;
      if (layout === 1 || layout === 2) {
        const v = heap[p] | (heap[p + 1] << 8);
        p += 2;
        if (layout === 1) {
          r = (v >> 11) & 31; g = (v >> 5) & 63; b = v & 31;
          g = (g << 2) | (g >> 4);
        } else {
          r = (v >> 10) & 31; g = (v >> 5) & 31; b = v & 31;
          g = (g << 3) | (g >> 2);
        }
        r = (r << 3) | (r >> 2); b = (b << 3) | (b >> 2);
      } else if (layout === 3) {
        r = heap[p]; g = heap[p + 1]; b = heap[p + 2];
        p += 3;
      } else {
        b = heap[p]; g = heap[p + 1]; r = heap[p + 2];
        p += 4;
      }
      out[o++] = r; out[o++] = g; out[o++] = b; out[o++] = 255;
    }
  }
  return out;
}

function checkLength(data, need, what) {
  if (!ArrayBuffer.isView(data)) throw new TypeError(`zarn: expected a typed array of ${need} bytes, not ${describe(data)}`);
  if (data.byteLength < need)
    throw new RangeError(`zarn: a typed array of ${data.byteLength} bytes is too short for ${what} = ${need} bytes`);
}

// ---- Context ----------------------------------------------------------------

/**
 * A whole library state of its own (ZARN_ContextSize bytes, made by
 * ZARN_InitContext); use() makes the calls read and write it (ZARN_UseContext).
 */
export class Context extends Owned {
  #address;

  constructor(z) {
    checkRaw(z, 'new Context');
    const address = z.alloc(z.ZARN_ContextSize());
    z.ZARN_InitContext(address);
    // A context still in use is switched away from before its memory goes.
    super(z, address, 'Context', () => {
      if (z.ZARN_CurrentContext() === address) z.ZARN_UseContext(0);
      z.free(address);
    });
    this.#address = address;
  }

  /** True while the calls use this context. */
  get current() { return this[live]().ZARN_CurrentContext() === this.#address; }

  /** From now on the calls use this context. */
  use() {
    this[live]().ZARN_UseContext(this.#address);
    return this;
  }

  /** Returns the calls to the process-wide state. */
  static useDefault(z) {
    checkRaw(z, 'Context.useDefault');
    z.ZARN_UseContext(0);
  }

}

export { LAYOUT_NAMES };

// ---- PNG (Node) -------------------------------------------------------------

let crcTable = null;
function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

/**
 * The surface as a PNG file (8-bit RGBA, the colours of toRGBA), compressed
 * with node:zlib: Node only.
 */
export async function encodePNG(surface) {
  if (!(surface instanceof Surface)) throw new TypeError(`zarn: encodePNG takes a Surface, not ${describe(surface)}`);
  const { deflateSync } = await import('node:zlib');
  const { width, height } = surface;
  const rgba = surface.toRGBA(new Uint8Array(width * height * 4));
  const raw = new Uint8Array((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
  const chunk = (type, data) => {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  };
  const header = new Uint8Array(13);
  new DataView(header.buffer).setUint32(0, width);
  new DataView(header.buffer).setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8);
  const parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', new Uint8Array(deflateSync(raw))), chunk('IEND', new Uint8Array(0))];
  const png = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) { png.set(p, at); at += p.length; }
  return png;
}
