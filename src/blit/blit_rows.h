/* SPDX-License-Identifier: MIT */
// The row loops of ZARN_Blit, plain and vector, by destination layout slot
// and source column (blit.cpp's SourceKinds), chosen once per call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/simd_isa.h"

namespace zarn {

// n > 0 pixels of one row, from pixel src_x of source row s to pixel dest_x
// of destination row d.
using BlitRowFn = void (*)(uint8_t* d, int32_t dest_x, const uint8_t* s, int32_t src_x, int32_t n) noexcept;

// Source kinds: table column i. NoSource stands for every type code outside
// 1 to 4, Halved32 for a 32-bit source copied at half brightness.
struct NoSource {};
struct Halved32 {};
// A source layout's column is its layout slot.
template <class... Ls>
constexpr TypeList<NoSource, Ls..., Halved32> source_kinds(LayoutList<Ls...>) noexcept {
    return {};
}
using SourceKinds = decltype(source_kinds(AllLayouts{}));
inline constexpr std::size_t kNoSourceColumn = index_in<NoSource>(SourceKinds{});
inline constexpr std::size_t kHalvedColumn = index_in<Halved32>(SourceKinds{});
inline constexpr std::size_t kSourceColumns = SourceKinds::kSize;

// The conversions served: 3-byte to 5-6-5, and 5-6-5, 5-5-5 and 3-byte to 32-bit.
template <class D, class S>
constexpr bool kConverts = (std::is_same_v<D, Rgb565> && std::is_same_v<S, Rgb24>) ||
                           (std::is_same_v<D, Rgb32> &&
                            (std::is_same_v<S, Rgb565> || std::is_same_v<S, Rgb555> || std::is_same_v<S, Rgb24>));

// What the row of destination layout D and source kind S does. The plain
// table and every vector table are built from this one list.
enum class BlitKind { None, Copy, Convert, Halve };
template <class D, class S>
constexpr BlitKind blit_kind() noexcept {
    if constexpr (std::is_same_v<D, S>)
        return BlitKind::Copy;
    else if constexpr (std::is_same_v<D, Rgb32> && std::is_same_v<S, Halved32>)
        return BlitKind::Halve;
    else if constexpr (kConverts<D, S>)
        return BlitKind::Convert;
    else
        return BlitKind::None;
}

// Half brightness of a 32-bit pixel: each channel halved rounding down, the
// top byte 0. One shift and one mask, per pixel or per vector lane.
inline constexpr uint32_t kHalfKeep = 0x7F7F7Fu;
constexpr uint32_t halve32(uint32_t v) noexcept { return (v >> 1) & kHalfKeep; }

// nullptr where the pair writes nothing.
BlitRowFn blit_row_plain(std::size_t dest_slot, std::size_t source_column) noexcept;
// One set's vector rows by destination slot and source column
// (blit/blit_simd_kernels.inc), nullptr where the plain row serves alone.
struct SimdBlitTables {
    std::array<std::array<BlitRowFn, kSourceColumns>, kLayoutSlots> rows;
};
// The vector row of `set`, nullptr where it has none or for no set.
BlitRowFn blit_row_simd(const SimdSet* set, std::size_t dest_slot, std::size_t source_column) noexcept;

}  // namespace zarn
