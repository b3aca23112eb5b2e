// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "canvas.h"
#include "shade_reference.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;
using zarn_test::channel_of;
using zarn_test::stepped;

using zarn_test::Viewport;

struct Corners {
    uint32_t tl, tr, br, bl;
};

// The rule, written into `want`: the sides run from the top corners toward
// the bottom ones over the unclipped height, each row from its left colour
// toward its right one over the unclipped width; only viewport pixels change.
void model(Canvas& want, int type, Viewport v, int x1, int y1, int x2, int y2, Corners c) {
    const int xmin = std::min(x1, x2), xmax = std::max(x1, x2), ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const int w = xmax - xmin, h = ymax - ymin;
    for (int y = std::max(ymin, v.y1); y < std::min(ymax, v.y2); ++y)
        for (int x = std::max(xmin, v.x1); x < std::min(xmax, v.x2); ++x) {
            uint32_t rgb[3];
            for (int ch = 0; ch < 3; ++ch) {
                const int64_t left = stepped(channel_of(c.tl, ch) << 16, channel_of(c.bl, ch) << 16, h, y - ymin);
                const int64_t right = stepped(channel_of(c.tr, ch) << 16, channel_of(c.br, ch) << 16, h, y - ymin);
                rgb[ch] = static_cast<uint32_t>(stepped(left, right, w, x - xmin) >> 16);
            }
            want.set(x, y, zarn_test::packed_rgb(type, rgb[0], rgb[1], rgb[2], want.get(x, y)));
        }
}

// Every destination code, widths 0 to 17 from before the viewport's left
// edge to past its right one, row ranges cut at the top, the bottom, inside,
// empty and just outside, corners given in all four orders, top-down and
// bottom-up. The twin canvas holds the rule's result, so a store past a
// row's last pixel, a wrong clip or a clipped box showing other colours than
// the unclipped one shows as a differing byte.
TEST(ShadeBox, MatchesTheRuleForEveryCodeWithClipping) {
    constexpr Viewport v{3, 2, 19, 9};
    const std::pair<int, int> row_ranges[] = {{0, 4}, {2, 3}, {6, 5}, {4, 4}, {9, 2}, {0, 2}, {3, 8}};
    std::mt19937 rng(34);
    auto colour = [&] { return static_cast<uint32_t>(rng()); };
    int call = 0;
    for (int code : {1, 2, 3, 4, 44, 333})
        for (int start = v.x1 - 3; start <= v.x2 + 1; ++start)
            for (int width = 0; width <= 17; ++width, ++call) {
                const auto [top, height] = row_ranges[call % 7];
                int x1 = start, x2 = start + width, y1 = top, y2 = top + height;
                if (call % 4 & 1) std::swap(x1, x2);
                if (call % 4 & 2) std::swap(y1, y2);
                const Corners corners{colour(), colour(), colour(), colour()};
                const bool bottom_up = call % 3 == 2;
                const int canvas_type = code == 333 ? 3 : code;
                Canvas got(canvas_type, 22, 12, bottom_up), want(canvas_type, 22, 12, bottom_up);
                got.randomise(static_cast<uint32_t>(call));
                want.randomise(static_cast<uint32_t>(call));
                ZARN_SetBuffer(got.origin(), got.pitch(), code);
                ZARN_SetBufferViewPort(v.x1, v.y1, v.x2, v.y2);
                ZARN_ShadeBox(x1, y1, x2, y2, corners.tl, corners.tr, corners.br, corners.bl);
                model(want, code, v, x1, y1, x2, y2, corners);
                ASSERT_EQ(zarn_test::first_difference(got, want), "")
                    << "code " << code << " ZARN_ShadeBox(" << x1 << ", " << y1 << ", " << x2 << ", " << y2
                    << ", 0x" << std::hex << corners.tl << ", 0x" << corners.tr << ", 0x" << corners.br << ", 0x"
                    << corners.bl << ")" << (bottom_up ? " bottom-up" : "");
            }
}

// Columns and rows are counted in 32 bits: a run of 2^31 or more wraps to a
// negative length and the box draws nothing, where ZARN_Box fills the
// viewport; a run of 2^31 - 1 draws.
TEST(ShadeBox, RunsOf2To31OrMoreDrawNothing) {
    Canvas canvas(BUFTYPE_RGB32, 8, 6);
    canvas.fill(0x123456);
    canvas.bind_dest_full();
    const auto before = canvas.snapshot();
    const auto nothing = [](int, int) { return false; };
    for (const auto& [x1, x2] : {std::pair{INT32_MIN, INT32_MAX}, {-1, INT32_MAX}, {INT32_MIN, 0}}) {
        ZARN_ShadeBox(x1, 0, x2, 4, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
        ZARN_ShadeBox(0, x1, 4, x2, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
        EXPECT_TRUE(canvas.unchanged_except(before, nothing)) << x1 << " to " << x2;
    }
    ZARN_ShadeBox(0, 1, INT32_MAX, 3, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    EXPECT_TRUE(canvas.unchanged_except(before, [](int, int y) { return y == 1 || y == 2; }));
    EXPECT_EQ(canvas.get(7, 2), 0xFFFFFFu);
}

// Gradients a reader can work out on a 32-bit destination: 255 x 65536 / 256
// = 65280 per step, and a 4 x 4 box whose steps are exact quarters.
TEST(ShadeBox, GradientsHitTheTruncatedValues) {
    struct Case {
        int x1, y1, x2, y2;
        Corners corners;
        std::pair<int, int> at[4];
        uint32_t pixel[4];
    };
    const Case cases[] = {
        {0, 0, 256, 1, {0, 0xFF, 0xFF, 0}, {{0, 0}, {128, 0}, {255, 0}, {256, 0}}, {0, 127, 254, 0xEEEEEEEE}},
        {0, 0, 1, 256, {0xFF0000, 0, 0, 0}, {{0, 0}, {0, 1}, {0, 128}, {0, 255}}, {0xFF0000, 0xFE0000, 0x7F0000, 0}},
        {0, 0, 4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         {0xFF0000, 0xBF3F00, 0x7F7F00, 0x3FBF00}},
        {0, 0, 4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}},
         {0xFFBFBF, 0xBF9FBF, 0x7F7FBF, 0x3F5FBF}},
        {4, 4, 0, 0, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}},
         {0xFFBFBF, 0xBF9FBF, 0x7F7FBF, 0x3F5FBF}},
        {0, 0, 1, 1, {0xAB123456, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
         {0x123456, 0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 260, 260);
        canvas.fill(0xEEEEEEEE);
        canvas.bind_dest_full();
        ZARN_ShadeBox(c.x1, c.y1, c.x2, c.y2, c.corners.tl, c.corners.tr, c.corners.br, c.corners.bl);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(canvas.get(c.at[i].first, c.at[i].second), c.pixel[i])
                << "box " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << c.at[i].first << ","
                << c.at[i].second;
    }
}

// 16-bit layouts keep the top bits of each channel; code 44 keeps byte 0.
TEST(ShadeBox, PackingPerCode) {
    struct Case {
        int code;
        uint32_t colour;
        uint32_t before;
        uint32_t pixel;
    };
    const Case cases[] = {
        {1, 0x070000, 0xAAAA, 0x0000},           {1, 0x080000, 0xAAAA, 0x0800},
        {2, 0xFFFFFF, 0xAAAA, 0x7FFF},           {4, 0xFF123456, 0xAAAAAAAA, 0x00123456},
        {44, 0xFF123456, 0xAAAAAAAA, 0x563412AA},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.code, 3, 1);
        canvas.fill(c.before);
        ZARN_SetBuffer(canvas.origin(), canvas.pitch(), c.code);
        ZARN_SetBufferViewPort(0, 0, 3, 1);
        ZARN_ShadeBox(1, 0, 2, 1, c.colour, c.colour, c.colour, c.colour);
        EXPECT_EQ(canvas.get(1, 0), c.pixel) << "code " << c.code << " colour 0x" << std::hex << c.colour;
    }
}

}  // namespace
