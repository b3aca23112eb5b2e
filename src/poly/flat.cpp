// SPDX-License-Identifier: MIT
// Flat polygons: x is the only edge accumulator, and each span goes to the
// span writer, which applies the draw mode.
#include "pixel/span.h"
#include "poly/poly.h"
#include "poly/scan.h"

namespace zarn {

namespace {

struct FlatFiller {
    static constexpr std::size_t kAttributes = 0;
    SpanWriter write;

    void span(const LibraryState& s, int32_t y, int32_t x_left, int32_t x_right, const PolyAttributes<0>&,
              const PolyAttributes<0>&) const noexcept {
        const ClippedSpan c = clip_span(x_left, x_right, s.view_x1, s.view_x2);
        write(y, c.first, c.end);  // writes nothing unless first < end
    }
};

}  // namespace

void draw_poly(LibraryState& s, int32_t count, uint32_t pixel, int32_t mode) noexcept {
    FlatFiller filler{make_span_writer(pixel, mode, s)};
    // A mode or destination type that writes nothing leaves nothing to walk for.
    if (!filler.write.writes) return;
    scan_polygon(s, count, filler);
}

}  // namespace zarn
