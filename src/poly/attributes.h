/* SPDX-License-Identifier: MIT */
// The accumulators of the polygon fillers, signed 32-bit values that wrap:
// per side of the scan loop, and across a textured row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zarn {

// A side's values besides x, in the fixed point each filler chooses.
template <std::size_t N>
using PolyAttributes = std::array<int32_t, N>;

// Accumulators across a textured row: [0] is u and [1] is v (16.16, texel
// column and row), then the filler's own; the same values the scan loop
// hands to the filler's span.
template <std::size_t N>
using TexelAttrs = PolyAttributes<N>;

}  // namespace zarn
