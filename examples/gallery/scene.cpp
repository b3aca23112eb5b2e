// SPDX-License-Identifier: MIT
#include "scene.h"

#include <cstdio>

#include "font.h"
#include "zarn.h"

namespace gallery {
namespace {

constexpr int32_t kColumns = 6;
constexpr int32_t kTileW = 128;
constexpr int32_t kTileH = 96;
constexpr int32_t kCaptionH = 11;
constexpr int32_t kGap = 4;
constexpr int32_t kTitleH = 16;
// Each cell carries its gap on its right and lower sides, so neighbouring tiles start 96 + 11 + 4
// = 111 rows and 128 + 4 = 132 columns apart.
constexpr int32_t kCellW = kTileW + kGap;
constexpr int32_t kCellH = kTileH + kCaptionH + kGap;

constexpr uint32_t kCaptionBack = 0x202428;
constexpr uint32_t kCaptionInk = 0xF0F0F0;
constexpr uint32_t kFrame = 0x101010;

using Family = std::span<const TileSpec> (*)();
// The order here fixes where each tile lands in the grid, so moving a family changes the bytes of
// the picture.
constexpr Family kFamilies[] = {pixel_tiles, shapes_tiles, strips_tiles, poly_tiles, textured_tiles, blit_tiles};

std::vector<TileSpec> all_tiles() {
    std::vector<TileSpec> tiles;
    for (Family family : kFamilies) {
        for (const TileSpec &t : family()) tiles.push_back(t);
    }
    return tiles;
}

// Colour bands with a checker of 16-pixel cells, so that every draw mode has
// light, dark and coloured pixels to combine with.
void draw_background(const Tile &t) {
    constexpr uint32_t kBands[] = {kRed, kOrange, kYellow, kGreen, kCyan, kBlue, kViolet, kGrey};
    constexpr int32_t kCell = 16;
    for (int32_t cy = 0; cy * kCell < t.h; ++cy) {
        for (int32_t cx = 0; cx * kCell < t.w; ++cx) {
            // A tile is 128 / 16 = 8 cells wide, so each band fills one column. In odd cells kRed
            // 0xE04030 turns into 0x38100C; the mask keeps a channel's low bits out of the channel
            // below.
            uint32_t c = kBands[cx % 8];
            // Odd cells at a quarter of the brightness: each channel >> 2.
            if ((cx + cy) & 1) c = (c >> 2) & 0x3F3F3F;
            ZARN_Box(t.x + cx * kCell, t.y + cy * kCell, t.x + (cx + 1) * kCell, t.y + (cy + 1) * kCell, c,
                     DRAWMODE_COPY);
        }
    }
}

// The texture of every tile, drawn by the library into its own buffer.
std::vector<uint8_t> make_texture(int32_t type) {
    // Redirects the library's destination and viewport to the texture and leaves them there, so
    // the caller must set its own buffer afterwards.
    constexpr int32_t n = kTextureSize;
    const int32_t pitch = n * bytes_per_pixel(type);
    std::vector<uint8_t> tex(static_cast<size_t>(pitch) * n, 0);
    ZARN_SetBuffer(tex.data(), pitch, type);
    ZARN_SetBufferViewPort(0, 0, n, n);
    ZARN_ShadeBox(0, 0, n, n, kRed, kYellow, kGreen, kBlue);
    for (int32_t cy = 0; cy < n / 8; ++cy) {
        // Even rows start at cell 0 and odd rows at cell 1, which gives the checker its offset.
        for (int32_t cx = (cy & 1); cx < n / 8; cx += 2) {
            ZARN_Box(cx * 8, cy * 8, cx * 8 + 8, cy * 8 + 8, kWhite, DRAWMODE_HALF);
        }
    }
    constexpr uint32_t kFrameInk = 0x303030;
    ZARN_Box(0, 0, n, 2, kFrameInk, DRAWMODE_COPY);
    ZARN_Box(0, n - 2, n, n, kFrameInk, DRAWMODE_COPY);
    ZARN_Box(0, 2, 2, n - 2, kFrameInk, DRAWMODE_COPY);
    ZARN_Box(n - 2, 2, n, n - 2, kFrameInk, DRAWMODE_COPY);
    ZARN_Box(2, 24, n - 2, 40, kBlack, DRAWMODE_COPY);
    draw_text((n - text_width("ZARN")) / 2, 29, "ZARN", kWhite);
    ZARN_Box(4, 4, 12, 12, kWhite, DRAWMODE_COPY);  // marks the top-left texel corner
    return tex;
}

// The drawn textures, and the copies that tiles read and may change.
struct Textures {
    // Both arrays are indexed by layout code minus 1.
    std::vector<uint8_t> drawn[4];
    std::vector<uint8_t> working[4];
};
Textures g_textures;

// The tile being drawn and the notes of the picture being rendered.
Tile g_tile{};
int32_t g_type = 0;
// Points into the Image that render is filling; while it is null, label does nothing.
std::vector<Note> *g_notes = nullptr;

}  // namespace

// The position is in picture coordinates, not relative to the tile. The text is copied into
// strings, so the pointers need to last only for the call.
void label(int32_t cx, int32_t cy, std::initializer_list<const char *> lines) {
    if (!g_notes) return;
    Note note{g_tile, cx, cy, {}};
    for (const char *line : lines) note.lines.emplace_back(line);
    g_notes->push_back(note);
}

// Pixels are stored row by row, so two areas of equal size can be compared with ==, wherever they
// lie.
std::vector<uint32_t> read_area(const Tile &area) {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x) pixels.push_back(ZARN_Point(x, y));
    return pixels;
}

void note_for_layout(const Tile &area, const char *what) {
    std::string layout = std::string("IN ") + layout_name(g_type);
    for (char &c : layout) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    label(area.x + area.w / 2, area.y + area.h / 2, {what, layout.c_str()});
}

int32_t bytes_per_pixel(int32_t type) { return type == 3 ? 3 : type == 4 ? 4 : 2; }

// A code outside 1 to 4 leaves the current source buffer in place and keeps the index within the
// array.
void use_texture(int32_t type) {
    if (type < 1 || type > 4) return;
    ZARN_SetSrcBuffer(g_textures.working[type - 1].data(), kTextureSize * bytes_per_pixel(type), type);
}

const char *layout_name(int32_t type) {
    switch (type) {
    case 1: return "rgb565";
    case 2: return "rgb555";
    case 3: return "rgb24";
    case 4: return "rgb32";
    default: return "unknown";
    }
}

uint32_t pixel_of(uint32_t colour) { return RGBForBuffer(colour, 0); }

Image render(int32_t type) {
    const std::vector<TileSpec> tiles = all_tiles();
    const auto count = static_cast<int32_t>(tiles.size());
    // Rounds up, so a partly filled last row still gets its space: 13 tiles need (13 + 5) / 6 = 3
    // rows.
    const int32_t rows = (count + kColumns - 1) / kColumns;

    Image img;
    img.type = type;
    // The extra gap is the left margin: 4 + 6 * 132 = 796 pixels.
    img.width = kGap + kColumns * kCellW;
    img.height = kTitleH + rows * kCellH + kGap;
    img.pitch = img.width * bytes_per_pixel(type);
    img.bytes.assign(static_cast<size_t>(img.pitch) * static_cast<size_t>(img.height), 0);

    ZARN_Init_Lib();
    // All four layouts are built because a tile may blit from any of them. This comes before the
    // picture's buffer is set, since make_texture changes the destination.
    for (int32_t t : kLayouts) g_textures.drawn[t - 1] = make_texture(t);
    g_type = type;
    g_notes = &img.notes;
    // The effect blits' MMX and plain loops differ on purpose in places; the
    // plain loops give the same bytes on every machine.
    ZARN_SetMMXState(0);
    ZARN_SetInkAlpha(255);
    ZARN_SetBuffer(img.bytes.data(), img.pitch, type);
    ZARN_SetBufferViewPort(0, 0, img.width, img.height);
    ZARN_Box(0, 0, img.width, img.height, kFrame, DRAWMODE_COPY);

    char title[64];
    std::snprintf(title, sizeof title, "ZARN GALLERY - %s", layout_name(type));
    draw_text(kGap + 2, (kTitleH - kGlyphHeight) / 2, title, kCaptionInk);

    for (int32_t i = 0; i < count; ++i) {
        // Tile 7, for example, is in column 1 of row 1, at x = 4 + 132 = 136 and y = 16 + 111 =
        // 127.
        const Tile t{kGap + (i % kColumns) * kCellW, kTitleH + (i / kColumns) * kCellH, kTileW, kTileH};
        // Takes in the caption strip, which the narrower viewport set before the tile draws then
        // protects.
        ZARN_SetBufferViewPort(t.x, t.y, t.x + t.w, t.y + t.h + kCaptionH);
        ZARN_Box(t.x, t.y + t.h, t.x + t.w, t.y + t.h + kCaptionH, kCaptionBack, DRAWMODE_COPY);
        const char *caption = tiles[static_cast<size_t>(i)].caption;
        // Only a warning: the caption is still drawn, cut off by the viewport.
        if (text_width(caption) > kTileW - 2) std::fprintf(stderr, "gallery: caption too wide: %s\n", caption);
        draw_text(t.x + 2, t.y + t.h + 2, caption, kCaptionInk);

        ZARN_SetBufferViewPort(t.x, t.y, t.x + t.w, t.y + t.h);
        draw_background(t);
        // Must come before use_texture, because assigning a vector can move its storage and the
        // library is handed the raw pointer.
        for (int32_t l = 0; l < 4; ++l) g_textures.working[l] = g_textures.drawn[l];
        use_texture(type);
        g_tile = t;
        tiles[static_cast<size_t>(i)].draw(t);
        // Tiles may change these; the next one starts from the defaults.
        ZARN_SetInkAlpha(255);
        ZARN_SetBuffer(img.bytes.data(), img.pitch, type);
    }
    // Callers read and draw over the whole picture afterwards, so the last tile's viewport must
    // not remain.
    ZARN_SetBufferViewPort(0, 0, img.width, img.height);
    g_notes = nullptr;
    // Returning the local keeps the vector's storage, so the library's destination stays valid for
    // as long as the caller holds this Image.
    return img;
}

}  // namespace gallery
