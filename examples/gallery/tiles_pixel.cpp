// SPDX-License-Identifier: MIT
// Tiles of the pixel and span writers: boxes in each draw mode, an ink alpha
// ramp, and dots, pixels and strips.
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

// Four boxes in `mode`: three overlapping ones, the last given with its
// corners swapped, and a grey one cut by the tile's right edge.
void overlapping_boxes(const Tile &t, int32_t mode) {
    ZARN_Box(t.x + 10, t.y + 8, t.x + 74, t.y + 56, kRed, mode);
    ZARN_Box(t.x + 44, t.y + 28, t.x + 108, t.y + 76, kGreen, mode);
    ZARN_Box(t.x + 92, t.y + t.h + 20, t.x + 26, t.y + 48, kBlue, mode);
    ZARN_Box(t.x + 96, t.y + 4, t.x + t.w + 30, t.y + 36, 0xC0C0C0, mode);
}

template <int32_t Mode>
void boxes(const Tile &t) {
    overlapping_boxes(t, Mode);
}

void boxes_ink_alpha(const Tile &t) {
    ZARN_SetInkAlpha(96);
    overlapping_boxes(t, DRAWMODE_INKALPHA);
}

// White and black columns at ink alpha 0, 36, ... 252 and 255, left to right.
void ink_alpha_ramp(const Tile &t) {
    constexpr int32_t kSteps = 8;
    const int32_t w = t.w / kSteps;
    for (int32_t i = 0; i < kSteps; ++i) {
        ZARN_SetInkAlpha(i == kSteps - 1 ? 255 : i * 36);
        const int32_t x = t.x + i * w;
        ZARN_Box(x, t.y + 6, x + w, t.y + 46, kWhite, DRAWMODE_INKALPHA);
        ZARN_Box(x, t.y + 50, x + w, t.y + 90, kBlack, DRAWMODE_INKALPHA);
    }
}

// ZARN_Dot clips to the tile; ZARN_DrawPixel and ZARN_DrawStrip trust their
// coordinates, so they stay inside it.
void dots_pixels_strips(const Tile &t) {
    constexpr uint32_t kDots[] = {kWhite, kYellow, kCyan, kOrange};
    for (int32_t row = 0; row < 9; ++row) {
        for (int32_t col = -1; col < 23; ++col) {
            ZARN_Dot(t.x + col * 6 + (row & 1) * 3, t.y + 4 + row * 5, kDots[(row + col + 4) % 4], DRAWMODE_COPY);
        }
    }
    const uint32_t white = pixel_of(kWhite);
    for (int32_t i = 0; i < 14; ++i) {
        ZARN_DrawStrip(t.y + 50 + i * 3, t.x + 6, t.x + 6 + (i + 1) * 8, white, DRAWMODE_XOR);
        ZARN_DrawStrip(t.y + 51 + i * 3, t.x + 6, t.x + 6 + (i + 1) * 8, white, DRAWMODE_XOR);
    }
    const uint32_t add = pixel_of(0x606060);
    for (int32_t i = 0; i < 120; ++i) ZARN_DrawPixel(t.x + 4 + i, t.y + 92 - (i * i) / 160, add, DRAWMODE_ADD);
}

constexpr TileSpec kTiles[] = {
    {"BOX COPY", boxes<DRAWMODE_COPY>},
    {"BOX COPY ALT", boxes<DRAWMODE_COPY_ALT>},
    {"BOX INK ALPHA 96", boxes_ink_alpha},
    {"BOX HALF", boxes<DRAWMODE_HALF>},
    {"BOX ADD", boxes<DRAWMODE_ADD>},
    {"BOX SUB", boxes<DRAWMODE_SUB>},
    {"BOX AND", boxes<DRAWMODE_AND>},
    {"BOX OR", boxes<DRAWMODE_OR>},
    {"BOX XOR", boxes<DRAWMODE_XOR>},
    {"BOX MODE 48: NOTHING", boxes<48>},
    {"INK ALPHA 0 TO 255", ink_alpha_ramp},
    {"DOT, DRAWPIXEL, STRIP", dots_pixels_strips},
};

}  // namespace

std::span<const TileSpec> pixel_tiles() { return kTiles; }

}  // namespace gallery
