// Pieces shared by the strips, the shaded box and the Gouraud polygons:
// clipping of a half-open run of positions with its unclipped length kept,
// colours carried in 8.16 fixed point, and the loop that writes a run of
// interpolated colours.
#pragma once

#include <cstdint>

#include "core/wrap.h"

namespace zarn {

// A run of positions after clipping. `skip` positions of the unclipped run
// lie before `first`; `length` is the unclipped length, from which the steps
// are computed so that a clipped run shows what the unclipped one shows there.
struct ClippedRun {
    int32_t first;
    int32_t skip;
    int32_t count;
    int32_t length;
};

// Clips [lo, hi) (lo <= hi) to [view_lo, view_hi). True when at least one
// position remains. A run of 2^31 or more positions wraps to a negative
// length and draws nothing; while the length fits, skip and count do too.
inline bool clip_run(int32_t lo, int32_t hi, int32_t view_lo, int32_t view_hi, ClippedRun& out) noexcept {
    if (lo > view_hi || hi < view_lo) return false;
    const int32_t length = wrap_sub(hi, lo);
    if (length < 1) return false;
    int32_t skip = 0;
    if (lo < view_lo) {
        skip = wrap_sub(view_lo, lo);
        lo = view_lo;
    }
    if (hi > view_hi) hi = view_hi;
    out = ClippedRun{lo, skip, wrap_sub(hi, lo), length};
    return out.count > 0;
}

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
        return Rgb816{wrap_div(wrap_sub(to.r, from.r), count), wrap_div(wrap_sub(to.g, from.g), count),
                      wrap_div(wrap_sub(to.b, from.b), count)};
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
        return L::from_rgb8(static_cast<uint32_t>(r >> 16), static_cast<uint32_t>(g >> 16),
                            static_cast<uint32_t>(b >> 16));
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
