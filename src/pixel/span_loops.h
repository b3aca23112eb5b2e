/* SPDX-License-Identifier: MIT */
// The per-(layout, operator) loops behind the pixel and span writers.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/layout.h"
#include "pixel/draw_ops.h"

namespace zarn {

template <class L, class Op>
struct PixelLoop {
    static void run(uint8_t* row, int32_t x, uint32_t value, int32_t alpha) noexcept {
        if constexpr (Op::kWrites) {
            uint8_t* p = L::at(row, x);
            L::store(p, Op::template apply<L>(L::load(p), value & L::kValueMask, alpha));
        }
    }
};

// One pixel at a time: the reference loop, and the loop of the arithmetic
// modes on 3- and 4-byte pixels.
template <class L, class Op>
inline void span_per_pixel(uint8_t* p, int32_t n, uint32_t value, int32_t alpha) noexcept {
    for (int32_t i = 0; i < n; ++i, p += L::kBytes) L::store(p, Op::template apply<L>(L::load(p), value, alpha));
}

// Copy: eight pixels laid out once as a byte pattern and stored a group per
// step (16, 24 or 32 bytes), then the last zero to seven pixels one by one.
template <class L>
inline void span_copy(uint8_t* p, int32_t n, uint32_t value) noexcept {
    constexpr int kGroup = 8;
    uint8_t pattern[kGroup * L::kBytes];
    for (int i = 0; i < kGroup; ++i) L::store(pattern + i * L::kBytes, value);
    for (; n >= kGroup; n -= kGroup, p += sizeof pattern) std::memcpy(p, pattern, sizeof pattern);
    for (; n > 0; --n, p += L::kBytes) L::store(p, value);
}

// 16-bit arithmetic and bitwise modes: two pixels read, computed and written
// as one 32-bit word per step, from x1 whatever its alignment; an odd last
// pixel alone.
template <class L, class Op>
inline void span_pairs16(uint8_t* p, int32_t n, uint32_t value, int32_t alpha) noexcept {
    static_assert(L::kBytes == 2);
    for (; n >= 2; n -= 2, p += 4) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        const uint32_t lo = Op::template apply<L>(w & 0xFFFFu, value, alpha);
        const uint32_t hi = Op::template apply<L>(w >> 16, value, alpha);
        w = (lo & 0xFFFFu) | (hi << 16);
        std::memcpy(p, &w, 4);
    }
    if (n > 0) L::store(p, Op::template apply<L>(L::load(p), value, alpha));
}

template <class L, class Op>
struct SpanLoop {
    static void run(uint8_t* row, int32_t x, int32_t n, uint32_t value, int32_t alpha) noexcept {
        if constexpr (Op::kWrites) {
            uint8_t* p = L::at(row, x);
            value &= L::kValueMask;
            if constexpr (std::is_same_v<Op, CopyOp>)
                span_copy<L>(p, n, value);
            else if constexpr (L::kBytes == 2)
                span_pairs16<L, Op>(p, n, value, alpha);
            else
                span_per_pixel<L, Op>(p, n, value, alpha);
        }
    }
};

}  // namespace zarn
