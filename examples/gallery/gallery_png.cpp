// SPDX-License-Identifier: MIT
// zarn-gallery: renders the gallery into each pixel layout and writes one PNG
// per layout.
//
//   zarn-gallery [DIR]    writes DIR/zarn-gallery-<layout>.png (DIR defaults to .)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "font.h"
#include "scene.h"
#include "zarn.h"

namespace {

// Bits per channel of each layout; ZARN_Point leaves the low bits of each
// byte 0, and repeating the top bits there makes full white 0xFF.
struct ChannelBits {
    int red, green, blue;
};

ChannelBits channel_bits(int32_t type) {
    switch (type) {
    case 1: return {5, 6, 5};
    case 2: return {5, 5, 5};
    default: return {8, 8, 8};
    }
}

uint8_t widen(uint32_t byte, int bits) {
    uint32_t v = byte;
    for (int have = bits; have < 8; have += bits) v |= v >> bits;
    return static_cast<uint8_t>(v);
}

// The image as 8-bit RGB, read back through ZARN_Point (the image's buffer is
// still the destination and the viewport covers it).
std::vector<uint8_t> to_rgb8(const gallery::Image &img) {
    const ChannelBits bits = channel_bits(img.type);
    std::vector<uint8_t> rgb(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
    size_t i = 0;
    for (int32_t y = 0; y < img.height; ++y) {
        for (int32_t x = 0; x < img.width; ++x) {
            const uint32_t c = ZARN_Point(x, y);
            rgb[i++] = widen((c >> 16) & 0xFF, bits.red);
            rgb[i++] = widen((c >> 8) & 0xFF, bits.green);
            rgb[i++] = widen(c & 0xFF, bits.blue);
        }
    }
    return rgb;
}

// The notes over their tiles: light text on a dark box, each clipped to its
// tile. They go into the picture only, after the buffer's bytes are final.
void draw_notes(const gallery::Image &img) {
    constexpr uint32_t kNoteBack = 0x101010, kNoteInk = 0xF8E050;
    constexpr int32_t kLine = gallery::kGlyphHeight + 2;
    for (const gallery::Note &n : img.notes) {
        ZARN_SetBufferViewPort(n.tile.x, n.tile.y, n.tile.x + n.tile.w, n.tile.y + n.tile.h);
        int32_t w = 0;
        for (const std::string &line : n.lines) w = std::max(w, gallery::text_width(line.c_str()));
        const auto h = static_cast<int32_t>(n.lines.size()) * kLine;
        const int32_t x = n.cx - w / 2, y = n.cy - h / 2;
        ZARN_Box(x - 2, y - 2, x + w + 1, y + h, kNoteBack, DRAWMODE_COPY);
        for (size_t i = 0; i < n.lines.size(); ++i) {
            const std::string &line = n.lines[i];
            gallery::draw_text(n.cx - gallery::text_width(line.c_str()) / 2, y + static_cast<int32_t>(i) * kLine,
                               line.c_str(), kNoteInk);
        }
    }
    ZARN_SetBufferViewPort(0, 0, img.width, img.height);
}

bool write_png(const std::string &path, const gallery::Image &img) {
    const std::vector<uint8_t> rgb = to_rgb8(img);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(img.width);
    png.height = static_cast<png_uint_32>(img.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "zarn-gallery: cannot write %s: %s\n", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: zarn-gallery [DIR]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : ".";
    for (int32_t type : gallery::kLayouts) {
        const gallery::Image img = gallery::render(type);
        draw_notes(img);
        const std::string path = dir + "/zarn-gallery-" + gallery::layout_name(type) + ".png";
        if (!write_png(path, img)) return 1;
        std::printf("%s (%dx%d)\n", path.c_str(), img.width, img.height);
    }
    return 0;
}
