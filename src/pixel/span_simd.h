/* SPDX-License-Identifier: MIT */
// The vector span and box loops, chosen by the instruction-set switch of
// core/simd_isa.h. A vector entry gives exactly the bytes of the plain entry
// it replaces.
#pragma once

#include <array>
#include <cstdint>

#include "core/dispatch.h"
#include "core/simd_isa.h"
#include "pixel/draw_ops.h"
#include "pixel/span.h"

namespace zarn {

// One set's span and box loops by layout slot and operator, nullptr where
// only the plain loop exists (pixel/span_simd_kernels.inc).
struct SimdSpanTables {
    std::array<std::array<SpanFn, kOpKindCount>, kLayoutSlots> span;
    std::array<std::array<RectFn, kOpKindCount>, kLayoutSlots> rect;
};

// The vector entry for (type, op) of `set`, or nullptr where only the plain
// loop exists (no vector code for that pair, or no set).
SpanFn span_fn_simd(const SimdSet* set, int32_t type, OpKind op) noexcept;
RectFn rect_fn_simd(const SimdSet* set, int32_t type, OpKind op) noexcept;
// The same for the set the switch holds.
SpanFn span_fn_simd(int32_t type, OpKind op) noexcept;
RectFn rect_fn_simd(int32_t type, OpKind op) noexcept;

}  // namespace zarn
