// SPDX-License-Identifier: MIT
// Tiles of the shapes family: lines, filled and outline ellipses and circles,
// and shaded boxes.
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

constexpr uint32_t kCycle[] = {kRed, kOrange, kYellow, kGreen, kCyan, kBlue, kViolet, kWhite};

// Calls line(x, y, i) for points every 8 pixels around the tile's border,
// 4 pixels in: lines from the centre to them cover all eight octants.
template <typename Fn>
void around_border(const Tile &t, Fn line) {
    int32_t i = 0;
    for (int32_t x = 4; x < t.w - 4; x += 8) line(t.x + x, t.y + 4, i++);
    for (int32_t y = 4; y < t.h - 4; y += 8) line(t.x + t.w - 5, t.y + y, i++);
    for (int32_t x = t.w - 5; x > 4; x -= 8) line(t.x + x, t.y + t.h - 5, i++);
    for (int32_t y = t.h - 5; y > 4; y -= 8) line(t.x + 4, t.y + y, i++);
}

// ZARN_WriteLine is unclipped, so every end stays inside the tile.
void lines_octants(const Tile &t) {
    const int32_t cx = t.x + t.w / 2, cy = t.y + t.h / 2;
    around_border(t, [&](int32_t x, int32_t y, int32_t i) {
        ZARN_WriteLine(cx, cy, x, y, pixel_of(kCycle[i % 8]), DRAWMODE_COPY);
    });
}

// ZARN_WriteDrawModeLine applies the mode to every pixel: XOR lines from two
// centres cross each other out, ADD lines brighten; the horizontal
// ZARN_WriteLine at the bottom goes through the span writer and XORs too.
void lines_modes(const Tile &t) {
    const uint32_t white = pixel_of(kWhite);
    around_border(t, [&](int32_t x, int32_t y, int32_t) {
        ZARN_WriteDrawModeLine(t.x + 40, t.y + 48, x, y, white, DRAWMODE_XOR);
        ZARN_WriteDrawModeLine(t.x + 88, t.y + 48, x, y, white, DRAWMODE_XOR);
    });
    const uint32_t add = pixel_of(0x404000);
    for (int32_t i = 0; i < 5; ++i) ZARN_WriteDrawModeLine(t.x + 8, t.y + 8 + i * 3, t.x + 120, t.y + 30 + i * 3, add, DRAWMODE_ADD);
    for (int32_t i = 0; i < 3; ++i) ZARN_WriteLine(t.x + 120, t.y + 86 + i, t.x + 8, t.y + 86 + i, white, DRAWMODE_XOR);
}

// ZARN_FilledEllipse cut by the left edge, ZARN_FilledEllipseNC inside, a
// filled ZARN_Circle cut by the right edge and an ADD-mode ZARN_Ellipse.
void filled(const Tile &t) {
    ZARN_FilledEllipse(t.x + 10, t.y + 30, 30, 22, pixel_of(kOrange), DRAWMODE_COPY);
    ZARN_FilledEllipseNC(t.x + 60, t.y + 64, 14, 26, pixel_of(kViolet), DRAWMODE_COPY);
    ZARN_Circle(t.x + 118, t.y + 36, 30, kGreen, DRAWMODE_COPY_ALT);
    ZARN_Ellipse(t.x + 84, t.y + 70, 40, 16, 0x604020, DRAWMODE_ADD);
}

// Overlapping filled circles in HALF, SUB and XOR.
void filled_modes(const Tile &t) {
    ZARN_Circle(t.x + 48, t.y + 38, 30, kWhite, DRAWMODE_HALF);
    ZARN_Circle(t.x + 80, t.y + 38, 30, 0x00A0A0, DRAWMODE_SUB);
    ZARN_Circle(t.x + 64, t.y + 66, 30, kYellow, DRAWMODE_XOR);
}

// Copy outlines: concentric circles cut by the tile's edges, ellipses through
// ZARN_Ellipse (mode bit 0), ZARN_OpenEllipse and ZARN_OpenCircle.
void outlines(const Tile &t) {
    for (int32_t r = 6; r <= 66; r += 6) ZARN_Circle(t.x + 36, t.y + 48, r, kCycle[(r / 6) % 8], 1);
    ZARN_Ellipse(t.x + 96, t.y + 24, 28, 12, kWhite, 1);
    ZARN_OpenEllipse(t.x + 96, t.y + 70, 20, 24, kYellow, DRAWMODE_COPY);
    ZARN_OpenCircle(t.x + 96, t.y + 70, 8, kRed, DRAWMODE_COPY);
}

// Outlines in blending modes: XOR circles (pixels plotted twice cancel), an
// ink-alpha ellipse cut by the bottom edge, and unclipped ADD outlines.
void outlines_blend(const Tile &t) {
    for (int32_t r = 4; r <= 40; r += 4) ZARN_Circle(t.x + 40, t.y + 44, r, kWhite, DRAWMODE_XOR | 1);
    ZARN_SetInkAlpha(128);
    for (int32_t r = 10; r <= 50; r += 10) ZARN_Ellipse(t.x + 96, t.y + 80, r, r / 2 + 6, kBlack, DRAWMODE_INKALPHA | 1);
    const uint32_t add = pixel_of(0x806040);
    for (int32_t r = 6; r <= 30; r += 6) ZARN_OpenEllipseFX(t.x + 92, t.y + 28, r, r / 2 + 2, add, DRAWMODE_ADD, 1);
}

// A large gradient with its corners given bottom-right first, and a small
// one cut by the tile's top and right edges.
void shade_boxes(const Tile &t) {
    ZARN_ShadeBox(t.x + 120, t.y + 90, t.x + 8, t.y + 20, kRed, kYellow, kBlue, kWhite);
    ZARN_ShadeBox(t.x + 80, t.y - 20, t.x + t.w + 20, t.y + 40, kBlack, kWhite, kBlack, kCyan);
}

constexpr TileSpec kTiles[] = {
    {"WRITELINE, OCTANTS", lines_octants},
    {"MODE LINES XOR, ADD", lines_modes},
    {"FILLED ELLIPSES", filled},
    {"FILLED HALF, SUB, XOR", filled_modes},
    {"OUTLINES, CLIPPED", outlines},
    {"OUTLINE XOR, INK, ADD", outlines_blend},
    {"SHADEBOX, CLIPPED", shade_boxes},
};

}  // namespace

std::span<const TileSpec> shapes_tiles() { return kTiles; }

}  // namespace gallery
