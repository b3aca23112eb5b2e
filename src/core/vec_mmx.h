/* SPDX-License-Identifier: MIT */
// The 64-bit MMX vector of the effect blits' MMX loops (blit/effect_mmx.cpp,
// the only file built with MMX enabled, which includes this after
// <mmintrin.h>). Not an instruction set of core/simd_sets.h: the effect blits
// have their own public switch, ZARN_SetMMXState.
#pragma once

#include <cstring>

namespace zarn {

struct Mmx {
    using T = __m64;
    static T load(const void* p) noexcept {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void store(void* p, T v) noexcept { std::memcpy(p, &v, sizeof v); }
    // The value in an MMX register, with no instruction of its own: a bare
    // 64-bit copy would otherwise be carried out as two 32-bit integer moves.
    static T in_register(T v) noexcept {
        __asm__ volatile("" : "+y"(v));
        return v;
    }
    static T adds8u(T a, T b) noexcept { return _mm_adds_pu8(a, b); }  // min(a + b, 255) per byte
    static T subs8u(T a, T b) noexcept { return _mm_subs_pu8(a, b); }  // max(a - b, 0) per byte
    // Hands the MMX registers back to floating point (emms).
    static void empty() noexcept { _mm_empty(); }
};

}  // namespace zarn
