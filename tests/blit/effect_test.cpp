// SPDX-License-Identifier: MIT
// ZARN_BlitFX: effect codes, served types, clipping, blocks of 8 and the
// remainder, each with the MMX state off and on in the same process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "blit_scene.h"
#include "reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

enum class Fx { Nothing, Copy, Move, Add, Sub };

// The effect-code table: bit 0 apart, the rest exact.
Fx effect_of(int32_t code) {
    switch (code) {
        case 0: return Fx::Copy;
        case 1: return Fx::Move;
        case 64:
        case 65: return Fx::Add;
        case 128:
        case 129: return Fx::Sub;
        default: return Fx::Nothing;
    }
}

bool served(Fx fx, int src_type, int dest_type) {
    if (src_type != dest_type) return false;
    if (fx == Fx::Move) return src_type == 1 || src_type == 2 || src_type == 4;
    return (fx == Fx::Add || fx == Fx::Sub) && src_type == 4;
}

// The move's fill: a 32-bit source takes the colour as it is, a 16-bit one
// the colour word's top 5, 6, 5 (or 5, 5, 5) bits.
uint32_t fill_of(int type, uint32_t c) { return type == 1 || type == 2 ? zarn_test::to_pixel(type, c) : c; }

// Byte-wise saturating add or subtract of c to s; the top byte saturates too
// when `top`, else becomes 0.
uint32_t saturate(Fx fx, uint32_t s, uint32_t c, bool top) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const int sk = (s >> (8 * k)) & 0xFF, ck = (c >> (8 * k)) & 0xFF;
        const int r = fx == Fx::Add ? std::min(sk + ck, 255) : std::max(sk - ck, 0);
        if (k < 3 || top) out |= static_cast<uint32_t>(r) << (8 * k);
    }
    return out;
}

struct Pair {
    uint32_t dest, src;
};

// Destination and new source value for source value s at column j of a
// clipped row of w pixels: with MMX on, the blocks of 8 from the left end
// saturate the top byte as well.
Pair effect_value(Fx fx, int type, uint32_t s, uint32_t colour, int64_t j, int64_t w, bool mmx) {
    if (fx == Fx::Move) return {s, fill_of(type, colour)};
    const bool in_block = j < w / 8 * 8;
    const uint32_t r = saturate(fx, s, colour, mmx && in_block);
    return {r, r};
}

void call_fx(const BlitArgs& a, int32_t effect, uint32_t colour) {
    // The spare arguments carry values that must make no difference.
    ZARN_BlitFX(a.x1, a.y1, a.x2, a.y2, a.dx, a.dy, -7, 8, effect, colour, 11, -12);
}

// Runs one effect blit in the scene and checks every byte of both canvases.
void expect_effect(Scene& sc, const BlitArgs& a, int32_t effect, uint32_t colour, bool mmx) {
    SCOPED_TRACE("effect " + std::to_string(effect) + " colour " + std::to_string(colour) + " args " + describe(a) +
                 " types " + std::to_string(sc.dest.type()) + " <- " + std::to_string(sc.src.type()));
    call_fx(a, effect, colour);
    const Fx fx = effect_of(effect);
    if (fx == Fx::Copy) return expect_blitted(sc, a, 0);
    const bool writes = fx != Fx::Nothing && served(fx, sc.src.type(), sc.dest.type());
    const Landing l = sc.landing(a);
    std::string where;
    EXPECT_TRUE(sc.src.unchanged_except(sc.src_before, [&](int x, int y) { return writes && l.uses_src(x, y); }, &where))
        << "source " << where;
    EXPECT_TRUE(sc.dest.unchanged_except(sc.dest_before, [&](int x, int y) { return writes && l.covers(x, y); }, &where))
        << "destination " << where;
    if (!writes) return;
    for (int y = 0; y < sc.dest.height(); ++y)
        for (int x = 0; x < sc.dest.width(); ++x) {
            if (!l.covers(x, y)) continue;
            const int sx = l.src_x(x), sy = l.src_y(y);
            const uint32_t s = sc.src_was(sx, sy);
            const Pair want = effect_value(fx, sc.src.type(), s, colour, x - l.left(), l.width(), mmx);
            if (sc.dest.get(x, y) != want.dest || sc.src.get(sx, sy) != want.src) {
                ADD_FAILURE() << std::hex << "destination (" << x << ", " << y << ") is " << sc.dest.get(x, y)
                              << ", expected " << want.dest << "; source (" << sx << ", " << sy << ") was " << s
                              << ", is " << sc.src.get(sx, sy) << ", expected " << want.src;
                return;
            }
        }
}

// Sets the MMX state of the parameter; skips where the processor has no MMX.
class BlitFx : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ZARN_Init_Lib();
        if (ZARN_SetMMXState(GetParam()) != GetParam()) GTEST_SKIP() << "the processor has no MMX";
    }
    void TearDown() override { ZARN_SetMMXState(0); }
    bool mmx() const { return GetParam() == 1; }
};

INSTANTIATE_TEST_SUITE_P(MmxState, BlitFx, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Mmx" : "Plain"; });

constexpr uint32_t kColour = 0x10A03C7Fu;  // a top byte, and channels that saturate both ways

TEST_P(BlitFx, EffectCodes) {
    const int32_t codes[] = {0, 1, 64, 65, 128, 129, 2, 3, 63, 66, 127, 130, 192, 256, -1, -64, INT32_MIN, INT32_MAX};
    for (int32_t code : codes) {
        Scene sc(4, 4, 16, 6, {1, 1, 15, 5});
        expect_effect(sc, {1, 1, 13, 4, 2, 1}, code, kColour, mmx());
    }
}

// Every served (type, effect) over widths 0 to 17, odd and even start
// columns, both row orders.
TEST_P(BlitFx, WidthsAcrossTheBlocksOf8) {
    struct Served {
        int type;
        int32_t effect;
    };
    const Served cases[] = {{1, BLITFX_MOVE}, {2, BLITFX_MOVE}, {4, BLITFX_MOVE}, {4, BLITFX_ADD}, {4, BLITFX_SUB}};
    for (const Served& c : cases)
        for (int w = 0; w <= 17; ++w)
            for (int off = 0; off < 2; ++off) {
                Scene sc(c.type, c.type, 22, 4, {0, 0, 22, 4}, off == 1, false, static_cast<uint32_t>(w + 40 * off));
                expect_effect(sc, {off, 1, off + w, 3, 1 - off + 2, 2}, c.effect, kColour, mmx());
            }
}

// Every pair of type codes for each effect but the copy: only the served
// ones write.
TEST_P(BlitFx, TypePairs) {
    const int types[] = {0, 1, 2, 3, 4, 5};
    const int32_t effects[] = {BLITFX_MOVE, BLITFX_ADD, BLITFX_SUB};
    for (int st : types)
        for (int dt : types)
            for (int32_t effect : effects) {
                Scene sc(st, dt, 14, 3, {0, 0, 14, 3});
                expect_effect(sc, {0, 0, 11, 3, 2, 0}, effect, kColour, mmx());
            }
}

// The effects clip as ZARN_Blit does; the source changes only where its
// pixels reached the viewport.
TEST_P(BlitFx, ClipsLikeTheBlit) {
    const BlitArgs placements[] = {
        {2, 3, 20, 9, -4, 10},  {2, 3, 20, 9, 24, 10},  {2, 3, 20, 9, 10, 1},   {2, 3, 20, 9, 10, 22},
        {0, 0, 40, 30, 2, -1},  {2, 3, 20, 9, 33, 10},  {2, 3, 20, 9, -13, 10}, {2, 3, 20, 9, 10, -2},
        {20, 3, 2, 9, 10, 10},  {2, 3, 20, 9, INT32_MAX, 10}, {INT32_MIN, 3, 12, 9, 5 + INT32_MIN, 10},
    };
    const int32_t effects[] = {BLITFX_COPY, BLITFX_MOVE, BLITFX_ADD, BLITFX_SUB};
    for (const BlitArgs& a : placements)
        for (int32_t effect : effects) {
            Scene sc(4, 4, 40, 30, {5, 4, 33, 25});
            expect_effect(sc, a, effect, kColour, mmx());
        }
}

// The copy is exactly ZARN_Blit with the same six arguments and halve 0,
// converting and clipping alike.
TEST_P(BlitFx, CopyIsTheBlit) {
    struct Row {
        int src, dest;
        BlitArgs a;
    };
    const Row rows[] = {{4, 4, {0, 0, 12, 5, -3, 1}}, {1, 4, {1, 0, 9, 5, -2, -1}}, {3, 1, {0, 0, 12, 5, 6, 2}},
                        {2, 1, {0, 0, 12, 5, 0, 0}}};
    for (const Row& r : rows) {
        Scene fx(r.src, r.dest, 12, 6, {1, 1, 11, 6}, false, false, 9);
        call_fx(r.a, BLITFX_COPY, 0xFFFFFFFFu);
        Scene plain(r.src, r.dest, 12, 6, {1, 1, 11, 6}, false, false, 9);
        ZARN_Blit(r.a.x1, r.a.y1, r.a.x2, r.a.y2, r.a.dx, r.a.dy, 0);
        EXPECT_EQ(fx.dest.bytes(), plain.dest.bytes()) << describe(r.a);
        EXPECT_EQ(fx.src.bytes(), fx.src_before) << describe(r.a);
    }
}

// Values a reader can work out (add and subtract saturate per byte, the
// move writes the source and fills it with the colour), in every pixel of a
// 9 x 2 rectangle (a block of 8 and one more).
TEST_P(BlitFx, Values) {
    struct Row {
        int type;
        int32_t effect;
        uint32_t s, colour, dest, src;
    };
    const Row rows[] = {
        {4, BLITFX_ADD, 0x00F01020, 0x203040, 0xFF4060, 0xFF4060},
        {4, BLITFX_SUB, 0x00F01020, 0x203040, 0xD00000, 0xD00000},
        {4, BLITFX_MOVE, 0x12345678, 0xDEADBEEF, 0x12345678, 0xDEADBEEF},  // fill taken whole
        {1, BLITFX_MOVE, 0x1234, 0xFF0000, 0x1234, 0xF800},
        {2, BLITFX_MOVE, 0x9234, 0x00FF00, 0x9234, 0x03E0},
    };
    for (const Row& r : rows) {
        Scene sc(r.type, r.type, 9, 2, {0, 0, 9, 2});
        sc.src.fill(r.s);
        call_fx({0, 0, 9, 2, 0, 0}, r.effect, r.colour);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 9; ++x) {
                ASSERT_EQ(sc.dest.get(x, y), r.dest) << r.effect << " at " << x << ", " << y;
                ASSERT_EQ(sc.src.get(x, y), r.src) << r.effect << " at " << x << ", " << y;
            }
    }
}

// With MMX the blocks of 8 saturate all four bytes of each pixel and the
// last w mod 8 pixels go through the plain loop; the two paths differ in the
// top byte of those blocks and nowhere else.
TEST(BlitFxMmx, TopByteOfAddAndSubtractInTheBlocksOf8) {
    ZARN_Init_Lib();
    const bool has_mmx = ZARN_SetMMXState(1) == 1;
    struct Row {
        int32_t effect;
        uint32_t s, colour, block, rest;  // results in the first 8 and the last 4 pixels with MMX
    };
    const Row rows[] = {
        {BLITFX_ADD, 0x05102030, 0x10010203, 0x15112233, 0x00112233},
        {BLITFX_SUB, 0x15102030, 0x10010203, 0x050F1E2D, 0x000F1E2D},
        {BLITFX_ADD, 0xF0000000, 0x20000000, 0xFF000000, 0x00000000},  // the top byte saturates
    };
    for (int state = 0; state < 2; ++state) {
        if (state == 1 && !has_mmx) break;
        ZARN_SetMMXState(state);
        for (const Row& r : rows) {
            Scene sc(4, 4, 12, 1, {0, 0, 12, 1});
            sc.src.fill(r.s);
            call_fx({0, 0, 12, 1, 0, 0}, r.effect, r.colour);
            for (int x = 0; x < 12; ++x) {
                const uint32_t want = (state == 1 && x < 8) ? r.block : r.rest;
                EXPECT_EQ(sc.dest.get(x, 0), want) << "MMX " << state << " effect " << r.effect << " pixel " << x;
                EXPECT_EQ(sc.src.get(x, 0), want) << "MMX " << state << " effect " << r.effect << " pixel " << x;
            }
        }
    }
    ZARN_SetMMXState(0);
    if (!has_mmx) GTEST_SKIP() << "the processor has no MMX; the plain path was checked";
}

// x87 arithmetic after an MMX effect blit: left in the MMX state, the x87
// registers would read as full and the result as NaN.
TEST(BlitFxMmx, FloatingPointWorksAfterEachEffect) {
    ZARN_Init_Lib();
    if (ZARN_SetMMXState(1) != 1) GTEST_SKIP() << "the processor has no MMX";
    struct Row {
        int type;
        int32_t effect;
    };
    const Row rows[] = {{1, BLITFX_MOVE}, {2, BLITFX_MOVE}, {4, BLITFX_MOVE}, {4, BLITFX_ADD}, {4, BLITFX_SUB}};
    for (const Row& r : rows) {
        Scene sc(r.type, r.type, 17, 2, {0, 0, 17, 2});
        call_fx({0, 0, 17, 2, 0, 0}, r.effect, kColour);
        volatile long double a = 1.25L;
        volatile long double b = 3.0L;
        const long double product = a * b;
        EXPECT_EQ(product, 3.75L) << "effect " << r.effect << " on type " << r.type;
    }
    ZARN_SetMMXState(0);
}

}  // namespace
}  // namespace zarn_test
