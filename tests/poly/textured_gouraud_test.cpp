// SPDX-License-Identifier: MIT
// Gouraud textured polygons: the tint combined with each texel on every
// layout, the tint walk, the modes that draw nothing, and the colour key.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "texture_fixture.h"
#include "texture_reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// The square of side n at the origin, u = x and v = y, every corner `rgb`.
void tinted_square(int n, uint32_t rgb, int32_t options, uint32_t key) {
    ZARN_QuadTG(0, 0, 0, 0, rgb, n, 0, n, 0, rgb, n, n, n, n, rgb, 0, n, 0, n, rgb, options, key);
}

// A vertex's own texel is sampled at that vertex, and a black tint added to
// a texel is the texel's channels.
TEST(TintedTexturedPoly, BlackTintAddedCopiesTheChannelsOfEachTexel) {
    for (int type : kAllTypes) {
        TexScene sc(type, 6, 6);
        sc.randomise_and_bind(4);
        const auto before = sc.dest.canvas.snapshot();
        tinted_square(4, 0x000000, TEXMODE_GOURAUD_ADD, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(sc.dest.get(x, y), reference_tint(type, 512, 0, 0, 0, sc.tex.get(x, y))) << where_of(type, x, y);
        std::string where;
        EXPECT_TRUE(sc.dest.canvas.unchanged_except(before, [](int x, int y) { return x < 4 && y < 4; }, &where))
            << where;
    }
}

TEST(TintedTexturedPoly, EveryModeOnEveryLayoutWithAndWithoutKey) {
    const uint32_t tint = 0x64C819, key = 0x336699;
    for (int type : kAllTypes) {
        for (int32_t mode : {0, 256, 512}) {
            for (bool keyed : {false, true}) {
                SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(mode) + (keyed ? " keyed" : ""));
                TexScene sc(type, 6, 6);
                sc.dest.canvas.randomise(7);
                sc.tex.randomise(static_cast<uint32_t>(8 + mode));
                sc.tex.set(1, 2, to_pixel(type, key));
                sc.tex.set(3, 0, to_pixel(type, key));
                sc.bind_full();
                std::vector<uint32_t> expected(16);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) {
                        const uint32_t t = sc.tex.get(x, y);
                        expected[y * 4 + x] = keyed && t == to_pixel(type, key)
                                                  ? sc.dest.get(x, y)
                                                  : reference_tint(type, mode == 0 ? 256 : mode, 0x64, 0xC8, 0x19, t);
                    }
                tinted_square(4, tint, mode | (keyed ? TEXOPT_KEY : 0) | 2, key);  // bit 1 is ignored
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) EXPECT_EQ(sc.dest.get(x, y), expected[y * 4 + x]) << where_of(type, x, y);
            }
        }
    }
}

// The tint is interpolated as the Gouraud polygons interpolate colour: added
// to black texels it gives their pixels exactly.
TEST(TintedTexturedPoly, TintWalksAsTheGouraudPolygons) {
    for (int type : kAllTypes) {
        TexScene sc(type, 16, 16), ref(type, 16, 16);
        sc.dest.canvas.fill(0);
        ref.dest.canvas.fill(0);
        sc.tex.fill(0);
        sc.bind_full();
        ZARN_QuadTG(3, 0, 3, 0, 0xFF0000, 13, 4, 13, 4, 0x00FF00, 9, 14, 9, 14, 0x0000FF, 0, 6, 0, 6, 0x808080,
                    TEXMODE_GOURAUD_ADD, 0);
        ref.bind_full();
        ZARN_QuadG(3, 0, 0xFF0000, 13, 4, 0x00FF00, 9, 14, 0x0000FF, 0, 6, 0x808080, DRAWMODE_COPY);
        EXPECT_EQ(sc.dest.canvas.snapshot(), ref.dest.canvas.snapshot()) << "type " << type;
    }
}

// The key leaves its pixels as they were, and the walk goes on: every other
// pixel is what the unkeyed call draws. The pixels that sample a key texel
// are those that change when the key texels are given another value.
TEST(TintedTexturedPoly, KeyedPixelsStayWhileTheWalkGoesOn) {
    const uint32_t key = 0x0000FF, other = 0xFFFF00;
    for (int type : kAllTypes) {
        TexScene keyed(type, 16, 16), plain(type, 16, 16), marked(type, 16, 16);
        for (TexScene* s : {&keyed, &plain, &marked}) {
            s->dest.canvas.randomise(12);
            s->tex.randomise(13);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (s->tex.get(x, y) == to_pixel(type, key)) s->tex.set(x, y, 0);
            for (int i = 0; i < 16; i += 3) s->tex.set(i, (i * 7) % 16, to_pixel(type, s == &marked ? other : key));
        }
        const auto before = keyed.dest.canvas.snapshot();
        for (TexScene* s : {&keyed, &plain, &marked}) {
            s->bind_full();
            ZARN_QuadTG(2, 0, 0, 0, 0xFF8000, 15, 3, 15, 2, 0x00FF80, 12, 15, 13, 15, 0x8000FF, 0, 12, 1, 14, 0xFFFFFF,
                        TEXMODE_GOURAUD_HALF | (s == &keyed ? TEXOPT_KEY : 0), key);
        }
        int sampled_key = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (plain.dest.get(x, y) != marked.dest.get(x, y))
                    ++sampled_key;  // must be untouched: checked below
                else
                    EXPECT_EQ(keyed.dest.get(x, y), plain.dest.get(x, y)) << where_of(type, x, y);
            }
        EXPECT_GT(sampled_key, 0) << "no pixel sampled a key texel";
        std::string where;
        EXPECT_TRUE(keyed.dest.canvas.unchanged_except(
            before, [&](int x, int y) { return plain.dest.get(x, y) == marked.dest.get(x, y); }, &where))
            << where;
    }
}

TEST(TintedTexturedPoly, ModesAndTypesThatDrawNothing) {
    for (int type : kAllTypes) {
        for (int32_t options : {1024, 4, 8, 128, 1 << 20}) {
            TexScene sc(type, 6, 6);
            sc.randomise_and_bind(2);
            const auto before = sc.dest.canvas.snapshot();
            tinted_square(4, 0x808080, options, 0);
            EXPECT_EQ(sc.dest.canvas.snapshot(), before) << "type " << type << " options " << options;
        }
    }
    TexScene sc(BUFTYPE_RGB32, 6, 6);
    sc.dest.canvas.randomise(2);
    sc.bind_full();
    sc.dest.bind_as({0, 0, 6, 6}, 5);  // drawn by the Gouraud polygons, not here
    const auto before = sc.dest.canvas.snapshot();
    tinted_square(4, 0x808080, TEXMODE_GOURAUD_ADD, 0);
    EXPECT_EQ(sc.dest.canvas.snapshot(), before);
}

}  // namespace
}  // namespace zarn_test
