// SPDX-License-Identifier: MIT
// ZARN_BlitFX: the copy is ZARN_Blit; move, add and subtract run one
// rectangle loop per (layout, effect) from a table, through the plain loops
// or, with mmx_enabled, the MMX loops of effect_mmx.cpp.
#include <type_traits>

#include "blit/blit.h"
#include "blit/clip.h"
#include "blit/effect_rows.h"
#include "core/dispatch.h"
#include "core/layout.h"
#include "pixel/draw_ops.h"
#include "state/state.h"

namespace zarn {

namespace {

// Each effect as a per-pixel operator over a layout: value<L>(colour) is the
// value the loop works with, decided once per call; pixel<L>(d, s, value)
// writes destination pixel d and source pixel s from the source pixel;
// kKind picks the MMX loop, so targets without one never read it.

struct NoneFx {
    [[maybe_unused]] static constexpr FxKind kKind = FxKind::None;
};

// destination = s; source = the fill value.
struct MoveFx {
    [[maybe_unused]] static constexpr FxKind kKind = FxKind::Move;
    // A 32-bit source is filled with the colour argument itself, top byte
    // included; a 16-bit one with the colour word in its layout.
    template <class L>
    static constexpr uint32_t value(uint32_t colour) noexcept {
        if constexpr (std::is_same_v<L, Rgb32>)
            return colour;
        else
            return L::from_colour(colour);
    }
    template <class L>
    static void pixel(uint8_t* d, uint8_t* s, uint32_t fill) noexcept {
        L::store(d, L::load(s));
        L::store(s, fill);
    }
};

// r = Op(s, colour) per channel, saturating, top byte 0; source = destination = r.
template <class Op, FxKind K>
struct SaturateFx {
    [[maybe_unused]] static constexpr FxKind kKind = K;
    template <class L>
    static constexpr uint32_t value(uint32_t colour) noexcept {
        return colour;
    }
    template <class L>
    static void pixel(uint8_t* d, uint8_t* s, uint32_t colour) noexcept {
        const uint32_t r = Op::template apply<L>(L::load(s), colour, 0);
        L::store(s, r);
        L::store(d, r);
    }
};
using AddFx = SaturateFx<AddOp, FxKind::Add>;  // min(s + c, 255)
using SubFx = SaturateFx<SubOp, FxKind::Sub>;  // max(s - c, 0)

// Columns of the effect table, in FxKind order.
using Effects = TypeList<NoneFx, MoveFx, AddFx, SubFx>;
static_assert(static_cast<int>(FxKind::Sub) + 1 == static_cast<int>(Effects::kSize));
static_assert(kinds_in_order(Effects{}), "Effects must list the effects in FxKind order");

// The remainder: pixels one by one.
template <class L, class Fx>
void remainder_pixels(uint8_t* d, uint8_t* s, int32_t n, uint32_t value) noexcept {
    for (; n > 0; --n, d += L::kBytes, s += L::kBytes) Fx::template pixel<L>(d, s, value);
}

// The plain loop of one row: blocks of 8 pixels, unrolled, then the remainder.
template <class L, class Fx>
void plain_row(uint8_t* d, uint8_t* s, int32_t n, uint32_t value) noexcept {
    constexpr int kBlockPixels = 8;
    for (; n >= kBlockPixels; n -= kBlockPixels, d += kBlockPixels * L::kBytes, s += kBlockPixels * L::kBytes)
        for (int k = 0; k < kBlockPixels; ++k) Fx::template pixel<L>(d + k * L::kBytes, s + k * L::kBytes, value);
    remainder_pixels<L, Fx>(d, s, n, value);
}

template <class L, class Fx>
void plain_rows(const FxRows& rows) noexcept {
    for (int32_t i = 0; i < rows.h; ++i)
        plain_row<L, Fx>(rows.dest + static_cast<intptr_t>(i) * rows.dest_pitch,
                         rows.src + static_cast<intptr_t>(i) * rows.src_pitch, rows.w, rows.value);
}

// One 32-bit half of fx_operand: the value, a 16-bit one doubled.
template <class L>
constexpr uint32_t operand_word(uint32_t value) noexcept {
    if constexpr (L::kBytes == 2)
        return (value & 0xFFFFu) * 0x10001u;
    else
        return value;
}

using FxFn = void (*)(LibraryState& st, const BlitRect& r, uint32_t colour) noexcept;

void effect_nothing(LibraryState&, const BlitRect&, uint32_t) noexcept {}

template <class L, class Fx>
void run_effect(LibraryState& st, const BlitRect& r, uint32_t colour) noexcept {
    const uint32_t value = Fx::template value<L>(colour);
    st.fx_operand[0] = st.fx_operand[1] = operand_word<L>(value);
    uint8_t* src = L::at(st.src_row(r.src_y), r.src_x);
    const FxRows rows{L::at(st.dest_row(r.dest_y), r.dest_x),
                      st.dest_pitch,
                      src,
                      st.src_pitch,
                      r.w,
                      r.h,
                      value,
                      st.fx_operand,
                      &remainder_pixels<L, Fx>};
#if ZARN_HAVE_MMX_PATH
    if (st.mmx_enabled) {
        mmx_effect_rows<Fx::kKind, L::kBytes>(rows);
        return;
    }
#endif
    plain_rows<L, Fx>(rows);
}

// Served: the move on 16- and 32-bit layouts, add and subtract on 32-bit;
// source and destination always of one type.
template <class L, class Fx>
constexpr FxFn effect_entry() noexcept {
    if constexpr (std::is_same_v<Fx, MoveFx> && L::kBytes != 3)
        return &run_effect<L, Fx>;
    else if constexpr (std::is_same_v<L, Rgb32> && (std::is_same_v<Fx, AddFx> || std::is_same_v<Fx, SubFx>))
        return &run_effect<L, Fx>;
    else
        return &effect_nothing;
}

template <class L, class Fx>
struct EffectEntry {
    static constexpr FxFn run = effect_entry<L, Fx>();
};

constexpr auto kEffectTable = build_layout_table<FxFn, EffectEntry, Effects>(&effect_nothing, AllLayouts{});

// Bit 0 apart, the rest exact: 0 with bit 0 set is the move, 64 and 128 are
// add and subtract whatever bit 0; the copy (0) is handled before.
constexpr FxKind decode_effect(int32_t effect) noexcept {
    switch (effect & ~1) {
        case 0: return (effect & 1) ? FxKind::Move : FxKind::None;
        case BLITFX_ADD: return FxKind::Add;
        case BLITFX_SUB: return FxKind::Sub;
        default: return FxKind::None;
    }
}

}  // namespace

void blit_fx(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
             int32_t effect, uint32_t colour) noexcept {
    if (effect == BLITFX_COPY) {
        blit(src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, 0);
        return;
    }
    LibraryState& st = state();
    if (st.src_type != st.dest_type) return;
    const FxFn fn = kEffectTable[layout_slot(st.src_type)][static_cast<int>(decode_effect(effect))];
    BlitRect r;
    if (fn == &effect_nothing || !clip_blit(st, src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, &r)) return;
    fn(st, r, colour);
}

}  // namespace zarn
