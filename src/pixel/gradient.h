/* SPDX-License-Identifier: MIT */
// Rows of interpolated colours, shared by the Gouraud strips, the shaded box
// and the Gouraud polygons: one row loop per destination format, plain and
// vector, chosen once per call.
#pragma once

#include <array>
#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/rgb816.h"
#include "core/simd_isa.h"

namespace zarn {

// The formats a gradient row is written in, one for each code the shaded box
// draws into but those written as another; a format's slot is its index.
using GradientFormats = decltype(self_written(ShadeLayouts{}));
inline constexpr int kGradientFormatCount = GradientFormats::kCount;

// The slot of the format that writes L's bytes.
template <class L>
constexpr int gradient_slot() noexcept {
    constexpr std::size_t kSlot = index_in<WrittenAs<L>>(GradientFormats{});
    static_assert(kSlot < GradientFormats::kCount, "no gradient row writes this layout");
    return static_cast<int>(kSlot);
}

// n pixels stored contiguously from p, the first of colour `value`, each next
// one `step` further: the bytes gouraud_run gives with a stride of one pixel.
using GradientRowFn = void (*)(uint8_t* p, int32_t n, const Rgb816& value, const Rgb816& step) noexcept;

GradientRowFn gradient_row_plain(int slot) noexcept;
// One set's vector rows by format slot (pixel/gradient_simd_kernels.inc).
struct SimdGradientTables {
    std::array<GradientRowFn, kGradientFormatCount> rows;
};
// The vector row of `set`, nullptr for no set.
GradientRowFn gradient_row_simd(const SimdSet* set, int slot) noexcept;
// The loop the fast-path switch selects.
GradientRowFn gradient_row(int slot) noexcept;
// Rows shorter than this are no faster through a vector loop than through an
// inline gouraud_run, which also saves the call.
inline constexpr int32_t kGradientRowLeast = 8;

}  // namespace zarn
