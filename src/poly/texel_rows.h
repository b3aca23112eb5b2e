/* SPDX-License-Identifier: MIT */
// The row loop of the textured polygon fillers, written once: it walks the
// clipped span of one row with the 16.16 texture coordinates u and v and the
// filler's own accumulators, fetches each texel, drops it when the colour key
// is on and it matches, and hands the rest to the filler's pixel kind. Each
// (layout, pixel kind, key) is one instance, chosen once per call from a
// table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/rgb816.h"
#include "core/simd_isa.h"
#include "core/wrap.h"
#include "pixel/texel_walk.h"
#include "poly/attributes.h"
#include "poly/texture_ops.h"

namespace zarn {

// What a textured call fixes before its first row.
struct TexelRowArgs {
    const uint8_t* src = nullptr;  // the source buffer, read in the destination's layout
    int32_t src_pitch = 0;
    uint32_t key = 0;  // the transparent texel as load() returns it (key_texel)
    TexParams params;
};

// Writes n pixels from column x of the destination row starting at `row`, the
// first with the accumulators `value`, each next one step further.
template <std::size_t N>
using TexelRowFn = void (*)(uint8_t* row, int32_t x, int32_t n, TexelAttrs<N> value, TexelAttrs<N> step,
                            const TexelRowArgs& args) noexcept;

template <class L, class Pixel, bool Keyed, std::size_t N>
struct TexelRow {
    static_assert(N >= 2, "u and v come first");
    static void run(uint8_t* row, int32_t x, int32_t n, TexelAttrs<N> value, TexelAttrs<N> step,
                    const TexelRowArgs& args) noexcept {
        if constexpr (Pixel::kWrites) {
            const uint32_t key = args.key;
            const TexParams params = args.params;
            walk_texels<L::kBytes>(L::at(row, x), L::kBytes, n, value, step, args.src, args.src_pitch,
                                   [key, params](uint8_t* dest, const uint8_t* texel, const TexelAttrs<N>& at) {
                                       const uint32_t t = L::load(texel);
                                       // The walk goes on under a transparent texel.
                                       if (!Keyed || t != key) Pixel::template put<L>(dest, t, at, params);
                                   });
        }
    }
};

// Pixel kinds: put<L>(dest, texel, accumulators, params) writes one pixel.

// A texture mode operator over the destination pixel and the texel.
template <class Op>
struct ModePixel {
    static constexpr bool kWrites = Op::kWrites;
    static constexpr bool kWholePixel = Op::kWholePixel;
    template <class L, std::size_t N>
    static void put(uint8_t* dest, uint32_t t, const TexelAttrs<N>&, const TexParams& p) noexcept {
        const uint32_t d = Op::kReadsDest ? L::load(dest) : 0u;
        L::store(dest, Op::template apply<L>(d, t, p));
    }
};

// The texel scaled by the intensity I = accumulator [2] >> 16:
// floor(t * I / 256) per channel, bits outside the channels 0.
struct ShadedPixel {
    static constexpr bool kWrites = true;
    static constexpr bool kWholePixel = false;
    template <class L, std::size_t N>
    static void put(uint8_t* dest, uint32_t t, const TexelAttrs<N>& value, const TexParams&) noexcept {
        L::store(dest, scale_channels<L>(t, value[2] >> 16));
    }
};

// A draw operator over the tint and the texel; the tint is accumulators [2],
// [3] and [4] (red, green, blue in 8.16) reduced to the layout's channel
// widths by dropping low bits.
template <class Op>
struct TintedPixel {
    static constexpr bool kWrites = Op::kWrites;
    static constexpr bool kWholePixel = false;
    template <class L, std::size_t N>
    static void put(uint8_t* dest, uint32_t t, const TexelAttrs<N>& value, const TexParams&) noexcept {
        const uint32_t tint = L::from_rgb8(channel_8_16(value[2]), channel_8_16(value[3]), channel_8_16(value[4]));
        L::store(dest, Op::template apply<L>(tint, t, 0));
    }
};

// Loops that only move and compare whole pixels are the same for both
// 16-bit layouts; they share the 5-6-5 instance.
template <class L, class Pixel>
using StorageLayout = std::conditional_t<Pixel::kWholePixel && L::kBytes == 2, Rgb565, L>;

// Table entries: RowEntry<Keyed, N>::For<Layout, Pixel>::run.
template <bool Keyed, std::size_t N>
struct RowEntry {
    template <class L, class Pixel>
    struct For : TexelRow<StorageLayout<L, Pixel>, Pixel, Keyed, N> {};
};

template <template <class> class Wrap, class... Ts>
constexpr TypeList<Wrap<Ts>...> wrap_each(TypeList<Ts...>) noexcept {
    return {};
}

// The pixel kinds of each filler, in the order of its mode enum.
using TexturedPixels = decltype(wrap_each<ModePixel>(TextureOps{}));
using TintedPixels = decltype(wrap_each<TintedPixel>(TintOps{}));
using ShadedPixels = TypeList<ShadedPixel>;

// [key off, key on][layout slot][pixel kind] = Entry<Keyed, N>::For<Layout,
// Pixel>::run; slot 0 holds `none`.
template <std::size_t N, class Pixels, template <bool, std::size_t> class Entry>
constexpr auto build_row_tables(TexelRowFn<N> none) noexcept {
    return std::array{build_layout_table<TexelRowFn<N>, Entry<false, N>::template For, Pixels>(none, AllLayouts{}),
                      build_layout_table<TexelRowFn<N>, Entry<true, N>::template For, Pixels>(none, AllLayouts{})};
}

// The entry of a table of build_row_tables for a destination type, pixel
// kind (its index in the filler's list) and key setting.
template <class Tables>
constexpr auto row_entry(const Tables& tables, int32_t dest_type, std::size_t kind, bool keyed) noexcept {
    return tables[keyed][layout_slot(dest_type)][kind];
}

// The bytes a row of n pixels from accumulators `value` may read, as offsets
// [lo, hi) from the source pointer: each of (v >> 16) * pitch and (u >> 16) *
// bytes is furthest out at the span's ends, as u and v are linear along it,
// unless the accumulator wraps within the span, when it may take any value
// from -32768 to 32767.
struct TexelReach {
    int64_t lo, hi;
    // Whether every texel offset fits in 32 bits, so that a vector loop may
    // compute it in 32-bit lanes (u and v themselves wrap in lanes as here).
    constexpr bool fits_32(int bytes) const noexcept { return lo >= INT32_MIN && hi - bytes <= INT32_MAX; }
};

constexpr TexelReach texel_reach(const TexelAttrs<2>& value, const TexelAttrs<2>& step, int32_t n, int32_t pitch,
                                 int bytes) noexcept {
    const int64_t last = n > 0 ? n - 1 : 0;
    const int64_t scale[2] = {bytes, pitch};
    TexelReach r{0, bytes};
    for (int k = 0; k < 2; ++k) {
        const int64_t first = value[k], end = first + last * step[k];
        const bool wraps = end < INT32_MIN || end > INT32_MAX;
        const int64_t a = (wraps ? -32768 : first >> 16) * scale[k], b = (wraps ? 32767 : end >> 16) * scale[k];
        r.lo += std::min(a, b);
        r.hi += std::max(a, b);
    }
    return r;
}

// The row loop of each filler for (destination type, mode, key); types
// outside 1 to 4 and modes outside the tables get a loop that writes nothing.
// Each takes the vector loop of the instruction set the fast-path switch
// selects where there is one.
TexelRowFn<2> textured_row_fn(int32_t dest_type, TexModeKind mode, bool keyed) noexcept;
TexelRowFn<3> shaded_row_fn(int32_t dest_type, bool keyed) noexcept;
TexelRowFn<5> tinted_row_fn(int32_t dest_type, TintModeKind mode, bool keyed) noexcept;
// The same without the vector loops.
TexelRowFn<2> textured_row_plain(int32_t dest_type, TexModeKind mode, bool keyed) noexcept;
TexelRowFn<3> shaded_row_plain(int32_t dest_type, bool keyed) noexcept;
TexelRowFn<5> tinted_row_plain(int32_t dest_type, TintModeKind mode, bool keyed) noexcept;
// One set's vector rows, tables of build_row_tables
// (poly/texel_simd_kernels.inc), nullptr where a kind has no vector form.
struct SimdTexelTables {
    decltype(build_row_tables<2, TexturedPixels, RowEntry>(nullptr)) textured;
    decltype(build_row_tables<3, ShadedPixels, RowEntry>(nullptr)) shaded;
    decltype(build_row_tables<5, TintedPixels, RowEntry>(nullptr)) tinted;
};
// The vector rows of `set`, nullptr where it has none (the modes that draw
// nothing, other types) or for no set.
TexelRowFn<2> textured_row_simd(const SimdSet* set, int32_t dest_type, TexModeKind mode, bool keyed) noexcept;
TexelRowFn<3> shaded_row_simd(const SimdSet* set, int32_t dest_type, bool keyed) noexcept;
TexelRowFn<5> tinted_row_simd(const SimdSet* set, int32_t dest_type, TintModeKind mode, bool keyed) noexcept;

}  // namespace zarn
