/* SPDX-License-Identifier: MIT */
// The gallery scene: a grid of captioned tiles, each showing one family of
// Zarn's drawing functions, rendered into one buffer per pixel layout.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace gallery {

// The drawing area of one tile; the viewport is set to it while the tile draws.
struct Tile {
    int32_t x, y, w, h;
};

struct TileSpec {
    const char *caption;
    void (*draw)(const Tile &tile);
};

// The tiles of each family, in the order they appear.
std::span<const TileSpec> pixel_tiles();
std::span<const TileSpec> shapes_tiles();
std::span<const TileSpec> strips_tiles();
std::span<const TileSpec> poly_tiles();
std::span<const TileSpec> textured_tiles();
std::span<const TileSpec> blit_tiles();

// Text that the PNG gallery writes over a tile and the raw buffers leave out,
// so that the hashed pixels stay the scene's own: a label for a part of a
// tile, or word that a call drew nothing because the layout does not serve it.
struct Note {
    Tile tile;       // the tile it belongs to, which clips it
    int32_t cx, cy;  // the centre of its text
    std::vector<std::string> lines;
};

// A rendered gallery: the destination buffer exactly as the library left it,
// and the notes for its picture.
struct Image {
    int32_t type = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    std::vector<uint8_t> bytes;
    std::vector<Note> notes;
};

// The four BufferType codes, in the order the programs write them.
constexpr int32_t kLayouts[] = {1, 2, 3, 4};

// "rgb565", "rgb555", "rgb24" or "rgb32".
const char *layout_name(int32_t type);

// Bytes of one pixel in layout `type` (a BufferType code).
int32_t bytes_per_pixel(int32_t type);

// Draws the whole gallery into a new buffer of `type` (a BufferType code).
// Leaves that buffer set as the library's destination.
Image render(int32_t type);

// While a tile draws, the source buffer is a kTextureSize square texture in
// the destination's layout: colour gradients under a checker, a dark frame and
// the word ZARN, so that scaling, mirroring and turning show.
// Every tile starts with fresh textures, so effects that write the source
// stay within their tile.
constexpr int32_t kTextureSize = 64;

// Makes the texture in layout `type` (a BufferType code) the source buffer.
void use_texture(int32_t type);

// Notes `lines` centred at (cx, cy) in the tile being drawn.
void label(int32_t cx, int32_t cy, std::initializer_list<const char *> lines);

// Runs `draw`; if it left every pixel of `area` as it was, notes over the area
// that the destination's layout does not serve the call.
template <class Draw>
void served_or_noted(const Tile &area, Draw draw);

// Helpers for tiles.
uint32_t pixel_of(uint32_t colour);  // colour word to a pixel value of the destination
// Colours shared by the tiles and the background.
constexpr uint32_t kRed = 0xE04030, kOrange = 0xF09020, kYellow = 0xE8D840, kGreen = 0x40C050;
constexpr uint32_t kCyan = 0x30C0C8, kBlue = 0x4060E0, kViolet = 0x9050D0, kGrey = 0xA0A0A0;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// The pixels of a rectangle of the destination as ZARN_Point reads them.
std::vector<uint32_t> read_area(const Tile &area);
// Notes over the area `what` and "IN <layout>", the destination's layout.
void note_for_layout(const Tile &area, const char *what);

template <class Draw>
void served_or_noted(const Tile &area, Draw draw) {
    const std::vector<uint32_t> before = read_area(area);
    draw();
    if (read_area(area) == before) note_for_layout(area, "NOT SERVED");
}

}  // namespace gallery
