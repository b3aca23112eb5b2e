/* SPDX-License-Identifier: MIT */
/*
 * Shaded boxes and strips. ZARN_ShadeBox interpolates its four corner colour
 * words; the Gouraud strips run a colour along one row or column; the
 * texture strips copy source texels (in the destination's layout) along a
 * 16.16 path. All of them clip to the viewport and end before their far end.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint32_t screen[16][16];
    static uint32_t texture[4][4];
    int i;
    for (i = 0; i < 16; i++) texture[i / 4][i % 4] = 0x010101u * (uint32_t)(i * 16);
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetSrcBuffer(texture, sizeof texture[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 16, 16);

    /* Top left red, top right green, bottom right blue, bottom left black. */
    ZARN_ShadeBox(0, 0, 8, 8, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000);
    ZARN_HoriGouraudStrip(0, 0x000000, 16, 0xFFFFFF, 10); /* row 10, x 0..15 */
    /* Row 12 from x 0 to 3: texels (0, 1), (1, 1), (2, 1), (3, 1) of the texture. */
    ZARN_HoriTextureStrip(0, 0, 1 << 16, 4, 4 << 16, 1 << 16, 12);

    expect("ShadeBox top left", screen[0][0], 0xFF0000);
    expect("Gouraud strip start (0, 10)", screen[10][0], 0x000000);
    /* Steps of 255 / 16 per pixel, truncated: pixel 8 is floor(8 * 255 / 16). */
    expect("Gouraud strip middle (8, 10)", screen[10][8], 0x7F7F7F);
    expect("Gouraud strip runs toward white (15, 10)", screen[10][15], 0xEFEFEF);
    expect("texture strip (2, 12) = texel (2, 1)", screen[12][2], texture[1][2]);
    expect("texture strip ends before x 4", screen[12][4], 0);
    return example_failures != 0;
}
