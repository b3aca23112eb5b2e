// Helpers of the textured polygon tests: a destination and a texture of one
// layout, bound together, and the colour-word conversion written out here.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "poly_fixture.h"
#include "zarn.h"

namespace zarn_test {

// A colour word as a pixel value of `type`: the top bits of each channel for
// the 16-bit types, the low 24 bits otherwise.
inline uint32_t to_pixel(int type, uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    switch (type) {
        case 1: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        case 2: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        default: return c & 0xFFFFFF;
    }
}

// Destination and texture of one layout; texel (x, y) of the texture is
// (x, y) of `tex`.
struct TexScene {
    PolyCanvas dest;
    Canvas tex;

    TexScene(int type, int w, int h, int tex_w = 16, int tex_h = 16) : dest(type, w, h), tex(type, tex_w, tex_h) {}
    void bind(const Viewport& v) {
        dest.bind(v);
        tex.bind_src();
    }
    void bind_full() { bind({0, 0, dest.canvas.width(), dest.canvas.height()}); }
    // Random destination pixels and texels from one seed, bound with a full viewport.
    void randomise_and_bind(uint32_t seed) {
        dest.canvas.randomise(seed);
        tex.randomise(seed + 1);
        bind_full();
    }
};

inline std::string where_of(int type, int x, int y) {
    return "type " + std::to_string(type) + " pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace zarn_test
