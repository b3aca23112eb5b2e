#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "canvas.h"
#include "reference.h"
#include "shade_reference.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;

struct Viewport {
    int x1, y1, x2, y2;
};

void draw(bool vertical, int a, int ua, int va, int b, int ub, int vb, int across) {
    if (vertical)
        ZARN_VertTextureStrip(a, ua, va, b, ub, vb, across);
    else
        ZARN_HoriTextureStrip(a, ua, va, b, ub, vb, across);
}

// The rule, written into `want`: the pixel k places after the smaller end
// takes texel ((us + k du) >> 16, (vs + k dv) >> 16), du and dv from the
// unclipped length, truncated toward zero; only viewport pixels change.
void model(Canvas& want, Canvas& src, Viewport v, bool vertical, int a, int ua, int va, int b, int ub, int vb,
           int across) {
    if (!(a < b)) {
        std::swap(a, b);
        std::swap(ua, ub);
        std::swap(va, vb);
    }
    const int lo = vertical ? v.y1 : v.x1, hi = vertical ? v.y2 : v.x2;
    const int across_lo = vertical ? v.x1 : v.y1, across_hi = vertical ? v.x2 : v.y2;
    if (across < across_lo || across >= across_hi || b - a < 1) return;
    const int64_t du = (int64_t{ub} - ua) / (b - a), dv = (int64_t{vb} - va) / (b - a);
    for (int k = 0; k < b - a; ++k) {
        const int pos = a + k;
        if (pos < lo || pos >= hi) continue;
        const int tu = static_cast<int>((ua + k * du) >> 16), tv = static_cast<int>((va + k * dv) >> 16);
        want.set(vertical ? across : pos, vertical ? pos : across, src.get(tu, tv));
    }
}

// Every layout, both directions, top-down and bottom-up destinations,
// strips of length 0 to 17 from before the viewport to past it, on rows or
// columns at and just outside its edges, ends in either order, paths in any
// direction through a random source. The source is announced with another
// type, which the strips must not read.
TEST(TextureStrip, MatchesTheRuleInEveryLayoutWithClipping) {
    constexpr Viewport v{3, 2, 19, 15};
    constexpr int kSrc = 16;
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> coord(0, kSrc * 65536 - 1);
    int call = 0;
    for (int type : zarn_test::kAllTypes) {
        Canvas src(type, kSrc, kSrc, true);
        src.randomise(static_cast<uint32_t>(type));
        ZARN_SetSrcBuffer(src.origin(), src.pitch(), type % 4 + 1);
        for (bool vertical : {false, true}) {
            const int lo = vertical ? v.y1 : v.x1, hi = vertical ? v.y2 : v.x2;
            const int across_lo = vertical ? v.x1 : v.y1, across_hi = vertical ? v.x2 : v.y2;
            const int acrosses[] = {across_lo, across_lo + 3, across_hi - 1, across_lo - 1, across_hi};
            for (int start = lo - 3; start <= hi + 1; ++start)
                for (int length = 0; length <= 17; ++length, ++call) {
                    const bool bottom_up = call % 3 == 1;
                    const int across = acrosses[call % 5];
                    int a = start, b = start + length;
                    int ua = coord(rng), va = coord(rng), ub = coord(rng), vb = coord(rng);
                    if (call % 2) {
                        std::swap(a, b);
                        std::swap(ua, ub);
                        std::swap(va, vb);
                    }
                    Canvas got(type, 22, 17, bottom_up), want(type, 22, 17, bottom_up);
                    got.randomise(static_cast<uint32_t>(call));
                    want.randomise(static_cast<uint32_t>(call));
                    got.bind_dest();
                    ZARN_SetBufferViewPort(v.x1, v.y1, v.x2, v.y2);
                    draw(vertical, a, ua, va, b, ub, vb, across);
                    model(want, src, v, vertical, a, ua, va, b, ub, vb, across);
                    ASSERT_EQ(zarn_test::first_difference(got, want), "")
                        << "type " << type << (vertical ? " Vert" : " Hori") << "TextureStrip(" << a << ", " << ua
                        << ", " << va << ", " << b << ", " << ub << ", " << vb << ", " << across << ")"
                        << (bottom_up ? " bottom-up" : "");
                }
        }
    }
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

// Codes outside 1 to 4 draw nothing.
TEST(TextureStrip, OtherBufferTypesDrawNothing) {
    Canvas src(4, 8, 8);
    src.randomise(5);
    src.bind_src();
    for (int type : {0, 5, 44, 333})
        for (bool vertical : {false, true}) {
            Canvas canvas(type, 8, 8);
            canvas.randomise(3);
            const auto before = canvas.snapshot();
            canvas.bind_dest_full();
            draw(vertical, 0, 0, 0, 8, 8 * 65536, 8 * 65536, 2);
            EXPECT_EQ(canvas.bytes(), before) << "type " << type;
        }
}

}  // namespace
