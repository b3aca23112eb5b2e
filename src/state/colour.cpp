// SPDX-License-Identifier: MIT
#include "state/colour.h"

#include "core/layout.h"
#include "state/state.h"

namespace zarn {

uint32_t point(int32_t x, int32_t y) noexcept {
    const LibraryState& s = state();
    if (!s.in_viewport(x, y)) return 0;
    uint32_t colour = 0;
    with_layout(s.dest_type, [&](auto layout) {
        using L = decltype(layout);
        const uint32_t v = L::load(L::at(s.dest_row(y), x));
        // A 32-bit pixel reads back whole, its top byte included; 5-5-5 bit 15 is dropped.
        colour = L::to_colour(v) | (L::kBytes == 4 ? (v & L::kOutsideMask) : 0u);
    });
    return colour;
}

}  // namespace zarn
