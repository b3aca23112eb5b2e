/* SPDX-License-Identifier: MIT */
// Windows: the calling thread's context, for state() in state/state.h, which
// every family includes; here apart, with the reads of the thread's own
// environment block that make the lookup cheap.
#pragma once

#include <cstdint>

namespace zarn {

struct LibraryState;

// The thread's context sits in a Win32 TLS slot allocated on the
// first ZARN_UseContext (mingw's own thread-local variables are emulated:
// a call and a lookup per access, and memory allocated per thread). Until
// then g_tls_slot is kNoTlsSlot and the lookup costs one load of it.
constexpr unsigned long kNoTlsSlot = 0xFFFFFFFFul;  // TLS_OUT_OF_INDEXES
extern unsigned long g_tls_slot;
LibraryState* current_context_slot(unsigned long slot) noexcept;  // TlsGetValue

inline LibraryState* current_context() noexcept {
    const unsigned long slot = __atomic_load_n(&g_tls_slot, __ATOMIC_ACQUIRE);
    if (slot == kNoTlsSlot) return nullptr;
#if defined(__i386__) || defined(__x86_64__)
    // The first 64 slots are the TlsSlots array of the thread's TEB (fs:0xE10
    // on 32-bit Windows, gs:0x1480 on 64-bit), which TlsGetValue reads too;
    // reading it directly saves the call and leaves the thread's last-error
    // value alone.
    if (slot < 64) {
        LibraryState* c;
#if defined(__i386__)
        __asm__ volatile("movl %%fs:0xE10(,%1,4), %0" : "=r"(c) : "r"(slot));
#else
        __asm__ volatile("movq %%gs:0x1480(,%1,8), %0" : "=r"(c) : "r"(static_cast<uintptr_t>(slot)));
#endif
        return c;
    }
#endif
    return current_context_slot(slot);
}

}  // namespace zarn
