#include "state/state.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace zarn {

constinit LibraryState g_state{};

int32_t cpu_has_mmx() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
    return (edx >> 23) & 1u;
#else
    return 0;
#endif
}

// Entry k is the largest integer whose square does not exceed 16384^2 - (k+1)^2.
// The integer square root gives exactly what a double-precision sqrt would,
// for these operands, without floating point.
void build_circle_table(int32_t* table) noexcept {
    constexpr uint32_t one_sq = static_cast<uint32_t>(kCircleOne) * kCircleOne;
    uint32_t root = kCircleOne;  // the roots never increase with k
    for (uint32_t i = 1; i <= static_cast<uint32_t>(kCircleTableSize); ++i) {
        const uint32_t target = one_sq - i * i;
        while (root * root > target) --root;
        table[i - 1] = static_cast<int32_t>(root);
    }
}

void init_lib() noexcept {
    g_state.mmx_enabled = cpu_has_mmx();
    build_circle_table(g_state.circle_table);
}

}  // namespace zarn
