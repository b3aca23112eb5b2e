// SSE2 blit rows: the loops of blit_simd_kernels.inc on core/vec_sse2.h.
#include "blit/blit_rows.h"

#if (defined(__i386__) || defined(__x86_64__) || defined(__wasm_simd128__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <array>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/wrap.h"
#include "zarn.h"

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "core/vec32_pixels.inc"
#include "blit/blit_simd_kernels.inc"

}  // namespace

BlitRowFn blit_row_sse2(std::size_t dest_slot, std::size_t source_column) noexcept {
    return kSimdBlitRows[dest_slot][source_column];
}

}  // namespace zarn

#else

namespace zarn {
BlitRowFn blit_row_sse2(std::size_t, std::size_t) noexcept { return nullptr; }
}  // namespace zarn

#endif
