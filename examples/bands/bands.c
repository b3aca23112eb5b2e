/* SPDX-License-Identifier: MIT */
/*
 * zarn-bands: one 3840x2160 32-bit frame drawn in horizontal bands, one
 * thread and one context per band, each context's viewport its band. For
 * 1 to N threads it checks the frame's bytes against the frame drawn whole
 * on one thread and prints the time of a frame, the speed-up over the same
 * bands drawn one after another on one thread, and the written-pixel rate.
 *
 *   zarn-bands [max-threads [repeats]]     defaults: every core, 5
 *   zarn-bands --help
 */
#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "scene.h"
#include "zarn.h"

/* The most threads or repeats a run takes; a frame has 2160 rows. */
#define BANDS_ARGUMENT_MAX 1000

typedef struct {
    BandScene *scene;
    int32_t band, bands;
    double cpu; /* the band's processor time, seconds */
} Job;

static double clock_seconds(clockid_t id) {
    struct timespec t;
    clock_gettime(id, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

static double now(void) { return clock_seconds(CLOCK_MONOTONIC); }

/* One band on a context of its own: the pattern a host follows. */
static void *draw_band(void *arg) {
    Job *job = arg;
    const double cpu_start = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
    void *context = malloc((size_t)ZARN_ContextSize());
    if (!context) return NULL;
    ZARN_InitContext(context);
    ZARN_UseContext(context);
    band_scene_draw_band(job->scene, job->band, job->bands);
    ZARN_UseContext(NULL);
    free(context);
    job->cpu = clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
    return NULL;
}

/* The frame in `bands` bands on as many threads (threads = 1: one after
   another on this thread); the time of the fastest of `repeats` frames, and
   in *slowest_cpu (unless NULL) the least, over the frames, of the largest
   processor time of a band: what the frame would take if every thread had a
   core. */
static double frame_time(BandScene *scene, int bands, int threads, int repeats, double *slowest_cpu) {
    double best = 1e30, least_slowest = 1e30;
    pthread_t *ids = malloc(sizeof *ids * (size_t)bands);
    Job *jobs = malloc(sizeof *jobs * (size_t)bands);
    for (int r = 0; r < repeats; ++r) {
        const double start = now();
        for (int i = 0; i < bands; ++i) {
            jobs[i] = (Job){scene, i, bands, 0};
            if (threads == 1)
                draw_band(&jobs[i]);
            else
                pthread_create(&ids[i], NULL, draw_band, &jobs[i]);
        }
        if (threads > 1)
            for (int i = 0; i < bands; ++i) pthread_join(ids[i], NULL);
        const double t = now() - start;
        if (t < best) best = t;
        double slowest = 0;
        for (int i = 0; i < bands; ++i)
            if (jobs[i].cpu > slowest) slowest = jobs[i].cpu;
        if (slowest < least_slowest) least_slowest = slowest;
    }
    if (slowest_cpu) *slowest_cpu = least_slowest;
    free(ids);
    free(jobs);
    return best;
}

static const char kUsage[] = "usage: zarn-bands [MAX_THREADS [REPEATS]]\n";

static void help(void) {
    fprintf(stdout, "%s"
                "  Draws one %dx%d frame in 1 to MAX_THREADS bands, one thread and context each (default:\n"
                "  one per core), checks each against the frame drawn whole, and prints the fastest of\n"
                "  REPEATS frames (default 5). Both are whole numbers from 1 to %d.\n",
            kUsage, BAND_SCENE_WIDTH, BAND_SCENE_HEIGHT, BANDS_ARGUMENT_MAX);
}

/* A wrong command line: what is wrong, the usage line, exit status 2. */
static int usage_error(const char *what) {
    fprintf(stderr, "zarn-bands: %s\n%s(zarn-bands --help says more)\n", what, kUsage);
    return 2;
}

/* A whole number from 1 to BANDS_ARGUMENT_MAX, else an error naming `what`. */
static int count_argument(const char *text, const char *what, int *out) {
    char *end;
    errno = 0;
    const long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < 1 || v > BANDS_ARGUMENT_MAX) {
        char message[160];
        snprintf(message, sizeof message, "%s must be a whole number from 1 to %d, not '%.40s'", what,
                 BANDS_ARGUMENT_MAX, text);
        usage_error(message);
        return 0;
    }
    *out = (int)v;
    return 1;
}

int main(int argc, char **argv) {
    if (argc > 1 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        help();
        return 0;
    }
    if (argc > 3) return usage_error("too many arguments");
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    int max_threads = (int)(cores > 0 ? (cores < BANDS_ARGUMENT_MAX ? cores : BANDS_ARGUMENT_MAX) : 1);
    int repeats = 5;
    if (argc > 1 && !count_argument(argv[1], "MAX_THREADS", &max_threads)) return 2;
    if (argc > 2 && !count_argument(argv[2], "REPEATS", &repeats)) return 2;

    ZARN_Init_Lib();
    BandScene *scene = band_scene_create(BAND_SCENE_SEED);
    if (!scene) {
        fprintf(stderr, "out of memory\n");
        return 1;
    }
    const size_t bytes = band_scene_frame_bytes(scene);
    uint8_t *reference = malloc(bytes);
    if (!reference) return 1;
    double cpu_band;
    const double whole = frame_time(scene, 1, 1, repeats, NULL);
    memcpy(reference, band_scene_frame(scene), bytes);

    printf("frame %dx%d 32-bit, %.0f Mpixels written a frame; fastest of %d frames\n", BAND_SCENE_WIDTH,
           BAND_SCENE_HEIGHT, band_scene_pixels(scene) / 1e6, repeats);
    printf("whole frame on one thread: %.1f ms\n\n", whole * 1e3);
    printf("The slowest band's processor time is what a frame would take with a core per thread, whatever\n"
           "else the machine runs; its speed-up divides the bands' time on one thread by it.\n\n");
    printf("threads | bands on 1 thread ms | bands on threads ms | speed-up | vs whole | GB/s written "
           "| slowest band cpu ms | cpu speed-up | bytes\n");
    printf("--------|----------------------|---------------------|----------|----------|--------------"
           "|---------------------|--------------|------\n");
    int failed = 0;
    for (int n = 1; n <= max_threads; ++n) {
        const double one = frame_time(scene, n, 1, repeats, NULL);
        memset(band_scene_frame(scene), 0, bytes);
        const double many = frame_time(scene, n, n, repeats, &cpu_band);
        const int same = memcmp(reference, band_scene_frame(scene), bytes) == 0;
        failed |= !same;
        printf("%7d | %20.1f | %19.1f | %7.2fx | %7.2fx | %12.2f | %19.1f | %11.2fx | %s\n", n, one * 1e3,
               many * 1e3, one / many, whole / many, band_scene_pixels(scene) * 4 / many / 1e9, cpu_band * 1e3,
               one / cpu_band, same ? "same" : "DIFFER");
    }
    free(reference);
    band_scene_destroy(scene);
    return failed;
}
