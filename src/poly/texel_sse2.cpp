// SSE2 textured rows: the loops of texel_simd_kernels.inc on four 32-bit lanes.
#include "poly/texel_rows.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "poly/texel_simd_kernels.inc"

}  // namespace

TexelRowFn<2> textured_copy_row_sse2(int32_t dest_type, bool keyed) noexcept { return simd_copy_row(dest_type, keyed); }

}  // namespace zarn

#else

namespace zarn {
TexelRowFn<2> textured_copy_row_sse2(int32_t, bool) noexcept { return nullptr; }
}  // namespace zarn

#endif
