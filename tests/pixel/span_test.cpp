// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "canvas.h"
#include "reference.h"
#include "zarn.h"

using zarn_test::Canvas;

namespace {

// The span writer against the pixel writer: every type, mode and a spread of
// ink alphas, start columns 0 to 17 (odd and even, every address mod 4 on
// 3-byte pixels), lengths 0 to 40 (crossing the groups of the copy loops),
// both pitch signs. Nothing outside the span may change.
TEST(DrawStrip, EqualsThePixelWriterOverRandomSpans) {
    // The fixed seed makes each run draw the same spans, so a failing combination can be
    // reproduced.
    std::mt19937 rng(4242);
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    for (int type : zarn_test::kAllTypes) {
        for (bool bottom_up : {false, true}) {
            Canvas strip(type, 64, 3, bottom_up), pixels(type, 64, 3, bottom_up);
            for (int mode : zarn_test::kAllModes) {
                for (int alpha : alphas) {
                    ZARN_SetInkAlpha(alpha);
                    for (int i = 0; i < 20; ++i) {
                        // The start is at most 17 and the length at most 40, so a span ends at
                        // column 57 at the latest and fits the 64 columns. Clipping plays no part
                        // in the comparison.
                        const int x1 = static_cast<int>(rng() % 18);
                        const int n = static_cast<int>(rng() % 41);
                        const int y = static_cast<int>(rng() % 3);
                        const uint32_t value = static_cast<uint32_t>(rng());
                        // One seed fills both canvases, so they start with equal bytes. Modes that
                        // read the destination would otherwise give different results from the two
                        // writers.
                        const uint32_t seed = static_cast<uint32_t>(rng());
                        strip.randomise(seed);
                        pixels.randomise(seed);
                        const auto before = strip.snapshot();
                        // The draw calls take no canvas and write to whichever one is bound, so
                        // each canvas must be bound just before its own writer runs.
                        strip.bind_dest();
                        ZARN_DrawStrip(y, x1, x1 + n, value, mode);
                        pixels.bind_dest();
                        for (int x = x1; x < x1 + n; ++x) ZARN_DrawPixel(x, y, value, mode);
                        ASSERT_EQ(strip.bytes(), pixels.bytes())
                            << "type " << type << " mode " << mode << " alpha " << alpha << " x1 " << x1 << " n " << n
                            << " bottom_up " << bottom_up << std::hex << " value " << value;
                        std::string where;
                        // Equal buffers alone would not reveal both writers straying in the same
                        // way, so the strip is also checked against its own earlier bytes.
                        ASSERT_TRUE(strip.unchanged_except(
                            before, [&](int x, int py) { return py == y && x >= x1 && x < x1 + n; }, &where))
                            << where;
                    }
                }
            }
        }
    }
    // The ink alpha is set in the library and not in a canvas, so it is put back to 255 for
    // whatever runs next.
    ZARN_SetInkAlpha(255);
}

TEST(DrawStrip, EmptyAndSinglePixelSpans) {
    Canvas canvas(BUFTYPE_RGB565, 10, 1);
    canvas.bind_dest();
    const auto before = canvas.snapshot();
    ZARN_DrawStrip(0, 5, 5, 0xFFFF, DRAWMODE_COPY);
    // An end left of the start counts as empty; the ends are not swapped, unlike the corners of a
    // box.
    ZARN_DrawStrip(0, 5, 4, 0xFFFF, DRAWMODE_COPY);
    // The width INT32_MIN - INT32_MAX is -4294967295, which wraps to 1 in 32 bits. A writer that
    // tested the wrapped difference instead of comparing the ends would draw one pixel here.
    ZARN_DrawStrip(0, INT32_MAX, INT32_MIN, 0xFFFF, DRAWMODE_COPY);
    EXPECT_EQ(canvas.bytes(), before);
    ZARN_DrawStrip(0, 0, 1, 0x1234, DRAWMODE_COPY);
    EXPECT_TRUE(canvas.unchanged_except(before, [](int x, int) { return x == 0; }));
    EXPECT_EQ(canvas.get(0, 0), 0x1234u);
}

TEST(DrawStrip, ThreeByteCopyLaysOutRedGreenBlue) {
    Canvas canvas(BUFTYPE_RGB24, 9, 1);
    canvas.bind_dest();
    // Columns 1 to 6 are written, 18 bytes in all. The top byte 0xFF of the value must not appear
    // among them.
    ZARN_DrawStrip(0, 1, 7, 0xFF102030, DRAWMODE_COPY);
    for (int x = 1; x < 7; ++x) {
        EXPECT_EQ(canvas.at(x, 0)[0], 0x10);
        EXPECT_EQ(canvas.at(x, 0)[1], 0x20);
        EXPECT_EQ(canvas.at(x, 0)[2], 0x30);
    }
    // These two bytes touch the span on either side: the first byte of pixel 7 and the last byte
    // of pixel 0.
    EXPECT_EQ(canvas.at(7, 0)[0], Canvas::kSentinel);
    EXPECT_EQ(canvas.at(0, 0)[2], Canvas::kSentinel);
}

TEST(DrawStrip, WholeWordModesOnSixteenBitPixels) {
    Canvas canvas(BUFTYPE_RGB565, 12, 1);
    canvas.randomise(9);
    canvas.bind_dest();
    const auto original = canvas.snapshot();
    std::vector<uint32_t> was;
    // Keeps the pixel values from before any drawing; the XOR and AND expectations below are both
    // worked out from them.
    for (int x = 0; x < 12; ++x) was.push_back(canvas.get(x, 0));
    // Only bit 15 differs, so a carry or a per-channel operation would show up in the other bits.
    // The nine pixels start on an odd column.
    ZARN_DrawStrip(0, 1, 10, 0x8000, DRAWMODE_XOR);
    for (int x = 1; x < 10; ++x) EXPECT_EQ(canvas.get(x, 0), was[x] ^ 0x8000u) << x;
    // The second XOR undoes the first, which brings the canvas back to the values in was before
    // the AND is tried.
    ZARN_DrawStrip(0, 1, 10, 0x8000, DRAWMODE_XOR);
    EXPECT_EQ(canvas.bytes(), original);
    ZARN_DrawStrip(0, 3, 8, 0xF800, DRAWMODE_AND);
    for (int x = 3; x < 8; ++x) EXPECT_EQ(canvas.get(x, 0), was[x] & 0xF800u) << x;
    EXPECT_EQ(canvas.get(2, 0), was[2]);
    EXPECT_EQ(canvas.get(8, 0), was[8]);
}

TEST(DrawStrip, HalfAndAddOnEveryPixel) {
    Canvas rgb555(BUFTYPE_RGB555, 9, 1);
    rgb555.fill(0x7FFF);
    rgb555.bind_dest();
    // Each channel goes from 31 to (31 + 0) / 2 = 15, and 15 in all three 5-bit fields is 0x3DEF.
    // Nine pixels leave one over after any grouping by two or four.
    ZARN_DrawStrip(0, 0, 9, 0, DRAWMODE_HALF);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(rgb555.get(x, 0), 0x3DEFu) << x;

    Canvas rgb32(BUFTYPE_RGB32, 11, 1);
    rgb32.fill(0xFF80F010);
    rgb32.bind_dest();
    // By channel, 0x80 + 0x90 and 0xF0 + 0x20 are both 0x110 and saturate to 0xFF, while 0x10 +
    // 0x20 gives 0x30. The top byte 0xFF of the destination is cleared.
    ZARN_DrawStrip(0, 0, 11, 0x00902020, DRAWMODE_ADD);
    for (int x = 0; x < 11; ++x) EXPECT_EQ(rgb32.get(x, 0), 0x00FFFF30u) << x;
}

// Unknown buffer types: the table in tests/contract.
TEST(DrawStrip, UnknownModesWriteNothing) {
    Canvas canvas(BUFTYPE_RGB32, 20, 1);
    canvas.randomise(1);
    const auto before = canvas.snapshot();
    canvas.bind_dest();
    // The span is 20 pixels long and inside the canvas, so the mode is the only reason for nothing
    // to be written.
    for (int mode : zarn_test::kNoModes) ZARN_DrawStrip(0, 0, 20, 0xFFFFFF, mode);
    EXPECT_EQ(canvas.bytes(), before);
}

// One call to the box filler with its corners as passed, in either order, and the rectangle that
// should remain after ordering and clipping. Four zeros stand for a box that draws nothing.
struct BoxCase {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected filled columns [left, right) and rows [top, bottom)
};

// Viewport (2, 3) to (30, 20) on a 32 x 24 canvas.
const BoxCase kBoxCases[] = {
    {10, 10, 20, 15, 10, 10, 20, 15},      // plain
    {20, 15, 10, 10, 10, 10, 20, 15},      // corners in the other order
    {20, 10, 10, 15, 10, 10, 20, 15},      // mixed order
    {-50, -50, 1000, 1000, 2, 3, 30, 20},  // covers the viewport
    {0, 0, 5, 5, 2, 3, 5, 5},              // clipped left and top
    {25, 18, 40, 40, 25, 18, 30, 20},      // clipped right and bottom
    {30, 5, 40, 10, 0, 0, 0, 0},           // left edge on view_x2
    {-10, 5, 2, 10, 0, 0, 0, 0},           // right edge on view_x1
    {5, 20, 10, 30, 0, 0, 0, 0},           // top on view_y2
    {5, -10, 10, 3, 0, 0, 0, 0},           // bottom on view_y1
    {5, 5, 5, 10, 0, 0, 0, 0},             // zero width
    {5, 7, 10, 7, 0, 0, 0, 0},             // zero height
    {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 2, 3, 30, 20},
    {31, 5, 40, 10, 0, 0, 0, 0},           // wholly right of the viewport
};

TEST(Box, OrdersClipsAndFillsHalfOpen) {
    for (const BoxCase& c : kBoxCases) {
        for (int type : zarn_test::kAllTypes) {
            Canvas canvas(type, 32, 24);
            canvas.bind_dest();
            ZARN_SetBufferViewPort(2, 3, 30, 20);
            const auto before = canvas.snapshot();
            ZARN_Box(c.x1, c.y1, c.x2, c.y2, 0x00FFFFFF, DRAWMODE_COPY);
            // With left equal to right this holds for no pixel, so the rows of zeros require the
            // whole canvas to stay as it was.
            auto inside = [&](int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; };
            // The colour is given as 8-bit channels and converted for the buffer: 5-6-5 white uses
            // all 16 bits, 5-5-5 white leaves bit 15 clear, and the wider types keep 0xFFFFFF.
            const uint32_t white = type == 1 ? 0xFFFF : type == 2 ? 0x7FFF : 0xFFFFFF;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 32; ++x)
                    if (inside(x, y)) {
                    ASSERT_EQ(canvas.get(x, y), white) << x << "," << y << " type " << type;
                }
            std::string where;
            EXPECT_TRUE(canvas.unchanged_except(before, inside, &where))
                << "box " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " type " << type << ": " << where;
        }
    }
}

TEST(Box, ConvertsOnceAndPassesTheModeOn) {
    Canvas canvas(BUFTYPE_RGB565, 8, 8);
    canvas.fill(0x0841);
    canvas.bind_dest_full();
    ZARN_Box(1, 1, 4, 4, 0x081008, DRAWMODE_ADD);  // 5-6-5 0x0882: red +1, green +4, blue +1
    // The fill 0x0841 holds red 1, green 2, blue 1. Adding 1, 4, 1 gives 2, 6, 2, which packs to
    // 0x10C2.
    EXPECT_EQ(canvas.get(2, 2), 0x10C2u);
    // Pixel (4, 4) lies on the excluded right and bottom edges, so it keeps the fill.
    EXPECT_EQ(canvas.get(4, 4), 0x0841u);
    const auto before = canvas.snapshot();
    ZARN_SetInkAlpha(0);
    ZARN_Box(0, 0, 8, 8, 0xFFFFFF, DRAWMODE_INKALPHA);
    // Restored before the next call, so that the unknown mode 3, and not an ink alpha of 0, is
    // what keeps that box from drawing.
    ZARN_SetInkAlpha(255);
    ZARN_Box(0, 0, 8, 8, 0xFFFFFF, 3);
    EXPECT_EQ(canvas.bytes(), before);
}

}  // namespace
