// SPDX-License-Identifier: MIT
// ClassifyEllipseClip, ZARN_FilledEllipse and ZARN_FilledEllipseNC.
#include <algorithm>
#include <cstdint>

#include "pixel/span.h"
#include "shapes/ellipse_geometry.h"
#include "shapes/shapes.h"
#include "state/state.h"

namespace zarn {

namespace {

// The filled writers draw every mode below 16 as a copy and drop the bits
// above 15.
int32_t fill_mode(int32_t mode) noexcept {
    const int32_t m = mode & kBlendMask;
    return m == 0 ? DRAWMODE_COPY_ALT : m;
}

// Row pairs k = 1 .. ry - 1: half-width w(k), the lower row cy + k and the
// upper row cy - k + 1 (mirrored about the line half a row below cy), each
// spanning cx - w up to but not including cx + w. Clipped skips the rows
// outside the viewport, by arithmetic where whole runs of them miss it.
template <class Clip>
void fill_rows(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel,
               int32_t mode) noexcept {
    if (ry <= 1) return;
    const SpanWriter write = make_span_writer(pixel, fill_mode(mode), s);
    if (!write.writes) return;
    const EllipseView v = EllipseView::of(s);
    OffsetWalk walk = OffsetWalk::everything();
    if constexpr (Clip::kTests) {
        walk = OffsetWalk{};
        walk.ahead(cy, v.y1, v.y2);
        walk.behind(int64_t{cy} + 1, v.y1, v.y2);
    }
    TableIndexWalk index(ry);
    walk.run(1, int64_t{ry} - 1, [&](int64_t k) {
        const int64_t w = v.half_extent_at(index.at(k), rx);
        int64_t left = cx - w, right = cx + w;
        const int64_t lower = cy + k, upper = cy - k + 1;
        if constexpr (Clip::kTests) {
            if (left >= v.x2 || right <= v.x1) return;
            left = std::max<int64_t>(left, v.x1);
            right = std::min<int64_t>(right, v.x2);
        }
        // Unclipped coordinates beyond 32 bits are outside the contract and wrap.
        const bool lower_in = !Clip::kTests || v.in_rows(lower), upper_in = !Clip::kTests || v.in_rows(upper);
        const auto x1 = static_cast<int32_t>(left), x2 = static_cast<int32_t>(right);
        if (lower_in && upper_in)
            write.rows_of(static_cast<int32_t>(lower), 2, static_cast<int32_t>(upper - lower), x1, x2);
        else if (lower_in)
            write(static_cast<int32_t>(lower), x1, x2);
        else if (upper_in)
            write(static_cast<int32_t>(upper), x1, x2);
    });
}

}  // namespace

// The bounding box, columns cx - rx to cx + rx and rows cy - ry to cy + ry,
// against the viewport. The outside test is strict against the exclusive
// right and bottom ends, so a box that begins there is partial (and draws
// nothing). A negative radius is outside: no writer draws anything for it.
ClipClass classify_ellipse_clip(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry) noexcept {
    if (rx < 0 || ry < 0) return ClipClass::Outside;
    const int64_t left = int64_t{cx} - rx, right = int64_t{cx} + rx;
    const int64_t top = int64_t{cy} - ry, bottom = int64_t{cy} + ry;
    if (right < s.view_x1 || left > s.view_x2 || bottom < s.view_y1 || top > s.view_y2) return ClipClass::Outside;
    if (left >= s.view_x1 && right < s.view_x2 && top >= s.view_y1 && bottom < s.view_y2) return ClipClass::Inside;
    return ClipClass::Partial;
}

void filled_ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel,
                    int32_t mode) noexcept {
    if (rx < 0) return;  // a negative radius draws nothing
    fill_rows<Clipped>(s, cx, cy, rx, ry, pixel, mode);
}

void filled_ellipse_nc(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel,
                       int32_t mode) noexcept {
    fill_rows<Unclipped>(s, cx, cy, rx, ry, pixel, mode);
}

}  // namespace zarn
