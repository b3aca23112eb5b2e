// SPDX-License-Identifier: MIT
// ZARN_WriteLine and ZARN_WriteDrawModeLine: one fixed-point line walk with
// 14 fraction bits on the minor axis, shared by the direct stores and the
// draw-mode writer.
#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/wrap.h"
#include "pixel/span.h"
#include "shapes/shapes.h"
#include "state/state.h"

namespace zarn {

namespace {

constexpr int kLineFractionBits = 14;

// A line ordered by x, with its minor-axis accumulator and step. The
// accumulator is 64-bit: within the coordinate limits of zarn.h it never
// leaves 32 bits and gives the same pixels, and beyond them it still cannot
// overflow.
struct LineWalk {
    int32_t xs, ys, xe, ye;
    int64_t acc;   // minor coordinate * 16384, starting half a pixel in
    int64_t step;  // d_minor * 16384 / d_major, truncated toward zero
    bool horizontal;
    bool x_major;
};

LineWalk set_up_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) noexcept {
    LineWalk l{};
    // Equal x starts from the second endpoint.
    const bool first_starts = x1 < x2;
    l.xs = first_starts ? x1 : x2;
    l.ys = first_starts ? y1 : y2;
    l.xe = first_starts ? x2 : x1;
    l.ye = first_starts ? y2 : y1;
    const int64_t dx = int64_t{l.xe} - l.xs;
    const int64_t dy = int64_t{l.ye} - l.ys;
    const int64_t ady = dy < 0 ? -dy : dy;
    l.horizontal = dy == 0;
    // Ties go to y, so 45-degree and vertical lines are y-major.
    l.x_major = ady < dx;
    constexpr int64_t kOne = int64_t{1} << kLineFractionBits;
    constexpr int64_t kHalf = kOne / 2;
    if (l.horizontal) return l;
    if (l.x_major) {
        l.step = dy * kOne / dx;
        l.acc = int64_t{l.ys} * kOne + kHalf;
    } else {
        l.step = dx * kOne / ady;
        l.acc = int64_t{l.xs} * kOne + kHalf;
    }
    return l;
}

// x from xs to xe, y from the accumulator. The minor coordinate stays
// between the endpoints' (the step is truncated toward zero), so it fits.
struct XMajor {
    template <class Plot>
    static void walk(const LineWalk& l, Plot&& plot) noexcept {
        int64_t acc = l.acc;
        for (int32_t x = l.xs;; ++x, acc += l.step) {
            plot(x, static_cast<int32_t>(acc >> kLineFractionBits));
            if (x == l.xe) break;
        }
    }
};

// y one row at a time from ys toward ye, x from the accumulator.
struct YMajor {
    template <class Plot>
    static void walk(const LineWalk& l, Plot&& plot) noexcept {
        const int32_t dir = l.ye > l.ys ? 1 : -1;
        int64_t acc = l.acc;
        for (int32_t y = l.ys;; y += dir, acc += l.step) {
            plot(static_cast<int32_t>(acc >> kLineFractionBits), y);
            if (y == l.ye) break;
        }
    }
};

using LineDirections = TypeList<XMajor, YMajor>;
constexpr std::size_t direction_index(const LineWalk& l) noexcept { return l.x_major ? 0 : 1; }

using LineStoreFn = void (*)(const LibraryState&, const LineWalk&, uint32_t) noexcept;

void store_nothing(const LibraryState&, const LineWalk&, uint32_t) noexcept {}

// ZARN_WriteLine's direct stores: the pixel value outright, as the layout
// stores it (the low 16 bits; three bytes red, green, blue; the whole word).
template <class L, class Dir>
struct LineStore {
    static void run(const LibraryState& s, const LineWalk& l, uint32_t pixel) noexcept {
        uint8_t* const dest = s.dest_buffer;
        const int32_t pitch = s.dest_pitch;
        Dir::walk(l, [&](int32_t x, int32_t y) { L::store(dest + pixel_offset(x, y, pitch, L::kBytes), pixel); });
    }
};

constexpr auto kLineStores = build_layout_table<LineStoreFn, LineStore, LineDirections>(&store_nothing, AllLayouts{});

// A horizontal line, a single point included, is a span through the span
// writer in the given mode; xe + 1 wraps only beyond the coordinate limits.
void horizontal_line(const LineWalk& l, uint32_t pixel, int32_t mode) noexcept {
    draw_strip(l.ys, l.xs, wrap_add(l.xe, 1), pixel, mode);
}

}  // namespace

void write_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) noexcept {
    const LineWalk l = set_up_line(x1, y1, x2, y2);
    if (l.horizontal) return horizontal_line(l, pixel, mode);
    const LibraryState& s = state();
    kLineStores[layout_slot(s.dest_type)][direction_index(l)](s, l, pixel);
}

void write_draw_mode_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) noexcept {
    const LineWalk l = set_up_line(x1, y1, x2, y2);
    if (l.horizontal) return horizontal_line(l, pixel, mode);
    const PixelWriter write = make_pixel_writer(pixel, mode, state());
    if (!write.writes) return;
    const auto plot = [&](int32_t x, int32_t y) { write(x, y); };
    if (l.x_major)
        XMajor::walk(l, plot);
    else
        YMajor::walk(l, plot);
}

}  // namespace zarn
