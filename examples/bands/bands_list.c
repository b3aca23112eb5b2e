/* SPDX-License-Identifier: MIT */
/*
 * zarn-bands-list: the frame of zarn-bands recorded once into a call list
 * and drawn in cache-sized tiles by the zarn_tiles pool on 1 to N threads.
 * It checks the frame's bytes against the frame drawn whole and directly on
 * one thread and prints the time of a frame, the speed-up over the list on
 * one thread and over the whole frame, and the written-pixel rate.
 *
 *   zarn-bands-list [max-threads [repeats [tile-rows]]]
 *                   defaults: every core, 5, zarn_tiles_rows_for(the pitch)
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "scene.h"
#include "zarn.h"
#include "zarn_tiles.h"

enum { SCENE_CALLS = 20000 }; /* room above the scene's count */

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    int max_threads = argc > 1 ? atoi(argv[1]) : (int)(cores > 0 ? cores : 1);
    int repeats = argc > 2 ? atoi(argv[2]) : 5;
    int rows = argc > 3 ? atoi(argv[3]) : zarn_tiles_rows_for(BAND_SCENE_WIDTH * 4);
    if (max_threads < 1) max_threads = 1;
    if (repeats < 1) repeats = 1;
    if (rows < 1) rows = 1;

    ZARN_Init_Lib();
    BandScene *scene = band_scene_create(BAND_SCENE_SEED);
    const int32_t list_bytes = ZARN_ListSize(SCENE_CALLS);
    void *list = malloc((size_t)list_bytes);
    const size_t bytes = scene ? band_scene_frame_bytes(scene) : 0;
    uint8_t *reference = malloc(bytes);
    if (!scene || !list || !reference) {
        fprintf(stderr, "out of memory\n");
        return 1;
    }

    /* The reference: every call drawn directly on the whole frame. */
    double whole = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const double t0 = now();
        band_scene_draw_band(scene, 0, 1);
        if (now() - t0 < whole) whole = now() - t0;
    }
    memcpy(reference, band_scene_frame(scene), bytes);

    /* The same calls recorded: nothing is drawn, the list keeps them. */
    double record = 1e30;
    int32_t calls = 0;
    for (int r = 0; r < repeats; ++r) {
        const double t0 = now();
        ZARN_BeginList(list, list_bytes);
        band_scene_draw_band(scene, 0, 1);
        calls = ZARN_EndList();
        if (now() - t0 < record) record = now() - t0;
    }
    if (calls < 0) {
        fprintf(stderr, "the list ran out of memory\n");
        return 1;
    }

    printf("frame %dx%d 32-bit, %.0f Mpixels written a frame; fastest of %d frames\n", BAND_SCENE_WIDTH,
           BAND_SCENE_HEIGHT, band_scene_pixels(scene) / 1e6, repeats);
    printf("whole frame drawn directly on one thread: %.1f ms\n", whole * 1e3);
    printf("recording its %d calls: %.2f ms (%.1f%% of drawing them); %d phase(s), tiles of %d rows (%d KiB)\n\n",
           (int)calls, record * 1e3, 100 * record / whole, (int)ZARN_ListPhases(list), rows,
           rows * BAND_SCENE_WIDTH * 4 / 1024);
    printf("threads | list in tiles ms | vs list on 1 thread | vs whole | GB/s written | bytes\n");
    printf("--------|------------------|---------------------|----------|--------------|------\n");
    int failed = 0;
    double one = 0;
    for (int n = 1; n <= max_threads; ++n) {
        zarn_tiles *pool = zarn_tiles_start(n);
        if (!pool) {
            fprintf(stderr, "no pool of %d threads\n", n);
            return 1;
        }
        double best = 1e30;
        memset(band_scene_frame(scene), 0, bytes);
        for (int r = 0; r < repeats; ++r) {
            const double t0 = now();
            if (zarn_tiles_draw(pool, list, BAND_SCENE_HEIGHT, rows) != 0) failed = 1;
            if (now() - t0 < best) best = now() - t0;
        }
        zarn_tiles_stop(pool);
        if (n == 1) one = best;
        const int same = memcmp(reference, band_scene_frame(scene), bytes) == 0;
        failed |= !same;
        printf("%7d | %16.1f | %18.2fx | %7.2fx | %12.2f | %s\n", n, best * 1e3, one / best, whole / best,
               band_scene_pixels(scene) * 4 / best / 1e9, same ? "same" : "DIFFER");
    }
    free(reference);
    free(list);
    band_scene_destroy(scene);
    return failed;
}
