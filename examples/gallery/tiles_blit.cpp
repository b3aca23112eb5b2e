// SPDX-License-Identifier: MIT
// Tiles of the blits: plain copies with clipping, the conversions from each
// source layout, half brightness and the effect blits.
#include "font.h"
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

constexpr int32_t kT = kTextureSize;

// A copy at 1:1, a quarter of the texture, and a copy cut by the top-right.
void blit_plain(const Tile &t) {
    ZARN_Blit(0, 0, kT, kT, t.x + 4, t.y + 16, 0);
    ZARN_Blit(32, 32, 64, 64, t.x + 72, t.y + 60, 0);
    ZARN_Blit(0, 0, kT, kT, t.x + 90, t.y - 30, 0);
}

// The texture in each of the four layouts, blitted into a quadrant. The
// library converts 3-byte pixels to 5-6-5 and every layout to 32-bit; a pair
// it does not serve leaves its quadrant as it was, and the picture says so.
void blit_from_each(const Tile &t) {
    constexpr const char *kNames[] = {"565", "555", "24", "32"};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t x = t.x + (i % 2) * 64;
        const int32_t y = t.y + (i / 2) * 48;
        use_texture(kLayouts[i]);
        served_or_noted({x, y, kT, 48}, [&] { ZARN_Blit(0, 8, kT, 56, x, y, 0); });
        draw_text(x + 2, y + 40, kNames[i], kWhite);
    }
}

// Left: plain; right: halve 1, each channel halved between 32-bit buffers
// (other layouts copy plainly, and the picture says so).
void blit_halve(const Tile &t) {
    ZARN_Blit(0, 0, kT, kT, t.x, t.y + 16, 0);
    ZARN_Blit(0, 0, kT, kT, t.x + 64, t.y + 16, 1);
    const Tile halved{t.x + 64, t.y + 16, kT, kT};
    if (read_area({t.x, t.y + 16, kT, kT}) == read_area(halved)) note_for_layout(halved, "NOT HALVED");
}

// Move: the middle of the texture goes to the left, and its place in the
// source is filled with cyan, as the plain blit on the right then shows.
// Served for 16-bit and 32-bit layouts.
void blitfx_move(const Tile &t) {
    served_or_noted({t.x + 16, t.y + 32, 32, 32},
                    [&] { ZARN_BlitFX(16, 16, 48, 48, t.x + 16, t.y + 32, 0, 0, BLITFX_MOVE, kCyan, 0, 0); });
    ZARN_Blit(0, 0, kT, kT, t.x + 60, t.y + 16, 0);
}

// Add and subtract, 32-bit only: the result is written to the destination and
// back to the source, so the last blit shows the source after both. The two
// source rectangles overlap (columns 24 to 39), so the halves read "ZARN"
// and "ARN"; the picture labels them.
void blitfx_add_sub(const Tile &t) {
    served_or_noted({t.x + 2, t.y + 4, 82, kT}, [&] {
        ZARN_BlitFX(0, 0, 40, kT, t.x + 2, t.y + 4, 0, 0, BLITFX_ADD, 0x606000, 0, 0);
        ZARN_BlitFX(24, 0, kT, kT, t.x + 44, t.y + 4, 0, 0, BLITFX_SUB, 0x008080, 0, 0);
    });
    ZARN_Blit(0, 0, kT, 24, t.x + 64, t.y + 70, 0);
    label(t.x + 22, t.y + 8, {"ADD"});
    label(t.x + 64, t.y + 8, {"SUB"});
    label(t.x + 32, t.y + 82, {"SOURCE", "AFTER"});
}

constexpr TileSpec kTiles[] = {
    {"BLIT, CLIPPED", blit_plain},
    {"BLIT FROM EACH LAYOUT", blit_from_each},
    {"BLIT, BLIT HALVE 1", blit_halve},
    {"BLITFX MOVE", blitfx_move},
    {"BLITFX ADD, SUB: 32", blitfx_add_sub},
};

}  // namespace

std::span<const TileSpec> blit_tiles() { return kTiles; }

}  // namespace gallery
