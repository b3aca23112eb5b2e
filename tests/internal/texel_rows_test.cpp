// SPDX-License-Identifier: MIT
// The row loops of the textured fillers on their own: every texture mode on
// every layout against a per-channel statement of its rule, the worked cases,
// the colour key per layout, the intensity and the tint rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "poly/texel_rows.h"
#include "texture_reference.h"

namespace {

using zarn::TexModeKind;
using zarn::TintModeKind;
using zarn_test::Canvas;

constexpr int32_t kHalf = 0x8000;  // the half-texel bias of u and v

// The code goes to the reference functions and the kind selects the row loop under test, so one
// entry drives both sides of a comparison.
struct ModeName {
    int value;
    TexModeKind kind;
};
// The order is free, since the check below counts entries by kind. A missing mode, a repeated one
// or a code paired with the wrong kind stops the build.
constexpr ModeName kModes[] = {
    {TEXMODE_COPY, TexModeKind::Copy},           {TEXMODE_ALPHA, TexModeKind::Alpha},
    {TEXMODE_HALF, TexModeKind::Half},           {TEXMODE_ADD, TexModeKind::Add},
    {TEXMODE_SUB, TexModeKind::Sub},             {TEXMODE_SCALE, TexModeKind::Scale},
    {TEXMODE_SOLID, TexModeKind::Solid},         {TEXMODE_TINT, TexModeKind::Tint},
    {TEXMODE_ADDCOLOUR, TexModeKind::AddColour}, {TEXMODE_SUBCOLOUR, TexModeKind::SubColour},
    {TEXMODE_RECOLOUR, TexModeKind::Recolour},   {TEXMODE_RECOLOUR_ROWS, TexModeKind::RecolourRows},
};

// kModes names each texture mode of the library's list that draws
// (TextureOps), once, by the code that texture_mode_kind maps to it.
template <class... Ops>
constexpr bool modes_are_the_drawing_modes(zarn::TypeList<Ops...>) {
    // Indexed by kind: the position of an operator in the list is taken as the numeric value of
    // its TexModeKind.
    constexpr bool writes[] = {Ops::kWrites...};
    int drawing = 0;
    for (const bool w : writes) drawing += w;
    int listed = 0;
    for (std::size_t kind = 0; kind < sizeof...(Ops); ++kind) {
        int named = 0;
        for (const ModeName& m : kModes) {
            if (zarn::texture_mode_kind(m.value) != m.kind) return false;
            named += static_cast<std::size_t>(m.kind) == kind;
        }
        // An operator that writes must be named exactly once and one that does not write not at
        // all. Two entries for Copy, for example, would give named = 2 and fail.
        if (named != (writes[kind] ? 1 : 0)) return false;
        listed += named;
    }
    // The comparison with the table size catches an entry whose kind lies beyond the operator
    // list: no pass of the loop counts it, so listed stays below the number of entries.
    return listed == drawing && listed == static_cast<int>(sizeof(kModes) / sizeof(kModes[0]));
}
static_assert(modes_are_the_drawing_modes(zarn::TextureOps{}), "kModes names every texture mode that draws");

// Bits of a stored pixel that carry colour.
uint32_t channel_bits(int type) {
    // For 5-6-5 this gives 0xF800 | 0x07E0 | 0x001F = 0xFFFF, for 5-5-5 0x7FFF without bit 15, and
    // for 32-bit pixels the top byte stays clear. The tests mask random colours and keys with it
    // so that they are values the layout's channels can hold.
    const zarn_test::Fields f = zarn_test::fields_of(type);
    uint32_t m = 0;
    for (int c = 0; c < 3; ++c) m |= ((1u << f.bits[c]) - 1) << f.shift[c];
    return m;
}

// One row of n pixels drawn from texels 0..n-1 of source row 0, one texel per
// pixel, plus the filler's own accumulators.
template <std::size_t N>
void draw_row(zarn::TexelRowFn<N> fn, Canvas& dest, Canvas& src, int n, zarn::TexelAttrs<N> value,
              zarn::TexelAttrs<N> step, const zarn::TexelRowArgs& base) {
    // Only the key and the parameters of base survive; the source pointer and pitch are replaced
    // by those of src.
    zarn::TexelRowArgs args = base;
    args.src = src.origin();
    args.src_pitch = src.pitch();
    // Elements 0 and 1 are overwritten whatever the caller passed, which is why callers give zeros
    // or empty braces there. Starting at 0.5 and stepping by 1.0, column x samples u = x + 0.5, so
    // u >> 16 is x, while v stays at 0.5 in row 0. Elements from 2 on reach the row loop as given.
    value[0] = kHalf;
    value[1] = kHalf;
    step[0] = 65536;
    step[1] = 0;
    fn(dest.origin(), 0, n, value, step, args);
}

// Compares against a snapshot taken before the draw and accepts differences only in the first n
// pixels of row 0. On failure the position is reported through where.
bool only_row0_changed(const Canvas& c, const std::vector<uint8_t>& before, int n, std::string* where) {
    return c.unchanged_except(before, [n](int x, int y) { return y == 0 && x < n; }, where);
}

TEST(TexturedRow, EveryModeOnEveryLayoutFollowsItsChannelRule) {
    constexpr int n = 9;
    // Besides ordinary weights the list holds zero, negative, above-256 and extreme amounts, since
    // every mode but ALPHA has to follow its rule for them too.
    const int32_t amounts[] = {1, 77, 128, 254, 0, -3, 255, 256, 300, 1 << 30, INT32_MIN};
    std::mt19937 rng(8);
    for (int type : zarn_test::kAllTypes) {
        for (const ModeName& m : kModes) {
            for (int32_t a : amounts) {
                // The filler keeps ALPHA's weight in 1..254.
                if (m.value == TEXMODE_ALPHA && (a < 1 || a > 254)) continue;
                Canvas src(type, n, 1), dest(type, n, 1);
                src.randomise(rng());
                dest.randomise(rng());
                zarn::TexelRowArgs args;
                // The colours must hold channel bits only. A 32-bit colour with a top byte set,
                // for instance, is no value that the recolour modes are meant to be given.
                args.params.colour = static_cast<uint32_t>(rng()) & channel_bits(type);
                args.params.replace = static_cast<uint32_t>(rng()) & channel_bits(type);
                args.params.amount = a;
                // Columns 0, 3 and 6 match and the others stay random, so both branches of the
                // recolour modes run. Random 24 or 32-bit texels alone would hardly ever equal the
                // colour.
                for (int x = 0; x < n; x += 3) src.set(x, 0, args.params.colour);  // recolour matches
                // The expected pixels must be worked out before drawing, because the blending
                // modes read the destination that the row is about to overwrite.
                std::vector<uint32_t> expected(n);
                for (int x = 0; x < n; ++x)
                    expected[x] = zarn_test::reference_texture(type, m.value, dest.get(x, 0), src.get(x, 0),
                                                               args.params.colour, args.params.replace, a);
                const auto before = dest.snapshot();
                draw_row<2>(zarn::textured_row_fn(type, m.kind, false), dest, src, n, {}, {}, args);
                for (int x = 0; x < n; ++x)
                    ASSERT_EQ(dest.get(x, 0), expected[x])
                        << "type " << type << " mode " << m.value << " param " << a << " column " << x;
                std::string where;
                ASSERT_TRUE(only_row0_changed(dest, before, n, &where)) << where;
            }
        }
    }
}

// Worked cases of the texture modes, one pixel each; values are stored pixels
// (24-bit as 0xRRGGBB from bytes 0, 1, 2).
struct WorkedCase {
    // The expected value is a literal and not a result of reference_texture, so a mistake shared
    // by the reference and the row loops still shows up here.
    const char* what;
    int type;
    int mode;
    uint32_t dest, texel, colour, replace;
    int32_t amount;
    uint32_t expected;
};
// SUB takes the destination from the texel and stops at 0: 16 - 48 gives 0 and 48 - 16 gives 32
// (0x20). SUBCOLOUR takes the colour from the texel: (10, 20, 250) - (16, 32, 48) is (0, 0, 202),
// or 0x0000CA. In the ADD case (16, 16, 16) + (31, 0, 31) stops at (31, 16, 31), or 0x7E1F. HALF
// on 8-bit channels turns 3 and 3 into 1 + 1 = 2, while on 5-6-5 the sum is halved whole and 3
// stays 3.
constexpr WorkedCase kWorked[] = {
    // 5-6-5 blue (0, 0, 31) tinted toward a red texel (31, 0, 0) by 128: (15, 0, 15).
    {"tint", 1, TEXMODE_TINT, 0, 0xF800, 0x001F, 0, 128, (15u << 11) | 15u},
    {"tint weight 0 gives the colour", 1, TEXMODE_TINT, 0, 0xF800, 0x001F, 0, 0, 0x001F},
    // Black destination, white texel (31, 63, 31), alpha 128: (15, 31, 15).
    {"alpha", 1, TEXMODE_ALPHA, 0, 0xFFFF, 0, 0, 128, (15u << 11) | (31u << 5) | 15u},
    {"half, 8-bit channels drop their low bits", 3, TEXMODE_HALF, 0x030303, 0x030303, 0, 0, 0, 0x020202},
    {"half, 5-bit channels do not", 1, TEXMODE_HALF, 0x18E3, 0x18E3, 0, 0, 0, 0x18E3},
    {"sub, texel 16 over 48", 4, TEXMODE_SUB, 0x003000, 0x001000, 0, 0, 0, 0},
    {"sub, texel 48 over 16", 4, TEXMODE_SUB, 0x001000, 0x003000, 0, 0, 0, 0x002000},
    {"add saturates", 2, TEXMODE_ADD, 0x4210, 0x7C1F, 0, 0, 0, 0x7E1F},
    // Colour (16, 32, 48) on bytes (10, 20, 250): (26, 52, 255).
    {"addcolour, 24-bit byte by byte", 3, TEXMODE_ADDCOLOUR, 0, 0x0A14FA, 0x102030, 0, 0, 0x1A34FF},
    {"subcolour", 3, TEXMODE_SUBCOLOUR, 0, 0x0A14FA, 0x102030, 0, 0, 0x0000CA},
    {"scale 256 keeps a 24-bit texel", 3, TEXMODE_SCALE, 0, 0x123456, 0, 0, 256, 0x123456},
    {"scale 256 clears the 32-bit top byte", 4, TEXMODE_SCALE, 0, 0xAB123456, 0, 0, 256, 0x00123456},
    {"scale 0 gives black", 1, TEXMODE_SCALE, 0, 0xFFFF, 0, 0, 0, 0},
    // 5-bit blue 31 times 512 / 256 = 62, of which the low five bits are 30.
    {"scale above 256 wraps in the channel", 2, TEXMODE_SCALE, 0, 0x001F, 0, 0, 512, 0x001E},
    {"copy keeps the 32-bit top byte", 4, TEXMODE_COPY, 0, 0xAB123456, 0, 0, 0, 0xAB123456},
    {"copy keeps 5-5-5 bit 15", 2, TEXMODE_COPY, 0, 0x8001, 0, 0, 0, 0x8001},
    {"recolour on a match", 4, TEXMODE_RECOLOUR, 0, 0x00FF00FF, 0xFF00FF, 0x123456, 0, 0x123456},
    {"recolour: a top byte never matches", 4, TEXMODE_RECOLOUR, 0, 0x01FF00FF, 0xFF00FF, 0x123456, 0, 0x01FF00FF},
    {"recolour rows on a match", 1, TEXMODE_RECOLOUR_ROWS, 0, 0xF81F, 0xF81F, 0x07E0, 0, 0x07E0},
    {"solid", 3, TEXMODE_SOLID, 0x111111, 0x222222, 0x334455, 0, 0, 0x334455},
};

TEST(TexturedRow, WorkedCases) {
    for (const WorkedCase& c : kWorked) {
        Canvas src(c.type, 1, 1), dest(c.type, 1, 1);
        src.set(0, 0, c.texel);
        dest.set(0, 0, c.dest);
        zarn::TexelRowArgs args;
        args.params = {c.colour, c.replace, c.amount};
        // A mode code absent from kModes would leave None, which draws nothing, and the case would
        // then be judged on the untouched destination pixel.
        TexModeKind kind = TexModeKind::None;
        for (const ModeName& m : kModes)
            if (m.value == c.mode) kind = m.kind;
        draw_row<2>(zarn::textured_row_fn(c.type, kind, false), dest, src, 1, {}, {}, args);
        EXPECT_EQ(dest.get(0, 0), c.expected) << c.what;
    }
}

// draw_row calls the function it gets without a null check, so the lookup has to return a callable
// row that does nothing, even for a type outside 1..4.
TEST(TexturedRow, UnknownTypesAndTheNoneModeWriteNothing) {
    Canvas src(4, 4, 1), dest(4, 4, 1);
    src.randomise(1);
    dest.randomise(2);
    const auto before = dest.snapshot();
    for (int type : {0, 5, -1})
        for (const ModeName& m : kModes)
            for (bool keyed : {false, true}) draw_row<2>(zarn::textured_row_fn(type, m.kind, keyed), dest, src, 4, {}, {}, {});
    // The canvases stay 32-bit while the row's type varies. That does no harm, as a None row must
    // not write in any layout, and the single comparison at the end covers all the calls.
    for (int type : zarn_test::kAllTypes)
        draw_row<2>(zarn::textured_row_fn(type, TexModeKind::None, false), dest, src, 4, {}, {}, {});
    EXPECT_EQ(dest.snapshot(), before);
}

// The texel value each layout's key makes transparent, written as a stored
// pixel (24-bit as 0xRRGGBB from bytes 0, 1, 2).
struct KeyCase {
    const char* what;
    int dest_type, src_type;
    uint32_t key, transparent;
};
// For 5-6-5, 0xFF00FF packs to 31 << 11 | 31 = 0xF81F. 0xFC03FC gives the same, since 0xFC >> 3 is
// 31 and 0x03 >> 2 is 0. Where 24-bit and 32-bit layouts meet, the first and third bytes of the
// key change places.
constexpr KeyCase kKeys[] = {
    {"5-6-5", 1, 1, 0xFF00FF, 0xF81F},
    {"5-6-5 drops the low bits", 1, 1, 0xFC03FC, 0xF81F},
    {"5-5-5", 2, 2, 0xFF00FF, 0x7C1F},
    {"24-bit source: bytes in memory order", 3, 3, 0x0000FF, 0x0000FF},
    {"24-bit destination, 32-bit source: bytes reversed", 3, 4, 0x0000FF, 0xFF0000},
    {"32-bit", 4, 4, 0x00FF00, 0x00FF00},
    {"32-bit, top byte of the key ignored", 4, 4, 0xAB0000FF, 0x000000FF},
    {"32-bit destination, 24-bit source: red and blue exchanged", 4, 3, 0x0000FF, 0xFF0000},
};

TEST(TexturedRow, KeyLeavesMatchingTexelsUntouchedPerLayout) {
    constexpr int n = 5;
    for (const KeyCase& k : kKeys) {
        const uint32_t key = zarn::texel_key(k.key, k.dest_type, k.src_type);
        EXPECT_EQ(key, k.transparent) << k.what;
        // Both canvases have the destination's layout: the row loop reads texels in that layout,
        // and the source type matters only to texel_key above.
        Canvas src(k.dest_type, n, 1), dest(k.dest_type, n, 1);
        dest.randomise(3);
        // Texels 1 and 3 are the key; 0, 2 and 4 differ from it in one bit.
        for (int x = 0; x < n; ++x) src.set(x, 0, x % 2 ? k.transparent : k.transparent ^ 1u);
        const auto before = dest.snapshot();
        // Kept to prove that the keyed columns hold their old pixels; the randomised destination
        // makes a wrongly written one stand out.
        const std::vector<uint32_t> old = {dest.get(0, 0), dest.get(1, 0), dest.get(2, 0), dest.get(3, 0), dest.get(4, 0)};
        zarn::TexelRowArgs args;
        args.key = key;
        draw_row<2>(zarn::textured_row_fn(k.dest_type, TexModeKind::Copy, true), dest, src, n, {}, {}, args);
        for (int x = 0; x < n; ++x)
            EXPECT_EQ(dest.get(x, 0), x % 2 ? old[x] : (k.transparent ^ 1u)) << k.what << " column " << x;
        std::string where;
        EXPECT_TRUE(only_row0_changed(dest, before, n, &where)) << where;
    }
    // A 32-bit texel equal to the key but for a top byte is drawn.
    Canvas src(4, 1, 1), dest(4, 1, 1);
    // The texel is compared with the key in all 32 bits. A comparison that masked the top byte
    // would take 0xFF00FF00 for the key 0x0000FF00 and leave the pixel at 0.
    src.set(0, 0, 0xFF00FF00);
    dest.set(0, 0, 0);
    zarn::TexelRowArgs args;
    args.key = zarn::texel_key(0x00FF00, 4, 4);
    draw_row<2>(zarn::textured_row_fn(4, TexModeKind::Copy, true), dest, src, 1, {}, {}, args);
    EXPECT_EQ(dest.get(0, 0), 0xFF00FF00u);
}

TEST(TexturedRow, KeyedRowsOfEveryModeSkipTheKeyOnly) {
    constexpr int n = 6;
    std::mt19937 rng(11);
    for (int type : zarn_test::kAllTypes) {
        for (const ModeName& m : kModes) {
            Canvas src(type, n, 1), dest(type, n, 1);
            src.randomise(rng());
            dest.randomise(rng());
            zarn::TexelRowArgs args;
            args.key = static_cast<uint32_t>(rng()) & channel_bits(type);
            // The amount 100 lies within the 1..254 that ALPHA needs, so one set of parameters
            // serves every mode.
            args.params = {static_cast<uint32_t>(rng()) & channel_bits(type), 0x5, 100};
            src.set(1, 0, args.key);
            src.set(4, 0, args.key);
            std::vector<uint32_t> expected(n);
            // Each texel is tested against the key, not just columns 1 and 4, because a random
            // 16-bit texel may happen to equal it.
            for (int x = 0; x < n; ++x)
                expected[x] = src.get(x, 0) == args.key
                                  ? dest.get(x, 0)
                                  : zarn_test::reference_texture(type, m.value, dest.get(x, 0), src.get(x, 0),
                                                                 args.params.colour, args.params.replace, 100);
            draw_row<2>(zarn::textured_row_fn(type, m.kind, true), dest, src, n, {}, {}, args);
            for (int x = 0; x < n; ++x)
                EXPECT_EQ(dest.get(x, 0), expected[x]) << "type " << type << " mode " << m.value << " column " << x;
        }
    }
}

TEST(TexturedRow, WalksTexelsByUAndVWithArithmeticShifts) {
    // A 4 x 3 source; the row starts at texel (3, 2) and steps back by half a
    // texel in u and down a third in v, so u >> 16 runs 3, 2, 2, 1 ... and v >> 16
    // rounds toward minus infinity.
    Canvas src(1, 4, 3), dest(1, 6, 1);
    // Each texel stores its own position as y * 16 + x, so a wrong pixel tells which texel was
    // read: 18 is row 1, column 2.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.set(x, y, static_cast<uint32_t>(y * 16 + x));
    zarn::TexelRowArgs args;
    args.src = src.at(0, 1);  // row -1 of the walk below is row 0 of the canvas
    args.src_pitch = src.pitch();
    // The row function is called directly here, as draw_row would replace these start values and
    // steps with its straight walk.
    zarn::TexelAttrs<2> value{3 * 65536 + kHalf, 1 * 65536 + kHalf};
    const zarn::TexelAttrs<2> step{-32768, -21845};
    zarn::textured_row_fn(1, TexModeKind::Copy, false)(dest.origin(), 0, 6, value, step, args);
    // u: 3.5, 3.0, 2.5, 2.0, 1.5, 1.0 -> 3 3 2 2 1 1; v: 1.5, 1.17, 0.83, 0.5, 0.17, -0.17 -> 1 1 0 0 0 -1.
    const uint32_t expected[] = {2 * 16 + 3, 2 * 16 + 3, 1 * 16 + 2, 1 * 16 + 2, 1 * 16 + 1, 0 * 16 + 1};
    // The last column tells a shift from a division. There v is 98304 - 5 * 21845 = -10921, which
    // shifts to row -1 (canvas row 0, value 1); truncating toward zero would read row 0 and give
    // 17.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.get(x, 0), expected[x]) << "column " << x;
}

TEST(ShadedRow, ScalesEveryChannelByTheIntensity) {
    struct Case {
        int type;
        uint32_t texel;
        int32_t intensity;
        uint32_t expected;
    };
    // A channel becomes channel * I >> 8, so even intensity 255 darkens: 31 * 255 >> 8 is 30, 63
    // gives 62, 0x80 gives 0x7F and 1 gives 0.
    const Case cases[] = {
        {1, 0xFFFF, 128, (15u << 11) | (31u << 5) | 15u},
        {1, 0xFFFF, 255, (30u << 11) | (62u << 5) | 30u},
        {2, 0xFFFF, 255, (30u << 10) | (30u << 5) | 30u},  // bit 15 is no channel
        {3, 0xFF8001, 255, 0xFE7F00},
        {4, 0xABFF8001, 255, 0x00FE7F00},  // the top byte becomes 0
        {4, 0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        Canvas src(c.type, 1, 1), dest(c.type, 1, 1);
        src.set(0, 0, c.texel);
        // A destination that is not black makes the intensity 0 case meaningful: the row has to
        // write black and not just leave the pixel alone.
        dest.set(0, 0, 0x5A5A5A);
        draw_row<3>(zarn::shaded_row_fn(c.type, false), dest, src, 1, {0, 0, c.intensity * 65536 + kHalf}, {}, {});
        EXPECT_EQ(dest.get(0, 0), c.expected) << "type " << c.type << " I " << c.intensity;
        // Checking the reference against the same literal case backs the tests that rely on
        // reference_shade alone.
        EXPECT_EQ(dest.get(0, 0), zarn_test::reference_shade(c.type, c.texel, c.intensity));
    }
}

TEST(ShadedRow, IntensityStepsAlongTheRowAndTheKeyHoldsEveryLayout) {
    // i from 32768 in steps of 255 * 65536 / 4: I is 0, 64, 128, 191.
    const int32_t di = 255 * 65536 / 4;
    // In 16.16, i is 0.5, 64.25, 128.0 and 191.75, cut to whole numbers. Without the starting
    // half, column 2 would be 127.5 and use 127.
    const int32_t intensities[] = {0, 64, 128, 191};
    std::mt19937 rng(5);
    for (int type : zarn_test::kAllTypes) {
        for (bool keyed : {false, true}) {
            Canvas src(type, 4, 1), dest(type, 4, 1);
            src.randomise(rng());
            dest.randomise(rng());
            zarn::TexelRowArgs args;
            // The key is a texel of the row itself, so keyed rows skip at least column 2, and
            // unkeyed rows must draw it although a key is set. Column 3 still expects 191, so the
            // intensity has to step across the skipped pixel.
            args.key = src.get(2, 0);
            const auto before = dest.snapshot();
            std::vector<uint32_t> expected(4);
            for (int x = 0; x < 4; ++x)
                expected[x] = keyed && src.get(x, 0) == args.key ? dest.get(x, 0)
                                                                 : zarn_test::reference_shade(type, src.get(x, 0), intensities[x]);
            draw_row<3>(zarn::shaded_row_fn(type, keyed), dest, src, 4, {0, 0, kHalf}, {0, 0, di}, args);
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(dest.get(x, 0), expected[x]) << "type " << type << " keyed " << keyed << " column " << x;
            std::string where;
            EXPECT_TRUE(only_row0_changed(dest, before, 4, &where)) << where;
        }
    }
}

TEST(TintedRow, HalfAndAddCombineTintAndTexelChannelByChannel) {
    struct Case {
        const char* what;
        int type;
        TintModeKind mode;
        uint32_t r, g, b, texel, expected;
    };
    const uint32_t t565 = (16u << 11) | (32u << 5) | 16u;
    // The tint is first cut to the layout's channel width. Red 100 becomes 100 >> 3 = 12 and green
    // 50 becomes 50 >> 2 = 12, so adding them to (16, 32, 16) gives (28, 44, 16). Half under white
    // is (31 + 16) / 2 = 23 for red and blue and (63 + 32) / 2 = 47 for green.
    const Case cases[] = {
        {"5-6-5 half under white", 1, TintModeKind::Half, 255, 255, 255, t565, (23u << 11) | (47u << 5) | 23u},
        {"5-6-5 add under white", 1, TintModeKind::Add, 255, 255, 255, t565, 0xFFFF},
        {"5-6-5 add (100, 50, 0)", 1, TintModeKind::Add, 100, 50, 0, t565, (28u << 11) | (44u << 5) | 16u},
        {"32-bit half under white", 4, TintModeKind::Half, 255, 255, 255, 0xFF102030, 0x00878F97},
        {"24-bit half: red meets red", 3, TintModeKind::Half, 255, 0, 0, 0x102030, 0x871018},
        {"5-5-5 add ignores bit 15", 2, TintModeKind::Add, 8, 8, 8, 0x8000 | (1u << 10), (2u << 10) | (1u << 5) | 1u},
        {"32-bit add saturates, top byte 0", 4, TintModeKind::Add, 0x80, 0, 0x10, 0xFF90FF01, 0x00FFFF11},
    };
    for (const Case& c : cases) {
        Canvas src(c.type, 1, 1), dest(c.type, 1, 1);
        src.set(0, 0, c.texel);
        // Red, green and blue are 8.16 values in elements 2 to 4, here without a half bias. The
        // empty step keeps them constant, and draw_row fills in u and v.
        const zarn::TexelAttrs<5> value{0, 0, static_cast<int32_t>(c.r << 16), static_cast<int32_t>(c.g << 16),
                                        static_cast<int32_t>(c.b << 16)};
        draw_row<5>(zarn::tinted_row_fn(c.type, c.mode, false), dest, src, 1, value, {}, {});
        EXPECT_EQ(dest.get(0, 0), c.expected) << c.what;
        EXPECT_EQ(dest.get(0, 0), zarn_test::reference_tint(c.type, c.mode == TintModeKind::Add ? 512 : 256, c.r,
                                                             c.g, c.b, c.texel))
            << c.what;
    }
}

TEST(TintedRow, KeyedPixelsStayAndTheTintWalksOn) {
    // Red rises by 16 a column; texel 1 is the key. Column 2 gets the tint of
    // column 2 with texel 2, as an unkeyed walk would give it.
    for (int type : zarn_test::kAllTypes) {
        Canvas src(type, 3, 1), dest(type, 3, 1);
        // Three different texels, all below 0x8000, so that every layout can store them and only
        // column 1 equals the key.
        src.set(0, 0, 0x1234);
        src.set(1, 0, 0x4321);
        src.set(2, 0, 0x2222);
        dest.randomise(22);
        zarn::TexelRowArgs args;
        args.key = src.get(1, 0);
        const uint32_t old1 = dest.get(1, 0);
        std::vector<uint32_t> expected(3);
        // Red is 16, 32 and 48. If a skipped pixel did not advance the tint, column 2 would be
        // drawn with 32, which differs from 48 even in five bits (4 against 6). The value for
        // column 1 goes unused, as that pixel is checked against old1.
        for (int x = 0; x < 3; ++x)
            expected[x] = zarn_test::reference_tint(type, 256, 16u * static_cast<uint32_t>(x + 1), 40, 200, src.get(x, 0));
        draw_row<5>(zarn::tinted_row_fn(type, TintModeKind::Half, true), dest, src, 3, {0, 0, 16 << 16, 40 << 16, 200 << 16},
                    {0, 0, 16 << 16, 0, 0}, args);
        EXPECT_EQ(dest.get(0, 0), expected[0]) << "type " << type;
        EXPECT_EQ(dest.get(1, 0), old1) << "type " << type;
        EXPECT_EQ(dest.get(2, 0), expected[2]) << "type " << type;
    }
}

}  // namespace
