/* SPDX-License-Identifier: MIT */
/*
 * Ellipses and circles. ZARN_Ellipse and ZARN_Circle take a colour word and
 * read bit 0 of the mode as "outline": DRAWMODE_COPY (1) draws an outline,
 * DRAWMODE_COPY_ALT (2) a filled figure. ZARN_FilledEllipse takes a pixel
 * value (RGBForBuffer) instead.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint16_t screen[32][64]; /* 5-6-5 */
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB565);
    ZARN_SetBufferViewPort(0, 0, 64, 32);

    ZARN_Circle(10, 10, 6, 0xFFFFFF, DRAWMODE_COPY);     /* bit 0 set: an outline */
    ZARN_Circle(30, 10, 6, 0xFFFFFF, DRAWMODE_COPY_ALT); /* bit 0 clear: filled */
    ZARN_FilledEllipse(50, 20, 8, 5, RGBForBuffer(0x00FF00, 0), DRAWMODE_COPY);
    ZARN_Ellipse(70, 20, 12, 6, 0xFF0000, DRAWMODE_COPY_ALT); /* clipped at the right edge */

    expect("outline circle leaves its centre", screen[10][10], 0);
    /* Radius 6 spans columns 5 to 15 (cx - r + 1 .. cx + r - 1). */
    expect("outline circle's leftmost point (5, 10)", screen[10][5], 0xFFFF);
    expect("filled circle's centre", screen[10][30], 0xFFFF);
    expect("filled ellipse of a pixel value", screen[20][50], 0x07E0);
    expect("clipped ellipse at (63, 20)", screen[20][63], 0xF800);
    return example_failures != 0;
}
