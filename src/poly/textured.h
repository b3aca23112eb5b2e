/* SPDX-License-Identifier: MIT */
// The textured polygon fillers: plain with a texture mode, shaded by an
// interpolated intensity, and tinted by interpolated vertex colours. Each runs
// the polygon scan loop with u and v (16.16, biased by half a texel) and its
// own accumulators, and fills spans through the row loops of texel_rows.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "poly/scan.h"
#include "poly/texel_rows.h"
#include "poly/vertex.h"

namespace zarn {

// The fillers draw on s, the state their caller looked up once for the call.

// Fills the polygon with texels combined by the texture mode of `options`
// (bit 0 the colour key); `colour` and `param` serve the mode. Writes debug
// slots 0 to 3 and 99 after the bounds scan, 10 to 13, 100 and 101 once the
// chains are known. `param` is the address of the row colour table in
// TEXMODE_RECOLOUR_ROWS; address 0 draws nothing.
void draw_textured_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key, uint32_t colour,
                        intptr_t param) noexcept;

// Fills the polygon with texels darkened by the intensity interpolated from
// poly_shade; any non-zero `options` turns the key on.
void draw_textured_shaded_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key) noexcept;

// The filler choice of ZARN_TriTI and ZARN_QuadTI for the `count` intensities
// just stored: all 255 draws unshaded, and with `black_shortcut` a sum of at
// most 1 with `options` 0 fills flat black.
void draw_shaded_entry(LibraryState& s, int32_t count, int32_t options, uint32_t key, bool black_shortcut) noexcept;

// Fills the polygon with texels combined with the colour interpolated from
// poly_rgb by the tint mode of `options` (bit 0 the colour key).
void draw_textured_gouraud_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key) noexcept;

// A texture coordinate in 16.16 with the half-texel bias, so that a vertex
// samples its own texel.
constexpr int32_t texel_fixed(int32_t coordinate) noexcept { return wrap_add(wrap_shl(coordinate, 16), 0x8000); }

// The row source and key of a textured call, from the settings of s.
inline TexelRowArgs texel_row_args(const LibraryState& s, uint32_t key) noexcept {
    TexelRowArgs args;
    args.src = s.src_buffer;
    args.src_pitch = s.src_pitch;
    args.key = texel_key(key, s.dest_type, s.src_type);
    return args;
}

// One row of a textured filler: w = x_right - x_left columns unclipped
// (nothing when w <= 0), steps (right - left) / (w + extra) truncated toward
// zero, cut to the viewport with the accumulators moved on to the first
// column drawn.
template <std::size_t N>
void texel_span(const LibraryState& s, TexelRowFn<N> fn, const TexelRowArgs& args, int32_t extra, int32_t y,
                int32_t x_left, int32_t x_right, const PolyAttributes<N>& left,
                const PolyAttributes<N>& right) noexcept {
    const int32_t w = wrap_sub(x_right, x_left);
    if (w <= 0) return;
    const ClippedSpan clip = clip_span(x_left, x_right, s.view_x1, s.view_x2);
    if (clip.empty()) return;
    SpanSteps<N> walk(left, right, wrap_add(w, extra));
    walk.advance(clip.skipped);
    fn(s.dest_row(y), clip.first, wrap_sub(clip.end, clip.first), walk.value, walk.step, args);
}

// Per-vertex argument groups of the textured entry points.
struct TexturedVertex {
    int32_t x, y, u, v;
};
struct ShadedVertex {
    int32_t x, y, u, v, shade;
};
struct TintedVertex {
    int32_t x, y, u, v;
    uint32_t rgb;
};

inline void store_vertex(LibraryState& s, int32_t k, const TexturedVertex& t) noexcept {
    store_vertex(s, k, FlatVertex{t.x, t.y});
    s.poly_u[k] = t.u;
    s.poly_v[k] = t.v;
}
// The intensity is clamped to 0..255 as it is stored.
inline void store_vertex(LibraryState& s, int32_t k, const ShadedVertex& t) noexcept {
    store_vertex(s, k, TexturedVertex{t.x, t.y, t.u, t.v});
    s.poly_shade[k] = t.shade < 0 ? 0 : t.shade > 255 ? 255 : t.shade;
}
inline void store_vertex(LibraryState& s, int32_t k, const TintedVertex& t) noexcept {
    store_vertex(s, k, TexturedVertex{t.x, t.y, t.u, t.v});
    s.poly_rgb[k] = static_cast<int32_t>(t.rgb);
}

}  // namespace zarn
