// SPDX-License-Identifier: MIT
// C exports of the texture and Gouraud strips.
#include "strips/strips.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

// The strip runs along x on the fixed row y, which goes last. Each end keeps its own texture pair:
// ua, va belong to xa and ub, vb to xb.
void ZARN_HoriTextureStrip(int32_t xa, int32_t ua, int32_t va, int32_t xb, int32_t ub, int32_t vb, int32_t y) {
    zarn::texture_strip(zarn::StripAxis::kRow, xa, ua, va, xb, ub, vb, y);
}

// The same routine with the axes exchanged: ya and yb are the running ends, x the fixed column.
void ZARN_VertTextureStrip(int32_t ya, int32_t ua, int32_t va, int32_t yb, int32_t ub, int32_t vb, int32_t x) {
    zarn::texture_strip(zarn::StripAxis::kColumn, ya, ua, va, yb, ub, vb, x);
}

void ZARN_HoriGouraudStrip(int32_t xa, uint32_t colour_a, int32_t xb, uint32_t colour_b, int32_t y) {
    zarn::gouraud_strip(zarn::StripAxis::kRow, xa, colour_a, xb, colour_b, y);
}

// As in the row form, each colour stays paired with its own end.
void ZARN_VertGouraudStrip(int32_t ya, uint32_t colour_a, int32_t yb, uint32_t colour_b, int32_t x) {
    zarn::gouraud_strip(zarn::StripAxis::kColumn, ya, colour_a, yb, colour_b, x);
}

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_STRIPS)
