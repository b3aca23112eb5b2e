// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "canvas.h"
#include "reference.h"
#include "zarn.h"

using zarn_test::Canvas;
using zarn_test::reference_draw;

namespace {

struct OperatorCase {
    int type, mode, alpha;
    uint32_t before, value, expected;
};

// Each row re-derives from the per-channel rule of its mode.
const OperatorCase kOperatorCases[] = {
    // 5-6-5 add saturates red at 31; green 32 + 32 at 63, blue 16 + 16 at 31.
    {1, 64, 255, 0xF800, 0x0800, 0xF800},
    {1, 64, 255, 0x0410, 0x0410, 0x07FF},
    // 5-6-5 subtract: 31-1, 63-2, 31-1; then 1-1, 1-2 -> 0, 1-2 -> 0.
    {1, 128, 255, 0xFFFF, 0x0841, 0xF7BE},
    {1, 128, 255, 0x0821, 0x0842, 0x0000},
    // Ink alpha 128 rounds toward minus infinity: 0 under 31 -> 15, 31 under 0 -> 31 + floor(-15.5) = 15.
    {1, 16, 128, 0x0000, 0x001F, 0x000F},
    {1, 16, 128, 0x001F, 0x0000, 0x000F},
    // 5-5-5 half of 31 and 0 is 15 per channel, bit 15 cleared.
    {2, 32, 255, 0xFFFF, 0x0000, 0x3DEF},
    // 5-5-5 copy carries bit 15 of the value; bitwise modes keep it as a bit like any other.
    {2, 1, 255, 0x0000, 0x8001, 0x8001},
    {2, 512, 255, 0x8000, 0x0001, 0x8001},
    {2, 64, 255, 0x8000, 0x0001, 0x0001},
    // Only the low 16 bits of a 16-bit pixel value count.
    {1, 1, 255, 0x0000, 0xABCD1234, 0x1234},
    {1, 1024, 255, 0x00FF, 0xFFFF00F0, 0x000F},
    // 32-bit ink alpha 128: top byte 0xFF and black under red 255, blue 255 -> 127, 0, 127, top 0.
    {4, 16, 128, 0xFF000000, 0x00FF00FF, 0x007F007F},
    // Ink alpha 1: 255 under 0 -> 255 + floor(-255/256) = 254.
    {4, 16, 1, 0x000000FF, 0x00000000, 0x000000FE},
    {4, 16, 0, 0x12345678, 0x00FFFFFF, 0x12345678},
    {4, 16, 255, 0x12345678, 0xAB00FF00, 0xAB00FF00},
    // OR keeps a top byte; add clears it.
    {4, 512, 255, 0x80000000, 0x00000001, 0x80000001},
    {4, 64, 255, 0x80000000, 0x00000001, 0x00000001},
    {4, 64, 255, 0x00F0F0F0, 0x00202020, 0x00FFFFFF},
    // 3-byte bitwise modes work byte by byte; the top byte of the value is ignored.
    {3, 1024, 255, 0x102030, 0x0F0F0F, 0x1F2F3F},
    {3, 512, 255, 0x102030, 0x0F0F0F, 0x1F2F3F},
    {3, 256, 255, 0x102030, 0xFF0F0F0F, 0x000000},
    {3, 1, 255, 0x000000, 0xAA123456, 0x123456},
    {3, 32, 255, 0xFF0001, 0x010001, 0x800001},
    // Modes outside the table write nothing; 2 is copy.
    {1, 2, 255, 0x0000, 0x1234, 0x1234},
    {4, 0, 255, 0x11111111, 0x22222222, 0x11111111},
    {4, 4, 255, 0x11111111, 0x22222222, 0x11111111},
    {4, 48, 255, 0x11111111, 0x22222222, 0x11111111},
    {4, 2048, 255, 0x11111111, 0x22222222, 0x11111111},
    {2, -1, 255, 0x1111, 0x2222, 0x1111},
};

TEST(DrawPixel, OperatorTable) {
    for (const OperatorCase& c : kOperatorCases) {
        Canvas canvas(c.type, 3, 2);
        canvas.fill(0x5A5A5A5A);
        canvas.set(1, 1, c.before);
        canvas.bind_dest();
        ZARN_SetInkAlpha(c.alpha);
        const auto before = canvas.snapshot();
        ZARN_DrawPixel(1, 1, c.value, c.mode);
        EXPECT_EQ(canvas.get(1, 1), c.expected) << "type " << c.type << " mode " << c.mode << " alpha " << c.alpha
                                                << std::hex << " before " << c.before << " value " << c.value;
        std::string where;
        EXPECT_TRUE(canvas.unchanged_except(before, [](int x, int y) { return x == 1 && y == 1; }, &where)) << where;
    }
    ZARN_SetInkAlpha(255);
}

// Every mode, type and a spread of ink alphas against the written-out rule,
// with the rest of the buffer (the byte after a 3-byte pixel included) unchanged.
TEST(DrawPixel, MatchesTheRuleForRandomPixels) {
    std::mt19937 rng(20261230);
    const int alphas[] = {0, 1, 2, 77, 128, 200, 254, 255};
    for (int type : zarn_test::kAllTypes) {
        for (int mode : zarn_test::kAllModes) {
            for (int alpha : alphas) {
                ZARN_SetInkAlpha(alpha);
                Canvas canvas(type, 4, 3, /*bottom_up=*/(rng() & 1) != 0);
                canvas.randomise(rng());
                canvas.bind_dest();
                for (int i = 0; i < 24; ++i) {
                    const int x = static_cast<int>(rng() % 4), y = static_cast<int>(rng() % 3);
                    const uint32_t value = static_cast<uint32_t>(rng());
                    const uint32_t d = canvas.get(x, y);
                    const auto before = canvas.snapshot();
                    ZARN_DrawPixel(x, y, value, mode);
                    ASSERT_EQ(canvas.get(x, y), reference_draw(type, mode, d, value, alpha))
                        << "type " << type << " mode " << mode << " alpha " << alpha << std::hex << " d " << d
                        << " value " << value;
                    ASSERT_TRUE(canvas.unchanged_except(before, [&](int px, int py) { return px == x && py == y; }));
                }
            }
        }
    }
    ZARN_SetInkAlpha(255);
}

// Unknown buffer types: the table in tests/contract.
TEST(DrawPixel, UnknownModesWriteNothing) {
    Canvas canvas(BUFTYPE_RGB32, 4, 4);
    canvas.randomise(3);
    const auto before = canvas.snapshot();
    canvas.bind_dest();
    for (int mode : zarn_test::kNoModes) ZARN_DrawPixel(1, 1, 0xFFFFFFFF, mode);
    ZARN_SetInkAlpha(0);
    ZARN_DrawPixel(1, 1, 0xFFFFFFFF, DRAWMODE_INKALPHA);
    ZARN_SetInkAlpha(255);
    EXPECT_EQ(canvas.bytes(), before);
}

TEST(Dot, ClipsToTheViewportAndConvertsTheColour) {
    Canvas canvas(BUFTYPE_RGB555, 10, 10);
    canvas.bind_dest();
    ZARN_SetBufferViewPort(2, 3, 8, 9);
    const auto before = canvas.snapshot();
    for (auto [x, y] : {std::pair{8, 5}, {5, 9}, {1, 5}, {5, 2}, {INT32_MIN, INT32_MAX}}) ZARN_Dot(x, y, 0xFF0000, 1);
    EXPECT_EQ(canvas.bytes(), before);
    ZARN_Dot(7, 8, 0xFF0000, DRAWMODE_COPY);
    ZARN_Dot(2, 3, 0xFF0000, DRAWMODE_COPY);
    EXPECT_EQ(canvas.get(7, 8), 0x7C00u);
    EXPECT_EQ(canvas.get(2, 3), 0x7C00u);
    // The mode applies after conversion: XOR twice restores.
    ZARN_Dot(4, 4, 0x123456, DRAWMODE_XOR);
    EXPECT_EQ(canvas.get(4, 4), RGBto555(0x123456) ^ 0xA5A5u);
    ZARN_Dot(4, 4, 0x123456, DRAWMODE_XOR);
    EXPECT_EQ(canvas.get(4, 4), 0xA5A5u);
}

TEST(Dot, StoresThreeBytesRedFirst) {
    Canvas canvas(BUFTYPE_RGB24, 3, 1);
    canvas.bind_dest_full();
    ZARN_Dot(1, 0, 0xAAFF0000, DRAWMODE_COPY);
    EXPECT_EQ(canvas.at(1, 0)[0], 0xFF);
    EXPECT_EQ(canvas.at(1, 0)[1], 0x00);
    EXPECT_EQ(canvas.at(1, 0)[2], 0x00);
    EXPECT_EQ(canvas.at(2, 0)[0], Canvas::kSentinel);
}

}  // namespace
