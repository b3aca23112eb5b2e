// SPDX-License-Identifier: MIT
// The shared polygon scan loop seen through the flat filler: which pixels a
// polygon covers, winding, top-row runs, truncation of span ends, segment
// changes, clipping and the polygons that draw nothing; and the vertex walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poly_fixture.h"
#include "reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

constexpr Viewport kWide{-10, -10, 30, 30};

struct Shape {
    const char* name;
    int count;
    int xy[8];
    Viewport view;
    std::vector<Run> expected;
};

std::vector<Run> rows(int y1, int y2, int x1, int x2) {
    std::vector<Run> r;
    for (int y = y1; y < y2; ++y) r.push_back({y, x1, x2});
    return r;
}

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> kShapes = {
        {"square clockwise", 4, {0, 0, 10, 0, 10, 10, 0, 10}, kWide, rows(0, 10, 0, 10)},
        {"square anticlockwise", 4, {0, 0, 0, 10, 10, 10, 10, 0}, kWide, rows(0, 10, 0, 10)},
        // Vertices 0 and 3 share the top row: the run wraps from 0 back to 3.
        {"square, top run wraps", 4, {10, 0, 10, 10, 0, 10, 0, 0}, kWide, rows(0, 10, 0, 10)},
        // Right edge step 3 * 65536 / 10 = 19660; x_right = trunc(y * 19660 / 65536).
        {"thin triangle", 3, {0, 0, 3, 10, 0, 10, 0, 0}, kWide,
         {{4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {7, 0, 2}, {8, 0, 2}, {9, 0, 2}}},
        // w = -50: left chain +1, right -1; row 0 is empty, row 5 is the bottom.
        {"apex triangle", 3, {5, 0, 0, 5, 10, 5, 0, 0}, kWide, {{1, 4, 6}, {2, 3, 7}, {3, 2, 8}, {4, 1, 9}}},
        // Left x -0.5, -1, -1.5 truncate toward zero to 0, -1, -1.
        {"negative ends truncate toward zero", 3, {0, 0, 10, 4, -2, 4, 0, 0}, kWide,
         {{1, 0, 2}, {2, -1, 5}, {3, -1, 7}}},
        // The right chain turns at (8,4) while the left edge runs on.
        {"right chain turns mid-way", 4, {0, 0, 4, 0, 8, 4, 0, 8}, kWide,
         {{0, 0, 4}, {1, 0, 5}, {2, 0, 6}, {3, 0, 7}, {4, 0, 8}, {5, 0, 6}, {6, 0, 4}, {7, 0, 2}}},
        {"right triangle", 3, {0, 0, 10, 0, 0, 10, 0, 0}, kWide,
         {{0, 0, 10}, {1, 0, 9}, {2, 0, 8}, {3, 0, 7}, {4, 0, 6}, {5, 0, 5}, {6, 0, 4}, {7, 0, 3}, {8, 0, 2},
          {9, 0, 1}}},
        {"clipped on all sides", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {2, 3, 7, 8}, rows(3, 8, 2, 7)},
        {"clipped at the bottom", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {-10, -10, 30, 5}, rows(0, 5, 0, 10)},
        {"right ends on view_x1", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {10, -10, 30, 30}, {}},
        // Edges and winding products of coordinates in range exceed 32 bits:
        // the right chain moves 60000 * 65536 / 10 per row.
        {"edges wider than 32767 columns", 3, {-30000, 0, 30000, 10, -30000, 20, 0, 0}, {-10, -10, 10, 30},
         [] {
             std::vector<Run> r{{5, -10, 0}};
             for (Run x : rows(6, 15, -10, 10)) r.push_back(x);
             r.push_back({15, -10, 0});
             return r;
         }()},
        {"winding product beyond 32 bits", 3, {0, -30000, 30000, 30000, -30000, 30000, 0, 0}, {-10, -10, 10, 10},
         rows(-10, 10, -10, 10)},
        {"all vertices on one row", 4, {0, 5, 4, 5, 8, 5, 2, 5}, kWide, {}},
        {"above the viewport", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {-10, 11, 30, 30}, {}},
        {"below the viewport", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {-10, -10, 30, 0}, {}},
        {"left of the viewport", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {11, -10, 30, 30}, {}},
        {"right of the viewport", 4, {0, 0, 10, 0, 10, 10, 0, 10}, {-10, -10, 0, 30}, {}},
    };
    return kShapes;
}

class ScanLoop : public ::testing::TestWithParam<int> {};

TEST_P(ScanLoop, CoversExactlyTheExpectedPixels) {
    const int type = GetParam();
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        PolyCanvas pc(type, 40, 40, 10, 10);
        pc.canvas.fill(0);
        pc.bind(s.view);
        const auto before = pc.canvas.snapshot();
        const uint32_t pixel = RGBForBuffer(0xFFFFFF, 0);
        const int* v = s.xy;
        if (s.count == 3)
            ZARN_Tri(v[0], v[1], v[2], v[3], v[4], v[5], pixel, DRAWMODE_COPY);
        else
            ZARN_Quad(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], pixel, DRAWMODE_COPY);
        EXPECT_EQ(pc.runs_not(0), s.expected);
        std::string where;
        EXPECT_TRUE(pc.canvas.unchanged_except(
            before, [&](int cx, int cy) { return in_runs(s.expected, cx - pc.ox, cy - pc.oy); }, &where))
            << where;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, ScanLoop, ::testing::ValuesIn(kAllTypes));

// A filler count outside 3..MAX_POLY_VERTICES of a drawable shape draws nothing.
TEST(ScanLoop, CountsBelowThreeOrAboveTheStoreDrawNothing) {
    PolyCanvas pc(BUFTYPE_RGB32, 20, 20);
    pc.canvas.fill(0);
    pc.bind({0, 0, 20, 20});
    const auto before = pc.canvas.snapshot();
    store_quad({0, 0, 10, 0, 10, 10, 0, 10});
    for (int count : {-1, 0, 1, 2, MAX_POLY_VERTICES + 1, 0x7FFFFFFF}) {
        ZARN_DrawPoly(count, 0xFFFFFF, DRAWMODE_COPY);
        ZARN_DrawGouraudPoly(count, DRAWMODE_COPY);
        EXPECT_EQ(pc.canvas.snapshot(), before) << "count " << count;
    }
}

// Entry points store only entries 0..count-1 of their own arrays.
TEST(VertexStore, EntriesBeyondTheEntryPointKeepEarlierValues) {
    PolyCanvas pc(BUFTYPE_RGB32, 20, 20);
    pc.canvas.fill(0);
    pc.bind({0, 0, 20, 20});
    ZARN_QuadG(0, 0, 0x102030, 10, 0, 0x102030, 10, 10, 0x102030, 0, 10, 0x102030, 0);
    const auto square = pc.canvas.snapshot();
    pc.canvas.fill(0);
    // A triangle over vertices 0..2 with other coordinates, drawing nothing.
    ZARN_Tri(0, 0, 10, 0, 10, 10, 0, 0);
    // Vertex 3 and every poly_rgb entry still hold the quadrilateral's.
    ZARN_DrawGouraudPoly(4, 0);
    EXPECT_EQ(pc.canvas.snapshot(), square);
}

struct WalkCase {
    int ys[4];
    int start, y, count;
    int left, right;
};

TEST(VertexWalks, FollowTheRunOfVerticesOnARow) {
    const WalkCase cases[] = {
        {{5, 5, 9, 5}, 0, 5, 4, 3, 1},  // back over 3, forward over 1
        {{5, 5, 9, 5}, 2, 5, 4, 3, 1},  // start's own row is not examined
        {{5, 9, 9, 9}, 0, 5, 4, 0, 0},  // neighbours on other rows: start itself
        {{5, 5, 5, 5}, 1, 5, 4, 1, 1},  // every vertex on the row: count steps, back to start
        {{5, 9, 5, 9}, 0, 5, 3, 2, 0},  // a ring of 3 wraps to 2; vertex 3 is unseen
        {{5, 5, 9, 5}, 0, 7, 4, 0, 0},  // no neighbour on row 7
        {{5, 5, 9, 5}, 4, 5, 4, 4, 4},  // start outside the ring: returned, nothing read
        {{5, 5, 9, 5}, -1, 5, 4, -1, -1},
        {{5, 5, 9, 5}, 0, 5, 0, 0, 0},  // empty ring
        {{5, 5, 9, 5}, 0, 5, MAX_POLY_VERTICES + 1, 0, 0},
    };
    for (const WalkCase& c : cases) {
        store_quad({0, c.ys[0], 1, c.ys[1], 2, c.ys[2], 3, c.ys[3]});
        EXPECT_EQ(Poly_GetFirstLeftVertex(c.start, c.y, c.count), c.left)
            << "start " << c.start << " y " << c.y << " count " << c.count;
        EXPECT_EQ(Poly_GetFirstRightVertex(c.start, c.y, c.count), c.right)
            << "start " << c.start << " y " << c.y << " count " << c.count;
    }
}

}  // namespace
}  // namespace zarn_test
