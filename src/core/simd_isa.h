// The instruction-set switch: one choice, made on first use, that every
// vector table (spans, boxes, blits, gradient rows, texel rows) goes by, and
// that tests and hosts of the internals can turn off to run the plain loops.
// A vector entry gives exactly the bytes of the plain entry it replaces.
#pragma once

#include <atomic>
#include <cstdint>

namespace zarn {

// The instruction set every fast path uses: the best the processor has, or
// Plain when the fast paths are off.
enum class SimdIsa : int8_t { Unknown, Plain, Sse2, Avx2 };

namespace detail {
// Unknown until first use, so that loading the library runs nothing. Threads
// drawing at once may all make the first choice; they store the same value,
// and a relaxed atomic (a plain load and store) makes that race defined.
extern std::atomic<SimdIsa> g_simd_isa;
SimdIsa choose_simd_isa() noexcept;
}  // namespace detail

// Inline, as every call that draws through a vector table asks: after the
// first use it is one load.
inline SimdIsa simd_isa() noexcept {
    const SimdIsa isa = detail::g_simd_isa.load(std::memory_order_relaxed);
    return isa != SimdIsa::Unknown ? isa : detail::choose_simd_isa();
}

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

// The vector entry of the chosen instruction set where it has one, else the
// plain one, plain(args...).
template <class Fn, class... P, class... A>
Fn fast_or_plain(Fn (*avx2)(P...) noexcept, Fn (*sse2)(P...) noexcept, Fn (*plain)(P...) noexcept, A... args) noexcept {
    const Fn fast = simd_entry(avx2, sse2, args...);
    return fast ? fast : plain(args...);
}

// Fast paths are on by default where the processor has them (AVX2, else
// SSE2); off forces the plain loops everywhere.
void set_fast_paths(bool on) noexcept;
bool fast_paths() noexcept;
// Uses SSE2 even where AVX2 exists, so that tests can compare both.
void set_fast_path_limit_sse2() noexcept;

// MMX, behind the effect blits' MMX loops: 1 or 0 (0 on other architectures).
int32_t cpu_has_mmx() noexcept;
// Vector extensions behind the fast paths (false on other architectures).
bool cpu_has_sse2() noexcept;
bool cpu_has_avx2() noexcept;

}  // namespace zarn
