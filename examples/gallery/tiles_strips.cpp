// SPDX-License-Identifier: MIT
// Tiles of the strips: texture strips along straight, mirrored, sheared and
// turned source paths, and Gouraud strips.
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

constexpr int32_t kOne = 65536;  // 1.0 in 16.16
constexpr int32_t kTex = kTextureSize * kOne;

// Left: the texture 1:1. Right: mirrored left to right and stretched to
// 56 x 88, one ZARN_HoriTextureStrip per row.
void texture_scale_mirror(const Tile &t) {
    for (int32_t row = 0; row < kTextureSize; ++row) {
        ZARN_HoriTextureStrip(t.x + 2, 0, row * kOne, t.x + 2 + kTextureSize, kTex, row * kOne, t.y + 16 + row);
    }
    constexpr int32_t kH = 88;
    for (int32_t row = 0; row < kH; ++row) {
        const int32_t v = row * kTex / kH;
        ZARN_HoriTextureStrip(t.x + 70, kTex - 1, v, t.x + 126, -1, v, t.y + 4 + row);
    }
}

// Left: rows shifted one pixel per two rows, a shear. Right: the texture
// turned a quarter clockwise, each destination row walking a source column
// upward; its top rows run past the tile's top edge.
void texture_shear_turn(const Tile &t) {
    for (int32_t row = 0; row < kTextureSize; ++row) {
        const int32_t x = t.x + 34 - row / 2;
        ZARN_HoriTextureStrip(x, 0, row * kOne, x + kTextureSize, kTex, row * kOne, t.y + 16 + row);
    }
    for (int32_t row = 0; row < kTextureSize; ++row) {
        ZARN_HoriTextureStrip(t.x + 62, row * kOne, kTex - 1, t.x + 62 + kTextureSize, row * kOne, -1,
                              t.y - 8 + row);
    }
}

// ZARN_VertTextureStrip per column, each column's top and length following a
// triangle wave; the right end of the wave leaves the tile.
void texture_wave(const Tile &t) {
    for (int32_t col = 0; col < t.w + 8; ++col) {
        const int32_t phase = col % 32;
        const int32_t lift = phase < 16 ? phase : 32 - phase;  // 0..16..0
        const int32_t u = (col * kTextureSize / (t.w + 8)) * kOne;
        ZARN_VertTextureStrip(t.y + 8 + lift, u, 0, t.y + 72 + lift / 2, u, kTex, t.x + col);
    }
}

// Top: rows from red-to-blue to yellow-to-violet. Bottom: columns given
// bottom end first. The last row and column run past the tile's edges.
void gouraud_strips(const Tile &t) {
    for (int32_t i = 0; i < 40; ++i) {
        const uint32_t left = i < 20 ? kRed : kYellow;
        const uint32_t right = i < 20 ? kBlue : kViolet;
        ZARN_HoriGouraudStrip(t.x + 4, left, t.x + 124, right, t.y + 4 + i);
    }
    ZARN_HoriGouraudStrip(t.x - 30, kWhite, t.x + t.w + 30, kBlack, t.y + 46);
    for (int32_t col = 0; col < 60; ++col) {
        ZARN_VertGouraudStrip(t.y + 92, col < 30 ? kGreen : kCyan, t.y + 50, kBlack, t.x + 4 + col * 2);
    }
    ZARN_VertGouraudStrip(t.y + 10, kWhite, t.y + t.h + 40, kBlack, t.x + 126);
}

constexpr TileSpec kTiles[] = {
    {"TEXTURE STRIP, MIRROR", texture_scale_mirror},
    {"TEXTURE STRIP, TURN", texture_shear_turn},
    {"VERT TEXTURE STRIP", texture_wave},
    {"GOURAUD STRIPS H, V", gouraud_strips},
};

}  // namespace

std::span<const TileSpec> strips_tiles() { return kTiles; }

}  // namespace gallery
