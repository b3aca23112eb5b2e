// SPDX-License-Identifier: MIT
// Tiles of the polygons: flat triangles and quadrilaterals in draw modes, and
// Gouraud-shaded ones.
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

// A fan of twelve triangles around (cx, cy), alternating two pixel values,
// every other one wound the other way.
void fan(int32_t cx, int32_t cy, uint32_t a, uint32_t b, int32_t mode) {
    // A 12-gon of radius 40: 40 * (cos, sin) of multiples of 30 degrees, rounded.
    constexpr int32_t kRing[12][2] = {{40, 0},   {35, 20},   {20, 35},   {0, 40},  {-20, 35}, {-35, 20},
                                      {-40, 0},  {-35, -20}, {-20, -35}, {0, -40}, {20, -35}, {35, -20}};
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t *p = kRing[i];
        const int32_t *q = kRing[(i + 1) % 12];
        const uint32_t pixel = pixel_of(i & 1 ? b : a);
        if (i & 1) {
            ZARN_Tri(cx, cy, cx + p[0], cy + p[1], cx + q[0], cy + q[1], pixel, mode);
        } else {
            ZARN_Tri(cx + q[0], cy + q[1], cx + p[0], cy + p[1], cx, cy, pixel, mode);
        }
    }
}

// A fan cut by the tile's left edge and a quadrilateral cut by its bottom.
void flat_copy(const Tile &t) {
    fan(t.x + 36, t.y + 44, kYellow, kBlue, DRAWMODE_COPY);
    ZARN_Quad(t.x + 80, t.y + 10, t.x + 124, t.y + 30, t.x + 110, t.y + t.h + 20, t.x + 70, t.y + 60,
              pixel_of(kRed), DRAWMODE_COPY);
}

// Overlapping flat polygons in the blending modes: XOR fan, ADD and HALF quads.
void flat_blend(const Tile &t) {
    fan(t.x + 44, t.y + 48, kWhite, kCyan, DRAWMODE_XOR);
    ZARN_Quad(t.x + 60, t.y + 6, t.x + 120, t.y + 16, t.x + 110, t.y + 60, t.x + 66, t.y + 50, pixel_of(0x806000),
              DRAWMODE_ADD);
    ZARN_SetInkAlpha(160);
    ZARN_Tri(t.x + 70, t.y + 90, t.x + 126, t.y + 40, t.x + 120, t.y + 92, pixel_of(kViolet), DRAWMODE_INKALPHA);
}

// Gouraud triangles sharing an edge, and a quad running off the right edge.
void gouraud(const Tile &t) {
    ZARN_TriG(t.x + 4, t.y + 4, kRed, t.x + 70, t.y + 10, kGreen, t.x + 10, t.y + 90, kBlue, DRAWMODE_COPY);
    ZARN_TriG(t.x + 70, t.y + 10, kGreen, t.x + 60, t.y + 80, kWhite, t.x + 10, t.y + 90, kBlue, DRAWMODE_COPY);
    ZARN_QuadG(t.x + 76, t.y + 20, kYellow, t.x + t.w + 30, t.y + 30, kViolet, t.x + 120, t.y + 92, kBlack,
               t.x + 66, t.y + 70, kCyan, DRAWMODE_COPY);
}

constexpr TileSpec kTiles[] = {
    {"TRI, QUAD COPY", flat_copy},
    {"TRI XOR, ADD, INK", flat_blend},
    {"GOURAUD TRI, QUAD", gouraud},
};

}  // namespace

std::span<const TileSpec> poly_tiles() { return kTiles; }

}  // namespace gallery
