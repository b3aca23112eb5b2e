// SPDX-License-Identifier: MIT
// Gouraud polygons: red, green and blue in 8.16 fixed point along both edges
// and across each row, packed into the destination layout per pixel.
#include <cstdint>

#include "core/layout.h"
#include "pixel/gradient.h"
#include "poly/poly.h"
#include "poly/scan.h"

namespace zarn {

namespace {

template <class L>
struct GouraudFiller {
    static constexpr std::size_t kAttributes = 3;
    // Chosen once per polygon.
    GradientRowFn row = gradient_row(gradient_slot<L>());

    PolyAttributes<3> at_start(const LibraryState& s, int32_t k) const noexcept { return at_target(s, k); }
    PolyAttributes<3> at_target(const LibraryState& s, int32_t k) const noexcept {
        return rgb_fixed(static_cast<uint32_t>(s.poly_rgb[k]));
    }

    void span(const LibraryState& s, int32_t y, int32_t x_left, int32_t x_right, const PolyAttributes<3>& left,
              const PolyAttributes<3>& right) const noexcept {
        const int32_t len = wrap_sub(x_right, x_left);
        if (len <= 0) return;
        const ClippedSpan clip = clip_span(x_left, x_right, s.view_x1, s.view_x2);
        if (clip.empty()) return;
        SpanSteps<3> across(left, right, len);
        across.advance(clip.skipped);
        // The row's pixels take bits 16 to 23 of each accumulator: its integer
        // channel, which the truncated steps keep in 0..255 without clamping.
        uint8_t* p = L::at(s.dest_row(y), clip.first);
        const int32_t n = wrap_sub(clip.end, clip.first);
        const Rgb816 from{across.value[0], across.value[1], across.value[2]};
        const Rgb816 by{across.step[0], across.step[1], across.step[2]};
        if (n >= kGradientRowLeast)
            row(p, n, from, by);
        else
            gouraud_run<L>(p, L::kBytes, n, from, by);
    }
};

}  // namespace

void draw_gouraud_poly(LibraryState& s, int32_t count) noexcept {
    const int32_t type = s.dest_type;
    // The buffer types and code 5 (GouraudLayouts); any other type writes
    // nothing, so its walk is not run.
    with_layout_of(GouraudLayouts{}, type, [&](auto layout) {
        GouraudFiller<WrittenAs<decltype(layout)>> filler;
        scan_polygon(s, count, filler);
    });
}

}  // namespace zarn
