// SPDX-License-Identifier: MIT
// The package in Node: its exports against the header, the gallery and the
// README's example against the native library, bad input, memory and contexts.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { Context, encodePNG, imageToRGBA, load, simdSupported, Surface, VERSION } from 'zarn';
import { exportTable, rawDeclarations, readHeader } from '../scripts/exports.mjs';
import { replay } from './replay.js';
import { golden, LAYOUTS, nativeProgram, pkgDir, readPNG, root, traceDir } from './support.js';

const header = readHeader(join(root, 'include', 'zarn.h'));
const flavours = { plain: await load({ flavour: 'plain' }), simd: simdSupported() ? await load({ flavour: 'simd' }) : null };
// A second instance: its memory is not the first one's.
const other = await load({ flavour: 'plain' });

test('the generated files, the version and the module choice follow the header and the engine', async () => {
  assert.equal(readFileSync(join(pkgDir, 'dist', 'exports.js'), 'utf8'), exportTable(header), 'dist/exports.js is stale: npm run build');
  assert.equal(readFileSync(join(pkgDir, 'dist', 'raw.d.ts'), 'utf8'), rawDeclarations(header), 'dist/raw.d.ts is stale: npm run build');
  assert.equal(VERSION, header.version);
  assert.equal(JSON.parse(readFileSync(join(pkgDir, 'package.json'), 'utf8')).version, header.version);
  assert.equal((await load()).flavour, simdSupported() ? 'simd' : 'plain');
  await assert.rejects(load({ flavour: 'sse2' }), /flavour must be 'auto', 'simd' or 'plain'/);
});

for (const [flavour, z] of Object.entries(flavours)) {
  describe(`the ${flavour} module`, { skip: z ? false : 'this engine has no WebAssembly SIMD' }, () => {
    test('every export is reachable under its C name, and every constant', () => {
      for (const e of header.exports) {
        assert.equal(typeof z[e.name], 'function', e.name);
        assert.equal(typeof z.strict[e.name], 'function', e.name);
      }
      for (const [name, value] of Object.entries(header.constants)) assert.equal(z[name], value, name);
      // A few calls whose results the header states.
      assert.equal(z.ZARN_BankPTR(1234), 1234);
      assert.equal(z.RGBto656(0xFFFFFF), 0xFFFF);
      assert.equal(z.RGBR(0x123456), 0x12);
      assert.ok(z.ZARN_ContextSize() > 0);
      assert.ok(z.memory instanceof WebAssembly.Memory);
    });

    test('the gallery replayed through the package equals the golden hashes in all four layouts', () => {
      const dir = traceDir();
      const want = golden();
      for (const [name, type] of Object.entries(LAYOUTS)) {
        const image = replay(z, readFileSync(join(dir, `gallery-${name}.trace`), 'utf8'));
        assert.equal(image.type, type);
        assert.equal(createHash('sha256').update(image.bytes).digest('hex'), want[name], `gallery ${name}`);
      }
    });
  });
}

test('the README example prints its pixel and writes the PNG of the native calls', () => {
  const example = readFileSync(join(pkgDir, 'examples', 'node.mjs'), 'utf8');
  const readme = readFileSync(join(root, 'README.md'), 'utf8');
  assert.ok(readme.includes(example), 'README.md quotes examples/node.mjs');
  assert.ok(readme.includes(readFileSync(join(pkgDir, 'examples', 'browser.html'), 'utf8')), 'README.md quotes examples/browser.html');
  assert.ok(readme.includes('It prints `simd: pixel (32, 24) = 0xc0c4b0`'), 'README.md says what it prints');
  const work = mkdtempSync(join(tmpdir(), 'zarn-js-'));
  try {
    writeFileSync(join(pkgDir, 'test', '.readme-example.mjs'), example);
    const r = spawnSync(process.execPath, [join(pkgDir, 'test', '.readme-example.mjs')], { cwd: work, encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    assert.match(r.stdout, /^(simd|plain): pixel \(32, 24\) = 0xc0c4b0\n$/);
    const exe = nativeProgram(join(pkgDir, 'test', 'native', 'node_example.c'), join(work, 'node_example'));
    const n = spawnSync(exe, [join(work, 'native.raw')], { encoding: 'utf8' });
    assert.equal(n.status, 0, n.stderr);
    assert.equal(n.stdout, 'pixel (32, 24) = 0xc0c4b0\n');
    const png = readPNG(readFileSync(join(work, 'scene.png')));
    const z = flavours.plain;
    const native = new Surface(z, 64, 48, z.BUFTYPE_RGB565).write(readFileSync(join(work, 'native.raw')));
    assert.deepEqual([png.width, png.height], [64, 48]);
    assert.deepEqual(png.rgba, native.toRGBA(new Uint8Array(64 * 48 * 4)));
    native.free();
  } finally {
    rmSync(join(pkgDir, 'test', '.readme-example.mjs'), { force: true });
    rmSync(work, { recursive: true, force: true });
  }
});

test('bad input throws a clear error before any C call', () => {
  const z = flavours.plain;
  const freed = new Surface(z, 2, 2, 1);
  freed.free();
  const s = new Surface(z, 4, 3, z.BUFTYPE_RGB24);
  const foreign = new Surface(other, 2, 2, 4);
  const cases = [
    [() => new Surface(z, 0, 4, 1), RangeError, /surface width must be a positive integer, not 0/],
    [() => new Surface(z, 4, 2.5, 1), RangeError, /surface height must be a positive integer, not 2.5/],
    [() => new Surface(z, '4', 4, 1), RangeError, /surface width must be a positive integer, not "4"/],
    [() => new Surface(z, 4, 4, 5), RangeError, /layout must be a BufferType code 1..4 .*not 5/],
    [() => new Surface(z, 4, 4, 44), RangeError, /layout must be a BufferType code/],
    [() => new Surface(z, 4, 4, 1, { padding: -1 }), RangeError, /row padding must be a non-negative integer/],
    [() => new Surface({}, 4, 4, 1), TypeError, /new Surface takes the object load\(\) returns/],
    [() => freed.bindDestination(), Error, /Surface already freed/],
    [() => freed.toRGBA(), Error, /Surface already freed/],
    [() => freed.address, Error, /Surface already freed/],
    [() => z.strict.ZARN_SetBuffer(freed, 4, 1), Error, /Surface already freed/],
    [() => s.write(new Uint8Array(35)), RangeError, /typed array of 35 bytes is too short for 4 x 3 x 3 = 36 bytes/],
    [() => s.fromRGBA(new Uint8ClampedArray(47)), RangeError, /47 bytes is too short for 4 x 3 x 4 = 48 bytes/],
    [() => s.toRGBA(new Uint8ClampedArray(8)), RangeError, /too short for 4 x 3 x 4 = 48 bytes/],
    [() => s.write([1, 2, 3]), TypeError, /expected a typed array/],
    [() => s.pixel(1.5, 0), TypeError, /x must be an integer, not 1.5/],
    [() => s.pixel(0, 4), RangeError, /pixel \(0, 4\) is outside the 4 x 3 surface/],
    [() => z.strict.ZARN_Box(0, 0.5, 4, 4, 0xFFFFFF, 1), TypeError, /ZARN_Box: y1 must be an integer \(int32_t\), not 0.5/],
    [() => z.strict.ZARN_Dot(NaN, 0, 0, 1), TypeError, /ZARN_Dot: x must be an integer/],
    [() => z.strict.ZARN_Dot(2 ** 31, 0, 0, 1), RangeError, /x = 2147483648 is outside int32_t's range/],
    [() => z.strict.ZARN_Dot(0, 0, -1, 1), RangeError, /colour = -1 is outside uint32_t's range/],
    [() => z.strict.ZARN_Dot(0, 0, 0), TypeError, /ZARN_Dot takes 4 arguments \(x, y, colour, mode\), not 3/],
    [() => z.alloc(-1), RangeError, /alloc takes a byte count/],
    [() => flavours.plain.strict.ZARN_SetBuffer(foreign, 8, 4), TypeError,
      /ZARN_SetBuffer: buffer: that Surface belongs to another module from load\(\)/],
    [() => imageToRGBA(z, { address: z.memory.buffer.byteLength - 8, width: 4, height: 4, pitch: 8, layout: 1 }),
      RangeError, /a 4 x 4 image of 8-byte rows at \d+ is not inside wasm memory/],
    [() => imageToRGBA(z, { address: 0, width: 4, height: 4, pitch: 6, layout: 1 }), RangeError, /is not inside wasm memory/],
  ];
  // A canary: none of the cases may reach the library and draw.
  const canary = new Surface(z, 8, 8, z.BUFTYPE_RGB32).bindDestination();
  z.ZARN_Init_Lib();
  canary.bindDestination();
  for (const [f, type, message] of cases) assert.throws(f, (e) => e instanceof type && message.test(e.message), String(message));
  assert.ok(canary.bytes().every((b) => b === 0));
  canary.free();
  s.free();
  foreign.free();
});

test('surfaces bind, convert to and from RGBA as the library converts, and free', () => {
  const z = flavours.plain;
  z.ZARN_Init_Lib();
  const rgba = new Uint8ClampedArray(16 * 4);
  for (let i = 0; i < rgba.length; ++i) rgba[i] = (i * 97 + 13) & 255;
  for (const type of [1, 2, 3, 4]) {
    const s = Surface.fromRGBA(z, rgba, 4, 4, type, { padding: 3 });
    assert.equal(s.pitch, 4 * s.bytesPerPixel + 3);
    s.bindDestination();
    for (let p = 0; p < 16; ++p) {
      const colour = (rgba[p * 4] << 16) | (rgba[p * 4 + 1] << 8) | rgba[p * 4 + 2];
      const x = p % 4, y = p >> 2;
      // The pixel as stored, as RGBForBuffer would write it; RGB24's readout is 0xRRGGBB.
      assert.equal(s.pixel(x, y), z.RGBForBuffer(colour, 0) & (type === 4 ? 0xFFFFFF : 0xFFFFFFFF), `layout ${type} pixel ${p}`);
    }
    // A blit from a bound source reads the same pixels.
    const d = new Surface(z, 4, 4, type).bindDestination();
    s.bindSource();
    z.ZARN_Blit(0, 0, 4, 4, 0, 0, 0);
    assert.deepEqual(d.toRGBA(), s.toRGBA());
    // Symbol.dispose frees, as `using` would.
    s[Symbol.dispose ?? Symbol.for('Symbol.dispose')]();
    assert.ok(s.freed);
    d.free();
  }
  const s = new Surface(z, 3, 2, 4);
  assert.equal(s.pixels().length, 6);
  s.free();
  s.free();
  assert.ok(s.freed);
  assert.throws(() => new Surface(z, 3, 2, 1, { padding: 1 }).pixels(), /do not hold whole Uint16Array elements/);
});

test('10,000 surfaces created and freed leave wasm memory bounded', () => {
  const z = flavours.plain;
  const warm = new Surface(z, 64, 64, 4);
  warm.free();
  const before = z.memory.buffer.byteLength;
  let first = 0;
  for (let i = 0; i < 10000; ++i) {
    const s = new Surface(z, 64 + (i % 7), 64, 1 + (i % 4));
    if (i === 0) first = s.address;
    s.free();
  }
  assert.equal(z.memory.buffer.byteLength, before);
  const again = new Surface(z, 64, 64, 4);
  assert.equal(again.address, first, 'the freed memory is reused');
  again.free();
});

test('contexts keep their own state and UseContext switches between them', () => {
  const z = flavours.plain;
  z.ZARN_Init_Lib();
  z.ZARN_SetInkAlpha(200);
  const a = new Context(z), b = new Context(z);
  a.use();
  assert.ok(a.current);
  assert.equal(z.ZARN_CurrentContext(), a.address);
  assert.equal(z.ZARN_GetInkAlpha(), 255, 'a new context starts from the defaults');
  z.ZARN_SetInkAlpha(10);
  b.use();
  z.ZARN_SetInkAlpha(20);
  a.use();
  assert.equal(z.ZARN_GetInkAlpha(), 10);
  // Each context draws into its own destination.
  const sa = new Surface(z, 2, 2, 4).bindDestination();
  b.use();
  const sb = new Surface(z, 2, 2, 4).bindDestination();
  z.ZARN_Box(0, 0, 2, 2, 0x00FF00, z.DRAWMODE_COPY);
  a.use();
  z.ZARN_Box(0, 0, 2, 2, 0xFF0000, z.DRAWMODE_COPY);
  assert.equal(sa.pixel(0, 0) & 0xFFFFFF, 0xFF0000);
  assert.equal(sb.pixel(0, 0) & 0xFFFFFF, 0x00FF00);
  Context.useDefault(z);
  assert.equal(z.ZARN_CurrentContext(), 0);
  assert.equal(z.ZARN_GetInkAlpha(), 200);
  // Freeing the context in use returns the calls to the process-wide state first.
  b.use();
  b.free();
  assert.equal(z.ZARN_CurrentContext(), 0);
  assert.throws(() => b.use(), /Context already freed/);
  a.free();
  sa.free();
  sb.free();
});

test('encodePNG takes only a Surface', async () => {
  await assert.rejects(encodePNG({}), /encodePNG takes a Surface/);
});

test('a surface dropped without free() goes back to the module once collected', () => {
  // In a process of its own with the collector exposed: the registry's
  // callback runs some time after a collection, so the child waits for it.
  const script = `
    import { load, Surface } from 'zarn';
    const z = await load({ flavour: 'plain' });
    let address = new Surface(z, 256, 256, 4).address;
    for (let i = 0; i < 100; ++i) {
      globalThis.gc();
      await new Promise((r) => setTimeout(r, 10));
      const again = new Surface(z, 256, 256, 4);
      if (again.address === address) { console.log('reused'); process.exit(0); }
      address = again.address;
    }
    console.log('never reused');`;
  const file = join(pkgDir, 'test', '.finalization.mjs');
  writeFileSync(file, script);
  try {
    const r = spawnSync(process.execPath, ['--expose-gc', file], { encoding: 'utf8', timeout: 60000 });
    assert.equal(r.stdout.trim(), 'reused', r.stderr);
  } finally {
    rmSync(file, { force: true });
  }
});
