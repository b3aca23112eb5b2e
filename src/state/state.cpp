// SPDX-License-Identifier: MIT
#include "state/state.h"

#include <array>
#include <cstring>
#include <new>

#include "core/simd_isa.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zarn {

constinit LibraryState g_state{};

#if defined(_WIN32)
constinit unsigned long g_tls_slot = kNoTlsSlot;
static_assert(kNoTlsSlot == TLS_OUT_OF_INDEXES);

LibraryState* current_context_slot(unsigned long slot) noexcept {
    return static_cast<LibraryState*>(TlsGetValue(slot));
}

namespace {
// The slot, allocated once by whichever thread asks first; a thread that
// loses the race gives its own back.
unsigned long context_slot() noexcept {
    unsigned long slot = __atomic_load_n(&g_tls_slot, __ATOMIC_ACQUIRE);
    if (slot != kNoTlsSlot) return slot;
    unsigned long mine = TlsAlloc();
    if (mine == kNoTlsSlot) return kNoTlsSlot;
    if (__atomic_compare_exchange_n(&g_tls_slot, &slot, mine, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) return mine;
    TlsFree(mine);
    return slot;
}
}  // namespace

void use_context(void* context) noexcept {
    // A thread returning to the process-wide state needs no slot.
    if (!context && __atomic_load_n(&g_tls_slot, __ATOMIC_ACQUIRE) == kNoTlsSlot) return;
    const unsigned long slot = context_slot();
    if (slot != kNoTlsSlot) TlsSetValue(slot, context);
}
#else
constinit __thread LibraryState* t_state ZARN_TLS_MODEL = &g_state;

void use_context(void* context) noexcept { t_state = context ? static_cast<LibraryState*>(context) : &g_state; }
#endif

namespace {
// What ZARN_Init_Lib sets in a state, shared with a new context: MMX from the
// processor and the circle table.
void init_lib_on(LibraryState& s) noexcept {
    s.mmx_enabled = cpu_has_mmx();
    build_circle_table(s.circle_table);
}
}  // namespace

void init_context(void* memory) noexcept {
    if (!memory) return;
    init_lib_on(*::new (memory) LibraryState{});
}

// Entry k is the largest integer whose square does not exceed 16384^2 - (k+1)^2.
// The integer square root gives exactly what a double-precision sqrt would,
// for these operands, without floating point. Worked out by the compiler:
// every ZARN_Init_Lib and every context then copies it, where the loop took
// tens of microseconds (far more under the sanitizers).
constexpr std::array<int32_t, kCircleTableSize> circle_table_entries() noexcept {
    std::array<int32_t, kCircleTableSize> table{};
    constexpr uint32_t one_sq = static_cast<uint32_t>(kCircleOne) * kCircleOne;
    uint32_t root = kCircleOne;  // the roots never increase with k
    for (uint32_t i = 1; i <= static_cast<uint32_t>(kCircleTableSize); ++i) {
        const uint32_t target = one_sq - i * i;
        while (root * root > target) --root;
        table[i - 1] = static_cast<int32_t>(root);
    }
    return table;
}
constexpr auto kCircleTable = circle_table_entries();

void build_circle_table(int32_t* table) noexcept { std::memcpy(table, kCircleTable.data(), sizeof kCircleTable); }

// Start-up of the calling thread's state: the process-wide one unless the
// thread uses a context.
void init_lib() noexcept { init_lib_on(state()); }

}  // namespace zarn
