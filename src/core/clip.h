// Clipping of half-open runs of positions to the viewport's range on one
// axis: runs that keep their unclipped length (strips, shaded boxes), and
// polygon spans that keep the columns cut from their left.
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

// A span cut to the viewport's columns: first up to, not including, end;
// `skipped` columns were cut from its left.
struct ClippedSpan {
    int32_t first, end, skipped;
    constexpr bool empty() const noexcept { return first >= end; }
};

// [x_left, x_right) cut to [view_lo, view_hi); the caller has dropped spans
// wholly outside, so `skipped` fits.
constexpr ClippedSpan clip_span(int32_t x_left, int32_t x_right, int32_t view_lo, int32_t view_hi) noexcept {
    const int32_t first = x_left < view_lo ? view_lo : x_left;
    const int32_t end = x_right > view_hi ? view_hi : x_right;
    return ClippedSpan{first, end, wrap_sub(first, x_left)};
}

}  // namespace zarn
