// SPDX-License-Identifier: MIT
// The vector rows of every textured kind (each texture mode, the intensity
// and the two tint rows), keyed and not, against their plain rows byte for
// byte over random spans, and the checks that send a span to the plain loop.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "fast_paths.h"
#include "poly/texel_rows.h"

namespace {

using zarn::TexelAttrs;
using zarn::TexelRowFn;
using zarn::TexModeKind;
using zarn::TintModeKind;

// Source bytes, half of them 0x5A, so that a texel of 0x5A bytes, the key,
// is common.
std::vector<uint8_t> half_key_bytes(std::mt19937& rng, size_t n) {
    std::vector<uint8_t> s(n);
    for (auto& b : s) b = (rng() & 1) ? 0x5A : static_cast<uint8_t>(rng());
    return s;
}

// The source: 10 MB with the texel pointer in the middle, so that any offset
// the cases below produce (under 4 MB either way) lies inside.
constexpr int32_t kReach = 5 << 20;
std::vector<uint8_t> make_source(std::mt19937& rng) {
    return half_key_bytes(rng, 2 * static_cast<size_t>(kReach) + 64);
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

// Whether each operator of a list writes, by its index: the modes of the
// library's own lists (TextureOps, TintOps) that draw something.
template <class... Ops>
constexpr std::array<bool, sizeof...(Ops)> writes(zarn::TypeList<Ops...>) {
    return {Ops::kWrites...};
}
constexpr auto kTextureModeWrites = writes(zarn::TextureOps{});
constexpr auto kTintModeWrites = writes(zarn::TintOps{});

// What a row under test is: layout, key, kind.
struct Row {
    int type, bytes;
    bool keyed;
    std::string what;
    TexModeKind mode;  // None for the intensity and tint rows
};

// Calls f(vector row, plain row, Row) for every kind of row of `set` (each
// texture mode that draws, the intensity row and each tint row that draws)
// on every layout, key on and off, where the kind has a vector row; a kind
// without one is drawn by its plain row (textured_row_fn and the others).
template <class F>
void for_each_row(const zarn::SimdSet* set, F&& f) {
    const auto call = [&](auto fast, auto plain, Row r) {
        if (fast) f(fast, plain, r);
    };
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type) {
        const int bytes = zarn_test::layout_bytes(type);
        for (const bool keyed : {false, true}) {
            const auto row = [&](std::string what, TexModeKind mode) {
                return Row{type, bytes, keyed, std::move(what), mode};
            };
            for (std::size_t i = 0; i < kTextureModeWrites.size(); ++i) {
                const auto m = static_cast<TexModeKind>(i);
                if (kTextureModeWrites[i])
                    call(zarn::textured_row_simd(set, type, m, keyed), zarn::textured_row_plain(type, m, keyed),
                         row("mode " + std::to_string(i), m));
            }
            call(zarn::shaded_row_simd(set, type, keyed), zarn::shaded_row_plain(type, keyed),
                 row("shaded", TexModeKind::None));
            for (std::size_t i = 0; i < kTintModeWrites.size(); ++i) {
                const auto m = static_cast<TintModeKind>(i);
                if (kTintModeWrites[i])
                    call(zarn::tinted_row_simd(set, type, m, keyed), zarn::tinted_row_plain(type, m, keyed),
                         row("tint " + std::to_string(i), TexModeKind::None));
            }
        }
    }
}

class TexelRows : public zarn_test::PerSet {};

// Parameters of a textured call: colour and replacement as pixel values of
// the layout (the colour often the common 0x5A texel, so that recolouring
// matches), and an amount the modes take: 1..254 for alpha, anything for
// scale and tint.
zarn::TexParams random_params(std::mt19937& rng, int bytes, TexModeKind mode) {
    const uint32_t mask = bytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    zarn::TexParams p;
    p.colour = (rng() & 1) ? 0x5A5A5A5Au & mask : static_cast<uint32_t>(rng()) & mask;
    p.replace = static_cast<uint32_t>(rng()) & mask;
    const int32_t amounts[] = {0, 1, 128, 254, 255, 256, 300, -1, -300, INT32_MIN, INT32_MAX};
    p.amount = mode == TexModeKind::Alpha ? 1 + static_cast<int32_t>(rng() % 254)
               : (rng() & 1)              ? amounts[rng() % 11]
                                          : static_cast<int32_t>(rng());
    return p;
}

// The filler's own accumulators: an intensity mostly within 0..255 along the
// span (outside it the vector row must hand the span on), red, green and
// blue in 8.16 anywhere.
template <std::size_t N>
void random_extras(std::mt19937& rng, int32_t n, TexelAttrs<N>& value, TexelAttrs<N>& step) {
    for (std::size_t k = 2; k < N; ++k) {
        value[k] = accumulator(rng);
        step[k] = step_of(rng);
    }
    if (N == 3 && rng() % 4 != 0) {
        const int32_t m = n > 1 ? n - 1 : 1;
        const int32_t first = static_cast<int32_t>(rng() % (256 << 16)),
                      last = static_cast<int32_t>(rng() % (256 << 16));
        value[2] = first;
        step[2] = (last - first) / m;
    }
}

TEST_P(TexelRows, OfEveryKindMatchThePlainRowsByteForByte) {
    std::mt19937 rng(77);
    const std::vector<uint8_t> source = make_source(rng);
    const uint8_t* const src = source.data() + kReach;
    for_each_row(set(), [&]<std::size_t N>(TexelRowFn<N> fast, TexelRowFn<N> plain, const Row& r) {
        for (int32_t n = 0; n <= 70; ++n) {
            for (int shift = 0; shift < 8; ++shift) {
                const Case c = random_case(rng, n);
                TexelAttrs<N> value{}, step{};
                value[0] = c.value[0], value[1] = c.value[1], step[0] = c.step[0], step[1] = c.step[1];
                random_extras<N>(rng, n, value, step);
                zarn::TexelRowArgs args;
                args.src = src;
                args.src_pitch = c.pitch;
                // The texel of 0x5A bytes, as load() returns it in every layout.
                args.key = 0x5A5A5A5Au >> (32 - 8 * r.bytes);
                args.params = random_params(rng, r.bytes, r.mode);
                std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>(n + 8) * 4 + 32);
                std::vector<uint8_t> b = a;
                // Start alignment from both the row pointer and the column.
                const int32_t x = shift / 4;
                fast(a.data() + 16 + shift % 4, x, n, value, step, args);
                plain(b.data() + 16 + shift % 4, x, n, value, step, args);
                ASSERT_EQ(a, b) << name() << " type " << r.type << " " << r.what << " keyed " << r.keyed << " n " << n
                                << " shift " << shift << " pitch " << c.pitch << " u " << value[0] << " du " << step[0]
                                << " v " << value[1] << " dv " << step[1] << " amount " << args.params.amount
                                << " attr2 " << (N > 2 ? value[N - 1] : 0);
            }
        }
    });
}

// Spans whose texels come from whole windows of the source (one texel row,
// or rows crossed slowly; up to about two texels a pixel either way), read
// from a source that holds exactly the rows and columns the plain loop reads,
// so that AddressSanitizer reports any window reaching past them.
TEST_P(TexelRows, WindowedMatchThePlainRowsAndReadOnlyTheSpansTexels) {
    const int32_t steps[] = {0, 1, 0x8000, 0xFFFF, 0x10000, 0x10001, 0x12345, 0x15555, 0x15556, 0x1FFFF,
                             0x25555, 0x25556, 0x30000};
    std::mt19937 rng(91);
    for_each_row(set(), [&]<std::size_t N>(TexelRowFn<N> fast, TexelRowFn<N> plain, const Row& r) {
        for (const int32_t size : steps) {
            for (const int32_t sign : {1, -1}) {
                for (int32_t n = 8; n <= 70; n += 9) {
                    const int32_t du = sign * size;
                    // Rows crossed: none, or one every few pixels either way.
                    const int32_t dv = (rng() % 3 == 0) ? 0 : static_cast<int32_t>(rng() % 0x6000) - 0x3000;
                    // Start so that the lowest column and row read are 0.
                    const int64_t u_span = int64_t{du} * (n - 1), v_span = int64_t{dv} * (n - 1);
                    TexelAttrs<N> value{}, step{};
                    value[0] = static_cast<int32_t>((u_span < 0 ? -u_span : 0) + rng() % 0x10000);
                    value[1] = static_cast<int32_t>((v_span < 0 ? -v_span : 0) + rng() % 0x10000);
                    step[0] = du, step[1] = dv;
                    random_extras<N>(rng, n, value, step);
                    const int64_t columns = ((value[0] + (u_span > 0 ? u_span : 0)) >> 16) + 1;
                    const int64_t rows = ((value[1] + (v_span > 0 ? v_span : 0)) >> 16) + 1;
                    const int32_t pitch = static_cast<int32_t>(columns * r.bytes);
                    const std::vector<uint8_t> source = half_key_bytes(rng, static_cast<size_t>(rows * pitch));
                    zarn::TexelRowArgs args;
                    args.src = source.data();
                    args.src_pitch = pitch;
                    args.key = 0x5A5A5A5Au >> (32 - 8 * r.bytes);
                    args.params = random_params(rng, r.bytes, r.mode);
                    std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>(n) * 4 + 8);
                    std::vector<uint8_t> b = a;
                    fast(a.data() + 3, 0, n, value, step, args);
                    plain(b.data() + 3, 0, n, value, step, args);
                    ASSERT_EQ(a, b) << name() << " type " << r.type << " " << r.what << " keyed " << r.keyed << " n "
                                    << n << " u " << value[0] << " du " << du << " v " << value[1] << " dv " << dv;
                }
            }
        }
    });
}

// The source bytes a span may read: (v >> 16) * pitch + (u >> 16) * bytes at
// either end of the span, the full -32768..32767 for an accumulator that
// wraps within it, plus the texel's bytes; 32-bit lanes need every offset in
// -2^31..2^31 - 1.
TEST(TexelFastPath, ReachCoversTheTexelsAndFitsThirtyTwoBitsOnlyWhereItDoes) {
    const struct {
        int32_t pitch;
        TexelAttrs<2> value, step;
        int32_t n;
        int bytes;
        int64_t lo, hi;
        bool fits;
    } cases[] = {
        {10, {0, 0}, {0, 0}, 0, 2, 0, 2, true},
        // u from texel 1 to texel 1 + 69 * 2, v from row 3 down to row 3 - 69.
        {100, {65536, 3 << 16}, {2 << 16, -65536}, 70, 4, -6600 + 4, 300 + 556 + 4, true},
        {-100, {65536, 3 << 16}, {2 << 16, -65536}, 70, 4, -300 + 4, 6600 + 556 + 4, true},
        // u wraps from 32767 to -32768: any column.
        {8, {INT32_MAX, 0}, {1, 0}, 2, 3, -32768 * 3, 32767 * 3 + 3, true},
        // 32768 * 65531 + 32768 * 4 = 2147450880 with both wrapping.
        {65531, {INT32_MIN, INT32_MIN}, {-1, -1}, 70, 4, -2147450880, 32767 * 65535 + 4, true},
        // Row -32768 of pitch 65536 is -2^31 bytes out, one texel left of it no longer fits.
        {65536, {0, INT32_MIN}, {0, 0}, 1, 4, -2147483648, -2147483644, true},
        {65536, {-65536, INT32_MIN}, {0, 0}, 1, 4, -2147483652, -2147483648, false},
        // 2047 * 2^20 + 2047 * 4 = 2146443260; row 2048 is 2^31 bytes out.
        {1 << 20, {2047 << 16, 2047 << 16}, {0, 0}, 9, 4, 2146443260, 2146443264, true},
        {1 << 20, {0, 0}, {0, 65536}, 2048, 4, 0, 2146435076, true},
        {1 << 20, {0, 0}, {0, 65536}, 2049, 4, 0, 2147483652, false},
        {1 << 20, {0, 0}, {0, -65536}, 2049, 4, -2147483648, 4, true},
        {1 << 20, {0, 0}, {0, -65536}, 2050, 4, -2148532224, 4, false},
        // v wraps: rows -32768 to 32767.
        {1 << 20, {0, INT32_MAX}, {0, 1}, 2, 2, -(int64_t{1} << 35), (int64_t{32767} << 20) + 2, false},
    };
    for (const auto& c : cases) {
        const zarn::TexelReach r = zarn::texel_reach(c.value, c.step, c.n, c.pitch, c.bytes);
        const auto where = ::testing::Message() << "pitch " << c.pitch << " u " << c.value[0] << " v " << c.value[1]
                                                << " du " << c.step[0] << " dv " << c.step[1] << " n " << c.n;
        EXPECT_EQ(r.lo, c.lo) << where;
        EXPECT_EQ(r.hi, c.hi) << where;
        EXPECT_EQ(r.fits_32(c.bytes), c.fits) << where;
    }
}

// A source that is the destination row itself, read ahead of the pixels being
// written and behind them: the plain loop sees its own writes, so these spans
// must take it.
TEST_P(TexelRows, SourceOverlappingTheSpanGivesThePlainResult) {
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type) {
        const int bytes = zarn_test::layout_bytes(type);
        for (const TexModeKind mode : {TexModeKind::Copy, TexModeKind::Add}) {
            const TexelRowFn<2> fast = zarn::textured_row_simd(set(), type, mode, false);
            if (!fast) continue;
            for (const int ahead : {-3, -1, 1, 2, 5, 40}) {
                std::mt19937 rng(static_cast<uint32_t>(type * 100 + ahead + 50));
                std::vector<uint8_t> a = zarn_test::random_bytes(rng, 600);
                std::vector<uint8_t> b = a;
                zarn::TexelRowArgs args;
                args.src_pitch = 0;
                const TexelAttrs<2> value{0x8000, 0}, step{65536, 0};
                args.src = a.data() + 200 + ahead * bytes;
                fast(a.data() + 200, 0, 40, value, step, args);
                args.src = b.data() + 200 + ahead * bytes;
                zarn::textured_row_plain(type, mode, false)(b.data() + 200, 0, 40, value, step, args);
                EXPECT_EQ(a, b) << name() << " type " << type << " mode " << int(mode) << " texels " << ahead
                                << " pixels ahead";
            }
        }
    }
}

ZARN_TEST_PER_SET(TexelRows);

}  // namespace
