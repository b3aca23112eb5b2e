// SPDX-License-Identifier: MIT
// Writes the package's table of exports (dist/exports.js) to OUT, from
// include/zarn.h: the playground's build carries the loader without the rest
// of the package.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { exportTable, readHeader } from './exports.mjs';

const root = dirname(dirname(dirname(fileURLToPath(import.meta.url))));
mkdirSync(dirname(process.argv[2]), { recursive: true });
writeFileSync(process.argv[2], exportTable(readHeader(join(root, 'include', 'zarn.h'))));
