// SPDX-License-Identifier: MIT
// What the package's tests share: the repository's paths, the gallery
// traces (recorded by test/native/record.sh when missing) and a PNG reader.
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

export const pkgDir = dirname(dirname(fileURLToPath(import.meta.url)));
export const root = dirname(pkgDir);
export const LAYOUTS = { rgb565: 1, rgb555: 2, rgb24: 3, rgb32: 4 };

export function golden() {
  const out = {};
  for (const line of readFileSync(join(root, 'tests', 'gallery', 'golden.txt'), 'utf8').split('\n')) {
    const f = line.trim().split(/\s+/);
    if (f.length === 2 && !line.startsWith('#')) out[f[0]] = f[1];
  }
  return out;
}

function run(args, what) {
  const r = spawnSync(args[0], args.slice(1), { cwd: root, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${what} failed:\n${r.stdout}${r.stderr}`);
  return r.stdout;
}

// ZARN_GALLERY_TRACES names a folder of traces made beforehand.
export function traceDir() {
  const dir = process.env.ZARN_GALLERY_TRACES || join(root, 'build', 'js', 'traces');
  if (!Object.keys(LAYOUTS).every((l) => existsSync(join(dir, `gallery-${l}.trace`))))
    run(['bash', join(pkgDir, 'test', 'native', 'record.sh'), dir], 'recording the gallery');
  return dir;
}

// The native library record.sh builds, and a C program linked against it.
export function nativeProgram(source, exe) {
  traceDir();
  const lib = join(root, 'build', 'js', 'native', 'lib');
  run([process.env.CC || 'cc', '-std=c99', '-Wall', '-I', join(root, 'include'), source, `-L${lib}`, '-lzarn',
    `-Wl,-rpath,${lib}`, '-o', exe], `building ${source}`);
  return exe;
}

export { run };

// An 8-bit RGBA PNG without interlace or filters, as encodePNG writes it.
export function readPNG(png) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  let at = 8, width = 0, height = 0;
  const idat = [];
  while (at < png.length) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      if (body[8] !== 8 || body[9] !== 6) throw new Error('not 8-bit RGBA');
    } else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    if (raw[y * (width * 4 + 1)] !== 0) throw new Error('a filtered row');
    rgba.set(raw.subarray(y * (width * 4 + 1) + 1, (y + 1) * (width * 4 + 1)), y * width * 4);
  }
  return { width, height, rgba };
}
