// SPDX-License-Identifier: MIT
// Shaded textured polygons: the intensity along edges and rows, the scaling
// of each channel, and the filler choice of ZARN_TriTI and ZARN_QuadTI.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "texture_fixture.h"
#include "texture_reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// The brightest texel of each layout, bits outside the channels set too.
uint32_t white(int type) { return type == BUFTYPE_RGB32 ? 0xFFFFFFFFu : type == BUFTYPE_RGB24 ? 0xFFFFFFu : 0xFFFFu; }

TEST(ShadedTexturedPoly, HalfIntensityHalvesEveryChannelOverTheTexturedCoverage) {
    for (int type : kAllTypes) {
        TexScene shaded(type, 12, 12), plain(type, 12, 12);
        shaded.dest.canvas.fill(0x5A5A5A5A);
        plain.dest.canvas.fill(0x5A5A5A5A);
        shaded.tex.fill(white(type));
        plain.tex.fill(white(type));
        plain.bind_full();
        ZARN_TriT(0, 0, 0, 0, 10, 0, 10, 0, 0, 10, 0, 10, TEXMODE_COPY, 0, 0, 0);
        const std::vector<zarn_test::Run> coverage = plain.dest.runs_not(plain.dest.canvas.get(11, 11));
        ASSERT_FALSE(coverage.empty());
        shaded.bind_full();
        ZARN_TriTI(0, 0, 0, 0, 128, 10, 0, 10, 0, 128, 0, 10, 0, 10, 128, 0, 0);
        EXPECT_EQ(shaded.dest.runs_not(shaded.dest.canvas.get(11, 11)), coverage) << "type " << type;
        for (const zarn_test::Run& r : coverage)
            for (int x = r.x1; x < r.x2; ++x)
                ASSERT_EQ(shaded.dest.get(x, r.y), reference_shade(type, white(type), 128)) << where_of(type, x, r.y);
    }
}

// Vertex 0 (intensity 0) to vertex 1 (255) three columns right: the row steps
// by 255 * 65536 / 4 (over w + 1) from 32768, so I is 0, 64 and 128.
TEST(ShadedTexturedPoly, RowStepsDivideByTheWidthPlusOne) {
    TexScene sc(BUFTYPE_RGB32, 6, 6);
    sc.tex.fill(0xFFFFFFFF);
    sc.bind_full();
    ZARN_QuadTI(0, 0, 0, 0, 0, 3, 0, 3, 0, 255, 3, 3, 3, 3, 255, 0, 3, 0, 3, 0, 0, 0);
    EXPECT_EQ(sc.dest.get(0, 0), 0x000000u);
    EXPECT_EQ(sc.dest.get(1, 0), 0x3F3F3Fu);  // floor(255 * 64 / 256) = 63
    EXPECT_EQ(sc.dest.get(2, 0), 0x7F7F7Fu);  // floor(255 * 128 / 256) = 127
}

// The left edge runs from vertex 0 (intensity 0, i = 32768) to vertex 3
// (intensity 100) three rows down in steps of (100 * 65536 - 32768) / 3,
// arriving 2 below 100 * 65536: I is 99 on vertex 3's row.
TEST(ShadedTexturedPoly, StartBiasFadesAlongTheFirstEdge) {
    TexScene sc(BUFTYPE_RGB32, 10, 10);
    sc.tex.fill(0xFFFFFFFF);
    sc.bind_full();
    ZARN_QuadTI(0, 0, 0, 0, 0, 8, 0, 8, 0, 100, 8, 8, 8, 8, 100, 0, 3, 0, 3, 100, 0, 0);
    EXPECT_EQ(sc.dest.get(0, 3), 0x626262u);  // floor(255 * 99 / 256) = 98; I 100 would give 99
}

TEST(ShadedTexturedPoly, AnyNonZeroOptionsTurnTheKeyOn) {
    const uint32_t key = 0x00FF00;
    for (int32_t options : {0, 1, 4, -1}) {
        TexScene sc(BUFTYPE_RGB24, 6, 6);
        sc.dest.canvas.fill(0x123456);
        sc.tex.fill(0xFFFFFF);
        sc.tex.set(1, 1, key);
        sc.bind({0, 0, 0, 0});  // stores the vertices, draws nothing
        ZARN_QuadTI(0, 0, 0, 0, 200, 4, 0, 4, 0, 200, 4, 4, 4, 4, 200, 0, 4, 0, 4, 200, 0, 0);
        sc.bind_full();
        ZARN_DrawTexturedShadedPoly(4, options, key);
        EXPECT_EQ(sc.dest.get(1, 1), options ? 0x123456u : reference_shade(BUFTYPE_RGB24, key, 200))
            << "options " << options;
        EXPECT_EQ(sc.dest.get(2, 1), reference_shade(BUFTYPE_RGB24, 0xFFFFFF, 200)) << "options " << options;
    }
}

// What ZARN_TriTI and ZARN_QuadTI draw for their intensities and options. The
// texture is white but for texel (1, 1), which is the key.
TEST(ShadedTexturedPoly, EntryPointsChooseTheirFiller) {
    enum class Drawn { Shaded, Unshaded, FlatBlack, Nothing };
    const struct {
        const char* what;
        bool quad;
        int32_t shade[4];
        int32_t options;
        Drawn drawn;
        int32_t stored[4];  // the clamped intensities
    } cases[] = {
        {"all 255: unshaded", false, {255, 255, 255}, 0, Drawn::Unshaded, {255, 255, 255}},
        {"clamped to all 255", false, {300, 256, 1000}, 0, Drawn::Unshaded, {255, 255, 255}},
        {"clamped to 0, 255, 0", false, {-5, 300, 0}, 0, Drawn::Shaded, {0, 255, 0}},
        {"sum 1, options 0: flat black", false, {0, 0, 1}, 0, Drawn::FlatBlack, {0, 0, 1}},
        {"sum 1, key on: shaded", false, {0, 0, 1}, TEXOPT_KEY, Drawn::Shaded, {0, 0, 1}},
        {"sum 2: shaded", false, {0, 1, 1}, TEXOPT_KEY, Drawn::Shaded, {0, 1, 1}},
        // The unshaded filler gets param 0, so the row table mode has no table.
        {"all 255, row table mode: nothing", false, {255, 255, 255}, TEXMODE_RECOLOUR_ROWS, Drawn::Nothing, {}},
        {"quad all 255: unshaded", true, {255, 255, 255, 255}, TEXOPT_KEY, Drawn::Unshaded, {255, 255, 255, 255}},
        {"quad all 0: shaded, no black shortcut", true, {0, 0, 0, 0}, TEXOPT_KEY, Drawn::Shaded, {0, 0, 0, 0}},
    };
    const uint32_t key = 0x00FF00;
    for (int type : kAllTypes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
            TexScene sc(type, 12, 12), ref(type, 12, 12);
            for (TexScene* s : {&sc, &ref}) {
                s->dest.canvas.fill(0x5A5A5A5A);
                s->tex.fill(white(type));
                s->tex.set(1, 1, to_pixel(type, key));
            }
            sc.bind_full();
            if (c.drawn == Drawn::FlatBlack) ZARN_SetSrcBuffer(nullptr, 0, type);  // no texel may be read
            if (c.quad)
                ZARN_QuadTI(0, 0, 0, 0, c.shade[0], 10, 0, 10, 0, c.shade[1], 10, 10, 10, 10, c.shade[2], 0, 10, 0, 10,
                            c.shade[3], c.options, key);
            else
                ZARN_TriTI(0, 0, 0, 0, c.shade[0], 10, 0, 10, 0, c.shade[1], 0, 10, 0, 10, c.shade[2], c.options, key);
            // The same polygon drawn the way the case says.
            ref.bind_full();
            const int count = c.quad ? 4 : 3;
            if (c.quad)
                ZARN_QuadT(0, 0, 0, 0, 10, 0, 10, 0, 10, 10, 10, 10, 0, 10, 0, 10, 12, 0, 0, 0);
            else
                ZARN_TriT(0, 0, 0, 0, 10, 0, 10, 0, 0, 10, 0, 10, 12, 0, 0, 0);
            switch (c.drawn) {
                case Drawn::Unshaded: ZARN_DrawTexturedPoly(count, c.options, key, 0, 0); break;
                case Drawn::FlatBlack: ZARN_DrawPoly(count, 0, DRAWMODE_COPY); break;
                case Drawn::Nothing: break;
                case Drawn::Shaded:
                    // Store the clamped intensities through the entry point with no viewport, then shade.
                    ZARN_SetBufferViewPort(0, 0, 0, 0);
                    ZARN_QuadTI(0, 0, 0, 0, c.stored[0], 10, 0, 10, 0, c.stored[1], c.quad ? 10 : 0, 10,
                                c.quad ? 10 : 0, 10, c.stored[2], 0, 10, 0, 10, c.stored[3], 0, 0);
                    ref.bind_full();
                    ZARN_DrawTexturedShadedPoly(count, c.options, key);
                    break;
            }
            EXPECT_EQ(sc.dest.canvas.snapshot(), ref.dest.canvas.snapshot());
        }
    }
}

}  // namespace
}  // namespace zarn_test
