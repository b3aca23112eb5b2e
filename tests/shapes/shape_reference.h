/* SPDX-License-Identifier: MIT */
// Per-pixel statements of the ellipse rules, written apart from the library:
// whether a pixel belongs to a filled ellipse and how many times an outline
// plots it. Both work in 64 bits from the pixel's own row and column, so they
// serve for any radius without walking the figure. Also a whole-canvas check.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "zarn.h"

namespace zarn_test {

// A figure's centre and radii.
struct Figure {
    int cx, cy, rx, ry;
};

// The ellipse writers need the quarter-circle table; each test starts from
// ink alpha 255.
class EllipseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZARN_Init_Lib(); }
    void SetUp() override { ZARN_SetInkAlpha(255); }
};

// Entry k of the quarter-circle table: the largest t with t * t <= 16384^2 - (k + 1)^2.
inline int64_t circle_entry(int64_t k) {
    const int64_t n = 16384LL * 16384 - (k + 1) * (k + 1);
    int64_t t = 0;
    for (int64_t bit = 1LL << 14; bit > 0; bit >>= 1)
        if ((t + bit) * (t + bit) <= n) t += bit;
    return t;
}

// Half-extent at offset i of a sweep over `steps` offsets, scaled by `scale`.
inline int64_t half(int64_t i, int64_t steps, int64_t scale) {
    const int64_t product = circle_entry(i * 16384 / steps) * scale;
    return product >= 0 ? product / 16384 : -((-product + 16383) / 16384);
}

// Filled ellipse: row y is the lower row cy + k or the upper row cy - k + 1 of
// exactly one k; the row holds columns cx - w(k) to cx + w(k) - 1 for 1 <= k < ry.
inline bool in_filled(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t x, int64_t y) {
    const int64_t k = y > cy ? y - cy : cy - y + 1;
    if (k < 1 || k >= ry) return false;
    const int64_t w = half(k, ry, rx);
    return x >= cx - w && x < cx + w;
}

// Outline: the row sweep plots (cx + sx * w(i), cy + sy * i) and the column
// sweep (cx + sx * i, cy + sy * h(i)) for sx, sy in {-1, +1}; the count of a
// pixel is the number of those points that land on it.
inline int outline_count(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t x, int64_t y) {
    int n = 0;
    for (int sy = -1; sy <= 1; sy += 2) {
        const int64_t i = (y - cy) * sy;
        if (i < 0 || i >= ry) continue;
        const int64_t w = half(i, ry, rx);
        for (int sx = -1; sx <= 1; sx += 2) n += cx + sx * w == x;
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        const int64_t i = (x - cx) * sx;
        if (i < 0 || i >= rx) continue;
        const int64_t h = half(i, rx, ry);
        for (int sy = -1; sy <= 1; sy += 2) n += cy + sy * h == y;
    }
    return n;
}

}  // namespace zarn_test

namespace zarn_test {

// Every pixel holds expected(x, y), and no guard or padding byte changed.
template <class F>
::testing::AssertionResult pixels_are(const Canvas& c, const std::vector<uint8_t>& before, F expected) {
    Canvas& canvas = const_cast<Canvas&>(c);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const uint32_t want = expected(x, y), got = canvas.get(x, y);
            if (got != want)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                                                     << ", expected 0x" << want;
        }
    std::string where;
    if (!c.unchanged_except(before, [](int, int) { return true; }, &where))
        return ::testing::AssertionFailure() << "changed " << where;
    return ::testing::AssertionSuccess();
}

}  // namespace zarn_test
