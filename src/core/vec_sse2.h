/* SPDX-License-Identifier: MIT */
// The vector type V on 16-byte SSE2 vectors, for every vector kernel: 16-bit
// lanes for the span operators, 32-bit lanes for the blit and gradient rows.
// Included only by the set's unit src/sets/sse2.cpp, inside its unnamed
// namespace, after <immintrin.h>; every function carries the target and is always inlined, so
// nothing here is compiled for the rest of the library.
#pragma once

#define ZARN_SIMD_TARGET __attribute__((target("sse2")))
// Helpers of the vector kernels: the target, and always inlined into them.
#define ZARN_SIMD_INLINE ZARN_SIMD_TARGET inline __attribute__((always_inline))

struct V {
    using T = __m128i;
    static constexpr int kBytes = 16;
    static constexpr int kLanes = 4;  // 32-bit lanes
    // Bytes read by load_rgb24 for its kLanes pixels.
    static constexpr int kRgb24LoadBytes = 16;
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    ZARN_V T load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    ZARN_V void store(uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    ZARN_V T set1_32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    ZARN_V T add32(T a, T b) { return _mm_add_epi32(a, b); }
    ZARN_V T and_(T a, T b) { return _mm_and_si128(a, b); }
    ZARN_V T or_(T a, T b) { return _mm_or_si128(a, b); }
    template <int N>
    ZARN_V T srli32(T a) {
        return _mm_srli_epi32(a, N);
    }
    template <int N>
    ZARN_V T slli32(T a) {
        return _mm_slli_epi32(a, N);
    }
    // Byte From of each 32-bit lane moved to byte To, the other bytes 0.
    template <int From, int To>
    ZARN_V T move_byte32(T a) {
        const T moved = From > To ? _mm_srli_epi32(a, 8 * (From - To)) : _mm_slli_epi32(a, 8 * (To - From));
        return _mm_and_si128(moved, _mm_set1_epi32(static_cast<int>(0xFFu << (8 * To))));
    }
    // Lanes base, base + step, base + 2 step, ... (wrapping).
    ZARN_V T ramp(uint32_t base, uint32_t step) {
        return _mm_add_epi32(
            _mm_set1_epi32(static_cast<int>(base)),
            _mm_set_epi32(static_cast<int>(3 * step), static_cast<int>(2 * step), static_cast<int>(step), 0));
    }
    // The first and the second half of the 16-bit lanes, zero-extended.
    ZARN_V T widen16_lo(T a) { return _mm_unpacklo_epi16(a, _mm_setzero_si128()); }
    ZARN_V T widen16_hi(T a) { return _mm_unpackhi_epi16(a, _mm_setzero_si128()); }
    // Lanes below 65536 of a then b, as 16-bit lanes in order: sign-extended
    // first so that the signed saturating pack keeps every value.
    ZARN_V T pack16(T a, T b) {
        return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    }
    // kLanes 3-byte pixels, each lane its three bytes in address order, top byte 0.
    ZARN_V T load_rgb24(const uint8_t* p) {
        const T x = load(p);
        const T ab = _mm_unpacklo_epi32(x, _mm_srli_si128(x, 3));
        const T cd = _mm_unpacklo_epi32(_mm_srli_si128(x, 6), _mm_srli_si128(x, 9));
        return _mm_and_si128(_mm_unpacklo_epi64(ab, cd), _mm_set1_epi32(0xFFFFFF));
    }
    // The low three bytes of each lane to 3 * kLanes bytes from p, exactly.
    ZARN_V void store_rgb24(uint8_t* p, T v) {
        const T m = _mm_set_epi32(0, 0, 0, 0xFFFFFF);
        T out = _mm_and_si128(v, m);
        out = _mm_or_si128(out, _mm_srli_si128(_mm_and_si128(v, _mm_slli_si128(m, 4)), 1));
        out = _mm_or_si128(out, _mm_srli_si128(_mm_and_si128(v, _mm_slli_si128(m, 8)), 2));
        out = _mm_or_si128(out, _mm_srli_si128(_mm_and_si128(v, _mm_slli_si128(m, 12)), 3));
        _mm_storel_epi64(reinterpret_cast<T*>(p), out);
        const int last = _mm_cvtsi128_si32(_mm_srli_si128(out, 8));
        __builtin_memcpy(p + 8, &last, 4);
    }
    // Arithmetic shift, low 32 bits of products (the same signed or not: the
    // even lanes' and the odd lanes' 64-bit products, interleaved again),
    // comparison and selection on 32-bit lanes.
    template <int N>
    ZARN_V T srai32(T a) {
        return _mm_srai_epi32(a, N);
    }
    ZARN_V T mullo32(T a, T b) {
        const T even = _mm_mul_epu32(a, b);
        const T odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
    }
    ZARN_V T equal32(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return _mm_setr_epi32(t[0], t[1], t[2], t[3]); }
    // Trait: no window fetches (no variable shuffle before SSSE3), so the
    // texel rows read texels one by one.
    static constexpr bool kWindowFetch = false;
    // 16-bit lanes.
    ZARN_V T zero() { return _mm_setzero_si128(); }
    ZARN_V T set1_16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    ZARN_V T add16(T a, T b) { return _mm_add_epi16(a, b); }
    ZARN_V T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    ZARN_V T mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    ZARN_V T mulhi16u(T a, T b) { return _mm_mulhi_epu16(a, b); }  // high halves of unsigned products
    ZARN_V T subs16u(T a, T b) { return _mm_subs_epu16(a, b); }    // unsigned saturating
    ZARN_V T equal16(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    template <int N>
    ZARN_V T srli16(T a) {
        return _mm_srli_epi16(a, N);
    }
    template <int N>
    ZARN_V T slli16(T a) {
        return _mm_slli_epi16(a, N);
    }
    ZARN_V T andnot(T a, T b) { return _mm_andnot_si128(a, b); }  // (NOT a) AND b
    ZARN_V T xor_(T a, T b) { return _mm_xor_si128(a, b); }
    ZARN_V T unpacklo8(T a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
    ZARN_V T unpackhi8(T a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
    ZARN_V T packus16(T a, T b) { return _mm_packus_epi16(a, b); }
    // Byte lanes: wrapping and unsigned saturating sums and differences.
    ZARN_V T add8(T a, T b) { return _mm_add_epi8(a, b); }
    ZARN_V T adds8u(T a, T b) { return _mm_adds_epu8(a, b); }
    ZARN_V T subs8u(T a, T b) { return _mm_subs_epu8(a, b); }
    // kLanes 16-bit pixels in the first kLanes 16-bit lanes (the others
    // unspecified): exactly the 2 * kLanes bytes at p read or written, or the
    // two bytes at src + at[k] for lane k.
    ZARN_V T load_half(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const T*>(p)); }
    ZARN_V void store_half(uint8_t* p, T v) { _mm_storel_epi64(reinterpret_cast<T*>(p), v); }
    ZARN_V T gather16(const uint8_t* src, const int32_t* at) {
        const auto word = [](const uint8_t* q) {
            uint16_t w;
            __builtin_memcpy(&w, q, 2);
            return static_cast<int>(w);
        };
        T t = _mm_cvtsi32_si128(word(src + at[0]));
        t = _mm_insert_epi16(t, word(src + at[1]), 1);
        t = _mm_insert_epi16(t, word(src + at[2]), 2);
        return _mm_insert_epi16(t, word(src + at[3]), 3);
    }
#undef ZARN_V
};
