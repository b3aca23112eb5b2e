/* SPDX-License-Identifier: MIT */
/*
 * Textured polygons. The source (ZARN_SetSrcBuffer) has the destination's
 * layout; each vertex carries u, v in source pixels. `options` is a texture
 * mode plus TEXOPT_KEY, which skips texels equal to `key` (a colour word).
 * ZARN_QuadTI darkens by per-vertex intensities, ZARN_QuadTG tints by
 * per-vertex colour words. Texture coordinates are never clipped: the caller
 * keeps every texel reached inside the source.
 */
#include "../example_check.h"
#include "zarn.h"

#define KEY 0xFF00FF

int main(void) {
    static uint32_t screen[16][48];
    static uint32_t texture[8][8];
    int x, y;
    for (y = 0; y < 8; y++)
        for (x = 0; x < 8; x++) texture[y][x] = (x + y) % 2 ? KEY : 0x804020;
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetSrcBuffer(texture, sizeof texture[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 48, 16);
    ZARN_Box(0, 0, 48, 16, 0x101010, DRAWMODE_COPY);

    /* The 8x8 texture on an 8x8 square, key texels skipped. */
    ZARN_QuadT(0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 8, 8, 0, 8, 0, 8, TEXMODE_COPY | TEXOPT_KEY, KEY, 0, 0);
    /* Half the intensity everywhere: floor(channel * 128 / 256). */
    ZARN_QuadTI(16, 0, 0, 0, 128, 24, 0, 8, 0, 128, 24, 8, 8, 8, 128, 16, 8, 0, 8, 128, 0, 0);
    /* Tinted by white, added and saturated. */
    ZARN_QuadTG(32, 0, 0, 0, 0x202020, 40, 0, 8, 0, 0x202020, 40, 8, 8, 8, 0x202020, 32, 8, 0, 8, 0x202020,
                TEXMODE_GOURAUD_ADD, 0);

    expect("keyed copy: texel (0, 0)", screen[0][0], 0x804020);
    expect("keyed copy: key texel (1, 0) skipped", screen[0][1], 0x101010);
    expect("intensity 128: texel (0, 0) halved", screen[0][16], 0x402010);
    expect("intensity 128: key texel (1, 0) halved", screen[0][17], 0x7F007F);
    expect("tint add: texel (0, 0) + 0x202020", screen[0][32], 0xA06040);
    return example_failures != 0;
}
