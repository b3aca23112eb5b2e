// SSE2 span loops: the vector loops of span_simd_kernels.inc on 16-byte vectors.
#include "pixel/span_simd.h"

#if (defined(__i386__) || defined(__x86_64__) || defined(__wasm_simd128__)) && !defined(ZARN_PLAIN_ONLY)
#include <immintrin.h>

#include <type_traits>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/wrap.h"
#include "pixel/span_loops.h"

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "pixel/span_simd_kernels.inc"

}  // namespace

// The tables have the same names as in the AVX2 source, but each sits in an unnamed namespace, so
// the two sets never clash at link time.
SpanFn span_fn_sse2(int32_t type, OpKind op) noexcept { return kSimdSpanTable[layout_slot(type)][static_cast<int>(op)]; }
RectFn rect_fn_sse2(int32_t type, OpKind op) noexcept { return kSimdRectTable[layout_slot(type)][static_cast<int>(op)]; }

}  // namespace zarn

#else

namespace zarn {
// Without SSE2 code every lookup gives nullptr, the same answer as a pair that has only the plain
// loop.
SpanFn span_fn_sse2(int32_t, OpKind) noexcept { return nullptr; }
RectFn rect_fn_sse2(int32_t, OpKind) noexcept { return nullptr; }
}  // namespace zarn

#endif
