/* SPDX-License-Identifier: MIT */
/* What the per-family examples share: a check that prints what it found, so
   that each program's output says which value was wrong. */
#ifndef ZARN_EXAMPLE_CHECK_H
#define ZARN_EXAMPLE_CHECK_H

#include <stdint.h>
#include <stdio.h>

static int example_failures = 0;

static void expect(const char *what, uint32_t got, uint32_t want) {
    if (got == want) {
        printf("%-44s %08X\n", what, (unsigned)got);
    } else {
        printf("%-44s %08X, expected %08X\n", what, (unsigned)got, (unsigned)want);
        example_failures++;
    }
}

#endif
