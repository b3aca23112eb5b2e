// SPDX-License-Identifier: MIT
// ZARN_OpenEllipseFX, ZARN_OpenEllipse, ZARN_OpenCircle and the outline and
// dispatch behaviour of ZARN_Ellipse and ZARN_Circle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "reference.h"
#include "shape_reference.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;
using zarn_test::Figure;
using zarn_test::in_filled;
using zarn_test::outline_count;
using zarn_test::pixels_are;

constexpr uint32_t kBackground = 0x00102030u;

using Outline = zarn_test::EllipseTest;

// The writers that plot an outline in a blending mode, given the mode (a
// colour word where the writer converts, the same value as a pixel value on a
// 32-bit buffer otherwise).
enum class BlendWriter { FxUnclipped, FxClipped, OpenEllipse, OpenCircle, Ellipse, Circle };
constexpr BlendWriter kBlendWriters[] = {BlendWriter::FxUnclipped, BlendWriter::FxClipped,
                                         BlendWriter::OpenEllipse, BlendWriter::OpenCircle,
                                         BlendWriter::Ellipse,     BlendWriter::Circle};

bool draw_blended(BlendWriter w, const Figure& f, uint32_t colour, int mode) {
    const bool circle = f.rx == f.ry;
    switch (w) {
        case BlendWriter::FxUnclipped: ZARN_OpenEllipseFX(f.cx, f.cy, f.rx, f.ry, colour, mode, 1); return true;
        case BlendWriter::FxClipped: ZARN_OpenEllipseFX(f.cx, f.cy, f.rx, f.ry, colour, mode, 0); return true;
        case BlendWriter::OpenEllipse: ZARN_OpenEllipse(f.cx, f.cy, f.rx, f.ry, colour, mode); return true;
        case BlendWriter::OpenCircle:
            if (circle) ZARN_OpenCircle(f.cx, f.cy, f.rx, colour, mode);
            return circle;
        case BlendWriter::Ellipse: ZARN_Ellipse(f.cx, f.cy, f.rx, f.ry, colour, mode | 1); return true;
        case BlendWriter::Circle:
            if (circle) ZARN_Circle(f.cx, f.cy, f.rx, colour, mode | 1);
            return circle;
    }
    return false;
}

// Adding 1 in each plot leaves every pixel of a zeroed 32-bit buffer holding
// the number of times it was plotted, repeats included.
void expect_plot_counts(const Figure& f, int vx1, int vy1, int vx2, int vy2) {
    Canvas c(4, 100, 100);
    for (BlendWriter w : kBlendWriters) {
        const bool in_buffer = int64_t{f.cx} - f.rx >= 0 && int64_t{f.cx} + f.rx < 100 &&
                               int64_t{f.cy} - f.ry >= 0 && int64_t{f.cy} + f.ry < 100;
        if (w == BlendWriter::FxUnclipped && !in_buffer) continue;  // it trusts the figure to lie in the buffer
        c.fill(0);
        c.bind_dest();
        ZARN_SetBufferViewPort(vx1, vy1, vx2, vy2);
        const auto before = c.snapshot();
        if (!draw_blended(w, f, 1, DRAWMODE_ADD)) continue;
        const bool clipped = w != BlendWriter::FxUnclipped;
        EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) {
            if (clipped && !zarn_test::Viewport{vx1, vy1, vx2, vy2}.contains(x, y)) return 0u;
            return static_cast<uint32_t>(outline_count(f.cx, f.cy, f.rx, f.ry, x, y));
        })) << "figure " << f.cx << "," << f.cy << " radii " << f.rx << "," << f.ry << " writer "
            << static_cast<int>(w);
    }
}

// Small radii plot their points repeatedly: radius 1 the centre eight times,
// radius 2 each neighbour of the centre twice, radius 3 the corners and axis
// points of the 5 x 5 border twice and its other eight pixels once; rx = 0
// plots the centre of its vertical line four times and the rest twice.
TEST_F(Outline, RepeatedPointsOfSmallRadii) {
    struct Count {
        int dx, dy, n;
    };
    struct Case {
        int rx, ry;
        std::vector<Count> counts;  // every other pixel 0
    };
    std::vector<Count> r2, r3, line;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) r2.push_back({dx, dy, 2});
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx == -2 || dx == 2 || dy == -2 || dy == 2) r3.push_back({dx, dy, (dx % 2 == 0 && dy % 2 == 0) ? 2 : 1});
    for (int dy = -4; dy <= 4; ++dy) line.push_back({0, dy, dy == 0 ? 4 : 2});
    const Case cases[] = {{1, 1, {{0, 0, 8}}}, {2, 2, r2}, {3, 3, r3}, {0, 5, line}, {0, 0, {}}};
    for (const Case& k : cases) {
        Canvas c(4, 20, 20);
        c.fill(0);
        c.bind_dest_full();
        ZARN_OpenEllipseFX(10, 10, k.rx, k.ry, 1, DRAWMODE_ADD, 1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                int n = 0;
                for (const Count& p : k.counts)
                    if (p.dx == x - 10 && p.dy == y - 10) n = p.n;
                EXPECT_EQ(c.get(x, y), static_cast<uint32_t>(n)) << k.rx << "," << k.ry << " at " << x << "," << y;
            }
    }
}

// Every blending writer plots the reference point set with its repeats,
// inside the viewport and cut by each of its edges.
TEST_F(Outline, BlendingWritersPlotEveryPointAsOftenAsTheSweeps) {
    const Figure inside[] = {{50, 50, 1, 1},   {50, 50, 2, 2},  {50, 50, 3, 3}, {50, 50, 5, 2},  {50, 50, 0, 5},
                             {50, 50, 5, 0},   {50, 50, 10, 10}, {50, 50, 7, 13}, {50, 50, 40, 3}, {50, 50, 3, 40},
                             {50, 50, 33, 33}};
    for (const Figure& f : inside) expect_plot_counts(f, 0, 0, 100, 100);
    const Figure cut[] = {{20, 50, 12, 9}, {80, 50, 9, 12}, {50, 20, 12, 12}, {50, 80, 15, 15},
                          {20, 20, 10, 10}, {81, 81, 3, 3},  {50, 50, 40, 40}};
    for (const Figure& f : cut) expect_plot_counts(f, 20, 20, 80, 80);
}

// Radii far beyond the viewport, below and above 131072: exactly the
// visible points, as often as the sweeps plot them, and no sweep step that
// cannot reach the viewport is walked.
TEST_F(Outline, HugeRadiiPlotOnlyTheVisiblePart) {
    const Figure figures[] = {
        {50, 50, 131071, 131071},     {50, 131100, 131071, 131071}, {-131000, 50, 131071, 131071},
        {50, 50, INT32_MAX, INT32_MAX}, {-2000000000, 50, INT32_MAX, 1000}, {50, 2000000000, 2000, INT32_MAX},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, {40, 60, 1000000, 1000000}, {50, 50, 30, 1000000000},
    };
    for (const Figure& f : figures) expect_plot_counts(f, 20, 20, 80, 80);
}

// XOR cancels on pixels plotted an even number of times: a radius-2 outline
// leaves the buffer as it was, a radius-3 outline changes exactly the eight
// border pixels plotted once.
TEST_F(Outline, XorOutlinesCancelOnRepeatedPoints) {
    for (int type : zarn_test::kAllTypes) {
        Canvas c(type, 20, 20);
        c.randomise(7);
        c.bind_dest_full();
        const auto before = c.snapshot();
        ZARN_Circle(10, 10, 2, 0xFFFFFF, 1025);
        EXPECT_EQ(c.snapshot(), before) << type;
        ZARN_Circle(10, 10, 3, 0xFFFFFF, 1025);
        // The border pixels plotted once are those at (+-1, +-2) and (+-2, +-1).
        const auto once = [](int x, int y) { return (x - 10) * (x - 10) + (y - 10) * (y - 10) == 5; };
        EXPECT_TRUE(c.unchanged_except(before, once)) << type;
        Canvas original(type, 20, 20);
        original.randomise(7);
        const uint32_t all = type == 1 ? 0xFFFFu : type == 2 ? 0x7FFFu : 0xFFFFFFu;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (once(x, y)) {
                    EXPECT_EQ(c.get(x, y), original.get(x, y) ^ all) << x << "," << y;
                }
    }
}

// The plain copy stores every point inside the viewport once, in every
// layout, through each outline writer: the radius-10 circle's row 50 holds
// only columns 41 and 59 and its row 41 columns 46 to 54; the (5, 2) ellipse
// is 20 pixels.
TEST_F(Outline, PlainCopyStoresExactlyTheVisiblePoints) {
    {
        Canvas c(4, 100, 100);
        c.fill(0);
        c.bind_dest_full();
        ZARN_Circle(50, 50, 10, 0xFFFFFF, 1);
        for (int x = 0; x < 100; ++x) {
            EXPECT_EQ(c.get(x, 50) != 0, x == 41 || x == 59) << x;
            EXPECT_EQ(c.get(x, 41) != 0, x >= 46 && x <= 54) << x;
        }
        c.fill(0);
        ZARN_OpenEllipse(50, 50, 5, 2, 0xFFFFFF, 1);
        int drawn = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int dx = x - 50, dy = y - 50;
                const bool expected = ((dy == -1 || dy == 1) && dx >= -3 && dx <= 3) ||
                                      ((dx == -4 || dx == 4) && dy >= -1 && dy <= 1);
                EXPECT_EQ(c.get(x, y) != 0, expected) << x << "," << y;
                drawn += c.get(x, y) != 0;
            }
        EXPECT_EQ(drawn, 20);
    }
    const Figure figures[] = {{60, 60, 10, 10}, {60, 60, 5, 2},   {60, 60, 0, 5},   {15, 60, 10, 10},
                              {110, 60, 9, 14}, {60, 10, 14, 9},  {60, 110, 12, 12}, {10, 10, 20, 20},
                              {110, 110, 7, 7}, {120, 60, 10, 10}, {60, 60, 90, 90}, {60, 60, 2000000, 50}};
    const uint32_t colour = 0x00FF8040u;
    for (int type : zarn_test::kAllTypes) {
        Canvas c(type, 130, 130, type == 2);
        for (const Figure& f : figures)
            for (int writer = 0; writer < 4; ++writer) {
                if (writer >= 2 && f.rx != f.ry) continue;
                c.fill(kBackground);
                c.bind_dest();
                ZARN_SetBufferViewPort(10, 10, 110, 110);
                const auto before = c.snapshot();
                const uint32_t bg = c.get(0, 0), pixel = RGBForBuffer(colour, 0);
                if (writer == 0) ZARN_OpenEllipse(f.cx, f.cy, f.rx, f.ry, colour, 1);
                if (writer == 1) ZARN_Ellipse(f.cx, f.cy, f.rx, f.ry, colour, 3);
                if (writer == 2) ZARN_OpenCircle(f.cx, f.cy, f.rx, colour, 2);
                if (writer == 3) ZARN_Circle(f.cx, f.cy, f.rx, colour, 1);
                EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) {
                    return zarn_test::Viewport{10, 10, 110, 110}.contains(x, y) && outline_count(f.cx, f.cy, f.rx, f.ry, x, y) > 0 ? pixel
                                                                                                             : bg;
                })) << "figure " << f.cx << "," << f.cy << " radii " << f.rx << "," << f.ry << " writer " << writer
                    << " type " << type;
            }
    }
}

// Bit 0 of the dispatchers' mode chooses the outline, the mode ANDed with
// 0xFFF0 the blend (0 a copy); the colours are the same whether the figure
// is inside the viewport or cut by it.
TEST_F(Outline, DispatchersChooseOutlineOrFillAndTheBlend) {
    struct Case {
        int mode;
        bool outline;
        int draw_mode;  // the mode each plot or span applies
    };
    const Case cases[] = {{1, true, 1},    {3, true, 1},   {17, true, 16},   {1025, true, 1024}, {65537, true, 1},
                          {0, false, 1},   {4, false, 1},  {16, false, 16},  {1024, false, 1024}, {48, false, 0}};
    const uint32_t colour = 0x00305070u;
    for (int type : {1, 4})
        for (const Case& k : cases)
            for (int vx2 : {100, 52})
                for (bool circle : {false, true}) {
                    Canvas c(type, 100, 100);
                    c.randomise(11);
                    c.bind_dest();
                    ZARN_SetBufferViewPort(0, 0, vx2, 100);
                    ZARN_SetInkAlpha(128);
                    const auto before = c.snapshot();
                    Canvas original(type, 100, 100);
                    original.randomise(11);
                    if (circle)
                        ZARN_Circle(50, 50, 10, colour, k.mode);
                    else
                        ZARN_Ellipse(50, 50, 10, 10, colour, k.mode);
                    const uint32_t pixel = RGBForBuffer(colour, 0);
                    EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) {
                        uint32_t v = original.get(x, y);
                        if (x >= vx2) return v;
                        const int n = k.outline ? outline_count(50, 50, 10, 10, x, y) : in_filled(50, 50, 10, 10, x, y);
                        for (int i = 0; i < n; ++i) v = zarn_test::reference_draw(type, k.draw_mode, v, pixel, 128);
                        return v;
                    })) << "mode " << k.mode << " type " << type << " view_x2 " << vx2 << " circle " << circle;
                }
}

// ZARN_OpenEllipseFX: a mode without a blending bit draws nothing; unclipped
// nonzero takes a pixel value and writes every point wherever it falls,
// unclipped 0 a colour word, converted, and only inside the viewport.
TEST_F(Outline, EffectWriterModesAndClipChoice) {
    Canvas c(1, 40, 40);
    for (int mode : {0, 1, 2, 15, 48, 0x10000}) {
        c.fill(0);
        c.bind_dest_full();
        const auto before = c.snapshot();
        ZARN_OpenEllipseFX(20, 20, 8, 5, 0xFFFF, mode, 1);
        ZARN_OpenEllipseFX(20, 20, 8, 5, 0xFFFFFF, mode, 0);
        EXPECT_EQ(c.snapshot(), before) << mode;
    }
    // 5-6-5 blue: pixel value 1 is blue 1; colour word 8 converts to blue 1.
    for (int unclipped : {1, 0}) {
        c.fill(0);
        c.bind_dest();
        ZARN_SetBufferViewPort(0, 0, unclipped ? 0 : 20, 40);
        const auto before = c.snapshot();
        ZARN_OpenEllipseFX(20, 20, 8, 5, unclipped ? 1u : 8u, DRAWMODE_ADD + 65536, unclipped);
        EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) {
            if (!unclipped && x >= 20) return 0u;
            const int n = outline_count(20, 20, 8, 5, x, y);
            return static_cast<uint32_t>(n > 31 ? 31 : n);
        })) << unclipped;
    }
}

TEST_F(Outline, NegativeRadiiAndUnknownTypesDrawNothing) {
    for (int type : {4, 0, 5}) {
        Canvas c(type, 40, 40);
        c.fill(kBackground);
        c.bind_dest_full();
        const auto before = c.snapshot();
        const int radii[][2] = {{-1, 5}, {5, -1}, {-300, -300}, {INT32_MIN, 10}, {10, 10}};
        for (const auto& r : radii) {
            if (type == 4 && r[0] >= 0 && r[1] >= 0) continue;
            const int r_min = r[0] < r[1] ? r[0] : r[1];
            for (int mode : {1, 17, 1025}) {
                ZARN_OpenEllipse(20, 20, r[0], r[1], 0xFFFFFF, mode);
                ZARN_OpenCircle(20, 20, r_min, 0xFFFFFF, mode);
                ZARN_Ellipse(20, 20, r[0], r[1], 0xFFFFFF, mode);
                ZARN_Circle(0, 0, r_min, 0xFFFFFF, mode);
                ZARN_OpenEllipseFX(20, 20, r[0], r[1], 0xFFFFFF, mode, 0);
                ZARN_OpenEllipseFX(20, 20, r[0], r[1], 0xFFFFFF, mode, 1);
            }
            EXPECT_EQ(c.snapshot(), before) << type << " radii " << r[0] << "," << r[1];
        }
    }
}

}  // namespace
