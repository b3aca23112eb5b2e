/* SPDX-License-Identifier: MIT */
/*
 * Polygons. A polygon covers the rows from its top vertex down to, not
 * including, its bottom one, and in each row the columns from the left edge
 * up to, not including, the right edge, clipped to the viewport. ZARN_Tri
 * and ZARN_Quad take a pixel value; the G forms take a colour word per vertex
 * and interpolate it. The entry points store their vertices and call the
 * filler, ZARN_DrawPoly or ZARN_DrawGouraudPoly, which fills the store.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint32_t screen[16][32];
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 32, 16);

    /* Right triangle: row y covers x 0 .. 9 - y. */
    ZARN_Tri(0, 0, 10, 0, 0, 10, RGBForBuffer(0xFF0000, 0), DRAWMODE_COPY);
    /* The same vertices filled again from the store, XOR-ed. */
    ZARN_DrawPoly(3, 0xFFFFFF, DRAWMODE_XOR);
    /* A square shaded from four colour words; the mode is ignored. */
    ZARN_QuadG(16, 0, 0x000000, 32, 0, 0x000000, 32, 16, 0xFFFFFF, 16, 16, 0xFFFFFF, 0);
    ZARN_DrawPoly(11, 0xFFFFFF, DRAWMODE_COPY); /* 11 vertices: more than the store holds, nothing */

    expect("Tri then XOR (0, 0)", screen[0][0], 0x00FFFF);
    expect("Tri's last column of row 0 (9, 0)", screen[0][9], 0x00FFFF);
    expect("right of the edge (10, 0)", screen[0][10], 0);
    expect("below the bottom vertex (0, 10)", screen[10][0], 0);
    expect("QuadG top row is black", screen[0][20], 0x000000);
    /* Row 8 of 16 rows from black to white: floor(255 * 8 / 16) per channel. */
    expect("QuadG middle row is grey", screen[8][20], 0x7F7F7F);
    return example_failures != 0;
}
