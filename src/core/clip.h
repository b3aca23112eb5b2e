/* SPDX-License-Identifier: MIT */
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

// A half-open range of positions on one axis, lo <= hi.
struct Range {
    int32_t lo, hi;
};

// The range between two corner positions given in either order.
constexpr Range ordered(int32_t a, int32_t b) noexcept { return a < b ? Range{a, b} : Range{b, a}; }

// Cuts r to [view_lo, view_hi). False, leaving r, when it lies wholly beyond
// either end; a range that only touches an end is cut to an empty one, which
// the caller drops.
constexpr bool cut_to_view(Range& r, int32_t view_lo, int32_t view_hi) noexcept {
    if (r.lo > view_hi || r.hi < view_lo) return false;
    if (r.lo < view_lo) r.lo = view_lo;
    if (r.hi > view_hi) r.hi = view_hi;
    return true;
}

// Clips [lo, hi) (lo <= hi) to [view_lo, view_hi). True when at least one
// position remains. A run of 2^31 or more positions wraps to a negative
// length and draws nothing; while the length fits, skip and count do too.
inline bool clip_run(int32_t lo, int32_t hi, int32_t view_lo, int32_t view_hi, ClippedRun& out) noexcept {
    const int32_t length = wrap_sub(hi, lo);
    Range r{lo, hi};
    if (!cut_to_view(r, view_lo, view_hi) || length < 1) return false;
    out = ClippedRun{r.lo, wrap_sub(r.lo, lo), wrap_sub(r.hi, r.lo), length};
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
