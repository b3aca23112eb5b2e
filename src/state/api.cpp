// SPDX-License-Identifier: MIT
// C exports of the state functions and colour helpers.
#include "core/layout.h"
#include "core/simd_isa.h"
#include "state/colour.h"
#include "state/state.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

void ZARN_Init_Lib(void) { init_lib(); }

int32_t CPU_CheckMMX(void) { return cpu_has_mmx(); }

// Only bit 0 of the argument counts, so 3 turns the flag on and 2 turns it off. On a processor
// without MMX the stored flag is left as it was and the answer is 0.
int32_t ZARN_SetMMXState(int32_t on) {
    if (!cpu_has_mmx()) return 0;
    state().mmx_enabled = on & 1;
    return state().mmx_enabled;
}

int32_t ZARN_GetMMXState(void) { return state().mmx_enabled; }

// Clamps to 0..255 and returns the value stored, not the previous one: -5 gives 0 and 300 gives
// 255.
int32_t ZARN_SetInkAlpha(int32_t alpha) {
    state().ink_alpha = alpha <= 0 ? 0 : (alpha >= 255 ? 255 : alpha);
    return state().ink_alpha;
}

int32_t ZARN_GetInkAlpha(void) { return state().ink_alpha; }

// Keeps the pointer without copying pixels, so the memory must outlive the drawing done through
// it. The viewport is not adjusted to the new buffer.
void ZARN_SetBuffer(void* buffer, int32_t pitch, int32_t type) {
    LibraryState& s = state();
    s.dest_buffer = static_cast<uint8_t*>(buffer);
    s.dest_pitch = pitch;
    s.dest_type = type;
}

void ZARN_SetSrcBuffer(void* buffer, int32_t pitch, int32_t type) {
    LibraryState& s = state();
    s.src_buffer = static_cast<uint8_t*>(buffer);
    s.src_pitch = pitch;
    s.src_type = type;
}

// Corners may come in either order. The upper bounds are exclusive in in_viewport, so x values 10
// and 0 admit columns 0 to 9, and equal values admit none.
void ZARN_SetBufferViewPort(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    LibraryState& s = state();
    s.view_x1 = x1 < x2 ? x1 : x2;
    s.view_x2 = x1 < x2 ? x2 : x1;
    s.view_y1 = y1 < y2 ? y1 : y2;
    s.view_y2 = y1 < y2 ? y2 : y1;
}

void ZARN_SetDebug(int32_t index, int32_t value) {
    if (index >= 0 && index < kDebugSlotCount) state().debug_slots[index] = value;
}

// An index out of range reads as 0, the same as a slot holding 0.
int32_t ZARN_GetDebug(int32_t index) {
    return (index >= 0 && index < kDebugSlotCount) ? state().debug_slots[index] : 0;
}

void* ZARN_BankPTR(void* p) { return p; }

uint32_t RGBto656(uint32_t colour) { return Rgb565::from_colour(colour); }

uint32_t RGBto555(uint32_t colour) { return Rgb555::from_colour(colour); }

// The second argument is ignored; the current state's destination type picks the format.
uint32_t RGBForBuffer(uint32_t colour, int32_t) { return colour_for_type(colour, state().dest_type); }

uint32_t RGBR(uint32_t colour) { return (colour >> 16) & 0xFFu; }

uint32_t RGBG(uint32_t colour) { return (colour >> 8) & 0xFFu; }

uint32_t RGBB(uint32_t colour) { return colour & 0xFFu; }

uint32_t ZARN_Point(int32_t x, int32_t y) { return point(x, y); }

// A host allocates this many bytes, passes them to ZARN_InitContext, and only then to
// ZARN_UseContext.
int32_t ZARN_ContextSize(void) { return static_cast<int32_t>(sizeof(LibraryState)); }

void ZARN_InitContext(void* context) { init_context(context); }

void ZARN_UseContext(void* context) { use_context(context); }

// Null means the calling thread is on the process-wide state.
void* ZARN_CurrentContext(void) { return current_context(); }

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_STATE)
ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_CONTEXT)
