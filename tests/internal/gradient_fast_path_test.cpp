// SPDX-License-Identifier: MIT
// The vector gradient rows against the plain rows, byte for byte, and the
// Gouraud strips, shaded box and Gouraud polygons drawn with each instruction
// set against the same calls with the fast paths off.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "fast_paths.h"
#include "pixel/gradient.h"
#include "state/state.h"
#include "zarn.h"

namespace {

using zarn::Rgb816;

template <class... Ls>
constexpr std::array<int, sizeof...(Ls)> formats_bytes(zarn::LayoutList<Ls...>) {
    return {Ls::kBytes...};
}
constexpr auto kFormatBytes = formats_bytes(zarn::GradientFormats{});

// Every destination code the shaded box or the Gouraud polygons draw into.
template <class... Ls>
constexpr std::array<int, sizeof...(Ls)> codes(zarn::LayoutList<Ls...>) {
    return {Ls::kType...};
}
constexpr auto kSceneTypes = codes(zarn::ShadeLayouts{} + zarn::GouraudOnlyLayouts{});

// Endpoints in range half the time, as the drawing functions produce them, and
// any 32-bit accumulators and steps the other half, which must wrap alike.
Rgb816 random_colour(std::mt19937& rng, bool wild) {
    if (wild) return Rgb816{static_cast<int32_t>(rng()), static_cast<int32_t>(rng()), static_cast<int32_t>(rng())};
    return Rgb816::from_colour(static_cast<uint32_t>(rng())).plus(Rgb816{1, 1, 1}, static_cast<int32_t>(rng() % 65536));
}

void compare_rows_with_plain(const zarn::SimdSet* set, const char* isa) {
    std::mt19937 rng(41);
    for (int slot = 0; slot < zarn::kGradientFormatCount; ++slot) {
        const zarn::GradientRowFn fast = zarn::gradient_row_simd(set, slot);
        ASSERT_NE(fast, nullptr) << isa << " slot " << slot;
        const zarn::GradientRowFn plain = zarn::gradient_row_plain(slot);
        for (int n = 0; n <= 70; ++n) {
            for (int shift = 0; shift < 4; ++shift) {
                const bool wild = rng() & 1;
                const Rgb816 value = random_colour(rng, wild);
                const Rgb816 step = wild ? random_colour(rng, true)
                                         : Rgb816::step(value, random_colour(rng, false), n > 0 ? n : 1);
                std::vector<uint8_t> a =
                    zarn_test::random_bytes(rng, static_cast<size_t>(n * kFormatBytes[static_cast<std::size_t>(slot)] + 64));
                std::vector<uint8_t> b = a;
                fast(a.data() + 16 + shift, n, value, step);
                plain(b.data() + 16 + shift, n, value, step);
                ASSERT_EQ(a, b) << isa << " slot " << slot << " n " << n << " shift " << shift << " value " << value.r
                                << "," << value.g << "," << value.b << " step " << step.r << "," << step.g << ","
                                << step.b;
            }
        }
    }
}

class GradientRows : public zarn_test::PerSet {};

TEST_P(GradientRows, MatchThePlainRowsByteForByte) { compare_rows_with_plain(set(), name()); }
ZARN_TEST_PER_SET(GradientRows);

// Random strips, boxes and polygons, partly outside the viewport, on a
// bottom-up canvas of `type`, drawn by the current fast-path choice.
std::vector<uint8_t> draw_scene(int type) {
    zarn_test::Canvas canvas(type, 90, 40, /*bottom_up=*/true);
    canvas.randomise(5);
    canvas.bind_dest();
    ZARN_SetBufferViewPort(3, 2, 85, 37);
    std::mt19937 rng(static_cast<uint32_t>(type));
    const auto coord = [&](int range) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(range)) - 10; };
    const auto colour = [&] { return static_cast<uint32_t>(rng()); };
    for (int i = 0; i < 60; ++i) {
        ZARN_ShadeBox(coord(110), coord(60), coord(110), coord(60), colour(), colour(), colour(), colour());
        ZARN_HoriGouraudStrip(coord(110), colour(), coord(110), colour(), coord(60));
        ZARN_VertGouraudStrip(coord(60), colour(), coord(60), colour(), coord(110));
        ZARN_TriG(coord(110), coord(60), colour(), coord(110), coord(60), colour(), coord(110), coord(60), colour(), 0);
        ZARN_QuadG(coord(110), coord(60), colour(), coord(110), coord(60), colour(), coord(110), coord(60), colour(),
                   coord(110), coord(60), colour(), 0);
    }
    return canvas.snapshot();
}

TEST(GradientFastPath, DrawingFunctionsMatchThePlainPath) {
    for (const int type : kSceneTypes)
        zarn_test::expect_every_path_alike([&] { return draw_scene(type); }, "type " + std::to_string(type));
}

}  // namespace
