// SSE2 textured rows: the loops of texel_simd_kernels.inc on four 32-bit lanes.
#include "poly/texel_rows.h"

#if (defined(__i386__) || defined(__x86_64__) || defined(__wasm_simd128__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "core/vec32_pixels.inc"
#include "poly/texel_simd_kernels.inc"

}  // namespace

// The table comes from the kernels included into the unnamed namespace above, so it is private to
// this file and other files reach it through this function. An entry is nullptr where the mode has
// no vector form.
TexelRowFn<2> textured_row_sse2(int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    return row_entry(kVectorTexturedRows, dest_type, static_cast<std::size_t>(mode), keyed);
}
TexelRowFn<3> shaded_row_sse2(int32_t dest_type, bool keyed) noexcept {
    return row_entry(kVectorShadedRows, dest_type, 0, keyed);
}
TexelRowFn<5> tinted_row_sse2(int32_t dest_type, TintModeKind mode, bool keyed) noexcept {
    return row_entry(kVectorTintedRows, dest_type, static_cast<std::size_t>(mode), keyed);
}

}  // namespace zarn

#else

namespace zarn {
// Where the vector code is not compiled, these keep the same names linking, and nullptr is the
// same answer a missing table entry gives.
TexelRowFn<2> textured_row_sse2(int32_t, TexModeKind, bool) noexcept { return nullptr; }
TexelRowFn<3> shaded_row_sse2(int32_t, bool) noexcept { return nullptr; }
TexelRowFn<5> tinted_row_sse2(int32_t, TintModeKind, bool) noexcept { return nullptr; }
}  // namespace zarn

#endif
