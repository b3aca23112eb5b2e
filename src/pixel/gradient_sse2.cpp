// SSE2 gradient rows: the loops of gradient_simd_kernels.inc on core/vec_sse2.h.
#include "pixel/gradient.h"

#if (defined(__i386__) || defined(__x86_64__) || defined(__wasm_simd128__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <array>

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "core/vec32_pixels.inc"
#include "pixel/gradient_simd_kernels.inc"

}  // namespace

GradientRowFn gradient_row_sse2(int slot) noexcept { return kSimdGradientRows[static_cast<std::size_t>(slot)]; }

}  // namespace zarn

#else

namespace zarn {
GradientRowFn gradient_row_sse2(int) noexcept { return nullptr; }
}  // namespace zarn

#endif
