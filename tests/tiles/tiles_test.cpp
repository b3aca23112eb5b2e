// SPDX-License-Identifier: MIT
// The tile pool: a list of every kind of call drawn on pools of 1 to 8
// threads, in tiles of any height, gives the bytes of the calls drawn
// directly; lists it cannot draw are refused. Also the program of the
// ThreadSanitizer run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "zarn.h"
#include "zarn_tiles.h"

namespace zarn_test {
namespace {

constexpr int kW = 200, kH = 150;

// Clipped calls of several families, a few unclipped ones and a blit from
// the frame (phases), all reaching past the frame's sides.
void scene(Canvas& frame, Canvas& texture, uint32_t seed) {
    std::mt19937 rng(seed);
    // Both bounds are included: r(0, 7) takes the remainder by 8 and gives 0 to 7. The unsigned
    // modulus keeps the remainder from going negative before lo is added.
    const auto r = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)); };
    frame.bind_dest();
    ZARN_SetBufferViewPort(1, 2, kW - 3, kH - 1);
    ZARN_SetSrcBuffer(texture.origin(), texture.pitch(), texture.type());
    for (int i = 0; i < 150; ++i) {
        const int x = r(-30, kW + 30), y = r(-30, kH + 30);
        const uint32_t c = static_cast<uint32_t>(rng());
        switch (r(0, 7)) {
            // Mode 32 averages with the stored pixel, so the result depends on what earlier calls
            // left there and a wrong order shows.
            case 0: ZARN_Box(x, y, r(-30, kW + 30), r(-30, kH + 30), c, r(0, 1) ? 1 : 32); break;
            case 1: ZARN_Ellipse(x, y, r(0, 60), r(0, 60), c, r(0, 1) * 64 + r(0, 1)); break;
            case 2: ZARN_TriG(x, y, c, r(-30, kW + 30), r(-30, kH + 30), ~c, r(-30, kW + 30), r(-30, kH + 30), c >> 3, 0); break;
            case 3:
                ZARN_QuadT(x, y, 0, 0, x + 50, y + 5, 60, 0, x + 40, y + 60, 60, 60, x - 5, y + 50, 0, 60, TEXMODE_ADD, 0, 0, 0);
                break;
            // Both ends stay inside the frame, though not always inside the viewport, because
            // nothing clips this call.
            case 4: ZARN_WriteLine(r(0, kW - 1), r(0, kH - 1), r(0, kW - 1), r(0, kH - 1), c, 1); break;
            case 5:
                // The frame becomes its own source, so the blit reads pixels that earlier calls
                // wrote. The texture must be bound again afterwards for later textured quads.
                ZARN_SetSrcBuffer(frame.origin(), frame.pitch(), frame.type());
                // The first two corners are drawn independently, so they can come in reverse
                // order, such as 150 and 10 + 30 = 40. The largest column is 160 + 30 = 190, still
                // inside the 200.
                ZARN_Blit(r(0, kW - 40), r(0, kH - 40), r(0, kW - 40) + 30, r(0, kH - 40) + 30, x, y, 0);
                ZARN_SetSrcBuffer(texture.origin(), texture.pitch(), texture.type());
                break;
            case 6: ZARN_SetInkAlpha(r(0, 255)); break;
            default: ZARN_ShadeBox(x, y, r(-30, kW + 30), r(-30, kH + 30), c, ~c, c * 3, c * 5); break;
        }
    }
}

TEST(TilePool, EqualsTheCallsDrawnDirectly) {
    ZARN_Init_Lib();
    Canvas texture(4, 64, 64);
    texture.randomise(9);
    for (int threads : {1, 2, 3, 8}) {
        zarn_tiles* pool = zarn_tiles_start(threads);
        ASSERT_NE(pool, nullptr);
        // 7 and 16 leave a short last tile (150 = 21 x 7 + 3), and 1000 exceeds the frame's
        // height.
        for (int tile_rows : {1, 7, 16, 64, 1000}) {
            for (uint32_t seed = 1; seed <= 2; ++seed) {
                SCOPED_TRACE(std::to_string(threads) + " threads, tiles of " + std::to_string(tile_rows) +
                             " rows, seed " + std::to_string(seed));
                Canvas direct(4, kW, kH), tiled(4, kW, kH);
                direct.randomise(seed), tiled.randomise(seed);
                ZARN_SetInkAlpha(255);
                scene(direct, texture, seed);
                std::vector<uint8_t> list(static_cast<size_t>(ZARN_ListSize(400)));
                // scene() changes the ink alpha as it goes, so it is reset before each run;
                // otherwise the second would start from the first one's last value.
                ZARN_SetInkAlpha(255);
                ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
                scene(tiled, texture, seed);
                ASSERT_GT(ZARN_EndList(), 0);
                // More than one phase shows that the list really holds a blit from the frame.
                ASSERT_GT(ZARN_ListPhases(list.data()), 1);
                EXPECT_EQ(zarn_tiles_draw(pool, list.data(), kH, tile_rows), 0);
                EXPECT_EQ(tiled.bytes(), direct.bytes());
            }
        }
        zarn_tiles_stop(pool);
    }
}

TEST(TilePool, RefusesWhatItCannotDraw) {
    zarn_tiles* pool = zarn_tiles_start(2);
    ASSERT_NE(pool, nullptr);
    std::vector<uint8_t> list(static_cast<size_t>(ZARN_ListSize(1)));
    Canvas c(4, 8, 8);
    c.bind_dest();
    ZARN_SetBufferViewPort(0, 0, 8, 8);
    ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
    ZARN_Dot(1, 1, 0xFFFFFF, 1);
    // One call more than the list has room for, which EndList reports as -1.
    ZARN_Dot(2, 2, 0xFFFFFF, 1);
    EXPECT_EQ(ZARN_EndList(), -1);
    EXPECT_EQ(zarn_tiles_draw(pool, list.data(), 8, 4), -1);
    EXPECT_EQ(zarn_tiles_draw(pool, nullptr, 8, 4), -1);
    std::vector<uint8_t> fits(static_cast<size_t>(ZARN_ListSize(2)));
    ZARN_BeginList(fits.data(), static_cast<int32_t>(fits.size()));
    ZARN_Dot(1, 1, 0xFFFFFF, 1);
    EXPECT_EQ(ZARN_EndList(), 1);
    EXPECT_EQ(zarn_tiles_draw(pool, fits.data(), 8, 0), -1);
    EXPECT_EQ(zarn_tiles_draw(pool, fits.data(), 0, 4), -1);
    // The list refused for a zero tile height and a zero frame height still draws with valid
    // sizes.
    EXPECT_EQ(zarn_tiles_draw(pool, fits.data(), 8, 4), 0);
    EXPECT_EQ(c.get(1, 1), 0xFFFFFFu);
    zarn_tiles_stop(pool);
    zarn_tiles_stop(nullptr);
    const int rows = zarn_tiles_rows_for(3840 * 4);
    EXPECT_GE(rows, 8);
    // A row takes 15360 bytes, so at most 273 rows fit in the 4194304 allowed.
    EXPECT_LE(rows * 3840 * 4, 1 << 22);
    EXPECT_EQ(zarn_tiles_rows_for(-3840 * 4), rows);
    // One row alone exceeds that limit, yet the answer stays at 1 and never falls to 0.
    EXPECT_EQ(zarn_tiles_rows_for(1 << 30), 1);
    EXPECT_EQ(zarn_tiles_rows_for(0), 1);
}

}  // namespace
}  // namespace zarn_test
