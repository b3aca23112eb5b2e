// SPDX-License-Identifier: MIT
// Compares the PNG the Node example wrote (in a project that installed the
// tarball) with the buffer test/native/node_example.c draws natively with
// the same calls.
//
//   node compare-native.mjs SCENE.png WORKDIR
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { load, Surface } from '../index.js';
import { nativeProgram, pkgDir, readPNG } from '../test/support.js';

const [png, work] = process.argv.slice(2);
const exe = nativeProgram(join(pkgDir, 'test', 'native', 'node_example.c'), join(work, 'node_example'));
const r = spawnSync(exe, [join(work, 'node_example.raw')], { encoding: 'utf8' });
if (r.status !== 0) throw new Error(`node_example failed: ${r.stderr}`);
const z = await load({ flavour: 'plain' });
const native = new Surface(z, 64, 48, z.BUFTYPE_RGB565).write(readFileSync(join(work, 'node_example.raw')));
const want = native.toRGBA(new Uint8Array(64 * 48 * 4));
const got = readPNG(readFileSync(png));
if (got.width !== 64 || got.height !== 48 || Buffer.compare(Buffer.from(got.rgba), Buffer.from(want)) !== 0)
  throw new Error(`${png} differs from the native build's pixels for the same calls`);
console.log(`   ${png}: the native build's 64 x 48 pixels`);
