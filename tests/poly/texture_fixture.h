/* SPDX-License-Identifier: MIT */
// Helpers of the textured polygon tests: a destination and a texture of one
// layout, bound together.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "poly_fixture.h"
#include "reference.h"
#include "zarn.h"

namespace zarn_test {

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
