// SPDX-License-Identifier: MIT
// ZARN_Blit: clipping on every side, every type pair and halve value, and
// the pixel values of the conversions.
#include <gtest/gtest.h>

#include <cstdint>

#include "blit_scene.h"
#include "zarn.h"

namespace zarn_test {
namespace {

constexpr int kW = 40, kH = 30;
constexpr Viewport kView{5, 4, 33, 25};

struct Placement {
    const char* name;
    BlitArgs a;
    int64_t pixels;  // destination pixels written, counted by hand
};

// Source rectangles inside the 40 x 30 source, mostly 10 x 6, placed around
// the viewport (5, 4)-(33, 25). The far-apart rows break the width limit on
// purpose: the clipping must still be exact, and their clipped rectangles
// read only source pixels inside the buffer.
constexpr Placement kPlacements[] = {
    {"inside", {2, 3, 12, 9, 10, 10}, 60},
    {"cut on the left", {2, 3, 12, 9, 1, 10}, 36},
    {"cut on the right", {2, 3, 12, 9, 28, 10}, 30},
    {"cut at the top", {2, 3, 12, 9, 10, 1}, 30},
    {"cut at the bottom", {2, 3, 12, 9, 10, 22}, 30},
    {"cut on all four sides", {0, 0, 40, 30, 2, -1}, 28 * 21},
    {"one column left at the right", {2, 3, 12, 9, 32, 10}, 6},
    {"one column left at the left", {2, 3, 12, 9, -4, 10}, 6},
    {"one row left at the bottom", {2, 3, 12, 9, 10, 24}, 10},
    {"one row left at the top", {2, 3, 12, 9, 10, -1}, 10},
    {"dest_x at view_x2", {2, 3, 12, 9, 33, 10}, 0},
    {"dest_x + w at view_x1", {2, 3, 12, 9, -5, 10}, 0},
    {"dest_y at view_y2", {2, 3, 12, 9, 10, 25}, 0},
    {"dest_y + h at view_y1", {2, 3, 12, 9, 10, -2}, 0},
    {"past the right", {2, 3, 12, 9, 34, 10}, 0},
    {"past the left", {2, 3, 12, 9, -6, 10}, 0},
    {"past the bottom", {2, 3, 12, 9, 10, 26}, 0},
    {"past the top", {2, 3, 12, 9, 10, -3}, 0},
    {"empty width", {7, 3, 7, 9, 10, 10}, 0},
    {"empty height", {2, 6, 12, 6, 10, 10}, 0},
    {"reversed corners", {12, 9, 2, 3, 10, 10}, 0},
    {"dest_x at INT32_MAX", {2, 3, 12, 9, INT32_MAX, 10}, 0},
    {"dest_x at INT32_MIN", {2, 3, 12, 9, INT32_MIN, 10}, 0},
    {"dest_y at INT32_MIN", {2, 3, 12, 9, 10, INT32_MIN}, 0},
    {"src_x1 at INT32_MIN, left part clipped off", {INT32_MIN, 3, 8, 9, 5 + INT32_MIN, 10}, 8 * 6},
    {"src_x2 at INT32_MAX, right part clipped off", {0, 3, INT32_MAX, 9, 10, 10}, 23 * 6},
    {"src_y1 at INT32_MIN, top part clipped off", {2, INT32_MIN, 12, 4, 10, 4 + INT32_MIN}, 10 * 4},
    {"src_y2 at INT32_MAX, bottom part clipped off", {2, 3, 12, INT32_MAX, 10, 20}, 10 * 5},
    {"corners INT32_MIN and INT32_MAX", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, 0},
};

TEST(Blit, ClipsToTheViewportOnEverySide) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        Scene sc(4, 4, kW, kH, kView);
        const Landing l = sc.landing(p.a);
        int64_t covered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) covered += l.covers(x, y);
        ASSERT_EQ(covered, p.pixels);
        ZARN_Blit(p.a.x1, p.a.y1, p.a.x2, p.a.y2, p.a.dx, p.a.dy, 0);
        expect_blitted(sc, p.a, 0);
    }
}

// A rectangle hanging over the top left and one over the bottom right of
// a 320 x 200 viewport: only the parts inside are copied.
TEST(Blit, CornersOfA320By200Viewport) {
    Scene sc(4, 4, 320, 200, {0, 0, 320, 200});
    ZARN_Blit(0, 0, 10, 10, -5, -5, 0);
    ZARN_Blit(0, 0, 10, 10, 315, 195, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(sc.dest.get(x, y), sc.src_was(x + 5, y + 5)) << x << ", " << y;
            EXPECT_EQ(sc.dest.get(315 + x, 195 + y), sc.src_was(x, y)) << x << ", " << y;
        }
    std::string where;
    EXPECT_TRUE(sc.dest.unchanged_except(
        sc.dest_before, [](int x, int y) { return (x < 5 && y < 5) || (x >= 315 && y >= 195); }, &where))
        << where;
}

// Every pair of type codes (0 and 5 are outside the table) and halve values,
// over widths across the groups of 8 and 16, every start address mod 4 and
// both row orders.
TEST(Blit, EveryTypePairAndHalveValue) {
    const int types[] = {0, 1, 2, 3, 4, 5};
    const int halves[] = {0, 1, 2, -1};
    const int widths[] = {1, 3, 7, 8, 9, 15, 16, 17};
    for (int dt : types)
        for (int st : types)
            for (int halve : halves)
                for (int w : widths)
                    for (int off = 0; off < 4; ++off) {
                        const bool flip = (w + off) % 2 != 0;
                        Scene sc(st, dt, 24, 5, {1, 0, 23, 5}, flip, !flip, static_cast<uint32_t>(w * 7 + off));
                        const BlitArgs a{off, 1, off + w, 4, 4 - off, 0};
                        ZARN_Blit(a.x1, a.y1, a.x2, a.y2, a.dx, a.dy, halve);
                        expect_blitted(sc, a, halve);
                    }
}

// Stored source value to stored destination value, from the conversion rules.
TEST(Blit, ConvertedValues) {
    struct Row {
        int dest, src, halve;
        uint32_t s, want;
    };
    const Row rows[] = {
        {1, 3, 0, 0xFF8010, 0xFC02},          // top 5, 6, 5 bits of the bytes
        {4, 1, 0, 0xFFFF, 0xF8FCF8},          // fields to the top of their bytes, low bits 0
        {4, 1, 0, 0x8410, 0x808080},
        {4, 2, 0, 0x7FFF, 0xF8F8F8},
        {4, 2, 0, 0xFFFF, 0xF8F8F8},          // bit 15 ignored
        {4, 3, 0, 0x123456, 0x123456},        // top byte 0
        {4, 4, 0, 0xABFF8001, 0xABFF8001},    // unchanged, top byte included
        {4, 4, 1, 0xABFF8001, 0x007F4000},    // halved, top byte 0
        {2, 2, 2, 0xFFFF, 0xFFFF},            // halve ignored, bit 15 kept
        {1, 1, 7, 0x1234, 0x1234},
        {3, 3, 0, 0x0102FE, 0x0102FE},
    };
    for (const Row& r : rows) {
        Scene sc(r.src, r.dest, 12, 4, {0, 0, 12, 4});
        sc.src.fill(r.s);
        sc.dest.fill(0);
        ZARN_Blit(0, 0, 12, 4, 0, 0, r.halve);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(sc.dest.get(x, y), r.want) << r.dest << " <- " << r.src << " at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace zarn_test
