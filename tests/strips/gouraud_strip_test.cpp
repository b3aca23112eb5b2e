// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "canvas.h"
#include "shade_reference.h"
#include "strip_cases.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;
using zarn_test::stepped;

void draw(bool vertical, int a, uint32_t colour_a, int b, uint32_t colour_b, int across) {
    if (vertical)
        ZARN_VertGouraudStrip(a, colour_a, b, colour_b, across);
    else
        ZARN_HoriGouraudStrip(a, colour_a, b, colour_b, across);
}

// The strip's pixels by the rule, written into `want`: colours stay with
// their ends, steps use the unclipped length, only viewport pixels change.
void model(Canvas& want, const strip_test::StripCase& c, uint32_t ca, uint32_t cb) {
    int a = c.a, b = c.b;
    if (!(a < b)) {
        std::swap(a, b);
        std::swap(ca, cb);
    }
    strip_test::for_each_visible(c.vertical, a, b - a, c.across, [&](int k, int x, int y) {
        uint32_t rgb[3];
        for (int ch = 0; ch < 3; ++ch)
            rgb[ch] = static_cast<uint32_t>(
                stepped(zarn_test::channel_of(ca, ch) << 16, zarn_test::channel_of(cb, ch) << 16, b - a, k) >> 16);
        want.set(x, y, zarn_test::packed_rgb(c.type, rgb[0], rgb[1], rgb[2], want.get(x, y)));
    });
}

// The sweep of strip_cases.h against a twin canvas holding the rule's
// result, so a store past the strip's last pixel, a wrong clip or a colour
// drifting off its end shows as a differing byte.
TEST(GouraudStrip, MatchesTheRuleInEveryLayoutWithClipping) {
    std::mt19937 rng(10);
    strip_test::for_each_strip_case([&](const strip_test::StripCase& c) {
        const uint32_t colour_a = rng(), colour_b = rng();
        strip_test::TwinCanvases canvases(c);
        draw(c.vertical, c.a, colour_a, c.b, colour_b, c.across);
        model(canvases.want, c, colour_a, colour_b);
        ASSERT_EQ(zarn_test::first_difference(canvases.got, canvases.want), "")
            << "type " << c.type << (c.vertical ? " Vert" : " Hori") << "GouraudStrip(" << c.a << ", 0x" << std::hex
            << colour_a << ", " << std::dec << c.b << ", 0x" << std::hex << colour_b << ", " << std::dec << c.across
            << ")" << (c.bottom_up ? " bottom-up" : "");
    });
}

// Long strips on a 32-bit row or column: the values a reader can work out
// from the 8.16 step (255 x 65536 / 256 = 65280).
TEST(GouraudStrip, LongRampsHitTheTruncatedValues) {
    struct Case {
        bool vertical;
        int a;
        uint32_t colour_a;
        int b;
        uint32_t colour_b;
        std::pair<int, uint32_t> expect[4];  // position along the strip, pixel
    };
    const Case cases[] = {
        {false, 0, 0x000000, 256, 0x0000FF, {{0, 0}, {128, 127}, {255, 254}, {256, 0xEEEEEEEE}}},
        {false, 256, 0x0000FF, 0, 0x000000, {{0, 0}, {128, 127}, {255, 254}, {256, 0xEEEEEEEE}}},
        {true, 0, 0xFF0000, 256, 0x000000, {{0, 0xFF0000}, {1, 0xFE0000}, {128, 0x7F0000}, {255, 0}}},
        {false, 0, 0xFF123456, 1, 0x00FFFFFF, {{0, 0x123456}, {1, 0xEEEEEEEE}, {2, 0xEEEEEEEE}, {3, 0xEEEEEEEE}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, c.vertical ? 2 : 260, c.vertical ? 260 : 2);
        canvas.fill(0xEEEEEEEE);
        canvas.bind_dest_full();
        draw(c.vertical, c.a, c.colour_a, c.b, c.colour_b, 0);
        for (auto [pos, pixel] : c.expect)
            EXPECT_EQ(c.vertical ? canvas.get(0, pos) : canvas.get(pos, 0), pixel)
                << (c.vertical ? "Vert " : "Hori ") << c.a << ".." << c.b << " at " << pos;
    }
}

// 16-bit layouts keep the top bits of each channel: no rounding.
TEST(GouraudStrip, SixteenBitChannelsAreTruncated) {
    struct Case {
        int type;
        uint32_t colour;
        uint32_t pixel;
    };
    const Case cases[] = {
        {1, 0x000300, 0x0000}, {1, 0x000400, 0x0020}, {1, 0x070000, 0x0000}, {1, 0x080000, 0x0800},
        {2, 0x000700, 0x0000}, {2, 0x000800, 0x0020}, {2, 0xFFFFFF, 0x7FFF},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.type, 4, 1);
        canvas.fill(0xAAAA);
        canvas.bind_dest_full();
        ZARN_HoriGouraudStrip(1, c.colour, 2, c.colour, 0);
        EXPECT_EQ(canvas.get(1, 0), c.pixel) << "type " << c.type << " colour 0x" << std::hex << c.colour;
    }
}

}  // namespace
