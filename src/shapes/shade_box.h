/* SPDX-License-Identifier: MIT */
#pragma once

#include <cstdint>

namespace zarn {

// ZARN_ShadeBox: the box of columns min x up to max x and rows min y up to
// max y filled with the bilinear gradient of the corner colours, clipped to
// the viewport.
void shade_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour_tl, uint32_t colour_tr,
               uint32_t colour_br, uint32_t colour_bl) noexcept;

}  // namespace zarn
