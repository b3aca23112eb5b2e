/* SPDX-License-Identifier: MIT */
// Helpers shared by the polygon tests: rows of drawn pixels as runs, and a
// canvas whose library origin may sit inside it so that negative
// coordinates can be drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "canvas.h"
#include "zarn.h"

namespace zarn_test {

// Columns x1 up to but not including x2 of row y.
struct Run {
    int y, x1, x2;
    bool operator==(const Run&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Run& r) {
    return os << "row " << r.y << " [" << r.x1 << ", " << r.x2 << ")";
}

// A canvas bound as the destination with library pixel (0, 0) at canvas
// pixel (ox, oy).
struct PolyCanvas {
    Canvas canvas;
    int ox, oy;

    PolyCanvas(int type, int width, int height, int ox_ = 0, int oy_ = 0, bool bottom_up = false)
        : canvas(type, width, height, bottom_up), ox(ox_), oy(oy_) {}

    void bind(const Viewport& v) { bind_as(v, canvas.type()); }
    // Bound under another destination type code.
    void bind_as(const Viewport& v, int type_code) {
        ZARN_SetBuffer(canvas.at(ox, oy), canvas.pitch(), type_code);
        ZARN_SetBufferViewPort(v.x1, v.y1, v.x2, v.y2);
    }
    uint32_t get(int x, int y) { return canvas.get(x + ox, y + oy); }

    // Runs of pixels that differ from `background`, in library coordinates.
    std::vector<Run> runs_not(uint32_t background) {
        std::vector<Run> runs;
        for (int cy = 0; cy < canvas.height(); ++cy) {
            for (int cx = 0; cx < canvas.width();) {
                if (canvas.get(cx, cy) == background) {
                    ++cx;
                    continue;
                }
                const int start = cx;
                while (cx < canvas.width() && canvas.get(cx, cy) != background) ++cx;
                runs.push_back({cy - oy, start - ox, cx - ox});
            }
        }
        return runs;
    }
};

inline bool in_runs(const std::vector<Run>& runs, int x, int y) {
    for (const Run& r : runs)
        if (r.y == y && x >= r.x1 && x < r.x2) return true;
    return false;
}

// Stores vertices through ZARN_Quad without drawing (mode 0 writes nothing).
inline void store_quad(const int (&xy)[8]) {
    ZARN_Quad(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7], 0, 0);
}

}  // namespace zarn_test
