/* SPDX-License-Identifier: MIT */
// What the ellipse writers share: half-widths from circle_table, the mode
// mask, and the walk over the sweep offsets that can reach the viewport.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "pixel/span.h"
#include "state/state.h"

namespace zarn {

constexpr int32_t kBlendMask = DRAWMODE_BLEND_MASK;
constexpr int kCircleShift = 14;
static_assert(kCircleOne == 1 << kCircleShift);

// The table index (i * 16384) / steps for offsets 0 <= i < steps visited in
// increasing order: where i goes up by one, the quotient and remainder
// advance by additions; only a jump (a skipped run) divides.
class TableIndexWalk {
public:
    explicit TableIndexWalk(int32_t steps) noexcept
        : steps_(steps), whole_(kCircleOne / steps), part_(kCircleOne % steps) {}

    int64_t at(int64_t i) noexcept {
        if (i == last_ + 1) {
            quotient_ += whole_;
            remainder_ += part_;
            if (remainder_ >= steps_) {
                ++quotient_;
                remainder_ -= steps_;
            }
        } else {
            quotient_ = i * kCircleOne / steps_;
            remainder_ = i * kCircleOne % steps_;
        }
        last_ = i;
        return quotient_;
    }

private:
    int64_t steps_, whole_, part_;
    int64_t quotient_ = 0, remainder_ = 0;
    int64_t last_ = std::numeric_limits<int64_t>::min();
};

// Clip classes of the writers' loops: Unclipped tests nothing per pixel.
struct Unclipped {
    static constexpr bool kTests = false;
};
struct Clipped {
    static constexpr bool kTests = true;
};

// What an ellipse writer reads from the state, read once per call and passed
// down: the destination rows, the viewport and circle_table.
struct EllipseView {
    DestRows dest;
    int32_t x1, y1, x2, y2;
    const int32_t* table;

    static EllipseView of(const LibraryState& s) noexcept {
        return EllipseView{{s.dest_buffer, s.dest_pitch}, s.view_x1, s.view_y1, s.view_x2, s.view_y2, s.circle_table};
    }
    bool in_rows(int64_t y) const noexcept { return y >= y1 && y < y2; }
    bool in_columns(int64_t x) const noexcept { return x >= x1 && x < x2; }

    // (circle_table[index] * scale) >> 14 for the index (i * 16384) / steps of
    // TableIndexWalk: the half-extent at offset i (0 <= i < steps) of a sweep of
    // `steps` offsets, scaled by the other radius. In 64 bits, so that any radius
    // keeps the index inside the table (0 to 16383) and the product exact; within
    // the coordinate limits of zarn.h nothing leaves 32 bits and the values are
    // the same.
    int64_t half_extent_at(int64_t index, int32_t scale) const noexcept {
        return (int64_t{table[index]} * scale) >> kCircleShift;
    }
};

// The offsets of a sweep that some row or column of the viewport can hold,
// as up to four inclusive intervals. run() visits them in increasing order,
// each once, and jumps the gaps by arithmetic, so a figure far larger than
// the viewport costs about as much as its visible part.
class OffsetWalk {
public:
    static OffsetWalk everything() noexcept {
        OffsetWalk w;
        w.add(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        return w;
    }
    // Offsets i with base + i in [lo, hi).
    void ahead(int64_t base, int32_t lo, int32_t hi) noexcept { add(lo - base, int64_t{hi} - 1 - base); }
    // Offsets i with base - i in [lo, hi).
    void behind(int64_t base, int32_t lo, int32_t hi) noexcept { add(base - hi + 1, base - lo); }
    void rows_about(int64_t cy, const EllipseView& v) noexcept {
        behind(cy, v.y1, v.y2);
        ahead(cy, v.y1, v.y2);
    }
    void columns_about(int64_t cx, const EllipseView& v) noexcept {
        behind(cx, v.x1, v.x2);
        ahead(cx, v.x1, v.x2);
    }

    // f(i) for the offsets from first to last that lie in an interval.
    template <class F>
    void run(int64_t first, int64_t last, F&& f) const noexcept {
        int64_t lo[kMax], hi[kMax];
        int n = 0;
        for (int j = 0; j < count_; ++j) {
            const int64_t a = std::max(lo_[j], first), b = std::min(hi_[j], last);
            if (a > b) continue;
            int k = n++;
            for (; k > 0 && lo[k - 1] > a; --k) lo[k] = lo[k - 1], hi[k] = hi[k - 1];
            lo[k] = a, hi[k] = b;
        }
        int64_t next = first;
        for (int j = 0; j < n; ++j) {
            for (int64_t i = std::max(lo[j], next); i <= hi[j]; ++i) f(i);
            next = std::max(next, hi[j] + 1);
        }
    }

private:
    static constexpr int kMax = 4;
    void add(int64_t lo, int64_t hi) noexcept {
        if (count_ < kMax) lo_[count_] = lo, hi_[count_] = hi, ++count_;
    }
    int64_t lo_[kMax] = {}, hi_[kMax] = {};
    int count_ = 0;
};

}  // namespace zarn
