/* SPDX-License-Identifier: MIT */
// The walk of a textured span, written once for the texture strips and the
// textured polygon rows: where each pixel's texel lies and how the
// accumulators move on. What is done with the texel is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/wrap.h"

namespace zarn {

// n pixels from `dest`, `stride` bytes apart. Pixel i gets put(pixel, texel,
// value) with the accumulators `value` stepped i times and the texel at
// column value[0] >> 16 and row value[1] >> 16 (arithmetic shifts, rounding
// toward minus infinity) of the source, Bytes to a texel; every accumulator
// then moves on by its step, wrapping, whatever put did.
template <int Bytes, class Attrs, class Put>
inline void walk_texels(uint8_t* dest, intptr_t stride, int32_t n, Attrs value, const Attrs& step, const uint8_t* src,
                        int32_t src_pitch, Put put) noexcept {
    // Locals, so that the stores through `dest` (which may alias anything)
    // do not force these to be reloaded for every pixel.
    const Attrs steps = step;
    for (int32_t i = 0; i < n; ++i, dest += stride) {
        put(dest, src + pixel_offset(value[0] >> 16, value[1] >> 16, src_pitch, Bytes),
            static_cast<const Attrs&>(value));
        for (std::size_t k = 0; k < value.size(); ++k) value[k] = wrap_add(value[k], steps[k]);
    }
}

}  // namespace zarn
