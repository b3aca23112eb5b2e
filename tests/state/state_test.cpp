// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "zarn.h"

using zarn_test::Canvas;

namespace {

// Runs first in this executable: the settings a host finds at load.
TEST(LibraryState, InitialValuesBeforeAnyCall) {
    EXPECT_EQ(ZARN_GetInkAlpha(), 255);
    // Zero holds only until ZARN_Init_Lib runs, after which the state equals what CPU_CheckMMX
    // reports. The settings live for the whole process, so a test that initialises the library or
    // writes debug slot 0 or 255 must not run before this one.
    EXPECT_EQ(ZARN_GetMMXState(), 0);
    EXPECT_EQ(ZARN_GetDebug(0), 0);
    EXPECT_EQ(ZARN_GetDebug(255), 0);
    // The initial viewport is empty: a clipped write anywhere draws nothing.
    Canvas c(BUFTYPE_RGB32, 4, 4);
    // bind_dest leaves the viewport as it was; bind_dest_full would open it and defeat this check.
    c.bind_dest();
    const auto before = c.snapshot();
    ZARN_Dot(0, 0, 0xFFFFFF, DRAWMODE_COPY);
    ZARN_Box(-10, -10, 10, 10, 0xFFFFFF, DRAWMODE_COPY);
    EXPECT_EQ(c.bytes(), before);
}

TEST(LibraryState, ViewportCornersAreOrderedPerAxis) {
    Canvas c(BUFTYPE_RGB32, 120, 100);
    c.bind_dest();
    ZARN_SetBufferViewPort(100, 80, 10, 20);
    // Inside exactly on [10, 100) x [20, 80).
    const struct { int x, y; bool inside; } probes[] = {
        {10, 20, true}, {99, 79, true}, {9, 20, false}, {10, 19, false}, {100, 50, false}, {50, 80, false},
    };
    for (const auto& p : probes) {
        // The canvas is written directly, without clipping, so a 0 read back can only come from
        // the viewport test in ZARN_Point.
        c.set(p.x, p.y, 0x00ABCDEF);
        EXPECT_EQ(ZARN_Point(p.x, p.y), p.inside ? 0x00ABCDEFu : 0u) << p.x << "," << p.y;
    }
}

TEST(LibraryState, ViewportSharingAColumnIsEmpty) {
    Canvas c(BUFTYPE_RGB565, 60, 60);
    c.bind_dest();
    // Columns [5, 5) hold nothing although rows 5 to 49 are valid. The dot below sits on the
    // shared column and the box covers the whole canvas, so an inclusive edge would show in
    // either.
    ZARN_SetBufferViewPort(5, 5, 5, 50);
    const auto before = c.snapshot();
    ZARN_Dot(5, 10, 0xFFFFFF, DRAWMODE_COPY);
    ZARN_Box(0, 0, 60, 60, 0xFFFFFF, DRAWMODE_COPY);
    EXPECT_EQ(c.bytes(), before);
}

TEST(LibraryState, InkAlphaIsClamped) {
    const struct { int32_t in, stored; } cases[] = {{-7, 0}, {0, 0}, {254, 254}, {255, 255}, {300, 255}, {INT32_MIN, 0}, {INT32_MAX, 255}};
    for (const auto& c : cases) {
        // The setter returns the value it stored after clamping, not the previous one: 300 gives
        // 255.
        EXPECT_EQ(ZARN_SetInkAlpha(c.in), c.stored) << c.in;
        EXPECT_EQ(ZARN_GetInkAlpha(), c.stored) << c.in;
    }
    // Ink alpha is shared by the whole process, and DebugSlots expects to find 255.
    ZARN_SetInkAlpha(255);
}

TEST(LibraryState, MmxStateFollowsBitZeroOnlyWhenTheProcessorHasMmx) {
    const int32_t has = CPU_CheckMMX();
    ASSERT_TRUE(has == 0 || has == 1);
#if defined(__i386__) || defined(__x86_64__)
    EXPECT_EQ(has, 1);  // every x86 processor this runs on has MMX
#endif
    ZARN_Init_Lib();
    EXPECT_EQ(ZARN_GetMMXState(), has);
    // Only bit 0 counts: 2 has it clear and switches off, 3 has it set and gives whatever the
    // processor supports.
    EXPECT_EQ(ZARN_SetMMXState(2), 0);
    EXPECT_EQ(ZARN_GetMMXState(), 0);
    EXPECT_EQ(ZARN_SetMMXState(3), has);
    EXPECT_EQ(ZARN_GetMMXState(), has);
    ZARN_SetMMXState(0);
    ZARN_Init_Lib();  // start-up undoes an earlier switch-off
    EXPECT_EQ(ZARN_GetMMXState(), has);
}

TEST(LibraryState, DebugSlots) {
    ZARN_SetDebug(255, -1);
    EXPECT_EQ(ZARN_GetDebug(255), -1);
    EXPECT_EQ(ZARN_GetDebug(0), 0);
    ZARN_SetDebug(0, 42);
    EXPECT_EQ(ZARN_GetDebug(0), 42);
    // Outside 0..255: nothing stored, 0 read, no neighbour touched.
    ZARN_SetDebug(256, 7);
    ZARN_SetDebug(-1, 7);
    EXPECT_EQ(ZARN_GetDebug(256), 0);
    EXPECT_EQ(ZARN_GetDebug(-1), 0);
    EXPECT_EQ(ZARN_GetDebug(INT32_MIN), 0);
    EXPECT_EQ(ZARN_GetDebug(255), -1);
    EXPECT_EQ(ZARN_GetDebug(0), 42);
    // A write just outside the slots must not spill into other library settings either.
    EXPECT_EQ(ZARN_GetInkAlpha(), 255);
}

TEST(LibraryState, BankPtrReturnsItsArgument) {
    int x = 0;
    EXPECT_EQ(ZARN_BankPTR(nullptr), nullptr);
    EXPECT_EQ(ZARN_BankPTR(&x), &x);
    // An odd, made-up address shows that the pointer comes back unaligned and unread; it must
    // never be dereferenced.
    void* odd = reinterpret_cast<void*>(static_cast<uintptr_t>(0x12345679u));
    EXPECT_EQ(ZARN_BankPTR(odd), odd);
}

TEST(LibraryState, BufferSettersKeepTheViewportAndTheOtherBuffer) {
    Canvas dst(BUFTYPE_RGB24, 8, 8), src(BUFTYPE_RGB32, 8, 8);
    dst.bind_dest_full();
    ZARN_SetSrcBuffer(src.origin(), src.pitch(), src.type());
    dst.set(7, 7, 0x123456);
    EXPECT_EQ(ZARN_Point(7, 7), 0x123456u);  // viewport and destination survive the source setter
    ZARN_SetBufferViewPort(0, 0, 4, 4);
    // Pixel (7, 7) still holds 0x123456, so the 0 read next proves that rebinding kept the 4 x 4
    // viewport.
    dst.bind_dest();
    EXPECT_EQ(ZARN_Point(7, 7), 0u);
}

// Colour converters: expected values follow from keeping the top bits of each channel.
TEST(Colour, Converters) {
    // For 0x123456 the 565 fields are 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10, packed as
    // 0x1000 + 0x1A0 + 0xA = 0x11AA. Bits 24 to 31 are dropped, and 0x070307 lies below the lowest
    // kept bit of each channel.
    const struct { uint32_t colour, rgb565, rgb555; } cases[] = {
        {0xFFFFFF, 0xFFFF, 0x7FFF}, {0x808080, 0x8410, 0x4210}, {0x123456, 0x11AA, 0x08CA},
        {0xFF123456, 0x11AA, 0x08CA}, {0xFF0000, 0xF800, 0x7C00}, {0x00FF00, 0x07E0, 0x03E0},
        {0x0000FF, 0x001F, 0x001F}, {0x070307, 0x0000, 0x0000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RGBto656(c.colour), c.rgb565) << std::hex << c.colour;
        EXPECT_EQ(RGBto555(c.colour), c.rgb555) << std::hex << c.colour;
    }
    EXPECT_EQ(RGBR(0xAB123456), 0x12u);
    EXPECT_EQ(RGBG(0xAB123456), 0x34u);
    EXPECT_EQ(RGBB(0xAB123456), 0x56u);
}

TEST(Colour, RGBForBufferFollowsTheDestinationType) {
    // Types without a 16-bit layout, unknown ones included, just lose the top byte.
    const struct { int32_t type; uint32_t expected; } cases[] = {
        {BUFTYPE_RGB565, 0x32AF}, {BUFTYPE_RGB555, 0x194F}, {BUFTYPE_RGB24, 0x345678},
        {BUFTYPE_RGB32, 0x345678}, {0, 0x345678}, {5, 0x345678}, {-1, 0x345678},
    };
    uint32_t dummy[4] = {};
    for (const auto& c : cases) {
        ZARN_SetBuffer(dummy, 16, c.type);
        EXPECT_EQ(RGBForBuffer(0x12345678, 0), c.expected) << c.type;
        // The second argument has no influence on the result.
        EXPECT_EQ(RGBForBuffer(0x12345678, -99), c.expected) << c.type;
    }
}

TEST(Colour, PointReadsBackEachLayout) {
    // Channels are shifted back up with zero low bits, not stretched to 255: 31 << 3 = 0xF8 and 63
    // << 2 = 0xFC. Bit 15 of a 555 pixel is ignored, while a 32-bit pixel returns its top byte
    // too.
    const struct { int32_t type; uint32_t stored, colour; } cases[] = {
        {BUFTYPE_RGB565, 0xFFFF, 0xF8FCF8}, {BUFTYPE_RGB565, 0x8410, 0x808080}, {BUFTYPE_RGB565, 0x07E0, 0x00FC00},
        {BUFTYPE_RGB555, 0x8000, 0x000000}, {BUFTYPE_RGB555, 0x7FFF, 0xF8F8F8}, {BUFTYPE_RGB555, 0xFFFF, 0xF8F8F8},
        {BUFTYPE_RGB24, 0x129AF0, 0x129AF0}, {BUFTYPE_RGB32, 0xAB112233, 0xAB112233},
    };
    for (const auto& c : cases) {
        Canvas canvas(c.type, 3, 3, /*bottom_up=*/true);
        canvas.bind_dest_full();
        canvas.set(1, 2, c.stored);
        EXPECT_EQ(ZARN_Point(1, 2), c.colour) << c.type << " " << std::hex << c.stored;
    }
    // 3-byte pixels are red, green, blue in address order.
    Canvas rgb(BUFTYPE_RGB24, 2, 1);
    rgb.bind_dest_full();
    // Raw bytes are stored here so that the order is checked independently of Canvas::set.
    rgb.at(1, 0)[0] = 0x12;
    rgb.at(1, 0)[1] = 0x9A;
    rgb.at(1, 0)[2] = 0xF0;
    EXPECT_EQ(ZARN_Point(1, 0), 0x129AF0u);
}

TEST(Colour, PointOutsideTheViewportOrOfAnUnknownTypeIsZero) {
    Canvas c(BUFTYPE_RGB32, 8, 8);
    c.fill(0xFFFFFFFF);
    c.bind_dest();
    ZARN_SetBufferViewPort(2, 2, 6, 6);
    EXPECT_EQ(ZARN_Point(6, 2), 0u);
    EXPECT_EQ(ZARN_Point(2, 6), 0u);
    EXPECT_EQ(ZARN_Point(1, 3), 0u);
    EXPECT_EQ(ZARN_Point(5, 5), 0xFFFFFFFFu);
    // Far outside: not even an address is formed.
    ZARN_SetBuffer(nullptr, 0, BUFTYPE_RGB32);
    EXPECT_EQ(ZARN_Point(INT32_MAX, INT32_MIN), 0u);
    // (3, 3) is inside the viewport that is still in force, so this 0 comes from the unknown type
    // alone.
    ZARN_SetBuffer(c.origin(), c.pitch(), 7);
    EXPECT_EQ(ZARN_Point(3, 3), 0u);
}

}  // namespace
