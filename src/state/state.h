/* SPDX-License-Identifier: MIT */
// LibraryState: the set of settings and tables that every call reads. The
// process-wide one lives in static storage with constant initialisation, so
// loading the library runs no code of its own; a host may also give a thread
// a context of its own (host memory made a LibraryState by init_context),
// which state() then returns on that thread.
#pragma once

#include <cstdint>

#include "zarn.h"

#if defined(_WIN32)
#include "state/windows_context.h"
#endif

namespace zarn {

constexpr int kDebugSlotCount = DEBUG_SLOT_COUNT;
constexpr int kCircleTableSize = CIRCLE_TABLE_SIZE;
constexpr int kCircleOne = CIRCLE_ONE;
constexpr int kMaxPolyVertices = MAX_POLY_VERTICES;

struct EntryHook;  // core/entry.h

struct LibraryState {
    // Null unless something (a list recording) takes every call the thread
    // makes on this state: the entry of each export tests it first.
    EntryHook* entry_hook = nullptr;
    uint8_t* dest_buffer = nullptr;
    int32_t dest_pitch = 0;
    int32_t dest_type = 0;
    uint8_t* src_buffer = nullptr;  // the effect blits write the source too
    int32_t src_pitch = 0;
    int32_t src_type = 0;
    int32_t view_x1 = 0;
    int32_t view_y1 = 0;
    int32_t view_x2 = 0;
    int32_t view_y2 = 0;
    int32_t ink_alpha = 255;
    int32_t mmx_enabled = 0;
    int32_t debug_slots[kDebugSlotCount] = {};
    int32_t circle_table[kCircleTableSize] = {};
    uint32_t fx_operand[2] = {};
    int32_t poly_x[kMaxPolyVertices] = {};
    int32_t poly_y[kMaxPolyVertices] = {};
    int32_t poly_u[kMaxPolyVertices] = {};
    int32_t poly_v[kMaxPolyVertices] = {};
    int32_t poly_rgb[kMaxPolyVertices] = {};
    int32_t poly_shade[kMaxPolyVertices] = {};

    bool in_viewport(int32_t x, int32_t y) const noexcept {
        return x >= view_x1 && x < view_x2 && y >= view_y1 && y < view_y2;
    }
    // Start of destination row y.
    uint8_t* dest_row(int32_t y) const noexcept { return dest_buffer + static_cast<intptr_t>(y) * dest_pitch; }
    uint8_t* src_row(int32_t y) const noexcept { return src_buffer + static_cast<intptr_t>(y) * src_pitch; }
};

// A context is host memory from malloc, which guarantees the alignment of
// any fundamental type and so of pointers; the state needs no more.
static_assert(alignof(LibraryState) <= alignof(void*), "a context must fit memory aligned for a pointer");

// The process-wide instance; defined in state.cpp. Access through state().
extern LibraryState g_state;

#if defined(_WIN32)
// The state the calling thread reads and writes (current_context in
// state/windows_context.h).
inline LibraryState& state() noexcept {
    LibraryState* const c = current_context();
    return c ? *c : g_state;
}
#else
// The calling thread's state: g_state until the thread uses a context, so the
// lookup is one load with no test. Initial-exec TLS: that load sits at a
// fixed offset from the thread pointer, where the default model of a shared
// library would call __tls_get_addr on every lookup.
#if defined(__ELF__)
#define ZARN_TLS_MODEL __attribute__((tls_model("initial-exec")))
#else
#define ZARN_TLS_MODEL
#endif
extern __thread LibraryState* t_state ZARN_TLS_MODEL;

inline LibraryState& state() noexcept { return *t_state; }

inline LibraryState* current_context() noexcept {
    LibraryState* const s = t_state;
    return s == &g_state ? nullptr : s;
}
#endif

// The context API: memory of sizeof(LibraryState) bytes made the state
// ZARN_Init_Lib leaves (no buffers, empty viewport, ink alpha 255, MMX from
// the processor, zeroed slots and store, the circle table built); the
// calling thread switched to a context, or back to g_state with null.
void init_context(void* memory) noexcept;
void use_context(void* context) noexcept;

void init_lib() noexcept;
void build_circle_table(int32_t* table) noexcept;

}  // namespace zarn
