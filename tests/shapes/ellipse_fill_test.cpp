// SPDX-License-Identifier: MIT
// ZARN_FilledEllipse, ZARN_FilledEllipseNC and the filled forms of
// ZARN_Ellipse and ZARN_Circle.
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
using zarn_test::pixels_are;

constexpr uint32_t kBackground = 0x00102030u;

using FilledEllipse = zarn_test::EllipseTest;

// A row's span, columns first to last inclusive.
struct RowSpan {
    int row, first, last;
};

struct ShapeCase {
    int cx, cy, rx, ry;
    std::vector<RowSpan> rows;
};

// Row pairs (cy + k, cy - k + 1) hold columns cx - w(k) to cx + w(k) - 1,
// w(k) = (circle_table[k * 16384 / ry] * rx) >> 14: for radius 10 the
// half-widths of k = 1 .. 9 are 9, 9, 9, 9, 8, 7, 7, 5, 4.
const ShapeCase kShapes[] = {
    {50, 50, 10, 10,
     {{51, 41, 58}, {50, 41, 58}, {52, 41, 58}, {49, 41, 58}, {53, 41, 58}, {48, 41, 58}, {54, 41, 58},
      {47, 41, 58}, {55, 42, 57}, {46, 42, 57}, {56, 43, 56}, {45, 43, 56}, {57, 43, 56}, {44, 43, 56},
      {58, 45, 54}, {43, 45, 54}, {59, 46, 53}, {42, 46, 53}}},
    {20, 20, 2, 2, {{20, 19, 20}, {21, 19, 20}}},
    {20, 20, 5, 3, {{21, 16, 23}, {20, 16, 23}, {22, 17, 22}, {19, 17, 22}}},
};

bool in_rows(const std::vector<RowSpan>& rows, int x, int y) {
    for (const RowSpan& r : rows)
        if (r.row == y && x >= r.first && x <= r.last) return true;
    return false;
}

TEST_F(FilledEllipse, RowsAndSpansOfSmallFigures) {
    using Fill = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t);
    const Fill writers[] = {&ZARN_FilledEllipse, &ZARN_FilledEllipseNC};
    for (const ShapeCase& s : kShapes)
        for (int type : zarn_test::kAllTypes)
            for (int w = 0; w < 3; ++w) {
                Canvas c(type, 80, 80, type == 2);
                c.fill(kBackground);
                c.bind_dest_full();
                const auto before = c.snapshot();
                const uint32_t pixel = RGBForBuffer(0xC0FFEE, 0);
                if (w < 2)
                    writers[w](s.cx, s.cy, s.rx, s.ry, pixel, DRAWMODE_COPY_ALT);
                else
                    ZARN_Ellipse(s.cx, s.cy, s.rx, s.ry, 0xC0FFEE, 0);  // classified inside: the unclipped writer
                const uint32_t bg = c.get(0, 0);
                EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) { return in_rows(s.rows, x, y) ? pixel : bg; }))
                    << "radii " << s.rx << "," << s.ry << " type " << type << " writer " << w;
            }
}

// ry of 0 or 1, rx of 0 or 1 and negative radii draw nothing, through every
// filled writer.
TEST_F(FilledEllipse, DegenerateAndNegativeRadiiDrawNothing) {
    const int radii[][2] = {{10, 1}, {10, 0}, {1, 10}, {0, 10}, {-5, 10}, {10, -5}, {-5, -5}, {-200, 300}};
    Canvas c(4, 60, 60);
    c.fill(kBackground);
    c.bind_dest_full();
    const auto before = c.snapshot();
    for (const auto& r : radii) {
        ZARN_FilledEllipse(30, 30, r[0], r[1], 0xFFFFFF, 1);
        ZARN_FilledEllipseNC(30, 30, r[0], r[1], 0xFFFFFF, 1);
        ZARN_Ellipse(30, 30, r[0], r[1], 0xFFFFFF, 0);
        ZARN_Ellipse(0, 0, r[0], r[1], 0xFFFFFF, 0);
        ZARN_Circle(30, 30, r[0] < r[1] ? r[0] : r[1], 0xFFFFFF, 2);
        EXPECT_EQ(c.snapshot(), before) << r[0] << "," << r[1];
    }
}

// The mode is ANDed with 0xFFF0 and 0 becomes a copy. Background 0x102030,
// value 0x305070, ink alpha 128: the ink blend gives 0x203850 (each channel
// d + (s - d) / 2), XOR gives 0x207040.
TEST_F(FilledEllipse, ModeMaskAndCopyDefault) {
    struct Case {
        int mode;
        uint32_t expected;
    };
    const Case cases[] = {{0, 0x305070},      {1, 0x305070},      {2, 0x305070},     {3, 0x305070},
                          {15, 0x305070},     {16, 0x203850},     {16 + 65536, 0x203850},
                          {1024 + 5, 0x207040}, {48, kBackground}, {1040, kBackground}};
    for (const Case& k : cases)
        for (bool through_dispatcher : {false, true}) {
            Canvas c(4, 40, 40);
            c.fill(kBackground);
            c.bind_dest_full();
            ZARN_SetInkAlpha(128);
            if (through_dispatcher) {
                if (k.mode & 1) continue;  // bit 0 selects the outline there
                ZARN_Circle(20, 20, 5, 0x305070, k.mode);
            } else {
                ZARN_FilledEllipse(20, 20, 5, 5, 0x305070, k.mode);
            }
            EXPECT_EQ(c.get(20, 20), k.expected) << "mode " << k.mode << " dispatcher " << through_dispatcher;
            EXPECT_EQ(c.get(10, 10), kBackground);
        }
}


// Draws f with every clipped filled writer and checks that exactly the
// reference pixels inside the viewport changed.
void expect_clipped_fill(Canvas& c, const Figure& f, int vx1, int vy1, int vx2, int vy2) {
    const uint32_t colour = 0x00FF8040u;
    for (int writer = 0; writer < 3; ++writer) {
        if (writer == 2 && f.rx != f.ry) continue;
        c.fill(kBackground);
        c.bind_dest();
        ZARN_SetBufferViewPort(vx1, vy1, vx2, vy2);
        const auto before = c.snapshot();
        const uint32_t bg = c.get(0, 0), pixel = RGBForBuffer(colour, 0);
        if (writer == 0) ZARN_FilledEllipse(f.cx, f.cy, f.rx, f.ry, pixel, 1);
        if (writer == 1) ZARN_Ellipse(f.cx, f.cy, f.rx, f.ry, colour, 0);
        if (writer == 2) ZARN_Circle(f.cx, f.cy, f.rx, colour, 2);
        EXPECT_TRUE(pixels_are(c, before, [&](int x, int y) {
            const bool inside = zarn_test::Viewport{vx1, vy1, vx2, vy2}.contains(x, y);
            return inside && in_filled(f.cx, f.cy, f.rx, f.ry, x, y) ? pixel : bg;
        })) << "figure " << f.cx << "," << f.cy << " radii " << f.rx << "," << f.ry << " writer " << writer
            << " type " << c.type();
    }
}

// Viewport (10, 10)-(110, 110): figures on each edge and corner, and the
// boundaries of the classification (a box ending at column 109 is inside,
// one reaching 110 is partial, one starting at 110 partial and empty, one
// starting at 111 or ending left of 10 outside).
TEST_F(FilledEllipse, ClippedOnEveryViewportEdge) {
    const Figure figures[] = {
        {60, 60, 10, 10}, {15, 60, 10, 10},  {-1, 60, 10, 10}, {120, 60, 10, 10}, {121, 60, 10, 10},
        {99, 60, 10, 10}, {100, 60, 10, 10}, {60, 99, 10, 10}, {60, 100, 10, 10}, {60, 20, 10, 10},
        {60, 19, 10, 10}, {10, 60, 15, 9},   {110, 60, 9, 15}, {60, 10, 15, 9},   {60, 110, 9, 15},
        {10, 10, 12, 12}, {110, 110, 12, 12}, {110, 10, 7, 20}, {10, 110, 20, 7},  {60, 60, 80, 80},
    };
    for (int type : zarn_test::kAllTypes) {
        Canvas c(type, 130, 130, type == 3);
        for (const Figure& f : figures) expect_clipped_fill(c, f, 10, 10, 110, 110);
    }
}

// Radii far beyond the viewport, below and above 131072: the clipped
// writers draw exactly the visible part, never outside the viewport, and
// skip the rows that cannot reach it rather than walking them.
TEST_F(FilledEllipse, HugeRadiiDrawOnlyTheVisiblePart) {
    const Figure figures[] = {
        {50, 50, INT32_MAX, INT32_MAX},     {-2000000000, 50, INT32_MAX, 1000},
        {50, 2000000000, 131071, INT32_MAX}, {0, 0, 200000, 150000},
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, {50, 50, 131071, 3},
        {40, 60, 1000000, 1000000},          {50, -131000, 131071, 131071},
    };
    Canvas c(1, 100, 100);
    for (const Figure& f : figures) expect_clipped_fill(c, f, 20, 20, 80, 80);
}

}  // namespace
