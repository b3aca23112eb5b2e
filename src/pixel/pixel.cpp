#include <type_traits>

#include "pixel/span.h"
#include "pixel/span_loops.h"
#include "pixel/span_simd.h"

namespace zarn {

namespace {

void span_nothing(uint8_t*, int32_t, int32_t, uint32_t, int32_t) noexcept {}
void pixel_nothing(uint8_t*, int32_t, uint32_t, int32_t) noexcept {}

constexpr auto kSpanTable = build_layout_table<SpanFn, SpanLoop, DrawOps>(&span_nothing, AllLayouts{});
constexpr auto kPixelTable = build_layout_table<PixelFn, PixelLoop, DrawOps>(&pixel_nothing, AllLayouts{});

}  // namespace

SpanFn span_fn_plain(int32_t type, OpKind op) noexcept { return kSpanTable[layout_slot(type)][static_cast<int>(op)]; }

SpanFn span_fn_simd(int32_t type, OpKind op) noexcept { return simd_entry(&span_fn_avx2, &span_fn_sse2, type, op); }

RectFn rect_fn_simd(int32_t type, OpKind op) noexcept { return simd_entry(&rect_fn_avx2, &rect_fn_sse2, type, op); }

SpanFn span_fn(int32_t type, OpKind op) noexcept {
    const SpanFn fast = span_fn_simd(type, op);
    return fast ? fast : span_fn_plain(type, op);
}
PixelFn pixel_fn(int32_t type, OpKind op) noexcept { return kPixelTable[layout_slot(type)][static_cast<int>(op)]; }

SpanWriter make_span_writer(uint32_t pixel, int32_t mode) noexcept {
    const LibraryState& s = state();
    const OpKind op = resolve_mode(mode, s.ink_alpha);
    const SpanFn fn = span_fn(s.dest_type, op);
    return SpanWriter{fn, pixel, s.ink_alpha, fn != &span_nothing, rect_fn_simd(s.dest_type, op)};
}

PixelWriter make_pixel_writer(uint32_t pixel, int32_t mode) noexcept {
    const LibraryState& s = state();
    const OpKind op = resolve_mode(mode, s.ink_alpha);
    const PixelFn fn = pixel_fn(s.dest_type, op);
    return PixelWriter{fn, pixel, s.ink_alpha, fn != &pixel_nothing};
}

void draw_pixel(int32_t x, int32_t y, uint32_t pixel, int32_t mode) noexcept {
    make_pixel_writer(pixel, mode)(x, y);
}

void dot(int32_t x, int32_t y, uint32_t colour, int32_t mode) noexcept {
    const LibraryState& s = state();
    if (!s.in_viewport(x, y)) return;
    draw_pixel(x, y, colour_for_type(colour, s.dest_type), mode);
}

void draw_strip(int32_t y, int32_t x1, int32_t x2, uint32_t pixel, int32_t mode) noexcept {
    make_span_writer(pixel, mode)(y, x1, x2);
}

void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) noexcept {
    const LibraryState& s = state();
    int32_t left = x1 < x2 ? x1 : x2;
    int32_t right = x1 < x2 ? x2 : x1;
    int32_t top = y1 < y2 ? y1 : y2;
    int32_t bottom = y1 < y2 ? y2 : y1;
    if (left > s.view_x2 || right < s.view_x1 || top > s.view_y2 || bottom < s.view_y1) return;
    if (left < s.view_x1) left = s.view_x1;
    if (right > s.view_x2) right = s.view_x2;
    if (top < s.view_y1) top = s.view_y1;
    if (bottom > s.view_y2) bottom = s.view_y2;
    if (top >= bottom || left >= right) return;
    make_span_writer(colour_for_type(colour, s.dest_type), mode).rows_of(top, wrap_sub(bottom, top), 1, left, right);
}

}  // namespace zarn
