/* SPDX-License-Identifier: MIT */
// The cases both strip families sweep: every layout, both directions,
// top-down and bottom-up destinations, strips of length 0 to 17 from before
// the viewport to past it, on rows or columns at and just outside its edges,
// ends in either order.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "reference.h"
#include "zarn.h"

namespace strip_test {

using zarn_test::Viewport;
constexpr Viewport kView{3, 2, 19, 15};

struct StripCase {
    int type;
    bool vertical;
    int a, b;  // the ends as passed; swapped when `swapped`
    bool swapped;
    int across;
    bool bottom_up;
    uint32_t seed;  // of the canvas contents
};

// The destination a case draws on, bound with the viewport, and its twin
// for the rule's result, both with the contents of the case's seed.
struct TwinCanvases {
    zarn_test::Canvas got, want;
    explicit TwinCanvases(const StripCase& c) : got(c.type, 22, 17, c.bottom_up), want(c.type, 22, 17, c.bottom_up) {
        got.randomise(c.seed);
        want.randomise(c.seed);
        got.bind_dest();
        ZARN_SetBufferViewPort(kView.x1, kView.y1, kView.x2, kView.y2);
    }
};

template <class F>
void for_each_strip_case(F f) {
    uint32_t call = 0;
    for (int type : zarn_test::kAllTypes)
        for (bool vertical : {false, true}) {
            const int lo = vertical ? kView.y1 : kView.x1, hi = vertical ? kView.y2 : kView.x2;
            const int across_lo = vertical ? kView.x1 : kView.y1, across_hi = vertical ? kView.x2 : kView.y2;
            const int acrosses[] = {across_lo, across_lo + 3, across_hi - 1, across_lo - 1, across_hi};
            for (int start = lo - 3; start <= hi + 1; ++start)
                for (int length = 0; length <= 17; ++length, ++call) {
                    const bool swapped = call % 2 == 1;
                    f(StripCase{type, vertical, swapped ? start + length : start, swapped ? start : start + length,
                                swapped, acrosses[call % 5], call % 3 == 0, call});
                }
        }
}

// Calls f(k, x, y) for the pixels k = 0 .. length - 1 after the smaller end
// `lo` that lie in the viewport.
template <class F>
void for_each_visible(bool vertical, int lo, int length, int across, F f) {
    const Viewport v = kView;
    const int along_lo = vertical ? v.y1 : v.x1, along_hi = vertical ? v.y2 : v.x2;
    const int across_lo = vertical ? v.x1 : v.y1, across_hi = vertical ? v.x2 : v.y2;
    if (across < across_lo || across >= across_hi) return;
    for (int k = 0; k < length; ++k) {
        const int pos = lo + k;
        if (pos >= along_lo && pos < along_hi) f(k, vertical ? across : pos, vertical ? pos : across);
    }
}

}  // namespace strip_test
