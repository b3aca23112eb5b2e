// Rows of interpolated colours, shared by the Gouraud strips, the shaded box
// and the Gouraud polygons: one row loop per destination format, plain and
// vector, chosen once per call.
#pragma once

#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/rgb816.h"
#include "zarn.h"

namespace zarn {

// Four-byte pixels whose bytes 1, 2 and 3 receive red, green and blue; byte 0
// keeps its value in every pixel (the shaded box's code 44).
struct Rgb32Bytewise {
    static constexpr int32_t kType = BUFTYPE_RGB32_BYTEWISE;
    static constexpr int kBytes = 4;
    static constexpr uint32_t from_rgb8(uint32_t r8, uint32_t g8, uint32_t b8) noexcept {
        return Rgb24::from_rgb8(r8, g8, b8);
    }
    static void store(uint8_t* p, uint32_t v) noexcept { Rgb24::store(p + 1, v); }
};

// The formats a gradient row is written in; a format's slot is its index.
using GradientFormats = TypeList<Rgb565, Rgb555, Rgb24, Rgb32, Rgb32Bytewise>;
inline constexpr int kGradientFormatCount = 5;

// The slot of a layout, of Rgb32Bytewise, or of the shaded box's code 333,
// whose bytes are those of Rgb24.
template <class L>
constexpr int gradient_slot() noexcept {
    if constexpr (L::kType == Rgb32Bytewise::kType) return 4;
    else if constexpr (L::kType == BUFTYPE_RGB24_BYTEWISE) return 2;
    else return static_cast<int>(layout_slot(L::kType)) - 1;
}

// n pixels stored contiguously from p, the first of colour `value`, each next
// one `step` further: the bytes gouraud_run gives with a stride of one pixel.
using GradientRowFn = void (*)(uint8_t* p, int32_t n, const Rgb816& value, const Rgb816& step) noexcept;

GradientRowFn gradient_row_plain(int slot) noexcept;
// The vector loop of each instruction set, nullptr where it has none.
GradientRowFn gradient_row_sse2(int slot) noexcept;
GradientRowFn gradient_row_avx2(int slot) noexcept;
// The loop the fast-path switch selects.
GradientRowFn gradient_row(int slot) noexcept;
// Rows shorter than this are no faster through a vector loop than through an
// inline gouraud_run, which also saves the call.
inline constexpr int32_t kGradientRowLeast = 8;

}  // namespace zarn
