/* SPDX-License-Identifier: MIT */
// The polygon scan loop that every polygon filler runs, written once and
// stamped per filler type.
//
// A filler is a type F with
//   static constexpr std::size_t kAttributes;   // accumulators per side besides x
//   PolyAttributes<kAttributes> at_start(s, int32_t k) const;   // a side's values at its start vertex k
//   PolyAttributes<kAttributes> at_target(s, int32_t k) const;  // the values an edge toward vertex k aims at
//   void span(s, int32_t y, int32_t x_left, int32_t x_right,
//             const PolyAttributes<kAttributes>& left, const PolyAttributes<kAttributes>& right);
// (at_start and at_target only when kAttributes > 0) and, if it needs them,
//   void bounds(s, const PolyBounds&);  // after the bounds scan, before the rejection test
//   bool accept(s);                     // after the rejection test passed; false ends the call
//   void chains(s, const PolyChains&);  // once the start vertices and the winding are known
//   void row(s, int32_t y);             // every row walked inside the viewport, drawn or not
// where s is the LibraryState the call runs on, looked up once by the caller
// of scan_polygon, so that no row, edge or vertex repeats the lookup.
// span() gets the half-open span of row y with its ends truncated toward zero
// and unclipped, already past the test that drops rows wholly left or right
// of the viewport, and the two sides' accumulators on that row. Clipping the
// span to view_x1..view_x2 is the filler's (clip_span of core/clip.h,
// SpanSteps below).
//
// The accumulators are signed 32-bit values that wrap: x in 16.16, the
// attributes in whatever fixed point the filler chose. A step is
// (target - current) / dy truncated toward zero, and a new edge does not reset
// the attributes: they carry on from the value they reached, aiming at the
// next vertex. Rows skipped above the viewport advance by multiplied steps,
// the same values a row-by-row walk reaches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/clip.h"
#include "core/rgb816.h"
#include "core/wrap.h"
#include "poly/attributes.h"
#include "poly/vertex.h"
#include "state/state.h"

namespace zarn {

struct PolyBounds {
    int32_t min_x, max_x, min_y, max_y;
    int32_t top;  // the first vertex, in index order, on row min_y
};

struct PolyChains {
    int32_t left_start, left_step;
    int32_t right_start, right_step;
};

// values + n * steps, wrapping.
template <std::size_t N>
constexpr void advance_by(PolyAttributes<N>& values, const PolyAttributes<N>& steps, int32_t n) noexcept {
    for (std::size_t i = 0; i < N; ++i) values[i] = wrap_add(values[i], wrap_mul(steps[i], n));
}

// (to - from) / divisor truncated toward zero; 0 for a zero divisor. The
// difference is taken in 64 bits: 16.16 values of coordinates in
// -32768..32767 lie up to 2^32 apart, which a 32-bit difference would wrap
// into a step of the wrong size or sign. The quotient wraps back to 32 bits;
// it fails to fit only for a divisor of 1, and then the accumulator, which
// wraps too, still lands exactly on `to`. Where the difference fits in 32 bits
// (colours, most coordinates) a 32-bit division gives the same quotient (that
// of wrap_step) at a fraction of the cost; it runs once per attribute per span.
constexpr int32_t fixed_step(int32_t from, int32_t to, int32_t divisor) noexcept {
    if (divisor == 0) return 0;
    const int64_t difference = int64_t{to} - int64_t{from};
    if (divisor > 0 && difference >= INT32_MIN && difference <= INT32_MAX)
        return static_cast<int32_t>(difference) / divisor;
    return static_cast<int32_t>(difference / divisor);
}

// The red, green and blue of a colour word as 8.16 values.
constexpr PolyAttributes<3> rgb_fixed(uint32_t colour) noexcept {
    const Rgb816 c = Rgb816::from_colour(colour);
    return {c.r, c.g, c.b};
}

template <std::size_t N>
constexpr PolyAttributes<N> steps_between(const PolyAttributes<N>& from, const PolyAttributes<N>& to,
                                          int32_t divisor) noexcept {
    PolyAttributes<N> steps{};
    for (std::size_t i = 0; i < N; ++i) steps[i] = fixed_step(from[i], to[i], divisor);
    return steps;
}

// Attribute values walked across a span, one step per column.
template <std::size_t N>
struct SpanSteps {
    PolyAttributes<N> value;
    PolyAttributes<N> step;

    // Starts at `left` with steps (right - left) / divisor.
    constexpr SpanSteps(const PolyAttributes<N>& left, const PolyAttributes<N>& right, int32_t divisor) noexcept
        : value(left), step(steps_between(left, right, divisor)) {}
    constexpr void advance(int32_t columns) noexcept { advance_by(value, step, columns); }
};

namespace detail {

template <std::size_t N>
struct ScanSide {
    int32_t target;  // the vertex this side heads for
    int32_t step;    // +1 or -1 around the ring
    int32_t remaining = 0;
    int32_t x = 0;
    int32_t dx = 0;
    PolyAttributes<N> value{};
    PolyAttributes<N> delta{};

    void advance(int32_t rows) noexcept {
        x = wrap_add(x, wrap_mul(dx, rows));
        advance_by(value, delta, rows);
    }
};

constexpr int32_t fixed16(int32_t whole) noexcept { return wrap_shl(whole, 16); }

// Begins a new edge when the side has reached its target on row y. Returns
// false when the next vertex lies above y, which ends the polygon.
// Inlined, so that the sides' accumulators can stay in registers across the
// row loop rather than in memory the span reads back.
template <class F, std::size_t N>
inline __attribute__((always_inline)) bool begin_edge(const LibraryState& s, ScanSide<N>& side, int32_t y,
                                                      int32_t count, const F& filler) noexcept {
    if (s.poly_y[side.target] == y) {
        side.x = fixed16(s.poly_x[side.target]);
        side.target = next_edge_vertex(s, y, side.target, side.step, count);
        int32_t dy = wrap_sub(s.poly_y[side.target], y);
        if (dy < 0) return false;
        if (dy == 0) dy = 1;
        side.dx = fixed_step(side.x, fixed16(s.poly_x[side.target]), dy);
        if constexpr (N > 0) side.delta = steps_between(side.value, filler.at_target(s, side.target), dy);
    }
    if (s.poly_y[side.target] != y) side.remaining = wrap_sub(s.poly_y[side.target], y);
    return true;
}

}  // namespace detail

// Walks the polygon of vertices 0 to count - 1 of the store of s and hands
// each row's span inside the viewport to `filler`. A count outside
// 1..kMaxPolyVertices draws nothing and reads no vertex. The walk only reads
// s; it is writable for the fillers that record debug slots.
template <class F>
void scan_polygon(LibraryState& s, int32_t count, F& filler) noexcept {
    constexpr std::size_t N = F::kAttributes;
    if (count < 1 || count > kMaxPolyVertices) return;

    PolyBounds b{s.poly_x[0], s.poly_x[0], s.poly_y[0], s.poly_y[0], 0};
    for (int32_t i = 1; i < count; ++i) {
        if (s.poly_y[i] < b.min_y) {
            b.min_y = s.poly_y[i];
            b.top = i;
        }
        if (s.poly_y[i] > b.max_y) b.max_y = s.poly_y[i];
        if (s.poly_x[i] < b.min_x) b.min_x = s.poly_x[i];
        if (s.poly_x[i] > b.max_x) b.max_x = s.poly_x[i];
    }
    if constexpr (requires { filler.bounds(s, b); }) filler.bounds(s, b);
    if (b.min_y >= s.view_y2 || b.max_y < s.view_y1 || b.min_x >= s.view_x2 || b.max_x < s.view_x1) return;
    if constexpr (requires { filler.accept(s); }) {
        if (!filler.accept(s)) return;
    }

    // The top row's run of vertices: its two ends start the chains, the one
    // further left on the left (the backward end when they share a column).
    const int32_t back = walk_top_run(s, b.top, b.min_y, -1, count);
    const int32_t fore = walk_top_run(s, b.top, b.min_y, +1, count);
    const bool swap = s.poly_x[back] > s.poly_x[fore];
    // Vertices 0 to 2 alone decide the winding; w > 0 is clockwise on screen.
    // The products in 64 bits, since for coordinates in -32768..32767 they
    // reach 2^32; the differences are exact in 32 bits there, and wrapped
    // ones keep the products below 2^62 for any input.
    const auto d = [&](const int32_t* a, int i) { return int64_t{wrap_sub(a[i], a[0])}; };
    const int64_t w = d(s.poly_x, 1) * d(s.poly_y, 2) - d(s.poly_x, 2) * d(s.poly_y, 1);
    const int32_t left_step = w > 0 ? -1 : +1;
    const PolyChains chains{swap ? fore : back, left_step, swap ? back : fore, -left_step};
    if constexpr (requires { filler.chains(s, chains); }) filler.chains(s, chains);

    detail::ScanSide<N> left{chains.left_start, chains.left_step};
    detail::ScanSide<N> right{chains.right_start, chains.right_step};
    if constexpr (N > 0) {
        left.value = filler.at_start(s, left.target);
        right.value = filler.at_start(s, right.target);
    }

    int32_t y = b.min_y;
    for (int32_t segment = 0; segment < count - 1; ++segment) {
        if (!detail::begin_edge(s, left, y, count, filler)) return;
        if (!detail::begin_edge(s, right, y, count, filler)) return;
        int32_t h = left.remaining < right.remaining ? left.remaining : right.remaining;

        if (wrap_add(y, h) < s.view_y1) {
            left.advance(h);
            right.advance(h);
            y = wrap_add(y, h);
        } else {
            if (wrap_add(y, h) > s.view_y2) h = wrap_sub(s.view_y2, y);
            const int32_t end = wrap_add(y, h);
            if (y < s.view_y1) {
                const int32_t skip = wrap_sub(s.view_y1, y);
                left.advance(skip);
                right.advance(skip);
                y = s.view_y1;
            }
            for (; y < end; ++y) {
                if constexpr (requires { filler.row(s, y); }) filler.row(s, y);
                const int32_t x_left = left.x / 65536;  // toward zero: -1.5 gives -1
                const int32_t x_right = right.x / 65536;
                if (x_left < s.view_x2 && x_right >= s.view_x1)
                    filler.span(s, y, x_left, x_right, left.value, right.value);
                left.advance(1);
                right.advance(1);
            }
        }
        if (y >= s.view_y2 || left.target == right.target) return;
    }
}

}  // namespace zarn
