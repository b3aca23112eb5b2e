// Choice between the vector span loops and the plain ones.
#include "pixel/span_simd.h"

#include <atomic>

#include "state/state.h"

namespace zarn {

namespace {

// Decided on first use, so that loading the library runs nothing. Threads
// drawing at once may all decide it; they store the same value, and relaxed
// atomics make that race defined.
constinit std::atomic<SimdIsa> g_span_isa{SimdIsa::Unknown};

SimdIsa best_isa() noexcept {
#if defined(ZARN_PLAIN_ONLY)
    return SimdIsa::Plain;
#else
    if (cpu_has_avx2()) return SimdIsa::Avx2;
    if (cpu_has_sse2()) return SimdIsa::Sse2;
    return SimdIsa::Plain;
#endif
}

}  // namespace

SimdIsa simd_isa() noexcept {
    SimdIsa isa = g_span_isa.load(std::memory_order_relaxed);
    if (isa == SimdIsa::Unknown) {
        isa = best_isa();
        g_span_isa.store(isa, std::memory_order_relaxed);
    }
    return isa;
}

void set_fast_paths(bool on) noexcept { g_span_isa.store(on ? best_isa() : SimdIsa::Plain, std::memory_order_relaxed); }

bool fast_paths() noexcept { return simd_isa() != SimdIsa::Plain; }

void set_fast_path_limit_sse2() noexcept {
    if (simd_isa() == SimdIsa::Avx2) g_span_isa.store(SimdIsa::Sse2, std::memory_order_relaxed);
}

SpanFn span_fn_simd(int32_t type, OpKind op) noexcept { return simd_entry(&span_fn_avx2, &span_fn_sse2, type, op); }

RectFn rect_fn_simd(int32_t type, OpKind op) noexcept { return simd_entry(&rect_fn_avx2, &rect_fn_sse2, type, op); }

}  // namespace zarn
