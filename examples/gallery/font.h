/* SPDX-License-Identifier: MIT */
// A 5x7 bitmap font for the gallery captions, drawn with ZARN_Box.
#pragma once

#include <cstdint>

namespace gallery {

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kGlyphAdvance = kGlyphWidth + 1;

// Draws `text` with its top-left corner at (x, y) in `colour` (a colour word),
// clipped to the viewport. Lower case prints as upper case; a character the
// font lacks prints as a hollow box so that it shows.
void draw_text(int32_t x, int32_t y, const char *text, uint32_t colour);

// Width in pixels of `text` as draw_text lays it out.
int32_t text_width(const char *text);

}  // namespace gallery
