// SSE2 gradient rows: the loops of gradient_simd_kernels.inc on state/vec_sse2.h.
#include "strips/gradient.h"

#if (defined(__i386__) || defined(__x86_64__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <array>

namespace zarn {
namespace {

#include "state/vec_sse2.h"
#include "blit/vec32_pixels.inc"
#include "strips/gradient_simd_kernels.inc"

}  // namespace

GradientRowFn gradient_row_sse2(int slot) noexcept { return kSimdGradientRows[static_cast<std::size_t>(slot)]; }

}  // namespace zarn

#else

namespace zarn {
GradientRowFn gradient_row_sse2(int) noexcept { return nullptr; }
}  // namespace zarn

#endif
