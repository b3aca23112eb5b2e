// SPDX-License-Identifier: MIT
// Gouraud polygons: colours along the edges and across rows, carry-over at a
// vertex, packing into each layout, the ignored mode.
#include <gtest/gtest.h>

#include <string>

#include "poly_fixture.h"
#include "zarn.h"

namespace zarn_test {
namespace {

uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

TEST(GouraudPoly, CornerColoursOfARightTriangle) {
    PolyCanvas pc(BUFTYPE_RGB32, 16, 16);
    pc.canvas.fill(0xDEADBEEF);
    pc.bind({0, 0, 16, 16});
    const auto before = pc.canvas.snapshot();
    ZARN_TriG(0, 0, 0xFF0000, 10, 0, 0x00FF00, 0, 10, 0x0000FF, DRAWMODE_COPY);
    std::string where;
    EXPECT_TRUE(pc.canvas.unchanged_except(before, [](int x, int y) { return y < 10 && x < 10 - y; }, &where))
        << where;
    EXPECT_EQ(pc.get(0, 0), 0xFF0000u);
    // Row 0 steps red by -255 * 65536 / 10 per column: after 9, red 25.5 and green 229.5.
    EXPECT_EQ(pc.get(9, 0), rgb(25, 229, 0));
    // The left edge steps the same way per row; row 9's span of one pixel takes the left colour.
    EXPECT_EQ(pc.get(0, 9), rgb(25, 0, 229));
}

TEST(GouraudPoly, RowStepTruncatesSoTheLastPixelFallsShort) {
    PolyCanvas pc(BUFTYPE_RGB32, 260, 2);
    pc.canvas.fill(0);
    pc.bind({0, 0, 260, 2});
    ZARN_QuadG(0, 0, 0x000000, 256, 0, 0x0000FF, 256, 1, 0x0000FF, 0, 1, 0x000000, 0);
    // Span step 255 * 65536 / 256 = 65280: column k gets floor(k * 65280 / 65536).
    for (int k = 0; k < 256; ++k) ASSERT_EQ(pc.get(k, 0), uint32_t(k * 65280 / 65536)) << "column " << k;
    EXPECT_EQ(pc.get(128, 0), 127u);
    EXPECT_EQ(pc.get(255, 0), 254u);
}

TEST(GouraudPoly, ColoursCarryOverAtAVertex) {
    PolyCanvas pc(BUFTYPE_RGB32, 8, 8);
    pc.canvas.fill(0xFFFFFFFF);
    pc.bind({0, 0, 8, 8});
    ZARN_QuadG(3, 0, 0, 6, 3, 0, 3, 6, 0, 0, 3, 0x00000A, 0);
    // Blue steps 10 * 65536 / 3 = 218453 down the left edge, reaching 655359
    // at vertex 3 instead of that vertex's 10 * 65536.
    EXPECT_EQ(pc.get(0, 3), 9u);
}

// A single colour packs as the layout's fields; code 5 draws as 32-bit words.
TEST(GouraudPoly, PacksIntoEveryDestinationType) {
    const struct {
        int canvas_type, type_code;
        bool writes;
        uint32_t expected;
    } cases[] = {
        {BUFTYPE_RGB565, 1, true, (0x89u >> 3) << 11 | (0xABu >> 2) << 5 | 0xCDu >> 3},
        {BUFTYPE_RGB555, 2, true, (0x89u >> 3) << 10 | (0xABu >> 3) << 5 | 0xCDu >> 3},
        {BUFTYPE_RGB24, 3, true, 0x89ABCDu},
        {BUFTYPE_RGB32, 4, true, 0x0089ABCDu},
        {BUFTYPE_RGB32, 5, true, 0x0089ABCDu},
        {BUFTYPE_RGB32, 0, false, 0},
        {BUFTYPE_RGB32, 6, false, 0},
        {BUFTYPE_RGB32, -1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type code " + std::to_string(c.type_code));
        PolyCanvas pc(c.canvas_type, 8, 8);
        pc.canvas.fill(0xFFFFFFFF);
        pc.bind_as({1, 1, 7, 7}, c.type_code);
        const auto before = pc.canvas.snapshot();
        // The top byte of a colour word is ignored.
        ZARN_QuadG(0, 0, 0xFF89ABCD, 8, 0, 0x89ABCD, 8, 8, 0x89ABCD, 0, 8, 0x7789ABCD, 0);
        std::string where;
        EXPECT_TRUE(pc.canvas.unchanged_except(
            before, [&](int x, int y) { return c.writes && x >= 1 && x < 7 && y >= 1 && y < 7; }, &where))
            << where;
        if (c.writes) {
            EXPECT_EQ(pc.get(3, 4), c.expected);
        }
    }
}

TEST(GouraudPoly, ModeIsIgnored) {
    PolyCanvas once(BUFTYPE_RGB565, 20, 20), twice(BUFTYPE_RGB565, 20, 20);
    once.canvas.fill(0x1234);
    once.bind({0, 0, 20, 20});
    ZARN_TriG(2, 1, 0xFF8000, 18, 6, 0x00FFFF, 5, 17, 0x8000FF, DRAWMODE_COPY);
    for (int mode : {int{DRAWMODE_XOR}, int{DRAWMODE_ADD}, 0, -1}) {
        twice.canvas.fill(0x1234);
        twice.bind({0, 0, 20, 20});
        ZARN_TriG(2, 1, 0xFF8000, 18, 6, 0x00FFFF, 5, 17, 0x8000FF, mode);
        ZARN_DrawGouraudPoly(3, mode);
        EXPECT_EQ(twice.canvas.snapshot(), once.canvas.snapshot()) << "mode " << mode;
    }
}

}  // namespace
}  // namespace zarn_test
