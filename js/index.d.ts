// SPDX-License-Identifier: MIT
// The package's types. The exports and constants come from dist/raw.d.ts,
// which scripts/build.mjs generates from include/zarn.h's export list.
import type { Addressable, Version, ZarnConstants, ZarnExports, ZarnStrictExports } from './dist/raw.js';

export type { Addressable, ExportName, Version, ZarnConstants, ZarnExports, ZarnStrictExports } from './dist/raw.js';

/** The library version, from include/zarn.h's version macros. */
export declare const VERSION: Version;

/** A BufferType code: 1 RGB565, 2 RGB555, 3 RGB24, 4 RGB32. */
export type Layout = 1 | 2 | 3 | 4;

/** Bytes per pixel of each BufferType code. */
export declare const LAYOUT_BYTES: Readonly<Record<Layout, number>>;

/** The C name of each BufferType code. */
export declare const LAYOUT_NAMES: Readonly<Record<Layout, string>>;

export interface LoadOptions {
  /** 'auto' (default): the SIMD module where the engine validates SIMD, else the plain one. */
  flavour?: 'auto' | 'simd' | 'plain';
  /**
   * Other builds of the module: URLs of their glue (.mjs), each with its .wasm
   * of the same name beside it; relative ones resolve against this package's index.js.
   */
  modules?: { plain?: string | URL; simd?: string | URL };
}

/** The raw layer: every export under its C name, the constants and the module's memory. */
export type Zarn = ZarnExports & ZarnConstants & {
  /** Which module runs. */
  readonly flavour: 'simd' | 'plain';
  readonly VERSION: Version;
  /** The module's memory; views of it must be made anew after it grows. */
  readonly memory: WebAssembly.Memory;
  /** The emscripten module object, for a build's own extra exports. */
  readonly module: any;
  /** Allocates `bytes` bytes of wasm memory (malloc) and returns the address. */
  alloc(bytes: number): number;
  /** Frees memory from alloc (free). */
  free(address: number): void;
  /** The exports with their arguments checked before the call. */
  readonly strict: ZarnStrictExports;
};

/** Loads the wasm module (from beside this file: fs in Node, fetch in a browser). */
export declare function load(options?: LoadOptions): Promise<Zarn>;

/** True where WebAssembly.validate accepts a SIMD probe. */
export declare function simdSupported(): boolean;

export interface SurfaceOptions {
  /** Bytes added to each row beyond width × bytes per pixel (default 0). */
  padding?: number;
}

/** A pixel buffer in wasm memory, freed by free(), `using` or, as a backstop, garbage collection. */
export declare class Surface implements Addressable {
  constructor(z: Zarn, width: number, height: number, layout: Layout, options?: SurfaceOptions);
  static fromRGBA(z: Zarn, rgba: ArrayBufferView, width: number, height: number, layout: Layout,
    options?: SurfaceOptions): Surface;
  readonly width: number;
  readonly height: number;
  readonly layout: Layout;
  readonly pitch: number;
  readonly bytesPerPixel: number;
  readonly byteLength: number;
  readonly freed: boolean;
  readonly address: number;
  bindDestination(): this;
  bindSource(): this;
  bytes(): Uint8Array;
  pixels(): Uint16Array | Uint32Array | Uint8Array;
  pixel(x: number, y: number): number;
  write(data: ArrayBufferView): this;
  toRGBA(out?: Uint8ClampedArray | Uint8Array): Uint8ClampedArray | Uint8Array;
  toImageData(): ImageData;
  fromRGBA(rgba: ArrayBufferView): this;
  free(): void;
  [Symbol.dispose](): void;
}

/** A library state of its own (ZARN_ContextSize, ZARN_InitContext, ZARN_UseContext). */
export declare class Context implements Addressable {
  constructor(z: Zarn);
  readonly address: number;
  readonly freed: boolean;
  readonly current: boolean;
  use(): this;
  static useDefault(z: Zarn): void;
  free(): void;
  [Symbol.dispose](): void;
}

/** The surface as a PNG file (8-bit RGBA, the colours of toRGBA), compressed with node:zlib: Node only. */
export declare function encodePNG(surface: Surface): Promise<Uint8Array>;

/** Pixels in wasm memory that no Surface owns (a build's own buffers). */
export interface Image {
  address: number;
  width: number;
  height: number;
  pitch: number;
  layout: Layout;
}

/** Any pixels in wasm memory as RGBA bytes, as Surface.toRGBA gives them. */
export declare function imageToRGBA(z: Zarn, image: Image, out?: Uint8ClampedArray | Uint8Array): Uint8ClampedArray | Uint8Array;
