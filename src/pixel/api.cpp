// SPDX-License-Identifier: MIT
// C exports of the pixel and span writers.
#include "pixel/span.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

// Takes a value already in the destination's format and tests no viewport: x and y must lie in the
// buffer.
void ZARN_DrawPixel(int32_t x, int32_t y, uint32_t pixel, int32_t mode) { zarn::draw_pixel(x, y, pixel, mode); }

void ZARN_Dot(int32_t x, int32_t y, uint32_t colour, int32_t mode) { zarn::dot(x, y, colour, mode); }

void ZARN_DrawStrip(int32_t y, int32_t x1, int32_t x2, uint32_t pixel, int32_t mode) {
    zarn::draw_strip(y, x1, x2, pixel, mode);
}

// Corners may come in either order; the colour is converted and the box cut to the viewport.
void ZARN_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) {
    zarn::box(x1, y1, x2, y2, colour, mode);
}

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_PIXEL)
