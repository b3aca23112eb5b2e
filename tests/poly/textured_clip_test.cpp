// SPDX-License-Identifier: MIT
// Clipping of the textured fillers: a pixel inside the viewport gets what the
// unclipped polygon gives it, with the texel (and intensity or tint) it would
// have had, and nothing outside the viewport is written, on every layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "reference.h"
#include "texture_fixture.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// A slanted quadrilateral with texture coordinates that step by fractions of
// a texel along its rows, drawn by each textured entry point.
const struct {
    const char* what;
    std::function<void()> draw;
} kDrawers[] = {
    {"ZARN_QuadT copy",
     [] { ZARN_QuadT(1, 0, 0, 0, 13, 2, 15, 1, 11, 9, 12, 9, 0, 6, 1, 7, TEXMODE_COPY, 0, 0, 0); }},
    {"ZARN_QuadT half, keyed",
     [] { ZARN_QuadT(1, 0, 0, 0, 13, 2, 15, 1, 11, 9, 12, 9, 0, 6, 1, 7, TEXMODE_HALF | TEXOPT_KEY, 0, 0, 0); }},
    {"ZARN_QuadTI",
     [] { ZARN_QuadTI(1, 0, 0, 0, 0, 13, 2, 15, 1, 255, 11, 9, 12, 9, 90, 0, 6, 1, 7, 180, 0, 0); }},
    {"ZARN_QuadTG add",
     [] {
         ZARN_QuadTG(1, 0, 0, 0, 0xFF0000, 13, 2, 15, 1, 0x00FF00, 11, 9, 12, 9, 0x0000FF, 0, 6, 1, 7, 0x404040,
                     TEXMODE_GOURAUD_ADD, 0);
     }},
};

TEST(TexturedClip, ClippedPixelsMatchTheUnclippedPolygon) {
    const Viewport views[] = {{3, 0, 9, 12}, {0, 2, 16, 7}, {4, 3, 5, 12}, {12, 0, 16, 12}};
    for (int type : kAllTypes) {
        for (const auto& d : kDrawers) {
            for (const Viewport& v : views) {
                SCOPED_TRACE(std::string(d.what) + ", type " + std::to_string(type) + ", view " + std::to_string(v.x1) +
                             "," + std::to_string(v.y1) + "," + std::to_string(v.x2) + "," + std::to_string(v.y2));
                TexScene full(type, 16, 12), clipped(type, 16, 12);
                for (TexScene* s : {&full, &clipped}) {
                    s->dest.canvas.randomise(31);
                    s->tex.randomise(32);
                }
                full.bind_full();
                d.draw();
                clipped.bind(v);
                const auto before = clipped.dest.canvas.snapshot();
                d.draw();
                const auto inside = [&v](int x, int y) { return v.contains(x, y); };
                std::string where;
                EXPECT_TRUE(clipped.dest.canvas.unchanged_except(before, inside, &where)) << where;
                for (int y = v.y1; y < v.y2; ++y)
                    for (int x = v.x1; x < v.x2; ++x)
                        ASSERT_EQ(clipped.dest.get(x, y), full.dest.get(x, y)) << where_of(type, x, y);
            }
        }
    }
}

TEST(TexturedClip, SquareClippedOnTheLeftTakesItsOwnSourceColumns) {
    TexScene sc(BUFTYPE_RGB24, 6, 6);
    sc.dest.canvas.fill(0);
    sc.tex.randomise(40);
    sc.bind({2, 0, 6, 6});
    ZARN_QuadT(0, 0, 0, 0, 4, 0, 4, 0, 4, 4, 4, 4, 0, 4, 0, 4, TEXMODE_COPY, 0, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(sc.dest.get(x, y), x >= 2 && x < 4 ? sc.tex.get(x, y) : 0u) << where_of(3, x, y);
}

}  // namespace
}  // namespace zarn_test
