// SPDX-License-Identifier: MIT
// The instruction-set switch, the list of the build's sets and the processor
// queries.
#include "core/simd_isa.h"

#include <array>
#include <atomic>
#include <cstring>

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

constexpr std::array<const SimdSet*, kSimdSetCount> kSets{{
#define ZARN_SIMD_SET(name) &sets::name,
#include "core/simd_sets.h"
#undef ZARN_SIMD_SET
}};

const SimdSet* best_set() noexcept {
    for (const SimdSet* set : kSets)
        if (set->present()) return set;
    return nullptr;
}

}  // namespace

std::span<const SimdSet* const> simd_sets() noexcept { return kSets; }

const SimdSet* find_simd_set(const char* name) noexcept {
    for (const SimdSet* set : kSets)
        if (std::strcmp(set->name, name) == 0) return set;
    return nullptr;
}

namespace detail {

// Never a choice: only its address is used.
constinit const SimdSet kUnchosen{"unchosen", nullptr, nullptr, nullptr, nullptr, nullptr};
constinit std::atomic<const SimdSet*> g_simd_set{&kUnchosen};

const SimdSet* choose_simd_set() noexcept {
    const SimdSet* set = best_set();
    g_simd_set.store(set, std::memory_order_relaxed);
    return set;
}

}  // namespace detail

bool use_simd_set(const SimdSet* set) noexcept {
    if (set && !set->present()) return false;
    detail::g_simd_set.store(set, std::memory_order_relaxed);
    return true;
}

void set_fast_paths(bool on) noexcept {
    detail::g_simd_set.store(on ? best_set() : nullptr, std::memory_order_relaxed);
}

bool fast_paths() noexcept { return simd_set() != nullptr; }

}  // namespace zarn
