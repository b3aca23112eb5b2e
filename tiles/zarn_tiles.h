/* SPDX-License-Identifier: MIT */
/*
 * zarn_tiles.h - draws recorded Zarn call lists on a pool of threads.
 *
 * A small library beside Zarn (which creates no threads): a pool of worker
 * threads, each with a Zarn context of its own, draws every phase of a list
 * in tiles of rows, the tiles of one phase shared out by a work-stealing
 * queue. The calls of a pool must not overlap.
 */
#ifndef ZARN_TILES_H
#define ZARN_TILES_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zarn_tiles zarn_tiles;

/* Starts `threads` workers (1 when fewer); NULL when a thread or a context
   could not be had. */
zarn_tiles *zarn_tiles_start(int threads);

/* Draws every phase of `list` in tiles of `tile_rows` rows covering rows 0
   to `height`, and returns when they are drawn: 0, or -1 when the list is
   overfull or not a list (nothing drawn) or the arguments are out of range. */
int zarn_tiles_draw(zarn_tiles *pool, const void *list, int height, int tile_rows);

/* Rows of a tile that stays in a core's cache (half its L2 cache where the
   system tells the size, else 256 KiB) for rows of `row_bytes` bytes (the
   pitch's size); at least 1. */
int zarn_tiles_rows_for(int row_bytes);

/* Stops the workers and frees the pool; NULL is ignored. */
void zarn_tiles_stop(zarn_tiles *pool);

#ifdef __cplusplus
}
#endif

#endif /* ZARN_TILES_H */
