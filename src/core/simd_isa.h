/* SPDX-License-Identifier: MIT */
// The instruction-set switch. Every vector set of the build (the list in
// core/simd_sets.h) is one SimdSet: its name, whether the processor has it,
// and the constant tables of every kernel family, stamped by the set's own
// translation unit (src/sets/<name>.cpp). The switch holds one of them, or
// none for the plain loops, chosen on first use from the processor; tests
// and hosts of the internals can point it at any set of the list. A vector
// entry gives exactly the bytes of the plain entry it replaces.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zarn {

// The vector tables of one set, a struct per family, each defined by its
// family (pixel/span_simd.h, pixel/gradient.h, blit/blit_rows.h,
// poly/texel_rows.h) so that the core names none of their types.
struct SimdSpanTables;
struct SimdGradientTables;
struct SimdBlitTables;
struct SimdTexelTables;

struct SimdSet {
    const char* name;            // lower case, as in the list: "avx2", "sse2"
    bool (*present)() noexcept;  // whether this processor runs it
    const SimdSpanTables* span;
    const SimdGradientTables* gradient;
    const SimdBlitTables* blit;
    const SimdTexelTables* texel;
};

// The sets of the build, one object each (defined by its unit).
namespace sets {
#define ZARN_SIMD_SET(name) extern const SimdSet name;
#include "core/simd_sets.h"
#undef ZARN_SIMD_SET
}  // namespace sets

// How many sets the build has.
inline constexpr int kSimdSetCount = 0
#define ZARN_SIMD_SET(name) +1
#include "core/simd_sets.h"
#undef ZARN_SIMD_SET
    ;

// The sets of the build, best first: the processor's choice is the first it
// has. Empty in a build without vector loops (-DZARN_FAST_PATHS=OFF, or a
// processor family with no set in the list).
std::span<const SimdSet* const> simd_sets() noexcept;
// The set of that name in the build, or nullptr.
const SimdSet* find_simd_set(const char* name) noexcept;

namespace detail {
// kUnchosen until first use, so that loading the library runs nothing.
// Threads drawing at once may all make the first choice; they store the same
// value, and a relaxed atomic (a plain load and store) makes that race
// defined.
extern const SimdSet kUnchosen;
extern std::atomic<const SimdSet*> g_simd_set;
const SimdSet* choose_simd_set() noexcept;
}  // namespace detail

// The set every vector table lookup goes by, nullptr for the plain loops.
// Inline, as every call that draws through a vector table asks: after the
// first use it is one load.
inline const SimdSet* simd_set() noexcept {
    const SimdSet* set = detail::g_simd_set.load(std::memory_order_relaxed);
    return set != &detail::kUnchosen ? set : detail::choose_simd_set();
}

// Points the switch at `set` (one of simd_sets()) or, for nullptr, at the
// plain loops. False, leaving the switch alone, where the processor lacks
// the set.
bool use_simd_set(const SimdSet* set) noexcept;
// On: the best set the processor has (the first choice); off: the plain loops.
void set_fast_paths(bool on) noexcept;
bool fast_paths() noexcept;

// MMX, behind the effect blits' MMX loops: 1 or 0 (0 on other architectures).
int32_t cpu_has_mmx() noexcept;
// The processor queries behind the x86 sets' `present` (false elsewhere).
bool cpu_has_sse2() noexcept;
bool cpu_has_avx2() noexcept;

}  // namespace zarn
