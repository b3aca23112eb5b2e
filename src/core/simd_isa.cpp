// The instruction-set switch and the processor queries.
#include "core/simd_isa.h"

#include <atomic>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace zarn {

namespace {
bool ask_mmx() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
    return (edx >> 23) & 1u;
#else
    return 0;
#endif
}

bool ask_sse2() noexcept {
#if defined(__x86_64__)
    return true;  // part of the x86-64 baseline
#elif defined(__wasm_simd128__)
    return true;  // a SIMD128 module: the SSE2 loops through emscripten's mapping
#elif defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && ((edx >> 26) & 1u);
#else
    return false;
#endif
}

// AVX2 needs the instruction set (leaf 7, EBX bit 5) and an operating system
// that saves the 256-bit registers (OSXSAVE, then XCR0 bits 1 and 2).
bool ask_avx2() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !((ecx >> 27) & 1u)) return false;
    unsigned xcr0_lo = 0, xcr0_hi = 0;
    __asm__ volatile("xgetbv" : "=a"(xcr0_lo), "=d"(xcr0_hi) : "c"(0));
    if ((xcr0_lo & 6u) != 6u) return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    return (ebx >> 5) & 1u;
#else
    return false;
#endif
}

// The processor's answer, asked once: cpuid and xgetbv trap to the
// hypervisor in a virtual machine (about 7 us each on the test machine), and
// every context, ZARN_Init_Lib and every switch of the loops asks. Threads
// asking at once store the same answer; the relaxed atomic makes that defined.
template <bool (*Ask)() noexcept>
bool asked_once() noexcept {
    static constinit std::atomic<int8_t> answer{-1};
    int8_t a = answer.load(std::memory_order_relaxed);
    if (a < 0) {
        a = Ask() ? 1 : 0;
        answer.store(a, std::memory_order_relaxed);
    }
    return a != 0;
}
}  // namespace

int32_t cpu_has_mmx() noexcept { return asked_once<ask_mmx>() ? 1 : 0; }
bool cpu_has_sse2() noexcept { return asked_once<ask_sse2>(); }
bool cpu_has_avx2() noexcept { return asked_once<ask_avx2>(); }

namespace {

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

namespace detail {

constinit std::atomic<SimdIsa> g_simd_isa{SimdIsa::Unknown};

SimdIsa choose_simd_isa() noexcept {
    const SimdIsa isa = best_isa();
    g_simd_isa.store(isa, std::memory_order_relaxed);
    return isa;
}

}  // namespace detail

void set_fast_paths(bool on) noexcept {
    detail::g_simd_isa.store(on ? best_isa() : SimdIsa::Plain, std::memory_order_relaxed);
}

bool fast_paths() noexcept { return simd_isa() != SimdIsa::Plain; }

void set_fast_path_limit_sse2() noexcept {
    if (simd_isa() == SimdIsa::Avx2) detail::g_simd_isa.store(SimdIsa::Sse2, std::memory_order_relaxed);
}

}  // namespace zarn
