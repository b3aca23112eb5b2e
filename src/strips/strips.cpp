// SPDX-License-Identifier: MIT
#include "strips/strips.h"

#include <array>
#include <cstring>
#include <utility>

#include "core/clip.h"
#include "core/layout.h"
#include "core/rgb816.h"
#include "core/wrap.h"
#include "pixel/gradient.h"
#include "pixel/texel_walk.h"
#include "state/state.h"

namespace zarn {

namespace {

// Clips a strip from lo up to hi on row or column `across`; true when a
// pixel remains.
bool clip_strip(const LibraryState& s, StripAxis axis, int32_t lo, int32_t hi, int32_t across,
                ClippedRun& run) noexcept {
    const bool row = axis == StripAxis::kRow;
    const int32_t across_lo = row ? s.view_y1 : s.view_x1;
    const int32_t across_hi = row ? s.view_y2 : s.view_x2;
    if (across < across_lo || across >= across_hi) return false;
    return clip_run(lo, hi, row ? s.view_x1 : s.view_y1, row ? s.view_x2 : s.view_y2, run);
}

// Destination address of a strip's first drawn pixel and the byte step to
// the next one.
struct StripCursor {
    uint8_t* p;
    intptr_t stride;
};

template <class L>
StripCursor strip_cursor(const LibraryState& s, StripAxis axis, int32_t first, int32_t across) noexcept {
    if (axis == StripAxis::kRow)
        return StripCursor{s.dest_buffer + pixel_offset(first, across, s.dest_pitch, L::kBytes), L::kBytes};
    return StripCursor{s.dest_buffer + pixel_offset(across, first, s.dest_pitch, L::kBytes), s.dest_pitch};
}

// Copies n texels of L's size, unconverted, from the source along the 16.16
// path (u, v) + k (du, dv): the walk of the textured polygon rows.
template <class L>
void texture_run(const LibraryState& s, StripCursor out, int32_t n, int32_t u, int32_t v, int32_t du,
                 int32_t dv) noexcept {
    walk_texels<L::kBytes>(out.p, out.stride, n, std::array<int32_t, 2>{u, v}, std::array<int32_t, 2>{du, dv},
                           s.src_buffer, s.src_pitch,
                           [](uint8_t* p, const uint8_t* texel, const auto&) { std::memcpy(p, texel, L::kBytes); });
}

}  // namespace

void texture_strip(StripAxis axis, int32_t a, int32_t ua, int32_t va, int32_t b, int32_t ub, int32_t vb,
                   int32_t across) noexcept {
    // Each end keeps its own coordinates.
    if (!(a < b)) {
        std::swap(a, b);
        std::swap(ua, ub);
        std::swap(va, vb);
    }
    const LibraryState& s = state();
    ClippedRun run;
    if (!clip_strip(s, axis, a, b, across, run)) return;
    const int32_t du = wrap_step(ua, ub, run.length);
    const int32_t dv = wrap_step(va, vb, run.length);
    const int32_t u = wrap_add(ua, wrap_mul(du, run.skip));
    const int32_t v = wrap_add(va, wrap_mul(dv, run.skip));
    with_layout(s.dest_type, [&](auto layout) {
        using L = decltype(layout);
        texture_run<L>(s, strip_cursor<L>(s, axis, run.first, across), run.count, u, v, du, dv);
    });
}

void gouraud_strip(StripAxis axis, int32_t a, uint32_t colour_a, int32_t b, uint32_t colour_b,
                   int32_t across) noexcept {
    // Each colour stays with its end.
    if (!(a < b)) {
        std::swap(a, b);
        std::swap(colour_a, colour_b);
    }
    const LibraryState& s = state();
    ClippedRun run;
    if (!clip_strip(s, axis, a, b, across, run)) return;
    const Rgb816 start = Rgb816::from_colour(colour_a);
    const Rgb816 step = Rgb816::step(start, Rgb816::from_colour(colour_b), run.length);
    with_layout(s.dest_type, [&](auto layout) {
        using L = decltype(layout);
        const StripCursor c = strip_cursor<L>(s, axis, run.first, across);
        const Rgb816 first = start.plus(step, run.skip);
        // A row is contiguous and goes through the gradient row loop unless
        // short; a column steps by the pitch.
        if (axis == StripAxis::kRow && run.count >= kGradientRowLeast)
            gradient_row(gradient_slot<L>())(c.p, run.count, first, step);
        else
            gouraud_run<L>(c.p, c.stride, run.count, first, step);
    });
}

}  // namespace zarn
