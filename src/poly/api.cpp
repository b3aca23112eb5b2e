// SPDX-License-Identifier: MIT
// C exports of the vertex walks and the polygon fillers with their entry points.
#include "poly/poly.h"
#include "poly/textured.h"
#include "poly/vertex.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

int32_t Poly_GetFirstLeftVertex(int32_t start, int32_t y, int32_t count) { return first_left_vertex(start, y, count); }

int32_t Poly_GetFirstRightVertex(int32_t start, int32_t y, int32_t count) {
    return first_right_vertex(start, y, count);
}

// Draws from the vertex store, so the caller must have filled vertices 0 to count - 1 first. A
// count outside 1..kMaxPolyVertices draws nothing.
void ZARN_DrawPoly(int32_t count, uint32_t pixel, int32_t mode) { draw_poly(state(), count, pixel, mode); }

// Takes either winding, since the scan loop works out which side is left. With (0,0), (10,0),
// (0,10) inside the viewport, row 0 covers columns 0 to 9, row 9 only column 0, and row 10 is not
// drawn: right and bottom ends are exclusive.
void ZARN_Tri(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode) {
    const FlatVertex v[] = {{x0, y0}, {x1, y1}, {x2, y2}};
    // Looked up once, so that the vertices are stored in the same state the filler reads.
    LibraryState& s = state();
    // The call to store_vertices is an argument, so the store is filled before draw_poly starts;
    // its result serves as the vertex count. This replaces vertices an earlier call left in those
    // places.
    draw_poly(s, store_vertices(s, v), pixel, mode);
}

// Corners go around the outline, not row by row, because the scan loop follows neighbours in index
// order and closes from the last to the first. Vertices 0 to 2 alone decide the winding: (0,0),
// (8,0), (8,4) give w = 8*4 - 8*0 = 32, clockwise.
void ZARN_Quad(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
               uint32_t pixel, int32_t mode) {
    const FlatVertex v[] = {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}};
    LibraryState& s = state();
    draw_poly(s, store_vertices(s, v), pixel, mode);
}

// Reads a colour for each stored vertex besides its position. The mode has no effect because this
// filler stores every pixel outright.
void ZARN_DrawGouraudPoly(int32_t count, int32_t /* mode: ignored */) { draw_gouraud_poly(state(), count); }

// The right end's colour is approached but not reached. If red runs from 0 to 100 over a row of 10
// columns, the step is 10, so column 3 gets 30 and the last column 90.
void ZARN_TriG(int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2, int32_t y2,
               uint32_t rgb2, int32_t /* mode: ignored */) {
    const GouraudVertex v[] = {{x0, y0, rgb0}, {x1, y1, rgb1}, {x2, y2, rgb2}};
    LibraryState& s = state();
    draw_gouraud_poly(s, store_vertices(s, v));
}

void ZARN_QuadG(int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2, int32_t y2,
                uint32_t rgb2, int32_t x3, int32_t y3, uint32_t rgb3, int32_t /* mode: ignored */) {
    const GouraudVertex v[] = {{x0, y0, rgb0}, {x1, y1, rgb1}, {x2, y2, rgb2}, {x3, y3, rgb3}};
    LibraryState& s = state();
    draw_gouraud_poly(s, store_vertices(s, v));
}

// Passes options, key, colour and param on untouched; param is pointer-sized, so it must not be
// narrowed to 32 bits on the way.
void ZARN_DrawTexturedPoly(int32_t count, int32_t options, uint32_t key, uint32_t colour, intptr_t param) {
    draw_textured_poly(state(), count, options, key, colour, param);
}

void ZARN_TriT(int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t x1, int32_t y1, int32_t u1, int32_t v1,
               int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t options, uint32_t key, uint32_t colour,
               intptr_t param) {
    // Filled by position with values of one type, so swapping a coordinate with u or v would still
    // compile.
    const TexturedVertex v[] = {{x0, y0, u0, v0}, {x1, y1, u1, v1}, {x2, y2, u2, v2}};
    LibraryState& s = state();
    draw_textured_poly(s, store_vertices(s, v), options, key, colour, param);
}

void ZARN_QuadT(int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t x1, int32_t y1, int32_t u1, int32_t v1,
                int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t x3, int32_t y3, int32_t u3, int32_t v3,
                int32_t options, uint32_t key, uint32_t colour, intptr_t param) {
    const TexturedVertex v[] = {{x0, y0, u0, v0}, {x1, y1, u1, v1}, {x2, y2, u2, v2}, {x3, y3, u3, v3}};
    LibraryState& s = state();
    draw_textured_poly(s, store_vertices(s, v), options, key, colour, param);
}

void ZARN_DrawTexturedShadedPoly(int32_t count, int32_t options, uint32_t key) {
    draw_textured_shaded_poly(state(), count, options, key);
}

void ZARN_TriTI(int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t shade0, int32_t x1, int32_t y1, int32_t u1,
                int32_t v1, int32_t shade1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t shade2,
                int32_t options, uint32_t key) {
    const ShadedVertex v[] = {{x0, y0, u0, v0, shade0}, {x1, y1, u1, v1, shade1}, {x2, y2, u2, v2, shade2}};
    LibraryState& s = state();
    // The last argument is true here and false in ZARN_QuadTI. Both go through draw_shaded_entry,
    // unlike ZARN_DrawTexturedShadedPoly, so the three are not interchangeable.
    draw_shaded_entry(s, store_vertices(s, v), options, key, true);
}

void ZARN_QuadTI(int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t shade0, int32_t x1, int32_t y1, int32_t u1,
                 int32_t v1, int32_t shade1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t shade2, int32_t x3,
                 int32_t y3, int32_t u3, int32_t v3, int32_t shade3, int32_t options, uint32_t key) {
    const ShadedVertex v[] = {
        {x0, y0, u0, v0, shade0}, {x1, y1, u1, v1, shade1}, {x2, y2, u2, v2, shade2}, {x3, y3, u3, v3, shade3}};
    LibraryState& s = state();
    draw_shaded_entry(s, store_vertices(s, v), options, key, false);
}

// Uses the texture coordinates and colours already in the store, so they must be set along with
// the positions.
void ZARN_DrawTexturedGouraudPoly(int32_t count, int32_t options, uint32_t key) {
    draw_textured_gouraud_poly(state(), count, options, key);
}

void ZARN_TriTG(int32_t x0, int32_t y0, int32_t u0, int32_t v0, uint32_t rgb0, int32_t x1, int32_t y1, int32_t u1,
                int32_t v1, uint32_t rgb1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, uint32_t rgb2,
                int32_t options, uint32_t key) {
    // Each vertex carries its own colour after u and v, which is why there is no single colour
    // argument as in ZARN_TriT.
    const TintedVertex v[] = {{x0, y0, u0, v0, rgb0}, {x1, y1, u1, v1, rgb1}, {x2, y2, u2, v2, rgb2}};
    LibraryState& s = state();
    draw_textured_gouraud_poly(s, store_vertices(s, v), options, key);
}

void ZARN_QuadTG(int32_t x0, int32_t y0, int32_t u0, int32_t v0, uint32_t rgb0, int32_t x1, int32_t y1, int32_t u1,
                 int32_t v1, uint32_t rgb1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, uint32_t rgb2, int32_t x3,
                 int32_t y3, int32_t u3, int32_t v3, uint32_t rgb3, int32_t options, uint32_t key) {
    const TintedVertex v[] = {
        {x0, y0, u0, v0, rgb0}, {x1, y1, u1, v1, rgb1}, {x2, y2, u2, v2, rgb2}, {x3, y3, u3, v3, rgb3}};
    LibraryState& s = state();
    draw_textured_gouraud_poly(s, store_vertices(s, v), options, key);
}

}  // namespace zarn::exports

// Stands outside the namespace and after the functions, for which it defines the entry points from
// the polygon export list.
ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_POLY)
