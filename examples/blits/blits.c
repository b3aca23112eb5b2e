/* SPDX-License-Identifier: MIT */
/*
 * Blits. The source rectangle runs from (src_x1, src_y1) up to, not
 * including, (src_x2, src_y2), and its top left lands at (dest_x, dest_y).
 * The destination is clipped to the viewport; the source is not, so the
 * caller keeps the rectangle inside the source buffer. ZARN_Blit converts
 * 5-6-5, 5-5-5 and 3-byte sources to 32-bit; ZARN_BlitFX adds effects,
 * which write the source as well.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint16_t sprite[4][4]; /* 5-6-5 */
    static uint32_t tile[4][4];   /* 32-bit */
    static uint32_t screen[8][16];
    int i;
    for (i = 0; i < 16; i++) {
        sprite[i / 4][i % 4] = 0xF800; /* red */
        tile[i / 4][i % 4] = 0x406080;
    }
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 16, 8);

    ZARN_SetSrcBuffer(sprite, sizeof sprite[0], BUFTYPE_RGB565);
    ZARN_Blit(0, 0, 4, 4, 14, 0, 0); /* converted to 32-bit; clipped to columns 14 and 15 */

    ZARN_SetSrcBuffer(tile, sizeof tile[0], BUFTYPE_RGB32);
    ZARN_Blit(0, 0, 2, 2, 0, 4, 1); /* halve 1: (s >> 1) & 0x7F7F7F */
    /* Add: source = destination = min(s + colour, 255) per channel. */
    ZARN_BlitFX(2, 2, 4, 4, 4, 4, 0, 0, BLITFX_ADD, 0xC0C0C0, 0, 0);

    /* 5-6-5 red 31 becomes 31 << 3 in the 32-bit pixel. */
    expect("converted red at (15, 0)", screen[0][15], 0xF80000);
    expect("clipped: nothing at (13, 0)", screen[0][13], 0);
    expect("half brightness at (0, 4)", screen[4][0], 0x203040);
    expect("add effect at (4, 4)", screen[4][4], 0xFFFFFF);
    expect("add effect wrote the source (2, 2)", tile[2][2], 0xFFFFFF);
    expect("add effect left the source (0, 0)", tile[0][0], 0x406080);
    return example_failures != 0;
}
