/* SPDX-License-Identifier: MIT */
// Colours carried in 8.16 fixed point, shared by the strips, the shaded box
// and the Gouraud and tinted polygons, and the loop that writes a run of
// interpolated colours.
#pragma once

#include <cstdint>

#include "core/wrap.h"

namespace zarn {

// The integer channel 0..255 of an 8.16 colour accumulator.
constexpr uint32_t channel_8_16(int32_t fixed) noexcept { return static_cast<uint32_t>(fixed >> 16) & 0xFFu; }

// Red, green and blue, each as channel value x 65536.
struct Rgb816 {
    int32_t r, g, b;

    // Channels of a colour word 0x00RRGGBB; the top byte is ignored.
    static constexpr Rgb816 from_colour(uint32_t c) noexcept {
        return Rgb816{static_cast<int32_t>((c >> 16) & 0xFFu) << 16, static_cast<int32_t>((c >> 8) & 0xFFu) << 16,
                      static_cast<int32_t>(c & 0xFFu) << 16};
    }
    // Per channel (to - from) / count, truncated toward zero.
    static constexpr Rgb816 step(Rgb816 from, Rgb816 to, int32_t count) noexcept {
        return Rgb816{wrap_step(from.r, to.r, count), wrap_step(from.g, to.g, count), wrap_step(from.b, to.b, count)};
    }
    // This colour advanced by `times` steps.
    constexpr Rgb816 plus(Rgb816 s, int32_t times) const noexcept {
        return Rgb816{wrap_add(r, wrap_mul(s.r, times)), wrap_add(g, wrap_mul(s.g, times)),
                      wrap_add(b, wrap_mul(s.b, times))};
    }
    // A copy read field by field. Callers build these with one store per
    // field, and a load spanning two such stores cannot take their data
    // until both reach the cache: merged into one wide load, a per-row call
    // stalls on it.
    static Rgb816 read_apart(const Rgb816& c) noexcept {
        const auto field = [](const int32_t& f) -> int32_t { return static_cast<const volatile int32_t&>(f); };
        return Rgb816{field(c.r), field(c.g), field(c.b)};
    }
    // The pixel value of layout L from the integer parts of the channels.
    template <class L>
    constexpr uint32_t pixel() const noexcept {
        return L::from_rgb8(channel_8_16(r), channel_8_16(g), channel_8_16(b));
    }
};

// Stores n pixels of layout L from p, `stride` bytes apart, the first with
// colour `value` and each next one `step` further. The channels stay in 0 to
// 255 because a truncated step times a count below the run's length never
// passes the end colour, so nothing is clamped.
template <class L>
inline void gouraud_run(uint8_t* p, intptr_t stride, int32_t n, Rgb816 value, Rgb816 step) noexcept {
    for (int32_t i = 0; i < n; ++i, p += stride) {
        L::store(p, value.template pixel<L>());
        value = value.plus(step, 1);
    }
}

}  // namespace zarn
