/* SPDX-License-Identifier: MIT */
// What the plain and the MMX loops of the effect blits share: the effect
// kinds and the rows of one clipped effect blit. The MMX file includes only
// this header, so that nothing inline is compiled there with MMX enabled and
// then picked by the linker for callers elsewhere.
#pragma once

#include <cstdint>

namespace zarn {

enum class FxKind : uint8_t { None, Move, Add, Sub };

// The plain loop of n pixels of one row, from destination d and source s.
using FxPixelsFn = void (*)(uint8_t* d, uint8_t* s, int32_t n, uint32_t value) noexcept;

// The clipped rectangle of one effect blit, w > 0 pixels by h > 0 rows.
struct FxRows {
    uint8_t* dest;  // first destination pixel
    int32_t dest_pitch;
    uint8_t* src;  // first source pixel
    int32_t src_pitch;
    int32_t w, h;
    uint32_t value;           // fill value or colour of the plain loop
    const uint32_t* operand;  // fx_operand: the 64-bit operand of the MMX blocks
    FxPixelsFn remainder;     // the plain loop, for the last w mod 8 pixels of each row
};

#if defined(__i386__) || defined(__x86_64__)
#define ZARN_HAVE_MMX_PATH 1
// The MMX loops (effect_mmx.cpp): each row in blocks of 8 pixels with 64-bit
// MMX operations, then rows.remainder for the rest; the MMX state is emptied
// before returning. Defined for moves of 2- and 4-byte pixels and for add and
// subtract of 4-byte pixels.
template <FxKind K, int PixelBytes>
void mmx_effect_rows(const FxRows& rows) noexcept;
#else
#define ZARN_HAVE_MMX_PATH 0
#endif

}  // namespace zarn
