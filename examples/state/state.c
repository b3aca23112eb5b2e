/* SPDX-License-Identifier: MIT */
/*
 * State and colours: the destination, the viewport and the ink alpha are
 * settings that stay until set again. Colours reach the library as words
 * 0x00RRGGBB; RGBForBuffer gives the pixel value of the destination's layout.
 */
#include "../example_check.h"
#include "zarn.h"

int main(void) {
    static uint16_t screen[4][8]; /* 5-6-5 pixels */
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB565);
    ZARN_SetBufferViewPort(8, 4, 0, 0); /* corners in any order */

    /* Orange: red 0xFF -> 31, green 0x80 -> 32, blue 0 -> 0. */
    expect("RGBForBuffer(0xFF8000) in 5-6-5", RGBForBuffer(0xFF8000, 0), (31u << 11) | (32u << 5));
    expect("RGBto555(0xFF8000)", RGBto555(0xFF8000), (31u << 10) | (16u << 5));
    expect("RGBG(0x123456)", RGBG(0x123456), 0x34);

    /* The ink alpha is clamped and kept. */
    expect("ZARN_SetInkAlpha(300) returns", (uint32_t)ZARN_SetInkAlpha(300), 255);
    ZARN_SetInkAlpha(64);
    expect("ZARN_GetInkAlpha()", (uint32_t)ZARN_GetInkAlpha(), 64);

    /* ZARN_Point reads a pixel back as a colour word; 0 outside the viewport. */
    ZARN_Dot(2, 1, 0xFFFFFF, DRAWMODE_COPY);
    expect("screen[1][2] after a white dot", screen[1][2], 0xFFFF);
    /* 5-6-5 channels come back shifted up, low bits 0: 31 << 3, 63 << 2, 31 << 3. */
    expect("ZARN_Point(2, 1) reads white back", ZARN_Point(2, 1), 0xF8FCF8);
    expect("ZARN_Point(8, 1), right of the viewport", ZARN_Point(8, 1), 0);

    /* Debug slots hold what the host stores, 0..255. */
    ZARN_SetDebug(7, 1234);
    expect("ZARN_GetDebug(7)", (uint32_t)ZARN_GetDebug(7), 1234);
    return example_failures != 0;
}
