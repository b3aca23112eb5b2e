// SSE2 textured rows: the loops of texel_simd_kernels.inc on four 32-bit lanes.
#include "poly/texel_rows.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

namespace zarn {
namespace {

#include "state/vec_sse2.h"

// state/vec_sse2.h's V with what the texel offsets need.
struct TexelV : V {
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    template <int N>
    ZARN_V T srai32(T a) { return _mm_srai_epi32(a, N); }
    // The low 32 bits of each lane's product, the same signed or not: the
    // even lanes' and the odd lanes' 64-bit products, interleaved again.
    ZARN_V T mullo(T a, T b) {
        const T even = _mm_mul_epu32(a, b);
        const T odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
    }
    ZARN_V T equal(T a, T b) { return _mm_cmpeq_epi32(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return _mm_setr_epi32(t[0], t[1], t[2], t[3]); }
#undef ZARN_V
};

#include "poly/texel_simd_kernels.inc"

}  // namespace

TexelRowFn<2> textured_copy_row_sse2(int32_t dest_type, bool keyed) noexcept { return simd_copy_row(dest_type, keyed); }

}  // namespace zarn

#else

namespace zarn {
TexelRowFn<2> textured_copy_row_sse2(int32_t, bool) noexcept { return nullptr; }
}  // namespace zarn

#endif
