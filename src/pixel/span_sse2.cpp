// SSE2 span loops: the vector loops of span_simd_kernels.inc on 16-byte vectors.
#include "pixel/span_simd.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <type_traits>

#include "state/dispatch.h"
#include "state/layout.h"
#include "state/wrap.h"

#define ZARN_SIMD_TARGET __attribute__((target("sse2")))

namespace zarn {
namespace {

struct V {
    using T = __m128i;
    static constexpr int kBytes = 16;
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    ZARN_V T load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    ZARN_V void store(uint8_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    ZARN_V T zero() { return _mm_setzero_si128(); }
    ZARN_V T set1_32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    ZARN_V T set1_16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    ZARN_V T add16(T a, T b) { return _mm_add_epi16(a, b); }
    ZARN_V T sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    ZARN_V T mullo16(T a, T b) { return _mm_mullo_epi16(a, b); }
    ZARN_V T min16(T a, T b) { return _mm_min_epi16(a, b); }
    ZARN_V T max16(T a, T b) { return _mm_max_epi16(a, b); }
    template <int N>
    ZARN_V T srli16(T a) { return _mm_srli_epi16(a, N); }
    template <int N>
    ZARN_V T slli16(T a) { return _mm_slli_epi16(a, N); }
    ZARN_V T and_(T a, T b) { return _mm_and_si128(a, b); }
    ZARN_V T or_(T a, T b) { return _mm_or_si128(a, b); }
    ZARN_V T xor_(T a, T b) { return _mm_xor_si128(a, b); }
    ZARN_V T unpacklo8(T a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
    ZARN_V T unpackhi8(T a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
    ZARN_V T packus16(T a, T b) { return _mm_packus_epi16(a, b); }
#undef ZARN_V
};

#include "pixel/span_simd_kernels.inc"

}  // namespace

SpanFn span_fn_sse2(int32_t type, OpKind op) noexcept { return kSimdSpanTable[layout_slot(type)][static_cast<int>(op)]; }
RectFn rect_fn_sse2(int32_t type, OpKind op) noexcept { return kSimdRectTable[layout_slot(type)][static_cast<int>(op)]; }

}  // namespace zarn

#else

namespace zarn {
SpanFn span_fn_sse2(int32_t, OpKind) noexcept { return nullptr; }
RectFn rect_fn_sse2(int32_t, OpKind) noexcept { return nullptr; }
}  // namespace zarn

#endif
