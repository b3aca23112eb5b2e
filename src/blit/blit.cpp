// ZARN_Blit: one rectangle loop per (destination layout, source kind), from a
// table. Same-layout rows are block moves; conversions go pixel by pixel
// through the layouts' colour-word conversions.
#include "blit/blit.h"

#include <cstring>
#include <type_traits>

#include "blit/clip.h"
#include "state/dispatch.h"
#include "state/layout.h"
#include "state/state.h"

namespace zarn {

namespace {

using BlitFn = void (*)(const BlitRect& r) noexcept;

// Source kinds: table column i. NoSource stands for every type code outside
// 1 to 4, Halved32 for a 32-bit source copied at half brightness.
struct NoSource {};
struct Halved32 {};
using SourceKinds = TypeList<NoSource, Rgb565, Rgb555, Rgb24, Rgb32, Halved32>;
constexpr std::size_t kHalvedColumn = 5;

// The conversions served: 3-byte to 5-6-5, and 5-6-5, 5-5-5 and 3-byte to 32-bit.
template <class D, class S>
constexpr bool kConverts = (std::is_same_v<D, Rgb565> && std::is_same_v<S, Rgb24>) ||
                           (std::is_same_v<D, Rgb32> &&
                            (std::is_same_v<S, Rgb565> || std::is_same_v<S, Rgb555> || std::is_same_v<S, Rgb24>));

// Runs row(dest pixel, source pixel, n) for every row of r, from the top.
template <class D, class S, class Row>
inline void for_each_row(const BlitRect& r, Row row) noexcept {
    const LibraryState& st = state();
    for (int32_t i = 0; i < r.h; ++i)
        row(D::at(st.dest_row(r.dest_y + i), r.dest_x), S::at(st.src_row(r.src_y + i), r.src_x), r.w);
}

void blit_nothing(const BlitRect&) noexcept {}

// Same layout: each row one block move of w pixels, bits outside the
// channels included. memmove keeps a copy within one row free of undefined
// behaviour; overlapping rectangles still have no promised result.
template <class L>
void copy_rows(const BlitRect& r) noexcept {
    for_each_row<L, L>(r, [](uint8_t* d, const uint8_t* s, int32_t n) {
        std::memmove(d, s, static_cast<std::size_t>(n) * L::kBytes);
    });
}

// Conversion: through the colour word, each field at the top of its byte and
// the low bits 0 on the way up, the top bits of each field on the way down.
template <class D, class S>
void convert_rows(const BlitRect& r) noexcept {
    for_each_row<D, S>(r, [](uint8_t* d, const uint8_t* s, int32_t n) {
        for (; n > 0; --n, d += D::kBytes, s += S::kBytes) D::store(d, D::from_colour(S::to_colour(S::load(s))));
    });
}

// Half brightness, 32-bit to 32-bit: each channel halved rounding down, top byte 0.
void halve_rows(const BlitRect& r) noexcept {
    using L = Rgb32;
    for_each_row<L, L>(r, [](uint8_t* d, const uint8_t* s, int32_t n) {
        for (; n > 0; --n, d += L::kBytes, s += L::kBytes) {
            const uint32_t v = L::load(s);
            L::store(d, L::pack(L::red(v) >> 1, L::green(v) >> 1, L::blue(v) >> 1));
        }
    });
}

template <class D, class S>
constexpr BlitFn blit_entry() noexcept {
    if constexpr (std::is_same_v<D, S>)
        return &copy_rows<D>;
    else if constexpr (std::is_same_v<D, Rgb32> && std::is_same_v<S, Halved32>)
        return &halve_rows;
    else if constexpr (kConverts<D, S>)
        return &convert_rows<D, S>;
    else
        return &blit_nothing;
}

template <class D, class S>
struct BlitEntry {
    static constexpr BlitFn run = blit_entry<D, S>();
};

constexpr auto kBlitTable = build_layout_table<BlitFn, BlitEntry, SourceKinds>(&blit_nothing, AllLayouts{});

// The table column of the source: its layout slot, except between two 32-bit
// buffers, where halve 1 picks the half-brightness copy and any value other
// than 0 and 1 nothing. Elsewhere halve is ignored.
constexpr std::size_t source_column(int32_t src_type, int32_t dest_type, int32_t halve) noexcept {
    if (src_type == Rgb32::kType && dest_type == Rgb32::kType && halve != 0)
        return halve == 1 ? kHalvedColumn : 0;
    return layout_slot(src_type);
}

}  // namespace

void blit(int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y,
          int32_t halve) noexcept {
    const LibraryState& st = state();
    const BlitFn fn = kBlitTable[layout_slot(st.dest_type)][source_column(st.src_type, st.dest_type, halve)];
    BlitRect r;
    if (fn == &blit_nothing || !clip_blit(src_x1, src_y1, src_x2, src_y2, dest_x, dest_y, &r)) return;
    fn(r);
}

}  // namespace zarn
