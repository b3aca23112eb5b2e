// SPDX-License-Identifier: MIT
// Flat polygons: the fill value, the draw modes through the span writer, and
// polygons that share an edge.
#include <gtest/gtest.h>

#include <string>

#include "poly_fixture.h"
#include "reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

TEST(FlatPoly, RightTriangleIn565) {
    PolyCanvas pc(BUFTYPE_RGB565, 16, 16);
    pc.canvas.fill(0);
    pc.bind({0, 0, 16, 16});
    ZARN_Tri(0, 0, 10, 0, 0, 10, 0xF800, DRAWMODE_COPY);
    int filled = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = y < 10 && x < 10 - y;
            EXPECT_EQ(pc.get(x, y), inside ? 0xF800u : 0u) << x << "," << y;
            filled += inside;
        }
    EXPECT_EQ(filled, 55);
}

// Every covered pixel is combined with the fill value by the mode's rule;
// unknown modes write nothing.
TEST(FlatPoly, EveryDrawModeOnEveryLayout) {
    const int kInk = 100;
    for (int type : kAllTypes) {
        for (int mode : kAllModes) {
            SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(mode));
            PolyCanvas pc(type, 12, 12);
            pc.canvas.randomise(static_cast<uint32_t>(type * 4099 + mode));
            pc.bind({1, 1, 11, 11});
            ZARN_SetInkAlpha(kInk);
            const auto before = pc.canvas.snapshot();
            PolyCanvas ref(type, 12, 12);
            ref.canvas.randomise(static_cast<uint32_t>(type * 4099 + mode));
            const uint32_t pixel = 0x9C3A65E7u;
            ZARN_Quad(0, 0, 12, 0, 12, 12, 0, 12, pixel, mode);
            std::string where;
            EXPECT_TRUE(pc.canvas.unchanged_except(
                before, [](int x, int y) { return x >= 1 && x < 11 && y >= 1 && y < 11; }, &where))
                << where;
            for (int y = 1; y < 11; ++y)
                for (int x = 1; x < 11; ++x)
                    ASSERT_EQ(pc.get(x, y), reference_draw(type, mode, ref.get(x, y), pixel, kInk)) << x << "," << y;
        }
        for (int mode : kNoModes) {
            PolyCanvas pc(type, 12, 12);
            pc.canvas.randomise(7);
            pc.bind({0, 0, 12, 12});
            const auto before = pc.canvas.snapshot();
            ZARN_Quad(0, 0, 12, 0, 12, 12, 0, 12, 0xFFFFFF, mode);
            EXPECT_EQ(pc.canvas.snapshot(), before) << "type " << type << " mode " << mode;
        }
    }
    ZARN_SetInkAlpha(255);
}

// Two triangles splitting a square along its diagonal, drawn in XOR, cover
// every pixel of the square exactly once.
TEST(FlatPoly, PolygonsSharingAnEdgeDoNotOverlap) {
    PolyCanvas pc(BUFTYPE_RGB32, 12, 12);
    pc.canvas.fill(0);
    pc.bind({0, 0, 12, 12});
    ZARN_Tri(0, 0, 10, 0, 10, 10, 0xFFFFFF, DRAWMODE_XOR);
    ZARN_Tri(0, 0, 10, 10, 0, 10, 0xFFFFFF, DRAWMODE_XOR);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(pc.get(x, y), x < 10 && y < 10 ? 0xFFFFFFu : 0u) << x << "," << y;
    // Drawn again in XOR, the pair restores the buffer.
    ZARN_Tri(0, 0, 10, 0, 10, 10, 0xFFFFFF, DRAWMODE_XOR);
    ZARN_Tri(0, 0, 10, 10, 0, 10, 0xFFFFFF, DRAWMODE_XOR);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(pc.get(x, y), 0u) << x << "," << y;
}

}  // namespace
}  // namespace zarn_test
