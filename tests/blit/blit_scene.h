/* SPDX-License-Identifier: MIT */
// A source and a destination canvas with a viewport inside the destination,
// and where a blit of a rectangle lands after clipping, worked out here in
// 64 bits from the rule: the placed rectangle intersected with the viewport.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "canvas.h"
#include "zarn.h"

namespace zarn_test {


// Source rectangle (x1, y1)-(x2, y2), its first pixel placed at (dx, dy).
struct BlitArgs {
    int32_t x1, y1, x2, y2, dx, dy;
};

// Built by appending: GCC 12 reports a false -Wrestrict for a literal
// prepended to a temporary string ("(" + std::to_string(...)) once inlined.
inline std::string describe(const BlitArgs& a) {
    std::string s = "(";
    for (const int32_t v : {a.x1, a.y1, a.x2, a.y2, a.dx, a.dy}) {
        if (s.size() > 1) s += ", ";
        s += std::to_string(v);
    }
    return s += ")";
}

struct Landing {
    BlitArgs a;
    Viewport v;
    // Destination pixel (x, y) is written.
    bool covers(int x, int y) const {
        const int64_t w = int64_t{a.x2} - a.x1, h = int64_t{a.y2} - a.y1;
        return x >= std::max<int64_t>(a.dx, v.x1) && x < std::min<int64_t>(a.dx + w, v.x2) &&
               y >= std::max<int64_t>(a.dy, v.y1) && y < std::min<int64_t>(a.dy + h, v.y2);
    }
    // Left end and width of each written destination row (width <= 0: none).
    int64_t left() const { return std::max<int64_t>(a.dx, v.x1); }
    int64_t width() const { return std::min<int64_t>(a.dx + int64_t{a.x2} - a.x1, v.x2) - left(); }
    // The source pixel that goes to destination (x, y).
    int src_x(int x) const { return static_cast<int>(int64_t{x} - a.dx + a.x1); }
    int src_y(int y) const { return static_cast<int>(int64_t{y} - a.dy + a.y1); }
    // Source pixel (x, y) takes part in the blit.
    bool uses_src(int x, int y) const {
        const int64_t dx = int64_t{x} - a.x1 + a.dx, dy = int64_t{y} - a.y1 + a.dy;
        return dx >= INT32_MIN && dx <= INT32_MAX && dy >= INT32_MIN && dy <= INT32_MAX &&
               covers(static_cast<int>(dx), static_cast<int>(dy));
    }
};

// The stored value ZARN_Blit writes for the stored source value s, or
// nothing when the type pair (or halve) is not served.
inline std::optional<uint32_t> blit_value(int dest_type, int src_type, int halve, uint32_t s) {
    if (dest_type < 1 || dest_type > 4 || src_type < 1 || src_type > 4) return std::nullopt;
    if (dest_type == src_type) {
        if (dest_type != 4 || halve == 0) return s;
        if (halve == 1) return (s >> 1) & 0x7F7F7Fu;
        return std::nullopt;
    }
    const uint32_t b0 = s >> 16, b1 = (s >> 8) & 0xFF, b2 = s & 0xFF;  // 3-byte pixels, address order
    if (dest_type == 1 && src_type == 3) return ((b0 >> 3) << 11) | ((b1 >> 2) << 5) | (b2 >> 3);
    if (dest_type != 4) return std::nullopt;
    switch (src_type) {
        case 1: return (((s >> 11) & 0x1F) << 3) << 16 | (((s >> 5) & 0x3F) << 2) << 8 | ((s & 0x1F) << 3);
        case 2: return (((s >> 10) & 0x1F) << 3) << 16 | (((s >> 5) & 0x1F) << 3) << 8 | ((s & 0x1F) << 3);
        case 3: return b0 << 16 | b1 << 8 | b2;
        default: return std::nullopt;
    }
}

// Random contents in both canvases, both bound, the viewport set; the
// contents before the call are kept for the comparisons.
struct Scene {
    Canvas src, dest;
    Viewport view;
    std::vector<uint8_t> src_before, dest_before;
    std::vector<uint32_t> src_values;  // stored source values before the call, row by row

    Scene(int src_type, int dest_type, int w, int h, Viewport v, bool src_bottom_up = false, bool dest_bottom_up = false,
          uint32_t seed = 1)
        : src(src_type, w, h, src_bottom_up, 5), dest(dest_type, w, h, dest_bottom_up, 3), view(v) {
        src.randomise(seed);
        dest.randomise(seed + 1000);
        src.bind_src();
        dest.bind_dest();
        ZARN_SetBufferViewPort(v.x1, v.y1, v.x2, v.y2);
        src_before = src.snapshot();
        dest_before = dest.snapshot();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) src_values.push_back(src.get(x, y));
    }

    Landing landing(const BlitArgs& a) const { return Landing{a, view}; }

    // The stored value of a source pixel before the call.
    uint32_t src_was(int x, int y) const { return src_values[static_cast<size_t>(y * src.width() + x)]; }
};

// Expects the destination to hold exactly what ZARN_Blit(a, halve) writes
// over its earlier contents, and the source to be untouched.
inline void expect_blitted(Scene& sc, const BlitArgs& a, int halve) {
    SCOPED_TRACE("blit " + describe(a) + " halve " + std::to_string(halve) + " types " +
                 std::to_string(sc.dest.type()) + " <- " + std::to_string(sc.src.type()));
    const Landing l = sc.landing(a);
    const bool served = blit_value(sc.dest.type(), sc.src.type(), halve, 0).has_value();
    std::string where;
    EXPECT_TRUE(sc.src.unchanged_except(sc.src_before, [](int, int) { return false; }, &where)) << where;
    EXPECT_TRUE(sc.dest.unchanged_except(sc.dest_before, [&](int x, int y) { return served && l.covers(x, y); }, &where))
        << where;
    if (!served) return;
    Canvas& dest = sc.dest;
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            if (!l.covers(x, y)) continue;
            const uint32_t s = sc.src_was(l.src_x(x), l.src_y(y));
            const uint32_t want = *blit_value(dest.type(), sc.src.type(), halve, s);
            if (dest.get(x, y) != want) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") from " << std::hex << s << " is "
                              << dest.get(x, y) << ", expected " << want;
                return;
            }
        }
}

}  // namespace zarn_test
