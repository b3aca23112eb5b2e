import { writeFileSync } from 'node:fs';
import { encodePNG, load, Surface } from 'zarn';

const z = await load(); // the SIMD module where the engine has SIMD, else the plain one
z.ZARN_Init_Lib();
const s = new Surface(z, 64, 48, z.BUFTYPE_RGB565).bindDestination();
z.ZARN_ShadeBox(0, 0, 64, 48, 0xE04030, 0xE8D840, 0x40C050, 0x4060E0);
z.ZARN_Circle(32, 24, 16, 0xFFFFFF, z.DRAWMODE_HALF);
console.log(`${z.flavour}: pixel (32, 24) = 0x${z.ZARN_Point(32, 24).toString(16)}`);
writeFileSync('scene.png', await encodePNG(s));
s.free();
