/* SPDX-License-Identifier: MIT */
#pragma once

#include <cstdint>

namespace zarn {

// The destination pixel at (x, y) as a colour word; 0 outside the viewport.
uint32_t point(int32_t x, int32_t y) noexcept;

}  // namespace zarn
