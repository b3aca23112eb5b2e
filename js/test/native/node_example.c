/* SPDX-License-Identifier: MIT */
/* The calls of js/examples/node.mjs, natively: the package's test compares
   the PNG that example writes with the buffer this program writes. */
#include <stdint.h>
#include <stdio.h>
#include <zarn.h>

static uint16_t canvas[48][64];

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    ZARN_Init_Lib();
    ZARN_SetBuffer(canvas, sizeof canvas[0], BUFTYPE_RGB565);
    ZARN_SetBufferViewPort(0, 0, 64, 48);
    ZARN_ShadeBox(0, 0, 64, 48, 0xE04030, 0xE8D840, 0x40C050, 0x4060E0);
    ZARN_Circle(32, 24, 16, 0xFFFFFF, DRAWMODE_HALF);
    printf("pixel (32, 24) = 0x%x\n", (unsigned)ZARN_Point(32, 24));
    FILE *out = fopen(argv[1], "wb");
    if (!out || fwrite(canvas, 1, sizeof canvas, out) != sizeof canvas) return 1;
    return fclose(out) != 0;
}
