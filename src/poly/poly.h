/* SPDX-License-Identifier: MIT */
// The polygon fillers. Each reads vertices 0 to count - 1 of the vertex store
// and runs the scan loop of scan.h; a count outside 1..kMaxPolyVertices draws
// nothing.
#pragma once

#include <cstdint>

namespace zarn {

struct LibraryState;

// Fills the polygon with a pixel value in a draw mode, span by span through
// the span writer.
void draw_poly(LibraryState& s, int32_t count, uint32_t pixel, int32_t mode) noexcept;

// Fills the polygon with colours interpolated from poly_rgb; every pixel is
// stored outright (there is no draw mode). Destination code 5 is drawn as
// 32-bit words.
void draw_gouraud_poly(LibraryState& s, int32_t count) noexcept;

}  // namespace zarn
