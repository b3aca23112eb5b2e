/* SPDX-License-Identifier: MIT */
// Lines, filled and outline ellipses and circles: the internals behind the
// C exports of src/shapes/api.cpp.
#pragma once

#include <cstdint>

#include "state/state.h"

namespace zarn {

void write_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) noexcept;
void write_draw_mode_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) noexcept;

// The ellipse and circle writers draw on s, the state their caller looked up
// once for the call.

// Where an ellipse's bounding box lies against the viewport.
enum class ClipClass : int32_t { Outside = -1, Partial = 0, Inside = 1 };
ClipClass classify_ellipse_clip(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry) noexcept;

void filled_ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel,
                    int32_t mode) noexcept;
void filled_ellipse_nc(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel,
                       int32_t mode) noexcept;

void open_ellipse_fx(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
                     int32_t mode, int32_t unclipped) noexcept;
void open_ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
                  int32_t mode) noexcept;
void open_circle(const LibraryState& s, int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) noexcept;

void ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
             int32_t mode) noexcept;
void circle(const LibraryState& s, int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) noexcept;

}  // namespace zarn
