/* SPDX-License-Identifier: MIT */
/* A C program using the public header as a host would. */
#include <stdio.h>

#include "zarn.h"

int main(void) {
    uint16_t screen[8 * 4] = {0};
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, 8 * 2, BUFTYPE_RGB565);
    ZARN_SetBufferViewPort(0, 0, 8, 4);
    ZARN_Box(1, 1, 3, 2, 0xFF0000, DRAWMODE_COPY);
    if (screen[8 + 1] != 0xF800 || screen[8 + 2] != 0xF800 || screen[8 + 3] != 0 || screen[1] != 0) {
        printf("box wrote the wrong pixels\n");
        return 1;
    }
    if (ZARN_Point(1, 1) != 0xF80000u || RGBForBuffer(0xFFFFFF, 0) != 0xFFFFu) {
        printf("read-back differs\n");
        return 1;
    }
    printf("C consumer: ok\n");
    return 0;
}
