// SPDX-License-Identifier: MIT
// Type-checked by `npm run typecheck` (tsc --noEmit): the declarations
// generated from include/zarn.h's export list, used as a program would.
import { Context, load, Surface, type Layout, type Zarn } from 'zarn';

function stripes(z: Zarn, s: Surface, colours: readonly number[]): void {
  s.bindDestination();
  colours.forEach((c, i) => z.ZARN_Box(0, i * 4, s.width, i * 4 + 4, c, z.DRAWMODE_COPY));
}

const z: Zarn = await load({ flavour: 'auto' });
z.ZARN_Init_Lib();
const layout: Layout = z.BUFTYPE_RGB32;
const ctx = new Context(z).use();
const s = new Surface(z, 32, 16, layout, { padding: 4 });
stripes(z, s, [0xE04030, 0xE8D840, 0x40C050, 0x4060E0]);
z.strict.ZARN_SetSrcBuffer(s, s.pitch, s.layout);
const word: number = z.ZARN_Point(1, 1);
const rgba: Uint8ClampedArray | Uint8Array = s.toRGBA();
console.log(z.flavour, word.toString(16), rgba.length, ctx.current);
s.free();
ctx.free();
