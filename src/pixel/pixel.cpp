// SPDX-License-Identifier: MIT
#include "core/clip.h"
#include "pixel/span.h"
#include "pixel/span_loops.h"
#include "pixel/span_simd.h"

namespace zarn {

namespace {

// Filler for table entries that draw nothing. make_span_writer compares against its address, so no
// drawing entry may share it.
void span_nothing(uint8_t*, int32_t, int32_t, uint32_t, int32_t) noexcept {}
void pixel_nothing(uint8_t*, int32_t, uint32_t, int32_t) noexcept {}

// Indexed by layout_slot, then by OpKind; DrawOps keeps the enum's order, so the operator's value
// is its column.
constexpr auto kSpanTable = build_layout_table<SpanFn, SpanLoop, DrawOps>(&span_nothing, AllLayouts{});
constexpr auto kPixelTable = build_layout_table<PixelFn, PixelLoop, DrawOps>(&pixel_nothing, AllLayouts{});

}  // namespace

SpanFn span_fn_plain(int32_t type, OpKind op) noexcept { return kSpanTable[layout_slot(type)][static_cast<int>(op)]; }

SpanFn span_fn_simd(const SimdSet* set, int32_t type, OpKind op) noexcept {
    return set ? set->span->span[layout_slot(type)][static_cast<int>(op)] : nullptr;
}

RectFn rect_fn_simd(const SimdSet* set, int32_t type, OpKind op) noexcept {
    return set ? set->span->rect[layout_slot(type)][static_cast<int>(op)] : nullptr;
}

SpanFn span_fn_simd(int32_t type, OpKind op) noexcept { return span_fn_simd(simd_set(), type, op); }

RectFn rect_fn_simd(int32_t type, OpKind op) noexcept { return rect_fn_simd(simd_set(), type, op); }

// A null vector entry, or no set at all, falls back to the plain loop.
SpanFn span_fn(int32_t type, OpKind op) noexcept {
    const SpanFn fast = span_fn_simd(type, op);
    return fast ? fast : span_fn_plain(type, op);
}
PixelFn pixel_fn(int32_t type, OpKind op) noexcept { return kPixelTable[layout_slot(type)][static_cast<int>(op)]; }

SpanWriter make_span_writer(uint32_t pixel, int32_t mode, const LibraryState& s) noexcept {
    const OpKind op = resolve_mode(mode, s.ink_alpha);
    const SpanFn fn = span_fn(s.dest_type, op);
    // The flag is false when the lookup ended at span_nothing. The rectangle loop may be nullptr,
    // as it has no plain fallback here.
    return SpanWriter{
        fn, pixel, s.ink_alpha, fn != &span_nothing, rect_fn_simd(s.dest_type, op), {s.dest_buffer, s.dest_pitch}};
}

PixelWriter make_pixel_writer(uint32_t pixel, int32_t mode, const LibraryState& s) noexcept {
    const OpKind op = resolve_mode(mode, s.ink_alpha);
    const PixelFn fn = pixel_fn(s.dest_type, op);
    return PixelWriter{fn, pixel, s.ink_alpha, fn != &pixel_nothing, {s.dest_buffer, s.dest_pitch}};
}

namespace {
// A single pixel needs no writer: one lookup of the state, the loop entry
// straight from the table.
void draw_pixel_on(const LibraryState& s, int32_t x, int32_t y, uint32_t pixel, int32_t mode) noexcept {
    // Mode 16 with ink alpha 128 resolves to OpKind::Half, with 0 to OpKind::None. The entry is
    // called untested, so the table must hold a function for every operator.
    pixel_fn(s.dest_type, resolve_mode(mode, s.ink_alpha))(s.dest_row(y), x, pixel, s.ink_alpha);
}
}  // namespace

void draw_pixel(int32_t x, int32_t y, uint32_t pixel, int32_t mode) noexcept {
    draw_pixel_on(state(), x, y, pixel, mode);
}

void dot(int32_t x, int32_t y, uint32_t colour, int32_t mode) noexcept {
    const LibraryState& s = state();
    // The viewport is tested here because draw_pixel_on does no clipping of its own.
    if (s.in_viewport(x, y)) draw_pixel_on(s, x, y, colour_for_type(colour, s.dest_type), mode);
}

// One span needs no writer either, nor the box kernel.
void draw_strip(int32_t y, int32_t x1, int32_t x2, uint32_t pixel, int32_t mode) noexcept {
    // x2 is exclusive: x1 = 5 and x2 = 8 cover three pixels, while equal or reversed ends draw
    // nothing. No viewport is applied, so the caller keeps the span inside the row.
    if (x2 <= x1) return;
    const LibraryState& s = state();
    span_fn(s.dest_type, resolve_mode(mode, s.ink_alpha))(s.dest_row(y), x1, wrap_sub(x2, x1), pixel, s.ink_alpha);
}

// Unlike the shaded box, a box of 2^31 or more columns or rows draws: only
// its clipped size is computed.
void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) noexcept {
    const LibraryState& s = state();
    Range cols = ordered(x1, x2), rows = ordered(y1, y2);
    if (!cut_to_view(cols, s.view_x1, s.view_x2) || !cut_to_view(rows, s.view_y1, s.view_y2)) return;
    // Ranges are half-open: lo = hi = 10 covers nothing.
    if (rows.lo >= rows.hi || cols.lo >= cols.hi) return;
    // Colour and mode are settled once for all rows. The height is subtracted after the cut, so it
    // is the clipped one.
    make_span_writer(colour_for_type(colour, s.dest_type), mode, s)
        .rows_of(rows.lo, wrap_sub(rows.hi, rows.lo), 1, cols.lo, cols.hi);
}

}  // namespace zarn
