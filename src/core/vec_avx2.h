/* SPDX-License-Identifier: MIT */
// The vector type V on 32-byte AVX2 vectors, for every vector kernel: 16-bit
// lanes for the span operators, 32-bit lanes for the blit and gradient rows.
// Included only by the set's unit src/sets/avx2.cpp, inside its unnamed
// namespace, after <immintrin.h>; every function carries the target and is always inlined, so
// nothing here is compiled for the rest of the library.
#pragma once

#define ZARN_SIMD_TARGET __attribute__((target("avx2")))
// Helpers of the vector kernels: the target, and always inlined into them.
#define ZARN_SIMD_INLINE ZARN_SIMD_TARGET inline __attribute__((always_inline))

struct V {
    using T = __m256i;
    static constexpr int kBytes = 32;
    static constexpr int kLanes = 8;  // 32-bit lanes
    // Bytes read by load_rgb24 for its kLanes pixels.
    static constexpr int kRgb24LoadBytes = 24;
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    ZARN_V T load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
    ZARN_V void store(uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    ZARN_V T set1_32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    ZARN_V T add32(T a, T b) { return _mm256_add_epi32(a, b); }
    ZARN_V T and_(T a, T b) { return _mm256_and_si256(a, b); }
    ZARN_V T or_(T a, T b) { return _mm256_or_si256(a, b); }
    template <int N>
    ZARN_V T srli32(T a) {
        return _mm256_srli_epi32(a, N);
    }
    template <int N>
    ZARN_V T slli32(T a) {
        return _mm256_slli_epi32(a, N);
    }
    // Lanes base, base + step, base + 2 step, ... (wrapping).
    ZARN_V T ramp(uint32_t base, uint32_t step) {
        return _mm256_add_epi32(
            _mm256_set1_epi32(static_cast<int>(base)),
            _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(step)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    }
    // The first and the second half of the 16-bit lanes, zero-extended.
    ZARN_V T widen16_lo(T a) { return _mm256_cvtepu16_epi32(_mm256_castsi256_si128(a)); }
    ZARN_V T widen16_hi(T a) { return _mm256_cvtepu16_epi32(_mm256_extracti128_si256(a, 1)); }
    // Lanes below 65536 of a then b, as 16-bit lanes in order (the pack works
    // within 128-bit halves; the permute puts the quarters back in order).
    ZARN_V T pack16(T a, T b) { return _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8); }
    // kLanes 3-byte pixels, each lane its three bytes in address order, top
    // byte 0: bytes 0-11 from the first 16 bytes, 12-23 from the 16 at p + 8.
    ZARN_V T load_rgb24(const uint8_t* p) {
        const T x = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 8), reinterpret_cast<const __m128i*>(p));
        const T spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
        return _mm256_shuffle_epi8(x, spread);
    }
    // The low three bytes of each lane to 3 * kLanes bytes from p, exactly:
    // each half packed into its first 12 bytes, the six 4-byte groups joined.
    ZARN_V void store_rgb24(uint8_t* p, T v) {
        const T squeeze = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                           0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
        const T out =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, squeeze), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(out));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(out, 1));
    }
    // Arithmetic shift, low 32 bits of products, comparison and selection on
    // 32-bit lanes.
    template <int N>
    ZARN_V T srai32(T a) {
        return _mm256_srai_epi32(a, N);
    }
    // Byte From of each 32-bit lane moved to byte To, the other bytes 0: one shuffle.
    template <int From, int To>
    ZARN_V T move_byte32(T a) {
        constexpr uint32_t kZeros = 0x80808080u & ~(0xFFu << (8 * To));
        const auto pick = [](int lane) {
            return static_cast<int>(kZeros | static_cast<uint32_t>(4 * lane + From) << (8 * To));
        };
        return _mm256_shuffle_epi8(
            a, _mm256_setr_epi32(pick(0), pick(1), pick(2), pick(3), pick(0), pick(1), pick(2), pick(3)));
    }
    ZARN_V T mullo32(T a, T b) { return _mm256_mullo_epi32(a, b); }
    ZARN_V T equal32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return _mm256_setr_epi32(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]); }
    // Trait: window fetches, with the members they use (window_lanes down to
    // lane4 below). Texels picked out of contiguous windows of the source by
    // each lane's byte offset `relative` to its window (window_lanes(bytes)
    // lanes share a window of window_bytes(bytes) bytes): one load and one
    // shuffle for what would be a load per texel.
    static constexpr bool kWindowFetch = true;
    // Wide: groups of 4 lanes for every size, which lets each lane step
    // further through the same window (pick32_pair, pick16_pair).
    static constexpr int window_lanes(int bytes, bool wide) { return bytes == 3 || wide ? 4 : 8; }
    static constexpr int window_bytes(int bytes) { return bytes == 4 ? 32 : 16; }
    // 4-byte texels; each relative offset a multiple of 4.
    ZARN_V T pick32(const uint8_t* window, T relative) {
        return _mm256_permutevar8x32_epi32(load(window), _mm256_srli_epi32(relative, 2));
    }
    // 3-byte texels in address order, top byte 0: lanes 0-3 from window_lo,
    // lanes 4-7 from window_hi. Each lane's control is its relative offset r
    // as bytes r, r + 1, r + 2 and one with the top bit set, which gives 0.
    ZARN_V T pick24(const uint8_t* window_lo, const uint8_t* window_hi, T relative) {
        const T spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12,  //
                                          0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
        const T control = _mm256_add_epi32(_mm256_shuffle_epi8(relative, spread), _mm256_set1_epi32(0x80020100));
        const T window = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(window_hi),
                                             reinterpret_cast<const __m128i*>(window_lo));
        return _mm256_shuffle_epi8(window, control);
    }
    // 2-byte texels, lane k's in 16-bit lane k of the result (the upper half unspecified).
    ZARN_V T pick16(const uint8_t* window, T relative) {
        const T spread = _mm256_setr_epi8(0, 0, -1, -1, 4, 4, -1, -1, 8, 8, -1, -1, 12, 12, -1, -1,  //
                                          0, 0, -1, -1, 4, 4, -1, -1, 8, 8, -1, -1, 12, 12, -1, -1);
        const T control = _mm256_add_epi32(_mm256_shuffle_epi8(relative, spread), _mm256_set1_epi32(0x0100));
        const __m128i packed = _mm_packus_epi32(_mm256_castsi256_si128(control), _mm256_extracti128_si256(control, 1));
        return _mm256_castsi128_si256(
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(window)), packed));
    }
    // pick32 and pick16 for groups of 4 lanes: lanes 0-3 from window_lo,
    // lanes 4-7 from window_hi.
    ZARN_V T pick32_pair(const uint8_t* window_lo, const uint8_t* window_hi, T relative) {
        const T index = _mm256_srli_epi32(relative, 2);
        return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(load(window_lo), index),
                                  _mm256_permutevar8x32_epi32(load(window_hi), index), 0xF0);
    }
    ZARN_V T pick16_pair(const uint8_t* window_lo, const uint8_t* window_hi, T relative) {
        const T spread = _mm256_setr_epi8(0, 0, -1, -1, 4, 4, -1, -1, 8, 8, -1, -1, 12, 12, -1, -1,  //
                                          0, 0, -1, -1, 4, 4, -1, -1, 8, 8, -1, -1, 12, 12, -1, -1);
        const T control = _mm256_add_epi32(_mm256_shuffle_epi8(relative, spread), _mm256_set1_epi32(0x0100));
        // Each half's four controls in its first 8 bytes, picked from its own window.
        const T picked = _mm256_shuffle_epi8(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(window_hi),
                                                                 reinterpret_cast<const __m128i*>(window_lo)),
                                             _mm256_packus_epi32(control, control));
        return _mm256_permute4x64_epi64(picked, 0x08);
    }
    ZARN_V T sub32(T a, T b) { return _mm256_sub_epi32(a, b); }
    ZARN_V T min32(T a, T b) { return _mm256_min_epi32(a, b); }
    // Lanes 0-3 a, lanes 4-7 b.
    ZARN_V T set_halves32(int32_t a, int32_t b) { return _mm256_setr_epi32(a, a, a, a, b, b, b, b); }
    // Every lane of each group of Group lanes (8 or 4) its group's lane Lead.
    template <int Group, int Lead>
    ZARN_V T spread_lane(T a) {
        if constexpr (Group == 8)
            return _mm256_permutevar8x32_epi32(a, _mm256_set1_epi32(Lead));
        else
            return _mm256_shuffle_epi32(a, Lead * 0x55);
    }
    ZARN_V int32_t lane0(T a) { return _mm256_cvtsi256_si32(a); }
    ZARN_V int32_t lane4(T a) { return _mm_cvtsi128_si32(_mm256_extracti128_si256(a, 1)); }
    // 16-bit lanes.
    ZARN_V T zero() { return _mm256_setzero_si256(); }
    ZARN_V T set1_16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    ZARN_V T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    ZARN_V T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    ZARN_V T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    ZARN_V T mulhi16u(T a, T b) { return _mm256_mulhi_epu16(a, b); }  // high halves of unsigned products
    ZARN_V T subs16u(T a, T b) { return _mm256_subs_epu16(a, b); }    // unsigned saturating
    ZARN_V T equal16(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    template <int N>
    ZARN_V T srli16(T a) {
        return _mm256_srli_epi16(a, N);
    }
    template <int N>
    ZARN_V T slli16(T a) {
        return _mm256_slli_epi16(a, N);
    }
    ZARN_V T andnot(T a, T b) { return _mm256_andnot_si256(a, b); }  // (NOT a) AND b
    ZARN_V T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
    // Unpacking and packing work within each 128-bit half; a pack of the two
    // unpacked halves restores the original byte order.
    ZARN_V T unpacklo8(T a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
    ZARN_V T unpackhi8(T a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
    ZARN_V T packus16(T a, T b) { return _mm256_packus_epi16(a, b); }
    // Byte lanes: wrapping and unsigned saturating sums and differences.
    ZARN_V T add8(T a, T b) { return _mm256_add_epi8(a, b); }
    ZARN_V T adds8u(T a, T b) { return _mm256_adds_epu8(a, b); }
    ZARN_V T subs8u(T a, T b) { return _mm256_subs_epu8(a, b); }
    // kLanes 16-bit pixels in the first kLanes 16-bit lanes (the others
    // unspecified): exactly the 2 * kLanes bytes at p read or written, or the
    // two bytes at src + at[k] for lane k.
    ZARN_V T load_half(const uint8_t* p) {
        return _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    ZARN_V void store_half(uint8_t* p, T v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
    }
    ZARN_V T gather16(const uint8_t* src, const int32_t* at) {
        const auto word = [](const uint8_t* q) {
            uint16_t w;
            __builtin_memcpy(&w, q, 2);
            return static_cast<int>(w);
        };
        __m128i t = _mm_cvtsi32_si128(word(src + at[0]));
        t = _mm_insert_epi16(t, word(src + at[1]), 1);
        t = _mm_insert_epi16(t, word(src + at[2]), 2);
        t = _mm_insert_epi16(t, word(src + at[3]), 3);
        t = _mm_insert_epi16(t, word(src + at[4]), 4);
        t = _mm_insert_epi16(t, word(src + at[5]), 5);
        t = _mm_insert_epi16(t, word(src + at[6]), 6);
        return _mm256_castsi128_si256(_mm_insert_epi16(t, word(src + at[7]), 7));
    }
#undef ZARN_V
};
