// The vector type V on 32-byte AVX2 vectors, for every vector kernel: 16-bit
// lanes for the span operators, 32-bit lanes for the blit and gradient rows.
// Included only by *_avx2.cpp files, inside their unnamed namespace, after
// <immintrin.h>; every function carries the target and is always inlined, so
// nothing here is compiled for the rest of the library.
#pragma once

#define ZARN_SIMD_TARGET __attribute__((target("avx2")))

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
    ZARN_V T srli32(T a) { return _mm256_srli_epi32(a, N); }
    template <int N>
    ZARN_V T slli32(T a) { return _mm256_slli_epi32(a, N); }
    // Lanes base, base + step, base + 2 step, ... (wrapping).
    ZARN_V T ramp(uint32_t base, uint32_t step) {
        return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(base)),
                                _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(step)),
                                                   _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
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
        const T out = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, squeeze), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(out));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_extracti128_si256(out, 1));
    }
    // Arithmetic shift, low 32 bits of products, comparison and selection on
    // 32-bit lanes.
    template <int N>
    ZARN_V T srai32(T a) { return _mm256_srai_epi32(a, N); }
    ZARN_V T mullo32(T a, T b) { return _mm256_mullo_epi32(a, b); }
    ZARN_V T equal32(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return _mm256_setr_epi32(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]); }
    // 16-bit lanes.
    ZARN_V T zero() { return _mm256_setzero_si256(); }
    ZARN_V T set1_16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    ZARN_V T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    ZARN_V T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    ZARN_V T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    ZARN_V T min16(T a, T b) { return _mm256_min_epi16(a, b); }
    ZARN_V T max16(T a, T b) { return _mm256_max_epi16(a, b); }
    template <int N>
    ZARN_V T srli16(T a) { return _mm256_srli_epi16(a, N); }
    template <int N>
    ZARN_V T slli16(T a) { return _mm256_slli_epi16(a, N); }
    ZARN_V T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
    // Unpacking and packing work within each 128-bit half; a pack of the two
    // unpacked halves restores the original byte order.
    ZARN_V T unpacklo8(T a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
    ZARN_V T unpackhi8(T a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
    ZARN_V T packus16(T a, T b) { return _mm256_packus_epi16(a, b); }
#undef ZARN_V
};
