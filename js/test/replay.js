// SPDX-License-Identifier: MIT
// Replays a trace written by test/native/gallery-trace through the package's
// raw layer (in Node or in a browser): blocks become allocations in wasm
// memory, "@block+offset" their addresses. Returns the image's bytes.
function decode(text) {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
  return out;
}

export function replay(z, trace) {
  const blocks = new Map();
  let image = null;
  const addressOf = (a) => {
    if (a[0] !== '@') return Number(a);
    const [id, offset] = a.slice(1).split('+');
    return blocks.get(id) + Number(offset);
  };
  try {
    for (const line of trace.split('\n')) {
      if (!line) continue;
      const f = line.split(' ');
      switch (f[0]) {
        case 'C': z[f[1]](...f.slice(2).map(addressOf)); break;
        case 'R': {
          const at = z.alloc(Number(f[2]));
          new Uint8Array(z.memory.buffer, at, Number(f[2])).fill(0);
          blocks.set(f[1], at);
          break;
        }
        case 'D': new Uint8Array(z.memory.buffer).set(decode(f[3]), blocks.get(f[1]) + Number(f[2])); break;
        case 'F': z.free(blocks.get(f[1])); blocks.delete(f[1]); break;
        case 'I': {
          const [width, height, pitch, type] = f.slice(3).map(Number);
          const at = blocks.get(f[1]) + Number(f[2]);
          image = { width, height, pitch, type, bytes: new Uint8Array(z.memory.buffer, at, pitch * height).slice() };
          break;
        }
        default: throw new Error(`unknown trace line: ${line.slice(0, 40)}`);
      }
    }
  } finally {
    for (const at of blocks.values()) z.free(at);
  }
  if (!image) throw new Error('the trace names no image');
  return image;
}
