/* SPDX-License-Identifier: MIT */
// Wrapping 32-bit arithmetic for the fixed-point rules, which wrap as two's
// complement. Signed overflow is undefined in C++, so every sum and product
// that may leave the 32-bit range goes through these helpers.
#pragma once

#include <cstdint>

namespace zarn {

constexpr int32_t wrap_add(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t wrap_sub(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t wrap_mul(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t wrap_neg(int32_t a) noexcept { return wrap_sub(0, a); }

// Left shift as the hardware does it: bits shifted out are lost.
constexpr int32_t wrap_shl(int32_t a, int shift) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << shift);
}

// Division truncating toward zero; the one quotient that overflows
// (INT32_MIN / -1) wraps to INT32_MIN, and a zero divisor gives 0 so that no
// caller can trap.
constexpr int32_t wrap_div(int32_t a, int32_t b) noexcept {
    if (b == 0) return 0;
    if (b == -1) return wrap_neg(a);
    return a / b;
}

// (to - from) / count in wrapping 32-bit arithmetic, truncated toward zero;
// 0 for a zero count. The step of a run of 8.16 colours, and of any pair of
// values less than 2^31 apart.
constexpr int32_t wrap_step(int32_t from, int32_t to, int32_t count) noexcept {
    return wrap_div(wrap_sub(to, from), count);
}

// Byte offset of (x, y) in a buffer: y * pitch + x * bytes, as a pointer-sized
// signed value so that negative pitches and large buffers both work.
constexpr intptr_t pixel_offset(int32_t x, int32_t y, int32_t pitch, int bytes) noexcept {
    return static_cast<intptr_t>(y) * pitch + static_cast<intptr_t>(x) * bytes;
}

}  // namespace zarn
