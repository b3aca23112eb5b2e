// SPDX-License-Identifier: MIT
// Prints the gallery recorder's shim (js/test/native), generated from
// include/zarn.h's export list like every other binding's declarations.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readHeader, recorderShim } from './exports.mjs';

const root = dirname(dirname(dirname(fileURLToPath(import.meta.url))));
process.stdout.write(recorderShim(readHeader(join(root, 'include', 'zarn.h'))));
