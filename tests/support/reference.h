/* SPDX-License-Identifier: MIT */
// A slow, per-pixel statement of the draw-mode rules, written apart from the
// library's templates, for checking its writers.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zarn_test {

struct Fields {
    int shift[3];  // red, green, blue
    int bits[3];
    uint32_t value_mask;  // bits of a pixel value that are stored
};

constexpr Fields fields_of(int type) {
    switch (type) {
        case 1: return {{11, 5, 0}, {5, 6, 5}, 0xFFFF};
        case 2: return {{10, 5, 0}, {5, 5, 5}, 0xFFFF};
        case 3: return {{16, 8, 0}, {8, 8, 8}, 0xFFFFFF};
        default: return {{16, 8, 0}, {8, 8, 8}, 0xFFFFFFFF};
    }
}

// A colour word as a pixel value of `type`, as RGBForBuffer converts it: the
// top bits of each channel for the 16-bit types, the low 24 bits otherwise.
inline uint32_t to_pixel(int type, uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    switch (type) {
        case 1: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        case 2: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
        default: return c & 0xFFFFFF;
    }
}

// The stored value after drawing pixel value s over stored value d in `mode`,
// or d itself where nothing is written.
inline uint32_t reference_draw(int type, int mode, uint32_t d, uint32_t s, int alpha) {
    if (type < 1 || type > 4) return d;
    const Fields f = fields_of(type);
    s &= f.value_mask;
    if (mode == 2) mode = 1;
    if (mode == 16 && alpha == 0) return d;
    if (mode == 16 && alpha == 255) mode = 1;
    switch (mode) {
        case 1: return s;
        case 256: return d & s;
        case 512: return d | s;
        case 1024: return d ^ s;
        case 16:
        case 32:
        case 64:
        case 128: break;
        default: return d;
    }
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const int max = (1 << f.bits[c]) - 1;
        const int dc = static_cast<int>((d >> f.shift[c]) & max);
        const int sc = static_cast<int>((s >> f.shift[c]) & max);
        int r = 0;
        switch (mode) {
            case 16: {
                // floor((s - d) * a / 256), rounding toward minus infinity
                const int prod = (sc - dc) * alpha;
                r = dc + (prod >= 0 ? prod / 256 : -((-prod + 255) / 256));
                break;
            }
            case 32: r = (dc + sc) / 2; break;
            case 64: r = std::min(dc + sc, max); break;
            case 128: r = std::max(dc - sc, 0); break;
        }
        out |= static_cast<uint32_t>(r) << f.shift[c];
    }
    return out;
}

inline constexpr int kAllModes[] = {1, 2, 16, 32, 64, 128, 256, 512, 1024};
inline constexpr int kNoModes[] = {0, -1, 3, 4, 8, 48, 2048, 0x7FFFFFFF};
inline constexpr int kAllTypes[] = {1, 2, 3, 4};

}  // namespace zarn_test
