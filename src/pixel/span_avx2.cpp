// AVX2 span loops: the vector loops of span_simd_kernels.inc on 32-byte vectors.
#include "pixel/span_simd.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <type_traits>

#include "state/dispatch.h"
#include "state/layout.h"
#include "state/wrap.h"

// Lets these functions use AVX2 instructions whatever baseline the rest of the program is built
// for. best_isa() tests the CPU before it picks this set.
#define ZARN_SIMD_TARGET __attribute__((target("avx2")))

namespace zarn {
namespace {

// Must stand before the kernels include below, whose loops are built from these operations.
struct V {
    using T = __m256i;
    static constexpr int kBytes = 32;
// Carries the same target as the loops: a compiler refuses to inline an always_inline function
// into a caller that lacks its instruction set.
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    // Unaligned, because a span may start at any column.
    ZARN_V T load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
    ZARN_V void store(uint8_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    ZARN_V T zero() { return _mm256_setzero_si256(); }
    ZARN_V T set1_32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    ZARN_V T set1_16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    ZARN_V T add16(T a, T b) { return _mm256_add_epi16(a, b); }
    ZARN_V T sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    ZARN_V T mullo16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    // Lanes compare as signed here and in max16, so 0x8000 counts as -32768, not 32768.
    ZARN_V T min16(T a, T b) { return _mm256_min_epi16(a, b); }
    ZARN_V T max16(T a, T b) { return _mm256_max_epi16(a, b); }
    // The count is a template argument because the intrinsic wants a constant. Zeros shift in,
    // even for a negative lane.
    template <int N>
    ZARN_V T srli16(T a) { return _mm256_srli_epi16(a, N); }
    template <int N>
    ZARN_V T slli16(T a) { return _mm256_slli_epi16(a, N); }
    ZARN_V T and_(T a, T b) { return _mm256_and_si256(a, b); }
    ZARN_V T or_(T a, T b) { return _mm256_or_si256(a, b); }
    ZARN_V T xor_(T a, T b) { return _mm256_xor_si256(a, b); }
    // Unpacking and packing work within each 128-bit half; a pack of the two
    // unpacked halves restores the original byte order.
    ZARN_V T unpacklo8(T a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
    ZARN_V T unpackhi8(T a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
    // Reads signed lanes and clamps them to 0..255: 300 becomes 255 and -5 becomes 0.
    ZARN_V T packus16(T a, T b) { return _mm256_packus_epi16(a, b); }
#undef ZARN_V
};

#include "pixel/span_simd_kernels.inc"

}  // namespace

// Neither index is checked here. A nullptr entry means the pair has only the plain loop.
SpanFn span_fn_avx2(int32_t type, OpKind op) noexcept { return kSimdSpanTable[layout_slot(type)][static_cast<int>(op)]; }
RectFn rect_fn_avx2(int32_t type, OpKind op) noexcept { return kSimdRectTable[layout_slot(type)][static_cast<int>(op)]; }

}  // namespace zarn

#else

namespace zarn {
// Keeps both symbols defined in builds without AVX2 code.
SpanFn span_fn_avx2(int32_t, OpKind) noexcept { return nullptr; }
RectFn rect_fn_avx2(int32_t, OpKind) noexcept { return nullptr; }
}  // namespace zarn

#endif
