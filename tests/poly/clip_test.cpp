// SPDX-License-Identifier: MIT
// Clipping: a polygon drawn inside a viewport gives, in the viewport, the
// pixels of the same polygon drawn unclipped, and touches nothing outside,
// on every side and for both fillers. Rows skipped above view_y1 and columns
// skipped left of view_x1 are stepped over by multiplication, so the colours
// must match too.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "poly_fixture.h"
#include "zarn.h"

namespace zarn_test {
namespace {

struct Layout {
    int type;
    bool bottom_up;
};

class Clipping : public ::testing::TestWithParam<Layout> {};

// Vertices (x, y, colour word); the quadrilateral's vertex 1 ends a segment
// that the top clips below wholly skip or cut.
const int kQuad[4][3] = {{20, 0, 0xFF0000}, {38, 15, 0x00FF00}, {22, 39, 0x0000FF}, {2, 20, 0xFFFFFF}};
const int kTri[3][3] = {{3, 2, 0x102030}, {36, 10, 0xF0E0D0}, {10, 37, 0x00FF00}};

void draw(bool gouraud, bool quad) {
    const uint32_t pixel = RGBForBuffer(0x5A7FC3, 0);
    if (quad && gouraud)
        ZARN_QuadG(kQuad[0][0], kQuad[0][1], kQuad[0][2], kQuad[1][0], kQuad[1][1], kQuad[1][2], kQuad[2][0],
                   kQuad[2][1], kQuad[2][2], kQuad[3][0], kQuad[3][1], kQuad[3][2], 0);
    else if (quad)
        ZARN_Quad(kQuad[0][0], kQuad[0][1], kQuad[1][0], kQuad[1][1], kQuad[2][0], kQuad[2][1], kQuad[3][0],
                  kQuad[3][1], pixel, DRAWMODE_COPY);
    else if (gouraud)
        ZARN_TriG(kTri[0][0], kTri[0][1], kTri[0][2], kTri[1][0], kTri[1][1], kTri[1][2], kTri[2][0], kTri[2][1],
                  kTri[2][2], 0);
    else
        ZARN_Tri(kTri[0][0], kTri[0][1], kTri[1][0], kTri[1][1], kTri[2][0], kTri[2][1], pixel, DRAWMODE_COPY);
}

TEST_P(Clipping, MatchesTheUnclippedPolygonInsideTheViewport) {
    const Layout l = GetParam();
    const Viewport views[] = {
        {10, 0, 40, 40},  // left
        {0, 0, 25, 40},   // right
        {0, 5, 40, 40},   // top, inside the first segment
        {0, 17, 40, 40},  // top, below the quadrilateral's first segment
        {0, 0, 40, 18},   // bottom
        {8, 6, 31, 29},   // every side
        {21, 21, 22, 22}, // one pixel
    };
    for (bool gouraud : {false, true}) {
        for (bool quad : {false, true}) {
            PolyCanvas full(l.type, 40, 40, 0, 0, l.bottom_up);
            full.canvas.randomise(11);
            full.bind({0, 0, 40, 40});
            draw(gouraud, quad);
            for (const Viewport& v : views) {
                SCOPED_TRACE(std::string(gouraud ? "gouraud " : "flat ") + (quad ? "quad" : "tri") + " view " +
                             std::to_string(v.x1) + "," + std::to_string(v.y1) + "," + std::to_string(v.x2) + "," +
                             std::to_string(v.y2));
                PolyCanvas clipped(l.type, 40, 40, 0, 0, l.bottom_up);
                clipped.canvas.randomise(11);
                clipped.bind(v);
                const auto before = clipped.canvas.snapshot();
                draw(gouraud, quad);
                const auto inside = [&](int x, int y) { return v.contains(x, y); };
                std::string where;
                EXPECT_TRUE(clipped.canvas.unchanged_except(before, inside, &where)) << where;
                for (int y = v.y1; y < v.y2; ++y)
                    for (int x = v.x1; x < v.x2; ++x)
                        ASSERT_EQ(clipped.get(x, y), full.get(x, y)) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Clipping,
                         ::testing::Values(Layout{BUFTYPE_RGB565, false}, Layout{BUFTYPE_RGB555, false},
                                           Layout{BUFTYPE_RGB24, false}, Layout{BUFTYPE_RGB24, true},
                                           Layout{BUFTYPE_RGB32, false}),
                         [](const auto& p) {
                             return "type" + std::to_string(p.param.type) + (p.param.bottom_up ? "_bottom_up" : "");
                         });

}  // namespace
}  // namespace zarn_test

namespace zarn_test {
namespace {

// Coordinates beyond -32768..32767 wrap in the fixed-point sums, but
// rows and spans are still cut to the viewport: nothing outside it changes.
TEST(Clipping, WildCoordinatesStayInsideTheViewport) {
    std::mt19937 rng(2024);
    PolyCanvas pc(BUFTYPE_RGB24, 24, 24);
    pc.canvas.randomise(5);
    pc.bind({4, 4, 20, 20});
    const auto before = pc.canvas.snapshot();
    for (int call = 0; call < 2000; ++call) {
        int32_t v[8];
        for (int32_t& c : v) {
            const uint32_t r = rng();
            // Mix small values near the viewport, out-of-range ones and the full 32-bit range.
            c = call % 3 == 0 ? static_cast<int32_t>(r) : call % 3 == 1 ? static_cast<int32_t>(r % 80000) - 40000
                                                                          : static_cast<int32_t>(r % 40) - 8;
        }
        if (call % 2)
            ZARN_QuadG(v[0], v[1], rng(), v[2], v[3], rng(), v[4], v[5], rng(), v[6], v[7], rng(), 0);
        else
            ZARN_Quad(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], rng(), DRAWMODE_XOR);
    }
    std::string where;
    EXPECT_TRUE(pc.canvas.unchanged_except(
        before, [](int x, int y) { return x >= 4 && x < 20 && y >= 4 && y < 20; }, &where))
        << where;
}

}  // namespace
}  // namespace zarn_test
