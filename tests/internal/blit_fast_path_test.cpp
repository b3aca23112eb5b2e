// SPDX-License-Identifier: MIT
// The vector blit rows against the plain rows, byte for byte, and ZARN_Blit
// with each instruction set against the same blits with the fast paths off.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "blit/blit_rows.h"
#include "canvas.h"
#include "fast_paths.h"
#include "state/state.h"
#include "zarn.h"

namespace {

// The bytes of a pixel of each source column, from the library's list: a
// layout's own, a halved 32-bit source's 4, none for NoSource.
template <class Kind>
constexpr int kind_bytes() {
    if constexpr (std::is_same_v<Kind, zarn::Halved32>) return zarn::Rgb32::kBytes;
    else if constexpr (std::is_same_v<Kind, zarn::NoSource>) return 0;
    else return Kind::kBytes;
}
template <class... Kinds>
constexpr std::array<int, sizeof...(Kinds)> kinds_bytes(zarn::TypeList<Kinds...>) {
    return {kind_bytes<Kinds>()...};
}
constexpr auto kColumnBytes = kinds_bytes(zarn::SourceKinds{});

// Random source and destination bytes, lengths 0 to 70, every start pixel
// 0 to 7 on both sides and every start address mod 4, guard bytes around.
void compare_rows_with_plain(const zarn::SimdSet* set, const char* isa) {
    std::mt19937 rng(123);
    for (std::size_t dest = zarn_test::kFirstType; dest < zarn_test::kTypeEnd; ++dest) {
        for (std::size_t column = 0; column < zarn::kSourceColumns; ++column) {
            const zarn::BlitRowFn fast = zarn::blit_row_simd(set, dest, column);
            if (!fast) continue;
            const zarn::BlitRowFn plain = zarn::blit_row_plain(dest, column);
            ASSERT_NE(plain, nullptr);
            const int db = kColumnBytes[dest], sb = kColumnBytes[column];
            for (int n = 0; n <= 70; ++n) {
                for (int start = 0; start < 8; ++start) {
                    const int dest_x = start, src_x = static_cast<int>(rng() % 8);
                    const int dest_shift = static_cast<int>(rng() % 4), src_shift = static_cast<int>(rng() % 4);
                    const std::vector<uint8_t> src =
                        zarn_test::random_bytes(rng, static_cast<size_t>((n + 8) * sb + 64 + src_shift));
                    std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>((n + 8) * db + 64));
                    std::vector<uint8_t> b = a;
                    // The source ends right after the row's last pixel, so an
                    // over-read would show under the address sanitizer.
                    const uint8_t* s = src.data() + src.size() - static_cast<size_t>((src_x + n) * sb);
                    fast(a.data() + 16 + dest_shift, dest_x, s, src_x, n);
                    plain(b.data() + 16 + dest_shift, dest_x, s, src_x, n);
                    ASSERT_EQ(a, b) << isa << " dest " << dest << " column " << column << " n " << n << " dest_x "
                                    << dest_x << " src_x " << src_x;
                }
            }
        }
    }
}

class BlitRows : public zarn_test::PerSet {};

TEST_P(BlitRows, MatchThePlainRowsByteForByte) { compare_rows_with_plain(set(), name()); }
ZARN_TEST_PER_SET(BlitRows);

// Random rectangles, partly outside the viewport, from a bottom-up source to a
// bottom-up destination, by the current fast-path choice.
std::vector<uint8_t> blit_scene(int dest_type, int src_type, int halve) {
    zarn_test::Canvas src(src_type, 80, 30, /*bottom_up=*/true, 5);
    zarn_test::Canvas dest(dest_type, 90, 40, /*bottom_up=*/true, 3);
    src.randomise(1);
    dest.randomise(2);
    src.bind_src();
    dest.bind_dest();
    ZARN_SetBufferViewPort(2, 1, 87, 38);
    std::mt19937 rng(static_cast<uint32_t>(dest_type * 10 + src_type));
    const auto pick = [&](int range) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(range)); };
    for (int i = 0; i < 40; ++i) {
        const int32_t x1 = pick(40), y1 = pick(15);
        ZARN_Blit(x1, y1, x1 + pick(41), y1 + pick(16), pick(100) - 10, pick(50) - 5, halve);
    }
    return dest.snapshot();
}

TEST(BlitFastPath, BlitMatchesThePlainPath) {
    for (int dest_type = zarn_test::kFirstType; dest_type < zarn_test::kTypeEnd; ++dest_type)
        for (int src_type = zarn_test::kFirstType; src_type < zarn_test::kTypeEnd; ++src_type)
            for (int halve = 0; halve <= (dest_type == 4 && src_type == 4 ? 1 : 0); ++halve)
                zarn_test::expect_every_path_alike([&] { return blit_scene(dest_type, src_type, halve); },
                                                   std::to_string(dest_type) + " from " + std::to_string(src_type) +
                                                       " halve " + std::to_string(halve));
}

// Same layout between buffers whose rows are adjacent (no row padding, equal
// pitches), top-down and bottom-up: the rectangle's rows go across as one
// block. Between two such buffers every byte of each row is the source's;
// within one buffer, shifted down a row, the result is that of row-by-row
// moves from the top, each row taking the one above as it stood then.
TEST(BlitFastPath, RowsAdjacentInMemoryCopyAsTheRowLoopDoes) {
    constexpr int kW = 24, kH = 9;
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type)
        for (const bool bottom_up : {false, true}) {
            const int bpp = zarn_test::layout_bytes(type);
            zarn_test::Canvas src(type, kW, kH, bottom_up, 0), dest(type, kW, kH, bottom_up, 0);
            src.randomise(3);
            dest.randomise(4);
            src.bind_src();
            dest.bind_dest_full();
            std::vector<uint8_t> expected = dest.snapshot();
            // Rows 1 to 7 of the source to rows 2 to 8 of the destination.
            ZARN_Blit(0, 1, kW, 8, 0, 2, 0);
            const auto offset = [&](int y) { return static_cast<size_t>(dest.at(0, y) - dest.bytes().data()); };
            for (int y = 2; y < 9; ++y)
                std::memcpy(expected.data() + offset(y), src.at(0, y - 1), static_cast<size_t>(kW * bpp));
            EXPECT_EQ(dest.snapshot(), expected) << "two buffers, type " << type << " bottom_up " << bottom_up;

            dest.bind_src();
            expected = dest.snapshot();
            ZARN_Blit(0, 0, kW, 8, 0, 1, 0);
            for (int y = 1; y < 9; ++y)
                std::memmove(expected.data() + offset(y), expected.data() + offset(y - 1), static_cast<size_t>(kW * bpp));
            EXPECT_EQ(dest.snapshot(), expected) << "one buffer, type " << type << " bottom_up " << bottom_up;
        }
}

}  // namespace
