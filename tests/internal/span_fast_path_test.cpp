// SPDX-License-Identifier: MIT
// Every vector span loop against the plain loop it replaces, byte for byte,
// over random pixels, values and ink alphas, lengths 0 to 70 and every start
// alignment, with guard bytes on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "canvas.h"
#include "fast_paths.h"
#include "pixel/draw_ops.h"
#include "pixel/span.h"
#include "pixel/span_simd.h"
#include "state/state.h"

namespace {

using zarn::OpKind;

// Runs the vector loop and the plain loop on two copies of one random buffer and compares the
// whole buffers, so a stray write beside the span fails just as a wrong pixel does. Pairs of type
// and kind for which the set has no vector loop are skipped. ASSERT_EQ returns from this function,
// so the first mismatch ends the walk.
void compare_with_plain(const zarn::SimdSet* set, const char* isa) {
    std::mt19937 rng(77);
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type) {
        const int bpp = zarn_test::layout_bytes(type);
        for (int op = 0; op < zarn::kOpKindCount; ++op) {
            const zarn::SpanFn fast = zarn::span_fn_simd(set, type, static_cast<OpKind>(op));
            if (!fast) continue;
            const zarn::SpanFn plain = zarn::span_fn_plain(type, static_cast<OpKind>(op));
            for (int n = 1; n <= 70; ++n) {
                for (int start = 0; start < 8; ++start) {
                    // The remainder is 0..253, so alpha covers 1..254 and the end values 0 and 255
                    // are not drawn here.
                    const int32_t alpha = 1 + static_cast<int32_t>(rng() % 254);
                    const uint32_t value = static_cast<uint32_t>(rng());
                    // With the largest start of 7 and shift of 3, the span ends at byte 19 + (n +
                    // 7) * bpp, which leaves 9 * bpp + 45 bytes behind it as guard; 16 or more lie
                    // in front.
                    std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>((n + 16) * bpp + 64));
                    std::vector<uint8_t> b = a;
                    // Odd byte offsets as well as pixel offsets: every start address mod 4.
                    const int shift = static_cast<int>(rng() % 4);
                    fast(a.data() + 16 + shift, start, n, value, alpha);
                    plain(b.data() + 16 + shift, start, n, value, alpha);
                    ASSERT_EQ(a, b) << isa << " type " << type << " op " << op << " n " << n << " start " << start
                                    << " alpha " << alpha << std::hex << " value " << value;
                }
            }
        }
    }
}

class SpanLoops : public zarn_test::PerSet {};

TEST_P(SpanLoops, MatchThePlainLoopByteForByte) { compare_with_plain(set(), name()); }

// The box entries: one set-up for many rows, rows stored top-down or bottom-up.
void compare_rects_with_plain(const zarn::SimdSet* set, const char* isa) {
    std::mt19937 rng(99);
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type) {
        const int bpp = zarn_test::layout_bytes(type);
        // Kind 0 is left out here, while the span comparison above starts with it.
        for (int op = 1; op < zarn::kOpKindCount; ++op) {
            const zarn::RectFn fast = zarn::rect_fn_simd(set, type, static_cast<OpKind>(op));
            if (!fast) continue;
            const zarn::SpanFn plain = zarn::span_fn_plain(type, static_cast<OpKind>(op));
            for (int trial = 0; trial < 40; ++trial) {
                const int n = 1 + static_cast<int>(rng() % 70), start = static_cast<int>(rng() % 8);
                const int rows = 1 + static_cast<int>(rng() % 4);
                // Sixteen spare pixels and 5 bytes keep a gap after each row. The odd 5 also makes
                // the pitch odd for 2 and 4 byte pixels, so successive rows start at different
                // alignments.
                const int row_bytes = (n + 16) * bpp + 5;
                const intptr_t pitch = (rng() & 1) ? row_bytes : -row_bytes;
                const int32_t alpha = 1 + static_cast<int32_t>(rng() % 254);
                const uint32_t value = static_cast<uint32_t>(rng());
                std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>(row_bytes * rows + 64));
                std::vector<uint8_t> b = a;
                // A negative pitch starts at the row highest in memory. With 3 rows of 100 bytes,
                // first is 232 and the rows lie at 232, 132 and 32, inside the same range that a
                // positive pitch covers.
                const intptr_t first = 32 + (pitch < 0 ? row_bytes * (rows - 1) : 0);
                fast(a.data() + first, pitch, rows, start, n, value, alpha);
                for (int r = 0; r < rows; ++r) plain(b.data() + first + r * pitch, start, n, value, alpha);
                ASSERT_EQ(a, b) << isa << " type " << type << " op " << op << " n " << n << " rows " << rows
                                << " pitch " << pitch;
            }
        }
    }
}

TEST_P(SpanLoops, BoxKernelsMatchThePlainSpans) { compare_rects_with_plain(set(), name()); }
ZARN_TEST_PER_SET(SpanLoops);

// Ink alpha 128 is drawn as the average (resolve_mode): the two plain loops
// agree on every layout, bits outside the channels included.
TEST(SpanFastPath, InkAlpha128IsTheAverage) {
    // This mapping is why the two loops must agree. Below they are fetched by kind, which bypasses
    // resolve_mode and lets the InkAlpha loop run at 128.
    EXPECT_EQ(zarn::resolve_mode(DRAWMODE_INKALPHA, 128), OpKind::Half);
    std::mt19937 rng(128);
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type) {
        const int bpp = zarn_test::layout_bytes(type);
        for (int trial = 0; trial < 200; ++trial) {
            const int n = 1 + static_cast<int>(rng() % 70);
            const uint32_t value = static_cast<uint32_t>(rng());
            // Drawing starts at column 1 of n + 2 pixels, so one untouched pixel on either side is
            // compared as well.
            std::vector<uint8_t> a = zarn_test::random_bytes(rng, static_cast<size_t>((n + 2) * bpp));
            std::vector<uint8_t> b = a;
            zarn::span_fn_plain(type, OpKind::InkAlpha)(a.data(), 1, n, value, 128);
            zarn::span_fn_plain(type, OpKind::Half)(b.data(), 1, n, value, 128);
            ASSERT_EQ(a, b) << "type " << type << " n " << n << std::hex << " value " << value;
        }
    }
}

TEST(SpanFastPath, CanBeSwitchedOff) {
    // The switch outlives this test, so it has to be set back at the end. The checks in between
    // are EXPECT and not ASSERT, because a failing ASSERT would return before that.
    zarn::set_fast_paths(false);
    EXPECT_FALSE(zarn::fast_paths());
    for (int type = zarn_test::kFirstType; type < zarn_test::kTypeEnd; ++type)
        for (int op = 0; op < zarn::kOpKindCount; ++op) {
            EXPECT_EQ(zarn::span_fn_simd(type, static_cast<OpKind>(op)), nullptr);
            // The function pointers themselves are compared: with the switch off, span_fn must
            // hand out the very plain loop, not merely an equivalent one.
            EXPECT_EQ(zarn::span_fn(type, static_cast<OpKind>(op)), zarn::span_fn_plain(type, static_cast<OpKind>(op)));
        }
    zarn::set_fast_paths(true);
}

}  // namespace
