// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "canvas.h"
#include "reference.h"
#include "shade_reference.h"
#include "strip_cases.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;

void draw(bool vertical, int a, int ua, int va, int b, int ub, int vb, int across) {
    if (vertical)
        ZARN_VertTextureStrip(a, ua, va, b, ub, vb, across);
    else
        ZARN_HoriTextureStrip(a, ua, va, b, ub, vb, across);
}

struct Path {
    int ua, va, ub, vb;  // 16.16, belonging to the ends a and b of the case
};

// The rule, written into `want`: the pixel k places after the smaller end
// takes texel ((us + k du) >> 16, (vs + k dv) >> 16), du and dv from the
// unclipped length, truncated toward zero; only viewport pixels change.
void model(Canvas& want, Canvas& src, const strip_test::StripCase& c, Path p) {
    int a = c.a, b = c.b;
    if (!(a < b)) {
        std::swap(a, b);
        std::swap(p.ua, p.ub);
        std::swap(p.va, p.vb);
    }
    if (b - a < 1) return;
    const int64_t du = (int64_t{p.ub} - p.ua) / (b - a), dv = (int64_t{p.vb} - p.va) / (b - a);
    strip_test::for_each_visible(c.vertical, a, b - a, c.across, [&](int k, int x, int y) {
        want.set(x, y, src.get(static_cast<int>((p.ua + k * du) >> 16), static_cast<int>((p.va + k * dv) >> 16)));
    });
}

// The sweep of strip_cases.h with paths in any direction through a random
// bottom-up source, against a twin canvas holding the rule's result. The
// source is announced with another type, which the strips must not read.
TEST(TextureStrip, MatchesTheRuleInEveryLayoutWithClipping) {
    constexpr int kSrc = 16;
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> coord(0, kSrc * 65536 - 1);
    strip_test::for_each_strip_case([&](const strip_test::StripCase& c) {
        Canvas src(c.type, kSrc, kSrc, true);
        src.randomise(static_cast<uint32_t>(c.type));
        ZARN_SetSrcBuffer(src.origin(), src.pitch(), c.type % 4 + 1);
        const Path path{coord(rng), coord(rng), coord(rng), coord(rng)};
        strip_test::TwinCanvases canvases(c);
        draw(c.vertical, c.a, path.ua, path.va, c.b, path.ub, path.vb, c.across);
        model(canvases.want, src, c, path);
        ASSERT_EQ(zarn_test::first_difference(canvases.got, canvases.want), "")
            << "type " << c.type << (c.vertical ? " Vert" : " Hori") << "TextureStrip(" << c.a << ", " << path.ua
            << ", " << path.va << ", " << c.b << ", " << path.ub << ", " << path.vb << ", " << c.across << ")"
            << (c.bottom_up ? " bottom-up" : "");
    });
}

// Paths a reader can follow texel by texel, on a source whose texel (c, r)
// holds 0x0A0B0000 + r * 256 + c, read from a 32-bit row or column whose
// viewport starts at 0. The source starts one texel into its buffer, so
// column -1 exists and shows that u is shifted, not divided.
TEST(TextureStrip, PathsPickTheTexelsOfTheirFixedPointSteps) {
    constexpr int kOne = 65536;
    struct Case {
        const char* what;
        bool vertical;
        int a, ua, va, b, ub, vb;
        std::vector<std::pair<int, int>> texels;  // (column, row) for positions 0, 1, ...
    };
    const Case cases[] = {
        {"copy four texels", false, 0, 0, 0, 4, 4 * kOne, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"stretch to eight", false, 0, 0, 0, 8, 4 * kOne, 0,
         {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 0}}},
        {"source column", false, 0, 0, 0, 4, 0, 4 * kOne, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"ends swapped", false, 4, 4 * kOne, 0, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"mirrored", false, 0, 4 * kOne - 1, 0, 4, -1, 0, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"diagonal, vertical", true, 0, 0, 0, 3, 3 * kOne, 6 * kOne, {{0, 0}, {1, 2}, {2, 4}}},
        {"clipped at the start", false, -2, 0, 0, 4, 6 * kOne, 0, {{2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"negative u", false, 0, -1, 0, 2, 2 * kOne - 1, 0, {{-1, 0}, {0, 0}}},
    };
    Canvas src(4, 9, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = -1; c < 8; ++c) src.set(c + 1, r, 0x0A0B0000u + static_cast<uint32_t>(r * 256 + c));
    ZARN_SetSrcBuffer(src.at(1, 0), src.pitch(), 4);
    for (const Case& c : cases) {
        Canvas dest(4, 10, 10);
        dest.fill(0xEEEEEEEE);
        dest.bind_dest_full();
        draw(c.vertical, c.a, c.ua, c.va, c.b, c.ub, c.vb, 0);
        for (int k = 0; k < 10; ++k) {
            const uint32_t got = c.vertical ? dest.get(0, k) : dest.get(k, 0);
            const uint32_t want = k < static_cast<int>(c.texels.size())
                                      ? 0x0A0B0000u + static_cast<uint32_t>(c.texels[k].second * 256 + c.texels[k].first)
                                      : 0xEEEEEEEEu;
            EXPECT_EQ(got, want) << c.what << ", position " << k;
        }
    }
}

}  // namespace
