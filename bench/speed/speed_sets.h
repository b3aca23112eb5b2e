/* SPDX-License-Identifier: MIT */
/* The vector sets the speed program can run on, behind the library's
   internal switch: set 0 is the plain loops, then every vector set the build
   and the processor have. The only file of the program that knows how the
   switch is spelt (speed_sets.cpp). */
#ifndef ZARN_SPEED_SETS_H
#define ZARN_SPEED_SETS_H

#ifdef __cplusplus
extern "C" {
#endif

int speed_set_count(void);
const char *speed_set_name(int set);
/* Every later call draws through `set` (0: the plain loops). */
void speed_use_set(int set);

#ifdef __cplusplus
}
#endif

#endif
