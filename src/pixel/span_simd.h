// The vector span loops and the switch that lets tests and hosts of the
// internals run the plain loops instead. A vector entry gives exactly the
// bytes of the plain entry it replaces.
#pragma once

#include <cstdint>

#include "pixel/draw_ops.h"
#include "pixel/span.h"

namespace zarn {

// The vector entry for (type, op), or nullptr where only the plain loop exists
// (no vector code for that pair, or a processor without it).
SpanFn span_fn_simd(int32_t type, OpKind op) noexcept;

// The instruction set every fast path uses: the best the processor has, or
// Plain when the fast paths are off. The blit and gradient loops choose by it
// too, so this one switch governs them all.
enum class SimdIsa : int8_t { Unknown, Plain, Sse2, Avx2 };
SimdIsa simd_isa() noexcept;

// The vector entry of the chosen instruction set, from its table lookup
// avx2(args...) or sse2(args...); nullptr where the plain loops serve.
template <class Fn, class... P, class... A>
Fn simd_entry(Fn (*avx2)(P...) noexcept, Fn (*sse2)(P...) noexcept, A... args) noexcept {
    switch (simd_isa()) {
        case SimdIsa::Avx2: return avx2(args...);
        case SimdIsa::Sse2: return sse2(args...);
        default: return nullptr;
    }
}

// Fast paths are on by default where the processor has them (AVX2, else
// SSE2); off forces the plain loops everywhere.
void set_fast_paths(bool on) noexcept;
bool fast_paths() noexcept;
// Uses SSE2 even where AVX2 exists, so that tests can compare both.
void set_fast_path_limit_sse2() noexcept;

// The tables of each instruction set (nullptr where it has no loop, or where
// the build has none).
SpanFn span_fn_sse2(int32_t type, OpKind op) noexcept;
SpanFn span_fn_avx2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_sse2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_avx2(int32_t type, OpKind op) noexcept;
RectFn rect_fn_simd(int32_t type, OpKind op) noexcept;

}  // namespace zarn
