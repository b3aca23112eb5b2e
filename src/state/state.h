// LibraryState: the one process-wide set of settings and tables that every
// call reads. It lives in static storage with constant initialisation, so
// loading the library runs no code of its own.
#pragma once

#include <cstdint>

#include "zarn.h"

namespace zarn {

constexpr int kDebugSlotCount = DEBUG_SLOT_COUNT;
constexpr int kCircleTableSize = CIRCLE_TABLE_SIZE;
constexpr int kCircleOne = CIRCLE_ONE;
constexpr int kMaxPolyVertices = MAX_POLY_VERTICES;

struct LibraryState {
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
    uint8_t* dest_row(int32_t y) const noexcept {
        return dest_buffer + static_cast<intptr_t>(y) * dest_pitch;
    }
    uint8_t* src_row(int32_t y) const noexcept {
        return src_buffer + static_cast<intptr_t>(y) * src_pitch;
    }
};

// The instance. Access through state(); defined in state.cpp.
extern LibraryState g_state;

inline LibraryState& state() noexcept { return g_state; }

int32_t cpu_has_mmx() noexcept;
void init_lib() noexcept;
void build_circle_table(int32_t* table) noexcept;

}  // namespace zarn
