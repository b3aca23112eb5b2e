// SPDX-License-Identifier: MIT
#include "shapes/shade_box.h"

#include <array>

#include "core/clip.h"
#include "core/dispatch.h"
#include "core/layout.h"
#include "core/rgb816.h"
#include "pixel/gradient.h"
#include "state/state.h"
#include "zarn.h"

namespace zarn {

namespace {

// The clipped box and the colours of its first drawn row: `left` and
// `right` are the side colours at the unclipped left and right edges, which
// step toward the bottom corners by `left_step` and `right_step` per row.
struct ShadeRows {
    uint8_t* row;
    int32_t pitch;
    ClippedRun cols;
    int32_t rows;
    Rgb816 left, right, left_step, right_step;
};

// Each row runs from its left colour toward its right one over the unclipped
// width, starting `cols.skip` pixels in.
void shade_rows(ShadeRows b, GradientRowFn run, int pixel_bytes) noexcept {
    uint8_t* row = b.row + static_cast<intptr_t>(b.cols.first) * pixel_bytes;
    for (int32_t y = 0; y < b.rows; ++y, row += b.pitch) {
        const Rgb816 step = Rgb816::step(b.left, b.right, b.cols.length);
        run(row, b.cols.count, b.left.plus(step, b.cols.skip), step);
        b.left = b.left.plus(b.left_step, 1);
        b.right = b.right.plus(b.right_step, 1);
    }
}

// A destination code and the gradient format its rows are written in.
struct ShadeEntry {
    int32_t type;
    int slot;
    int pixel_bytes;
};

template <class... Ls>
constexpr std::array<ShadeEntry, sizeof...(Ls)> shade_table(LayoutList<Ls...>) noexcept {
    return {{ShadeEntry{Ls::kType, gradient_slot<Ls>(), Ls::kBytes}...}};
}

constexpr auto kShadeTable = shade_table(ShadeLayouts{});

// The entry for a destination code; null for codes the box does not draw into.
const ShadeEntry* shade_entry(int32_t type) noexcept {
    for (const ShadeEntry& e : kShadeTable)
        if (e.type == type) return &e;
    return nullptr;
}

}  // namespace

void shade_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour_tl, uint32_t colour_tr,
               uint32_t colour_br, uint32_t colour_bl) noexcept {
    const LibraryState& s = state();
    const ShadeEntry* entry = shade_entry(s.dest_type);
    if (entry == nullptr) return;
    const Range xs = ordered(x1, x2), ys = ordered(y1, y2);
    ClippedRun cols, rows;
    if (!clip_run(xs.lo, xs.hi, s.view_x1, s.view_x2, cols)) return;
    if (!clip_run(ys.lo, ys.hi, s.view_y1, s.view_y2, rows)) return;
    const Rgb816 tl = Rgb816::from_colour(colour_tl);
    const Rgb816 tr = Rgb816::from_colour(colour_tr);
    const Rgb816 left_step = Rgb816::step(tl, Rgb816::from_colour(colour_bl), rows.length);
    const Rgb816 right_step = Rgb816::step(tr, Rgb816::from_colour(colour_br), rows.length);
    shade_rows(ShadeRows{s.dest_row(rows.first), s.dest_pitch, cols, rows.count, tl.plus(left_step, rows.skip),
                         tr.plus(right_step, rows.skip), left_step, right_step},
               gradient_row(entry->slot), entry->pixel_bytes);
}

}  // namespace zarn
