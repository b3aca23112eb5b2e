// SPDX-License-Identifier: MIT
// ZARN_Blit: one row loop per (destination layout, source kind), from a
// table, run over the clipped rectangle. Same-layout rows are block moves;
// conversions go pixel by pixel through the layouts' colour-word
// conversions, or through the vector rows that give the same bytes.
#include "blit/blit.h"

#include <cstring>

#include "blit/blit_rows.h"
#include "blit/clip.h"
#include "core/dispatch.h"
#include "core/layout.h"
#include "core/simd_isa.h"
#include "state/state.h"

namespace zarn {

namespace {

// Same layout: one block move of n pixels, bits outside the channels
// included. memmove keeps a copy within one row free of undefined behaviour;
// overlapping rectangles still have no promised result.
template <class L>
void copy_row(uint8_t* d, int32_t dest_x, const uint8_t* s, int32_t src_x, int32_t n) noexcept {
    std::memmove(L::at(d, dest_x), L::at(s, src_x), static_cast<std::size_t>(n) * L::kBytes);
}

// Conversion: through the colour word, each field at the top of its byte and
// the low bits 0 on the way up, the top bits of each field on the way down.
template <class D, class S>
void convert_row(uint8_t* d, int32_t dest_x, const uint8_t* s, int32_t src_x, int32_t n) noexcept {
    uint8_t* p = D::at(d, dest_x);
    for (const uint8_t* q = S::at(s, src_x); n > 0; --n, p += D::kBytes, q += S::kBytes)
        D::store(p, D::from_colour(S::to_colour(S::load(q))));
}

// Half brightness, 32-bit to 32-bit.
void halve_row(uint8_t* d, int32_t dest_x, const uint8_t* s, int32_t src_x, int32_t n) noexcept {
    using L = Rgb32;
    uint8_t* p = L::at(d, dest_x);
    for (const uint8_t* q = L::at(s, src_x); n > 0; --n, p += L::kBytes, q += L::kBytes)
        L::store(p, halve32(L::load(q)));
}

template <class D, class S>
constexpr BlitRowFn blit_entry() noexcept {
    constexpr BlitKind kind = blit_kind<D, S>();
    if constexpr (kind == BlitKind::Copy)
        return &copy_row<D>;
    else if constexpr (kind == BlitKind::Halve)
        return &halve_row;
    else if constexpr (kind == BlitKind::Convert)
        return &convert_row<D, S>;
    else
        return nullptr;
}

template <class D, class S>
struct BlitEntry {
    static constexpr BlitRowFn run = blit_entry<D, S>();
};

constexpr auto kBlitTable = build_layout_table<BlitRowFn, BlitEntry, SourceKinds>(nullptr, AllLayouts{});

// The table column of the source: its layout slot, except between two 32-bit
// buffers, where halve 1 picks the half-brightness copy and any value other
// than 0 and 1 nothing. Elsewhere halve is ignored.
constexpr std::size_t source_column(int32_t src_type, int32_t dest_type, int32_t halve) noexcept {
    if (src_type == Rgb32::kType && dest_type == Rgb32::kType && halve != 0)
        return halve == 1 ? kHalvedColumn : kNoSourceColumn;
    return layout_slot(src_type);
}

// Same layout with both rectangles' rows adjacent in memory (each pitch the
// row's bytes, the same on both sides): one block move of every row at once,
// when the two blocks do not overlap (overlapping rows go row by row, as
// the row loop would). True when it was done.
template <class L>
bool copy_as_one_block(const LibraryState& st, const BlitRect& r) noexcept {
    const intptr_t row_bytes = static_cast<intptr_t>(r.w) * L::kBytes;
    if (st.dest_pitch != st.src_pitch || (st.dest_pitch != row_bytes && st.dest_pitch != -row_bytes)) return false;
    // The lowest address of each block: its first row, or its last when stored bottom-up.
    const int32_t down = st.dest_pitch < 0 ? r.h - 1 : 0;
    uint8_t* d = L::at(st.dest_row(r.dest_y + down), r.dest_x);
    const uint8_t* s = L::at(st.src_row(r.src_y + down), r.src_x);
    const std::size_t bytes = static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(r.h);
    const uintptr_t da = reinterpret_cast<uintptr_t>(d), sa = reinterpret_cast<uintptr_t>(s);
    if (da < sa + bytes && sa < da + bytes) return false;
    std::memmove(d, s, bytes);
    return true;
}

bool copied_as_one_block(const LibraryState& st, std::size_t column, const BlitRect& r) noexcept {
    if (static_cast<std::size_t>(layout_slot(st.dest_type)) != column) return false;
    bool done = false;
    with_layout(st.dest_type, [&](auto layout) { done = copy_as_one_block<decltype(layout)>(st, r); });
    return done;
}

}  // namespace

BlitRowFn blit_row_simd(const SimdSet* set, std::size_t dest_slot, std::size_t source_column) noexcept {
    return set ? set->blit->rows[dest_slot][source_column] : nullptr;
}

BlitRowFn blit_row_plain(std::size_t dest_slot, std::size_t source_column) noexcept {
    return kBlitTable[dest_slot][source_column];
}

void blit(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
          int32_t halve) noexcept {
    const LibraryState& st = state();
    const std::size_t dest_slot = layout_slot(st.dest_type);
    const std::size_t column = source_column(st.src_type, st.dest_type, halve);
    BlitRowFn row = blit_row_plain(dest_slot, column);
    BlitRect r;
    if (row == nullptr || !clip_blit(st, src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, &r)) return;
    if (copied_as_one_block(st, column, r)) return;
    if (const BlitRowFn fast = blit_row_simd(simd_set(), dest_slot, column)) row = fast;
    for (int32_t i = 0; i < r.h; ++i) row(st.dest_row(r.dest_y + i), r.dest_x, st.src_row(r.src_y + i), r.src_x, r.w);
}

}  // namespace zarn
