/* SPDX-License-Identifier: MIT */
// A slow, per-channel statement of the texture-mode, intensity and tint rules
// of the textured polygons, written apart from the library's operators.
#pragma once

#include <algorithm>
#include <cstdint>

#include "reference.h"

namespace zarn_test {

// floor(a / 256) for any sign.
inline int64_t floor256(int64_t a) { return a >= 0 ? a / 256 : -((-a + 255) / 256); }

inline uint32_t channel_of(const Fields& f, int c, uint32_t v) { return (v >> f.shift[c]) & ((1u << f.bits[c]) - 1); }

// The pixel ZARN_DrawTexturedPoly writes in texture mode `mode` (a TEXMODE_
// value) for texel t over destination d, with `colour` and `replace` already
// converted to pixel values and `a` the numeric param.
inline uint32_t reference_texture(int type, int mode, uint32_t d, uint32_t t, uint32_t colour, uint32_t replace,
                                  int32_t a) {
    const Fields f = fields_of(type);
    switch (mode) {
        case 0: return t;
        case 1024: return colour;
        case 16384:
        case 32768: return t == colour ? replace : t;
        default: break;
    }
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const int64_t max = (1 << f.bits[c]) - 1;
        const int64_t T = channel_of(f, c, t), D = channel_of(f, c, d), K = channel_of(f, c, colour);
        int64_t r = 0;
        switch (mode) {
            case 4: r = D + floor256((T - D) * a); break;
            case 8: r = f.bits[c] == 8 ? D / 2 + T / 2 : (D + T) / 2; break;
            case 16: r = std::min(max, D + T); break;
            case 32: r = std::max<int64_t>(0, T - D); break;
            case 64: r = floor256(T * a) & max; break;
            case 2048: r = (K + floor256((T - K) * a)) & max; break;
            case 4096: r = std::min(max, T + K); break;
            case 8192: r = std::max<int64_t>(0, T - K); break;
            default: return d;
        }
        out |= static_cast<uint32_t>(r) << f.shift[c];
    }
    return out;
}

// The texel darkened by intensity I: floor(T * I / 256) per channel.
inline uint32_t reference_shade(int type, uint32_t t, int32_t intensity) {
    return reference_texture(type, 64, 0, t, 0, 0, intensity);
}

// The tint combination of ZARN_DrawTexturedGouraudPoly: tint channels r, g, b
// (0..255) reduced to the field widths, then (tint >> 1) + (texel >> 1) for
// GOURAUD_HALF (256) or min(max, tint + texel) for GOURAUD_ADD (512).
inline uint32_t reference_tint(int type, int mode, uint32_t r, uint32_t g, uint32_t b, uint32_t t) {
    const Fields f = fields_of(type);
    const uint32_t tint[3] = {r >> (8 - f.bits[0]), g >> (8 - f.bits[1]), b >> (8 - f.bits[2])};
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t max = (1u << f.bits[c]) - 1, T = channel_of(f, c, t);
        const uint32_t v = mode == 512 ? std::min(max, tint[c] + T) : (tint[c] >> 1) + (T >> 1);
        out |= v << f.shift[c];
    }
    return out;
}

// Every texture mode code that draws (TEXMODE_COPY to TEXMODE_RECOLOUR_ROWS),
// checked against the library's list in tests/internal/lists_test.cpp.
inline constexpr int kAllTexModes[] = {0, 4, 8, 16, 32, 64, 1024, 2048, 4096, 8192, 16384, 32768};

}  // namespace zarn_test
