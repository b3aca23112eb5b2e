// AVX2 textured rows: the loops of texel_simd_kernels.inc on eight 32-bit lanes.
#include "poly/texel_rows.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

namespace zarn {
namespace {

#include "state/vec_avx2.h"

// state/vec_avx2.h's V with what the texel offsets need.
struct TexelV : V {
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    template <int N>
    ZARN_V T srai32(T a) { return _mm256_srai_epi32(a, N); }
    ZARN_V T mullo(T a, T b) { return _mm256_mullo_epi32(a, b); }
    ZARN_V T equal(T a, T b) { return _mm256_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return _mm256_setr_epi32(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]); }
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
