/* SPDX-License-Identifier: MIT */
/* The C side of the per-call benchmark: calls per second of ZARN_Dot and of
   a 16x16 ZARN_Box on a 320x200 32-bit buffer, as bench_calls.py makes them.

     c_calls N    prints "dot CALLS_PER_SECOND" and "box16 CALLS_PER_SECOND" */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "zarn.h"

static uint32_t screen[200][320];

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
    const long n = argc > 1 ? atol(argv[1]) : 1000000;
    ZARN_Init_Lib();
    ZARN_SetBuffer(screen, sizeof screen[0], BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, 0, 320, 200);
    double t0 = now();
    for (long i = 0; i < n; ++i) ZARN_Dot((int32_t)(i & 255), (int32_t)((i >> 8) & 127), 0xFF8000, DRAWMODE_COPY);
    const double dot = (double)n / (now() - t0);
    t0 = now();
    for (long i = 0; i < n; ++i) {
        const int32_t x = (int32_t)(i & 255), y = (int32_t)((i >> 8) & 127);
        ZARN_Box(x, y, x + 16, y + 16, 0xFF8000, DRAWMODE_COPY);
    }
    const double box = (double)n / (now() - t0);
    printf("dot %.0f\nbox16 %.0f\n", dot, box);
    return screen[100][100] == 0xFF8000 ? 0 : 1;
}
