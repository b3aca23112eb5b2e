// SPDX-License-Identifier: MIT
// Reads include/zarn.h: its one export list (the X(result, name, (params),
// bytes) entries with the comment above each), the named constants of its
// enums and the version macros. The package's declarations, its table of
// exports and the native recorder's shim are all written from this.
import { readFileSync } from 'node:fs';

export function readHeader(path) {
  const text = readFileSync(path, 'utf8').replace(/\\\n/g, '\n');
  const exports = [];
  let doc = '';
  for (const line of text.split('\n')) {
    const c = line.match(/^\s*\/\*\s*(.*?)\s*\*\/\s*$/);
    if (c) { doc = c[1]; continue; }
    const m = line.match(/^\s*X\(([^,]+),\s*(\w+),\s*\((.*)\),\s*(\d+)\)\s*$/);
    if (!m) {
      if (/^\s*X\(/.test(line)) throw new Error(`unreadable export list entry: ${line.trim()}`);
      if (line.trim()) doc = '';
      continue;
    }
    const params = m[3].trim() === 'void' ? [] : m[3].split(',').map((p) => {
      const parts = p.trim().replace(/\*/g, ' * ').split(/\s+/);
      const name = parts.pop();
      return { type: parts.join(' ').replace(/ \*/g, ' *'), name };
    });
    exports.push({ name: m[2], result: m[1].trim(), params, bytes: Number(m[4]), doc });
  }
  if (exports.length === 0) throw new Error(`no export list in ${path}`);
  const constants = {};
  for (const block of text.matchAll(/\benum\b[^{]*\{([^}]*)\}/g)) {
    const body = block[1].replace(/\/\*[\s\S]*?\*\//g, '');
    for (const item of body.split(',')) {
      const m = item.trim().match(/^([A-Z_][A-Z0-9_]*)\s*=\s*(0x[0-9A-Fa-f]+|\d+)$/);
      if (m) constants[m[1]] = Number(m[2]);
    }
  }
  const macro = (name) => {
    const m = text.match(new RegExp(`#define\\s+${name}\\s+(\\d+)`));
    if (!m) throw new Error(`no ${name} in ${path}`);
    return Number(m[1]);
  };
  const version = `${macro('ZARN_VERSION_MAJOR')}.${macro('ZARN_VERSION_MINOR')}.${macro('ZARN_VERSION_PATCH')}`;
  return { exports, constants, version };
}

// A C parameter type as the wasm32 build passes it: an address, or an
// integer of 32 bits or fewer, signed or not (the loader checks each against
// its type's range).
const INTEGER_KINDS = {
  'int32_t': 'int32', 'int': 'int32', 'uint32_t': 'uint32', 'unsigned': 'uint32', 'size_t': 'uint32',
  'uintptr_t': 'uint32', 'intptr_t': 'intptr', 'int16_t': 'int16', 'uint16_t': 'uint16', 'int8_t': 'int8',
  'uint8_t': 'uint8',
};
export function kindOf(type) {
  if (type.includes('*')) return 'pointer';
  const kind = INTEGER_KINDS[type.replace(/^const\s+/, '')];
  if (!kind) throw new Error(`no JavaScript kind for C type ${type}`);
  return kind;
}

// The recorder's kinds: addresses, maybe-addresses, and integers printed
// signed or not.
const recorderKind = (type) => {
  const k = kindOf(type);
  return k === 'pointer' || k === 'intptr' ? k : k.startsWith('u') ? 'uint32' : 'int32';
};

const tsDoc = (doc, indent) => (doc ? `${indent}/** ${doc.replace(/\*\//g, '* /')} */\n` : '');

// The raw layer's declarations: one method per export under its C name, the
// same with checked arguments (where a Surface or Context may stand for an
// address) and one property per constant.
export function rawDeclarations({ exports, constants, version }) {
  const method = (e, pointerType) => {
    const ps = e.params.map((p) => `${p.name}: ${['pointer', 'intptr'].includes(kindOf(p.type)) ? pointerType : 'number'}`);
    return tsDoc(e.doc, '  ') + `  ${e.name}(${ps.join(', ')}): ${e.result === 'void' ? 'void' : 'number'};\n`;
  };
  let out = `// Generated from include/zarn.h by scripts/build.mjs; do not edit.\n\n`;
  out += `/** The library version these declarations were generated for. */\nexport type Version = '${version}';\n\n`;
  out += `/** Something that stands for an address in wasm memory: a Surface or a Context. */\n` +
    `export interface Addressable {\n  readonly address: number;\n}\n\n`;
  out += `/** Every export of the library under its C name; addresses are numbers. */\nexport interface ZarnExports {\n`;
  for (const e of exports) out += method(e, 'number');
  out += `}\n\n/** The exports with each argument checked to be an integer of its C type before the call. */\n` +
    `export interface ZarnStrictExports {\n`;
  for (const e of exports) out += method(e, 'number | Addressable');
  out += `}\n\n/** The named constants of the header's enums. */\nexport interface ZarnConstants {\n`;
  for (const [k, v] of Object.entries(constants)) out += `  readonly ${k}: ${v};\n`;
  out += `}\n\n/** The names of the exports, in the order of the export list. */\nexport type ExportName = keyof ZarnExports;\n`;
  return out;
}

// The table the loader and the checked calls read.
export function exportTable({ exports, constants, version }) {
  const rows = exports.map((e) => ({ name: e.name, result: e.result, params: e.params.map((p) => [p.name, kindOf(p.type)]) }));
  return `// Generated from include/zarn.h by scripts/build.mjs; do not edit.\n` +
    `export const VERSION = ${JSON.stringify(version)};\n` +
    `export const EXPORTS = ${JSON.stringify(rows)};\n` +
    `export const CONSTANTS = ${JSON.stringify(constants)};\n`;
}

// The native recorder's shim: each export logs its call, then calls the real
// library's function (looked up at run time) with the same arguments.
export function recorderShim({ exports }) {
  let out = '// Generated from include/zarn.h by js/scripts/exports.mjs; do not edit.\n' +
    '#include "recorder.h"\n\nextern "C" {\n';
  for (const e of exports) {
    const decl = e.params.map((p) => `${p.type} ${p.name}`).join(', ') || 'void';
    const names = e.params.map((p) => p.name).join(', ');
    const kinds = e.params.map((p) => `rec::Kind::${recorderKind(p.type)}`).join(', ');
    const values = e.params.map((p) => kindOf(p.type) === 'pointer' ? `reinterpret_cast<intptr_t>(${p.name})` :
      `static_cast<intptr_t>(${p.name})`).join(', ');
    const ret = e.result === 'void' ? '' : 'return ';
    out += `${e.result} ${e.name}(${decl}) {\n` +
      `    static const rec::Kind kinds[] = {${kinds || 'rec::Kind::int32'}};\n` +
      `    const intptr_t values[] = {${values || '0'}};\n` +
      `    rec::before("${e.name}", kinds, values, ${e.params.length});\n` +
      `    using Fn = ${e.result} (*)(${decl});\n` +
      `    static const Fn real = reinterpret_cast<Fn>(rec::lookup("${e.name}"));\n` +
      `    struct After { ~After() { rec::after(); } } after;\n` +
      `    ${ret}real(${names});\n}\n`;
  }
  return out + '}  // extern "C"\n';
}
