// Every vector span loop against the plain loop it replaces, byte for byte,
// over random pixels, values and ink alphas, lengths 0 to 70 and every start
// alignment, with guard bytes on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pixel/span.h"
#include "pixel/span_simd.h"

namespace {

using zarn::OpKind;

TEST(SpanFastPath, MatchesThePlainLoopByteForByte) {
    zarn::set_fast_paths(true);
    std::mt19937 rng(77);
    int compared = 0;
    for (int type = 1; type <= 4; ++type) {
        const int bpp = type <= 2 ? 2 : type == 3 ? 3 : 4;
        for (int op = 0; op < zarn::kOpKindCount; ++op) {
            const zarn::SpanFn fast = zarn::span_fn_simd(type, static_cast<OpKind>(op));
            if (!fast) continue;
            const zarn::SpanFn plain = zarn::span_fn_plain(type, static_cast<OpKind>(op));
            for (int n = 0; n <= 70; ++n) {
                for (int start = 0; start < 8; ++start) {
                    const int32_t alpha = 1 + static_cast<int32_t>(rng() % 254);
                    const uint32_t value = static_cast<uint32_t>(rng());
                    std::vector<uint8_t> a(static_cast<size_t>((n + 16) * bpp + 32));
                    for (auto& b : a) b = static_cast<uint8_t>(rng());
                    std::vector<uint8_t> b = a;
                    // Start at an odd byte offset as well as a pixel offset.
                    uint8_t* row_a = a.data() + 16 + (start & 1);
                    uint8_t* row_b = b.data() + 16 + (start & 1);
                    if (n > 0) {
                        fast(row_a, start, n, value, alpha);
                        plain(row_b, start, n, value, alpha);
                    }
                    ASSERT_EQ(a, b) << "type " << type << " op " << op << " n " << n << " start " << start
                                    << " alpha " << alpha << std::hex << " value " << value;
                    ++compared;
                }
            }
        }
    }
#if defined(__SSE2__) && !defined(ZARN_PLAIN_ONLY)
    EXPECT_GT(compared, 0) << "no vector loop was compared";
#endif
}

TEST(SpanFastPath, CanBeSwitchedOff) {
    zarn::set_fast_paths(false);
    EXPECT_FALSE(zarn::fast_paths());
    for (int type = 1; type <= 4; ++type)
        for (int op = 0; op < zarn::kOpKindCount; ++op) {
            EXPECT_EQ(zarn::span_fn_simd(type, static_cast<OpKind>(op)), nullptr);
            EXPECT_EQ(zarn::span_fn(type, static_cast<OpKind>(op)), zarn::span_fn_plain(type, static_cast<OpKind>(op)));
        }
    zarn::set_fast_paths(true);
}

}  // namespace
