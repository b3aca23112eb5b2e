// SPDX-License-Identifier: MIT
// ZARN_WriteLine and ZARN_WriteDrawModeLine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "reference.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;
using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

constexpr uint32_t kBackground = 0x5A5A5A5Au;

// The stored value of pixel value v on each layout: the low 16 bits, the low
// 24 bits as bytes red, green, blue, or the whole word.
uint32_t stored(int type, uint32_t v) {
    return type <= 2 ? (v & 0xFFFFu) : type == 3 ? (v & 0xFFFFFFu) : v;
}

using LineFn = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t);

// The pixels a line leaves changed, relative to the origin (ox, oy).
PointSet changed_pixels(Canvas& c, int ox, int oy) {
    PointSet out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) != stored(c.type(), kBackground)) out.insert({x - ox, y - oy});
    return out;
}

struct LineCase {
    int x1, y1, x2, y2;
    std::vector<Point> pixels;
};

// Pixels from the rule: half a pixel in, 14 fraction bits, shifts toward
// minus infinity, ties to y, the walk starting at the smaller x.
const LineCase kLineCases[] = {
    {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
    {0, 0, 4, -1, {{0, 0}, {1, 0}, {2, 0}, {3, -1}, {4, -1}}},
    {0, 0, 6, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}},
    {0, 2, 6, 1, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 1}}},
    {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
    {0, 0, 2, -4, {{0, 0}, {1, -1}, {1, -2}, {2, -3}, {2, -4}}},
    {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {0, 0, 3, -3, {{0, 0}, {1, -1}, {2, -2}, {3, -3}}},
    // Starts at (0, 7), the endpoint with the smaller x: x-major, step -2 * 16384 / 5 = -6553.
    {5, 5, 0, 7, {{0, 7}, {1, 7}, {2, 6}, {3, 6}, {4, 5}, {5, 5}}},
    // x from (-1, 4): step 16384 / 4 per row, starting at -1 + 1/2.
    {0, 0, -1, 4, {{-1, 4}, {-1, 3}, {0, 2}, {0, 1}, {0, 0}}},
    {4, 9, 4, 2, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}}},
    {10, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}}},
    {3, 3, 3, 3, {{3, 3}}},
};

TEST(Line, PixelSetsInEveryDirectionLayoutAndEndpointOrder) {
    const uint32_t value = 0xA1B2C3D4u;
    const std::pair<const char*, LineFn> writers[] = {{"WriteLine", &ZARN_WriteLine},
                                                      {"WriteDrawModeLine", &ZARN_WriteDrawModeLine}};
    for (const LineCase& lc : kLineCases)
        for (int type : zarn_test::kAllTypes)
            for (const auto& [name, line] : writers)
                for (bool swapped : {false, true}) {
                    Canvas c(type, 24, 24, /*bottom_up=*/type % 2 == 0);
                    c.fill(kBackground);
                    c.bind_dest();
                    ZARN_SetBufferViewPort(0, 0, 0, 0);  // lines never read the viewport
                    const int ox = 8, oy = 10;
                    const auto before = c.snapshot();
                    if (swapped)
                        line(lc.x2 + ox, lc.y2 + oy, lc.x1 + ox, lc.y1 + oy, value, DRAWMODE_COPY);
                    else
                        line(lc.x1 + ox, lc.y1 + oy, lc.x2 + ox, lc.y2 + oy, value, DRAWMODE_COPY);
                    const std::string what = std::string(name) + " (" + std::to_string(lc.x1) + "," +
                                             std::to_string(lc.y1) + ")-(" + std::to_string(lc.x2) + "," +
                                             std::to_string(lc.y2) + ") type " + std::to_string(type) +
                                             (swapped ? " swapped" : "");
                    EXPECT_EQ(changed_pixels(c, ox, oy), PointSet(lc.pixels.begin(), lc.pixels.end())) << what;
                    for (const Point& p : lc.pixels)
                        EXPECT_EQ(c.get(p.first + ox, p.second + oy), stored(type, value)) << what;
                    std::string where;
                    const PointSet expect(lc.pixels.begin(), lc.pixels.end());
                    EXPECT_TRUE(c.unchanged_except(before, [&](int x, int y) { return expect.count({x - ox, y - oy}) > 0; },
                                                   &where))
                        << what << ": " << where;
                }
}

// Every line on a grid of endpoints: one pixel per step of the major axis,
// both endpoints drawn, each pixel plotted once (an add of 1 counts the
// plots), and the direct stores give the same pixels as the draw-mode writer.
TEST(Line, EveryShortLineHasOnePixelPerMajorStepAndBothEnds) {
    for (int type : {1, 3, 4}) {
        Canvas direct(type, 13, 13), counted(4, 13, 13);
        for (int x1 = 0; x1 < 13; x1 += 2)
            for (int y1 = 0; y1 < 13; y1 += 3)
                for (int x2 = 0; x2 < 13; ++x2)
                    for (int y2 = 0; y2 < 13; ++y2) {
                        direct.fill(kBackground);
                        direct.bind_dest();
                        ZARN_WriteLine(x1, y1, x2, y2, 0x00FFFFFFu, DRAWMODE_COPY);
                        counted.fill(0);
                        counted.bind_dest();
                        ZARN_WriteDrawModeLine(x1, y1, x2, y2, 1, DRAWMODE_ADD);
                        const int major = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
                        int plotted = 0;
                        for (int y = 0; y < 13; ++y)
                            for (int x = 0; x < 13; ++x) {
                                const uint32_t n = counted.get(x, y);
                                ASSERT_LE(n, 1u) << x1 << "," << y1 << " " << x2 << "," << y2;
                                plotted += static_cast<int>(n);
                                ASSERT_EQ(direct.get(x, y) != stored(type, kBackground), n == 1)
                                    << "type " << type << " " << x1 << "," << y1 << " " << x2 << "," << y2;
                            }
                        ASSERT_EQ(plotted, major + 1) << x1 << "," << y1 << " " << x2 << "," << y2;
                        ASSERT_EQ(counted.get(x1, y1), 1u) << x1 << "," << y1 << " " << x2 << "," << y2;
                        ASSERT_EQ(counted.get(x2, y2), 1u) << x1 << "," << y1 << " " << x2 << "," << y2;
                    }
    }
}

// A major length of 8192 or less ends on the end point; a longer one with a
// minor difference of 3 ends one short, since 3 * 16384 / major is truncated:
// 8192 + 10000 * 4 = 48192 is below 3 * 16384.
TEST(Line, LongLinesEndShortOnTheMinorAxis) {
    struct Case {
        int x2, y2, last_minor;
    };
    for (const Case& k : {Case{8191, 3, 3}, Case{8192, 3, 3}, Case{10000, 3, 2}})
        for (bool y_major : {false, true}) {
            Canvas c(4, y_major ? 4 : k.x2 + 1, y_major ? k.x2 + 1 : 4, false, 0);
            c.fill(0);
            c.bind_dest();
            if (y_major)
                ZARN_WriteLine(0, 0, k.y2, k.x2, 7, DRAWMODE_COPY);
            else
                ZARN_WriteLine(0, 0, k.x2, k.y2, 7, DRAWMODE_COPY);
            for (int minor = 0; minor <= 3; ++minor) {
                const uint32_t last = y_major ? c.get(minor, k.x2) : c.get(k.x2, minor);
                EXPECT_EQ(last, minor == k.last_minor ? 7u : 0u) << k.x2 << " y_major " << y_major;
            }
        }
}

// ZARN_WriteLine applies the mode only to horizontal lines; the draw-mode
// line applies it everywhere, each pixel once, so XOR twice restores.
TEST(Line, ModeReachesHorizontalLinesOnlyInTheDirectWriter) {
    struct Case {
        LineFn line;
        int x2, y2;  // from (1, 1)
        int mode;
        bool drawn_after_twice;  // pixel (1, 1) after two identical calls
    };
    const Case cases[] = {
        {&ZARN_WriteLine, 6, 6, DRAWMODE_XOR, true},   {&ZARN_WriteLine, 6, 1, DRAWMODE_XOR, false},
        {&ZARN_WriteLine, 6, 6, 0, true},              {&ZARN_WriteLine, 6, 1, 0, false},
        {&ZARN_WriteDrawModeLine, 6, 6, DRAWMODE_XOR, false},
        {&ZARN_WriteDrawModeLine, 6, 1, DRAWMODE_XOR, false},
        {&ZARN_WriteDrawModeLine, 2, 6, 0, false},
    };
    for (const Case& k : cases) {
        Canvas c(1, 8, 8);
        c.fill(0x0F0F);
        c.bind_dest();
        k.line(1, 1, k.x2, k.y2, 0xF000, k.mode);
        k.line(1, 1, k.x2, k.y2, 0xF000, k.mode);
        EXPECT_EQ(c.get(1, 1), k.drawn_after_twice ? 0xF000u : 0x0F0Fu) << k.x2 << "," << k.y2 << " mode " << k.mode;
    }
}

}  // namespace
