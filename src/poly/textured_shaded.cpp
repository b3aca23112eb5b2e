// SPDX-License-Identifier: MIT
// Shaded textured polygons: u, v and an intensity along both edges and across
// each row, every drawn texel darkened by the intensity.
#include "poly/poly.h"
#include "poly/textured.h"

namespace zarn {

namespace {

// 16.16 intensity of vertex k; the start vertices carry half a level more.
int32_t intensity_fixed(const LibraryState& s, int32_t k) noexcept { return wrap_shl(s.poly_shade[k], 16); }

struct ShadedFiller {
    static constexpr std::size_t kAttributes = 3;

    TexelRowFn<3> fn;
    TexelRowArgs args;

    PolyAttributes<3> at_start(const LibraryState& s, int32_t k) const noexcept {
        return {texel_fixed(s.poly_u[k]), texel_fixed(s.poly_v[k]), wrap_add(intensity_fixed(s, k), 0x8000)};
    }
    // The steps aim at the unbiased intensity, so the bias fades along the
    // first edge of each side.
    PolyAttributes<3> at_target(const LibraryState& s, int32_t k) const noexcept {
        return {texel_fixed(s.poly_u[k]), texel_fixed(s.poly_v[k]), intensity_fixed(s, k)};
    }

    // The row steps divide by w + 1, not w.
    void span(const LibraryState& s, int32_t y, int32_t x_left, int32_t x_right, const PolyAttributes<3>& left,
              const PolyAttributes<3>& right) const noexcept {
        texel_span<3>(s, fn, args, 1, y, x_left, x_right, left, right);
    }
};

}  // namespace

void draw_textured_shaded_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key) noexcept {
    ShadedFiller filler{shaded_row_fn(s.dest_type, options != 0), texel_row_args(s, key)};
    scan_polygon(s, count, filler);
}

void draw_shaded_entry(LibraryState& s, int32_t count, int32_t options, uint32_t key, bool black_shortcut) noexcept {
    int32_t sum = 0;
    for (int32_t k = 0; k < count; ++k) sum += s.poly_shade[k];
    if (black_shortcut && sum <= 1 && options == 0)
        draw_poly(s, count, 0, DRAWMODE_COPY);
    else if (sum == 255 * count)
        draw_textured_poly(s, count, options, key, 0, 0);
    else
        draw_textured_shaded_poly(s, count, options, key);
}

}  // namespace zarn
