// AVX2 textured rows: the loops of texel_simd_kernels.inc on eight 32-bit lanes.
#include "poly/texel_rows.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include "state/layout.h"
#include "state/wrap.h"

namespace zarn {
namespace {

#include "blit/vec32_avx2.h"

// vec32_avx2.h's V with what the texel offsets need.
struct TexelV : V {
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    template <int N>
    ZARN_V T srai(T a) { return _mm256_srai_epi32(a, N); }
    ZARN_V T mullo(T a, T b) { return _mm256_mullo_epi32(a, b); }
    ZARN_V T equal(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
    ZARN_V int word(const uint8_t* p) {
        int w;
        __builtin_memcpy(&w, p, 4);
        return w;
    }
    // The three bytes at src + at[k] in lane k, in address order.
    ZARN_V int bytes3(const uint8_t* p) {
        uint16_t w;
        __builtin_memcpy(&w, p, 2);
        return w | p[2] << 16;
    }
    ZARN_V T fetch24(const uint8_t* src, const int32_t* at) {
        return _mm256_setr_epi32(bytes3(src + at[0]), bytes3(src + at[1]), bytes3(src + at[2]), bytes3(src + at[3]),
                                 bytes3(src + at[4]), bytes3(src + at[5]), bytes3(src + at[6]), bytes3(src + at[7]));
    }
    // The four bytes at src + at[k] in lane k.
    ZARN_V T fetch32(const uint8_t* src, const int32_t* at) {
        return _mm256_setr_epi32(word(src + at[0]), word(src + at[1]), word(src + at[2]), word(src + at[3]),
                                 word(src + at[4]), word(src + at[5]), word(src + at[6]), word(src + at[7]));
    }
#undef ZARN_V
};

#include "poly/texel_simd_kernels.inc"

}  // namespace

TexelRowFn<2> textured_copy_row_avx2(int32_t dest_type, bool keyed) noexcept { return simd_copy_row(dest_type, keyed); }

}  // namespace zarn

#else

namespace zarn {
TexelRowFn<2> textured_copy_row_avx2(int32_t, bool) noexcept { return nullptr; }
}  // namespace zarn

#endif
