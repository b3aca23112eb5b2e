// Choice between the vector span loops and the plain ones.
#include "pixel/span_simd.h"

#include "state/state.h"

namespace zarn {

namespace {

enum class SpanIsa : int8_t { Unknown, Plain, Sse2, Avx2 };

// Decided on first use, so that loading the library runs nothing.
SpanIsa g_span_isa = SpanIsa::Unknown;

SpanIsa best_isa() noexcept {
#if defined(ZARN_PLAIN_ONLY)
    return SpanIsa::Plain;
#else
    if (cpu_has_avx2()) return SpanIsa::Avx2;
    if (cpu_has_sse2()) return SpanIsa::Sse2;
    return SpanIsa::Plain;
#endif
}

SpanIsa span_isa() noexcept {
    if (g_span_isa == SpanIsa::Unknown) g_span_isa = best_isa();
    return g_span_isa;
}

}  // namespace

void set_fast_paths(bool on) noexcept { g_span_isa = on ? best_isa() : SpanIsa::Plain; }

bool fast_paths() noexcept { return span_isa() != SpanIsa::Plain; }

void set_fast_path_limit_sse2() noexcept {
    if (span_isa() == SpanIsa::Avx2) g_span_isa = SpanIsa::Sse2;
}

SpanFn span_fn_simd(int32_t type, OpKind op) noexcept {
    switch (span_isa()) {
        case SpanIsa::Avx2: return span_fn_avx2(type, op);
        case SpanIsa::Sse2: return span_fn_sse2(type, op);
        default: return nullptr;
    }
}

RectFn rect_fn_simd(int32_t type, OpKind op) noexcept {
    switch (span_isa()) {
        case SpanIsa::Avx2: return rect_fn_avx2(type, op);
        case SpanIsa::Sse2: return rect_fn_sse2(type, op);
        default: return nullptr;
    }
}

}  // namespace zarn
