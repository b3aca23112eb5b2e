/* SPDX-License-Identifier: MIT */
/*
 * Pixels and boxes: ZARN_DrawPixel and ZARN_DrawStrip take a pixel value and
 * trust their coordinates; ZARN_Dot and ZARN_Box take a colour word and clip
 * to the viewport. Every one combines with the pixel there by a draw mode.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint32_t screen[8][16]; /* 32-bit pixels 0x00RRGGBB */
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 16, 8);

    ZARN_Box(0, 0, 16, 8, 0x202020, DRAWMODE_COPY);
    ZARN_DrawPixel(1, 1, 0x00FF00, DRAWMODE_COPY);  /* a pixel value; here the same as the colour */
    ZARN_Dot(2, 1, 0x404040, DRAWMODE_ADD);          /* 0x20 + 0x40 per channel */
    ZARN_Dot(99, 1, 0xFFFFFF, DRAWMODE_COPY);        /* outside the viewport: nothing */
    ZARN_DrawStrip(3, 4, 8, 0x0000FF, DRAWMODE_XOR); /* columns 4..7 of row 3 */
    ZARN_SetInkAlpha(128);
    ZARN_Box(10, 5, 30, 20, 0xA0A0A0, DRAWMODE_INKALPHA); /* clipped to 10..15, 5..7 */
    ZARN_Box(0, 7, 1, 8, 0xFFFFFF, 3);                    /* mode 3 is no draw mode: nothing */

    expect("DrawPixel (1, 1)", screen[1][1], 0x00FF00);
    expect("Dot ADD (2, 1)", screen[1][2], 0x606060);
    expect("DrawStrip XOR (7, 3)", screen[3][7], 0x2020DF);
    expect("DrawStrip XOR leaves (8, 3)", screen[3][8], 0x202020);
    /* Ink alpha 128: d + floor((s - d) * 128 / 256) = 0x20 + 0x40. */
    expect("Box INKALPHA (15, 7)", screen[7][15], 0x606060);
    expect("Box mode 3 leaves (0, 7)", screen[7][0], 0x202020);
    return example_failures != 0;
}
