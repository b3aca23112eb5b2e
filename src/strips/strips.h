/* SPDX-License-Identifier: MIT */
// Texture strips and Gouraud strips: one row or one column of the
// destination, clipped to the viewport, every pixel stored outright.
#pragma once

#include <cstdint>

namespace zarn {

enum class StripAxis { kRow, kColumn };

// Positions a and b along the strip, `across` the row (kRow) or column
// (kColumn) it lies on. u and v are 16.16 source coordinates.
void texture_strip(StripAxis axis, int32_t a, int32_t ua, int32_t va, int32_t b, int32_t ub, int32_t vb,
                   int32_t across) noexcept;
void gouraud_strip(StripAxis axis, int32_t a, uint32_t colour_a, int32_t b, uint32_t colour_b, int32_t across) noexcept;

}  // namespace zarn
