/* SPDX-License-Identifier: MIT */
/* The banded-frame scene: see scene.h. */
#include "scene.h"

#include <stdlib.h>
#include <string.h>

#include "zarn.h"

/* Builds a repeatable set of random shapes from a seed, then replays it into one horizontal band
   of a 32-bit frame. Creation makes all the random draws and sums the estimated pixels; drawing
   only reads the shapes and texture and writes through the library into the shared frame. Threads
   can therefore share one scene when each has its own context and band. The order of the shapes
   must stay the same in every band, since later ones cover or mix with earlier ones. */
enum {
    TEXTURE_SIZE = 256,
    FLAT_TRIANGLES = 3000,
    GOURAUD_TRIANGLES = 3000,
    TEXTURED_TRIANGLES = 3000,
    BOXES = 600,
    CIRCLES = 600,
    BLITS = 300,
    BLIT_SIZE = 128
};

typedef struct {
    int32_t x[3], y[3], u[3], v[3];
    uint32_t rgb[3];
    int32_t mode; /* draw mode, or texture options */
} Triangle;

typedef struct {
    int32_t x1, y1, x2, y2;
    uint32_t colour;
    int32_t mode;
} Box;

typedef struct {
    int32_t x, y, r;
    uint32_t colour;
    int32_t mode;
} Circle;

typedef struct {
    int32_t sx, sy, dx, dy;
} Blit;

struct BandScene {
    uint8_t *frame;
    uint8_t *texture;
    Triangle flat[FLAT_TRIANGLES], gouraud[GOURAUD_TRIANGLES], textured[TEXTURED_TRIANGLES];
    Box boxes[BOXES];
    Circle circles[CIRCLES];
    Blit blits[BLITS];
    double pixels;
};

/* A xorshift step, which updates the caller's state and returns it: 1 becomes 270369. Zero would
   stay zero for ever, so the state must start nonzero. */
static uint32_t next(uint32_t *s) {
    *s ^= *s << 13;
    *s ^= *s >> 17;
    *s ^= *s << 5;
    return *s;
}

/* Gives 0 to n - 1; n must be positive, as zero would divide by zero. */
static int32_t below(uint32_t *s, int32_t n) { return (int32_t)(next(s) % (uint32_t)n); }

/* A triangle of sides up to `size` pixels anywhere on (and a little beyond)
   the frame, texture coordinates spread over the texture. */
static double make_triangle(Triangle *t, uint32_t *s, int32_t size, int32_t mode) {
    const int32_t cx = below(s, BAND_SCENE_WIDTH + 64) - 32, cy = below(s, BAND_SCENE_HEIGHT + 64) - 32;
    for (int k = 0; k < 3; ++k) {
        /* With size 200 the offset from the centre is -100 to 99. */
        t->x[k] = cx + below(s, size) - size / 2;
        t->y[k] = cy + below(s, size) - size / 2;
        t->u[k] = 4 + below(s, TEXTURE_SIZE - 8); /* inside the texture with a margin */
        t->v[k] = 4 + below(s, TEXTURE_SIZE - 8);
        t->rgb[k] = next(s) & 0xFFFFFF;
    }
    t->mode = mode;
    /* Half the cross product of two edges; its sign depends on the winding, hence the absolute
       value. Parts outside the frame are counted too. */
    const double area = 0.5 * ((double)(t->x[1] - t->x[0]) * (t->y[2] - t->y[0]) -
                               (double)(t->x[2] - t->x[0]) * (t->y[1] - t->y[0]));
    return area < 0 ? -area : area;
}

BandScene *band_scene_create(uint32_t seed) {
    /* Zeroed memory leaves both pointers null, so the failure path below can destroy a half-built
       scene. */
    BandScene *sc = calloc(1, sizeof *sc);
    if (!sc) return NULL;
    sc->frame = calloc((size_t)BAND_SCENE_WIDTH * BAND_SCENE_HEIGHT, 4);
    sc->texture = malloc((size_t)TEXTURE_SIZE * TEXTURE_SIZE * 4);
    if (!sc->frame || !sc->texture) {
        band_scene_destroy(sc);
        return NULL;
    }
    /* From here on, adding, removing or reordering a random draw changes every later shape for the
       same seed. */
    uint32_t s = seed ? seed : 1;
    for (int y = 0; y < TEXTURE_SIZE; ++y)
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            /* At x = 3, y = 5 the texel is 0x030506, the low byte being 3 ^ 5 = 6. */
            const uint32_t texel = ((uint32_t)x << 16) | ((uint32_t)y << 8) | (uint32_t)((x ^ y) & 0xFF);
            memcpy(sc->texture + ((size_t)y * TEXTURE_SIZE + x) * 4, &texel, 4);
        }
    static const int32_t draw_modes[] = {DRAWMODE_COPY, DRAWMODE_INKALPHA, DRAWMODE_HALF, DRAWMODE_ADD};
    static const int32_t tex_modes[] = {TEXMODE_COPY, TEXMODE_ALPHA, TEXMODE_HALF, TEXMODE_ADD, TEXMODE_TINT,
                                        TEXMODE_COPY | TEXOPT_KEY};
    double pixels = (double)BAND_SCENE_WIDTH * BAND_SCENE_HEIGHT; /* the background */
    for (int i = 0; i < FLAT_TRIANGLES; ++i)
        pixels += make_triangle(&sc->flat[i], &s, 200, draw_modes[below(&s, 4)]);
    for (int i = 0; i < GOURAUD_TRIANGLES; ++i) pixels += make_triangle(&sc->gouraud[i], &s, 200, 0);
    for (int i = 0; i < TEXTURED_TRIANGLES; ++i)
        pixels += make_triangle(&sc->textured[i], &s, 200, tex_modes[below(&s, 6)]);
    for (int i = 0; i < BOXES; ++i) {
        Box *b = &sc->boxes[i];
        b->x1 = below(&s, BAND_SCENE_WIDTH);
        b->y1 = below(&s, BAND_SCENE_HEIGHT);
        b->x2 = b->x1 + 20 + below(&s, 300);
        b->y2 = b->y1 + 20 + below(&s, 200);
        b->colour = next(&s) & 0xFFFFFF;
        /* Indices 1 to 3 leave out DRAWMODE_COPY, so no box is a plain fill. */
        b->mode = draw_modes[1 + below(&s, 3)];
        pixels += (double)(b->x2 - b->x1) * (b->y2 - b->y1);
    }
    for (int i = 0; i < CIRCLES; ++i) {
        Circle *c = &sc->circles[i];
        c->x = below(&s, BAND_SCENE_WIDTH);
        c->y = below(&s, BAND_SCENE_HEIGHT);
        c->r = 4 + below(&s, 90);
        c->colour = next(&s) & 0xFFFFFF;
        c->mode = draw_modes[below(&s, 4)] | (below(&s, 4) == 0); /* one in four an outline */
        /* An outline counts about its circumference, a disc its area: for r = 10, 63 against 314
           pixels. */
        pixels += (c->mode & 1) ? 6.3 * c->r : 3.14 * c->r * c->r;
    }
    for (int i = 0; i < BLITS; ++i) {
        Blit *b = &sc->blits[i];
        /* The start is at most 127, so the 128-texel square ends within the texture. */
        b->sx = below(&s, TEXTURE_SIZE - BLIT_SIZE);
        b->sy = below(&s, TEXTURE_SIZE - BLIT_SIZE);
        b->dx = below(&s, BAND_SCENE_WIDTH);
        b->dy = below(&s, BAND_SCENE_HEIGHT);
        pixels += (double)BLIT_SIZE * BLIT_SIZE;
    }
    sc->pixels = pixels;
    return sc;
}

void band_scene_destroy(BandScene *sc) {
    if (!sc) return;
    free(sc->frame);
    free(sc->texture);
    free(sc);
}

uint8_t *band_scene_frame(BandScene *sc) { return sc->frame; }

size_t band_scene_frame_bytes(const BandScene *sc) {
    (void)sc;
    return (size_t)BAND_SCENE_WIDTH * BAND_SCENE_HEIGHT * 4;
}

/* An estimate for the whole frame, fixed at creation: overlaps count each time and clipping is
   ignored. */
double band_scene_pixels(const BandScene *sc) { return sc->pixels; }

void band_scene_draw_band(BandScene *sc, int32_t band, int32_t count) {
    /* A band's end and the next one's start come from the same formula, so bands meet without gap
       or overlap. With 2160 rows and 7 bands, the first is 0 to 308, the second 308 to 617 and the
       last ends at 2160. The count must not be zero. */
    const int32_t y1 = (int32_t)((int64_t)BAND_SCENE_HEIGHT * band / count);
    const int32_t y2 = (int32_t)((int64_t)BAND_SCENE_HEIGHT * (band + 1) / count);
    /* All the drawing state is set here because the caller may have just initialised the context. */
    ZARN_SetBuffer(sc->frame, BAND_SCENE_WIDTH * 4, BUFTYPE_RGB32);
    ZARN_SetSrcBuffer(sc->texture, TEXTURE_SIZE * 4, BUFTYPE_RGB32);
    ZARN_SetBufferViewPort(0, y1, BAND_SCENE_WIDTH, y2);
    ZARN_SetInkAlpha(160);
    /* Covers the band opaquely, so blended shapes do not build up over the previous frame. Every
       shape is submitted for every band, and the viewport limits what is written. */
    ZARN_Box(0, 0, BAND_SCENE_WIDTH, BAND_SCENE_HEIGHT, 0x203040, DRAWMODE_COPY);
    for (int i = 0; i < FLAT_TRIANGLES; ++i) {
        const Triangle *t = &sc->flat[i];
        ZARN_Tri(t->x[0], t->y[0], t->x[1], t->y[1], t->x[2], t->y[2], t->rgb[0], t->mode);
    }
    for (int i = 0; i < GOURAUD_TRIANGLES; ++i) {
        const Triangle *t = &sc->gouraud[i];
        ZARN_TriG(t->x[0], t->y[0], t->rgb[0], t->x[1], t->y[1], t->rgb[1], t->x[2], t->y[2], t->rgb[2], 0);
    }
    for (int i = 0; i < TEXTURED_TRIANGLES; ++i) {
        const Triangle *t = &sc->textured[i];
        /* The key is black, which the texture has only at texel 0, 0; corner coordinates start at
           4. */
        ZARN_TriT(t->x[0], t->y[0], t->u[0], t->v[0], t->x[1], t->y[1], t->u[1], t->v[1], t->x[2], t->y[2], t->u[2],
                  t->v[2], t->mode, 0x000000, t->rgb[0], 128);
    }
    for (int i = 0; i < BOXES; ++i) {
        const Box *b = &sc->boxes[i];
        ZARN_Box(b->x1, b->y1, b->x2, b->y2, b->colour, b->mode);
    }
    for (int i = 0; i < CIRCLES; ++i) {
        const Circle *c = &sc->circles[i];
        ZARN_Circle(c->x, c->y, c->r, c->colour, c->mode);
    }
    for (int i = 0; i < BLITS; ++i) {
        const Blit *b = &sc->blits[i];
        /* Every second blit is halved. */
        ZARN_Blit(b->sx, b->sy, b->sx + BLIT_SIZE, b->sy + BLIT_SIZE, b->dx, b->dy, i & 1);
    }
}
