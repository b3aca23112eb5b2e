// SPDX-License-Identifier: MIT
// Gouraud textured polygons: u, v and the red, green and blue of the vertex
// colours along both edges and across each row, every drawn texel combined
// with the interpolated tint. The destination is never read.
#include "poly/textured.h"

namespace zarn {

namespace {

struct TintedFiller {
    static constexpr std::size_t kAttributes = 5;

    TexelRowFn<5> fn;
    TexelRowArgs args;

    // u and v, then red, green and blue in 8.16.
    PolyAttributes<5> at_start(const LibraryState& s, int32_t k) const noexcept { return at_target(s, k); }
    PolyAttributes<5> at_target(const LibraryState& s, int32_t k) const noexcept {
        const PolyAttributes<3> rgb = rgb_fixed(static_cast<uint32_t>(s.poly_rgb[k]));
        return {texel_fixed(s.poly_u[k]), texel_fixed(s.poly_v[k]), rgb[0], rgb[1], rgb[2]};
    }

    void span(const LibraryState& s, int32_t y, int32_t x_left, int32_t x_right, const PolyAttributes<5>& left,
              const PolyAttributes<5>& right) const noexcept {
        texel_span<5>(s, fn, args, 0, y, x_left, x_right, left, right);
    }
};

}  // namespace

void draw_textured_gouraud_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key) noexcept {
    TintedFiller filler{tinted_row_fn(s.dest_type, tint_mode_kind(options), (options & TEXOPT_KEY) != 0),
                        texel_row_args(s, key)};
    scan_polygon(s, count, filler);
}

}  // namespace zarn
