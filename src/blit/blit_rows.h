// The row loops of ZARN_Blit, plain and vector, by destination layout slot
// and source column (blit.cpp's SourceKinds), chosen once per call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarn {

// n > 0 pixels of one row, from pixel src_x of source row s to pixel dest_x
// of destination row d.
using BlitRowFn = void (*)(uint8_t* d, int32_t dest_x, const uint8_t* s, int32_t src_x, int32_t n) noexcept;

// Source columns besides the layout slots 1 to 4.
inline constexpr std::size_t kNoSourceColumn = 0;
inline constexpr std::size_t kHalvedColumn = 5;
inline constexpr std::size_t kSourceColumns = 6;

// nullptr where the pair writes nothing.
BlitRowFn blit_row_plain(std::size_t dest_slot, std::size_t source_column) noexcept;
// The vector row of each instruction set, nullptr where it has none.
BlitRowFn blit_row_sse2(std::size_t dest_slot, std::size_t source_column) noexcept;
BlitRowFn blit_row_avx2(std::size_t dest_slot, std::size_t source_column) noexcept;

}  // namespace zarn
