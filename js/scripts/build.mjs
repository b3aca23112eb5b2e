// SPDX-License-Identifier: MIT
// Builds the package in place: dist/exports.js and dist/raw.d.ts from
// include/zarn.h's export list, the version in package.json from the
// header's version macros, and the wasm module in two flavours (plain, and
// SIMD built with ZARN_WASM_SIMD=ON) with emscripten through CMake.
//
//   node scripts/build.mjs            everything
//   node scripts/build.mjs --no-wasm  the generated files and the version only
//
// ZARN_JOBS sets the build's parallel jobs (default 4).
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { exportTable, rawDeclarations, readHeader } from './exports.mjs';

const pkgDir = dirname(dirname(fileURLToPath(import.meta.url)));
const root = dirname(pkgDir);
const dist = join(pkgDir, 'dist');
const header = readHeader(join(root, 'include', 'zarn.h'));

mkdirSync(dist, { recursive: true });
writeFileSync(join(dist, 'exports.js'), exportTable(header));
writeFileSync(join(dist, 'raw.d.ts'), rawDeclarations(header));
const pkgPath = join(pkgDir, 'package.json');
const pkg = JSON.parse(readFileSync(pkgPath, 'utf8'));
if (pkg.version !== header.version) {
  pkg.version = header.version;
  writeFileSync(pkgPath, JSON.stringify(pkg, null, 2) + '\n');
  // The lock file names the package's version too.
  const lockPath = join(pkgDir, 'package-lock.json');
  const lock = JSON.parse(readFileSync(lockPath, 'utf8'));
  lock.version = header.version;
  if (lock.packages?.['']) lock.packages[''].version = header.version;
  writeFileSync(lockPath, JSON.stringify(lock, null, 2) + '\n');
  console.log(`package.json, package-lock.json: version ${header.version} from include/zarn.h`);
}
console.log(`dist: ${header.exports.length} exports, ${Object.keys(header.constants).length} constants, version ${header.version}`);

if (!process.argv.includes('--no-wasm')) {
  const jobs = process.env.ZARN_JOBS || '4';
  const run = (args) => {
    const r = spawnSync(args[0], args.slice(1), { cwd: root, stdio: ['ignore', 'pipe', 'pipe'], encoding: 'utf8' });
    if (r.status !== 0) {
      process.stderr.write(r.stdout + r.stderr);
      throw new Error(`${args.join(' ')} failed`);
    }
  };
  for (const [flavour, simd] of [['plain', 'OFF'], ['simd', 'ON']]) {
    const dir = join(root, 'build', 'js', `wasm-${flavour}`);
    run(['cmake', '-S', root, '-B', dir, '-DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake',
      '-DCMAKE_BUILD_TYPE=Release', '-DZARN_BUILD_TESTS=OFF', '-DZARN_BUILD_EXAMPLES=OFF', `-DZARN_WASM_SIMD=${simd}`]);
    run(['cmake', '--build', dir, '-j', jobs, '--target', 'zarn-js']);
    copyFileSync(join(dir, 'js', 'zarn-js.mjs'), join(dist, `zarn-${flavour}.mjs`));
    copyFileSync(join(dir, 'js', 'zarn-js.wasm'), join(dist, `zarn-${flavour}.wasm`));
    console.log(`dist: zarn-${flavour}.mjs and .wasm (ZARN_WASM_SIMD=${simd})`);
  }
  // Until the library builds its SIMD set, ZARN_WASM_SIMD=ON makes the same code.
  const same = readFileSync(join(dist, 'zarn-plain.wasm')).equals(readFileSync(join(dist, 'zarn-simd.wasm')));
  console.log(same ? 'dist: the SIMD module is the plain one byte for byte (this tree has no wasm SIMD set)'
    : 'dist: the SIMD module differs from the plain one');
}
// The licence travels with the package.
if (existsSync(join(root, 'LICENSE'))) copyFileSync(join(root, 'LICENSE'), join(pkgDir, 'LICENSE'));
