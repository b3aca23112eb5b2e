// SPDX-License-Identifier: MIT
// C exports of the blits.
#include "blit/blit.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

void ZARN_Blit(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
               int32_t halve) {
    zarn::blit(src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, halve);
}

// The four unnamed parameters are accepted and dropped. Of the rest, blit_fx gets the source
// rectangle, the destination corner, the effect and the colour unchanged, so this entry does no
// checking or clipping of its own.
void ZARN_BlitFX(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
                 int32_t, int32_t, int32_t effect, uint32_t colour, int32_t, int32_t) {
    zarn::blit_fx(src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, effect, colour);
}

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_BLIT)
