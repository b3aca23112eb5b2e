/* SPDX-License-Identifier: MIT */
/*
 * zarn_speed: the main workloads timed on the plain loops and on every vector
 * set of the build, in one process, with nothing but the C library, so that
 * it runs wherever the library does (natively, under Wine, qemu-user and
 * Node). Each workload is timed in repetitions; within a repetition every
 * set runs once, in an order that turns from one repetition to the next, so
 * that a change of machine load falls on every set alike. It prints the
 * median of each set's repetitions in millions of pixels a second and its
 * ratio to the plain loops, and checks that every set drew the same bytes.
 *
 *   zarn_speed [--reps N] [--ms N] [--filter TEXT]
 *
 * --reps: repetitions (default 7); --ms: the time one set takes for one
 * workload in one repetition (default 20); --filter: only workloads whose
 * name contains TEXT. Exit status 1 if a set drew other bytes than plain.
 */
#if !defined(_WIN32)
#define _POSIX_C_SOURCE 199309L
#endif

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <time.h>
#endif

#include "speed_sets.h"
#include "zarn.h"

#define WIDTH 320
#define HEIGHT 240
#define TEXTURE 256
#define MAX_SETS 8
#define MAX_REPS 64

static double now_seconds(void) {
#if defined(_WIN32)
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return (double)count.QuadPart / (double)frequency.QuadPart;
#else
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
#endif
}

static int bytes_per_pixel(int type) { return type == 3 ? 3 : type == 4 ? 4 : 2; }

static const char *layout_name(int type) {
    switch (type) {
        case 1: return "565";
        case 2: return "555";
        case 3: return "rgb24";
        default: return "rgb32";
    }
}

/* A buffer of one layout. */
typedef struct {
    uint8_t *pixels;
    int type, width, height, pitch;
} Surface;

static Surface surface_new(int type, int width, int height) {
    Surface s;
    s.type = type;
    s.width = width;
    s.height = height;
    s.pitch = width * bytes_per_pixel(type);
    s.pixels = (uint8_t *)malloc((size_t)s.pitch * (size_t)height);
    if (!s.pixels) {
        fprintf(stderr, "zarn_speed: out of memory\n");
        exit(2);
    }
    return s;
}

/* A fixed pattern of every byte value, the same before every set's check. */
static void surface_pattern(Surface *s, uint32_t seed) {
    size_t i, n = (size_t)s->pitch * (size_t)s->height;
    uint32_t x = seed * 2654435761u + 1u;
    for (i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s->pixels[i] = (uint8_t)(x >> 24);
    }
}

/* A smooth texture with a colour key in about one texel in four, in a layout. */
static void surface_texture(Surface *s) {
    int x, y;
    for (y = 0; y < s->height; ++y)
        for (x = 0; x < s->width; ++x) {
            const int key = ((x >> 3) + (y >> 3)) % 4 == 0;
            const uint32_t colour = key ? 0xFF00FFu : ((uint32_t)x << 16) | ((uint32_t)y << 8) | (uint32_t)((x + y) & 0xFF);
            const uint32_t v = RGBForBuffer(colour, 0);
            uint8_t *p = s->pixels + (size_t)y * (size_t)s->pitch + (size_t)x * (size_t)bytes_per_pixel(s->type);
            if (s->type == 3) {
                p[0] = (uint8_t)(colour >> 16), p[1] = (uint8_t)(colour >> 8), p[2] = (uint8_t)colour;
            } else {
                int i;
                for (i = 0; i < bytes_per_pixel(s->type); ++i) p[i] = (uint8_t)(v >> (8 * i));
            }
        }
}

static uint64_t surface_hash(const Surface *s) {
    size_t i, n = (size_t)s->pitch * (size_t)s->height;
    uint64_t h = 1469598103934665603u;
    for (i = 0; i < n; ++i) h = (h ^ s->pixels[i]) * 1099511628211u;
    return h;
}

enum Kind { BOX, BLIT, SHADE_BOX, TRI_FLAT, TRI_GOURAUD, TRI_TEXTURED, TRI_SHADED, TRI_TINTED };

typedef struct {
    const char *name;
    enum Kind kind;
    int dest[3];   /* the layouts it runs on, 0 for none */
    int src;       /* blits: the source layout; textures: SAME, the destination's; else 0 */
    int mode;      /* draw mode, halve, or texture options */
    int32_t param; /* ink alpha, or the texture mode's parameter */
} Workload;
#define SAME (-1)
#define BOTH {1, 4, 0} /* 16- and 32-bit pixels */

static const Workload kWorkloads[] = {
    {"box fill", BOX, BOTH, 0, DRAWMODE_COPY, 255},
    {"box add", BOX, BOTH, 0, DRAWMODE_ADD, 255},
    {"box ink alpha 100", BOX, BOTH, 0, DRAWMODE_INKALPHA, 100},
    {"box half", BOX, BOTH, 0, DRAWMODE_HALF, 255},
    {"box xor", BOX, BOTH, 0, DRAWMODE_XOR, 255},
    {"blit", BLIT, {1, 3, 4}, SAME, 0, 0},
    {"blit halved", BLIT, {4}, SAME, 1, 0},
    {"blit from rgb24", BLIT, BOTH, 3, 0, 0},
    {"blit from 565", BLIT, {4}, 1, 0, 0},
    {"blit from 555", BLIT, {4}, 2, 0, 0},
    {"shaded box", SHADE_BOX, BOTH, 0, 0, 0},
    {"tri flat", TRI_FLAT, BOTH, 0, DRAWMODE_COPY, 0},
    {"tri gouraud", TRI_GOURAUD, BOTH, 0, 0, 0},
    {"tri tex copy", TRI_TEXTURED, BOTH, SAME, TEXMODE_COPY, 0},
    {"tri tex alpha", TRI_TEXTURED, BOTH, SAME, TEXMODE_ALPHA, 128},
    {"tri tex shaded", TRI_SHADED, BOTH, SAME, 0, 0},
    {"tri tex gouraud tint", TRI_TINTED, BOTH, SAME, TEXMODE_GOURAUD_HALF, 0},
};
#define WORKLOADS ((int)(sizeof kWorkloads / sizeof kWorkloads[0]))

/* Triangles tiling the destination: each cell of a grid holds two, split on
   alternating diagonals, so that spans start and end at every alignment. The
   texture coordinates follow the pixels, about a texel a pixel, from the
   middle of the texture; colours and intensities differ at each corner. */
#define CELLS_X 5
#define CELLS_Y 4
typedef struct {
    int32_t x, y, u, v, shade;
    uint32_t rgb;
} Vertex;

static int64_t triangle_pixels(void) { return (int64_t)WIDTH * HEIGHT; }

static void draw_triangles(const Workload *w) {
    const int cw = WIDTH / CELLS_X, ch = HEIGHT / CELLS_Y;
    int cx, cy;
    for (cy = 0; cy < CELLS_Y; ++cy)
        for (cx = 0; cx < CELLS_X; ++cx) {
            Vertex c[4];
            int k;
            const int flip = (cx + cy) & 1;
            for (k = 0; k < 4; ++k) {
                const int right = k == 1 || k == 2, down = k >= 2;
                Vertex *v = &c[k];
                v->x = (cx + right) * cw;
                v->y = (cy + down) * ch;
                v->u = TEXTURE / 2 - cw / 2 + right * cw + (cx * 7) % 13;
                v->v = TEXTURE / 2 - ch / 2 + down * ch + (cy * 5) % 11;
                v->shade = k == 0 ? 255 : k == 1 ? 160 : k == 2 ? 40 : 200;
                v->rgb = k == 0 ? 0xFF2010u : k == 1 ? 0x20E040u : k == 2 ? 0x3060FFu : 0xC0C0C0u;
            }
            for (k = 0; k < 2; ++k) {
                /* Corners clockwise from the top left; the cell splits on 0-2 or on 1-3. */
                static const int kSplit[2][2][3] = {{{0, 1, 2}, {0, 2, 3}}, {{1, 2, 3}, {1, 3, 0}}};
                const Vertex *a = &c[kSplit[flip][k][0]], *b = &c[kSplit[flip][k][1]], *d = &c[kSplit[flip][k][2]];
                switch (w->kind) {
                    case TRI_FLAT:
                        ZARN_Tri(a->x, a->y, b->x, b->y, d->x, d->y, RGBForBuffer(0x123456, 0), w->mode);
                        break;
                    case TRI_GOURAUD:
                        ZARN_TriG(a->x, a->y, a->rgb, b->x, b->y, b->rgb, d->x, d->y, d->rgb, 0);
                        break;
                    case TRI_TEXTURED:
                        ZARN_TriT(a->x, a->y, a->u, a->v, b->x, b->y, b->u, b->v, d->x, d->y, d->u, d->v, w->mode,
                                  0xFF00FF, 0x123456, w->param);
                        break;
                    case TRI_SHADED:
                        ZARN_TriTI(a->x, a->y, a->u, a->v, a->shade, b->x, b->y, b->u, b->v, b->shade, d->x, d->y,
                                   d->u, d->v, d->shade, w->mode, 0xFF00FF);
                        break;
                    default:
                        ZARN_TriTG(a->x, a->y, a->u, a->v, a->rgb, b->x, b->y, b->u, b->v, b->rgb, d->x, d->y, d->u,
                                   d->v, d->rgb, w->mode, 0xFF00FF);
                        break;
                }
            }
        }
}

/* The destination, and the source of blits and textures, of the workload being timed. */
static Surface g_dest, g_src;

static void set_up(const Workload *w, int dest) {
    const int src = w->src == SAME ? dest : w->src;
    g_dest = surface_new(dest, WIDTH, HEIGHT);
    ZARN_SetBuffer(g_dest.pixels, g_dest.pitch, dest);
    ZARN_SetBufferViewPort(0, 0, WIDTH, HEIGHT);
    ZARN_SetInkAlpha(w->kind == BOX ? w->param : 255);
    g_src.pixels = NULL;
    if (w->kind == BLIT) {
        g_src = surface_new(src, WIDTH, HEIGHT);
        surface_pattern(&g_src, 7);
        ZARN_SetSrcBuffer(g_src.pixels, g_src.pitch, src);
    } else if (src) {
        g_src = surface_new(src, TEXTURE, TEXTURE);
        surface_texture(&g_src);
        ZARN_SetSrcBuffer(g_src.pixels, g_src.pitch, src);
    }
}

static void tear_down(void) {
    free(g_dest.pixels);
    free(g_src.pixels);
}

/* One call's pixels. */
static int64_t draw(const Workload *w) {
    switch (w->kind) {
        case BOX:
            ZARN_Box(0, 0, WIDTH, HEIGHT, 0x3C78B4, w->mode);
            return (int64_t)WIDTH * HEIGHT;
        case BLIT:
            ZARN_Blit(0, 0, WIDTH, HEIGHT, 0, 0, w->mode);
            return (int64_t)WIDTH * HEIGHT;
        case SHADE_BOX:
            ZARN_ShadeBox(0, 0, WIDTH, HEIGHT, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
            return (int64_t)WIDTH * HEIGHT;
        default:
            draw_triangles(w);
            return triangle_pixels();
    }
}

/* Seconds for `calls` calls of the workload on the set in use. */
static double time_calls(const Workload *w, long calls) {
    long i;
    const double t0 = now_seconds();
    for (i = 0; i < calls; ++i) draw(w);
    return now_seconds() - t0;
}

static int compare_doubles(const void *a, const void *b) {
    const double x = *(const double *)a, y = *(const double *)b;
    return x < y ? -1 : x > y;
}

static double median(double *v, int n) {
    qsort(v, (size_t)n, sizeof *v, compare_doubles);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/* Times one workload on one layout on every set and prints its row; 1 if a
   set drew other bytes than the plain loops. */
static int measure(const Workload *w, int dest, int sets, int reps, int ms) {
    double seconds[MAX_SETS][MAX_REPS];
    uint64_t hash[MAX_SETS];
    int64_t pixels = 0;
    long calls = 1;
    int r, s, failed = 0;
    set_up(w, dest);
    /* The bytes of one call on a fixed destination, on every set. */
    for (s = 0; s < sets; ++s) {
        speed_use_set(s);
        surface_pattern(&g_dest, 1);
        pixels = draw(w);
        hash[s] = surface_hash(&g_dest);
    }
    /* Calls enough for `ms` on the plain loops (the slowest), at least one. */
    speed_use_set(0);
    for (;;) {
        const double t = time_calls(w, calls);
        if (t * 1000.0 >= ms || calls > (1L << 24)) {
            calls = (long)((double)calls * ms / (t * 1000.0 > 1e-3 ? t * 1000.0 : 1e-3));
            if (calls < 1) calls = 1;
            break;
        }
        calls *= 2;
    }
    for (r = 0; r < reps; ++r)
        for (s = 0; s < sets; ++s) {
            const int set = (s + r) % sets;
            speed_use_set(set);
            seconds[set][r] = time_calls(w, calls);
        }
    printf("| %s | %s |", w->name, layout_name(dest));
    {
        double plain = 0;
        for (s = 0; s < sets; ++s) {
            const double t = median(seconds[s], reps);
            const double rate = t > 0 ? (double)pixels * (double)calls / t / 1e6 : 0;
            if (s == 0) {
                plain = rate;
                printf(" %.1f |", rate);
            } else {
                printf(" %.1f | %.2f%s |", rate, plain > 0 ? rate / plain : 0, hash[s] == hash[0] ? "" : " DIFFERENT BYTES");
            }
            if (hash[s] != hash[0]) failed = 1;
        }
    }
    printf("\n");
    fflush(stdout);
    tear_down();
    return failed;
}

int main(int argc, char **argv) {
    int reps = 7, ms = 20, i, k, s, sets, failed = 0;
    const char *filter = NULL;
    for (i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--reps") && i + 1 < argc) reps = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--ms") && i + 1 < argc) ms = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--filter") && i + 1 < argc) filter = argv[++i];
        else {
            fprintf(stderr, "usage: %s [--reps N] [--ms N] [--filter TEXT]\n", argv[0]);
            return 2;
        }
    }
    if (reps < 1) reps = 1;
    if (reps > MAX_REPS) reps = MAX_REPS;
    if (ms < 1) ms = 1;
    ZARN_Init_Lib();
    sets = speed_set_count();
    if (sets > MAX_SETS) sets = MAX_SETS;

    printf("zarn_speed: %dx%d pixels a call, median of %d repetitions of about %d ms per set, sets:", WIDTH, HEIGHT,
           reps, ms);
    for (s = 0; s < sets; ++s) printf(" %s", speed_set_name(s));
    printf("\n\n| workload | layout |");
    for (s = 0; s < sets; ++s) printf(s ? " %s Mpix/s | %s / plain |" : " %s Mpix/s |", speed_set_name(s), speed_set_name(s));
    printf("\n|---|---|");
    for (s = 0; s < sets; ++s) printf(s ? "---:|---:|" : "---:|");
    printf("\n");
    fflush(stdout);

    for (i = 0; i < WORKLOADS; ++i)
        for (k = 0; k < 3 && kWorkloads[i].dest[k]; ++k) {
            char full[96];
            snprintf(full, sizeof full, "%s %s", kWorkloads[i].name, layout_name(kWorkloads[i].dest[k]));
            if (!filter || strstr(full, filter)) failed |= measure(&kWorkloads[i], kWorkloads[i].dest[k], sets, reps, ms);
        }
    speed_use_set(sets - 1);
    if (failed) fprintf(stderr, "zarn_speed: a vector set drew other bytes than the plain loops\n");
    return failed;
}
