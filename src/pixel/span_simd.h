// The vector span and box loops, chosen by the instruction-set switch of
// core/simd_isa.h. A vector entry gives exactly the bytes of the plain entry
// it replaces.
#pragma once

#include <cstdint>

#include "core/simd_isa.h"
#include "pixel/draw_ops.h"
#include "pixel/span.h"

namespace zarn {

// The vector entry for (type, op), or nullptr where only the plain loop exists
// (no vector code for that pair, or a processor without it).
SpanFn span_fn_simd(int32_t type, OpKind op) noexcept;

// The tables of each instruction set (nullptr where it has no loop, or where
// the build has none).
SpanFn span_fn_sse2(int32_t type, OpKind op) noexcept;
SpanFn span_fn_avx2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_sse2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_avx2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_simd(int32_t type, OpKind op) noexcept;

}  // namespace zarn
