/* SPDX-License-Identifier: MIT */
// Clipping of a blit rectangle to the destination viewport, shared by
// ZARN_Blit and ZARN_BlitFX.
#pragma once

#include <cstdint>

#include "state/state.h"

namespace zarn {

// A clipped blit: w x h pixels (both > 0) from source (src_x, src_y) to
// destination (dest_x, dest_y), the destination part inside the viewport.
struct BlitRect {
    int32_t src_x, src_y;
    int32_t dest_x, dest_y;
    int32_t w, h;
};

// Clips the source rectangle (x1, y1)-(x2, y2), placed with its first pixel at
// (dest_x, dest_y), to the viewport of st: reject a rectangle wholly outside, then
// trim the right, left, bottom and top in that order. The sums are taken in
// 64 bits so that any arguments give the exact intersection; every clipped
// value then lies between the caller's own values or inside the viewport.
// False when nothing is left.
inline bool clip_blit(const LibraryState& st, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dest_x,
                      int32_t dest_y, BlitRect* out) noexcept {
    int64_t sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2, dx = dest_x, dy = dest_y;
    const int64_t w = sx2 - sx1;
    const int64_t h = sy2 - sy1;
    if (dx > st.view_x2 || dy > st.view_y2 || dx + w < st.view_x1 || dy + h < st.view_y1) return false;
    if (dx + w > st.view_x2) sx2 -= dx + w - st.view_x2;
    if (dx < st.view_x1) {
        sx1 += st.view_x1 - dx;
        dx = st.view_x1;
    }
    if (dy + h > st.view_y2) sy2 -= dy + h - st.view_y2;
    if (dy < st.view_y1) {
        sy1 += st.view_y1 - dy;
        dy = st.view_y1;
    }
    if (sx2 <= sx1 || sy2 <= sy1) return false;
    *out = BlitRect{static_cast<int32_t>(sx1), static_cast<int32_t>(sy1),       static_cast<int32_t>(dx),
                    static_cast<int32_t>(dy),  static_cast<int32_t>(sx2 - sx1), static_cast<int32_t>(sy2 - sy1)};
    return true;
}

}  // namespace zarn
