/* SPDX-License-Identifier: MIT */
/*
 * Lines: both endpoints are drawn, and the caller keeps them inside the
 * buffer (lines are not clipped). ZARN_WriteLine stores the pixel value
 * outright except on a horizontal line; ZARN_WriteDrawModeLine draws every
 * pixel in the mode.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint32_t screen[8][8];
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 8, 8);
    ZARN_Box(0, 0, 8, 8, 0x101010, DRAWMODE_COPY);

    ZARN_WriteLine(0, 0, 7, 7, 0xFF0000, DRAWMODE_ADD);       /* diagonal: stored outright */
    ZARN_WriteDrawModeLine(7, 0, 0, 7, 0x0000F0, DRAWMODE_ADD); /* anti-diagonal, added */
    ZARN_WriteLine(1, 5, 3, 5, 0x00FF00, DRAWMODE_COPY);      /* horizontal, both ends */

    expect("WriteLine first end (0, 0)", screen[0][0], 0xFF0000);
    expect("WriteLine last end (7, 7)", screen[7][7], 0xFF0000);
    /* ADD saturates each channel: blue 0x10 + 0xF0 gives 0xFF. */
    expect("WriteDrawModeLine ADD (7, 0)", screen[0][7], 0x1010FF);
    expect("WriteDrawModeLine ADD end (0, 7)", screen[7][0], 0x1010FF);
    expect("horizontal line (3, 5)", screen[5][3], 0x00FF00);
    expect("beside the horizontal line (4, 5)", screen[5][4], 0x101010);
    return example_failures != 0;
}
