// C exports of the vertex walks and the flat and Gouraud polygons.
#include "poly/poly.h"
#include "poly/vertex.h"
#include "zarn.h"

using namespace zarn;

extern "C" {

int32_t ZARN_CALL Poly_GetFirstLeftVertex(int32_t start, int32_t y, int32_t count) {
    return first_left_vertex(start, y, count);
}

int32_t ZARN_CALL Poly_GetFirstRightVertex(int32_t start, int32_t y, int32_t count) {
    return first_right_vertex(start, y, count);
}

void ZARN_CALL ZARN_DrawPoly(int32_t count, uint32_t pixel, int32_t mode) { draw_poly(count, pixel, mode); }

void ZARN_CALL ZARN_Tri(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel,
                        int32_t mode) {
    const FlatVertex v[] = {{x0, y0}, {x1, y1}, {x2, y2}};
    draw_poly(store_vertices(v), pixel, mode);
}

void ZARN_CALL ZARN_Quad(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                         int32_t y3, uint32_t pixel, int32_t mode) {
    const FlatVertex v[] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    draw_poly(store_vertices(v), pixel, mode);
}

void ZARN_CALL ZARN_DrawGouraudPoly(int32_t count, int32_t /* mode: ignored */) { draw_gouraud_poly(count); }

void ZARN_CALL ZARN_TriG(int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2,
                         int32_t y2, uint32_t rgb2, int32_t /* mode: ignored */) {
    const GouraudVertex v[] = {{x0, y0, rgb0}, {x1, y1, rgb1}, {x2, y2, rgb2}};
    draw_gouraud_poly(store_vertices(v));
}

void ZARN_CALL ZARN_QuadG(int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2,
                          int32_t y2, uint32_t rgb2, int32_t x3, int32_t y3, uint32_t rgb3, int32_t /* mode: ignored */) {
    const GouraudVertex v[] = {{x0, y0, rgb0}, {x1, y1, rgb1}, {x2, y2, rgb2}, {x3, y3, rgb3}};
    draw_gouraud_poly(store_vertices(v));
}

}  // extern "C"
