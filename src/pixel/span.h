/* SPDX-License-Identifier: MIT */
// The pixel and span writers. The entries are chosen once per call from the
// destination type and the draw mode; primitives that draw many spans or
// pixels take a writer once and call it per span or per pixel.
#pragma once

#include <cstdint>

#include "core/wrap.h"
#include "pixel/draw_ops.h"
#include "state/state.h"

namespace zarn {

// Writes n > 0 pixels from column x of the row starting at `row`.
using SpanFn = void (*)(uint8_t* row, int32_t x, int32_t n, uint32_t value, int32_t alpha) noexcept;
// Writes n > 0 pixels from column x of `rows` rows, `pitch` bytes apart.
using RectFn = void (*)(uint8_t* row, intptr_t pitch, int32_t rows, int32_t x, int32_t n, uint32_t value,
                        int32_t alpha) noexcept;
// Writes the pixel at column x of the row starting at `row`.
using PixelFn = void (*)(uint8_t* row, int32_t x, uint32_t value, int32_t alpha) noexcept;

// The span entry for (type, op): the vector loop where one exists and fast
// paths are on, else the plain loop.
SpanFn span_fn(int32_t type, OpKind op) noexcept;
SpanFn span_fn_plain(int32_t type, OpKind op) noexcept;
PixelFn pixel_fn(int32_t type, OpKind op) noexcept;

// Start of row y of a destination; the writers keep the destination they
// were made for, so that a row costs no state lookup.
struct DestRows {
    uint8_t* buffer;
    int32_t pitch;
    uint8_t* row(int32_t y) const noexcept { return buffer + static_cast<intptr_t>(y) * pitch; }
};

// A span writer for the current destination, mode and ink alpha.
struct SpanWriter {
    SpanFn fn;
    uint32_t value;
    int32_t alpha;
    bool writes;
    RectFn rows = nullptr;  // the box kernel of the same mode, where one exists
    DestRows dest{};

    // Columns x1 up to but not including x2 of row y; nothing when x2 <= x1.
    void operator()(int32_t y, int32_t x1, int32_t x2) const noexcept {
        if (writes && x2 > x1) fn(dest.row(y), x1, wrap_sub(x2, x1), value, alpha);
    }
    // The same columns of `count` rows from row y, `row_step` rows apart, set
    // up once where a box kernel exists (boxes, mirrored row pairs).
    void rows_of(int32_t y, int32_t count, int32_t row_step, int32_t x1, int32_t x2) const noexcept {
        if (!writes || x2 <= x1) return;
        if (rows) {
            // Rows of one buffer: their distance fits a pointer difference.
            const int64_t apart = int64_t{row_step} * dest.pitch;
            rows(dest.row(y), static_cast<intptr_t>(apart), count, x1, wrap_sub(x2, x1), value, alpha);
            return;
        }
        for (int32_t r = 0; r < count; ++r)
            fn(dest.row(wrap_add(y, wrap_mul(r, row_step))), x1, wrap_sub(x2, x1), value, alpha);
    }
};

// A pixel writer for the current destination, mode and ink alpha.
struct PixelWriter {
    PixelFn fn;
    uint32_t value;
    int32_t alpha;
    bool writes;
    DestRows dest{};

    void operator()(int32_t x, int32_t y) const noexcept {
        if (writes) fn(dest.row(y), x, value, alpha);
    }
};

// Writers for the destination of state s.
SpanWriter make_span_writer(uint32_t pixel, int32_t mode, const LibraryState& s) noexcept;
PixelWriter make_pixel_writer(uint32_t pixel, int32_t mode, const LibraryState& s) noexcept;

void draw_pixel(int32_t x, int32_t y, uint32_t pixel, int32_t mode) noexcept;
void dot(int32_t x, int32_t y, uint32_t colour, int32_t mode) noexcept;
void draw_strip(int32_t y, int32_t x1, int32_t x2, uint32_t pixel, int32_t mode) noexcept;
void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) noexcept;

}  // namespace zarn
