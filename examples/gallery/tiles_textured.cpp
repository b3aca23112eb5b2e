// SPDX-License-Identifier: MIT
// Tiles of the textured polygons: the twelve texture modes without and with
// the colour key, intensity-shaded textures and Gouraud-tinted textures.
#include <cstdint>
#include <vector>

#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

constexpr int32_t kT = kTextureSize - 1;  // the last texel; vertex u and v stay within the texture
constexpr uint32_t kKey = kBlack;          // the texture's black band

// One tilted textured quad per half of the tile: the left without the key,
// the right with it, so the band under ZARN turns transparent.
void textured_pair(const Tile &t, int32_t mode, uint32_t colour, intptr_t param) {
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t x = t.x + 2 + side * 63;
        const int32_t options = mode | (side ? TEXOPT_KEY : 0);
        ZARN_QuadT(x + 6, t.y + 4, 0, 0, x + 60, t.y + 12, kT, 0, x + 56, t.y + 92, kT, kT, x + 2, t.y + 84, 0, kT,
                   options, kKey, colour, param);
    }
}

template <int32_t Mode, uint32_t Colour = 0, int32_t Param = 0>
void textured(const Tile &t) {
    textured_pair(t, Mode, Colour, Param);
}

// The white text and corner mark of the texture take each row's colour from a
// table of colour words, one per destination row.
void textured_recolour_rows(const Tile &t) {
    constexpr uint32_t kRows[] = {kRed, kOrange, kYellow, kGreen, kCyan, kBlue, kViolet, kGrey};
    std::vector<uint32_t> table(static_cast<size_t>(t.y + t.h));
    for (size_t y = 0; y < table.size(); ++y) table[y] = kRows[(y / 3) % 8];
    textured_pair(t, TEXMODE_RECOLOUR_ROWS, kWhite, reinterpret_cast<intptr_t>(table.data()));
}

// ZARN_TriTI darkened toward one corner, ZARN_QuadTI from black to full with
// the key on.
void textured_shaded(const Tile &t) {
    ZARN_TriTI(t.x + 4, t.y + 4, 0, 0, 255, t.x + 70, t.y + 8, kT, 0, 40, t.x + 8, t.y + 92, 0, kT, 160, 0, 0);
    ZARN_QuadTI(t.x + 64, t.y + 10, 0, 0, 0, t.x + 124, t.y + 4, kT, 0, 255, t.x + 120, t.y + 88, kT, kT, 128,
                t.x + 70, t.y + 92, 0, kT, 255, TEXOPT_KEY, kKey);
}

// ZARN_TriTG averaging texels with the tint, ZARN_QuadTG adding it with the
// key on.
void textured_gouraud(const Tile &t) {
    ZARN_TriTG(t.x + 4, t.y + 4, 0, 0, kRed, t.x + 70, t.y + 8, kT, 0, kGreen, t.x + 8, t.y + 92, 0, kT, kBlue,
               TEXMODE_GOURAUD_HALF, 0);
    ZARN_QuadTG(t.x + 64, t.y + 10, 0, 0, 0x400000, t.x + 124, t.y + 4, kT, 0, 0x004000, t.x + 120, t.y + 88, kT,
                kT, 0x000060, t.x + 70, t.y + 92, 0, kT, 0x404040, TEXMODE_GOURAUD_ADD | TEXOPT_KEY, kKey);
}

constexpr TileSpec kTiles[] = {
    {"TEX COPY, KEYED", textured<TEXMODE_COPY>},
    {"TEX ALPHA 128", textured<TEXMODE_ALPHA, 0, 128>},
    {"TEX HALF", textured<TEXMODE_HALF>},
    {"TEX ADD", textured<TEXMODE_ADD>},
    {"TEX SUB", textured<TEXMODE_SUB>},
    {"TEX SCALE 160", textured<TEXMODE_SCALE, 0, 160>},
    {"TEX SOLID", textured<TEXMODE_SOLID, kCyan>},
    {"TEX TINT BLUE 96", textured<TEXMODE_TINT, kBlue, 96>},
    {"TEX ADD COLOUR", textured<TEXMODE_ADDCOLOUR, 0x604000>},
    {"TEX SUB COLOUR", textured<TEXMODE_SUBCOLOUR, 0x008060>},
    {"TEX RECOLOUR", textured<TEXMODE_RECOLOUR, kWhite, static_cast<int32_t>(kRed)>},
    {"TEX RECOLOUR ROWS", textured_recolour_rows},
    {"TEX SHADED TRI, QUAD", textured_shaded},
    {"TEX GOURAUD HALF/ADD", textured_gouraud},
};

}  // namespace

std::span<const TileSpec> textured_tiles() { return kTiles; }

}  // namespace gallery
