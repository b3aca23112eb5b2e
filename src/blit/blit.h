/* SPDX-License-Identifier: MIT */
// Rectangle copies from the source buffer to the destination buffer
// (ZARN_Blit and ZARN_BlitFX).
#pragma once

#include <cstdint>

namespace zarn {

void blit(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
          int32_t halve) noexcept;

void blit_fx(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
             int32_t effect, uint32_t colour) noexcept;

}  // namespace zarn
