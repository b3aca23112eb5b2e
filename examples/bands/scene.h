/* SPDX-License-Identifier: MIT */
/*
 * The banded-frame scene: a 3840x2160 32-bit frame of thousands of flat,
 * Gouraud and textured triangles, blended boxes, circles and blits. The
 * scene is a fixed list of calls; band_scene_draw_band issues all of them on
 * the calling thread's state with the viewport set to one band of rows, so that
 * threads with contexts of their own can draw the bands of one frame at once.
 */
#ifndef ZARN_BAND_SCENE_H
#define ZARN_BAND_SCENE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The seed of the scene that zarn-bands and the benchmarks draw. */
enum { BAND_SCENE_WIDTH = 3840, BAND_SCENE_HEIGHT = 2160, BAND_SCENE_SEED = 2024 };

typedef struct BandScene BandScene;

/* Builds the scene's call list and texture, and a frame to draw into. */
BandScene *band_scene_create(uint32_t seed);
void band_scene_destroy(BandScene *scene);

uint8_t *band_scene_frame(BandScene *scene);
size_t band_scene_frame_bytes(const BandScene *scene);
/* Pixels the calls write in a whole frame, overdraw counted (for GB/s). */
double band_scene_pixels(const BandScene *scene);

/* Draws band `band` of `count` bands of (nearly) equal height with every call of
   the scene, on the calling thread's state (its context, or the process-wide
   state). */
void band_scene_draw_band(BandScene *scene, int32_t band, int32_t count);

#ifdef __cplusplus
}
#endif

#endif
