// The vector TEXMODE_COPY rows, keyed and not, against the plain rows byte for
// byte over random spans, and the check that sends a span whose texel offsets
// do not fit 32 bits to the plain loop.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "poly/texel_rows.h"
#include "state/state.h"

namespace {

using zarn::TexelAttrs;
using zarn::TexelRowFn;

constexpr int32_t kBytesOf[] = {0, 2, 2, 3, 4};

// The source: 10 MB with the texel pointer in the middle, so that any offset
// the cases below produce (under 4 MB either way) lies inside. Half the
// bytes are 0x5A, so that a texel of 0x5A bytes, the key, is common.
constexpr int32_t kReach = 5 << 20;
std::vector<uint8_t> make_source(std::mt19937& rng) {
    std::vector<uint8_t> s(2 * static_cast<size_t>(kReach) + 64);
    for (auto& b : s) b = (rng() & 1) ? 0x5A : static_cast<uint8_t>(rng());
    return s;
}

// A 16.16 accumulator near one of the wrapping points or anywhere.
int32_t accumulator(std::mt19937& rng) {
    const int32_t jitter = static_cast<int32_t>(rng() % 0x400000);
    switch (rng() % 4) {
        case 0: return INT32_MAX - jitter;
        case 1: return INT32_MIN + jitter;
        case 2: return static_cast<int32_t>(rng() % 0x1000000) - 0x800000;
        default: return static_cast<int32_t>(rng());
    }
}

int32_t step_of(std::mt19937& rng) {
    switch (rng() % 3) {
        case 0: return static_cast<int32_t>(rng() % 0x40000) - 0x20000;  // up to two texels a pixel
        case 1: return static_cast<int32_t>(rng() % 0x2000000) - 0x1000000;
        default: return static_cast<int32_t>(rng());  // wraps within the span
    }
}

struct Case {
    int32_t pitch;
    TexelAttrs<2> value, step;
};

// Any u (|u >> 16| * 4 stays within 131072 bytes); v anywhere with pitches
// up to 16 bytes either way, or within 3 rows of 0 with pitches up to 960000 bytes,
// past the 65531 bytes below which no span needs the check.
Case random_case(std::mt19937& rng, int32_t n) {
    Case c;
    c.value[0] = accumulator(rng);
    c.step[0] = step_of(rng);
    const int32_t sign = (rng() & 1) ? 1 : -1;
    if (rng() & 1) {
        c.pitch = sign * static_cast<int32_t>(rng() % 17);
        c.value[1] = accumulator(rng);
        c.step[1] = step_of(rng);
    } else {
        c.pitch = sign * static_cast<int32_t>(60000 + rng() % 900000);
        const int32_t m = n > 1 ? n - 1 : 1;
        c.step[1] = static_cast<int32_t>(rng() % (0x60000 / m + 1)) - static_cast<int32_t>(0x30000 / m);
        c.value[1] = static_cast<int32_t>(rng() % 0x10000) - 0x8000;
    }
    return c;
}

void compare_rows_with_plain(TexelRowFn<2> (*table)(int32_t, bool) noexcept, const char* isa) {
    if (table(1, false) == nullptr) GTEST_SKIP() << "built with the plain loops only";
    std::mt19937 rng(77);
    const std::vector<uint8_t> source = make_source(rng);
    const uint8_t* const src = source.data() + kReach;
    for (int type = 1; type <= 4; ++type) {
        const int bytes = kBytesOf[type];
        for (const bool keyed : {false, true}) {
            const TexelRowFn<2> fast = table(type, keyed);
            ASSERT_NE(fast, nullptr) << isa << " type " << type;
            const TexelRowFn<2> plain = zarn::textured_row_plain(type, zarn::TexModeKind::Copy, keyed);
            for (int32_t n = 0; n <= 70; ++n) {
                for (int shift = 0; shift < 8; ++shift) {
                    const Case c = random_case(rng, n);
                    zarn::TexelRowArgs args;
                    args.src = src;
                    args.src_pitch = c.pitch;
                    // The texel of 0x5A bytes, as load() returns it in every layout.
                    args.key = 0x5A5A5A5Au >> (32 - 8 * bytes);
                    std::vector<uint8_t> a(static_cast<size_t>(n + 8) * 4 + 32);
                    for (auto& byte : a) byte = static_cast<uint8_t>(rng());
                    std::vector<uint8_t> b = a;
                    // Start alignment from both the row pointer and the column.
                    const int32_t x = shift / 4;
                    uint8_t* const row_a = a.data() + 16 + shift % 4;
                    uint8_t* const row_b = b.data() + 16 + shift % 4;
                    fast(row_a, x, n, c.value, c.step, args);
                    plain(row_b, x, n, c.value, c.step, args);
                    ASSERT_EQ(a, b) << isa << " type " << type << " keyed " << keyed << " n " << n << " shift "
                                    << shift << " pitch " << c.pitch << " u " << c.value[0] << " du " << c.step[0]
                                    << " v " << c.value[1] << " dv " << c.step[1];
                }
            }
        }
    }
}

TEST(TexelFastPath, Sse2CopyRowsMatchThePlainRowsByteForByte) {
    if (!zarn::cpu_has_sse2()) GTEST_SKIP() << "no SSE2";
    compare_rows_with_plain(&zarn::textured_copy_row_sse2, "sse2");
}

TEST(TexelFastPath, Avx2CopyRowsMatchThePlainRowsByteForByte) {
    if (!zarn::cpu_has_avx2()) GTEST_SKIP() << "no AVX2";
    compare_rows_with_plain(&zarn::textured_copy_row_avx2, "avx2");
}

// The bound on the offsets is |v >> 16| * |pitch| + |u >> 16| * bytes at the
// span's furthest pixel; it must not pass 2^31 - 1 = 2147483647.
TEST(TexelFastPath, OffsetsFitThirtyTwoBitsOnlyWhereTheyDo) {
    const struct {
        int32_t pitch;
        TexelAttrs<2> value, step;
        int32_t n;
        int bytes;
        bool fits;
    } cases[] = {
        // 32768 * (65531 + 4) = 2147450880: any u and v, wrapping or not.
        {65531, {INT32_MIN, INT32_MIN}, {-1, -1}, 70, 4, true},
        {-65531, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, 70, 4, true},
        // 32768 * 65532 + 32768 * 4 = 2^31.
        {65532, {INT32_MIN, INT32_MIN}, {0, 0}, 1, 4, false},
        {65532, {INT32_MIN, INT32_MIN}, {0, 0}, 1, 3, true},
        // 2047 * 2^20 = 2146435072, plus up to 2047 * 4.
        {1 << 20, {2047 << 16, 2047 << 16}, {0, 0}, 9, 4, true},
        {1 << 20, {0, 2048 << 16}, {0, 0}, 9, 4, false},
        {-(1 << 20), {0, -2047 << 16}, {0, 0}, 9, 4, true},
        {-(1 << 20), {0, -2048 << 16}, {0, 0}, 9, 4, false},
        // The last pixel of the span decides: v >> 16 reaches n - 1.
        {1 << 20, {0, 0}, {0, 65536}, 2048, 4, true},
        {1 << 20, {0, 0}, {0, 65536}, 2049, 4, false},
        {1 << 20, {0, 0}, {0, -65536}, 2048, 4, true},
        {1 << 20, {0, 0}, {0, -65536}, 2049, 4, false},
        // A span whose v wraps, or whose u wraps, has offsets far out.
        {1 << 20, {0, INT32_MAX}, {0, 1}, 2, 2, false},
        {1 << 20, {INT32_MIN, 0}, {-1, 0}, 2, 2, false},
        {1 << 20, {INT32_MIN, 0}, {-1, 0}, 1, 2, true},
        {1 << 20, {0, 0}, {0, 0}, 0, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zarn::texel_offsets_fit_32(c.value, c.step, c.n, c.pitch, c.bytes), c.fits)
            << "pitch " << c.pitch << " u " << c.value[0] << " v " << c.value[1] << " du " << c.step[0] << " dv "
            << c.step[1] << " n " << c.n << " bytes " << c.bytes;
}

}  // namespace
