// SPDX-License-Identifier: MIT
// C exports of the lines, ellipses, circles and shaded boxes.
#include "shapes/shapes.h"
#include "shapes/shade_box.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

void ZARN_WriteLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) {
    zarn::write_line(x1, y1, x2, y2, pixel, mode);
}

void ZARN_WriteDrawModeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) {
    zarn::write_draw_mode_line(x1, y1, x2, y2, pixel, mode);
}

// The pixel must already be in the destination's format, as only ZARN_Ellipse and ZARN_Circle
// convert a colour before filling. Row pairs run from 1 to ry - 1, so ry 3 fills rows cy - 1 to cy
// + 2 and ry 1 fills nothing.
void ZARN_FilledEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel, int32_t mode) {
    zarn::filled_ellipse(zarn::state(), cx, cy, rx, ry, pixel, mode);
}

// Nothing is tested against the viewport, so the caller must keep the whole figure inside the
// destination.
void ZARN_FilledEllipseNC(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel, int32_t mode) {
    zarn::filled_ellipse_nc(zarn::state(), cx, cy, rx, ry, pixel, mode);
}

// A non-zero `unclipped` also means that `colour` is already converted; with 0 it is converted
// here and each point is tested.
void ZARN_OpenEllipseFX(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode,
                        int32_t unclipped) {
    zarn::open_ellipse_fx(zarn::state(), cx, cy, rx, ry, colour, mode, unclipped);
}

void ZARN_OpenEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode) {
    zarn::open_ellipse(zarn::state(), cx, cy, rx, ry, colour, mode);
}

// A plain copy computes one half-width per step for both sweeps; blending modes take the ellipse
// path with rx = ry = r.
void ZARN_OpenCircle(int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) {
    zarn::open_circle(zarn::state(), cx, cy, r, colour, mode);
}

// Bit 0 of the mode decides: 0 fills and 1 outlines, both as a plain copy.
void ZARN_Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode) {
    zarn::ellipse(zarn::state(), cx, cy, rx, ry, colour, mode);
}

void ZARN_Circle(int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) {
    zarn::circle(zarn::state(), cx, cy, r, colour, mode);
}

void ZARN_ShadeBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour_tl, uint32_t colour_tr,
                   uint32_t colour_br, uint32_t colour_bl) {
    zarn::shade_box(x1, y1, x2, y2, colour_tl, colour_tr, colour_br, colour_bl);
}

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_SHAPES)
